#include "src/level/campaign.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/tap.h"
#include "src/flow/scene_names.h"
#include "src/level/level_table.h"
#include "src/level/time_manager.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

namespace {
// A button out of reach this long (an animation, a panel over it) counts as lost.
constexpr double kPatienceSeconds = 20;

bool playable(int level) {
  const LevelRow* row = levelRow(level);
  return row && row->build && !row->route.empty();
}
}  // namespace

void CampaignPilot::Awake() {
  eng::dontDestroyOnLoad(&gameObject());
  finished = false;
  failed = false;
}

void CampaignPilot::Update() {
  if (finished) return;
  std::string scene = eng::World::current().activeScene()->name();
  if (scene != scene_) {
    scene_ = scene;
    unreachableFor_ = 0;
    tapped_ = false;
    if (scene == scenes::MainLevel) levelOpened_ = eng::Time::time();
    if (scene == scenes::Finish || scene == scenes::Fail) onLevelEnd(scene == scenes::Finish);
  }
  if (finished || tapped_ || dismissPopup()) return;
  if (scene == scenes::MenuNew) tapWhenReachable("Play");
  if (scene == scenes::LevelSelection) onLevelSelection();
  if (scene == scenes::Finish) tapWhenReachable("Next");
}

bool CampaignPilot::dismissPopup() {
  // What a player closes to go on: the platform's dialogs (no to every offer) and adverts.
  for (const char* name : {"DialogNo", "CloseInterstitial", "CloseVideo"}) {
    std::string why;
    if (eng::GameObject::find(name) && eng::ui::tap(name, &why)) return true;
  }
  return false;
}

void CampaignPilot::onLevelSelection() {
  int next = std::max(1, prefs().getInt(keys::TotalLevelsUnlocked));
  if (next > kLevelCount) return stop(false);
  if (!playable(next)) {
    // A level still being built: passed over as if won, so the levels after it are played.
    std::printf("level %d: not built yet, passed over\n", next);
    std::fflush(stdout);
    prefs().setInt(keys::TotalLevelsUnlocked, next + 1);
    eng::World::current().loadScene(scenes::LevelSelection);
    tapped_ = true;
    scene_.clear();  // the reloaded screen counts as new
    return;
  }
  tapWhenReachable("Level" + std::to_string(next));
}

void CampaignPilot::onLevelEnd(bool won) {
  int level = prefs().getInt(keys::CurrentLevel);
  double played = eng::Time::time() - levelOpened_;
  std::printf("level %d: %s in %.1f s of %d\n", level, won ? "won" : "lost", played, TimeManager::limitFor(level));
  std::fflush(stdout);
  if (!won) stop(true);
}

void CampaignPilot::tapWhenReachable(const std::string& name) {
  std::string why;
  if (eng::ui::tap(name, &why)) {
    tapped_ = true;
    return;
  }
  unreachableFor_ += eng::Time::unscaledDeltaTime();
  if (unreachableFor_ < kPatienceSeconds) return;
  std::fprintf(stderr, "campaign: cannot tap %s on %s: %s\n", name.c_str(), scene_.c_str(), why.c_str());
  stop(true);
}

void CampaignPilot::stop(bool lost) {
  finished = true;
  failed = lost;
}
