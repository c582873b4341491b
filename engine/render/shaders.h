// The renderer's GLSL ES 3.00 sources. The lit shader's instance layout (locations 3-8: three
// model matrix rows, colour, tiling and offset, then specular, unlit and receives-shadows) is
// what the renderer streams per mesh instance.
#pragma once

#include <string>

namespace eng::shaders {

// The lit shader: per pixel with its shadow map's 1 tap (a hard edge) or 5 (a soft one), or
// per vertex (`perVertex`: light and fog at the vertices, no shadow map, no highlight).
std::string litVertex(bool perVertex);
std::string litFragment(int shadowTaps, bool perVertex);
extern const char* const depthVertex;
extern const char* const depthFragment;
extern const char* const skyVertex;
extern const char* const skyFragment;
extern const char* const particleVertex;
extern const char* const particleFragment;

}  // namespace eng::shaders
