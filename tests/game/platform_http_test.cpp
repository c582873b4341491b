// HTTP against a real HTTPS server on loopback: what the remote configuration and the promotion
// picture meet in the field, from a good answer to a server that never answers.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "src/platform/http.h"
#include "tests/game/platform_servers.h"
#include "tests/support/recording_platform.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using namespace platform_test;
using platform::CurlHttp;
using platform::HttpHandle;

// What the frames do: poll, then let time pass. False if not all finished within `maxSeconds`,
// a bound far beyond any configured time-out in these tests.
bool finish(platform::Http& http, const std::vector<HttpHandle>& requests, double maxSeconds = 20) {
  // The steady clock only moves forward, so a change of the system time cannot cut the wait short
  // or stretch it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  auto allDone = [&] {
    for (const HttpHandle& r : requests)
      if (!r->done()) return false;
    return true;
  };
  while (!allDone() && std::chrono::steady_clock::now() < deadline) {
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The state is asked again after the loop, so requests that finished in the very last pass still
  // count even if the deadline has gone by.
  return allDone();
}

// A 3x2 picture whose every pixel differs, so a row or channel mix-up shows.
const std::vector<uint8_t> kPixels = {
    255, 0,   0,   255, /**/ 0,   255, 0,   255, /**/ 0,  0,   255, 255,  // top row
    10,  20,  30,  40,  /**/ 200, 100, 50,  128, /**/ 0,  0,   0,   0,    // bottom row
};

// The writer hands its output to the callback, which appends it, so the picture is complete
// however many pieces it comes in. The row stride is four bytes per pixel, 12 bytes for a width of
// 3.
std::string pngOf(const std::vector<uint8_t>& rgba, int w, int h) {
  std::string out;
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(size)); },
                         &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

class HttpTest : public testing::Test {
 protected:
  HttpTest() {
    // The client accepts the test server only because its certificate is signed by the CA named
    // here. This has to be set before a test makes its first request.
    settings.set("http.ca_file", certs.ca().string());
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before any test can ask for the picture.
    std::ofstream(folder.path() / "promo.png", std::ios::binary) << pngOf(kPixels, 3, 2);
  }

  // This runs while the server member is still being constructed, so it may use only members
  // declared before it. It needs the folder, and for the picture it passes on the path, not the
  // contents.
  nlohmann::json routes() const {
    return {
        {"/config.json", {{"status", 200}, {"body", kConfig}, {"content_type", "application/json"}}},
        {"/broken", {{"status", 500}, {"body", kErrorPage}, {"content_type", "text/html"}}},
        {"/hang", {{"hang", true}}},
        {"/promo.png", {{"body_file", (folder.path() / "promo.png").string()}, {"content_type", "image/png"}}},
    };
  }

  static constexpr const char* kConfig = R"({"promo":{"enabled":true,"url":"https://example.com/p.png"}})";
  static constexpr const char* kErrorPage = "<html><body><h1>500 Internal Server Error</h1></body></html>";

  // The order of these members matters. The certificates are written into the folder, and the
  // server needs the certificates, the routes and the folder. Destruction runs the other way
  // round, so the server goes before the files it uses.
  TempFolder folder;
  TestSettings settings;
  TestCerts certs = makeTestCerts(folder.path() / "ca", {"wronghost=wrong.example"});
  HttpsServer server{certs, "server", routes(), folder.path()};
};

TEST_F(HttpTest, AnswersComeWithTheirStatusAndBodyWhateverTheStatus) {
  struct Case {
    const char* path;
    long status;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"/config.json", 200, kConfig},
      {"/broken", 500, kErrorPage},  // an error page is an answer: the game decides what to do with it
      {"/missing", 404, "not found: /missing"},
  };
  CurlHttp http;
  std::vector<HttpHandle> requests;
  // All requests are started before the first poll, so the answers may come in any order. The
  // handles keep the order of the cases, which is how the loop below pairs them.
  for (const Case& c : cases) requests.push_back(http.get(server.url(c.path)));  // all at once
  ASSERT_TRUE(finish(http, requests));
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].path);
    const HttpHandle& r = requests[i];
    // failed() stands for a missing answer, not for a bad status, so 500 and 404 must both leave
    // it false.
    EXPECT_FALSE(r->failed()) << r->error();
    EXPECT_EQ(r->status(), cases[i].status);
    EXPECT_EQ(r->body(), cases[i].body);
  }
  // A finished request must no longer be counted as running, even while the test still holds its
  // handle.
  EXPECT_EQ(http.running(), 0);
}

