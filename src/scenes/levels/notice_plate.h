// The plate that shows the site's notices (a hand-over, the hot mix running out) low in the
// middle of the screen, over the machine's tail, on the level's own canvas.
#pragma once

namespace eng {
class GameObject;
}

// Builds the plate on a canvas of its own under `levelRoot`; it starts with nothing showing.
void noticePlate(eng::GameObject* levelRoot);

// The hot mix's time left, shown beside the countdown from the moment the paving starts (the
// deadline on `strip`, a hot strip's) until the level's finish has the machine; in its last
// seconds it turns red and a notice hurries the player.
void mixClock(eng::GameObject* levelRoot, eng::GameObject* strip);
