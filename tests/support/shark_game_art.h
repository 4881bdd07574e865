#pragma once
// The pet shark games' pictures in "pic\BolkGame.mrg", in artwork of our own at the sizes the games lay
// out: the water strips (three frames each), the frame over the water with its open middle, the four
// shark colours (eight frames) and their sixteen-frame attack strips, the bombs, the food, the gate, the
// end balls, the branches and the result animations.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> SharkGameEntries();

}  // namespace fixtures
