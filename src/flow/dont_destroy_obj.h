// Marks its object to survive every later scene change (the start scene's services carry it).
#pragma once

#include "engine/core/component.h"

class DontDestroyObj : public eng::Behaviour {
 public:
  void Awake() override { eng::dontDestroyOnLoad(&gameObject()); }
};
