// The star-rating prompt as a screen shows it: a card over a dimmed screen, "Enjoying
// Groundworks? Rate us!", five star buttons, Submit (usable once a star is chosen) and a close
// button. Hidden until the ad hub opens it.
//
// What it builds under `canvas` (which should draw over the screen it sits on):
//   "RateManager"  always active, with the RateManager
//   "Rateobjj"     the panel, inactive: a full-screen dimmer holding the card
//     "RateHolder" the stars ("RateStar0" .. "RateStar4", calling RateCount "0" .. "4") and "SubmitRate"
//     "CloseRate"  the close button, outside RateHolder: it stays after a low rating is submitted
#pragma once

namespace eng {
class GameObject;
}
class RateManager;

namespace prefab {

RateManager* buildRatingPanel(eng::GameObject* canvas);

}  // namespace prefab
