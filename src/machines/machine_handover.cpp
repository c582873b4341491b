#include "src/machines/machine_handover.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/site_notice.h"
#include "src/machines/switches.h"

// Said a moment before the zone, so the switch to the next machine never comes unannounced.
void MachineHandover::Update() {
  if (done_ || warned_ || warning.empty() || !from || eng::VehicleController::current() != from) return;
  eng::Vec3 d = from->transform().position() - transform().position();
  if (std::hypot(d.x, d.z) > kWarnMetres) return;
  warned_ = true;
  notice::post(warning, kWarningSeconds);
}

void MachineHandover::OnTriggerEnter(eng::Collider& other) {
  assert(from && next && "a hand-over names both machines");
  // Only the body of the machine in play hands over, once; the next one driving through later
  // changes nothing.
  if (done_ || &other.gameObject() != &from->gameObject() || eng::VehicleController::current() != from) return;
  done_ = true;
  from->programmaticInput = {};
  from->programmaticInput.handbrake = true;  // it is no longer driven: it stays put
  if (start) {
    // Still and unseen until now: moving its transform moves its body there, at the height it
    // settled to on its wheels (lower, the body would stand in the ground).
    eng::Vec3 at{start->at.x, next->transform().position().y, start->at.z};
    next->transform().setPositionAndRotation(at, eng::Quat::euler(0, start->yaw, 0));
  }
  next->makeCurrent();
  machines::show(reveal, true);
  if (!message.empty()) notice::post(message, kMessageSeconds);
  // Its work is done: a goal no longer, so the guide never points back at it (while the next
  // machine's own goal hides during its loading, say).
  gameObject().setActive(false);
  eng::logInfo("handover " + from->gameObject().name() + " > " + next->gameObject().name());
}
