// A line the site says to the player for a few seconds ("You drive the dump truck now: ..."):
// whatever posts it (a hand-over, the hot mix running out) leaves it here, and the level's
// notice plate shows it. A later notice replaces an earlier one.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/run_static.h"

struct SiteNotice {
  std::string text;
  float secondsLeft = 0;  // shown while above 0
  bool urgent = false;    // drawn in red: something fails soon
  int serial = 0;         // counts the posts, so the plate sees a new one with the same text
};

namespace notice {

inline eng::RunStatic<SiteNotice> current{};

// Shows `text` for `seconds` in place of whatever was showing.
void post(std::string text, float seconds, bool urgent = false);
// Takes down `text` if it is still the one showing.
void clear(const std::string& text);

}  // namespace notice

namespace eng {
class Collider;
}

// A zone that tells the machine in play `text` the first time it drives in.
class NoticeZone : public eng::Behaviour {
 public:
  std::string text;
  float seconds = 5;

  void OnTriggerEnter(eng::Collider& other) override;

 private:
  bool told_ = false;
};
