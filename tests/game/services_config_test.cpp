// The remote configuration from the start scene's point of view: real documents from a real
// HTTPS server on loopback, the values they leave in the ad hub, the log lines of each outcome,
// and that the start scene always goes on to the splash scene, whatever the server does.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "src/flow/scene_names.h"
#include "src/platform/platform.h"
#include "src/services/game_promotion.h"
#include "src/services/json_reader.h"
#include "src/services/ventro_data.h"
#include "src/state/prefs_keys.h"
#include "tests/game/platform_servers.h"
#include "tests/game/services_fixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using namespace platform_test;
using services_test::Doubles;
using services_test::runUntilReal;
using test::Harness;
using Fields = std::map<std::string, std::string>;

// Default stream formatting drops trailing zeros, so 2.5f reads "2.5" and 30 reads "30", as the
// case tables spell them; std::to_string would give "2.500000" and no comparison would match.
std::string number(float f) {
  std::ostringstream s;
  s << f;
  return s.str();
}

// Every configuration field of the hub, as text.
Fields configuration() {
  using V = VentroData;
  // The keys are the hub's field names, which differ from the document's: a record "AddtoAddDelay"
  // lands in MAddDelay, "Ratenum" in RateAtNum, "showexternalad" in MenuAdUrl and "externalimage"
  // in MenuAdImage. The tables of changes must use the names given here.
  return {
      {"NeedMenuAd", V::hub().NeedMenuAd},
      {"NeedBannerAd", V::hub().NeedBannerAd},
      {"forceOpen", V::hub().forceOpen},
      {"isinSale", V::hub().isinSale},
      {"infomsg", V::hub().infomsg},
      {"showads", V::hub().showads},
      {"NeedRate", V::hub().NeedRate},
      {"policylink", V::hub().policylink},
      {"ProirtyOrder", V::hub().ProirtyOrder},
      {"Reward_ProirtyOrder", V::hub().Reward_ProirtyOrder},
      {"RateAtNum", std::to_string(V::hub().RateAtNum)},
      {"MAddDelay", number(V::hub().MAddDelay)},
      {"AddDelay_lc", number(V::hub().AddDelay_lc)},
      {"AddDelay_ls", number(V::hub().AddDelay_ls)},
      {"AddDelay_lf", number(V::hub().AddDelay_lf)},
      {"MenuAdUrl", V::hub().MenuAdUrl},
      {"MenuAd2Url", V::hub().MenuAd2Url},
      {"MenuAdImage", V::hub().MenuAdImage},
      {"addtitle", V::hub().addtitle},
      {"IsNetAvailable", JsonReader::IsNetAvailable ? "true" : "false"},
  };
}

// Takes `base` by value, so the caller's defaults stay as they were. A name that `base` lacks is
// added, so a misspelt field in a table makes the comparison fail instead of passing unnoticed.
Fields with(Fields base, const Fields& changes) {
  for (const auto& [k, v] : changes) base[k] = v;
  return base;
}

// A plain picture with all four channels of every pixel at 200; the tests look at its size alone.
// The callback appends to the string behind `ctx`, so it does not matter in how many pieces the
// writer delivers the data.
std::string pngOf(int w, int h) {
  std::vector<uint8_t> rgba(size_t(w * h * 4), 200);
  std::string out;
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(size)); },
                         &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

// The body goes out labelled as JSON whatever it holds, so the HTML error pages below differ from
// a real document by their text and not by their content type.
nlohmann::json answer(int status, std::string body) {
  return {{"status", status}, {"body", std::move(body)}, {"content_type", "application/json"}};
}

// A document of the usual shape from (key, value-as-JSON) records in order.
std::string document(const std::vector<std::pair<std::string, std::string>>& records) {
  // Values are pasted in as they stand, so the caller picks the JSON type: q("4") makes a string
  // and a bare "3" a number. An empty list still gives a valid document, {"data":[]}.
  std::string out = R"({"data":[)";
  for (size_t i = 0; i < records.size(); ++i) {
    if (i) out += ',';
    out += R"({"mkey":")" + records[i].first + R"(","mvalues":)" + records[i].second + "}";
  }
  return out + "]}";
}

