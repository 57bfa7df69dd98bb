#pragma once
// Text set inside a rect: broken into lines at newlines and, when wrapping, at the last space
// that fits; each line aligned left, centred or right, the block aligned top, middle or bottom.
// Glyphs that would fall outside the rect are cut at its edges.
#include <string>

#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "frontend/ui_render/glyph_atlas.h"
#include "frontend/ui_render/ui_batch.h"

namespace sw::frontend {

struct TextStyle {
    int pixelSize = 16;
    Color color{};
    TextAlign alignment = TextAlign::center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::middle;
    bool wrap = true;
};

// The width of one line of `text` at `pixelSize`.
float lineWidth(GlyphAtlas& atlas, const std::u32string& text, int pixelSize);
void drawText(GlyphAtlas& atlas, UiBatch& batch, const std::string& utf8, const ScreenRect& rect, const TextStyle& style);

} // namespace sw::frontend
