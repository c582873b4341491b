/*
 * Draws the desktop build's banner, interstitial, video advert, dialog and toast over the game.
 * buildDesktopOverlays makes the parts once, hidden, on a single canvas; from then on OverlaySync
 * calls DesktopOverlays::sync, which copies the platform objects' current state into them. The
 * buttons hide nothing themselves: they pass a dismissal or an answer to the platform object, and
 * a later sync shows the result. While an interstitial or a video is up, cover suspends the world
 * and mutes the audio, and it undoes both afterwards.
 */
#include "src/scenes/overlays.h"

#include <algorithm>
#include <cmath>

#include "engine/app/settings.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/flow/dont_destroy_obj.h"
#include "src/platform/ads.h"
#include "src/platform/android.h"
#include "src/platform/dialog.h"
#include "src/scenes/prefabs/ui_kit.h"

namespace overlays {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace colors = kit::colors;

// Used both to draw the toast and to measure its text in syncToast; the two must agree or the
// bubble won't fit the words.
constexpr float kToastTextSize = 26;

// The cast gives null when the platform's service is of another kind, so callers of these three
// helpers test the result before using it.
platform::DesktopAds* desktopAds() { return dynamic_cast<platform::DesktopAds*>(&platform::ads()); }
platform::DesktopVideoAds* desktopVideo() { return dynamic_cast<platform::DesktopVideoAds*>(&platform::videoAds()); }
platform::DesktopDialogs* desktopDialogs() { return dynamic_cast<platform::DesktopDialogs*>(&platform::dialogs()); }

// Zero or a negative setting gives 0, which lets a video be closed at once.
float videoLength() {
  double s = eng::Settings::get().floatValue("ads.video_seconds");
  return s > 0 ? float(s) : 0;
}

bool isSampleUnit(const std::string& unit) {
  const eng::Settings& s = eng::Settings::get();
  return unit == s.value("ads.test_banner_unit") || unit == s.value("ads.test_interstitial_unit");
}

// The overlay runs in every frame, suspended ones included, after the game's timed calls and
// routines: an advert shown by one of them covers the game before the frame is drawn.
class OverlaySync final : public eng::Module {
 public:
  // Unscaled time keeps the video's countdown in real seconds, whatever the game does to its time
  // scale.
  void lateUpdate() override {
    if (DesktopOverlays* o = DesktopOverlays::mee) o->sync(eng::Time::unscaledDeltaTime());
  }
  // Without this, sync would stop as soon as cover suspends the world, and nothing would be left
  // to notice the dismissal and resume the game.
  bool runsWhileSuspended() const override { return true; }
};

// Keeps `o` over the whole screen, whatever its shape; its children stay centred.
void fit(GameObject* o) {
  // With the pivot in the middle, children are placed from the screen's centre. That is why the
  // pages below use offsets such as {-440, 326}, while the banner and toast use reference
  // coordinates.
  auto* r = o->getComponent<eng::UIRect>();
  r->size = eng::ui::canvasSize();
  r->pivot = {0.5f, 0.5f};
  r->anchor = Vec2{0.5f, 0.5f};
  o->transform().setLocalPosition({eng::ui::kReferenceWidth / 2, eng::ui::kReferenceHeight / 2, 0});
}

// A corner radius of half the size turns the square panel into a circle. It takes no touch, like
// the other drawn shapes, so it can't get in the way of a button.
eng::Image* disc(GameObject* parent, std::string name, float x, float y, float d, Color c) {
  eng::Image* img = kit::panel(parent, std::move(name), {x, y, d, d}, c, d / 2);
  img->raycastTarget = false;
  return img;
}

eng::Image* shape(GameObject* parent, std::string name, kit::Box box, Color c, float radius = 0) {
  eng::Image* img = kit::panel(parent, std::move(name), box, c, radius);
  img->raycastTarget = false;
  return img;
}

// A poster's backdrop; what is drawn on it is cut at its edges.
void posterSky(GameObject* poster, float w, float h, Color top, Color bottom) {
  poster->getComponent<eng::UIRect>()->clipChildren = true;
  kit::gradient(poster, poster->name() + "Sky", {0, 0, w, h}, top, bottom)->raycastTarget = false;
}

// The picture of the interstitial: a tower crane over a skyline at dusk, for a crane game.
void cranePoster(GameObject* poster, float w, float h) {
  std::string n = poster->name();
  posterSky(poster, w, h, Color::hex(0x1f3f7a), Color::hex(0xf59a4a));
  disc(poster, n + "Sun", w * 0.3f, -h * 0.08f, h * 0.34f, Color::hex(0xffd27a, 0.9f));
  // The skyline, dark against the sky.
  const float towers[][3] = {{-0.44f, 0.14f, 0.30f}, {-0.30f, 0.12f, 0.42f}, {-0.17f, 0.10f, 0.24f},
                             {-0.05f, 0.13f, 0.36f}, {0.09f, 0.09f, 0.20f},  {0.21f, 0.14f, 0.40f},
                             {0.35f, 0.11f, 0.26f},  {0.46f, 0.10f, 0.32f}};
  // Each row holds the centre x, width and height as fractions of the poster. On 1040 x 600 the
  // first tower is 145.6 wide and 180 high, centred at x -457.6; its centre y of -210 stands it on
  // the bottom edge at -300.
  for (size_t i = 0; i < std::size(towers); ++i) {
    float tw = towers[i][1] * w, th = towers[i][2] * h;
    shape(poster, n + "Tower" + std::to_string(i), {towers[i][0] * w, -h / 2 + th / 2, tw, th}, Color::hex(0x19213a));
    // The windows sit at 0.35, 0.55 and 0.75 of the tower's height, alternating left, right, left.
    for (int row = 0; row < 3; ++row)  // a few lit windows
      shape(poster, n + "Window" + std::to_string(i) + "_" + std::to_string(row),
            {towers[i][0] * w + (row % 2 ? tw * 0.18f : -tw * 0.18f), -h / 2 + th * (0.35f + 0.2f * float(row)), 10, 14},
            Color::hex(0xffd27a, 0.85f));
  }
  // The crane: mast, jib, counter-jib with its weight, cab, cable and a load of beams.
  Color yellow = colors::Yellow;
  // `top` is the height of the jib, and the crane's parts are placed from it and mastX. At 600
  // high it is 60, so the mast is 360 tall and centred at -120, reaching from the bottom edge up
  // to the jib.
  float mastX = -w * 0.3f, top = h * 0.1f;
  shape(poster, n + "Mast", {mastX, (top - h / 2) / 2, 26, top + h / 2}, yellow);
  // One brace in the middle of each sixth of the mast: for a 360 mast the first is 30 above the
  // bottom and the rest follow 60 apart.
  for (int i = 0; i < 6; ++i)
    shape(poster, n + "Brace" + std::to_string(i), {mastX, -h / 2 + (top + h / 2) * (float(i) + 0.5f) / 6, 26, 4},
          Color::hex(0x8a6a10));
  shape(poster, n + "Jib", {mastX + w * 0.22f, top, w * 0.46f, 18}, yellow);
  shape(poster, n + "CounterJib", {mastX - w * 0.08f, top, w * 0.12f, 18}, yellow);
  shape(poster, n + "Weight", {mastX - w * 0.11f, top - 24, 52, 34}, colors::Steel, 4);
  shape(poster, n + "Peak", {mastX, top + 30, 14, 60}, yellow);
  shape(poster, n + "Cab", {mastX + 26, top - 26, 40, 34}, colors::Orange, 6);
  // The jib ends 0.45 w from the mast, so a hook at 0.36 w hangs under it. The cable drops 0.2 h,
  // just far enough to overlap the top of the load.
  float hookX = mastX + w * 0.36f;
  shape(poster, n + "Cable", {hookX, top - h * 0.1f, 3, h * 0.2f}, Color::hex(0x2a2a2a));
  shape(poster, n + "Load", {hookX, top - h * 0.21f, 120, 26}, colors::Red, 4);
  // 24 is half of both beams' heights together (13 + 11), so the second touches the underside of
  // the first.
  shape(poster, n + "Load2", {hookX, top - h * 0.21f - 24, 100, 22}, Color::hex(0xb8372a), 4);
}

// The picture of the video advert: an excavator digging in a quarry.
void excavatorPoster(GameObject* poster, float w, float h) {
  std::string n = poster->name();
  posterSky(poster, w, h, Color::hex(0x6fb7ff), Color::hex(0xd8ecff));
  shape(poster, n + "Hill", {-w * 0.25f, -h * 0.18f, w * 0.8f, h * 0.4f}, Color::hex(0xc98b4b), h * 0.2f);
  shape(poster, n + "Ground", {0, -h * 0.38f, w, h * 0.3f}, Color::hex(0x8d5a2b));
  // The machine's parts are offsets from this point, so changing it moves the whole excavator. The
  // hill and ground keep their own places, and the spoil heap takes only its x from here.
  float x = w * 0.08f, y = -h * 0.16f;
  shape(poster, n + "Tracks", {x, y - 46, 260, 40}, Color::hex(0x2b2b2b), 20);
  shape(poster, n + "Body", {x - 10, y + 10, 200, 80}, colors::Yellow, 10);
  shape(poster, n + "Cab", {x - 60, y + 80, 80, 70}, colors::Yellow, 8);
  shape(poster, n + "Glass", {x - 60, y + 84, 56, 46}, Color::hex(0x9fd3ff), 6);
  shape(poster, n + "Boom", {x + 150, y + 100, 170, 26}, Color::hex(0xf0b000), 8);
  shape(poster, n + "Arm", {x + 230, y + 30, 26, 150}, Color::hex(0xf0b000), 8);
  shape(poster, n + "Bucket", {x + 250, y - 48, 70, 46}, Color::hex(0x444444), 10);
  shape(poster, n + "Spoil", {x + 380, -h * 0.26f, 180, 70}, Color::hex(0x6d4320), 35);
}

// The box is left empty because fit sets the size and place. Listing the part in `fullScreen`
// makes sync fit it again each time, so it follows a change of the window's shape.
GameObject* fullScreenPart(DesktopOverlays* o, GameObject* canvas, std::string name, Color c) {
  GameObject* part = &kit::panel(canvas, std::move(name), {}, c)->gameObject();  // blocks taps to the game
  o->fullScreen.push_back(part);
  fit(part);
  return part;
}

// The button must have a text among its children, since front() on an empty list is undefined.
eng::Text* captionOf(eng::Button* b) { return b->gameObject().getComponentsInChildren<eng::Text>().front(); }

// Placed at the top here, but syncAdverts moves it to the edge the current advert asks for. It
// isn't a full-screen part and never suspends the game.
void buildBanner(DesktopOverlays* o, GameObject* canvas) {
  const float h = kit::kBannerHeight;
  GameObject* banner =
      &kit::panel(canvas, "AdBanner", {640, 720 - kit::kBannerGap - h / 2, 468, h}, Color::white(), 4)->gameObject();
  kit::anchor(banner, {0.5f, 1});
  eng::Image* art = kit::gradient(banner, "AdBannerArt", {0, 0, 464, 56}, Color::hex(0x24467f), Color::hex(0x3a78c8), 3);
  art->raycastTarget = false;
  shape(banner, "AdBannerIcon", {-198, -2, 40, 40}, colors::Yellow, 9);
  shape(banner, "AdBannerIconJib", {-198, 6, 30, 5}, colors::Ink);
  shape(banner, "AdBannerIconMast", {-205, -6, 5, 26}, colors::Ink);
  kit::label(banner, "AdBannerTitle", "Groundworks Harbour", 22, {-20, 9, 300, 26}, colors::Light,
             eng::TextAlign::Left);
  kit::label(banner, "AdBannerLine", "Build the skyline. Free to play.", 15, {-20, -13, 300, 20}, colors::Muted,
             eng::TextAlign::Left);
  shape(banner, "AdBannerOpen", {186, 0, 78, 34}, colors::Green, 17);
  kit::label(banner, "AdBannerOpenText", "OPEN", 17, {186, 0, 78, 34}, colors::Light);
  // The tag on the corner that every advert carries.
  shape(banner, "AdBannerBadgeBack", {-206, 21, 50, 14}, colors::Yellow, 3);
  // Kept because syncAdverts rewrites it: "Test Ad" for a sample unit, "Ad" for another.
  o->bannerBadge = kit::label(banner, "AdBannerBadge", "Ad", 11, {-206, 21, 50, 14}, colors::Ink);
  o->bannerBadge->shadowOffset = {0, 0};
  o->banner = banner;
}

void buildInterstitial(DesktopOverlays* o, GameObject* canvas) {
  GameObject* page = fullScreenPart(o, canvas, "Interstitial", Color::hex(0x0b0e14));
  kit::label(page, "InterstitialHeading", "Advertisement", 22, {-440, 326, 360, 36}, colors::Muted, eng::TextAlign::Left);
  GameObject* poster = kit::element(page, "InterstitialPoster", {0, -4, 1040, 600});
  cranePoster(poster, 1040, 600);
  kit::label(poster, "InterstitialTitle", "TOWER CRANE TYCOON", 64, {0, 226, 1000, 80});
  kit::label(poster, "InterstitialTagline", "Lift. Stack. Build the skyline.", 32, {0, 168, 1000, 44});
  kit::label(poster, "InterstitialRating", "\u2605\u2605\u2605\u2605\u2605  4.8   \u00B7   10M+ builders", 26,
             {0, 126, 1000, 36}, colors::Yellow);
  shape(poster, "InterstitialPlay", {300, -210, 300, 84}, colors::Green, 42);
  kit::label(poster, "InterstitialPlayText", "PLAY FREE", 38, {300, -210, 300, 84}, colors::Light);
  // Blank until syncAdverts writes the id of the unit being shown.
  o->interstitialUnit = kit::label(page, "InterstitialUnit", "", 16, {0, -334, 1000, 24}, colors::Muted);
  // Anchored to the top right corner, so on a wider screen the button follows the corner instead
  // of staying beside the poster.
  kit::anchor(&kit::button(page, "CloseInterstitial", "\u2715", {596, 326, 56, 56}, o, "CloseInterstitial", {},
                           {.face = Color::hex(0x2a3140), .text = colors::Light, .fontSize = 28, .radius = 28})
                   ->gameObject(),
              {1, 1});
  o->interstitial = page;
}

// The bar, the countdown and the close button are kept on the overlay because syncAdverts changes
// them as the video plays.
void buildVideo(DesktopOverlays* o, GameObject* canvas) {
  GameObject* page = fullScreenPart(o, canvas, "VideoAd", Color::black());
  GameObject* poster = kit::element(page, "VideoPoster", {0, 20, 1080, 560});
  excavatorPoster(poster, 1080, 560);
  kit::label(poster, "VideoTitle", "EXCAVATOR RUSH", 64, {0, 200, 1000, 80}, colors::Ink);
  kit::label(poster, "VideoTagline", "Dig fast. Load faster.", 30, {0, 144, 1000, 44}, colors::Ink);
  o->videoProgress = kit::bar(page, "VideoProgress", {0, -300, 1080, 14}, {.back = Color::hex(0x333333), .fill = colors::Yellow});
  o->videoCountdown = kit::label(page, "VideoCountdown", "", 22, {-400, -326, 300, 30}, colors::Light, eng::TextAlign::Left);
  kit::label(page, "VideoHeading", "Video ad", 22, {-470, 322, 200, 36}, colors::Muted, eng::TextAlign::Left);
  o->videoClose = &kit::button(page, "CloseVideo", "\u2715", {596, 326, 56, 56}, o, "CloseVideo", {},
                               {.face = Color::hex(0x2a3140), .text = colors::Light, .fontSize = 28, .radius = 28})
                       ->gameObject();
  kit::anchor(o->videoClose, {1, 1});
  o->video = page;
}

// The backdrop keeps taps from the game, but a dialog doesn't suspend it: only the two full-screen
// adverts reach cover. Title, message and captions start empty and are filled from the request by
// syncDialog.
void buildDialog(DesktopOverlays* o, GameObject* canvas) {
  GameObject* page = fullScreenPart(o, canvas, "NativeDialog", Color::black().withAlpha(0.55f));
  // The platform's own look rather than the game's: a plain light card.
  shape(page, "NativeDialogShadow", {0, -6, 648, 328}, Color::black().withAlpha(0.35f), 18);
  GameObject* card = &shape(page, "NativeDialogCard", {0, 0, 640, 320}, Color::hex(0xf4f5f7), 16)->gameObject();
  o->dialogTitle = kit::label(card, "NativeDialogTitle", "", 32, {0, 110, 580, 44}, Color::hex(0x1d2330),
                              eng::TextAlign::Left);
  o->dialogTitle->shadowOffset = {0, 0};
  o->dialogMessage = kit::label(card, "NativeDialogMessage", "", 24, {0, 10, 580, 130}, Color::hex(0x444b58),
                                eng::TextAlign::TopLeft);
  // The message comes from the caller at any length, so it has to break into lines within the
  // card's 580.
  o->dialogMessage->wrap = true;
  o->dialogMessage->shadowOffset = {0, 0};
  // The answers on the right, Yes last.
  o->dialogNo = captionOf(
      kit::button(card, "DialogNo", "", {0, -104, 190, kit::kMinTouch}, o, "DialogNo", {},
                  {.face = Color::hex(0xdfe3ea), .text = Color::hex(0x2f5fb3), .fontSize = 24, .radius = 10}));
  // Centres 205 apart with buttons 190 wide leave a gap of 15 between No and Yes.
  o->dialogYes =
      captionOf(kit::button(card, "DialogYes", "", {205, -104, 190, kit::kMinTouch}, o, "DialogYes", {},
                            {.face = Color::hex(0x2f5fb3), .text = Color::white(), .fontSize = 24, .radius = 10}));
  o->dialog = page;
}

// The widths here are only starting values; syncToast resizes the element, the bubble and the text
// together for each message.
void buildToast(DesktopOverlays* o, GameObject* canvas) {
  GameObject* t = kit::element(canvas, "Toast", {640, 112, 400, 64});
  kit::anchor(t, {0.5f, 0});
  o->toastBubble = shape(t, "ToastBubble", {0, 0, 400, 64}, Color::hex(0x2b2f36, 0.92f), 32);
  o->toastText = kit::label(t, "ToastText", "", kToastTextSize, {0, 0, 360, 56}, Color::white());
  o->toastText->shadowOffset = {0, 0};
  o->toast = t;
}

}  // namespace

