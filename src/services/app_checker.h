// The gift offer: a native "Claim Gift" dialog inviting the player to install a partner app for
// gems, and install checks of partner apps whose outcomes go into the preferences store. It is
// also what the promotion panel asks whether a promoted app is installed. No gems are granted
// yet: the offer is the dialog and the record.
//
// External offer descriptors are "package_gems_name", e.g. "com.groundworks.cranes_500_Groundworks Cranes".
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_static.h"

class AppChecker : public eng::Behaviour {
 public:
  static inline eng::RunStatic<AppChecker*> mee{nullptr};
  // The partner app of the standing offer: settings gift.package_id and gift.app_name.
  static inline eng::RunStatic<std::string> GiftGamePackage{""};
  static inline eng::RunStatic<std::string> GiftGameName{""};
  // The latest external offer descriptor, and its fields.
  std::string aa;
  std::vector<std::string> bb;

  AppChecker();
  void Awake() override;
  void OnDestroy() override;

  // Shows the standing offer ("Claim Gift"); the argument is not used.
  void ClaimGift(int NeedDialog);
  // The standing offer's dialog closed; `result` is true for Yes.
  void OnDialogClose(bool result);
  // Whether an app with that package id is installed and can be launched.
  bool IsAppInstalled(const std::string& bundleID);
  bool CheckGiftObj();
  // One second later: is the package stored under "Giftpackage" installed? The argument is not used.
  eng::Routine CheckAppinstalled(int coinns);
  // Checks an external offer and shows its dialog if the app is missing.
  void crossCheckExternal(const std::string& PackageIDD);
  // One second later: the silent check of an external offer.
  eng::Routine CheckAppinstalledExternal(std::string PackageIDD);
  // Half a second later: the check itself. `coinns` above 0 is silent; 0 or below offers.
  eng::Routine ExternalCheckAppinstalled(int coinns);

 private:
  // The field of the latest descriptor at `index`, or empty with `ok` cleared when it is missing.
  const std::string& field(size_t index, bool& ok) const;
};
