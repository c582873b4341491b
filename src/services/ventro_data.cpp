#include "src/services/ventro_data.h"

#include "src/platform/platform.h"

VentroData::VentroData() { method("CallMyAds", &VentroData::CallMyAds); }

void VentroData::Start() { mee = this; }

void VentroData::OnDestroy() {
  if (mee.get() == this) mee = nullptr;
}

void VentroData::Show_Ad(float Ad_delay, const std::string& Ad_page) {
  Ad_Mpage = Ad_page;
  if (Ad_delay >= 0.1f) invoke("CallMyAds", Ad_delay);
}

void VentroData::moregames_click() {
  moregamesUrl = "market://details?id=" + MenuAd2Url.get();
  platform::urlOpener().open(moregamesUrl);
}

void VentroData::CallMyAds() {
  // The ad networks and their rotation come with the online services; until then a request
  // that comes due shows nothing.
}
