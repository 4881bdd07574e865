#pragma once
// The odd-or-even dice game's pictures of our own: the "BG2" background of "pic\GambleB2.mrg", the dice
// faces, tumbling frames and throw buttons of "pic\Gamble2.mrg", the leave buttons of "pic\Gamble1.mrg"
// (each button also in its simplified-display form, named with "s").
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> OddEvenBackgroundEntries();
std::vector<MrgEntry> OddEvenDiceEntries();
std::vector<MrgEntry> OddEvenButtonEntries();
// The odd and even choice pictures of the UI archives, off and on ("gbl001" .. "gbl004", and with "s").
std::vector<MrgEntry> OddEvenChoicePictures();

}  // namespace fixtures
