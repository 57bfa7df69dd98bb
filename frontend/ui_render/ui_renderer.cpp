/*
 * Draws the laid-out UI of the scenes in one pass over the 3D picture. Each frame, draw() lists
 * the minimaps, turns each element into vertices in one shared batch, then uploads the batch and
 * issues its ranges. Building comes wholly before drawing, because text adds glyphs to the atlas
 * on the way and the atlas is uploaded only once. Later elements cover earlier ones, as there is
 * no depth test. init() must have succeeded, and the calls need the GL context current.
 */
#include "frontend/ui_render/ui_renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>

#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "kits/minimap/minimap.h"
#include "frontend/ui_render/minimap_view.h"
#include "frontend/ui_render/text_layout.h"
#include "frontend/ui_render/ui_shapes.h"

namespace sw::frontend {

namespace {

// Positions come in screen pixels from the top left and are mapped to clip space with y turned
// over: on a 1920 by 1080 screen, (960, 270) becomes (0, 0.5). The half added to `kind` makes the
// cut to int round properly.
const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
layout(location = 3) in float kind;
uniform vec2 screen;
out vec2 vUv;
out vec4 vColour;
flat out int vKind;
void main() {
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
    vUv = uv;
    vColour = colour;
    vKind = int(kind + 0.5);
}
)";

// The numbers are those of QuadKind. Choosing per vertex kind lets solid, glyph and sprite quads
// share one draw call. A glyph's red channel is its coverage and scales only the alpha.
const char* const fragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
flat in int vKind;
uniform sampler2D glyphs;
uniform sampler2D sprite;
out vec4 fragColour;
void main() {
    if (vKind == 1) fragColour = vec4(vColour.rgb, vColour.a * texture(glyphs, vUv).r);
    else if (vKind == 2) fragColour = vColour * texture(sprite, vUv);
    else fragColour = vColour;
}
)";

// A button with no image of its own is drawn as this panel, tinted by its state.
constexpr Color buttonStandIn{0.2f, 0.3f, 0.48f, 0.95f};
constexpr Color hintBack{0.05f, 0.06f, 0.09f, 0.85f};
constexpr Color hintText{1.0f, 0.92f, 0.55f, 1.0f};
// Pixels along each side of the texture that a sprite's pattern is baked into.
constexpr int spriteSide = 64;

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

const Button* buttonOn(const GameObject& object) {
    const Button* b = object.getComponent<Button>();
    return b && b->enabled() ? b : nullptr;
}

// Tells whether a widget brings its own label, in which case no caption is made from its name.
bool hasTextBelow(const GameObject& object) {
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (const GameObject* c = object.child(i); c->getComponentInChildren<Text>()) return true;
    return object.getComponent<Text>() != nullptr;
}

// "FlyingModeButton" -> "Flying Mode", "MusicSlider" -> "Music": a caption for a widget whose
// scene gives it no label yet.
std::string captionFromName(const std::string& name) {
    // The size test keeps a name that is nothing but "Button" or "Slider" whole, so the caption is
    // not left empty.
    std::string base = name;
    for (std::string_view kind : {"Button", "Slider"})
        if (base.size() > kind.size() && base.ends_with(kind)) base.resize(base.size() - kind.size());
    std::string out;
    for (std::size_t i = 0; i < base.size(); ++i) {
        const auto c = static_cast<unsigned char>(base[i]);
        // A space goes only before a capital that does not follow another, so a run of capitals
        // stays together: "HUDMode" is left as it is.
        if (i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(base[i - 1]))) out += ' ';
        out += base[i];
    }
    return out;
}

// Reference pixels to whole screen pixels, at least 1: 15 at scale 1.5 is 22.5, which rounds to
// 23.
int pixelSize(float referencePixels, float scale) {
    return std::max(1, static_cast<int>(std::lround(referencePixels * scale)));
}

} // namespace

UiRenderer::UiRenderer() = default;
// Deletes the textures spriteTexture() made, so the GL context must still be current.
UiRenderer::~UiRenderer() {
    for (auto& [texture, id] : sprites_) glDeleteTextures(1, &id);
}

