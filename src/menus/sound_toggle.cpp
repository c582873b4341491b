/*
 * Keeps three things in step: a stored text, the global volume and what the toggle displays. Start
 * writes the first-run default before CheckSound reads the text back, so a new install is already
 * on when its state is applied. A press decides from the stored text, not from the display, so a
 * missing or odd value counts as off and the press turns it on.
 */
#include "src/menus/sound_toggle.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {
bool storedSoundOn() { return prefs().getString(keys::Sound) == "On"; }
}  // namespace

SoundToggle::SoundToggle() {
  method("FirstTimeSoundOn", &SoundToggle::FirstTimeSoundOn);
  method("CheckSound", &SoundToggle::CheckSound);
  method("Musicon", &SoundToggle::Musicon);
  method("SwitchSound", &SoundToggle::SwitchSound);
}

void SoundToggle::Start() {
  FirstTimeSoundOn();
  CheckSound();
}

void SoundToggle::FirstTimeSoundOn() {
  // Once the marker is 1, later starts leave a stored "Off" alone.
  if (prefs().getInt(keys::OneTimeSoundCheck) != 0) return;
  eng::logInfo("SoundOn");
  prefs().setString(keys::Sound, "On");
  prefs().setInt(keys::OneTimeSoundCheck, 1);
  eng::Audio::setVolume(1);
}

void SoundToggle::CheckSound() {
  bool on = storedSoundOn();
  eng::Audio::setVolume(on ? 1.0f : 0.0f);
  show(on);
}

void SoundToggle::Musicon() { SwitchSound(); }

void SoundToggle::SwitchSound() {
  if (!storedSoundOn()) {
    show(true);
    eng::logInfo("On");
    prefs().setString(keys::Sound, "On");
    eng::Audio::setVolume(1);
  } else {
    eng::Audio::setVolume(0);
    show(false);
    prefs().setString(keys::Sound, "Off");
    eng::logInfo("Off");
  }
}

void SoundScript::show(bool on) {
  if (onTexture) onTexture->setActive(on);
  if (OffTexture) OffTexture->setActive(!on);
}

void SoundOnOffCanvas::show(bool on) {
  // Without a button or image component the display stays as it is, while volume and preference
  // still change.
  auto* picture = Soundon ? Soundon->gameObject().getComponent<eng::Image>() : nullptr;
  if (picture) picture->sprite = on ? onTexture : OffTexture;
}
