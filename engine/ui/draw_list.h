// What the UI draws in one frame, in screen pixels from the bottom left: triangles with a texture
// and a clip rectangle each. Built on the CPU, so headless tests can read what would be drawn.
//
// On a software GPU every blended pixel costs a read of the screen, so the list keeps blending to
// where it shows: a plain rounded rectangle is drawn opaque inside its rim, a translucent one lying
// wholly on an opaque one takes the colour the two blend to, and a piece joins an earlier command
// of the same kind when nothing drawn in between overlaps it (fewer draws, the same picture).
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
  bool opaque = false;  // every pixel covered takes the vertex colour: drawn without blending
};

class DrawList {
 public:
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiCommand> commands;

  // Triangles of `texture`, indices relative to the first of `verts`, blended over what is drawn.
  void add(Texture* texture, const std::vector<UiVertex>& verts, const std::vector<uint32_t>& tris);
  // A plain rectangle with rounded corners (screen pixels), drawn as the picture program would
  // draw it with the white texture, at less cost.
  void addPlainRect(Rect screen, Color c, float radius);
  // Clips what follows to a screen rectangle (intersected with the current clip).
  void pushClip(Rect screen);
  void popClip();
  void clear();
  bool empty() const { return indices.empty(); }

 private:
  // A piece already drawn, in the order added: what a translucent rectangle may blend onto.
  struct Drawn {
    Rect bounds;         // screen pixels, clipped
    bool solid = false;  // a plain opaque rounded rectangle, unclipped
    Rect rect;           // solid: the rectangle and its corner radius
    float radius = 0;
    Color color;
  };
  std::vector<Rect> clips_;
  std::vector<Drawn> drawn_;
  std::vector<std::vector<Rect>> commandBounds_;  // per command, its pieces' bounds

  Rect currentClip() const;
  // Puts triangles (indices into `vertices`) covering `bounds` in the latest command they may
  // join, or a new one.
  void place(Texture* texture, bool opaque, const std::vector<Rect>& bounds, const std::vector<uint32_t>& tris);
  // The colour a translucent rectangle gives where it lies wholly on one opaque rectangle drawn
  // before it with nothing else in between; its own alpha when it does not.
  Color foldedColor(Rect screen, Color c, float radius) const;
};

// Draws a list over the whole screen (GL; only with a context).
void drawUi(const DrawList& list, int screenWidth, int screenHeight);
// Draws nothing visible with the `step`th kind of texture the UI samples (white, the glyph atlas,
// repeating or clamped with or without mipmaps, a size that is not a power of two) and the
// opaque fill, so that the GPU's first draw of each happens ahead of need. False once `step` is
// past the last kind.
bool warmUpUiDraw(int step);
// Compiles the programs that take over from the start program, all at once (linking is quick;
// their first draws are what the warm-up spreads over frames), so that the compiler can be let
// go after them.
void makeUiPrograms();

}  // namespace eng
