#pragma once
// Text set inside a rect: broken into lines at newlines and, when wrapping, at the last space
// that fits; each line aligned left, centred or right, the block aligned top, middle or bottom.
// Text too big for its rect is set smaller until it fits; glyphs that would still fall outside
// the rect are cut at its edges.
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

// How a Text component is set on a canvas of `scale` screen pixels per reference pixel.
TextStyle styleOf(const Text& text, float scale);

// The width of one line of `text` at `pixelSize`.
float lineWidth(GlyphAtlas& atlas, const std::u32string& text, int pixelSize);
// The largest pixel size, at most `style.pixelSize`, at which `utf8` fits inside `rect` (every
// line within its width, the lines within its height); text is drawn at this size, so it shrinks
// rather than overflows. A text that fits nowhere gets the smallest size drawn, 6.
int fittedPixelSize(GlyphAtlas& atlas, const std::string& utf8, const ScreenRect& rect, const TextStyle& style);
void drawText(GlyphAtlas& atlas, UiBatch& batch, const std::string& utf8, const ScreenRect& rect, const TextStyle& style);

} // namespace sw::frontend
