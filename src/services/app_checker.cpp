/*
 * Shows gift offers in native dialogs and records in the preferences whether partner apps are
 * installed. Waking opens the standing offer at once. For an external offer the descriptor is
 * split into bb and its package id stored before a delayed routine starts, because that routine
 * reads both back after its wait. The number passed to the routine decides whether it only records
 * the outcome or may also show an offer.
 */
#include "src/services/app_checker.h"

#include <optional>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "src/platform/android.h"
#include "src/platform/dialog.h"
#include "src/services/config_text.h"
#include "src/state/prefs.h"
#include "src/state/prefs_keys.h"

AppChecker::AppChecker() {
  GiftGamePackage = eng::Settings::get().value("gift.package_id");
  GiftGameName = eng::Settings::get().value("gift.app_name");
}

void AppChecker::Awake() {
  mee = this;
  if (prefs().getString(keys::GiftGame_ex) == "yes") prefs().setString(keys::GiftInstall, "nottried");
  ClaimGift(0);
}

void AppChecker::OnDestroy() {
  // A newer instance may have taken over mee by now, and its registration must stay.
  if (mee.get() == this) mee = nullptr;
}

void AppChecker::ClaimGift(int /*NeedDialog*/) {
  // The dialog may outlive us; its answer then goes nowhere.
  eng::Ref<AppChecker> self(this);
  platform::dialogs().show("Claim Gift", "Install the app " + GiftGameName.get() + " and get reward 1000 Gems", "Yes",
                           "No", [self](bool yes) {
                             if (AppChecker* c = self.get()) c->OnDialogClose(yes);
                           });
}

void AppChecker::OnDialogClose(bool result) { eng::logInfo(result ? "Yes button pressed" : "No button pressed"); }

bool AppChecker::IsAppInstalled(const std::string& bundleID) {
  const platform::PackageManager& packages = platform::currentActivity().getPackageManager();
  eng::logInfo(" ********LaunchOtherApp ");
  try {
    // An app without a launcher entry has no launch intent: it counts as not installed.
    return packages.getLaunchIntentForPackage(bundleID).has_value();
  } catch (const platform::BridgeError& e) {
    eng::logError(std::string("exception") + e.what());
    return false;
  }
}

bool AppChecker::CheckGiftObj() { return IsAppInstalled(GiftGamePackage); }

eng::Routine AppChecker::CheckAppinstalled(int /*coinns*/) {
  co_await eng::waitSeconds(1.0f);
  if (IsAppInstalled(prefs().getString(keys::Giftpackage))) {
    prefs().setString(keys::Giftpackage, "done");
    prefs().setString(keys::GiftInstall, "done");
  } else {
    prefs().setString(keys::GiftInstall, "nottried");
  }
}

void AppChecker::crossCheckExternal(const std::string& PackageIDD) {
  aa = PackageIDD;
  bb = configtext::split(PackageIDD);
  // The first item exists even for an empty descriptor, since split returns at least one.
  prefs().setString(keys::Giftpackage, bb[0]);
  // A count of -1 selects the branch that may show a dialog.
  startRoutine(ExternalCheckAppinstalled(-1));
}

// The descriptor is taken by value because the routine goes on after the caller's string may be
// gone.
eng::Routine AppChecker::CheckAppinstalledExternal(std::string PackageIDD) {
  co_await eng::waitSeconds(1.0f);
  prefs().setString(keys::GiftpackageExternal, PackageIDD);
  aa = PackageIDD;
  bb = configtext::split(PackageIDD);
  prefs().setString(keys::Giftpackage, bb[0]);
  bool ok = true;
  // With "com.groundworks.cranes_500_Groundworks Cranes" field 1 is "500", so the check runs
  // silently with 500. The fields go by position, so an underscore inside the package id would
  // shift them.
  std::optional<int32_t> gems = configtext::parseInt(field(1, ok));
  if (!ok || !gems) {
    // A broken descriptor ends the check here; what was stored above stays.
    eng::logError("AppChecker: the offer \"" + PackageIDD + "\" has no gem count as its second field");
    co_return;
  }
  // A count of 0 or below is passed on as it is and takes the offering branch.
  startRoutine(ExternalCheckAppinstalled(*gems));
}

eng::Routine AppChecker::ExternalCheckAppinstalled(int coinns) {
  co_await eng::waitSeconds(0.5f);
  // The package id comes from the preferences, not from an argument, so a descriptor stored during
  // the wait is the one checked.
  bool installed = IsAppInstalled(prefs().getString(keys::Giftpackage));
  if (coinns > 0) {
    prefs().setString(keys::GiftInstallExternal, installed ? "done" : "notdone");
  } else if (installed) {
    prefs().setString(keys::GiftInstallExternal, "done");
  } else {
    prefs().setString(keys::GiftInstallExternal, "nottried");
    bool ok = true;
    // The gem count is shown as written and not parsed here. Both calls share one flag, which
    // field() clears but never sets, so a single test covers the two.
    const std::string& gems = field(1, ok);
    const std::string& name = field(2, ok);
    if (!ok) {
      eng::logError("AppChecker: the offer \"" + aa + "\" lacks its gem count or app name; no offer shown");
      co_return;
    }
    platform::dialogs().show("Claim the offer", "Install the app " + name + " and get reward " + gems + " Gems", "Yes",
                             "No", nullptr);
  }
}

const std::string& AppChecker::field(size_t index, bool& ok) const {
  // The result is a reference, so the empty text must outlive the call.
  static const std::string none;
  if (index < bb.size()) return bb[index];
  ok = false;
  return none;
}
