// The graphics quality row of the settings screen: Auto, Low, Medium or High, stored as the
// text "GraphicsQuality" (absent means Auto). The renderer reads it as the game starts.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"

class GraphicsQualityBtns : public eng::Behaviour {
 public:
  static constexpr std::array<std::string_view, 4> kChoices{"Auto", "Low", "Medium", "High"};

  GraphicsQualityBtns();
  // Handlers named after the choices; each stores its own.
  void Auto();
  void Low();
  void Medium();
  void High();

  // The stored choice; "Auto" when absent or not one of kChoices.
  static std::string stored();
};
