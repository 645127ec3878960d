#pragma once
// The label fonts (DejaVu Sans, regular and bold), opened once and resized on demand.
// Only backend sources include this header: it brings in SDL_ttf.
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

class FontSet {
public:
    // Starts SDL_ttf and opens the fonts; on failure logs one error and stays unusable.
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool Ready() const { return regular != nullptr; }
    // The font at `pixelSize` pixels per em; nullptr when not ready.
    TTF_Font* Get(bool bold, int pixelSize);

    // First existing file of that name among the font folders; empty when none.
    static std::filesystem::path Find(const std::string& fileName);
    static std::vector<std::filesystem::path> SearchFolders();

private:
    struct Closer {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    using FontPtr = std::unique_ptr<TTF_Font, Closer>;

    FontPtr Open(const std::string& fileName, bool required);

    bool ttfStarted = false;
    FontPtr regular;
    FontPtr bold;  // falls back to regular when the bold face is missing
    int regularSize = 0;
    int boldSize = 0;
};

}  // namespace engine::render
