// Textures made in code: ground and road surfaces that tile seamlessly, road markings, a track
// chain and a soft sprite for particles; and patterns of the game's own, made of the same noise.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace eng {

enum class TextureKind {
  Asphalt,
  Dirt,
  Gravel,
  Grass,
  Concrete,
  Sand,
  RoadMarkings,
  TrackChain,
  SoftCircle,  // white, alpha falling off to the rim: particles
  Count
};

// A texture made in code elsewhere: the colour of pixel (px, py) of a size x size texture, at
// u = px / size, v = py / size. Give it a static lifetime: the shared textures know it by address.
struct TexturePattern {
  Color (*pixel)(float u, float v, int px, int py, int size);
  bool tiles = true;  // a repeating surface rather than a sprite (clamped)
};

// RGBA8 pixels, size x size. The surfaces (all before SoftCircle) tile: the right edge continues
// into the left one and the top into the bottom. Same kind and size, same pixels.
std::vector<uint8_t> generateTexture(TextureKind kind, int size);
// Whether the kind is a repeating surface rather than a sprite.
constexpr bool isTiling(TextureKind k) { return k < TextureKind::SoftCircle; }
// One shared texture per kind and size for the whole run (mipmapped; surfaces repeat, sprites
// clamp). Its pixels are made when first needed, or ahead on worker threads (see below).
std::shared_ptr<Texture> sharedTexture(TextureKind kind, int size = 256);
// The same for a pattern of the game's.
std::vector<uint8_t> generateTexture(const TexturePattern& pattern, int size);
std::shared_ptr<Texture> sharedTexture(const TexturePattern& pattern, int size = 256);
// Has prepareSharedTextures() make this pattern ahead too (at the default size).
void prepareWithSharedTextures(const TexturePattern& pattern);
// Starts making every kind at the default size on worker threads (the renderer does this once
// it has a GPU to give them to) and returns them, for uploading as they come.
std::vector<std::shared_ptr<Texture>> prepareSharedTextures();

// The noise and paint the surfaces are made of, for patterns made elsewhere.
namespace texture_paint {
// 0..1 per lattice point, the same for the same point and seed.
float hash01(int x, int y, uint32_t seed);
// Octaves of value noise, each twice as fine, that wrap with the tile; 0..1.
float fbm(float u, float v, int period, int octaves, uint32_t seed, int periodV = 0);
// The asphalt surface's pixel.
Color asphalt(float u, float v, int px, int py);
// Worn road paint over a surface.
Color paint(Color surface, Color paintColor, float u, float v, int px, int py);
// How much of a pixel a shape covers (0..1, 4x4 samples), in the texture's -1..1 square.
float coverage(int px, int py, int size, bool (*inside)(float x, float y));
}  // namespace texture_paint

}  // namespace eng
