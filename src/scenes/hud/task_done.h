// The HUD's word that the task is done: once the vehicle reaches a level's finish zone, a green
// tick and "Task done!" pop up under the countdown with a chime, while the finish comes.
#pragma once

namespace eng {
class GameObject;
}

namespace hud {

inline constexpr const char* kTaskDoneStopText = "You can stop now";

// The cue "TaskDone" on the canvas `hud`, hidden until a finish zone is reached.
void buildTaskDoneCue(eng::GameObject* hud);

}  // namespace hud
