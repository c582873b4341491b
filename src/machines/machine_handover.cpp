#include "src/machines/machine_handover.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "src/level/site_notice.h"
#include "src/machines/switches.h"

void MachineHandover::OnTriggerEnter(eng::Collider& other) {
  assert(from && next && "a hand-over names both machines");
  // Only the body of the machine in play hands over, once; the next one driving through later
  // changes nothing.
  if (done_ || &other.gameObject() != &from->gameObject() || eng::VehicleController::current() != from) return;
  done_ = true;
  from->programmaticInput = {};
  from->programmaticInput.handbrake = true;  // it is no longer driven: it stays put
  next->makeCurrent();
  machines::show(reveal, true);
  if (!message.empty()) notice::post(message, kMessageSeconds);
  // Its work is done: a goal no longer, so the guide never points back at it (while the next
  // machine's own goal hides during its loading, say).
  gameObject().setActive(false);
  eng::logInfo("handover " + from->gameObject().name() + " > " + next->gameObject().name());
}
