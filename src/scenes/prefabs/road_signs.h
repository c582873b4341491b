// Markings and signs that tell a driver where a route goes: arrows painted on the road and
// chevron boards where a road ends or turns. Yaw is degrees about the up axis (0 faces +Z).
#pragma once

namespace eng {
class GameObject;
struct Vec3;
}  // namespace eng

namespace prefab {

enum class Lane { Straight, Left, Right };

// A white arrow painted on the road at `pos`, pointing along `yaw`, bending the way `lane` says.
eng::GameObject* roadArrow(eng::GameObject* parent, eng::Vec3 pos, float yaw, Lane lane);
// A yellow board on two posts with black chevrons pointing to the board's right (seen from its
// front, which faces along `yaw`), or to its left; it stands at `pos` and stops nothing.
eng::GameObject* chevronBoard(eng::GameObject* parent, eng::Vec3 pos, float yaw, bool pointsRight);
// A tall blue board on a post at `pos`, its front facing along `yaw`, with a white arrow that goes
// up and bends to the right (or left): the road turns ahead.
eng::GameObject* turnAheadSign(eng::GameObject* parent, eng::Vec3 pos, float yaw, bool right);
// A tall blue board with a white "P" on two posts at `pos`, its front facing along `yaw`: park here.
eng::GameObject* parkSign(eng::GameObject* parent, eng::Vec3 pos, float yaw);
// Paint across a road `width` wide at `pos`, whose traffic runs along `yaw`: a stop line, or
// (`bars` > 1) a run of yellow bars `gap` metres apart leading up to it that tells a driver to slow.
eng::GameObject* stopLine(eng::GameObject* parent, eng::Vec3 pos, float yaw, float width);
eng::GameObject* slowBars(eng::GameObject* parent, eng::Vec3 pos, float yaw, float width, int bars, float gap);

}  // namespace prefab
