// The renderer's GLSL ES 3.00 sources. The lit shader's instance layout (locations 3-8: three
// model matrix rows, colour, tiling and offset, then specular, unlit and receives-shadows) is
// what the renderer streams per mesh instance.
#pragma once

#include <string>

namespace eng::shaders {

extern const char* const litVertex;
// The lit fragment shader with 1 shadow tap (a hard edge) or 5 (a soft one).
std::string litFragment(int shadowTaps);
extern const char* const depthVertex;
extern const char* const depthFragment;
extern const char* const skyVertex;
extern const char* const skyFragment;
extern const char* const particleVertex;
extern const char* const particleFragment;

}  // namespace eng::shaders
