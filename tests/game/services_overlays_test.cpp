// What the desktop draws for the phone's own screens: each overlay shows while its stand-in has
// something to show and goes with it; full-screen adverts freeze the game under them and still
// take the close tap; the dialog answers; toasts show in turn and fade.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/settings.h"
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/platform/ads.h"
#include "src/platform/android.h"
#include "src/platform/dialog.h"
#include "src/scenes/overlays.h"
#include "src/scenes/prefabs/ui_kit.h"
#include "tests/game/platform_servers.h"
#include "tests/game/services_fixture.h"

namespace {

using overlays::DesktopOverlays;
using test::Harness;

// A bit of game: counts its frames, timed calls and routine steps, and can show an advert from
// a timed call the way the ad hub does.
class Game : public eng::Behaviour {
 public:
  // Registering by name is what lets invoke, invokeRepeating and the game button reach these. The
  // two show methods note the game time before they show, so a test can tell whether time moved on
  // after that frame.
  Game() {
    method("Tick", [this] { ++ticks; });
    method("ShowInterstitial", [this] {
      shownAt = eng::Time::time();
      interstitial->show();
    });
    method("ShowVideo", [this] {
      shownAt = eng::Time::time();
      platform::videoAds().show("video");
    });
    method("Pressed", [this] { ++presses; });
  }
  void Start() override {
    invokeRepeating("Tick", 0.1f, 0.1f);
    startRoutine(steps());
  }
  void Update() override { ++updates; }
  // Never ends by itself: it counts one step and then waits for the next frame, so the count
  // stands still when the world stops running frames for the game.
  eng::Routine steps() {
    for (;;) {
      ++routineSteps;
      co_await eng::nextFrame();
    }
  }
  std::shared_ptr<platform::InterstitialAd> interstitial;
  int updates = 0, ticks = 0, routineSteps = 0, presses = 0;
  double shownAt = -1;
};

// The desktop's stand-ins of its own, a scene with the game and the overlay canvas.
struct Overlays : ::testing::Test {
  platform_test::TestSettings settings;
  Harness h;
  platform::DesktopAds ads;
  platform::DesktopVideoAds video;
  platform::DesktopDialogs dialogs;
  Game* game = nullptr;

  void SetUp() override {
    platform::installAds(&ads);
    platform::installVideoAds(&video);
    platform::installDialogs(&dialogs);
    // The toast queue and the audio state are global too, and are cleared at both ends so that
    // nothing carries over from one test to the next.
    platform::toasts().clear();
    eng::Audio::reset();
    // The builder runs on each load of the scene, so the overlays are asked for again on a reload;
    // OneCanvasForTheRunAboveEveryScene depends on that.
    h.world.registerScene("Game", [this] {
      game = eng::GameObject::create("Game")->addComponent<Game>();
      kit::button(kit::makeCanvas("GameCanvas"), "GameButton", "Go", {640, 360, 1280, 720}, game, "Pressed");
      overlays::buildDesktopOverlays();
    });
    h.open("Game");
    h.frames(1);
  }
  void TearDown() override {
    // Uninstalled here because the members are destroyed after TearDown, and the global pointers
    // would otherwise point at dead objects.
    platform::installAds(nullptr);
    platform::installVideoAds(nullptr);
    platform::installDialogs(nullptr);
    platform::toasts().clear();
    eng::Audio::reset();
  }

