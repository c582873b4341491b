#include "src/menus/my_toast.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/platform/android.h"

MyToast::MyToast() {
  method("MyShowToastMethod", &MyToast::MyShowToastMethod);
  method("OpenScene", &MyToast::OpenScene);
}

void MyToast::Start() { mee = this; }

void MyToast::OnDestroy() {
  if (mee.get() == this) mee = nullptr;
}

void MyToast::MyShowToastMethod(const std::string& msg) {
  if (!platform::runsOnAndroid()) return;
  showToastOnUiThread(msg);
}

void MyToast::showToastOnUiThread(const std::string& text) {
  currentActivity = &platform::currentActivity();
  toastString = text;
  // The task carries its own copies: a second request before it runs must not change its text,
  // and this component may be gone (its scene replaced) by the time it runs.
  const platform::Activity& activity = *currentActivity;
  activity.runOnUiThread([&activity, text] { showToastWith(activity, text); });
}

void MyToast::showToast() {
  if (currentActivity) showToastWith(*currentActivity, toastString);
}

void MyToast::showToastWith(const platform::Activity& activity, const std::string& text) {
  eng::logInfo("Running on UI thread");
  try {
    platform::Toast::makeText(activity, text, platform::Toast::LENGTH_SHORT).show();
  } catch (const platform::BridgeError& e) {
    // Nothing for the player to see; the game goes on.
    eng::logWarning(std::string("MyToast: no toast: ") + e.what());
  }
}

void MyToast::OpenScene(const std::string& scn) { eng::loadScene(scn); }
