#pragma once
// The widgets' drawn shapes, made of solid quads and triangles in a UiBatch: the raised panel of
// a button (a dark border, a lit top, a shaded foot and a drop shadow; sunk when pressed) and
// small icons that need no texture (a disc, a ring, a padlock, a tick). Sizes follow the canvas
// scale so a shape looks the same on every screen.
#include "engine/math.h"
#include "engine/ui/ui_layout.h"
#include "frontend/ui_render/ui_batch.h"

namespace sw::frontend {

// `face` is the panel's colour (already tinted by its button's state); `sunk` draws it pressed in.
void drawPanel(UiBatch& batch, const ScreenRect& rect, Color face, float scale, bool sunk);
void drawDisc(UiBatch& batch, const ScreenRect& rect, Color color);
void drawRing(UiBatch& batch, const ScreenRect& rect, Color color, float thickness);
// A padlock filling most of `rect`: a shackle over a body with a keyhole.
void drawPadlock(UiBatch& batch, const ScreenRect& rect, Color color);
void drawTick(UiBatch& batch, const ScreenRect& rect, Color color);

} // namespace sw::frontend