// Adds the quotes and escapes nothing, so the text must not hold a quote or a backslash.
std::string q(std::string_view s) { return std::string("\"").append(s).append("\""); }

// The server path of case i's document `file`.
std::string route(size_t i, std::string_view file) {
  // The index keeps the cases apart on one shared server: case 3 asks for "/3/game.json" and
  // "/3/common.json".
  return std::string("/").append(std::to_string(i)).append("/").append(file);
}

// Hands the path back so that a folder can be created inside a constructor's argument list; one
// that already exists is fine.
fs::path made(fs::path folder) {
  fs::create_directories(folder);
  return folder;
}

// The temporary stream is closed at the end of its statement, so the file is complete before its
// path is handed to the server.
fs::path pictureFile(const fs::path& folder) {
  std::ofstream(folder / "promo.png", std::ios::binary) << pngOf(3, 2);
  return folder / "promo.png";
}

// The order of the members matters: the certificates are written into the folder, and the server
// needs both. Destruction runs the other way, so the server goes before the folder it reads from.
class RemoteConfiguration : public testing::Test {
 protected:
  TempFolder folder;
  TestCerts certs = makeTestCerts(folder.path() / "ca");
  HttpsServer pictures{certs,
                       "server",
                       {{"/promo.png", {{"body_file", pictureFile(folder.path()).string()}, {"content_type", "image/png"}}}},
                       made(folder.path() / "pictures")};
};

// An aggregate filled by position in the table below. The two flags at the end have defaults, so
// an entry that stops at `absent` means no promotion panel and adverts set up.
struct Case {
  const char* name;
  nlohmann::json main;    // the main document's route; null: no address set (offline)
  nlohmann::json common;  // the common document's route; null: none
  Fields changes;         // the fields that end up other than the built-in defaults
  std::vector<std::string> lines;  // log lines there exactly
  std::vector<std::string> parts;  // texts some log line holds
  std::vector<std::string> absent;  // texts no log line holds
  bool promotion = false;  // the panel shows; the test presses its open button
  bool adsSetUp = true;    // the hub was handed the configuration: first-launch defaults follow
};