// These names must match the strings given to kit::button in the builders, which is how a click
// finds its handler.
DesktopOverlays::DesktopOverlays() {
  method("CloseInterstitial", &DesktopOverlays::CloseInterstitial);
  method("CloseVideo", &DesktopOverlays::CloseVideo);
  method("DialogYes", &DesktopOverlays::DialogYes);
  method("DialogNo", &DesktopOverlays::DialogNo);
}

// Until this has run, OverlaySync finds no overlay to sync and buildDesktopOverlays sees none to
// reuse.
void DesktopOverlays::Awake() { mee = this; }

// The pointer is cleared only if it still names this object, so a newer overlay isn't lost.
// Uncovering gives the game its sound and its running back if the overlay goes while an advert is
// up.
void DesktopOverlays::OnDestroy() {
  if (mee.get() == this) mee = nullptr;
  cover(false);
}

// Only tells the service; the page itself goes when syncAdverts finds showing() empty.
void DesktopOverlays::CloseInterstitial() {
  if (platform::DesktopAds* a = desktopAds()) a->dismiss();
}

// The length is checked here as well as in the button's visibility, because the back key calls
// this without going through the button.
void DesktopOverlays::CloseVideo() {
  if (platform::DesktopVideoAds* v = desktopVideo(); v && videoElapsed_ >= videoLength()) v->dismiss();
}

