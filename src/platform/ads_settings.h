// Declares the settings of the online services: the advert networks' identifiers and the
// partner app of the gift offer.
#pragma once

void declareAdSettings();