bool UiRenderer::init(std::string& error) {
    if (!program_.build("ui", vertexSource, fragmentSource, error)) return false;
    // glUniform1i sets the program in use, so it is made current first. Units 0 and 1 must match
    // those draw() binds the atlas and the sprites to.
    program_.use();
    glUniform1i(program_.uniform("glyphs"), 0);
    glUniform1i(program_.uniform("sprite"), 1);
    std::string fontError;
    // A missing font does not fail init(): the rest of the UI still draws, and the text code
    // checks isOpen() and skips its work.
    if (!atlas_.open(fontFile, fontError)) Log::error("ui: " + fontError + "; text is not drawn");
    vertexArray_ = std::make_unique<VertexArray>();
    vertices_ = std::make_unique<GlBuffer>(GL_ARRAY_BUFFER);
    // GL attributes read from the buffer bound at the time they are set up, so both objects are
    // bound before the layout is given.
    vertexArray_->bind();
    vertices_->bind();
    const std::size_t stride = sizeof(UiVertex);
    // The locations and sizes must match the shader's inputs and the order of the fields in
    // UiVertex: 2 + 2 + 4 + 1 floats.
    vertexArray_->attribute(0, 2, stride, offsetof(UiVertex, x));
    vertexArray_->attribute(1, 2, stride, offsetof(UiVertex, u));
    vertexArray_->attribute(2, 4, stride, offsetof(UiVertex, r));
    vertexArray_->attribute(3, 1, stride, offsetof(UiVertex, kind));
    return true;
}

void UiRenderer::draw(Runtime& runtime, int widthPx, int heightPx) {
    // Reset before the early returns, so a frame that draws nothing reports 0.
    lastDrawCalls_ = 0;
    if (!vertexArray_) return;
    batch_.clear();
    // Comes before the elements, since addMinimap() reads the lists filled here.
    findMinimaps(runtime.scenes().activeScene());
    const Vec2 screen{static_cast<float>(widthPx), static_cast<float>(heightPx)};
    for (const UiElement& element : layoutScreen(runtime.scenes(), screen)) addElement(element);
    if (batch_.vertices().empty()) return;

    // The batch's order alone decides what covers what. Culling is off because triangles can wind
    // either way, as in a radial fill that runs anticlockwise.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque picture leaves it opaque: 0.5 over
    // 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set(program_.uniform("screen"), glm::vec2(screen.x, screen.y));
    glActiveTexture(GL_TEXTURE0);
    // Uploads the glyphs that building the batch added, which is why it follows the elements and
    // precedes the draw calls.
    if (atlas_.isOpen()) atlas_.bind();
    vertexArray_->bind();
    vertices_->bind();
    vertices_->upload(batch_.vertices().data(), batch_.vertices().size() * sizeof(UiVertex), true);
    for (const UiDraw& d : batch_.draws()) {
        if (d.count == 0) continue;
        // Unit 1 is the shader's `sprite`. A range with sprite 0 binds no texture, and its solid
        // and glyph vertices do not sample one.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, d.sprite);
        glDrawArrays(GL_TRIANGLES, d.first, d.count);
        ++lastDrawCalls_;
    }
    // Unit 0 is made active again and blending switched off; the depth test and culling stay off.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
}

void UiRenderer::addElement(const UiElement& element) {
    const GameObject* object = element.object.get();
    // The object may be gone by now; the methods below dereference it without asking again.
    if (!object) return;
    // This order is the stacking within one element: the map goes over the panel's image, and text
    // and key hint go on top.
    addImage(element);
    addMinimap(element);
    addButtonStandIn(element);
    addSlider(element);
    addText(element);
    addKeyHint(element);
}

void UiRenderer::findMinimaps(const Scene& scene) {
    // The lists hold plain pointers into the scene, so they are refilled each frame and not to be
    // used beyond it.
    minimaps_.clear();
    mapRenderers_.clear();
    for (const auto& root : scene.roots())
        if (root->activeSelf()) root->getComponentsInChildren(minimaps_);
    // The scene's renderers (where the markers are) are listed only when a map is on show.
    const bool shown = std::any_of(minimaps_.begin(), minimaps_.end(), [](const kits::Minimap* map) {
        const GameObject* panel = map->panel.get();
        return map->enabled() && panel && panel->activeInHierarchy();
    });
    // With no map on show mapRenderers_ stays empty, which saves walking the whole scene.
    if (!shown) return;
    for (const auto& root : scene.roots())
        if (root->activeSelf()) root->getComponentsInChildren(mapRenderers_);
}

void UiRenderer::addMinimap(const UiElement& element) {
    // An element shows a map when an enabled minimap names its object as the panel.
    for (const kits::Minimap* minimap : minimaps_)
        if (minimap->enabled() && minimap->panel.get() == element.object.get())
            addMinimapView(batch_, element.rect, *minimap, mapRenderers_);
}

void UiRenderer::addImage(const UiElement& element) {
    const GameObject& object = *element.object;
    const Image* image = object.getComponent<Image>();
    if (!image || !image->enabled()) return;
    Color color = image->color;
    const Button* button = buttonOn(object);
    if (button) color = times(color, button->tint());
    // Tested before the sprite, so a radial image is filled with plain colour even if it has one.
    if (image->fillMethod == FillMethod::radial) return addRadial(element.rect, *image, color);
    // The part of the rect that the fill amount leaves visible; sprites and shapes are both drawn
    // to it.
    const ScreenRect part = image->filledRect(element.rect);
    if (image->sprite) return addSprite(element.rect, part, *image, color);
    addShape(part, *image, color, button, element.scale);
}

