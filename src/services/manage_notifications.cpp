/*
 * Schedules a fixed series of local notifications the first time Start() runs on an install. A
 * stored preference marks the series as done, and each entry of the hour table then becomes one
 * request with its own randomly drawn text and id.
 */
#include "src/services/manage_notifications.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/core/log.h"
#include "src/platform/platform.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {
// Messages are drawn from the first five of the list.
constexpr int kMessagesDrawn = 5;
}

void ManageNotifications::Start() { ScheduleCustom(); }

void ManageNotifications::ScheduleCustom() {
  // Only the presence of the key counts, not its value.
  if (prefs().hasKey(keys::notificationDone)) return;
  // Stored before the requests: a series cut short is not scheduled a second time.
  prefs().setString(keys::notificationDone, "done");
  // Each call draws independently, so one text can turn up several times in the series.
  for (int hours : kScheduleHours) ScheduleCustom(hours);
}

void ManageNotifications::ScheduleCustom(int numm) {
  platform::Device& device = platform::device();
  auto due = device.now() + std::chrono::hours(numm);
  // The request takes a delay in seconds rather than a date: numm 2 gives about 7200.
  double delay = std::chrono::duration<double>(due - device.now()).count();

  int drawable = std::min<int>(kMessagesDrawn, int(AllnotificaionMessage.size()));
  int index = device.randomInt(0, drawable);
  eng::logInfo("numm  " + std::to_string(delay));

  platform::NotificationOptions options;
  options.ticker = "Ticker";
  options.sound = true;
  options.vibrate = true;
  options.lights = true;
  options.smallIcon = "message";
  options.colour = {0, 204, 255, 255};  // red 0, green 0.8, blue 1, alpha 1
  options.largeIcon = "app_icon";
  // An empty list gives an empty message instead of an index into nothing.
  std::string message = drawable > 0 ? AllnotificaionMessage[size_t(index)] : std::string();
  int id = device.randomInt(0, std::numeric_limits<int>::max());
  platform::notifications().schedule(id, delay, device.productName(), message, options);
}