TEST_F(RemoteConfiguration, EveryOutcomeLeavesTheRightValuesAndGoesOnToTheSplash) {
  // The address is known once the fixture's server is up, so the documents that carry it are built
  // at run time.
  const std::string picture = pictures.url("/promo.png");
  // With "no" the promotion fields can still be filled: showexternalad2 reaches MenuAd2Url. The
  // unknown key is logged like the others and changes no field.
  const std::string promoOff = document({{"needMenuAd", q("no")},
                                         {"isinSale", q("yes")},
                                         {"showads", q("yes")},
                                         {"NeedRate", q("yes")},
                                         {"ProirtyOrder", q("A_U")},
                                         {"AddDelay_lc", q("2.5")},
                                         {"AddDelay_ls", q("0.05")},
                                         {"showexternalad2", q("com.groundworks.harbour")},
                                         {"unknownKey", q("ignored")}});
  // The text "null" as the app sends the reader to the common document for it. That document's
  // title then replaces this one, while infomsg, which it does not carry, stays "Try it".
  const std::string promoFromCommon = document({{"needMenuAd", q("yes")},
                                                {"showexternalad", q("null")},
                                                {"addtitle", q("Our own title")},
                                                {"infomsg", q("Try it")}});
  const std::string common = document({{"showexternalad", q("com.groundworks.cranes")},
                                       {"showexternalad2", q("com.groundworks.harbour")},
                                       {"externalimage", q(picture)},
                                       {"addtitle", q("Groundworks Cranes")},
                                       {"isinSale", q("yes")}});  // not a key of the common document
  // Names its own app and picture, so the common document must not replace either of them, nor
  // bring in its title.
  const std::string promoOwn = document({{"needMenuAd", q("yes")},
                                         {"showexternalad", q("com.own.promo")},
                                         {"externalimage", q(picture)}});
  // Both ProirtyOrder records are logged, first A and then U_A, and the field ends as U_A. The
  // record between them shows that the repeat does not disturb its neighbours.
  const std::string twice = document({{"ProirtyOrder", q("A")}, {"isinSale", q("yes")}, {"ProirtyOrder", q("U_A")}});
  // Unquoted values, where the other documents send their numbers as strings; the reader has to
  // take both forms.
  const std::string numbers = document({{"Ratenum", "3"}, {"AddtoAddDelay", "30"}, {"AddDelay_lf", "0.5"}});
  // The value is stored as written, but the comparison with "yes" is exact, so neither the panel
  // nor the request for the common document follows.
  const std::string capitalYes = document({{"needMenuAd", q("Yes")}, {"showexternalad", q("null")}});
  const std::string errorPage = document({{"isinSale", q("yes")}, {"Ratenum", q("4")}});

  // Spaces in the log texts count. "Download Json success" is the line of the main document; the
  // later stages add a space and the app, or two spaces and the picture's address. Listing
  // "Download Json success " with its trailing space as absent therefore rules out the later
  // stages while the plain line may still be there.
  std::vector<Case> cases = {
      {"offline: no address",
       nullptr,
       nullptr,
       {},
       {"Download Error: no address set (offline)", "Using stale data version: "},
       {},
       {"Download Json success"},
       false,
       false},
      {"promotion off",
       answer(200, promoOff),
       nullptr,
       {{"NeedMenuAd", "no"},
        {"isinSale", "yes"},
        {"showads", "yes"},
        {"NeedRate", "yes"},
        {"ProirtyOrder", "A_U"},
        {"AddDelay_lc", "2.5"},
        {"AddDelay_ls", "0.05"},
        {"MenuAd2Url", "com.groundworks.harbour"},
        {"IsNetAvailable", "true"}},
       {"Download Json success", "Data: " + promoOff, "isinSale  == yes", "unknownKey  == ignored"},
       {},
       {"Download Error"}},
      {"promotion on, the app from the common document",
       answer(200, promoFromCommon),
       answer(200, common),
       {{"NeedMenuAd", "yes"},
        {"MenuAdUrl", "com.groundworks.cranes"},
        {"MenuAd2Url", "com.groundworks.harbour"},
        {"MenuAdImage", picture},
        {"addtitle", "Groundworks Cranes"},
        {"infomsg", "Try it"},
        {"IsNetAvailable", "true"}},
       {"Download Json success", "Download Json success null", "Download Json success  " + picture,
        "start data " + picture, "isinSale  == yes"},
       {},
       {},
       true},
      {"promotion on, the game's own app: the common values are not taken",
       answer(200, promoOwn),
       answer(200, common),
       {{"NeedMenuAd", "yes"}, {"MenuAdUrl", "com.own.promo"}, {"MenuAdImage", picture}, {"IsNetAvailable", "true"}},
       {"Download Json success com.own.promo", "Download Json success  " + picture},
       {},
       {"Groundworks Cranes"},
       true},
      {"the game's own app and a common document that is not JSON: on without the promotion",
       answer(200, promoOwn),
       answer(200, "<html>Bad Gateway</html>"),
       {{"NeedMenuAd", "yes"}, {"MenuAdUrl", "com.own.promo"}, {"MenuAdImage", picture}, {"IsNetAvailable", "true"}},
       {"Download Json success com.own.promo"},
       {"Configuration unusable"},
       {"Download Json success  "}},
      {"a key given twice: the later wins",
       answer(200, twice),
       nullptr,
       {{"ProirtyOrder", "U_A"}, {"isinSale", "yes"}, {"IsNetAvailable", "true"}},
       {"ProirtyOrder  == A", "ProirtyOrder  == U_A"},
       {},
       {}},
      {"numbers as JSON numbers",
       answer(200, numbers),
       nullptr,
       {{"RateAtNum", "3"}, {"MAddDelay", "30"}, {"AddDelay_lf", "0.5"}, {"IsNetAvailable", "true"}},
       {"Ratenum  == 3", "AddtoAddDelay  == 30"},
       {},
       {}},
      {"\"Yes\" is not \"yes\": no promotion, no common document",
       answer(200, capitalYes),
       answer(200, common),
       {{"NeedMenuAd", "Yes"}, {"MenuAdUrl", "null"}, {"IsNetAvailable", "true"}},
       {"Download Json success"},
       {},
       {"Download Json success ", "common.json"}},
      {"HTTP 500 with a document: applied",
       answer(500, errorPage),
       nullptr,
       {{"isinSale", "yes"}, {"RateAtNum", "4"}, {"IsNetAvailable", "true"}},
       {"Data: " + errorPage},
       {},
       {}},
      {"a server that never answers: offline",
       {{"hang", true}},
       nullptr,
       {},
       {"Using stale data version: "},
       {"Download Error: Timeout"},
       {"Download Json success"},
       false,
       false},
      {"a body that is not JSON: on with the defaults",
       answer(503, "<html>Service Unavailable</html>"),
       nullptr,
       {{"IsNetAvailable", "true"}},
       {"Download Json success", "Data: <html>Service Unavailable</html>"},
       {"Configuration unusable"},
       {}},
  };

  // One server carries the routes of all cases, so they must be complete before it starts. A null
  // document simply gets no route.
  nlohmann::json routes = nlohmann::json::object();
  for (size_t i = 0; i < cases.size(); ++i) {
    if (!cases[i].main.is_null()) routes[route(i, "game.json")] = cases[i].main;
    if (!cases[i].common.is_null()) routes[route(i, "common.json")] = cases[i].common;
  }
  // Uses the same certificates as the picture server, so one CA file covers both, but a folder of
  // its own to keep their files apart.
  HttpsServer server(certs, "server", routes, made(folder.path() / "config"));

  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    TestSettings settings;
    // The client is the real one and checks certificates, so it has to be told about the CA that
    // signed the test servers'.
    settings.set("http.ca_file", certs.ca().string());
    // Keeps the case of the hanging server short: it gives up after about a second, well inside
    // the 20 seconds allowed for reaching the splash.
    settings.set("http.timeout_s", "1");
    settings.set("ads.interstitial_unit", "hub-interstitial");
    settings.set("ads.banner_unit", "hub-banner");
    // Leaving this address out is what makes the offline case. The common address is set in every
    // case, so where no common request is expected, that is the reader's decision and not for want
    // of an address.
    if (!c.main.is_null()) settings.set("remote.game_url", server.url(route(i, "game.json")));
    settings.set("remote.common_url", server.url(route(i, "common.json")));
    platform::CurlHttp http;
    Harness h;
    Doubles doubles;
    // HTTP alone is the real thing; the other three stay the harness's own, so the opened
    // addresses can be read back below. `http` is declared before the harness and so outlives it.
    platform::install({.http = &http, .mailer = &h.mailer, .urlOpener = &h.urlOpener, .notifications = &h.notifications});
    // Taken before the scene opens, while no document can have arrived yet, so the comparison
    // below shows exactly what the documents changed.
    const Fields defaults = configuration();

    h.open(scenes::StartPosition);
    if (c.promotion) {
      // `mee` is tested first because it can be null while the documents are still under way.
      ASSERT_TRUE(runUntilReal(h, [] { return GamePromotion::mee && GamePromotion::mee->GamePromotion_obj->activeSelf(); }, 20));
      GamePromotion& promotion = *GamePromotion::mee;
      EXPECT_EQ(h.scene(), scenes::Start) << "the panel holds the start scene";
      EXPECT_EQ(promotion.AddTitleTxt.text, VentroData::hub().addtitle);
      EXPECT_EQ(promotion.InfoTxt.text, VentroData::hub().infomsg);
      ASSERT_NE(promotion.GameInfoImage, nullptr);
      // 3 by 2 is the size that pngOf was asked for, which shows that the served picture was
      // fetched and decoded.
      EXPECT_EQ(promotion.GameInfoImage->width, 3);
      EXPECT_EQ(promotion.GameInfoImage->height, 2);
      // The test plays the player here: the panel is still holding the start scene, and the splash
      // is expected only after this press.
      promotion.OpenUrl();
      EXPECT_EQ(h.urlOpener.opened(), std::vector<std::string>{"market://details?id=" + VentroData::hub().MenuAdUrl});
    }
    // The 20 is game time, but runUntilReal sleeps a frame for each frame it steps, so the real
    // server gets at least as long on the wall clock.
    ASSERT_TRUE(runUntilReal(h, [&] { return h.scene() == scenes::Splash; }, 20));
    EXPECT_FALSE(h.find("Logo")) << "hidden before the start scene was left";

    // Compares the whole map, so a field that changed without being listed fails the case as well.
    // With no changes listed, as when offline, everything must still equal the defaults.
    EXPECT_EQ(configuration(), with(defaults, c.changes));
    for (const std::string& line : c.lines) EXPECT_TRUE(h.log.has(line)) << line;
    for (const std::string& part : c.parts) EXPECT_TRUE(h.log.hasPart(part)) << part;
    for (const std::string& part : c.absent) EXPECT_FALSE(h.log.hasPart(part)) << part;

    // Six seconds after the configuration the hub writes the first-launch defaults and asks for
    // its banner if the configuration wants one; offline it never does.
    h.seconds(7);
    // Seven seconds are past the hub's six. None of these cases ends with isinSale at "no", the
    // one value that would store "yes" here, so a configured run stores "no"; offline the key does
    // not exist and reads as empty.
    EXPECT_EQ(h.prefs.hasKey(keys::adsbuyed), c.adsSetUp);
    EXPECT_EQ(h.prefs.getString(keys::adsbuyed), c.adsSetUp ? "no" : "");
    // Counted by ad unit, so a banner that some other screen creates through the same double does
    // not count.
    int hubBanners = 0;
    for (const auto& b : doubles.ads.banners) hubBanners += b->adUnitId() == "hub-banner";
    EXPECT_EQ(hubBanners, VentroData::hub().showads == "yes" ? 1 : 0);
    // Setting the adverts up may load them but must not put an interstitial or a video on the
    // screen.
    EXPECT_EQ(doubles.ads.shows(), 0);
    EXPECT_TRUE(doubles.video.shows.empty());
  }
}