void UiRenderer::addShape(const ScreenRect& rect, const Image& image, Color color, const Button* button, float scale) {
    const bool sunk = button && button->shownState() == ButtonState::pressed;
    switch (image.shape) {
    case ImageShape::automatic:
        // An image with no shape of its own looks like a panel on a button and like a flat rect
        // elsewhere.
        if (button) return drawPanel(batch_, rect, color, scale, sunk);
        return batch_.quad(rect, color);
    case ImageShape::flat: return batch_.quad(rect, color);
    case ImageShape::panel: return drawPanel(batch_, rect, color, scale, sunk);
    case ImageShape::circle: return drawDisc(batch_, rect, color);
    case ImageShape::ring:
        // The ring is 12% of the shorter side thick, at most 8 reference pixels and at least 2
        // screen pixels. At scale 1, a side of 60 gives 7.2, 200 gives 8 and 10 gives 2.
        return drawRing(batch_, rect, color, std::max(2.0f, std::min(std::min(rect.width, rect.height) * 0.12f, 8.0f * scale)));
    case ImageShape::padlock: return drawPadlock(batch_, rect, color);
    case ImageShape::check: return drawTick(batch_, rect, color);
    }
}

// `rect` is the whole image and `part` what is filled of it. A bar 200 wide and filled to 100 from
// the left shows u from 0 to 0.5.
void UiRenderer::addSprite(const ScreenRect& rect, const ScreenRect& part, const Image& image, Color color) {
    // A bar's sprite is cut with it rather than squeezed.
    const Uv uv{(part.x - rect.x) / rect.width, (part.y - rect.y) / rect.height, (part.right() - rect.x) / rect.width,
                (part.bottom() - rect.y) / rect.height};
    batch_.quad(part, color, QuadKind::sprite, uv, spriteTexture(*image.sprite));
}

