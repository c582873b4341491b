// Declares the settings of the platform layer: remote addresses, HTTP trust and time-out, the
// feedback mailbox, the URL opener and the stand-in for the phone's installed apps.
#pragma once

void declarePlatformSettings();
