/*
 * Turns key and touch reports into per-frame edges and phases in one shared Input, where
 * beginFrame must run before a frame's reports arrive because it wipes the edges they set.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace eng {

Input& Input::get() {
  static Input input;
  return input;
}

void Input::beginFrame() {
  down_.fill(false);
  up_.fill(false);
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

void Input::setKey(Key k, bool held) {
  size_t i = size_t(k);
  // Edges come from comparing with the held state, so a repeated press sets nothing new.
  if (held && !keys_[i]) down_[i] = true;
  if (!held && keys_[i]) up_[i] = true;
  keys_[i] = held;
}

Touch* Input::findTouch(int id) {
  for (Touch& t : touches_)
    if (t.id == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

void Input::touchBegan(int id, Vec2 p) { touches_.push_back({id, TouchPhase::Began, p, {}}); }

void Input::touchMoved(int id, Vec2 p) {
  Touch* t = findTouch(id);
  if (!t) return;
  // Moves add up within a frame: steps of 3 and 4 pixels leave a delta of 7.
  t->deltaPosition = t->deltaPosition + (p - t->position);
  t->position = p;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::touchEnded(int id, Vec2 p) {
  Touch* t = findTouch(id);
  if (!t) return;
  t->deltaPosition = t->deltaPosition + (p - t->position);
  t->position = p;
  t->phase = TouchPhase::Ended;
}

void Input::reset() { *this = Input{}; }

}  // namespace eng
