// The start scene's promotion panel as the player sees it: a card for another of our games with
// its picture, title and text, an Install button and a close button, over the dimmed start
// screen. GamePromotion holds what the panel shows; PromotionView puts it on the widgets.
//
// What it builds under `canvas`:
//   "GamePromotion_obj"  the panel, inactive
//     "GameInfo0"        the picture (GamePromotion::GameInfo item 0)
//     "AddTitleTxt", "InfoTxt"
//     "PromotionInstall" calls GamePromotion's OpenUrl; "PromotionClose" its CloseMenuad
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "src/platform/http.h"

namespace eng {
class Image;
class Text;
class Texture;
}  // namespace eng
class GamePromotion;

namespace prefab {

// Copies GamePromotion's texts and picture onto the panel's widgets every frame. It sits on an
// object that is always active, so a panel shown by a routine is right in the frame it opens.
class PromotionView : public eng::Behaviour {
 public:
  eng::Ref<GamePromotion> promotion;
  eng::Text* title = nullptr;
  eng::Text* info = nullptr;
  eng::Image* picture = nullptr;
  // The box the picture fits into, keeping its shape.
  float pictureBoxWidth = 0, pictureBoxHeight = 0;

  void LateUpdate() override;
  void show();

 private:
  std::shared_ptr<const platform::Picture> shown_;
};

// A texture of a downloaded picture (rows turned bottom up for the GPU); null for an empty one.
std::shared_ptr<eng::Texture> pictureTexture(const platform::Picture& picture);

// Builds the panel for `promotion` and sets its GamePromotion_obj and GameInfo; the view goes on
// the promotion's own object.
void buildPromotionPanel(eng::GameObject* canvas, GamePromotion* promotion);

}  // namespace prefab
