#pragma once
// Light-foot jumping's pictures: "LightJump" of "pic\DaskGB.mrg" (a 640 x 480 JPEG gorge) and, of
// "pic\DaskGame.mrg", "trunk" (the log and the breaking log), "rock_01" (three spinning frames of
// 188 x 94 and the broken-log strip at (187, 0)-(221, 172)), "rock_02" (186 x 83), "rock_03" (the spike
// strip, 617 x 74) and "Jump01" (72 x 84 cells: running right and left, standing, jumping).
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> JumpSpriteEntries();
std::vector<MrgEntry> JumpBackgroundEntries();

}  // namespace fixtures
