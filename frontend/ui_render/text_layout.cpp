/*
 * Decodes UTF-8, breaks it into lines, finds a size that fits and adds one quad per visible glyph
 * to the batch. Breaking, fitting and drawing measure with the same lineWidth() and the same
 * rounded line height, so what was found to fit is what gets drawn. Each measurement asks the
 * atlas for its glyphs, so by the time text is drawn its glyphs have been rasterised. The atlas
 * must be open before text is measured here.
 */
#include "frontend/ui_render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sw::frontend {

namespace {

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow. A byte that cannot lead, or a sequence cut
        // off by the end of the string, becomes one '?' and decoding resumes at the next byte.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for one, two or three more
        // bytes. 0xC3 0xA9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : static_cast<char32_t>(c & (0x3f >> extra));
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3fu);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Lines of at most `maxWidth` (when wrapping), broken at spaces; a word longer than a line stays whole.
std::vector<std::u32string> breakLines(GlyphAtlas& atlas, const std::u32string& text, int px, float maxWidth, bool wrap) {
    std::vector<std::u32string> lines;
    std::u32string paragraph;
    auto flush = [&](const std::u32string& para) {
        if (!wrap) {
            lines.push_back(para);
            return;
        }
        std::u32string line;
        std::size_t start = 0;
        // The `<=` lets an empty paragraph through once, so a blank line in the text still takes
        // up a line.
        while (start <= para.size()) {
            std::size_t end = para.find(U' ', start);
            if (end == std::u32string::npos) end = para.size();
            const std::u32string word = para.substr(start, end - start);
            const std::u32string tried = line.empty() ? word : line + U' ' + word;
            // Without the empty test, a word too long for the width would push an empty line
            // before itself. With words 40 wide, spaces 10 and room for 100, two words make 90 and
            // the third, at 140, starts a new line.
            if (!line.empty() && lineWidth(atlas, tried, px) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = tried;
            }
            start = end + 1;
        }
        lines.push_back(line);
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            flush(paragraph);
            paragraph.clear();
        } else {
            paragraph.push_back(c);
        }
    }
    // The last paragraph has no newline to end it, so it is flushed here; text ending in a newline
    // thus gets an empty last line.
    flush(paragraph);
    return lines;
}

} // namespace

TextStyle styleOf(const Text& text, float scale) {
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
    style.color = text.color;
    style.alignment = text.alignment;
    style.verticalAlignment = text.verticalAlignment;
    style.wrap = text.wrap;
    return style;
}

float lineWidth(GlyphAtlas& atlas, const std::u32string& text, int pixelSize) {
    float width = 0.0f;
    // The sum of the pen's advances, not the extent of the visible pixels, so spaces count as
    // well.
    for (char32_t c : text) width += atlas.glyph(c, pixelSize).advance;
    return width;
}

namespace {

constexpr int smallestPixelSize = 6;

bool fitsAt(GlyphAtlas& atlas, const std::u32string& text, const ScreenRect& rect, int px, bool wrap) {
    // Lines are broken again for each size, since smaller glyphs put more words on a line.
    const std::vector<std::u32string> lines = breakLines(atlas, text, px, rect.width, wrap);
    const float height = std::round(atlas.lineHeight(px)) * static_cast<float>(lines.size());
    if (height > rect.height + 0.5f) return false;
    // Needed even when wrapping, because a single long word can still be wider than the rect.
    for (const std::u32string& line : lines)
        if (lineWidth(atlas, line, px) > rect.width + 0.5f) return false;
    return true;
}

} // namespace

int fittedPixelSize(GlyphAtlas& atlas, const std::string& utf8, const ScreenRect& rect, const TextStyle& style) {
    if (!atlas.isOpen() || utf8.empty()) return style.pixelSize;
    const std::u32string text = decodeUtf8(utf8);
    // Goes down a pixel at a time; a style already at 6 or below keeps its size.
    int px = style.pixelSize;
    while (px > smallestPixelSize && !fitsAt(atlas, text, rect, px, style.wrap)) --px;
    return px;
}

void drawText(GlyphAtlas& atlas, UiBatch& batch, const std::string& utf8, const ScreenRect& rect, const TextStyle& style) {
    if (!atlas.isOpen() || utf8.empty() || style.pixelSize <= 0) return;
    const int px = fittedPixelSize(atlas, utf8, rect, style);
    const std::vector<std::u32string> lines = breakLines(atlas, decodeUtf8(utf8), px, rect.width, style.wrap);
    const float lineHeight = std::round(atlas.lineHeight(px));
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = rect.y;
    if (style.verticalAlignment == TextVerticalAlign::middle) top += (rect.height - blockHeight) * 0.5f;
    else if (style.verticalAlignment == TextVerticalAlign::bottom) top += rect.height - blockHeight;
    const float ascender = std::round(atlas.ascender(px));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float width = lineWidth(atlas, lines[i], px);
        float pen = rect.x;
        if (style.alignment == TextAlign::center) pen += (rect.width - width) * 0.5f;
        else if (style.alignment == TextAlign::right) pen += rect.width - width;
        // Lines start on whole pixels so that the glyph bitmaps are not smeared by filtering.
        pen = std::round(pen);
        const float baseline = std::round(top + lineHeight * static_cast<float>(i) + ascender);
        for (char32_t c : lines[i]) {
            const Glyph& g = atlas.glyph(c, px);
            if (g.width > 0 && g.height > 0) {
                // `top` counts upwards from the baseline, hence the subtraction. Only the drawn
                // position is rounded while the pen keeps its fraction, so errors do not add up:
                // advances of 7.4 put glyphs at 0, 7 and 15.
                const ScreenRect box{std::round(pen) + static_cast<float>(g.left), baseline - static_cast<float>(g.top),
                                     static_cast<float>(g.width), static_cast<float>(g.height)};
                batch.clippedQuad(box, rect, style.color, QuadKind::glyph, {g.u0, g.v0, g.u1, g.v1});
            }
            pen += g.advance;
        }
    }
}

} // namespace sw::frontend
