// What the phone draws over the game, drawn on the desktop from the platform stand-ins: the
// interstitial and the video advert (full screen, with their close buttons), the banner strip,
// the native Yes/No dialog and the toasts. Everything sits on one kept-alive canvas above every
// scene. While a full-screen advert shows, the game is suspended and silent, as it is on the
// phone while the advert's activity covers the game's; the overlay still draws and takes the
// close tap.
//
// The start scene builds it once a run. Only the desktop stand-ins are drawn: with test doubles
// installed the adverts and the dialog have nothing to show, and toasts show either way.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_static.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace overlays {

// Above every screen of the game.
inline constexpr int kSortOrder = 1000;
// The toast starts fading this long before it goes.
inline constexpr float kToastFadeSeconds = 0.5f;

class DesktopOverlays : public eng::Behaviour {
 public:
  static inline eng::RunStatic<DesktopOverlays*> mee{nullptr};

  DesktopOverlays();
  void Awake() override;
  void OnDestroy() override;

  // Brings every part in line with the stand-ins; `realSeconds` have passed since the last
  // call. Runs once a frame, suspended frames included.
  void sync(float realSeconds);

  // The buttons.
  void CloseInterstitial();
  void CloseVideo();
  void DialogYes();
  void DialogNo();

  // Real seconds the video advert has been showing; it can be closed once it has run its length.
  float videoSeconds() const { return videoElapsed_; }

  // The parts, set by buildDesktopOverlays.
  eng::GameObject* banner = nullptr;
  eng::Text* bannerBadge = nullptr;
  eng::GameObject* interstitial = nullptr;
  eng::Text* interstitialUnit = nullptr;
  eng::GameObject* video = nullptr;
  eng::Image* videoProgress = nullptr;
  eng::Text* videoCountdown = nullptr;
  eng::GameObject* videoClose = nullptr;
  eng::GameObject* dialog = nullptr;
  eng::Text* dialogTitle = nullptr;
  eng::Text* dialogMessage = nullptr;
  eng::Text* dialogYes = nullptr;
  eng::Text* dialogNo = nullptr;
  eng::GameObject* toast = nullptr;
  eng::Image* toastBubble = nullptr;
  eng::Text* toastText = nullptr;
  // Every full-screen part, kept the size of the screen.
  std::vector<eng::GameObject*> fullScreen;

 private:
  void syncAdverts(float realSeconds);
  void syncDialog();
  void syncToast();
  void cover(bool covered);

  std::string videoShown_;
  float videoElapsed_ = 0;
  bool covering_ = false;
  float volumeBefore_ = 1;
};

// Builds the overlay canvas, kept alive for the run; a second call returns the first one's.
eng::GameObject* buildDesktopOverlays();

}  // namespace overlays
