/*
 * Checks the frame and path, makes the folder, then lets SDL_image encode the caller's pixels in
 * place; the first failing step logs its cause and ends the save.
 */
#include "engine/render/backend/PngWriter.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>
#include <system_error>

namespace engine::render {

namespace {
bool Fail(const std::filesystem::path& file, const std::string& cause) {
    Log::Error("screenshot " + file.string() + ": " + cause);
    return false;
}
}  // namespace

bool PngWriter::Save(PixelView pixels, int width, int height, const std::filesystem::path& file) {
    // The sign tests come first because a negative size would turn huge as size_t; widening before
    // multiplying keeps the product from overflowing int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
        return Fail(file, "no frame of " + std::to_string(width) + "x" + std::to_string(height) + " pixels to write");
    if (file.empty()) return Fail(file, "no file name given");
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        // Tests ec, since create_directories also returns false when the folder already exists.
        if (ec) return Fail(file, "cannot create folder " + file.parent_path().string() + " (" + ec.message() + ")");
    }
    // SDL only reads through this pointer while saving; it puts the channels in the file's order.
    void* data = const_cast<uint32_t*>(pixels.data());
    // The surface borrows the pixels, so freeing it leaves them alone; the pitch is in bytes, 7680
    // for a width of 1920.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(data, width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!surface) return Fail(file, std::string("cannot wrap the pixels (") + SDL_GetError() + ")");
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0)
        return Fail(file, std::string("cannot write PNG (") + IMG_GetError() + ")");
    return true;
}

}  // namespace engine::render
