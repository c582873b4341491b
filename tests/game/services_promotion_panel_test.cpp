// The start scene's promotion panel on screen: it shows what GamePromotion holds (title, text,
// picture) and its two buttons are GamePromotion's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/flow/scene_names.h"
#include "src/scenes/prefabs/promotion_panel.h"
#include "src/services/game_promotion.h"
#include "tests/game/platform_servers.h"
#include "tests/game/services_fixture.h"

namespace {

using platform_test::TestSettings;
using services_test::Doubles;
using test::Harness;

// Starts the game's start scene on canned remote configuration, waits for the promotion panel and
// then checks its texts, picture slot and buttons. Promoted does the set-up in a fixed order:
// configuration addresses first, then the HTTP answers, and the scene last, so that its requests
// find replies waiting. Its wait can run out, so a test asserts opened before it touches
// GamePromotion::mee. The picture test swaps GameInfoImage on the live panel and steps one frame,
// after which the slot shows the new picture.
const std::string kCranes = "market://details?id=com.groundworks.cranes";

// The start scene with a promotion switched on; the panel is open when it returns.
struct Promoted {
  explicit Promoted(Harness& h) {
    settings.set("remote.game_url", "https://config.test/game.json");
    settings.set("remote.common_url", "https://config.test/common.json");
    h.http.answer(
        "https://config.test/game.json", 200,
        R"({"d":[{"mkey":"needMenuAd","mvalues":"yes"},{"mkey":"showexternalad","mvalues":"com.groundworks.cranes"},)"
        R"({"mkey":"externalimage","mvalues":"https://cdn.test/promo.png"},)"
        R"({"mkey":"addtitle","mvalues":"Groundworks Cranes"},)"
        R"({"mkey":"infomsg","mvalues":"Lift steel beams onto the tower. Free!"}]})");
    h.http.answer("https://config.test/common.json", 200, R"({"d":[]})");
    // The body cannot be decoded, so the panel opens with an empty slot and a test can put its own
    // picture there.
    h.http.answer("https://cdn.test/promo.png", 200, "not a picture");
    h.open(scenes::StartPosition);
    // mee is tested before it is followed, so the wait may begin before the panel's component
    // exists.
    opened = h.runUntil([] { return GamePromotion::mee && GamePromotion::mee->GamePromotion_obj->activeSelf(); }, 3);
  }
  TestSettings settings;
  Doubles doubles;
  bool opened = false;
};

std::string textOf(Harness& h, const char* name) { return h.find(name)->getComponent<eng::Text>()->text; }

// A picture with its top left corner red and the rest blue, rows from the top as downloaded.
std::shared_ptr<platform::Picture> picture(int w, int h) {
  auto p = std::make_shared<platform::Picture>();
  p->width = w;
  p->height = h;
  for (int i = 0; i < w * h; ++i) {
    // Only pixel 0, the first of the top row, is red. In a picture of one colour an upside down
    // result would go unnoticed.
    bool corner = i == 0;
    p->rgba.insert(p->rgba.end(), {uint8_t(corner ? 255 : 0), 0, uint8_t(corner ? 0 : 255), 255});
  }
  return p;
}

TEST(PromotionPanel, ShowsTheTitleAndTextOfThePromotionInTheFrameItOpens) {
  Harness h;
  Promoted p(h);
  ASSERT_TRUE(p.opened);
  EXPECT_EQ(textOf(h, "AddTitleTxt"), "Groundworks Cranes");
  EXPECT_EQ(textOf(h, "InfoTxt"), "Lift steel beams onto the tower. Free!");
  EXPECT_EQ(GamePromotion::mee->GameInfo.front(), h.find("GameInfo0"));
  EXPECT_EQ(h.find("GameInfo0")->getComponent<eng::Image>()->sprite, nullptr) << "the picture did not decode";
  EXPECT_FALSE(h.find("Logo"));
}

TEST(PromotionPanel, ThePictureKeepsItsShapeInItsBoxTheRightWayUp) {
  struct Case {
    int width, height;
    eng::Vec2 shown;
  };
  // The longer side becomes 340 and the other follows in proportion: 400x200 is scaled by 0.85 to
  // 340x170, 100x300 by 340/300 to about 113.3x340, and 64x64 is enlarged to 340x340.
  const std::vector<Case> cases = {{400, 200, {340, 170}}, {100, 300, {340.0f / 3, 340}}, {64, 64, {340, 340}}};
  Harness h;
  Promoted p(h);
  ASSERT_TRUE(p.opened);
  auto* image = h.find("GameInfo0")->getComponent<eng::Image>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    GamePromotion::mee->GameInfoImage = picture(c.width, c.height);
    h.frames(1);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->width(), c.width);
    EXPECT_EQ(image->sprite->height(), c.height);
    EXPECT_NEAR(image->rect().size.x, c.shown.x, 0.01f);
    EXPECT_NEAR(image->rect().size.y, c.shown.y, 0.01f);
    // The texture's rows run bottom up: the picture's first row is its last.
    const std::vector<uint8_t>& px = image->sprite->pixels();
    // Byte offset of the last row, at four bytes a pixel. For 400x200 that is 199 * 400 * 4 =
    // 318400, where red is 255; byte 0 belongs to a blue pixel, so its red is 0.
    size_t topLeft = size_t(c.height - 1) * size_t(c.width) * 4;
    EXPECT_EQ(px[topLeft], 255);
    EXPECT_EQ(px[0], 0);
  }
  // The slot still holds the last case's sprite here, so a null afterwards shows that it was
  // cleared.
  GamePromotion::mee->GameInfoImage = std::make_shared<platform::Picture>();
  h.frames(1);
  EXPECT_EQ(image->sprite, nullptr) << "an empty picture leaves an empty slot";
}

TEST(PromotionPanel, InstallAndCloseAreThePromotionsButtons) {
  struct Case {
    const char* button;
    std::vector<std::string> opened;
  };
  for (const Case& c : std::vector<Case>{{"PromotionInstall", {kCranes}}, {"PromotionClose", {}}}) {
    SCOPED_TRACE(c.button);
    // A fresh game for each button, because a press closes the panel and leaves the scene.
    Harness h;
    Promoted p(h);
    ASSERT_TRUE(p.opened);
    ASSERT_TRUE(h.press(c.button));
    EXPECT_FALSE(GamePromotion::mee->GamePromotion_obj->activeSelf());
    EXPECT_EQ(h.urlOpener.opened(), c.opened);
    EXPECT_GE(h.runUntilScene(scenes::Splash, 0.1), 0);
  }
}

}  // namespace