  // A part that does not exist counts as not shown, and so does an active one below an inactive
  // parent.
  bool shows(const char* part) const {
    eng::GameObject* o = h.find(part);
    return o && o->activeInHierarchy();
  }
  // Loaded and ready to show on return; the caller decides whether to keep the pointer.
  std::shared_ptr<platform::InterstitialAd> loadedInterstitial(std::string unit = "ca-app-pub-1/2") {
    auto i = ads.createInterstitial(std::move(unit));
    i->loadAd({});
    return i;
  }
  // A tap (down and up) at the centre of a UI object, through the input events as the window
  // delivers it.
  void tap(const char* name) {
    // The rectangle is in canvas units and input events are in window pixels, so the centre is
    // multiplied by the canvas scale. The object must exist, as the result of find is used
    // unchecked.
    eng::Rect r = h.find(name)->getComponent<eng::UIRect>()->canvasRect();
    float s = eng::ui::canvasScale();
    eng::Vec2 at{(r.x + r.width / 2) * s, (r.y + r.height / 2) * s};
    for (auto type : {eng::InputEvent::Type::PointerDown, eng::InputEvent::Type::PointerUp}) {
      eng::InputEvent e;
      e.type = type;
      e.position = at;
      h.world.pushInputEvent(e);
    }
    // Down and up are both queued before this one frame, which handles them as a complete tap.
    h.frames(1);
  }
  // Takes a point in canvas units instead of a name, for places where no object can be looked up
  // or where the tap should land on whatever is there.
  void tapAt(eng::Vec2 canvasPoint) {
    float s = eng::ui::canvasScale();
    for (auto type : {eng::InputEvent::Type::PointerDown, eng::InputEvent::Type::PointerUp}) {
      eng::InputEvent e;
      e.type = type;
      e.position = {canvasPoint.x * s, canvasPoint.y * s};
      h.world.pushInputEvent(e);
    }
    h.frames(1);
  }
};

TEST_F(Overlays, EachShowsWhileItsStandInHasSomethingToShowAndGoesWithIt) {
  std::shared_ptr<platform::InterstitialAd> interstitial;
  std::shared_ptr<platform::BannerView> banner;
  bool answered = false;
  struct Case {
    const char* name;
    const char* part;
    std::function<void()> show;
    std::function<void()> close;
  };
  // The lambdas capture the locals above by reference, so interstitial and banner stay owned
  // between a case's show and its close.
  const std::vector<Case> cases = {
      {"interstitial", "Interstitial", [&] { (interstitial = loadedInterstitial())->show(); },
       [&] { ASSERT_TRUE(h.press("CloseInterstitial")); }},
      {"banner", "AdBanner",
       [&] {
         banner = ads.createBanner("ca-app-pub-1/3", platform::AdSize::standardBanner(), platform::AdPosition::Top);
         banner->loadAd({});
       },
       [&] { banner.reset(); }},
      {"video", "VideoAd",
       [&] {
         video.initialize("1234567", true);
         video.show("video");
       },
       [&] {
         // Without a setting of its own the video has to run for six seconds before its close
         // button can be pressed.
         h.seconds(6.1);
         ASSERT_TRUE(h.press("CloseVideo"));
       }},
      {"dialog", "NativeDialog", [&] { dialogs.show("Gift", "Claim it?", "Yes", "No", [&](bool) { answered = true; }); },
       [&] {
         ASSERT_TRUE(h.press("DialogYes"));
         EXPECT_TRUE(answered);
       }},
      {"toast", "Toast",
       [&] { platform::Toast::makeText(platform::currentActivity(), "Saved", platform::Toast::LENGTH_SHORT).show(); },
       [&] { h.seconds(2.1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(shows(c.part));
    c.show();
    h.frames(1);
    EXPECT_TRUE(shows(c.part));
    h.seconds(0.5);
    EXPECT_TRUE(shows(c.part)) << "it stays until it is closed or has run out";
    c.close();
    h.frames(1);
    EXPECT_FALSE(shows(c.part));
    EXPECT_FALSE(h.world.suspended());
  }
}

TEST_F(Overlays, AFullScreenAdvertFreezesTheGameUntilItsCloseIsTapped) {
  struct Case {
    const char* name;
    const char* show;
    const char* part;
    const char* close;
    // The video's six seconds pass while game time stands still, so they have to be counted in
    // real time.
    float closableAfter;  // real seconds
  };
  const std::vector<Case> cases = {
      {"interstitial", "ShowInterstitial", "Interstitial", "CloseInterstitial", 0},
      {"video", "ShowVideo", "VideoAd", "CloseVideo", 6},
  };
  video.initialize("1234567", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->interstitial = loadedInterstitial();
    // A volume other than full, so that restoring the earlier value can be told apart from
    // resetting to 1.
    eng::Audio::setVolume(0.8f);
    // Shown from a timed call, in the middle of a game frame. The freeze must let that frame
    // finish and then stop: a quarter second of the next half runs, the rest does not.
    game->invoke(c.show, 0.25f);
    h.seconds(0.5);
    ASSERT_TRUE(shows(c.part));
    EXPECT_TRUE(h.world.suspended());
    EXPECT_EQ(eng::Time::time(), game->shownAt) << "no game frame after the one it showed in";
    EXPECT_EQ(eng::Audio::volume(), 0.0f);

    // Taken while frozen. The same numbers serve twice: they must not move during the advert and
    // must grow after the close.
    int updates = game->updates, ticks = game->ticks, routineSteps = game->routineSteps;
    double frozenAt = eng::Time::time();
    h.seconds(c.closableAfter + 1);
    EXPECT_EQ(game->updates, updates);
    EXPECT_EQ(game->ticks, ticks);
    EXPECT_EQ(game->routineSteps, routineSteps);
    EXPECT_EQ(eng::Time::time(), frozenAt);

    // Goes through the input events, which shows that the overlay still takes taps while the game
    // below is suspended.
    tap(c.close);
    EXPECT_FALSE(shows(c.part));
    EXPECT_FALSE(h.world.suspended());
    EXPECT_FLOAT_EQ(eng::Audio::volume(), 0.8f);
    h.seconds(0.5);
    EXPECT_GT(game->updates, updates);
    EXPECT_GT(game->ticks, ticks);
    EXPECT_GT(game->routineSteps, routineSteps);
    // Just the half second after the close counts, with two frames of tolerance; the one or seven
    // seconds under the advert must not be added.
    EXPECT_NEAR(eng::Time::time() - frozenAt, 0.5, 2 * Harness::kFrame) << "the game goes on from where it stopped";
  }
}

TEST_F(Overlays, TheVideoRunsItsLengthBeforeItCanBeClosed) {
  // Set before the video is started, so that this run takes three seconds instead of six.
  settings.set("ads.video_seconds", "3");
  video.initialize("1234567", true);
  video.show("video");
  h.frames(1);
  auto* overlay = DesktopOverlays::mee.get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(shows("CloseVideo"));
  h.seconds(1.5);
  // 1.5 of 3 seconds fills half the bar. The 1.5 left are shown rounded up, as 2.
  EXPECT_NEAR(overlay->videoProgress->fillAmount, 0.5f, 0.02f);
  EXPECT_EQ(overlay->videoCountdown->text, "You can close this ad in 2");
  tapAt({1236, 686});  // where its close button will be
  EXPECT_TRUE(shows("VideoAd"));
  overlay->CloseVideo();  // nor does anything else end it early
  h.frames(1);
  EXPECT_TRUE(shows("VideoAd"));
  EXPECT_TRUE(h.world.suspended());
  // Brings the total to a little over 3.1 seconds, past the set length.
  h.seconds(1.6);
  EXPECT_TRUE(shows("CloseVideo"));
  EXPECT_FLOAT_EQ(overlay->videoProgress->fillAmount, 1.0f);
  tap("CloseVideo");
  EXPECT_FALSE(shows("VideoAd"));
  EXPECT_TRUE(video.showing().empty());
}

TEST_F(Overlays, TheBackKeyClosesAFullScreenAdvertOnceItsCloseButtonWould) {
  settings.set("ads.video_seconds", "2");
  video.initialize("1234567", true);
  // The key is down for one frame and up for the next, so a later call counts as a new press
  // rather than a held key.
  auto back = [&] {
    eng::Input::get().setKey(eng::Key::Escape, true);
    h.frames(1);
    eng::Input::get().setKey(eng::Key::Escape, false);
    h.frames(1);
  };
  loadedInterstitial()->show();
  h.frames(1);
  back();
  EXPECT_FALSE(shows("Interstitial"));

  video.show("video");
  // One second of two: the key must do nothing yet. With the 1.1 further down the length is passed
  // and the same key closes the video.
  h.seconds(1);
  back();
  EXPECT_TRUE(shows("VideoAd")) << "not before the video has run its length";
  h.seconds(1.1);
  back();
  EXPECT_FALSE(shows("VideoAd"));
  EXPECT_FALSE(h.world.suspended());
}

TEST_F(Overlays, TheDialogShowsTheOneInFrontAndAnswersWithTheButtonPressed) {
  std::vector<std::string> answers;
  // Both dialogs are requested before a frame runs, so the second has to wait behind the first.
  // The answers are recorded with a prefix that tells which callback was called.
  dialogs.show("Claim Gift", "Install Groundworks Cranes for free?", "Install", "Later",
               [&](bool yes) { answers.push_back(std::string("gift ") + (yes ? "yes" : "no")); });
  dialogs.show("Rate us", "Do you like the game?", "Yes!", "Not now",
               [&](bool yes) { answers.push_back(std::string("rate ") + (yes ? "yes" : "no")); });
  h.frames(1);
  auto* o = DesktopOverlays::mee.get();
  ASSERT_TRUE(shows("NativeDialog"));
  EXPECT_FALSE(h.world.suspended()) << "a dialog does not pause the game";
  EXPECT_EQ(o->dialogTitle->text, "Claim Gift");
  EXPECT_EQ(o->dialogMessage->text, "Install Groundworks Cranes for free?");
  EXPECT_EQ(o->dialogYes->text, "Install");
  EXPECT_EQ(o->dialogNo->text, "Later");

  tap("DialogNo");
  EXPECT_EQ(answers, std::vector<std::string>{"gift no"});
  // The answer removes the front dialog, and this frame lets the overlay take up the texts of the
  // next.
  h.frames(1);
  EXPECT_TRUE(shows("NativeDialog"));
  EXPECT_EQ(o->dialogTitle->text, "Rate us");
  EXPECT_EQ(o->dialogYes->text, "Yes!");
  tap("DialogYes");
  h.frames(1);
  EXPECT_EQ(answers, (std::vector<std::string>{"gift no", "rate yes"}));
  EXPECT_FALSE(shows("NativeDialog"));
}

TEST_F(Overlays, ModalOnesKeepTapsFromTheGameBelowAndTheRestLetThemThrough) {
  std::shared_ptr<platform::BannerView> banner;
  struct Case {
    const char* name;
    std::function<void()> show;
    std::function<void()> close;
    // Whether a tap in the middle of the screen presses the game button lying under it.
    bool reachesTheGame;
  };
  const std::vector<Case> cases = {
      {"nothing over the game", [] {}, [] {}, true},
      {"dialog", [&] { dialogs.show("T", "M", "Yes", "No", {}); }, [&] { dialogs.answer(false); }, false},
      {"interstitial", [&] { loadedInterstitial()->show(); }, [&] { ads.dismiss(); }, false},
      {"toast", [] { platform::toasts().push("Hello", 2); }, [] { platform::toasts().clear(); }, true},
      {"banner (the tap is away from it)",
       [&] {
         banner = ads.createBanner("b", platform::AdSize::standardBanner(), platform::AdPosition::Top);
         banner->loadAd({});
       },
       [&] { banner.reset(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show();
    h.frames(1);
    // The counter runs on through all cases, so the difference is what tells whether this one tap
    // arrived.
    int before = game->presses;
    tapAt({640, 360});
    EXPECT_EQ(game->presses - before, c.reachesTheGame ? 1 : 0);
    c.close();
    h.frames(1);
  }
}

TEST_F(Overlays, TheBannerSitsOnItsSideAndSaysWhenItIsATestAdvert) {
  // The test unit is read from the settings, so the badge check follows the configured value.
  const std::string sample = eng::Settings::get().value("ads.test_banner_unit");
  struct Case {
    std::string unit;
    platform::AdPosition position;
    bool top;
    const char* badge;
  };
  const std::vector<Case> cases = {
      {sample, platform::AdPosition::Top, true, "Test Ad"},
      {"ca-app-pub-1/3", platform::AdPosition::Bottom, false, "Ad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    auto banner = ads.createBanner(c.unit, platform::AdSize::standardBanner(), c.position);
    banner->loadAd({});
    h.frames(1);
    eng::Rect r = h.find("AdBanner")->getComponent<eng::UIRect>()->canvasRect();
    eng::Vec2 canvas = eng::ui::canvasSize();
    // Canvas y grows upwards: a banner at the top has its upper edge near the canvas height, one
    // at the bottom has its y near 0.
    if (c.top)
      EXPECT_NEAR(r.y + r.height, canvas.y, 10);
    else
      EXPECT_NEAR(r.y, 0, 10);
    EXPECT_NEAR(r.x + r.width / 2, canvas.x / 2, 1);
    EXPECT_EQ(DesktopOverlays::mee->bannerBadge->text, c.badge);
  }
}

TEST_F(Overlays, ToastsShowInTurnAndFadeAsTheirTimeRunsOut) {
  for (const char* text : {"First", "Second"})
    platform::Toast::makeText(platform::currentActivity(), text, platform::Toast::LENGTH_SHORT).show();
  h.frames(1);
  auto* o = DesktopOverlays::mee.get();
  ASSERT_TRUE(shows("Toast"));
  EXPECT_EQ(o->toastText->text, "First");
  EXPECT_FLOAT_EQ(o->toastText->color.a, 1.0f);
  // The fade takes the last half second: with a quarter left, opacity is about 0.25 / 0.5 = 0.5.
  // Text and bubble fade together.
  h.seconds(1.75);  // a quarter second left
  EXPECT_EQ(o->toastText->text, "First");
  EXPECT_NEAR(o->toastText->color.a, 0.5f, 0.1f);
  EXPECT_LT(o->toastBubble->color.a, 0.6f);
  // 2.25 seconds in, the first toast has ended at 2 and the second has begun its own two seconds
  // at full opacity.
  h.seconds(0.5);
  EXPECT_EQ(o->toastText->text, "Second");
  EXPECT_FLOAT_EQ(o->toastText->color.a, 1.0f);
  h.seconds(2);
  EXPECT_FALSE(shows("Toast"));
}

TEST_F(Overlays, ToastsCountDownInRealTimeUnderAnAdvert) {
  platform::toasts().push("Saved", 2);
  // The returned pointer is dropped at once, yet the advert stays up and keeps the game suspended
  // below, so showing does not depend on the caller holding it.
  loadedInterstitial()->show();
  h.seconds(2.5);
  EXPECT_TRUE(h.world.suspended());
  EXPECT_EQ(platform::toasts().current(), nullptr);
  EXPECT_FALSE(shows("Toast"));
}

TEST_F(Overlays, WithTheTestDoublesInstalledOnlyToastsShow) {
  services_test::Doubles doubles;
  doubles.ads.createInterstitial("unit");
  doubles.ads.interstitials.back()->loadAd({});
  doubles.ads.interstitials.back()->show();
  doubles.dialogs.show("T", "M", "Y", "N", {});
  platform::toasts().push("Hi", 2);
  h.frames(1);
  EXPECT_FALSE(shows("Interstitial"));
  EXPECT_FALSE(shows("NativeDialog"));
  EXPECT_FALSE(h.world.suspended());
  EXPECT_TRUE(shows("Toast"));
}

TEST_F(Overlays, OneCanvasForTheRunAboveEveryScene) {
  eng::GameObject* first = h.find("DesktopOverlays");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(overlays::buildDesktopOverlays(), first);
  // The reload runs the scene's builder again, which asks for the overlays once more and must get
  // the surviving object.
  h.world.loadSceneNow("Game");
  h.frames(1);
  EXPECT_EQ(h.find("DesktopOverlays"), first) << "kept alive, and not built again";
  auto& ui = h.world.module<eng::UiSystem>();
  // The last canvas in the list is the topmost, and the overlay has to stay there even after the
  // reload has built a new game canvas.
  EXPECT_EQ(ui.canvases().back(), first->getComponent<eng::Canvas>());
}

}  // namespace
