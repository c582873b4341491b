// Declares every setting of the game (addresses, ids, accounts, paths) with its default.
#pragma once

void declareGameSettings();
