// The start scene's remote configuration: at every launch it fetches the game's own document,
// copies its values into the ad hub's configuration fields and decides how the start scene is
// left: at once to the splash scene, or through the menu promotion, whose app and picture may
// come from a second document shared by all our games (the common document).
//
// Both documents are JSON whose first value is a list of {"mkey": ..., "mvalues": ...} records,
// applied in order. Nothing is kept between launches: a launch without network plays with the
// built-in defaults (no adverts, no promotion, no rating prompt).
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/run_static.h"
#include "src/platform/http.h"

class JsonReader : public eng::Behaviour {
 public:
  // Set as its scene object is loaded, before any scene-start step, so the hub finds it.
  static inline eng::RunStatic<JsonReader*> _instance{nullptr};
  // False after the main document's request failed at network level; true once it arrived.
  static inline eng::RunStatic<bool> IsNetAvailable{false};

  // The settings remote.game_url and remote.common_url; the scene may set others.
  std::string Json_MGameUrl;
  std::string Json_CommonUrl;

  JsonReader();
  void Awake() override;
  void OnDestroy() override;

  // Downloads and applies the main document again (can be bound to a control).
  void StartData();
  // The main download; the hub starts it at scene start.
  eng::Routine DownloadGameData();
  // The common download; only the main download starts it, when the promotion is on.
  eng::Routine DownloadCommonGameData();
};

// For a routine's co_await eng::waitUntil(...): true once `request` is done, or once the http
// time-out (plus a grace) has passed on the wall clock, whatever the Http facility and the
// game's clock do; the start scene must never wait for ever. After the wait, a request that is
// still not done is overdue.
std::function<bool()> answeredOrOverdue(const platform::HttpHandle& request);
// The error text of a request the wait above gave up on.
std::string overdueError();
