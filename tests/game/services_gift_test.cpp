// The gift offer: the "Claim Gift" dialog, and the install checks of partner apps with what they
// record, against a recording package manager and dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "src/flow/scene_names.h"
#include "src/services/app_checker.h"
#include "src/state/prefs_keys.h"
#include "tests/game/platform_servers.h"
#include "tests/game/services_fixture.h"

namespace {

using platform_test::TestSettings;
using services_test::Doubles;
using test::Harness;

// The harness and the doubles are members, so they are ready before the constructor body runs. The
// settings are filled in before a checker exists, because its offer is worded from them.
struct GiftRun {
  GiftRun() {
    settings.set("gift.package_id", "com.groundworks.haulage");
    settings.set("gift.app_name", "Groundworks Haulage");
  }
  // Adding the component and running one frame opens the standing offer, so a started run already
  // holds one dialog. Call it once per run, after preparing the preferences the checker reads as
  // it loads.
  AppChecker& start() {
    h.open(scenes::MenuNew);
    checker = eng::GameObject::create("Gift")->addComponent<AppChecker>();
    h.frames(1);
    return *checker;
  }
  TestSettings settings;
  Harness h;
  Doubles doubles;
  AppChecker* checker = nullptr;
};

TEST(GiftOffer, TheStandingOfferOpensAsItsObjectLoadsAndItsAnswerIsOnlyLogged) {
  for (const char* giftEx : {"yes", "no"}) {
    SCOPED_TRACE(giftEx);
    GiftRun run;
    run.h.prefs.setString(keys::GiftGame_ex, giftEx);
    // The seed tells a reset from no write at all: with "yes" it has to turn into "nottried", with
    // "no" it has to survive.
    run.h.prefs.setString(keys::GiftInstall, "done");
    AppChecker& checker = run.start();
    EXPECT_EQ(AppChecker::mee.get(), &checker);
    EXPECT_EQ(run.h.prefs.getString(keys::GiftInstall), std::string(giftEx) == "yes" ? "nottried" : "done");
    ASSERT_EQ(run.doubles.dialogs.shown.size(), 1u);
    const platform::DialogRequest& d = run.doubles.dialogs.shown[0];
    EXPECT_EQ(d.title, "Claim Gift");
    EXPECT_EQ(d.message, "Install the app Groundworks Haulage and get reward 1000 Gems");
    EXPECT_EQ(d.yes, "Yes");
    EXPECT_EQ(d.no, "No");
    run.doubles.dialogs.answer(0, true);
    EXPECT_TRUE(run.h.log.has("Yes button pressed"));
    EXPECT_TRUE(run.h.urlOpener.opened().empty());
  }
}

TEST(GiftOffer, AnAppCountsAsInstalledOnlyWithALauncherEntryAndABrokenBridgeSaysNo) {
  GiftRun run;
  AppChecker& checker = run.start();
  run.doubles.packages.install("com.groundworks.haulage");
  run.doubles.packages.install("com.groundworks.yardservice", /*hasLauncher=*/false);
  EXPECT_TRUE(checker.IsAppInstalled("com.groundworks.haulage"));
  EXPECT_TRUE(checker.CheckGiftObj());
  EXPECT_FALSE(checker.IsAppInstalled("com.groundworks.yardservice"));
  EXPECT_FALSE(checker.IsAppInstalled("com.groundworks.cranes"));
  // Even the app installed above reads as missing while the package manager fails, and the failure
  // text is logged straight after "exception" with no space.
  run.doubles.packages.failWith("java.lang.SecurityException: denied");
  EXPECT_FALSE(checker.IsAppInstalled("com.groundworks.haulage"));
  EXPECT_TRUE(run.h.log.has("exceptionjava.lang.SecurityException: denied"));
  // Four direct checks and the one inside CheckGiftObj make five, so the failing check logs this
  // line too, and opening the standing offer does not.
  EXPECT_EQ(run.h.log.count(" ********LaunchOtherApp "), 5);
}

TEST(GiftOffer, ExternalOffersRecordTheirOutcomeAndOfferOnlyWhenAskedTo) {
  struct Case {
    const char* name;
    bool silent;  // CheckAppinstalledExternal; otherwise crossCheckExternal
    const char* descriptor;
    bool installed;
    const char* outcome;  // "GiftInstallExternal"; "" when it is not written
    const char* offer;    // the dialog's message; "" for none
  };
  // A descriptor is package, gem count and name joined by underscores. On the silent path a
  // missing or unreadable count ends the routine before an outcome is written, while a missing
  // name does not matter. With an offer, a missing name still records "nottried" but brings up no
  // dialog.
  const std::vector<Case> cases = {
      {"silent, missing", true, "com.groundworks.cranes_500_Groundworks Cranes", false, "notdone", ""},
      {"silent, installed", true, "com.groundworks.cranes_500_Groundworks Cranes", true, "done", ""},
      {"with offer, missing", false, "com.groundworks.cranes_500_Groundworks Cranes", false, "nottried",
       "Install the app Groundworks Cranes and get reward 500 Gems"},
      {"with offer, installed", false, "com.groundworks.cranes_500_Groundworks Cranes", true, "done", ""},
      {"silent, no gem count: stops before the check", true, "com.groundworks.cranes", false, "", ""},
      {"silent, a gem count that is not one", true, "com.groundworks.cranes_many_Groundworks Cranes", false, "", ""},
      {"silent, no name needed", true, "com.groundworks.cranes_50", false, "notdone", ""},
      {"with offer, no name: no dialog", false, "com.groundworks.cranes_500", false, "nottried", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GiftRun run;
    AppChecker& checker = run.start();
    if (c.installed) run.doubles.packages.install("com.groundworks.cranes");
    // The standing offer is already in the list, so dialogs from this index on are the ones that
    // belong to the case.
    size_t dialogsBefore = run.doubles.dialogs.shown.size();
    // The silent check is a routine and has to be started, the other is a plain call. The two
    // seconds stepped afterwards cover the second and a half that the silent check takes.
    if (c.silent)
      checker.startRoutine(checker.CheckAppinstalledExternal(c.descriptor));
    else
      checker.crossCheckExternal(c.descriptor);
    run.h.seconds(2);

    EXPECT_EQ(run.h.prefs.getString(keys::Giftpackage), "com.groundworks.cranes");
    EXPECT_EQ(run.h.prefs.getString(keys::GiftpackageExternal), c.silent ? c.descriptor : "");
    EXPECT_EQ(run.h.prefs.hasKey(keys::GiftInstallExternal), *c.outcome != '\0');
    EXPECT_EQ(run.h.prefs.getString(keys::GiftInstallExternal), c.outcome);
    EXPECT_EQ(checker.aa, c.descriptor);
    std::vector<std::string> offers;
    for (size_t i = dialogsBefore; i < run.doubles.dialogs.shown.size(); ++i) {
      EXPECT_EQ(run.doubles.dialogs.shown[i].title, "Claim the offer");
      offers.push_back(run.doubles.dialogs.shown[i].message);
    }
    EXPECT_EQ(offers, *c.offer ? std::vector<std::string>{c.offer} : std::vector<std::string>{});
  }
}

TEST(GiftOffer, TheDelayedChecksTakeTheirGameTime) {
  GiftRun run;
  AppChecker& checker = run.start();
  checker.startRoutine(checker.CheckAppinstalledExternal("com.groundworks.cranes_500_Groundworks Cranes"));
  // The outcome must be missing at 1.4 s and present at 1.6 s, which leaves a tenth of a second on
  // each side of 1.5 s for frame rounding.
  run.h.seconds(1.4);  // one second, then half a second more
  EXPECT_FALSE(run.h.prefs.hasKey(keys::GiftInstallExternal));
  run.h.seconds(0.2);
  EXPECT_EQ(run.h.prefs.getString(keys::GiftInstallExternal), "notdone");
}

TEST(GiftOffer, TheStoredGiftPackageIsFoundOnceAndThenTheCheckLooksForDone) {
  GiftRun run;
  AppChecker& checker = run.start();
  run.doubles.packages.install("com.groundworks.haulage");
  run.h.prefs.setString(keys::Giftpackage, "com.groundworks.haulage");
  std::vector<std::pair<std::string, std::string>> after;
  for (int i = 0; i < 2; ++i) {
    checker.startRoutine(checker.CheckAppinstalled(0));
    run.h.seconds(0.9);
    // In the first round nothing may be written yet at 0.9 s; in the second the key is still there
    // from the first.
    EXPECT_EQ(run.h.prefs.hasKey(keys::GiftInstall), i > 0) << "one second of game time first";
    run.h.seconds(0.2);
    after.push_back({run.h.prefs.getString(keys::Giftpackage), run.h.prefs.getString(keys::GiftInstall)});
  }
  // The first round finds the stored package and overwrites its name with "done". The second then
  // looks up "done" as a package, does not find it and records "nottried".
  EXPECT_EQ(after, (std::vector<std::pair<std::string, std::string>>{{"done", "done"}, {"done", "nottried"}}));
  EXPECT_EQ(run.doubles.packages.queries(), (std::vector<std::string>{"com.groundworks.haulage", "done"}));
}

}  // namespace
