// MyToast: toast requests go through the UI thread one by one, each with its own text, and
// OpenScene goes straight to the scene named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/flow/scene_names.h"
#include "src/menus/my_toast.h"
#include "src/platform/android.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

// Opens a scene with a single MyToast in it. The toast queue outlives a Harness, so it is emptied
// at both ends and no test sees another's toasts. The scene callback keeps `this`, so the object
// must stay in place while the scene can still be built.
struct ToastScreen {
  explicit ToastScreen(Harness& h) {
    platform::toasts().clear();
    h.world.registerScene("ToastScreen", [this] { toast = eng::GameObject::create("Toaster")->addComponent<MyToast>(); });
    h.open("ToastScreen");
    h.frames(1);
  }
  ~ToastScreen() { platform::toasts().clear(); }
  MyToast* toast = nullptr;
};

// No toast and a toast with empty text both give "", so the tests ask for non-empty texts.
std::string current() {
  const platform::ShownToast* t = platform::toasts().current();
  return t ? t->text : "";
}

TEST(MyToastTest, TwoRequestsInOneFrameShowTwoToastsInTheOrderAsked) {
  Harness h;
  ToastScreen s(h);
  EXPECT_EQ(MyToast::mee.get(), s.toast);
  // As two buttons with fixed texts would, in the same frame.
  ASSERT_TRUE(s.toast->callMethod("MyShowToastMethod", "Level saved"));
  ASSERT_TRUE(s.toast->callMethod("MyShowToastMethod", "Sound off"));
  // The field holds just the latest text, yet "Level saved" must still show first below: each
  // request has to carry its own text.
  EXPECT_EQ(s.toast->toastString, "Sound off");
  EXPECT_EQ(s.toast->currentActivity, &platform::currentActivity());
  EXPECT_EQ(platform::toasts().size(), 0u) << "the requests wait for the UI thread";

  h.frames(1);
  EXPECT_EQ(h.log.count("Running on UI thread"), 2);
  EXPECT_EQ(platform::toasts().size(), 2u);
  EXPECT_EQ(current(), "Level saved");
  EXPECT_NEAR(platform::toasts().current()->remainingSeconds, platform::toastSeconds(platform::Toast::LENGTH_SHORT),
              Harness::kFrame)
      << "a short toast";
  // The second toast's time starts when the first ends; timed from the request, both would be gone
  // by now.
  h.seconds(2.1);
  EXPECT_EQ(current(), "Sound off");
  h.seconds(2);
  EXPECT_EQ(current(), "");
}

TEST(MyToastTest, AToastAskedForJustBeforeTheSceneChangesStillShows) {
  Harness h;
  ToastScreen s(h);
  s.toast->MyShowToastMethod("See you");
  // The request is still waiting when the scene goes, so its text must outlive the component.
  // After the frames below, s.toast must not be used.
  s.toast->OpenScene(std::string(scenes::Settings));
  h.frames(2);
  EXPECT_EQ(h.scene(), scenes::Settings);
  EXPECT_EQ(MyToast::mee.get(), nullptr);
  EXPECT_EQ(current(), "See you");
}

TEST(MyToastTest, OpenSceneGoesStraightToTheSceneWithoutTheLoadingScreen) {
  for (std::string_view target : {scenes::MenuNew, scenes::Store, scenes::LevelSelection}) {
    SCOPED_TRACE(target);
    Harness h;
    ToastScreen s(h);
    ASSERT_TRUE(s.toast->callMethod("OpenScene", std::string(target)));
    std::vector<std::string> seen;
    for (int i = 0; i < 30; ++i) {
      h.frames(1);
      // Repeats collapse into one entry, so a loading screen seen after even one frame would add a
      // second. "ToastScreen" would count too, so the change must be done within the first frame.
      if (seen.empty() || seen.back() != h.scene()) seen.push_back(h.scene());
    }
    EXPECT_EQ(seen, std::vector<std::string>{std::string(target)});
  }
}

TEST(MyToastTest, AnUnknownSceneLeavesTheScreenAsItIs) {
  Harness h;
  ToastScreen s(h);
  s.toast->OpenScene("NoSuchScene");
  h.frames(2);
  EXPECT_EQ(h.scene(), "ToastScreen");
}

}  // namespace
