// Why a level was lost, so the level-failed screen can say it: whatever fails a level records
// its reason as it loads "Fail".
#pragma once

#include "engine/core/run_static.h"

enum class FailReason { Unknown, TimeUp, Wrecked, OffRoad, MixSet };

// The reason of the last failure; the fail screen reads it.
inline eng::RunStatic<FailReason> lastFailReason{FailReason::Unknown};

// What the fail screen says for a reason ("" for none known).
const char* failReasonText(FailReason why);

// Records why and loads "Fail".
void failLevel(FailReason why);