TEST_F(HttpTest, NoAnswerIsANetworkFailure) {
  // The time-out is set before the client exists and before any request is made, so it holds for
  // all three cases.
  settings.set("http.timeout_s", "1");
  // The object has to live until the requests are over, since it is what keeps the port refusing
  // connections.
  RefusingPort refusing;
  struct Case {
    const char* name;
    std::string url;
    const char* errorPart;
  };
  const std::vector<Case> cases = {
      {"server never answers", server.url("/hang"), "Timeout"},
      {"connection refused", "https://127.0.0.1:" + std::to_string(refusing.port()) + "/", "connect"},
      {"no such host", "https://groundworks-test.invalid/config.json", ""},
  };
  CurlHttp http;
  std::vector<HttpHandle> requests;
  for (const Case& c : cases) requests.push_back(http.get(c.url));
  // With a 1 s time-out even the hanging server must be given up on well within this.
  ASSERT_TRUE(finish(http, requests, 15));
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const HttpHandle& r = requests[i];
    EXPECT_TRUE(r->failed());
    // A status of 0 tells a request that got no answer apart from one that was answered with an
    // error.
    EXPECT_EQ(r->status(), 0);
    EXPECT_TRUE(r->body().empty());
    // The text for the unknown host is empty and matches any message, because the wording of a
    // failed lookup is not fixed. That case rests on the other three checks.
    EXPECT_NE(r->error().find(cases[i].errorPart), std::string::npos) << r->error();
  }
}

TEST_F(HttpTest, ServerCertificatesAreChecked) {
  TestCerts otherCa = makeTestCerts(folder.path() / "other-ca");
  // This certificate has the same name as the good one but is signed by a second CA that the
  // client was not given, so only the signature check can turn it down.
  HttpsServer untrusted(otherCa, "server", routes(), folder.path() / "other-ca");
  // This one is signed by the CA the client knows, but was issued for wrong.example. It passes the
  // signature check and has to be turned down by the host name.
  HttpsServer wrongHost(certs, "wronghost", routes(), folder.path());
  struct Case {
    const char* name;
    std::string url;
  };
  const std::vector<Case> cases = {
      {"signed by a CA we do not trust", untrusted.url("/config.json")},
      {"trusted CA, but for another host", wrongHost.url("/config.json")},
  };
  CurlHttp http;
  std::vector<HttpHandle> requests;
  for (const Case& c : cases) requests.push_back(http.get(c.url));
  ASSERT_TRUE(finish(http, requests));
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_TRUE(requests[i]->failed());
    // Both servers would answer this path with the configuration, so an empty body shows that the
    // connection ended before any content was handed over.
    EXPECT_TRUE(requests[i]->body().empty());
    EXPECT_NE(requests[i]->error().find("certificate"), std::string::npos) << requests[i]->error();
  }
}

TEST_F(HttpTest, AnEmptyAddressFailsAtOnceForTheOfflineBuild) {
  CurlHttp http;
  HttpHandle r = http.get("");
  EXPECT_TRUE(r->done());  // no poll needed: the loading screen goes on in the same frame
  EXPECT_TRUE(r->failed());
  // No transfer was started for the empty address, so there is nothing to poll or to clean up.
  EXPECT_EQ(http.running(), 0);
}

// libcurl (and the TLS libraries under it, megabytes of memory) is opened by the first request
// that goes out, never by a run whose requests all fail before a connection.
TEST_F(HttpTest, TheNetworkLibraryOpensAtTheFirstRequestThatGoesOut) {
  auto curlMapped = [] {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (lib) dlclose(lib);
    return lib != nullptr;
  };
  ASSERT_FALSE(curlMapped()) << "the test process links libcurl itself";
  CurlHttp http;
  for (const char* offline : {"", "http://127.0.0.1:1/config.json"}) EXPECT_TRUE(http.get(offline)->failed());
  EXPECT_FALSE(curlMapped());
  HttpHandle r = http.get(server.url("/config.json"));
  EXPECT_TRUE(curlMapped());
  ASSERT_TRUE(finish(http, {r}));
  EXPECT_EQ(r->body(), kConfig);
}

