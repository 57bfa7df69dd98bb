/*
 * Rasterises characters with FreeType into a pixel buffer in memory and gives the text code their
 * place in the atlas texture. Measuring and drawing both go through glyph(), which adds what is
 * new and marks the buffer dirty. bind() then uploads the whole buffer, so it has to come after
 * the frame's last glyph() call and before the draw. open() must succeed first, with a GL context
 * current.
 */
#include "frontend/ui_render/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <epoxy/gl.h>

namespace sw::frontend {

namespace {
FT_Face faceOf(void* face) { return static_cast<FT_Face>(face); }
} // namespace

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
    // The face goes before the library, because FT_Done_FreeType also frees the faces the library
    // still holds.
    if (face_) FT_Done_Face(faceOf(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool GlyphAtlas::open(const std::string& fontFile, std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType could not start";
        return false;
    }
    // Kept at once, so the destructor frees the library even when the font fails to open; face_
    // then stays null and isOpen() false.
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
        error = "cannot open the font " + fontFile;
        return false;
    }
    face_ = face;
    pixels_.assign(static_cast<std::size_t>(side_) * side_, 0);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    dirty_ = true;
    return true;
}

void GlyphAtlas::setSize(int pixelSize) {
    if (pixelSize == size_) return;
    FT_Set_Pixel_Sizes(faceOf(face_), 0, static_cast<FT_UInt>(pixelSize));
    size_ = pixelSize;
}

float GlyphAtlas::lineHeight(int pixelSize) {
    setSize(pixelSize);
    // FreeType gives these metrics in 64ths of a pixel: 1216 is 19 pixels.
    return static_cast<float>(faceOf(face_)->size->metrics.height) / 64.0f;
}

float GlyphAtlas::ascender(int pixelSize) {
    setSize(pixelSize);
    return static_cast<float>(faceOf(face_)->size->metrics.ascender) / 64.0f;
}

void GlyphAtlas::startOver() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    glyphs_.clear();
    penX_ = penY_ = rowHeight_ = 0;
    dirty_ = true;
}

bool GlyphAtlas::place(int width, int height, int& x, int& y) {
    if (width + 1 > side_ || height + 1 > side_) return false;
    // Glyphs fill rows from left to right with one free pixel after each, so linear filtering does
    // not pick up a neighbour. With the pen at 1014, a glyph 10 wide would need 1025 of the 1024
    // pixels, so it starts a new row below the tallest glyph of this one.
    if (penX_ + width + 1 > side_) {
        penX_ = 0;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + height + 1 > side_) return false;
    x = penX_;
    y = penY_;
    penX_ += width + 1;
    rowHeight_ = std::max(rowHeight_, height);
    return true;
}

const Glyph& GlyphAtlas::glyph(char32_t codepoint, int pixelSize) {
    const auto key = std::make_pair(codepoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    setSize(pixelSize);
    Glyph g;
    FT_Face face = faceOf(face_);
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        g.width = static_cast<int>(bitmap.width);
        g.height = static_cast<int>(bitmap.rows);
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
        int x = 0, y = 0;
        if (!place(g.width, g.height, x, y)) {
            startOver();
            setSize(pixelSize);
            place(g.width, g.height, x, y);
        }
        // The pitch is the bitmap's own distance between rows in bytes, which need not equal its
        // width.
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
                pixels_[static_cast<std::size_t>((y + row) * side_ + x + col)] =
                    bitmap.buffer[row * bitmap.pitch + col];
        const float side = static_cast<float>(side_);
        g.u0 = static_cast<float>(x) / side;
        g.v0 = static_cast<float>(y) / side;
        g.u1 = static_cast<float>(x + g.width) / side;
        g.v1 = static_cast<float>(y + g.height) / side;
        dirty_ = true;
    }
    // A character that failed to load is stored too, with no size and no advance, so it is not
    // tried again. The reference holds until startOver() empties the map.
    return glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::bind() {
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (!dirty_) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side_, side_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    dirty_ = false;
}

} // namespace sw::frontend
