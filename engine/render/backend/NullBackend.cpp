/*
 * Raises any width or height below 1 to 1, and answers a screenshot request with a logged error
 * and false.
 */
#include "engine/render/backend/NullBackend.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine::render {

NullBackend::NullBackend(int w, int h) : width(std::max(1, w)), height(std::max(1, h)) {}

bool NullBackend::SaveScreenshot(const std::filesystem::path& file) {
    Log::Error("screenshot " + file.string() + ": no pixels in this backend");
    return false;
}

}  // namespace engine::render
