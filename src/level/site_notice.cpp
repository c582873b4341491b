/*
 * Keeps one shared notice: post overwrites it, clear ends it early, and a NoticeZone posts its own
 * text once.
 */
#include "src/level/site_notice.h"

#include <cassert>

#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace notice {

void post(std::string text, float seconds, bool urgent) {
  assert(seconds > 0 && "a notice shows for a while");
  SiteNotice& n = current.ref();
  n.text = std::move(text);
  n.secondsLeft = seconds;
  n.urgent = urgent;
  ++n.serial;
}

void clear(const std::string& text) {
  SiteNotice& n = current.ref();
  // Only an exact match is ended, so a newer notice with other words stays up.
  if (n.text == text) n.secondsLeft = 0;
}

}  // namespace notice

void NoticeZone::OnTriggerEnter(eng::Collider& other) {
  if (told_ || !other.gameObject().compareTag("Player")) return;
  told_ = true;
  notice::post(text, seconds);
}