// Documents that are not ours, served as a recording server would: whatever was applied before
// the fault stays, and the start scene goes on with the adverts set up as far as that allows.
TEST(RemoteConfigurationFaults, ABrokenDocumentKeepsWhatCameBeforeTheFaultAndGoesOn) {
  // The documents are raw text here, because the helper that builds well-formed ones cannot
  // express these faults.
  struct Case {
    const char* name;
    std::string main;
    std::string common;  // empty: the common request fails at network level
    Fields changes;
  };
  // Switches the promotion on and names no app of its own, which makes the reader ask for the
  // common document.
  const std::string withCommon = R"({"d":[{"mkey":"needMenuAd","mvalues":"yes"},{"mkey":"showexternalad","mvalues":"null"}]})";
  // Records are applied one at a time, in order, up to the first that fails. In the number case
  // AddDelay_lc becomes 3, "three" stops the reading, and the isinSale record after it no longer
  // counts. In the case of two lists, a reader that sorted the members by name would take
  // "another" and set showads instead of isinSale.
  const std::vector<Case> cases = {
      {"a record without mkey",
       R"({"d":[{"mkey":"isinSale","mvalues":"yes"},{"key":"showads","mvalues":"yes"},{"mkey":"NeedRate","mvalues":"yes"}]})", "",
       {{"isinSale", "yes"}}},
      {"a record without mvalues", R"({"d":[{"mkey":"isinSale","mvalues":"yes"},{"mkey":"showads"}]})", "",
       {{"isinSale", "yes"}}},
      {"a number that does not read",
       R"({"d":[{"mkey":"AddDelay_lc","mvalues":"3"},{"mkey":"Ratenum","mvalues":"three"},{"mkey":"isinSale","mvalues":"yes"}]})", "",
       {{"AddDelay_lc", "3"}}},
      {"no record list", R"({"d":"records"})", "", {}},
      {"an empty document", R"({})", "", {}},
      {"the record list is the first member as written, not in name order",
       R"({"zrecords":[{"mkey":"isinSale","mvalues":"yes"}],"another":[{"mkey":"showads","mvalues":"yes"}]})", "",
       {{"isinSale", "yes"}}},
      {"a root list holding the record list", R"([[{"mkey":"isinSale","mvalues":"yes"}]])", "", {{"isinSale", "yes"}}},
      {"the common document does not come", withCommon, "", {{"NeedMenuAd", "yes"}, {"MenuAdUrl", "null"}}},
      {"the common document is not JSON", withCommon, "Bad Gateway", {{"NeedMenuAd", "yes"}, {"MenuAdUrl", "null"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSettings settings;
    // These addresses are answered by the harness's own HTTP double, so no server is needed and
    // plain game-time stepping is enough.
    settings.set("remote.game_url", "https://config.test/game.json");
    settings.set("remote.common_url", "https://config.test/common.json");
    Harness h;
    Doubles doubles;
    h.http.answer("https://config.test/game.json", 200, c.main);
    if (!c.common.empty()) h.http.answer("https://config.test/common.json", 200, c.common);
    Fields defaults = configuration();
    h.open(scenes::StartPosition);
    ASSERT_GE(h.runUntilScene(scenes::Splash, 5), 0);
    EXPECT_FALSE(GamePromotion::mee) << "the start scene is gone";
    // IsNetAvailable is expected to be true in every case, even for the empty document: it tells
    // that an answer came, not that the answer was usable.
    EXPECT_EQ(configuration(), with(defaults, with({{"IsNetAvailable", "true"}}, c.changes)));
    h.seconds(7);
    // "rated" is one of the first-launch defaults the hub writes six seconds after it gets its
    // configuration, so its presence shows that the fault did not keep the hub from being set up.
    EXPECT_EQ(h.prefs.getString(keys::rated), "false") << "the adverts were set up all the same";
  }
}

// Given up on the wall clock (time-out 1 s plus the grace), never on the game's: a headless run
// steps game time far faster than a real server answers.
TEST(RemoteConfigurationFaults, AServerThatNeverAnswersIsGivenUpOnTheWallClockWhateverTheHttpFacilityDoes) {
  TestSettings settings;
  settings.set("remote.game_url", "https://config.test/game.json");
  settings.set("http.timeout_s", "1");
  Harness h;
  Doubles doubles;
  // The double neither answers nor times out by itself, so the limit has to come from the reader's
  // side.
  h.http.hang("https://config.test/game.json");
  h.open(scenes::StartPosition);
  // Steps twelve game seconds without sleeping. A limit of one second counted in game time would
  // have expired long before, so still being in the start scene shows which clock is used.
  h.seconds(12);
  EXPECT_EQ(h.scene(), scenes::Start) << "twelve seconds of game time in a moment of real time";
  // From here on each frame also sleeps, which lets the wall clock reach the limit.
  ASSERT_TRUE(runUntilReal(h, [&] { return h.scene() == scenes::Splash; }, 30));
  EXPECT_FALSE(JsonReader::IsNetAvailable.get());
  // A different text from the "Timeout" that the real client reports, so it tells that the
  // reader's own limit ended the wait.
  EXPECT_TRUE(h.log.hasPart("Download Error: no answer within"));
  EXPECT_TRUE(h.log.has("Using stale data version: "));
}

TEST(RemoteConfigurationFaults, TheMainDocumentIsAskedForOnceAndTheCommonOneOnlyWithThePromotion) {
  for (bool promotion : {false, true}) {
    SCOPED_TRACE(promotion ? "promotion on" : "promotion off");
    TestSettings settings;
    settings.set("remote.game_url", "https://config.test/game.json");
    settings.set("remote.common_url", "https://config.test/common.json");
    Harness h;
    Doubles doubles;
    // The app is named in both rounds, so needMenuAd alone decides: with "yes" the common document
    // is asked for even though the game already has its own app.
    h.http.answer("https://config.test/game.json", 200,
                  document({{"needMenuAd", q(promotion ? "yes" : "no")}, {"showexternalad", q("com.groundworks.cranes")}}));
    // Holds no records, so it cannot supply a picture address.
    h.http.answer("https://config.test/common.json", 200, document({}));
    h.open(scenes::StartPosition);
    h.seconds(3);
    std::vector<std::string> urls;
    for (const auto& s : h.http.sent()) urls.push_back(s.url);
    std::vector<std::string> expected = {"https://config.test/game.json"};
    if (promotion) expected.push_back("https://config.test/common.json");
    if (promotion) expected.push_back("false");  // the picture address the game's document left at its default
    // Compares the full list in order, so a repeated request or one sent too early fails too.
    EXPECT_EQ(urls, expected);
  }
}

}  // namespace
