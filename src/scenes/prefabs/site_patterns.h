// The game's own textures, made in code from the engine's noise: the bays' painted outline, the
// hazard stripes and the result stars' shape.
#pragma once

#include "engine/render/texture_gen.h"

namespace patterns {

extern const eng::TexturePattern BayMarkings;    // asphalt with a worn yellow outline at the edges
extern const eng::TexturePattern BaySides;       // the same with lines down its two long sides only
extern const eng::TexturePattern HazardStripes;  // diagonal yellow and black
extern const eng::TexturePattern Star;           // white five-pointed star on clear (a sprite)

// Has the renderer make them ahead with its own, before the first frame that needs them.
void prepareAhead();

}  // namespace patterns
