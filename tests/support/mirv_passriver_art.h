#pragma once
// The river crossing's pictures of our own: "RBG" of "pic\DaskGB3.mrg" (an 800 x 600 JPEG river) and of
// "pic\DaskGame4.mrg" the eight people facing left and right ("LRole1".."LRole8", "RRole1".."RRole8",
// 50 x 100), the raft "RBoat", the three two-frame blow sheets "Hit1".."Hit3", "RFight" and the go button
// "RPButton" (42 x 42, the button's area).
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> PassRiverSpriteEntries();
std::vector<MrgEntry> PassRiverBackgroundEntries();
// The go button of the simplified-character display, a UI picture "RPBtns" (42 x 42): blue, where the
// archive's "RPButton" is green.
std::vector<MrgEntry> PassRiverUiEntries();

}  // namespace fixtures
