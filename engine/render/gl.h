// GL ES 3.0 for the renderer and the UI: the header and small shader helpers. Only files that
// draw include this; components never do.
#pragma once

#include <GLES3/gl3.h>

#include <string_view>

namespace eng::gl {

// Compiles and links a GLSL ES 3.00 program; attribute locations are fixed in the sources with
// layout(location). Logs and asserts on a compile error: shaders are ours, so that is a bug.
GLuint program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view name);
// Once a frame, after the frame: when programs were compiled and `idleFrames` frames have since
// passed without another, lets the driver drop its compiler's built-in library (Mesa keeps
// several megabytes of it from the first compile on) and hands the freed pages back to the
// system. A later compile takes the library up again, a few milliseconds.
void releaseCompilerWhenIdle(int idleFrames);
// The same at once, when anything was compiled since the last release.
void releaseCompiler();
// Deletes `name` if it was made in the live context.
void deleteBuffer(GLuint& name, uint32_t context);
void deleteTexture(GLuint& name, uint32_t context);
void deleteVertexArray(GLuint& name, uint32_t context);

}  // namespace eng::gl