void DesktopOverlays::DialogYes() {
  if (platform::DesktopDialogs* d = desktopDialogs()) d->answer(true);
}

void DesktopOverlays::DialogNo() {
  if (platform::DesktopDialogs* d = desktopDialogs()) d->answer(false);
}

void DesktopOverlays::sync(float realSeconds) {
  // Repeated on each sync because the canvas size can change while the game runs.
  for (GameObject* part : fullScreen) fit(part);
  // The back key closes a full-screen advert as its close button would, as on the phone.
  if (covering_ && eng::Input::backKeyDown()) {
    // `covering_` doesn't say which advert is up, so both are asked. It still holds the last
    // sync's state here, so a key press in the very frame an advert opens won't close it. Handling
    // the key before syncAdverts lets a dismissal show in this same frame.
    CloseInterstitial();
    CloseVideo();
  }
  syncAdverts(realSeconds);
  syncDialog();
  syncToast();
}

// Without the desktop services the banner is null and both names are empty, so the adverts are
// hidden and the game is left uncovered.
void DesktopOverlays::syncAdverts(float realSeconds) {
  platform::DesktopAds* ads = desktopAds();
  const platform::BannerView* shownBanner = ads ? ads->bannerOnScreen() : nullptr;
  if (banner) {
    banner->setActive(shownBanner != nullptr);
    if (shownBanner) {
      bool top = shownBanner->position() == platform::AdPosition::Top;
      // Anchor and position are set together, since a new banner may ask for the other edge. The
      // position is the banner's centre, hence the gap plus half the height.
      kit::anchor(banner, {0.5f, top ? 1.0f : 0.0f});
      const float fromEdge = kit::kBannerGap + kit::kBannerHeight / 2;
      banner->transform().setLocalPosition(
          {eng::ui::kReferenceWidth / 2, top ? eng::ui::kReferenceHeight - fromEdge : fromEdge, 0});
      bannerBadge->text = isSampleUnit(shownBanner->adUnitId()) ? "Test Ad" : "Ad";
    }
  }

  // An empty name means no interstitial is up; the same test decides on the cover below.
  const std::string unit = ads ? ads->showing() : std::string();
  if (interstitial) {
    interstitial->setActive(!unit.empty());
    interstitialUnit->text = isSampleUnit(unit) ? "Test Ad \u00B7 " + unit : unit;
  }

  platform::DesktopVideoAds* videos = desktopVideo();
  const std::string placement = videos ? videos->showing() : std::string();
  // A change of placement, including to none, starts the clock from zero. The frame that opens a
  // video adds no time; counting begins with the next one, so the delay before the video isn't
  // charged to it.
  if (placement != videoShown_) {
    videoShown_ = placement;
    videoElapsed_ = 0;
  } else if (!placement.empty()) {
    videoElapsed_ += realSeconds;
  }
  if (video) {
    video->setActive(!placement.empty());
    float length = videoLength();
    bool over = videoElapsed_ >= length;
    // A length of 0 would divide by zero, so the bar is simply full. With a length of 5 and 3.2
    // seconds gone it stands at 0.64.
    videoProgress->fillAmount = length > 0 ? std::min(videoElapsed_ / length, 1.0f) : 1;
    videoClose->setActive(over);
    // Rounded up, so 1.8 seconds left reads as 2 and the count doesn't show 0 while the close
    // button is still hidden.
    int left = int(std::ceil(std::max(length - videoElapsed_, 0.0f)));
    videoCountdown->text = over ? "" : "You can close this ad in " + std::to_string(left);
  }

  // One call for both kinds, so the game stays suspended if one advert ends while the other is
  // still up.
  cover(!unit.empty() || !placement.empty());
}

