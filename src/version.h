// The game's version: replay files carry it, and a file from another version is not played.
// Raise it with every change to what a run does with its input.
#pragma once

#include <string_view>

inline constexpr std::string_view kGameVersion = "0.21.9";
