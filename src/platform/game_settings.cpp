/*
 * Registers the game's own settings, each with a default and a help text, in the shared settings
 * store, then has the platform layer add its own.
 */
#include "src/platform/game_settings.h"

#include "engine/app/settings.h"
#include "src/platform/platform_settings.h"

void declareGameSettings() {
  eng::Settings& s = eng::Settings::get();
  s.declare("app.package_id", "com.groundworks.construction", "the app's package identifier (store links)");
  s.declare("app.product_name", "Groundworks", "the app's product name");
  // The package id is written out again here rather than taken from app.package_id, so a change to
  // one default needs the same change in the other.
  s.declare("store.details_page_url", "https://play.google.com/store/apps/details?id=com.groundworks.construction",
            "the store's web page of this app (the splash scene's Rate)");
  s.declare("store.developer_page_url", "https://play.google.com/store/apps/developer?id=Groundworks",
            "the store's web page of the maker (the splash scene's MoreGames)");
  s.declare("render.quality", "",
            "graphics quality: Auto, Low, Medium or High; empty follows the player's choice in Settings (Auto at first)");
  s.declareNumber("render.scale", "",
                  "size of the 3D view against the window, 0.25 to 1 (the UI stays sharp); empty: the quality's own",
                  {.min = 0.25, .max = 1});
  declarePlatformSettings();
}
