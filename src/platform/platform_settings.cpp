/*
 * Registers the platform layer's settings in the shared eng::Settings object, each with a default
 * and a help text, and the numeric ones with a range too. readPageQuery refuses a setting its
 * Settings object does not know as declared, so declaring has to come before an address is read
 * against this one.
 */
#include "src/platform/platform_settings.h"

#include "engine/app/settings.h"
#include "src/platform/ads_settings.h"

void declarePlatformSettings() {
  eng::Settings& s = eng::Settings::get();
  s.declare("remote.game_url", "", "the game's remote configuration (JSON over HTTPS); empty plays offline");
  s.declare("remote.common_url", "", "the configuration shared by all our games; empty plays offline");
  s.declare("http.ca_file", "",
            "a PEM file of CA certificates that replaces the system roots for HTTPS and mail "
            "(test servers); empty trusts the system roots");
  // A time-out bounds the wait: never none, never beyond two minutes.
  constexpr eng::NumberRange kTimeout{.min = 0, .max = 120, .minExcluded = true};
  // With the lower end excluded, 0 is out of range while a fraction such as 0.5 is in it.
  s.declareNumber("http.timeout_s", "10", "seconds an HTTP request may take in all before it fails", kTimeout);
  s.declare("mail.host", "", "the SMTP server the feedback mail goes through (STARTTLS); empty sends nothing");
  s.declareNumber("mail.port", "587", "the SMTP server's submission port", {.min = 1, .max = 65535, .whole = true});
  s.declare("mail.address", "", "the feedback mailbox: sender, recipient and login name");
  // The secret flag is what makes readPageQuery refuse this key from an address.
  s.declare("mail.password", "", "the feedback mailbox's password", /*secret=*/true);
  s.declare("mail.web_endpoint", "",
            "the browser build's feedback mail: an HTTPS address that takes it as a JSON POST; "
            "empty sends nothing from the browser");
  s.declareNumber("mail.timeout_s", "30", "seconds sending one mail may take in all before it fails", kTimeout);
  s.declare("platform.url_opener", "xdg-open",
            "the program that opens links (given the URL as its one argument), or \"record\" to only log them");
  s.declare("android.installed_packages", "",
            "apps the desktop pretends are installed: package ids, comma-separated; "
            "\"id:nolauncher\" is installed without a launcher entry");
  // The advert settings are declared in the same call, so callers need no second step for them.
  declareAdSettings();
}
