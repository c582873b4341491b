// The UI's GL side: programs for pictures (rounded corners), plain colour and SDF text, and the
// start program that draws all of them in the first frames; drawn in list order.
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"

namespace eng {

namespace {

const char* kVs = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aLocal;
layout(location = 5) in vec4 aShape;
layout(location = 6) in float aKind;
uniform vec2 uScreen;
out vec2 vUV;
flat out vec4 vColor;
flat out vec4 vOutline;
out vec2 vLocal;
flat out vec4 vShape;
flat out float vKind;
void main() {
  vUV = aUV;
  vColor = aColor;
  vOutline = aOutline;
  vLocal = aLocal;
  vShape = aShape;
  vKind = aKind;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Pictures: a rounded rectangle (signed distance to the corner arcs, one pixel of smoothing).
// Colour, shape and outline are one per shape: flat, so a software GPU does not interpolate them
// per pixel.
const char* kImageFs = R"(#version 300 es
precision highp float;
in vec2 vUV;
flat in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec2 q = abs(vLocal) - (vShape.xy - vec2(vShape.z));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  vec4 c = texture(uTex, vUV) * vColor;
  fragColor = vec4(c.rgb, c.a * clamp(0.5 - d, 0.0, 1.0));
}
)";

// Plain colour (the white texture's shapes, most of the UI's pixels): the picture's shader
// without the texture read, which is most of its cost on a software GPU. Drawn once the warm-up
// has built it.
const char* kPlainFs = R"(#version 300 es
precision highp float;
flat in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
out vec4 fragColor;
void main() {
  vec2 q = abs(vLocal) - (vShape.xy - vec2(vShape.z));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
}
)";

// The inside of an opaque plain shape: its colour, nothing to measure and nothing to blend.
const char* kSolidFs = R"(#version 300 es
precision mediump float;
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Text: the glyph atlas' distance field, with an outline when vShape.x is above 0.
const char* kTextFs = R"(#version 300 es
precision highp float;
in vec2 vUV;
flat in vec4 vColor;
flat in vec4 vOutline;
flat in vec4 vShape;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  float d = texture(uTex, vUV).r;
  float w = max(fwidth(d) * 0.75, 1e-3);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  float o = vShape.x;
  if (o > 0.0) {
    float outer = smoothstep(0.5 - o - w, 0.5 - o + w, d);
    vec4 c = mix(vOutline, vColor, fill);
    fragColor = vec4(c.rgb, c.a * outer);
  } else {
    fragColor = vec4(vColor.rgb, vColor.a * fill);
  }
}
)";

// The first frames' program, pictures and text in one, until the warm-up has built the three
// above: a software GPU turns each program into machine code at its first draw, and one program
// is about half the time of two, which is most of a first frame on an empty shader cache. The
// pictures are sampled on unit 0, the glyph atlas (the only one-channel texture) on unit 1.
const char* kStartFs = R"(#version 300 es
precision highp float;
in vec2 vUV;
flat in vec4 vColor;
flat in vec4 vOutline;
in vec2 vLocal;
flat in vec4 vShape;
flat in float vKind;
uniform sampler2D uTex;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
  if (vKind > 0.5) {
    float d = texture(uGlyphs, vUV).r;
    float w = max(fwidth(d) * 0.75, 1e-3);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float o = vShape.x;
    float outer = o > 0.0 ? smoothstep(0.5 - o - w, 0.5 - o + w, d) : fill;
    vec4 c = o > 0.0 ? mix(vOutline, vColor, fill) : vColor;
    fragColor = vec4(c.rgb, c.a * outer);
  } else {
    vec2 q = abs(vLocal) - (vShape.xy - vec2(vShape.z));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    vec4 c = texture(uTex, vUV) * vColor;
    fragColor = vec4(c.rgb, c.a * clamp(0.5 - d, 0.0, 1.0));
  }
}
)";

