// A scene helper for UI events: shows a short Android toast with a fixed text, or opens a scene
// by name at once. On a platform other than Android the toast does nothing.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/run_static.h"

namespace platform {
class Activity;
}

class MyToast : public eng::Behaviour {
 public:
  static inline eng::RunStatic<MyToast*> mee{nullptr};
  // The text of the latest toast request, and the activity it was made in (fetched again for
  // each request).
  std::string toastString;
  platform::Activity* currentActivity = nullptr;

  MyToast();
  void Start() override;
  void OnDestroy() override;

  // Shows `msg` as a short toast, on Android only.
  void MyShowToastMethod(const std::string& msg);
  // Hands the toast to the UI thread and returns at once.
  void showToastOnUiThread(const std::string& toastString);
  // Makes and shows the toast of the latest request; on the UI thread.
  void showToast();
  // Loads the scene named `scn` straight away, without the loading screen.
  void OpenScene(const std::string& scn);

 private:
  // What the UI thread runs for one request, with that request's own text and activity.
  static void showToastWith(const platform::Activity& activity, const std::string& text);
};
