/*
 * Builds the backend for the requested kind and hands ownership to the caller; the title reaches
 * only the window.
 */
#include "engine/render/RenderBackend.h"
#include "engine/render/backend/NullBackend.h"
#include "engine/render/backend/OffscreenBackend.h"
#include "engine/render/backend/WindowBackend.h"

namespace engine::render {

std::unique_ptr<RenderBackend> CreateBackend(BackendKind kind, int width, int height, const std::string& title) {
    switch (kind) {
        case BackendKind::Window: return std::make_unique<WindowBackend>(width, height, title);
        case BackendKind::Offscreen: return std::make_unique<OffscreenBackend>(width, height);
        // Leaves the switch to share the final return, which also catches values outside the enum.
        case BackendKind::None: break;
    }
    return std::make_unique<NullBackend>(width, height);
}

}  // namespace engine::render
