// The menu promotion's two buttons: both lead on to the splash scene; which store page opens
// depends on the button, "forceOpen" and which of the promoted apps is installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/flow/scene_names.h"
#include "src/services/game_promotion.h"
#include "src/services/ventro_data.h"
#include "tests/game/platform_servers.h"
#include "tests/game/services_fixture.h"

namespace {

using platform_test::TestSettings;
using services_test::Doubles;
using test::Harness;

// Plays the start scene once per case with two promoted apps configured, presses one of the
// panel's buttons by its method name and compares the store pages that were opened. Installed
// packages and HTTP answers are in place before the scene opens, and the panel must be showing
// before the button is called. OpenUrl opens the first app's page even when that app is installed.
// CloseMenuad opens a page only when forceOpen is exactly "yes", and then takes the first app that
// is not installed, or none if both are. In every case the panel closes and the splash scene
// follows.
TEST(MenuPromotion, TheButtonsLeadOnAndOpenTheRightStorePage) {
  struct Case {
    const char* name;
    const char* button;
    const char* forceOpen;
    std::vector<const char*> installed;
    std::vector<std::string> opened;
  };
  const std::string cranes = "market://details?id=com.groundworks.cranes";
  const std::string boats = "market://details?id=com.groundworks.harbour";
  const std::vector<Case> cases = {
      {"open", "OpenUrl", "no", {"com.groundworks.cranes"}, {cranes}},
      {"close", "CloseMenuad", "no", {}, {}},
      {"close, forced, the promoted app missing", "CloseMenuad", "yes", {}, {cranes}},
      {"close, forced, only the second missing", "CloseMenuad", "yes", {"com.groundworks.cranes"}, {boats}},
      {"close, forced, both installed",
       "CloseMenuad",
       "yes",
       {"com.groundworks.cranes", "com.groundworks.harbour"},
       {}},
      {"close, \"Yes\" is not forced", "CloseMenuad", "Yes", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings, harness and doubles are built anew for each case, so neither installed apps nor
    // opened addresses carry over to the next.
    TestSettings settings;
    settings.set("remote.game_url", "https://config.test/game.json");
    settings.set("remote.common_url", "https://config.test/common.json");
    Harness h;
    Doubles doubles;
    for (const char* app : c.installed) doubles.packages.install(app);
    // The case's forceOpen text is spliced between quotes as it stands, so a value holding a quote
    // or a backslash would break the JSON.
    h.http.answer("https://config.test/game.json", 200,
                  std::string(R"({"d":[{"mkey":"needMenuAd","mvalues":"yes"},)") +
                      R"({"mkey":"showexternalad","mvalues":"com.groundworks.cranes"},)" +
                      R"({"mkey":"showexternalad2","mvalues":"com.groundworks.harbour"},)" +
                      R"({"mkey":"externalimage","mvalues":"https://cdn.test/promo.png"},)" +
                      R"({"mkey":"addtitle","mvalues":"Groundworks Cranes"},)" + R"({"mkey":"forceOpen","mvalues":")" +
                      c.forceOpen + R"("}]})");
    h.http.answer("https://config.test/common.json", 200, R"({"d":[]})");
    h.http.answer("https://cdn.test/promo.png", 200, "not a picture");  // shown all the same
    h.open(scenes::StartPosition);
    ASSERT_TRUE(h.runUntil([] { return GamePromotion::mee && GamePromotion::mee->GamePromotion_obj->activeSelf(); }, 3));
    GamePromotion& promotion = *GamePromotion::mee;
    EXPECT_EQ(promotion.AddTitleTxt.text, "Groundworks Cranes");
    // The configuration has no infomsg entry, and the text is then a single space, not an empty
    // string.
    EXPECT_EQ(promotion.InfoTxt.text, " ");
    EXPECT_EQ(promotion.MenuadUrl, cranes);
    // The undecodable download still leaves a picture object, only an empty one, so a null test
    // alone does not tell whether there is something to draw.
    ASSERT_NE(promotion.GameInfoImage, nullptr);
    EXPECT_TRUE(promotion.GameInfoImage->empty());
    EXPECT_FALSE(h.find("Logo"));
    // A second without input shows that the panel does not move on by itself, so the later change
    // of scene comes from the button.
    h.seconds(1);
    EXPECT_EQ(h.scene(), scenes::Start) << "the panel waits for the player";

    ASSERT_TRUE(promotion.callMethod(c.button));
    EXPECT_FALSE(promotion.GamePromotion_obj->activeSelf());
    EXPECT_EQ(h.urlOpener.opened(), c.opened);
    EXPECT_GE(h.runUntilScene(scenes::Splash, 0.1), 0);
  }
}

}  // namespace
