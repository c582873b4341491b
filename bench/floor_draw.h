// The floor the game's frames are measured against: what a minimal SDL2 + GL ES 3 program draws
// with a given number of triangles. Instanced lit cubes on a field in front of the camera, one
// shader (one directional light and a little ambient, no textures, no shadows, no fog), one
// instanced draw, the sky a clear colour. Plain GL only: nothing of the engine, so that the
// stand-alone floor program (floor/floor_program.cpp) is as small as such a program can be.
#pragma once

#include <GLES3/gl3.h>

#include <cmath>
#include <vector>

namespace bench {

class FloorDraw {
 public:
  static constexpr int kTrianglesPerCube = 12;

  // `triangles` is rounded up to whole cubes; drawn into a `width` x `height` viewport.
  FloorDraw(int triangles, int width, int height) : width_(width), height_(height) {
    program_ = link(kVertex, kFragment);
    viewProj_ = glGetUniformLocation(program_, "uViewProj");
    makeCube();
    setTriangles(triangles);
  }
  ~FloorDraw() {
    glDeleteProgram(program_);
    GLuint buffers[] = {vbo_, ibo_, instances_};
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &vao_);
  }
  FloorDraw(const FloorDraw&) = delete;
  FloorDraw& operator=(const FloorDraw&) = delete;

  // Lays out the field again for another triangle count: a square of cubes 2.5 m apart, as
  // many rows deep as across, its near edge just in front of the camera.
  void setTriangles(int triangles) {
    cubes_ = (triangles + kTrianglesPerCube - 1) / kTrianglesPerCube;
    int side = int(std::ceil(std::sqrt(float(cubes_))));
    std::vector<float> data;
    data.reserve(size_t(cubes_) * 6);
    for (int i = 0; i < cubes_; ++i) {
      int col = i % side, row = i / side;
      float x = (float(col) - float(side - 1) * 0.5f) * 2.5f, z = 4 + float(row) * 2.5f;
      unsigned h = unsigned(i) * 2654435761u;
      float grey = 0.45f + float(h >> 28) / 40;
      data.insert(data.end(), {x, 0.8f, z, grey, grey * 0.9f, grey * 0.75f});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  }
  int triangles() const { return cubes_ * kTrianglesPerCube; }

  // One frame: clear, every cube. The caller swaps and finishes.
  void draw() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glClearColor(0.77f, 0.84f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program_);
    float vp[16];
    viewProjection(float(width_) / float(height_), vp);
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, vp);
    glBindVertexArray(vao_);
    glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, cubes_);
    glBindVertexArray(0);
    glUseProgram(0);
  }

 private:
  static constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 iOffset;
layout(location = 3) in vec3 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vColor;
void main() {
  vNormal = aNormal;
  vColor = iColor;
  gl_Position = uViewProj * vec4(aPos * 1.6 + iOffset, 1.0);
}
)";
  static constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vColor;
out vec4 fragColor;
void main() {
  float sun = max(dot(normalize(vNormal), normalize(vec3(0.4, 0.8, -0.3))), 0.0);
  fragColor = vec4(vColor * (0.35 + 0.75 * sun), 1.0);
}
)";

  static GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
  }
  static GLuint link(const char* vs, const char* fs) {
    GLuint p = glCreateProgram(), v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    return p;
  }

  // A unit cube, four corners a face so that each face has its own normal; counter-clockwise
  // seen from outside.
  void makeCube() {
    std::vector<float> verts;
    std::vector<unsigned short> idx;
    // Per face: its normal n and two axes across it with u x v = n.
    const float axes[6][3][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                 {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                 {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    for (const auto& [n, u, v] : axes) {
      auto base = (unsigned short)(verts.size() / 6);
      for (int c = 0; c < 4; ++c) {
        float su = (c == 1 || c == 2) ? 0.5f : -0.5f, sv = c >= 2 ? 0.5f : -0.5f;
        for (int k = 0; k < 3; ++k) verts.push_back(n[k] * 0.5f + u[k] * su + v[k] * sv);
        verts.insert(verts.end(), {n[0], n[1], n[2]});
      }
      idx.insert(idx.end(), {base, (unsigned short)(base + 1), (unsigned short)(base + 2), base,
                             (unsigned short)(base + 2), (unsigned short)(base + 3)});
    }
    glGenVertexArrays(1, &vao_);
    GLuint buffers[3];
    glGenBuffers(3, buffers);
    vbo_ = buffers[0], ibo_ = buffers[1], instances_ = buffers[2];
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, (void*)12);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, 24, (void*)12);
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
  }

  // A camera 7 m up, 8 m before the field's near edge, looking 20 degrees down along it;
  // 60 degrees of vertical view, 0.3 to 400 m. Column-major, as GL reads it.
  static void viewProjection(float aspect, float* out) {
    const float pitch = 20 * 3.14159265f / 180, eye[3] = {0, 7, -4};
    const float fwd[3] = {0, -std::sin(pitch), std::cos(pitch)};
    const float side[3] = {-1, 0, 0}, up[3] = {0, std::cos(pitch), std::sin(pitch)};  // side x fwd
    float view[16] = {};
    for (int k = 0; k < 3; ++k) view[k * 4] = side[k], view[k * 4 + 1] = up[k], view[k * 4 + 2] = -fwd[k];
    auto dot = [&](const float* a) { return a[0] * eye[0] + a[1] * eye[1] + a[2] * eye[2]; };
    view[12] = -dot(side), view[13] = -dot(up), view[14] = dot(fwd), view[15] = 1;
    float f = 1 / std::tan(30 * 3.14159265f / 180), nearZ = 0.3f, farZ = 400;
    float proj[16] = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (farZ + nearZ) / (nearZ - farZ), -1,
                      0, 0, 2 * farZ * nearZ / (nearZ - farZ), 0};
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) {
        float sum = 0;
        for (int k = 0; k < 4; ++k) sum += proj[k * 4 + row] * view[col * 4 + k];
        out[col * 4 + row] = sum;
      }
  }

  int width_, height_, cubes_ = 0;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, instances_ = 0;
  GLint viewProj_ = -1;
};

}  // namespace bench
