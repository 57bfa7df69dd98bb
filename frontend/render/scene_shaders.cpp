/*
 * Holds the GLSL text of four programs, each a vertex and a fragment stage: lit surfaces, depth
 * only, sky and particles. A vertex stage's outputs reach its fragment stage by name, so the two
 * have to change together. The lit and depth programs also share attribute locations, with the
 * position at 0 and the instance's matrix at 3 to 6, so one vertex layout can serve both. Their
 * uLightViewProjection has to be the same matrix too, or the depths read through uShadow would not
 * line up with the surfaces.
 */
#include "frontend/render/scene_shaders.h"

namespace sw::frontend::shaders {

// Software GL pays for every instruction of every pixel, so what is exact per vertex is done
// there: the sun and ambient terms (faces of the primitives are flat or smooth, normals vary
// little across a triangle) and the view depth that fog reads (linear across a triangle).
const char* const litVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec2 uTiles;
uniform vec2 uOffset;
uniform vec3 uSunDirection; // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uCameraForward;
out vec2 vUv;
out vec3 vLight;       // where the point falls in the shadow map
out vec3 vAmbient;
out vec3 vSun;         // the sun's light on the surface, before shadowing
out float vDepth;      // along the camera's forward
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    vUv = aUv * uTiles + uOffset;
    vec4 light = uLightViewProjection * world;
    vLight = light.xyz / light.w * 0.5 + 0.5;
    vAmbient = uAmbient * (0.8 + 0.2 * n.y);
    vSun = uSunColor * max(dot(n, -uSunDirection), 0.0);
    vDepth = dot(world.xyz - uCamera, uCameraForward);
    gl_Position = uViewProjection * world;
}
)";

// A point outside the shadow map's box stays fully lit. The 0.002 taken off the depth keeps a
// surface from shadowing itself through rounding. Emission is added after the light, so shadow
// does not dim it, but fog still covers it. Linear fog from 10 to 50 gives 0.5 at a depth of 30.
// Fog leaves alpha alone.
const char* const litFragment = R"(#version 330 core
in vec2 vUv;
in vec3 vLight;
in vec3 vAmbient;
in vec3 vSun;
in float vDepth;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadow;
uniform vec3 uFogColor;
uniform vec3 uFog; // mode (0 none, 1 linear, 2 exponential), start or density, end
out vec4 fragColor;
void main() {
    vec4 albedo = uTextured ? uColor * texture(uTexture, vUv) : uColor;
    float lit = 1.0;
    if (all(greaterThan(vLight, vec3(0.0))) && all(lessThan(vLight, vec3(1.0))))
        lit = texture(uShadow, vec3(vLight.xy, vLight.z - 0.002));
    vec3 colour = albedo.rgb * (vAmbient + vSun * lit) + uEmission;
    float fog = 0.0;
    if (uFog.x == 1.0) fog = clamp((vDepth - uFog.y) / (uFog.z - uFog.y), 0.0, 1.0);
    else if (uFog.x == 2.0) fog = 1.0 - exp(-uFog.y * vDepth);
    fragColor = vec4(mix(colour, uFogColor, fog), albedo.a);
}
)";

// Uses the lit program's matrices in the same way, so that the depths stored and compared agree;
// normals and texture coordinates are not read.
const char* const depthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Empty because the depth is written from gl_Position without any help, and there is no colour to
// output.
const char* const depthFragment = R"(#version 330 core
void main() {}
)";

// Needs no vertex buffer: vertices 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), one triangle that
// covers the whole screen. Its depth is the far plane, so a depth test against a cleared buffer
// has to accept equal values.
const char* const skyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The view ray through this corner; rays are linear across the screen, so interpolating
    // them is exact and the fragments only normalise.
    vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const skyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDirection);
    vec3 sky = dir.y >= 0.0 ? mix(uHorizon, uTop, sqrt(dir.y)) : uHorizon * (1.0 - 0.25 * min(-dir.y * 4.0, 1.0));
    float sun = smoothstep(0.9990, 0.9996, dot(dir, -uSunDirection));
    fragColor = vec4(mix(sky, uSunColor, sun), 1.0);
}
)";

// Vertices 0 to 3 give the corners in triangle strip order, so both attributes have to advance per
// instance, not per vertex. The 0.5 makes the size a full width: size 2 reaches 1 to each side of
// the centre.
const char* const particleVertex = R"(#version 330 core
layout(location = 0) in vec4 aCentreSize; // xyz centre, w size
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vCorner = corner;
    vColor = aColor;
    vec3 world = aCentreSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * aCentreSize.w * 0.5;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The fade is 1 at the centre, 0.75 halfway out and 0 at the rim, which cuts the square to a disc.
// It scales alpha along with colour, as premultiplied blending needs.
const char* const particleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float fade = 1.0 - dot(vCorner, vCorner);
    if (fade <= 0.0) discard;
    fragColor = vColor * fade; // premultiplied: alpha 0 adds light
}
)";

} // namespace sw::frontend::shaders
