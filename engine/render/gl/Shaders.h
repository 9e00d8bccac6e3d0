// The GLSL 3.30 sources of the renderer: the surface shader (lit and unlit, with the colour
// adjustment of ColorAdjust.h and soft shadows), the shadow depth pass, and the textured-colour
// shader that draws the UI and billboards.
#pragma once

namespace engine::gl {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace engine::gl
