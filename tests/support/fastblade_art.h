#pragma once
// The quick-blade duel's pictures of our own: the sprites of "pic\DaskGame4.mrg" (bars, the two fighters'
// poses, the arrow strips, the input strip and boxes, the blood) and the "QKBG" background JPEG of
// "pic\DaskGB3.mrg", at the sizes the duel draws them.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> FastBladeSpriteEntries();
std::vector<MrgEntry> FastBladeBackgroundEntries();

}  // namespace fixtures
