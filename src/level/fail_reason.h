// Why a level was lost, so the level-failed screen can say it: whatever fails a level records
// its reason as it loads "Fail".
#pragma once

#include "engine/core/run_static.h"

enum class FailReason { Unknown, TimeUp, Wrecked, OffRoad, MixSet };

// The reason of the last failure; the fail screen reads it.
inline eng::RunStatic<FailReason> lastFailReason{FailReason::Unknown};

// How near the player came when the level was lost: metres from the vehicle to the goal it was
// heading for, and the share of the level's task done (0 to 1); negative where unknown.
struct FailNearness {
  float metresToGoal = -1;
  float taskShare = -1;
};
inline eng::RunStatic<FailNearness> lastFailNearness{};

// The fail screen's words after "Level N": "so close!" only for a player who nearly made it (a
// short drive from the goal, or most of the task done), otherwise an encouraging line that fits.
const char* failEncouragement(FailNearness near);

// What the fail screen says for a reason ("" for none known).
const char* failReasonText(FailReason why);

// Records why and how near the player came, and loads "Fail".
void failLevel(FailReason why);
