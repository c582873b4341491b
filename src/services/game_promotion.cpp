/*
 * Fetches the promotion picture, fills and shows the promotion panel, and leaves the start scene
 * for the splash scene. LoadImageNow starts the StartData routine, which stores the picture in the
 * hub state and then, if the network is marked available, calls ShowMenuAd to copy picture, link
 * and texts into the panel's fields. Both button handlers hide the panel and request the splash
 * scene before they deal with a store page.
 */
#include "src/services/game_promotion.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/flow/scene_names.h"
#include "src/platform/platform.h"
#include "src/services/app_checker.h"
#include "src/services/json_reader.h"
#include "src/services/ventro_data.h"

namespace {
const std::string kStoreLink = "market://details?id=";
}

GamePromotion::GamePromotion() {
  method("OpenUrl", &GamePromotion::OpenUrl);
  method("CloseMenuad", &GamePromotion::CloseMenuad);
}

void GamePromotion::Awake() { mee = this; }

void GamePromotion::OnDestroy() {
  // Another instance may have taken over mee since; the check keeps its registration intact.
  if (mee.get() == this) mee = nullptr;
}

void GamePromotion::ShowMenuAd() {
  eng::logInfo(std::string("##  w ---- Menu Ad ") + (JsonReader::IsNetAvailable ? "True" : "False"));
  VentroData* hub = VentroData::hub().mee;
  if (hub && hub->logo) hub->logo->setActive(false);
  // Anything but exactly "yes", the default "false" included, goes straight on to the splash scene
  // and leaves the panel's fields untouched.
  if (VentroData::hub().NeedMenuAd != "yes") {
    CallNextScene();
    return;
  }
  if (GamePromotion_obj) GamePromotion_obj->setActive(true);
  GameInfoImage = VentroData::hub().MenuAd_Image;
  MenuadUrl = kStoreLink + VentroData::hub().MenuAdUrl;
  AddTitleTxt.text = VentroData::hub().addtitle;
  InfoTxt.text = VentroData::hub().infomsg;
}

void GamePromotion::OpenUrl() {
  hidePanel();
  CallNextScene();
  platform::urlOpener().open(MenuadUrl);
}

void GamePromotion::CloseMenuad() {
  hidePanel();
  CallNextScene();
  if (VentroData::hub().forceOpen != "yes") return;
  AppChecker* checker = AppChecker::mee;
  if (!checker) {
    eng::logError("GamePromotion: no AppChecker alive to tell which promoted app is installed");
    return;
  }
  // The second app is considered once the first is installed: with MenuAdUrl "a.b" installed and
  // MenuAd2Url "c.d" not, the page of "c.d" opens. With both installed, nothing opens.
  if (!checker->IsAppInstalled(VentroData::hub().MenuAdUrl))
    platform::urlOpener().open(MenuadUrl);
  else if (!checker->IsAppInstalled(VentroData::hub().MenuAd2Url))
    platform::urlOpener().open(kStoreLink + VentroData::hub().MenuAd2Url);
}

void GamePromotion::CallNextScene() {
  VentroData* hub = VentroData::hub().mee;
  if (hub && hub->logo) hub->logo->setActive(false);
  eng::loadScene(scenes::SplashPosition);
}

void GamePromotion::hidePanel() {
  if (GamePromotion_obj) GamePromotion_obj->setActive(false);
}

void LoadImageData::Start() { mee = this; }

void LoadImageData::OnDestroy() {
  if (mee.get() == this) mee = nullptr;
}

void LoadImageData::LoadImageNow(const std::string& NewUrl, const std::shared_ptr<const platform::Picture>& SpriteObj) {
  url = NewUrl;
  eng::logInfo("SpriteObj: " + (SpriteObj && !SpriteObj->empty()
                                    ? std::to_string(SpriteObj->width) + "x" + std::to_string(SpriteObj->height)
                                    : std::string("none")));
  startRoutine(StartData());
}

eng::Routine LoadImageData::StartData() {
  eng::logError("start data " + url);
  platform::HttpHandle request = platform::http().getPicture(url);
  const std::function<bool()> ready = answeredOrOverdue(request);
  co_await eng::waitUntil([&ready] { return ready(); });  // by reference: see waitUntil
  // Whatever came: a picture that did not arrive or decode leaves the panel without one.
  auto picture = std::make_shared<platform::Picture>(request->done() ? request->picture() : platform::Picture{});
  if (!request->done()) eng::logWarning("LoadImageData: " + overdueError());
  image = picture;
  // Must be set before ShowMenuAd runs, which takes the panel's picture from this hub field.
  VentroData::hub().MenuAd_Image = image;
  // Looked up after the wait because the promotion may have been destroyed meanwhile, in which
  // case its OnDestroy has cleared mee.
  GamePromotion* promotion = GamePromotion::mee;
  if (JsonReader::IsNetAvailable && promotion) promotion->ShowMenuAd();
}