// Nothing but HTTPS is fetched: any other address fails at once, with one log line, before
// anything connects (a plain listener on loopback sees no one); a redirect may not leave HTTPS.
TEST_F(HttpTest, OnlyHttpsAddressesAreFetched) {
  ListeningPort plain;
  std::string at = "127.0.0.1:" + std::to_string(plain.port());
  const std::string refused[] = {
      "http://" + at + "/config.json",
      "HTTP://" + at + "/config.json",
      at + "/config.json",
      "//" + at + "/config.json",
      "ftp://" + at + "/",
      "telnet://" + at,
      "file:///etc/hostname",
      " https://" + at + "/",
      "https://",
  };
  CurlHttp http;
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    eng::LogCapture log;
    HttpHandle r = http.getPicture(url);
    EXPECT_TRUE(r->failed());  // at once, without a poll
    EXPECT_EQ(r->error(), platform::kNotHttps);
    EXPECT_EQ(http.running(), 0);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.hasPart("refused: not an HTTPS address"));
  }
  // HTTPS in any case, and through a redirect that stays on it, is fetched; a redirect to plain
  // HTTP is not followed, even to a server that is there.
  HttpsServer moving(certs, "server",
                     {{"/config.json", {{"body", kConfig}}},
                      {"/moved", {{"status", 301}, {"location", server.url("/config.json")}}},
                      {"/off", {{"status", 302}, {"location", "http://" + at + "/config.json"}}}},
                     folder.path());
  std::string upper = moving.url("/config.json").replace(0, 5, "HTTPS");
  HttpHandle capitals = http.get(upper), moved = http.get(moving.url("/moved")), off = http.get(moving.url("/off"));
  ASSERT_TRUE(finish(http, {capitals, moved, off}, 15));
  for (const HttpHandle& r : {capitals, moved}) {
    SCOPED_TRACE(r->url());
    EXPECT_EQ(r->status(), 200) << r->error();
    EXPECT_EQ(r->body(), kConfig);
  }
  EXPECT_TRUE(off->failed());
  EXPECT_NE(off->error().find("Protocol"), std::string::npos) << off->error();
  EXPECT_FALSE(plain.connected()) << "something connected to the plain HTTP port";
}

TEST_F(HttpTest, PicturesAreDecodedOnlyFromAGoodAnswer) {
  CurlHttp http;
  HttpHandle promo = http.getPicture(server.url("/promo.png"));
  HttpHandle notAPicture = http.getPicture(server.url("/config.json"));
  HttpHandle errorPage = http.getPicture(server.url("/broken"));
  ASSERT_TRUE(finish(http, {promo, notAPicture, errorPage}));

  ASSERT_FALSE(promo->failed()) << promo->error();
  EXPECT_EQ(promo->picture().width, 3);
  EXPECT_EQ(promo->picture().height, 2);
  // PNG is lossless, so the decoded bytes must equal the source exactly. The half and fully
  // transparent pixels would also show colours that had been multiplied by their alpha.
  EXPECT_EQ(promo->picture().rgba, kPixels);
  EXPECT_TRUE(promo->error().empty());

  // An answer that is not a picture is no network failure. The caller sees it by the empty
  // picture, and the reason is in error() although failed() is false.
  for (const HttpHandle& r : {notAPicture, errorPage}) {
    SCOPED_TRACE(r->url());
    EXPECT_FALSE(r->failed());  // the server did answer
    EXPECT_TRUE(r->picture().empty());
    EXPECT_FALSE(r->error().empty());
  }
}

TEST(RecordingHttpTest, AnswersFromItsTableAtTheNextPollAndKeepsEveryRequest) {
  test::RecordingHttp http;
  // The table is filled before the requests are made. Each address gets one kind of outcome: an
  // answer, a network failure or silence.
  http.answer("https://cfg/game.json", 200, "{}");
  http.answer("https://cfg/promo.png", 200, pngOf(kPixels, 3, 2));
  http.failNetwork("https://cfg/down", "connection refused");
  http.hang("https://cfg/silent");

  HttpHandle game = http.get("https://cfg/game.json");
  HttpHandle promo = http.getPicture("https://cfg/promo.png");
  HttpHandle down = http.get("https://cfg/down");
  HttpHandle silent = http.get("https://cfg/silent");
  HttpHandle unknown = http.get("https://cfg/unknown");
  EXPECT_FALSE(game->done());  // like a real server, never within the frame that asked
  http.poll();

  EXPECT_EQ(game->status(), 200);
  EXPECT_EQ(game->body(), "{}");
  EXPECT_EQ(promo->picture().rgba, kPixels);
  EXPECT_TRUE(down->failed());
  EXPECT_EQ(down->error(), "connection refused");
  // A request set to hang stays open after the poll, which lets a test play through a server that
  // never replies.
  EXPECT_FALSE(silent->done());
  // An address with no entry fails like a dead network, so a forgotten entry shows up in a test
  // and does not leave it waiting.
  EXPECT_TRUE(unknown->failed());
  // Every request is kept in the order it was made, including the one still open and the one with
  // no entry, so index 1 is the picture.
  ASSERT_EQ(http.sent().size(), 5u);
  EXPECT_EQ(http.sent()[1].url, "https://cfg/promo.png");
  EXPECT_EQ(http.sent()[1].kind, platform::HttpKind::Picture);
}

}  // namespace
