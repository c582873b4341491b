/*
 * Compiles and links GL programs, lets the driver drop its compiler some frames later, and numbers
 * the GL contexts so that objects of a dead one can be told apart. Context numbers count up from
 * 1, with 0 for none. Building a program raises a flag and restarts the idle count; the release
 * functions read both and do nothing while the flag is down.
 */
#include "engine/render/gl.h"

#include <cassert>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/log.h"
#include "engine/core/process_clock.h"
#include "engine/render/gpu.h"

namespace eng {

namespace {
uint32_t g_context = 0;
uint32_t g_nextContext = 1;
bool g_compiledSinceRelease = false;
int g_framesSinceCompile = 0;

GLuint compile(GLenum type, std::string_view src, std::string_view name) {
  GLuint s = glCreateShader(type);
  const char* text = src.data();
  // The length is passed along because a string_view need not end in a zero byte.
  GLint len = GLint(src.size());
  glShaderSource(s, 1, &text, &len);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    logError("shader " + std::string(name) + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + buf);
    assert(false && "shader failed to compile");
  }
  return s;
}
}  // namespace

uint32_t gpu::context() { return g_context; }
void gpu::contextCreated() { g_context = g_nextContext++; }
void gpu::contextDestroyed() { g_context = 0; }

GLuint gl::program(std::string_view vs, std::string_view fs, std::string_view name) {
  double begin = processSeconds();
  GLuint v = compile(GL_VERTEX_SHADER, vs, name), f = compile(GL_FRAGMENT_SHADER, fs, name);
  g_compiledSinceRelease = true;
  g_framesSinceCompile = 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // An attached shader is only marked here; GL frees it once the program no longer holds it.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
    logError("shader " + std::string(name) + " (link): " + buf);
    assert(false && "shader failed to link");
  }
  // Beside the window's "first frame at" line: what was compiled on the way to it, and what after.
  double end = processSeconds();
  logInfo("gl: program " + std::string(name) + " compiled and linked in " +
          std::to_string(int((end - begin) * 1000 + 0.5)) + " ms, done at " + std::to_string(int(end * 1000)) + " ms");
  return p;
}

void gl::releaseCompilerWhenIdle(int idleFrames) {
  // The count advances only while a release is due. With idleFrames 3, the third call after the
  // last compile releases.
  if (g_compiledSinceRelease && ++g_framesSinceCompile >= idleFrames) releaseCompiler();
}

void gl::releaseCompiler() {
  if (!g_compiledSinceRelease) return;
  g_compiledSinceRelease = false;
  // Only the compiler's resources go: finished programs keep working, and a later compile may
  // bring it back.
  glReleaseShaderCompiler();
#ifdef __GLIBC__
  malloc_trim(0);  // the library's many small blocks lie between blocks still in use
#endif
  logInfo("gl: shader compiler released at " + std::to_string(int(processSeconds() * 1000)) + " ms");
}

void gl::deleteBuffer(GLuint& n, uint32_t ctx) {
  // A name from another context could by now belong to a different object in this one, so it is
  // merely forgotten. Zeroing it also makes a second call do nothing.
  if (n && ctx == g_context) glDeleteBuffers(1, &n);
  n = 0;
}
void gl::deleteTexture(GLuint& n, uint32_t ctx) {
  if (n && ctx == g_context) glDeleteTextures(1, &n);
  n = 0;
}
void gl::deleteVertexArray(GLuint& n, uint32_t ctx) {
  if (n && ctx == g_context) glDeleteVertexArrays(1, &n);
  n = 0;
}

}  // namespace eng
