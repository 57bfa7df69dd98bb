#pragma once
// GLSL 3.30 sources of the 3D world's programs.
namespace sw::frontend::shaders {

// Lit, textured, fogged and shadowed instances.
extern const char* const litVertex;
extern const char* const litFragment;
// Depth only, from the sun, for the shadow map.
extern const char* const depthVertex;
extern const char* const depthFragment;
// The sky behind everything: a gradient from the horizon up, with the sun's disc.
extern const char* const skyVertex;
extern const char* const skyFragment;
// Particles as camera-facing soft discs.
extern const char* const particleVertex;
extern const char* const particleFragment;

} // namespace sw::frontend::shaders
