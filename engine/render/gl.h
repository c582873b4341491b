// GL ES 3.0 for the renderer and the UI: the header and small shader helpers. Only files that
// draw include this; components never do.
#pragma once

#include <GLES3/gl3.h>

#include <string_view>

namespace eng::gl {

// Compiles and links a GLSL ES 3.00 program; attribute locations are fixed in the sources with
// layout(location). Logs and asserts on a compile error: shaders are ours, so that is a bug.
GLuint program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view name);
// Deletes `name` if it was made in the live context.
void deleteBuffer(GLuint& name, uint32_t context);
void deleteTexture(GLuint& name, uint32_t context);
void deleteVertexArray(GLuint& name, uint32_t context);

}  // namespace eng::gl
