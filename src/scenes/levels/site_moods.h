// The weather and time of day each site is played in: the sky, its light and the haze. A level
// that makes its own (the night street) keeps it.
#pragma once

#include "engine/render/mood.h"
#include "src/level/level_table.h"

// The look of a mood.
eng::Mood siteMood(SiteMood m);
