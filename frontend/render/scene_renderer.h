#pragma once
// Draws the running game's 3D world into the bound framebuffer: every visible renderer from the
// game's main camera (sw::Camera::main(), whichever the game has switched to; the last one while
// none is on), lit by the active
// scene's sun and ambient, with the sun's shadows, fog, the sky behind and particles on top.
// Renderers sharing a primitive and a material are drawn instanced, one call per batch.
//
// Everything drawn follows the game's state (its transforms and game clock), never the wall
// clock, so the same game gives the same pixels. The projection is the camera's own (field of
// view, clip planes, the aspect of the drawn size) and matches Camera::worldToScreenPoint when
// the runtime's screen size is the drawn size.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/handle.h"
#include "frontend/gl/gl_buffer.h"
#include "frontend/gl/shader_program.h"
#include "engine/render/particle_system.h"
#include "frontend/render/draw_list.h"

namespace sw {
class Runtime;
class Camera;
struct SceneLighting;
} // namespace sw

namespace sw::frontend {

class GpuPrimitives;
class PatternTextures;
class ShadowMap;

struct RenderStats {
    int drawCalls = 0;
    int batches = 0;
    std::size_t instances = 0;
    std::size_t particles = 0;
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds the programs and uploads the primitives; needs a current GL 3.3 context. False with
    // the reason in `error` when there is none or a program does not build.
    bool init(std::string& error);
    // Draws a frame of `widthPx` by `heightPx` into the framebuffer bound now.
    void draw(Runtime& runtime, int widthPx, int heightPx);
    // What the last draw did (the benchmark and the debug overlay read it).
    const RenderStats& lastFrame() const { return stats_; }

    // The camera's view and projection as the renderer uses them (left-handed, +Z forward).
    static glm::mat4 viewMatrix(const Camera& camera);
    static glm::mat4 projectionMatrix(const Camera& camera, float aspect);

    static constexpr int shadowMapSize = 1024;
    static constexpr float shadowRadius = 40.0f; // metres around the camera's focus

private:
    struct Uniforms;
    void drawShadows(const glm::mat4& lightViewProjection);
    void drawLit(const SceneLighting& lighting, const glm::mat4& viewProjection, const glm::mat4& lightViewProjection,
                 glm::vec3 cameraPosition, glm::vec3 cameraForward, bool transparent);
    void drawSky(const SceneLighting& lighting, const glm::mat4& viewProjection);
    void drawParticles(double clock, const glm::mat4& viewProjection, const glm::mat4& view);
    void drawBatch(const Batch& batch, std::size_t count);
    const Camera* seenFrom();

    bool ready_ = false;
    ShaderProgram lit_, depth_, sky_, particle_;
    std::unique_ptr<Uniforms> uniforms_;
    std::unique_ptr<GpuPrimitives> primitives_;
    std::unique_ptr<PatternTextures> textures_;
    std::unique_ptr<ShadowMap> shadows_;
    std::unique_ptr<GlBuffer> instanceBuffer_;
    std::unique_ptr<GlBuffer> particleBuffer_;
    std::unique_ptr<VertexArray> particleArray_;
    std::unique_ptr<VertexArray> emptyArray_;
    std::vector<glm::vec4> particleData_;
    std::vector<Particle> particles_; // one system's, reused
    DrawList list_;
    RenderStats stats_;
    // The last main camera drawn from: while the game has none on (a form change switches one
    // camera off a moment before the next comes on) the picture holds that camera's view.
    Handle<Camera> lastCamera_;
};

} // namespace sw::frontend
