// The GL ES context, as far as resources care: GPU objects are made lazily on first draw and
// remember the context they were made in, so a headless run never makes any and a lost context
// (window closed, app paused on the phone) never has stale names deleted.
#pragma once

#include <cstdint>

namespace eng::gpu {

// The live context's number, 0 when there is none (headless).
uint32_t context();
// The app made a context current (a new number) or is about to destroy it (back to 0).
void contextCreated();
void contextDestroyed();

}  // namespace eng::gpu
