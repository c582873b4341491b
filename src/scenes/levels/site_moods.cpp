#include "src/scenes/levels/site_moods.h"


using eng::Color;

namespace {

// Sky from the zenith to the horizon and the ground below it, the haze (the horizon's colour, so
// far ground melts into the sky), the light from above and from the ground, and the sun.
eng::Mood look(uint32_t zenith, uint32_t horizon, uint32_t below, uint32_t ambientSky, uint32_t ambientGround,
               uint32_t sun, float sunIntensity) {
  eng::Mood m;
  m.skyZenith = Color::hex(zenith);
  m.skyHorizon = Color::hex(horizon);
  m.skyGround = Color::hex(below);
  m.fogColor = m.skyHorizon;
  m.ambientSky = Color::hex(ambientSky);
  m.ambientGround = Color::hex(ambientGround);
  m.sunColor = Color::hex(sun);
  m.sunIntensity = sunIntensity;
  return m;
}

}  // namespace

eng::Mood siteMood(SiteMood m) {
  switch (m) {
    // Fresh and clear: a deep blue sky, cool sky light, a pale warm sun.
    case SiteMood::Morning: return look(0x2f64b8, 0xbcd4ea, 0x6f7270, 0x8aa0c0, 0x5a5246, 0xfff0d8, 1.0f);
    // High sun, strong light and short blue shadows.
    case SiteMood::Noon: return look(0x3a72c4, 0xcadcec, 0x78746c, 0x90a2ba, 0x625846, 0xfff8ea, 1.08f);
    // A warm dusty afternoon: a pale yellowed sky and a golden sun.
    case SiteMood::Haze: return look(0x6a8cb8, 0xe2d6bc, 0x7c7260, 0x9c9c9c, 0x6a5a44, 0xffe4b4, 1.0f);
    // Grey and cool: bright even cloud light, a weak sun, a low flat sky.
    case SiteMood::Overcast: return look(0x7c8a9c, 0xc4ccd4, 0x6c6e70, 0xa4acb8, 0x5e5c58, 0xe4e8ee, 0.62f);
    // Low warm light: an orange horizon under a violet sky.
    case SiteMood::Evening: return look(0x3c4c84, 0xf0b88a, 0x6a5a50, 0x8c84a0, 0x6a4c3c, 0xffc48a, 0.95f);
    // A deep blue night, a faint moon, enough sky light to read the street.
    case SiteMood::Night: return look(0x070d1c, 0x1d2a44, 0x10141c, 0x4a5a7c, 0x2a2a34, 0x9fb4e8, 0.35f);
  }
  return {};
}
