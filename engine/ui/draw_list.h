// What the UI draws in one frame, in screen pixels from the bottom left: triangles with a texture
// and a clip rectangle each. Built on the CPU, so headless tests can read what would be drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/rect.h"
#include "engine/render/color.h"

namespace eng {

class Texture;

enum class UiShape : uint8_t { Image, Text };

struct UiVertex {
  Vec2 position;         // screen pixels
  Vec2 uv;
  uint32_t color;        // RGBA8
  uint32_t outlineColor; // text outline
  Vec2 local;            // pixels from the shape's centre, for rounded corners
  Vec4 shape;            // image: half width, half height, corner radius; text: outline width (SDF units)
  float kind;            // UiShape
};

struct UiCommand {
  Texture* texture;
  Rect clip;             // screen pixels; width < 0: no clip
  uint32_t firstIndex, indexCount;
};

class DrawList {
 public:
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiCommand> commands;

  // Triangles of `texture`, indices relative to the first of `verts`.
  void add(Texture* texture, const std::vector<UiVertex>& verts, const std::vector<uint32_t>& tris);
  // Clips what follows to a screen rectangle (intersected with the current clip).
  void pushClip(Rect screen);
  void popClip();
  void clear();
  bool empty() const { return indices.empty(); }

 private:
  std::vector<Rect> clips_;
};

// Draws a list over the whole screen (GL; only with a context).
void drawUi(const DrawList& list, int screenWidth, int screenHeight);
// Draws nothing visible with the `step`th kind of texture the UI samples (white, the glyph atlas,
// repeating or clamped with or without mipmaps, a size that is not a power of two), so that the
// GPU's first draw of each happens ahead of need. False once `step` is past the last kind.
bool warmUpUiDraw(int step);

}  // namespace eng
