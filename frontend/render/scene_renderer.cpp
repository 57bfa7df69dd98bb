/*
 * Draws one frame of the 3D scene with OpenGL. init() builds the shaders and GPU objects and must
 * succeed before draw() does anything. draw() settles the view, gathers the draw list and uploads
 * its matrices once, then runs the passes in a fixed order: shadow depth, opaque surfaces, sky,
 * transparent surfaces, particles. The passes share the instance buffer and the shadow map, and
 * each relies on the depth, blend and culling state the one before leaves behind.
 */
#include "frontend/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "frontend/render/gpu_primitives.h"
#include "frontend/render/pattern_textures.h"
#include "frontend/render/scene_shaders.h"
#include "frontend/render/shadow_map.h"

namespace sw::frontend {

namespace {

constexpr Color noMaterialGrey{0.6f, 0.6f, 0.62f, 1.0f};
// A frame draws at most this many particles, so a crowd of effects stays one cheap draw.
constexpr std::size_t maxParticlesDrawn = 4096;
// The units must differ, because the lit shader reads the surface texture and the shadow map in
// the same draw.
constexpr int litTextureUnit = 0, shadowTextureUnit = 1;

glm::vec3 rgb(Color c) { return {c.r, c.g, c.b}; }
glm::vec3 toGlm(Vec3 v) { return {v.x, v.y, v.z}; }

// Where the picture is seen from when the game has no main camera.
struct FallbackView {
    glm::mat4 view;
    glm::mat4 projection;
};

FallbackView fallbackView(float aspect) {
    glm::mat4 view(1.0f);
    // The view moves the world, not the camera, so the signs are reversed: the origin lands at (0,
    // -2, 10), which puts the eye at (0, 2, -10).
    view[3] = glm::vec4(0, -2, 10, 1); // 2 m up, 10 m back, looking along +Z
    // The same projection as projectionMatrix() makes, with a 60 degree field of view, near 0.3
    // and far 1000.
    const float focal = 1.0f / std::tan(glm::radians(30.0f));
    glm::mat4 projection(0.0f);
    projection[0][0] = focal / aspect;
    projection[1][1] = focal;
    projection[2][2] = (1000.0f + 0.3f) / (1000.0f - 0.3f);
    projection[2][3] = 1.0f;
    projection[3][2] = -2.0f * 1000.0f * 0.3f / (1000.0f - 0.3f);
    return {view, projection};
}

} // namespace

// init() fills these by position, so the fields and that list must keep the same order. They are
// all ints, and the compiler would not notice a swap.
struct SceneRenderer::Uniforms {
    int viewProjection, lightViewProjection, tiles, offset, color, emission, textured, texture, shadow, sunDirection,
        sunColor, ambient, camera, cameraForward, fogColor, fog;
    int depthLight;
    int skyInverse, skyTop, skyHorizon, skySun, skySunColor;
    int particleViewProjection, particleRight, particleUp;
};

SceneRenderer::SceneRenderer() = default;
// Uniforms is complete only in this file, and destroying a unique_ptr needs the complete type, so
// the destructor cannot be defaulted in the header.
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init(std::string& error) {
    // Without a current context every GL call would abort the process.
    if (!SDL_GL_GetCurrentContext()) {
        error = "no GL context: the 3D renderer needs a current OpenGL 3.3 context";
        return false;
    }
    // The chain stops at the first program that does not build, so the caller gets that one's
    // error.
    if (!lit_.build("lit", shaders::litVertex, shaders::litFragment, error) ||
        !depth_.build("shadow depth", shaders::depthVertex, shaders::depthFragment, error) ||
        !sky_.build("sky", shaders::skyVertex, shaders::skyFragment, error) ||
        !particle_.build("particles", shaders::particleVertex, shaders::particleFragment, error))
        return false;
    uniforms_ = std::make_unique<Uniforms>(Uniforms{
        lit_.uniform("uViewProjection"), lit_.uniform("uLightViewProjection"), lit_.uniform("uTiles"),
        lit_.uniform("uOffset"), lit_.uniform("uColor"), lit_.uniform("uEmission"), lit_.uniform("uTextured"),
        lit_.uniform("uTexture"), lit_.uniform("uShadow"), lit_.uniform("uSunDirection"), lit_.uniform("uSunColor"),
        lit_.uniform("uAmbient"), lit_.uniform("uCamera"), lit_.uniform("uCameraForward"), lit_.uniform("uFogColor"),
        lit_.uniform("uFog"),
        depth_.uniform("uLightViewProjection"),
        sky_.uniform("uInverseViewProjection"), sky_.uniform("uTop"), sky_.uniform("uHorizon"),
        sky_.uniform("uSunDirection"), sky_.uniform("uSunColor"),
        particle_.uniform("uViewProjection"), particle_.uniform("uCameraRight"), particle_.uniform("uCameraUp")});
    primitives_ = std::make_unique<GpuPrimitives>();
    textures_ = std::make_unique<PatternTextures>();
    shadows_ = std::make_unique<ShadowMap>(shadowMapSize);
    instanceBuffer_ = std::make_unique<GlBuffer>(GL_ARRAY_BUFFER);
    particleBuffer_ = std::make_unique<GlBuffer>(GL_ARRAY_BUFFER);
    particleArray_ = std::make_unique<VertexArray>();
    // A core profile refuses to draw without a bound vertex array, even for the sky, which reads
    // no vertex data.
    emptyArray_ = std::make_unique<VertexArray>();
    // Set last, once everything draw() touches exists; until then draw() returns early.
    ready_ = true;
    return true;
}

glm::mat4 SceneRenderer::viewMatrix(const Camera& camera) {
    // Inverse of the camera's position and rotation (scale is ignored, as the camera does).
    const Transform& t = camera.transform();
    const glm::mat4 world = localMatrix(t.position(), t.rotation(), Vec3::one());
    return glm::affineInverse(world);
}

glm::mat4 SceneRenderer::projectionMatrix(const Camera& camera, float aspect) {
    // Camera space looks along +Z; depth maps near..far to -1..1 with w = z, so x and y divide
    // by the depth exactly as worldToScreenPoint does.
    const float n = camera.nearClip, f = camera.farClip;
    // The scale that puts the edge of the vertical field of view at 1: for 60 degrees it is 1 /
    // tan(30) = 1.73. Dividing x by the aspect keeps shapes from stretching on a wide picture.
    const float focal = 1.0f / std::tan(camera.fieldOfView * mathf::deg2rad * 0.5f);
    glm::mat4 p(0.0f);
    p[0][0] = focal / aspect;
    p[1][1] = focal;
    // With near 1 and far 3 these terms are 2 and -3: depth 1 gives (2 - 3) / 1 = -1 and depth 3
    // gives (6 - 3) / 3 = 1. Near must be above zero and differ from far, or the mapping breaks
    // down.
    p[2][2] = (f + n) / (f - n);
    p[2][3] = 1.0f;
    p[3][2] = -2.0f * f * n / (f - n);
    return p;
}

// The last main camera is remembered, so the view does not jump to the fallback while no camera is
// the main one. The result is null when there is none to remember.
const Camera* SceneRenderer::seenFrom() {
    if (Camera* camera = Camera::main()) lastCamera_ = camera;
    return lastCamera_.get();
}

void SceneRenderer::draw(Runtime& runtime, int widthPx, int heightPx) {
    // Reset before the early return, so a skipped frame reports zeros and not the numbers of the
    // frame before.
    stats_ = {};
    if (!ready_ || widthPx <= 0 || heightPx <= 0) return;
    GLint target = 0;
    // The caller may be drawing to the window or to an offscreen target. Its framebuffer is noted
    // here and bound again after the shadow pass, which draws elsewhere.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    const float aspect = static_cast<float>(widthPx) / static_cast<float>(heightPx);
    const SceneLighting& lighting = runtime.scenes().activeScene().lighting();

    glm::mat4 view, projection;
    glm::vec3 focus;
    if (const Camera* camera = seenFrom()) {
        view = viewMatrix(*camera);
        projection = projectionMatrix(*camera, aspect);
        // The shadowed area is centred half a radius ahead of the camera, so more of it lies in
        // view than behind.
        focus = toGlm(camera->transform().position() + camera->transform().forward() * (shadowRadius * 0.5f));
    } else {
        const FallbackView fallback = fallbackView(aspect);
        view = fallback.view;
        projection = fallback.projection;
        focus = glm::vec3(0.0f);
    }
    const glm::mat4 viewProjection = projection * view;
    // Taken from the view matrix and not from the camera, so the fallback view gets its position
    // and direction the same way. Column 2 is the camera's +Z axis, the way it looks.
    const glm::mat4 cameraWorld = glm::affineInverse(view);
    const glm::vec3 cameraPosition = glm::vec3(cameraWorld[3]);
    const glm::vec3 cameraForward = glm::normalize(glm::vec3(cameraWorld[2]));

    // The limit is the shadowed area's full width, twice its radius; anything larger in both x and
    // z would cover the whole map.
    list_.gather(runtime, 2.0f * shadowRadius);
    instanceBuffer_->upload(list_.instances().data(), list_.instances().size() * sizeof(glm::mat4), true);
    stats_.batches = static_cast<int>(list_.batches().size());
    stats_.instances = list_.instanceCount();

    const glm::mat4 lightViewProjection = ShadowMap::lightViewProjection(toGlm(lighting.sunDirection), focus, shadowRadius);
    drawShadows(lightViewProjection);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, widthPx, heightPx);
    // No colour clear: the sky covers every pixel nothing else does.
    glClear(GL_DEPTH_BUFFER_BIT);
    // The sky fills what the opaque pass left empty; see-through surfaces (marker beams, water)
    // come after it, since they write no depth and the sky would paint over them.
    drawLit(lighting, viewProjection, lightViewProjection, cameraPosition, cameraForward, false);
    drawSky(lighting, viewProjection);
    drawLit(lighting, viewProjection, lightViewProjection, cameraPosition, cameraForward, true);
    // Particles blend over the finished picture, so they come after the transparent surfaces;
    // opaque things in front still hide them through the depth test.
    drawParticles(runtime.gameClock(), viewProjection, view);
    glBindVertexArray(0);
}

