// The marks that show a player the way: the guide arrow that floats over the vehicle and the
// beacon that stands on the goal, both bright and unlit so they read from anywhere on the site.
#pragma once

namespace eng {
class GameObject;
}

namespace prefab {

// A chevron arrow pointing along +Z, "GuideArrow"; it casts no shadow.
eng::GameObject* guideArrow(eng::GameObject* parent);
// A tall see-through column with a ring on the ground, "GoalBeacon"; the ring fades and the column
// thins as the vehicle comes up to it, so the goal's own lines read close by.
eng::GameObject* goalBeacon(eng::GameObject* parent);

}  // namespace prefab
