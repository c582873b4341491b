// The menu promotion of the start scene: a full-screen panel for another of our apps, shown
// before the game goes on when the remote configuration asks for it. GamePromotion holds the
// panel's state and its two buttons, and is the start scene's way out to the splash scene;
// LoadImageData fetches the panel's picture. The panel's look is drawn by the UI from the
// fields here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_static.h"
#include "src/platform/http.h"

class GamePromotion : public eng::Behaviour {
 public:
  // What a text widget of the panel shows; the UI mirrors it.
  struct TextWidget {
    std::string text;
  };

  // Set in the scene: item 0 carries the picture's image widget.
  std::vector<eng::GameObject*> GameInfo;
  // Set in the scene: the panel, hidden until the promotion is shown.
  eng::GameObject* GamePromotion_obj = nullptr;
  static inline eng::RunStatic<GamePromotion*> mee{nullptr};
  TextWidget AddTitleTxt;
  TextWidget InfoTxt;
  // Store link of the promoted app, built when the panel is shown.
  std::string MenuadUrl;
  // The picture the image widget of GameInfo item 0 shows; null until the panel is shown.
  std::shared_ptr<const platform::Picture> GameInfoImage;

  GamePromotion();
  void Awake() override;
  void OnDestroy() override;

  // Shows the panel, or leaves the start scene when the promotion is off (offline included).
  void ShowMenuAd();
  // The panel's open button: on to the splash scene, and to the promoted app's store page.
  void OpenUrl();
  // The panel's close button: on to the splash scene; with "forceOpen" a store page all the same.
  void CloseMenuad();
  // Hides the logo and loads the splash scene.
  void CallNextScene();

 private:
  void hidePanel();
};

// Fetches the promotion picture and then shows the panel.
class LoadImageData : public eng::Behaviour {
 public:
  static inline eng::RunStatic<LoadImageData*> mee{nullptr};
  // Address of the picture being fetched.
  std::string url;
  // What the image widget on this object shows: the fetched picture (empty if it did not come).
  std::shared_ptr<const platform::Picture> image;

  void Start() override;
  void OnDestroy() override;

  // Fetches `NewUrl`; `SpriteObj` is the picture held so far, only written to the log.
  void LoadImageNow(const std::string& NewUrl, const std::shared_ptr<const platform::Picture>& SpriteObj);
  eng::Routine StartData();
};
