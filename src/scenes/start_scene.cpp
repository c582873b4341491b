// The start scene: the logo while the remote configuration comes in, the promotion panel, and
// the services that live for the whole run. It gives way to the splash scene as soon as the
// configuration is handled (at once when offline), or when the player leaves the promotion.
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/flow/dont_destroy_obj.h"
#include "src/menus/mail_handler.h"
#include "src/scenes/overlays.h"
#include "src/scenes/prefabs/promotion_panel.h"
#include "src/scenes/prefabs/splash_art.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "src/scenes/scenes.h"
#include "src/services/app_checker.h"
#include "src/services/game_promotion.h"
#include "src/services/json_reader.h"
#include "src/services/ventro_data.h"
#include "src/services/video_ads_setup.h"

void buildStartScene() {
  eng::GameObject* logo = prefab::splashArt("StartCanvas", "Logo");
  eng::GameObject* canvas = logo->parent();

  eng::GameObject::create("JsonReader")->addComponent<JsonReader>();

  // The promotion panel stays hidden until the configuration asks for it.
  auto* promotion = eng::GameObject::create("GamePromotion")->addComponent<GamePromotion>();
  prefab::buildPromotionPanel(canvas, promotion);
  eng::GameObject::create("LoadImageData")->addComponent<LoadImageData>();

  // What the phone draws over every scene: adverts, dialogs, toasts. Kept alive for the run.
  overlays::buildDesktopOverlays();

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
