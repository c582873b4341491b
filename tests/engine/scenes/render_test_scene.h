// A small construction yard for the renderer and UI tests: textured ground with road and bay
// markings, shaded shapes casting shadows under a low sun, exhaust smoke, and a menu panel with a
// title, a button, a health bar and result stars.
#pragma once

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace testscene {

constexpr eng::Color kPanelColor = eng::Color::hex(0x1d2633);
constexpr eng::Color kButtonColor = eng::Color::hex(0xf2b01e);
constexpr eng::Color kHealthColor = eng::Color::hex(0x3cc35a);
// The box whose shadow the screenshot test looks for: a 2 m cube standing on the ground here.
constexpr eng::Vec3 kShadowBoxCentre{1.5f, 1.0f, 2.0f};
constexpr float kShadowBoxSize = 2;

// Registers "RenderTest".
void registerRenderTestScene(eng::World& world);
// A UI element under `parent` at canvas position `pos` (its centre) of `size`.
eng::GameObject* uiElement(const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size);

}  // namespace testscene