// Copies the current request on each sync, so when one dialog follows another the card takes the
// new texts without being rebuilt. With no request it is hidden and its old texts stay unseen.
void DesktopOverlays::syncDialog() {
  platform::DesktopDialogs* dialogs = desktopDialogs();
  const platform::DialogRequest* d = dialogs ? dialogs->current() : nullptr;
  if (!dialog) return;
  dialog->setActive(d != nullptr);
  if (!d) return;
  dialogTitle->text = d->title;
  dialogMessage->text = d->message;
  dialogYes->text = d->yes;
  dialogNo->text = d->no;
}

void DesktopOverlays::syncToast() {
  const platform::ShownToast* t = platform::toasts().current();
  if (!toast) return;
  toast->setActive(t != nullptr);
  if (!t) return;
  toastText->text = t->text;
  // 64 is the padding for both sides together, and the result is held to 160 to 1000. A text 200
  // wide gives a bubble of 264, one of 50 is raised to 160, and one of 1000 stays at 1000 with 960
  // left for the text.
  float width = std::clamp(eng::Font::standard().width(t->text, kToastTextSize) + 64, 160.0f, 1000.0f);
  toast->getComponent<eng::UIRect>()->size.x = width;
  toastBubble->rect().size.x = width;
  toastText->rect().size.x = width - 40;
  // Full strength until the remaining time drops below kToastFadeSeconds, then an even fade to
  // nothing. Halfway through, the text is at 0.5 and the bubble at 0.46, because the bubble's own
  // opacity is 0.92.
  float alpha = std::clamp(t->remainingSeconds / kToastFadeSeconds, 0.0f, 1.0f);
  toastBubble->color.a = 0.92f * alpha;
  toastText->color.a = alpha;
}

