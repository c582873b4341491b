/*
 * Holds the surface size in two file-local values that setSize() replaces together, asserting both
 * positive so aspect() has no zero to divide by.
 */
#include "engine/render/screen.h"

#include <cassert>

#include "engine/core/run_static.h"

namespace eng {

namespace {
RunStatic<int> g_width{1280}, g_height{720};
}

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::setSize(int w, int h) {
  assert(w > 0 && h > 0);
  g_width = w;
  g_height = h;
}

}  // namespace eng
