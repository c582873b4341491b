// Textures made in code: ground and road surfaces that tile seamlessly, markings,
// hazard stripes, a track chain, and two sprite shapes for particles and result stars.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace eng {

enum class TextureKind {
  Asphalt, Dirt, Gravel, Grass, Concrete, Sand, RoadMarkings, BayMarkings, HazardStripes, TrackChain,
  SoftCircle,  // white, alpha falling off to the rim: particles
  Star,        // white five-pointed star on clear: result stars
  Count
};

// RGBA8 pixels, size x size. The surfaces (all before SoftCircle) tile: the right edge continues
// into the left one and the top into the bottom. Same kind and size, same pixels.
std::vector<uint8_t> generateTexture(TextureKind kind, int size);
// Whether the kind is a repeating surface rather than a sprite.
constexpr bool isTiling(TextureKind k) { return k < TextureKind::SoftCircle; }
// One shared texture per kind and size for the whole run (mipmapped; surfaces repeat, sprites
// clamp). Its pixels are made when first needed, or ahead on worker threads (see below).
std::shared_ptr<Texture> sharedTexture(TextureKind kind, int size = 256);
// Starts making every kind at the default size on worker threads (the renderer does this once
// it has a GPU to give them to) and returns them, for uploading as they come.
std::vector<std::shared_ptr<Texture>> prepareSharedTextures();

}  // namespace eng