// Fills the rect like a clock face: a fan of triangles from the centre to points on the rect's
// edge, swept from the start angle by the fill's share of a full turn.
void UiRenderer::addRadial(const ScreenRect& rect, const Image& image, Color color) {
    const float fill = image.fillAmount();
    if (fill <= 0.0f) return;
    const Vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const float half[2] = {rect.width * 0.5f, rect.height * 0.5f};
    // Angles from the top, clockwise on the screen; the origin turns the start a quarter at a time.
    const float start = static_cast<float>(image.fillOrigin % 4) * std::numbers::pi_v<float> * 0.5f;
    // A negative sweep runs the same steps anticlockwise.
    const float sweep = fill * 2.0f * std::numbers::pi_v<float> * (image.fillClockwise ? 1.0f : -1.0f);
    auto edgePoint = [&](float angle) {
        const float dx = std::sin(angle), dy = -std::cos(angle);
        // The ray from the centre ends at whichever side it meets first. In a rect of 100 by 60 at
        // 45 degrees, the sides are 70.7 and 42.4 away, so it ends on the top edge. The huge value
        // stands for a side the ray runs parallel to and avoids dividing by zero.
        const float t = std::min(std::abs(dx) > 1e-6f ? half[0] / std::abs(dx) : 1e9f,
                                 std::abs(dy) > 1e-6f ? half[1] / std::abs(dy) : 1e9f);
        return Vec2{centre.x + dx * t, centre.y + dy * t};
    };
    // 96 steps for a full turn, 3.75 degrees each, so a quarter takes 24; small fills still get 4.
    const int steps = std::max(4, static_cast<int>(std::ceil(fill * 96.0f)));
    Vec2 previous = edgePoint(start);
    for (int i = 1; i <= steps; ++i) {
        const Vec2 next = edgePoint(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        batch_.triangle(centre, previous, next, color);
        previous = next;
    }
}

void UiRenderer::addButtonStandIn(const UiElement& element) {
    const GameObject& object = *element.object;
    const Button* button = buttonOn(object);
    // An Image or Slider on the object gives the button a look already, even if that component is
    // switched off.
    if (!button || object.getComponent<Image>() || object.getComponent<Slider>()) return;
    drawPanel(batch_, element.rect, times(buttonStandIn, button->tint()), element.scale,
              button->shownState() == ButtonState::pressed);
    if (hasTextBelow(object)) return;
    TextStyle style;
    // The caption is 40% of the button's height, at most 26, worked out in reference pixels and
    // then scaled. At scale 2, a button 60 pixels high is 30, which gives 12 and so 24 on the
    // screen.
    style.pixelSize = pixelSize(std::min(26.0f, element.rect.height / element.scale * 0.4f), element.scale);
    style.color = {1.0f, 1.0f, 1.0f, button->shownState() == ButtonState::disabled ? 0.5f : 1.0f};
    drawText(atlas_, batch_, captionFromName(object.name()), element.rect, style);
}

void UiRenderer::addSlider(const UiElement& element) {
    const Slider* slider = element.object->getComponent<Slider>();
    if (!slider || !slider->enabled()) return;
    const ScreenRect& r = element.rect;
    // The track is a band 40% of the element's height, centred in it, with the fill drawn over its
    // left part.
    const float trackHeight = r.height * 0.4f;
    const ScreenRect track{r.x, r.y + (r.height - trackHeight) * 0.5f, r.width, trackHeight};
    batch_.quad(track, slider->trackColor);
    batch_.quad({track.x, track.y, track.width * slider->value(), track.height}, slider->fillColor);
    const float handle = r.height;
    // The square handle is centred on the value, so at either end half of it reaches past the
    // track. With a track 200 wide, 20 high and a value of 0.25, the fill is 50 wide and the
    // handle covers 40 to 60.
    batch_.quad({r.x + r.width * slider->value() - handle * 0.5f, r.y, handle, handle}, slider->handleColor);
    if (hasTextBelow(*element.object)) return;
    TextStyle style;
    style.pixelSize = pixelSize(22.0f, element.scale);
    style.alignment = TextAlign::left;
    style.verticalAlignment = TextVerticalAlign::bottom;
    // The caption stands in a strip above the slider, outside the element's own rect, so the
    // layout needs that space free.
    const float above = 34.0f * element.scale;
    drawText(atlas_, batch_, captionFromName(element.object->name()), {r.x, r.y - above, r.width, above}, style);
}

void UiRenderer::addText(const UiElement& element) {
    const Text* text = element.object->getComponent<Text>();
    if (!text || !text->enabled()) return;
    drawText(atlas_, batch_, text->text, element.rect, styleOf(*text, element.scale));
}

void UiRenderer::addKeyHint(const UiElement& element) {
    const Button* button = buttonOn(*element.object);
    // The atlas is checked here because the box is measured with it before drawText() makes its
    // own check.
    if (!button || button->keyboardKey.empty() || !atlas_.isOpen()) return;
    TextStyle style;
    style.pixelSize = pixelSize(15.0f, element.scale);
    style.color = hintText;
    const float pad = 5.0f * element.scale;
    // Takes each byte as one character, so the width matches what drawText() sets when the key's
    // name is ASCII.
    std::u32string key(button->keyboardKey.begin(), button->keyboardKey.end());
    // Rounded up and padded, so the key's name fits the box and drawText() neither wraps nor
    // shrinks it.
    const float width = std::ceil(lineWidth(atlas_, key, style.pixelSize)) + 2.0f * pad;
    const float height = std::ceil(atlas_.lineHeight(style.pixelSize)) + pad;
    const ScreenRect& r = element.rect;
    // Sits inside the top right corner, 3 reference pixels from both edges.
    const ScreenRect box{std::round(r.right() - width - 3.0f * element.scale), std::round(r.y + 3.0f * element.scale),
                         width, height};
    batch_.quad(box, hintBack);
    drawText(atlas_, batch_, button->keyboardKey, box, style);
}

unsigned UiRenderer::spriteTexture(const Texture& texture) {
    // Each Texture is baked once and found again by its address, so it must stay where it is while
    // the renderer lives, and a later change to its pattern does not show.
    if (auto it = sprites_.find(&texture); it != sprites_.end()) return it->second;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(spriteSide * spriteSide * 4));
    for (int y = 0; y < spriteSide; ++y)
        for (int x = 0; x < spriteSide; ++x) {
            // Samples the middle of each pixel, with the tile count stretching the range: at 4
            // tiles, x = 0 gives 0.5 / 64 * 4 = 0.03125.
            const float u = (static_cast<float>(x) + 0.5f) / spriteSide * texture.pattern.tiles.x;
            const float v = (static_cast<float>(y) + 0.5f) / spriteSide * texture.pattern.tiles.y;
            const Color c = samplePattern(texture.pattern, u, v);
            const std::size_t at = static_cast<std::size_t>((y * spriteSide + x) * 4);
            const float channels[4] = {c.r, c.g, c.b, c.a};
            // Clamped before the conversion, since a value above 1 would not fit in a byte: 0.5
            // becomes 127.5 and is stored as 128.
            for (std::size_t k = 0; k < 4; ++k)
                rgba[at + k] = static_cast<std::uint8_t>(std::lround(std::clamp(channels[k], 0.0f, 1.0f) * 255.0f));
        }
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // GL's default minifying filter expects mipmaps, and none are made here; without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, spriteSide, spriteSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    sprites_.emplace(&texture, id);
    return id;
}

} // namespace sw::frontend