// Acts only on a change. Sync calls this each time, and a second pass while covered would store
// the muted volume of 0 as the one to go back to. The world is checked because OnDestroy also
// calls this, possibly when the world has gone.
void DesktopOverlays::cover(bool covered) {
  if (covered == covering_ || !eng::World::exists()) return;
  covering_ = covered;
  eng::World::current().setSuspended(covered);
  // The advert's sound is its own; the game is silent under it.
  if (covered) {
    // The volume must be read before it is set to 0, or there would be nothing to restore.
    volumeBefore_ = eng::Audio::volume();
    eng::Audio::setVolume(0);
  } else {
    eng::Audio::setVolume(volumeBefore_);
  }
  eng::logInfo(covered ? "overlay: an advert covers the game; the game is suspended" : "overlay: the game resumes");
}

// Can be called again: if an overlay exists its canvas is returned and nothing is built, so there
// is never a second set of parts from here.
GameObject* buildDesktopOverlays() {
  if (DesktopOverlays* existing = DesktopOverlays::mee) return &existing->gameObject();
  GameObject* canvas = kit::makeCanvas("DesktopOverlays", kSortOrder);
  canvas->addComponent<DontDestroyObj>();
  auto* o = canvas->addComponent<DesktopOverlays>();
  buildBanner(o, canvas);
  buildDialog(o, canvas);
  buildInterstitial(o, canvas);
  buildVideo(o, canvas);
  buildToast(o, canvas);
  // Hidden until sync finds something to show. This comes after the builders, which fill in the
  // pointers used here.
  for (GameObject* part : {o->banner, o->dialog, o->interstitial, o->video, o->toast}) part->setActive(false);
  // The updates come from a module of the world and not from the component, since the module can
  // ask to run while the world is suspended.
  eng::World::current().module<OverlaySync>();
  return canvas;
}

}  // namespace overlays
