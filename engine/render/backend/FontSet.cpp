/*
 * Opens the regular and bold label faces from the first folder that has each file, then hands out
 * the same two fonts for the object's life. Get resizes a face in place, so a pointer it returned
 * earlier changes size with the next request for that face.
 */
#include "engine/render/backend/FontSet.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <system_error>

namespace engine::render {

namespace {
constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
constexpr int kOpenSize = 32;
}  // namespace

std::vector<std::filesystem::path> FontSet::SearchFolders() {
    // The game's own assets first, so a packaged build can ship its fonts.
    return {Resources::Root() / "fonts", "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
            "/usr/share/fonts/dejavu", "/usr/local/share/fonts"};
}

std::filesystem::path FontSet::Find(const std::string& fileName) {
    for (const auto& folder : SearchFolders()) {
        // With an error code, a folder that cannot be read counts as no match instead of throwing.
        std::error_code ec;
        const auto candidate = folder / fileName;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

FontSet::FontSet() {
    if (TTF_Init() != 0) {
        Log::Error(std::string("text: cannot start SDL_ttf (") + TTF_GetError() + "); labels will not be drawn");
        return;
    }
    ttfStarted = true;
    regular = Open(kRegularFile, true);
    // Without the regular face the set stays not ready, so bold is not even tried.
    if (!regular) return;
    bold = Open(kBoldFile, false);
    // Both faces open at this size, so a first Get at 32 pixels skips the resize.
    regularSize = boldSize = kOpenSize;
}

FontSet::~FontSet() {
    // Fonts must close before TTF_Quit; left to the members' own destructors, they would close
    // after it.
    regular.reset();
    bold.reset();
    if (ttfStarted) TTF_Quit();
}

FontSet::FontPtr FontSet::Open(const std::string& fileName, bool required) {
    const auto path = Find(fileName);
    std::string problem;
    if (path.empty()) {
        problem = "not found in";
        for (const auto& folder : SearchFolders()) problem += " " + folder.string();
    } else if (FontPtr font{TTF_OpenFont(path.string().c_str(), kOpenSize)}) {
        return font;
    } else {
        problem = "cannot be opened from " + path.string() + " (" + TTF_GetError() + ")";
    }
    if (required) Log::Error("text: font " + fileName + " " + problem + "; labels will not be drawn");
    else Log::Warning("text: font " + fileName + " " + problem + "; bold labels use the regular face");
    return nullptr;
}

TTF_Font* FontSet::Get(bool wantBold, int pixelSize) {
    if (!regular) return nullptr;
    const bool useBold = wantBold && bold;
    TTF_Font* font = useBold ? bold.get() : regular.get();
    int& current = useBold ? boldSize : regularSize;
    // The size is recorded only once SDL_ttf accepts it; after a failure the font comes back at
    // its old size and the next call tries again.
    if (current != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) current = pixelSize;
    return font;
}

}  // namespace engine::render
