// The GLSL 3.30 sources of the renderer: the surface shader (lit and unlit, with the colour
// adjustment of ColorAdjust.h and soft shadows), the shadow depth pass, and the textured-colour
// shader that draws the UI and billboards, and the edge filter that smooths the scene's edges
// after drawing where multisampling costs too much.
#pragma once

namespace engine::gl {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kEdgeVertex;
extern const char* const kEdgeFragment;

}  // namespace engine::gl
