#pragma once
// Draws every active canvas's widgets over the 3D picture, in hierarchy order: images as
// rectangles, raised panels or drawn icons in their colour (tinted by their button's state),
// with their fills and sprites;
// text with FreeType, sized, aligned and wrapped inside its rect; sliders with track, fill and
// handle; a small key hint on buttons that have a key. Everything goes into one vertex buffer
// drawn in a few calls (one more per sprite change). It reads only the game's state, so a frame
// is the same from run to run.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "frontend/gl/gl_buffer.h"
#include "frontend/gl/shader_program.h"
#include "frontend/ui_render/glyph_atlas.h"
#include "frontend/ui_render/ui_batch.h"

namespace kits {
class Minimap;
}

namespace sw {
class Button;
class MeshRenderer;
class Scene;
class Image;
class Texture;
struct UiElement;
} // namespace sw

namespace sw::frontend {

class UiRenderer {
public:
    static constexpr const char* fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Builds the shader and opens the font (a missing font is logged once; text is then not drawn).
    // False, with the reason, when the shader cannot be built. Needs a current GL context;
    // draw() does nothing until init() has succeeded.
    bool init(std::string& error);
    void draw(Runtime& runtime, int widthPx, int heightPx);
    // Draw calls of the last frame (for benchmarks and tests).
    std::size_t lastDrawCalls() const { return lastDrawCalls_; }

private:
    void addElement(const UiElement& element);
    void findMinimaps(const Scene& scene);
    void addMinimap(const UiElement& element);
    void addImage(const UiElement& element);
    void addSlider(const UiElement& element);
    void addButtonStandIn(const UiElement& element);
    void addText(const UiElement& element);
    void addKeyHint(const UiElement& element);
    void addRadial(const ScreenRect& rect, const Image& image, Color color);
    void addShape(const ScreenRect& rect, const Image& image, Color color, const Button* button, float scale);
    void addSprite(const ScreenRect& rect, const ScreenRect& part, const Image& image, Color color);
    unsigned spriteTexture(const Texture& texture);

    ShaderProgram program_;
    // Made by init(), once there is a GL context.
    std::unique_ptr<VertexArray> vertexArray_;
    std::unique_ptr<GlBuffer> vertices_;
    GlyphAtlas atlas_;
    UiBatch batch_;
    std::map<const Texture*, unsigned> sprites_;
    std::vector<kits::Minimap*> minimaps_;       // this frame's, found once a draw
    std::vector<MeshRenderer*> mapRenderers_;   // where the minimaps find the markers
    std::size_t lastDrawCalls_ = 0;
};

} // namespace sw::frontend
