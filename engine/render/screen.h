// The drawable surface in pixels. The window app keeps it current (resizes, fullscreen, high-DPI
// drawable size); headless runs and tests read 1280 x 720 unless they set it.
#pragma once

namespace eng::Screen {

int width();
int height();
void setSize(int width, int height);
inline float aspect() { return float(width()) / float(height()); }

}  // namespace eng::Screen
