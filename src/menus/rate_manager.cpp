/*
 * Turns star taps into a rating and decides where it goes. A tap arrives as text, is parsed to an
 * index and stored in RateCountt as that index plus one; showOnWidgets then copies the star and
 * submit state to the widgets. Submitting four or more opens the store, sets the rated flag and
 * mails at once, while a lower rating is mailed only when CloseRate runs.
 */
#include "src/menus/rate_manager.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "src/menus/mail_handler.h"
#include "src/platform/platform.h"
#include "src/services/config_text.h"
#include "src/services/ventro_data.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {

void mail(const std::string& body) {
  if (MailHandler* m = MailHandler::mee)
    m->SendMail(body);
  else
    eng::logError("RateManager: no MailHandler alive; the rating is not mailed");
}

}  // namespace

RateManager::RateManager() {
  method("RateCount", &RateManager::rateCountText);
  method("OnSubmitRate", &RateManager::OnSubmitRate);
  method("CloseRate", &RateManager::CloseRate);
}

void RateManager::Start() {
  mee = this;
  VentroData::hub().RatePanel = Rateobjj;
  showOnWidgets();
}

void RateManager::OnDestroy() {
  // A later instance may have taken over mee in its Start; its registration and panel must then
  // stay.
  if (mee.get() != this) return;
  mee = nullptr;
  VentroData::hub().RatePanel = nullptr;
}

void RateManager::RateCount(int num) {
  // With num = 2, stars 0 to 2 end up kChosen, 3 and 4 kNotChosen, and RateCountt becomes 3.
  for (int i = 0; i < int(starImage.size()); ++i) {
    starImage[size_t(i)].color = kNotChosen;
    if (i <= num) starImage[size_t(i)].color = kChosen;
  }
  RateCountt = num + 1;
  submitBtns.interactable = true;
  showOnWidgets();
}

void RateManager::showOnWidgets() {
  for (size_t i = 0; i < starImage.size(); ++i)
    if (eng::Image* icon = starIcons[i].get()) icon->color = starImage[i].color;
  if (eng::Button* b = submitButton.get()) b->interactable = submitBtns.interactable;
}

void RateManager::rateCountText(const std::string& num) {
  if (std::optional<int32_t> n = configtext::parseInt(num))
    RateCount(*n);
  else
    eng::logError("RateManager: a star button passed \"" + num + "\" instead of its index");
}

void RateManager::OnSubmitRate() {
  if (RateHolder) RateHolder->setActive(false);
  // Rateobjj stays active here, so the player can still close the panel.
  if (RateCountt < 4) return;
  // A good rating belongs in the store; the store app opens on the game's page.
  platform::urlOpener().open("market://details?id=" + platform::device().packageId());
  // Once this is set, CloseRate sends no "Skipped" mail.
  prefs().setString(keys::rated, "true");
  if (Rateobjj) Rateobjj->setActive(false);
  mail("No Issues \n Rated stars : " + std::to_string(RateCountt.get()));
}

void RateManager::CloseRate() {
  if (Rateobjj) Rateobjj->setActive(false);
  if (prefs().getString(keys::rated) == "true") return;
  if (RateCountt == 0) return;
  mail("Skipped \n Rated stars : " + std::to_string(RateCountt.get()));
}