// One program for pictures, one for plain colour and one for text (the glyph atlas, the only
// one-channel texture): small shaders draw faster than one with all, and each is built by the
// warm-up after the first frame, which draws with the start program alone.
struct UiProgram {
  const char* fragment;
  const char* name;
  GLuint id = 0;
  GLint screen = -1, tex = -1, glyphs = -1;
};

struct UiGpu {
  uint32_t context = 0;
  UiProgram start{kStartFs, "ui start"}, image{kImageFs, "ui images"}, plain{kPlainFs, "ui plain"},
      solid{kSolidFs, "ui solid"}, text{kTextFs, "ui text"};
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLuint startSampler = 0;  // unit 0 of the start program: tiled, bilinear, no mipmaps
};

// Compiles `p` unless it is made.
void makeProgram(UiProgram& p) {
  if (p.id) return;
  p.id = gl::program(kVs, p.fragment, p.name);
  p.screen = glGetUniformLocation(p.id, "uScreen");
  p.tex = glGetUniformLocation(p.id, "uTex");
  p.glyphs = glGetUniformLocation(p.id, "uGlyphs");
}

// Makes `p` current for a screen of sw x sh pixels, compiling it the first time.
void useProgram(UiProgram& p, int sw, int sh) {
  makeProgram(p);
  glUseProgram(p.id);
  glUniform2f(p.screen, float(sw), float(sh));
  glUniform1i(p.tex, 0);
  glUniform1i(p.glyphs, 1);
}
UiGpu& gpuState() {
  static UiGpu g;
  if (g.context != gpu::context()) {
    g = {};
    g.context = gpu::context();
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    auto attr = [](GLuint i, int n, GLenum type, bool norm, size_t off) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, n, type, norm ? GL_TRUE : GL_FALSE, sizeof(UiVertex), (void*)off);
    };
    attr(0, 2, GL_FLOAT, false, offsetof(UiVertex, position));
    attr(1, 2, GL_FLOAT, false, offsetof(UiVertex, uv));
    attr(2, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, color));
    attr(3, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, outlineColor));
    attr(4, 2, GL_FLOAT, false, offsetof(UiVertex, local));
    attr(5, 4, GL_FLOAT, false, offsetof(UiVertex, shape));
    attr(6, 1, GL_FLOAT, false, offsetof(UiVertex, kind));
    glBindVertexArray(0);
    glGenSamplers(1, &g.startSampler);
    glSamplerParameteri(g.startSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(g.startSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(g.startSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(g.startSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  return g;
}

// Small textures standing for each kind of sampling the UI's pictures use.
std::shared_ptr<Texture> sampleTexture(int size, bool repeat, bool mipmaps) {
  auto t = std::make_shared<Texture>(size, size, TextureFormat::RGBA8, std::vector<uint8_t>(size_t(size * size) * 4, 255));
  t->repeat = repeat;
  t->mipmaps = mipmaps;
  return t;
}

}  // namespace

void makeUiPrograms() {
  if (!gpu::context()) return;
  UiGpu& g = gpuState();
  for (UiProgram* p : {&g.plain, &g.solid, &g.text, &g.image}) makeProgram(*p);
}

// Which program draws a list: the usual choice, or the one the warm-up builds this frame.
enum class UiPass { Usual, WarmPlain, WarmSolid, WarmText, WarmImage };

static void drawList(const DrawList& list, int sw, int sh, UiPass pass);

bool warmUpUiDraw(int step) {
  static const std::vector<std::shared_ptr<Texture>> kinds = {
      sampleTexture(4, true, true), sampleTexture(4, false, true), sampleTexture(4, false, false),
      sampleTexture(4, true, false), sampleTexture(3, false, false)};
  Texture* texture = step <= 1                         ? whiteTexture().get()
                     : step == 2                       ? &Font::standard().atlas()
                     : size_t(step - 3) < kinds.size() ? kinds[size_t(step - 3)].get()
                                                       : nullptr;
  if (!texture || !gpu::context()) return false;
  if (step == 0) makeUiPrograms();
  DrawList list;
  UiVertex v{};
  v.shape = {2, 2, 0, 0};
  v.kind = step == 2 ? float(UiShape::Text) : float(UiShape::Image);
  std::vector<UiVertex> quad(4, v);
  quad[1].position = {4, 0}, quad[2].position = {4, 4}, quad[3].position = {0, 4};
  if (step == 1) {  // the opaque fill writes what it covers: a quad outside the screen
    for (UiVertex& q : quad) q.position = q.position - Vec2{8, 8};
  }
  list.add(texture, quad, {0, 1, 2, 0, 2, 3});  // colour 0: nothing shows
  if (step == 1) list.commands.back().opaque = true;
  drawList(list, Screen::width(), Screen::height(),
           step == 0   ? UiPass::WarmPlain
           : step == 1 ? UiPass::WarmSolid
           : step == 2 ? UiPass::WarmText
                       : UiPass::WarmImage);
  return true;
}

// Draws `list` with the programs `pass` asks for: until the warm-up has built the pictures' and
// the text's programs, the start program draws all, the white shapes with a white sampled as
// the UI's gradients and stripes are (tiled, mipmapped), so the first frame builds one variant.
static void drawList(const DrawList& list, int sw, int sh, UiPass pass) {
  if (!gpu::context() || list.empty()) return;
  UiGpu& g = gpuState();
  bool started = pass == UiPass::Usual && !(g.image.id && g.text.id);
  if (g.image.id && g.text.id && g.start.id) glDeleteProgram(g.start.id), g.start.id = 0;  // and its driver code
  bool plain = pass == UiPass::WarmPlain || (pass == UiPass::Usual && !started && g.plain.id);
  // Opaque commands skip blending once the warm-up has built their program; before, they are
  // blended as any picture (the same pixels: their alpha is one).
  bool solid = pass == UiPass::WarmSolid || (pass == UiPass::Usual && !started && g.solid.id);
  static const std::shared_ptr<Texture> tiledWhite = sampleTexture(2, true, true);
  glViewport(0, 0, sw, sh);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  bool blending = true;
  UiProgram* current = nullptr;
  if (started) {  // unit 1 holds a glyph atlas throughout, so each draw samples the same two ways
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, Font::standard().atlas().gpuName());
  }
  glActiveTexture(GL_TEXTURE0);
  if (started) glBindSampler(0, g.startSampler);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * 4), list.indices.data(), GL_STREAM_DRAW);
  for (const UiCommand& c : list.commands) {
    if (c.clip.width >= 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(int(std::floor(c.clip.x)), int(std::floor(c.clip.y)), int(std::ceil(c.clip.width)),
                int(std::ceil(c.clip.height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    bool glyphs = c.texture->format() == TextureFormat::R8;
    bool white = c.texture == whiteTexture().get();
    bool opaque = c.opaque && solid;
    if (opaque == blending) (blending = !opaque) ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    UiProgram* wanted = started          ? &g.start
                        : opaque         ? &g.solid
                        : glyphs         ? &g.text
                        : white && plain ? &g.plain
                                         : &g.image;
    if (wanted != current) useProgram(*(current = wanted), sw, sh);
    if (started && glyphs) {
      // Text reads its atlas on unit 1; unit 0 keeps a picture sampled as the first frame's are.
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, c.texture->gpuName());
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, tiledWhite->gpuName());
    } else {
      glBindTexture(GL_TEXTURE_2D, (white && !plain ? tiledWhite.get() : c.texture)->gpuName());
    }
    glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT, (void*)(size_t(c.firstIndex) * 4));
  }
  glBindVertexArray(0);
  if (started) glBindSampler(0, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void drawUi(const DrawList& list, int sw, int sh) { drawList(list, sw, sh, UiPass::Usual); }

}  // namespace eng
