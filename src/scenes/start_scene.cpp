// The start scene: the logo and the run-long services. Until the online configuration is built,
// the start scene takes its offline path: built-in defaults, and on to the splash scene at once.
#include "engine/core/world.h"
#include "src/flow/dont_destroy_obj.h"
#include "src/flow/scene_names.h"
#include "src/scenes/scenes.h"
#include "src/services/ventro_data.h"

namespace {
class OfflineHandOver : public eng::Behaviour {
 public:
  void Start() override { eng::loadScene(scenes::SplashPosition); }
};
}  // namespace

void buildStartScene() {
  eng::GameObject::create("Logo");
  eng::GameObject* services = eng::GameObject::create("Services");
  services->addComponent<DontDestroyObj>();
  services->addComponent<VentroData>();
  services->addComponent<OfflineHandOver>();
}
