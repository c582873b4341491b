// The scenes of the build, by name (src/scenes/scenes.cpp registers them in build order): the
// start scene is position 0 and the splash scene position 1; the rest are opened by name.
#pragma once

#include <string_view>

namespace scenes {

inline constexpr std::string_view Start = "Start";
inline constexpr std::string_view Splash = "Splash";
inline constexpr std::string_view MenuNew = "MenuNew";
inline constexpr std::string_view LevelSelection = "LevelSelection";
inline constexpr std::string_view Store = "Store";
inline constexpr std::string_view Settings = "Settings";
inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view MainLevel = "MainLevel";
inline constexpr std::string_view Finish = "Finish";
inline constexpr std::string_view Fail = "Fail";

inline constexpr int StartPosition = 0;
inline constexpr int SplashPosition = 1;

}  // namespace scenes
