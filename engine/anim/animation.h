// Keyframe animation of transforms (an excavator's arm, a barrier, a crane) with named events.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {

struct Keyframe {
  float time;
  Vec3 value;
};

// Keys for one local property of one object below the player ("" is the player's own object,
// "Arm/Bucket" a descendant). Values between keys are linear; rotation keys are Euler degrees.
struct TransformCurve {
  enum Property { Position, Rotation, Scale };
  std::string path;
  Property property = Position;
  std::vector<Keyframe> keys;  // by rising time
};

// Calls `function` (with `argument`) on the behaviours of the player's object at `time`.
struct AnimationEvent {
  float time;
  std::string function;
  std::string argument;
};

struct AnimationClip {
  std::string name;
  std::vector<TransformCurve> curves;
  std::vector<AnimationEvent> events;
  bool loop = false;
  // Seconds; the last key's time when not set.
  float length = 0;

  float duration() const;
  // Writes every curve's value at `time` to the objects under `root`.
  void sample(GameObject& root, float time) const;
};

// Plays one clip on scaled time while enabled. A looping clip wraps; a clip played once holds its
// last pose and stops. Every event is sent once each time the playhead passes it.
class AnimationPlayer : public Behaviour {
 public:
  AnimationClip clip;
  bool playAutomatically = true;
  float speed = 1;  // >= 0

  void play();  // from the start
  void stop();  // where it is
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  void setTime(float t);

  void Start() override;
  void Update() override;

 private:
  void fire(float from, float to, bool includeFrom);
  float time_ = 0;
  bool playing_ = false;
  bool fresh_ = false;  // just started: events at the start time still to come
  uint64_t generation_ = 0;  // bumped by play, stop and seek
};

}  // namespace eng
