// Every key the game stores under, named once so a typo cannot silently start a second key.
// The constant's name is the key's text; the comment says what the value holds.
#pragma once

#include <string_view>

namespace keys {

// int: the level the play scene sets up, 1-20.
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
// int: the highest level the player may start; one more per completed highest level, 21 after 20.
inline constexpr std::string_view TotalLevelsUnlocked = "TotalLevelsUnlocked";
// int: 1 after the first start-up, 2 once level selection has been opened.
inline constexpr std::string_view isFirstTime = "isFirstTime";
// text "On"/"Off"; only exactly "On" means sound on.
inline constexpr std::string_view Sound = "Sound";
// int: 0, then 1 forever once the first-run sound setting has been made.
inline constexpr std::string_view OneTimeSoundCheck = "OneTimeSoundCheck";
// text "Auto"/"Low"/"Medium"/"High": the graphics quality chosen in the settings; absent is "Auto".
inline constexpr std::string_view GraphicsQuality = "GraphicsQuality";
// text "no"/"yes"; its mere presence marks the ad hub's first-run step as done.
inline constexpr std::string_view adsbuyed = "adsbuyed";
// text "false"/"true": whether the player has rated the game.
inline constexpr std::string_view rated = "rated";
// int, written once by the ad hub's first run, read by nobody.
inline constexpr std::string_view themeno = "themeno";
// int, written once by the ad hub's first run, read by nobody.
inline constexpr std::string_view arcademode = "arcademode";
// int, written once by the ad hub's first run, read by nobody.
inline constexpr std::string_view selectedgameplay = "selectedgameplay";
// text "done" once the return notifications are scheduled.
inline constexpr std::string_view notificationDone = "notificationDone";
// text: when remote data was last downloaded; only ever read into a log line.
inline constexpr std::string_view LastDataDownloaded = "LastDataDownloaded";
// text of the gift-app offer.
inline constexpr std::string_view GiftGame_ex = "GiftGame_ex";
// text of the gift-app offer.
inline constexpr std::string_view GiftInstall = "GiftInstall";
// text of the gift-app offer.
inline constexpr std::string_view Giftpackage = "Giftpackage";
// text of the gift-app offer.
inline constexpr std::string_view GiftpackageExternal = "GiftpackageExternal";
// text of the gift-app offer.
inline constexpr std::string_view GiftInstallExternal = "GiftInstallExternal";

}  // namespace keys
