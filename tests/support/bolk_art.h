#pragma once
// The table games' archive "pic\BolkGame.mrg" in pictures of our own at the sizes the tables lay out:
// the tables, sheets and boxes, the card and chess-piece sheets (cards one row per suit), backs, buttons
// with their three looks, the animations' frame strips, the emote panel and bubbles, digits and heads.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> BolkGameEntries();

}  // namespace fixtures