// The count comes from the caller because the shadow pass draws just the casters at the front of
// the batch's stretch, while the lit pass draws all of it. A batch of wide instances alone has no
// casters and costs no draw call.
void SceneRenderer::drawBatch(const Batch& batch, std::size_t count) {
    if (count == 0) return;
    primitives_->bind(batch.primitive, *instanceBuffer_, batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, primitives_->indexCount(batch.primitive), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats_.drawCalls;
}

void SceneRenderer::drawShadows(const glm::mat4& lightViewProjection) {
    shadows_->begin();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Depth writes must be on for this pass, and also for the depth clear that follows it in
    // draw(), since glClear obeys the mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE); // thin parts (planes) cast shadows too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, more on steep slopes, so that a lit
    // surface does not shade itself in speckles.
    glPolygonOffset(2.0f, 4.0f);
    depth_.use();
    depth_.set(uniforms_->depthLight, lightViewProjection);
    for (const Batch* batch : list_.batches())
        if (!batch->transparent()) drawBatch(*batch, batch->casters());
    // Left on, the offset would shift the depths of the visible surfaces too.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Runs twice a frame over the same batches, each time drawing the half that matches `transparent`.
// The first run fills the depth buffer, and the second tests against it without writing.
void SceneRenderer::drawLit(const SceneLighting& lighting, const glm::mat4& viewProjection,
                            const glm::mat4& lightViewProjection, glm::vec3 cameraPosition, glm::vec3 cameraForward,
                            bool transparent) {
    const Uniforms& u = *uniforms_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Triangles wind outward in the engine's left-handed axes, which the projection keeps: seen
    // from outside they turn clockwise on the screen.
    glFrontFace(GL_CW);
    // Uniform values go to the program in use, so this comes before the first set().
    lit_.use();
    lit_.set(u.viewProjection, viewProjection);
    lit_.set(u.lightViewProjection, lightViewProjection);
    lit_.set(u.sunDirection, glm::normalize(toGlm(lighting.sunDirection)));
    lit_.set(u.sunColor, rgb(lighting.sunColor) * lighting.sunIntensity);
    lit_.set(u.ambient, rgb(lighting.ambient));
    lit_.set(u.camera, cameraPosition);
    lit_.set(u.cameraForward, cameraForward);
    lit_.set(u.fogColor, rgb(lighting.fogColor));
    const float mode = lighting.fog == FogMode::linear ? 1.0f : lighting.fog == FogMode::exponential ? 2.0f : 0.0f;
    // The last two numbers change meaning with the mode in the first: linear sends (1, start,
    // end), exponential sends (2, density, 0). Any other setting sends mode 0.
    lit_.set(u.fog, lighting.fog == FogMode::exponential ? glm::vec3(mode, lighting.fogDensity, 0.0f)
                                                         : glm::vec3(mode, lighting.fogStart, lighting.fogEnd));
    // Samplers take the number of a texture unit, not a texture's id.
    lit_.set(u.texture, litTextureUnit);
    lit_.set(u.shadow, shadowTextureUnit);
    glActiveTexture(GL_TEXTURE0 + shadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadows_->texture());
    // The surface unit is left active because the loop below binds textures to whichever unit is
    // active. On the other one they would replace the shadow map.
    glActiveTexture(GL_TEXTURE0 + litTextureUnit);

    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // With depth writes off, a transparent surface cannot hide another drawn after it. They
        // blend in batch order, not by distance.
        glDepthMask(GL_FALSE);
    }
    for (const Batch* batch : list_.batches()) {
        if (batch->transparent() != transparent) continue;
        const Material* material = batch->material.get();
        const Color colour = material ? material->color : noMaterialGrey;
        const std::shared_ptr<Texture> texture = material ? material->mainTexture : nullptr;
        lit_.set(u.color, glm::vec4(colour.r, colour.g, colour.b, colour.a));
        lit_.set(u.emission, material ? rgb(material->emission) : glm::vec3(0.0f));
        lit_.set(u.tiles, texture ? glm::vec2(texture->pattern.tiles.x, texture->pattern.tiles.y) : glm::vec2(1.0f));
        lit_.set(u.offset, material ? glm::vec2(material->mainTextureOffset.x, material->mainTextureOffset.y)
                                    : glm::vec2(0.0f));
        // This may create the texture and bind it on the way, but a cached one is only returned,
        // so the bind below is needed in either case.
        const unsigned glTexture = textures_->textureFor(texture);
        lit_.set(u.textured, glTexture == textures_->white() ? 0 : 1);
        glBindTexture(GL_TEXTURE_2D, glTexture);
        drawBatch(*batch, batch->count());
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Culling goes off again so that the sky's triangle and the particles' strips show whichever
    // way they wind.
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::drawSky(const SceneLighting& lighting, const glm::mat4& viewProjection) {
    // Behind everything: only where nothing was drawn (the far plane passes LEQUAL).
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    sky_.use();
    // The inverse takes points on the screen back into the world, so the sky can be coloured by
    // direction without any geometry of its own.
    sky_.set(uniforms_->skyInverse, glm::inverse(viewProjection));
    glDisable(GL_BLEND);
    sky_.set(uniforms_->skyTop, rgb(lighting.skyTop));
    sky_.set(uniforms_->skyHorizon, rgb(lighting.skyHorizon));
    sky_.set(uniforms_->skySun, glm::normalize(toGlm(lighting.sunDirection)));
    sky_.set(uniforms_->skySunColor, rgb(lighting.sunColor));
    emptyArray_->bind();
    // No attributes are set up, so the three corners can come only from the vertex index.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    // Back to the strict test, which the particles depend on, as they set no depth function
    // themselves.
    glDepthFunc(GL_LESS);
}

void SceneRenderer::drawParticles(double clock, const glm::mat4& viewProjection, const glm::mat4& view) {
    const auto& emitters = list_.emitters();
    // Nothing alive means no upload and no draw call, and the particle count stays at the zero set
    // in draw().
    if (emitters.empty()) return;
    // Each system's live particles, from its data and the game clock, placed by its object's
    // matrix; colours go premultiplied, with alpha 0 for the glowing (additive) ones, so one
    // draw blends both kinds.
    particleData_.clear();
    for (const ParticleEmitter& emitter : emitters) {
        particles_.clear();
        emitter.system->liveParticles(clock, particles_);
        // Particles have one size, so the object's three axis scales are averaged: (1, 2, 3) gives
        // 2. The floor of 0.05 keeps them from vanishing on an object scaled to almost nothing.
        const float scale = std::max((glm::length(glm::vec3(emitter.world[0])) + glm::length(glm::vec3(emitter.world[1])) +
                                      glm::length(glm::vec3(emitter.world[2]))) / 3.0f, 0.05f);
        const float cover = emitter.system->additive ? 0.0f : 1.0f;
        for (const Particle& p : particles_) {
            // Each particle takes two vectors, hence the halving. The break leaves only this
            // system's loop, but the systems after it stop at their first particle, so the earlier
            // ones in the list win.
            if (particleData_.size() / 2 >= maxParticlesDrawn) break;
            glm::vec3 at = glm::vec3(emitter.world * glm::vec4(toGlm(p.offset), 1.0f));
            // Applied after the object's matrix, so a tilted or scaled object still drops its
            // particles straight down in the world, by the full distance.
            at.y -= p.drop;
            const float a = std::clamp(p.color.a, 0.0f, 1.0f);
            particleData_.emplace_back(at, p.size * scale);
            // Colour (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0) with alpha 0.5, or with alpha
            // 0 when it glows.
            particleData_.emplace_back(p.color.r * a, p.color.g * a, p.color.b * a, a * cover);
        }
    }
    if (particleData_.empty()) return;
    particleBuffer_->upload(particleData_.data(), particleData_.size() * sizeof(glm::vec4), true);
    particleArray_->bind();
    particleBuffer_->bind();
    // Both attributes step once per particle through 32-byte records, position and size first and
    // colour 16 bytes in. This has to match the order of the two emplace_back calls above.
    particleArray_->attribute(0, 4, 2 * sizeof(glm::vec4), 0, true);
    particleArray_->attribute(1, 4, 2 * sizeof(glm::vec4), sizeof(glm::vec4), true);

    particle_.use();
    particle_.set(uniforms_->particleViewProjection, viewProjection);
    // The camera's right and up in the world: the first two rows of the view.
    particle_.set(uniforms_->particleRight, glm::vec3(view[0][0], view[1][0], view[2][0]));
    particle_.set(uniforms_->particleUp, glm::vec3(view[0][1], view[1][1], view[2][1]));
    glEnable(GL_BLEND);
    // The source is added as it is, and the picture behind is dimmed by the source's alpha: at 0.5
    // half of it remains, at 0 all of it, which makes the glow purely additive.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particleData_.size() / 2));
    ++stats_.drawCalls;
    stats_.particles = particleData_.size() / 2;
    // Depth writes are restored because a mask left off would also block the depth clear of
    // whoever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace sw::frontend
