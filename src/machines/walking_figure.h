// A figure that walks back and forth between two points for ever, facing its way: y = -180
// degrees on the way from `pointA` to `pointB`, y = 0 on the way back. The end points are read
// every frame, so moving one moves the walk.
#pragma once

#include "engine/core/component.h"

class CharecetrMovement0to180 : public eng::Behaviour {
 public:
  float speed = 0;  // metres a second
  eng::GameObject* pointA = nullptr;
  eng::GameObject* pointB = nullptr;
  bool reverseMove = false;  // walking from pointB to pointA

  void Start() override;
  void Update() override;

 private:
  float startTime = 0;      // game time the current leg began
  float journeyLength = 0;  // between the two ends, fixed at start
};
