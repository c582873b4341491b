// The start scene: the logo while the remote configuration comes in, the promotion panel, and
// the services that live for the whole run. It gives way to the splash scene as soon as the
// configuration is handled (at once when offline), or when the player leaves the promotion.
#include "engine/core/world.h"
#include "src/flow/dont_destroy_obj.h"
#include "src/menus/mail_handler.h"
#include "src/scenes/scenes.h"
#include "src/services/app_checker.h"
#include "src/services/game_promotion.h"
#include "src/services/json_reader.h"
#include "src/services/ventro_data.h"
#include "src/services/video_ads_setup.h"

void buildStartScene() {
  eng::GameObject* logo = eng::GameObject::create("Logo");

  eng::GameObject::create("JsonReader")->addComponent<JsonReader>();

  // The promotion panel stays hidden until the configuration asks for it; its look comes from
  // the UI, which draws the fields of GamePromotion.
  eng::GameObject* promotionObject = eng::GameObject::create("GamePromotion");
  auto* promotion = promotionObject->addComponent<GamePromotion>();
  eng::GameObject* panel = eng::GameObject::create("GamePromotion_obj", promotionObject);
  eng::GameObject* picture = eng::GameObject::create("GameInfo0", panel);
  panel->setActive(false);
  promotion->GamePromotion_obj = panel;
  promotion->GameInfo = {picture};
  eng::GameObject::create("LoadImageData")->addComponent<LoadImageData>();

  // The services every later scene reaches, all on the one object that outlives the start
  // scene. It is built last: the scene wakes its roots in order, and a root that moves to the
  // kept-alive objects as it wakes must not shift a later one out of the wake-up.
  eng::GameObject* services = eng::GameObject::create("VentroData");
  services->addComponent<DontDestroyObj>();
  auto* hub = services->addComponent<VentroData>();
  hub->logo = logo;
  hub->Addtoadddelay = 0;  // no gap before the configuration sets one
  services->addComponent<VideoAdsSetup>();
  // The feedback mail must survive the result screen it was asked for on.
  services->addComponent<MailHandler>();
  // The gift offer opens once a launch, and the promotion's close button can ask it which
  // promoted app is installed.
  services->addComponent<AppChecker>();
}
