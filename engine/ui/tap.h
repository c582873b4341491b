// Taps on UI objects by name, delivered the way a finger's are: the point at the centre of the
// object's rectangle, only if the canvases' hit test there lands on the object. The campaign, the
// input scripts and the tools press buttons through this, so a covered or hidden button is found
// out instead of pressed.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng::ui {

// The screen point (pixels, bottom left) where a touch reaches the object of that name: the
// centre of its rectangle, where the topmost element hit is the object or one below it. False
// with `why` set ("no object named X", "X is hidden", "X is covered by Y", ...) otherwise.
bool tapPoint(std::string_view name, Vec2* screen, std::string* why);

// A whole tap at `screen` with pointer `id`: down and up queued as the next frame's input events
// and in the touch state, as a finger's are.
void tapAt(int id, Vec2 screen);
// One step of a drag with pointer `id`: its start, a move to `screen`, or its end there.
enum class DragStep { Begin, Move, End };
void dragStep(int id, DragStep step, Vec2 screen);

// Taps the object of that name if a touch can reach it; false with `why` set otherwise.
bool tap(std::string_view name, std::string* why, int id = 90);

}  // namespace eng::ui
