// The excavator's scripted loading: a fixed chain of 25 rotation steps of its arm joints and
// upper body that digs three piles one after the other and empties each into the parked truck's
// bed, with a dust cloud at each dump. Each step starts one rotation tween (local angle, sine
// ease in and out, the default second) and schedules the next step by name; a delay shorter than
// a second starts the next step while the tween still runs, and a newer tween of a joint
// replaces its older one.
//
// The component sits disabled on the excavator "Crane"; the truck side enables it on parking.
#pragma once

#include <array>

#include "engine/core/component.h"

class Maintruckanim : public eng::Behaviour {
 public:
  static constexpr float kEffectSeconds = 1.5f;  // the dust of each dump
  static constexpr float kLoadLeavesSeconds = 0.2f;  // a bucket load outlives its step this long

  eng::GameObject* lever1 = nullptr;      // the boom: local x
  eng::GameObject* truckanim = nullptr;   // the stick: local x
  eng::GameObject* ladleanim = nullptr;   // the bucket: local x
  eng::GameObject* bodyrotate = nullptr;  // the upper body: local y
  eng::GameObject* ground1 = nullptr;     // the bucket's load of each pile
  eng::GameObject* ground2 = nullptr;
  eng::GameObject* ground3 = nullptr;
  eng::GameObject* Destroyground1 = nullptr;  // the piles, "ground_pile 1" .. "ground_pile 3"
  eng::GameObject* Destroyground2 = nullptr;
  eng::GameObject* Destroyground3 = nullptr;
  eng::GameObject* Effct = nullptr;  // the dust of a dump

  Maintruckanim();
  // Hides the bucket loads, runs the first step, finds the piles.
  void Start() override;
  void DisableEffect();

  enum class Joint { Boom, Stick, Bucket, Body };
  enum class Extra { None, Scoop, Dump, Load };
  struct Step {
    const char* method;
    Joint joint;
    float target;      // degrees: local y for the body, local x for the others
    const char* next;  // null: the chain ends
    float delay;       // seconds from this step's start to the next
    Extra extra = Extra::None;
    int pile = 0;      // the pile a scoop or load step moves, 1 to 3
  };
  // The chain, in order.
  static const std::array<Step, 25>& chain();

 private:
  void run(const Step& s);
  void turn(const Step& s);
  eng::GameObject* joint(Joint j) const;
  eng::GameObject* bucketLoad(int pile) const;
  eng::GameObject* pile(int n) const;
};
