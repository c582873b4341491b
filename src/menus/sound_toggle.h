// The sound switch, in two looks: SoundScript shows the state by showing one of two objects,
// SoundOnOffCanvas by the picture of its own button. Both make the first start of an install
// begin with sound on, apply the stored "Sound" to the global volume as they start, and flip it
// when pressed; only exactly "On" is on.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace eng {
class Button;
}

// What both looks share; `show` is how each one displays a state.
class SoundToggle : public eng::Behaviour {
 public:
  eng::Button* Soundon = nullptr;  // the toggle's button

  SoundToggle();
  void Start() override;
  // On the first start of an install: sound on, once.
  void FirstTimeSoundOn();
  // Applies the stored state to the volume and the display.
  void CheckSound();
  // The button's handler.
  void Musicon();
  // Flips the stored state and applies it.
  void SwitchSound();

 protected:
  virtual void show(bool on) = 0;
};

class SoundScript : public SoundToggle {
 public:
  eng::GameObject* onTexture = nullptr;   // shown while sound is on
  eng::GameObject* OffTexture = nullptr;  // shown while sound is off

 protected:
  void show(bool on) override;
};

class SoundOnOffCanvas : public SoundToggle {
 public:
  std::shared_ptr<eng::Texture> onTexture;   // the button's picture while sound is on
  std::shared_ptr<eng::Texture> OffTexture;  // and while it is off

 protected:
  void show(bool on) override;
};
