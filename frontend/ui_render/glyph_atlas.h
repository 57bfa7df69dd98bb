#pragma once
// Glyphs of one font rasterised by FreeType into a single-channel atlas texture, on demand, one
// entry per character and pixel size. The atlas starts over when it is full (a frame that needs
// more glyphs than fit draws them in later frames' order, never garbage).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sw::frontend {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // in the atlas, 0..1
    int width = 0, height = 0;            // pixels
    int left = 0, top = 0;                // from the pen position to the bitmap's top-left, y up
    float advance = 0;                    // pixels
};

class GlyphAtlas {
public:
    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // False, with the reason, when the font cannot be opened.
    bool open(const std::string& fontFile, std::string& error);
    bool isOpen() const { return face_ != nullptr; }

    // The glyph of `codepoint` at `pixelSize`; uploads it if it is new.
    const Glyph& glyph(char32_t codepoint, int pixelSize);
    float lineHeight(int pixelSize);
    float ascender(int pixelSize);
    // Binds the atlas texture to the active texture unit, uploading new glyphs first.
    void bind();

private:
    void setSize(int pixelSize);
    bool place(int width, int height, int& x, int& y);
    void startOver();

    void* library_ = nullptr; // FT_Library
    void* face_ = nullptr;    // FT_Face
    int size_ = 0;
    unsigned texture_ = 0;
    static constexpr int side_ = 1024;
    std::vector<std::uint8_t> pixels_;
    bool dirty_ = false;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
};

} // namespace sw::frontend
