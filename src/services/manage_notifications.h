// Return notifications: the first time it starts on an install, thirteen local notifications are
// scheduled over the next thirty days to invite the player back. They are never cancelled or
// rescheduled: a player who comes back still gets the rest of the series.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"

class ManageNotifications : public eng::Behaviour {
 public:
  // Hours after scheduling, in order; the last is thirty days.
  static constexpr std::array<int, 13> kScheduleHours = {2, 6, 12, 24, 36, 48, 72, 120, 168, 360, 480, 560, 720};
  // Only the first five are ever drawn; the scene may set another list of at least five.
  std::vector<std::string> AllnotificaionMessage = {
      "Come back to claim your reward",
      "Grab new exsiting Offer - Open Game",
      "Claim for FREE paid game",
      "Check New FREE paid game - Tap to open",
      "99% failed to clear your target, can you clear it?",
      "99% failed to clear your target, can you clear it?",
  };

  void Start() override;

  // The whole series, once per install.
  void ScheduleCustom();
  // One notification `numm` hours from now.
  void ScheduleCustom(int numm);
};
