#pragma once
// The practice server's rows for the requests of the list window's feature choices: crystals, storage
// and material boxes, guardians, skill books and the coin exchange (type 49), and crystallising (155/62).
#include "devserver/practice_catalogue.h"

void AddFeatureChoiceCatalogue(PracticeCatalogue& catalogue);
