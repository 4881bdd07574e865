#pragma once
// Our own artwork for the repair, radar, workers, furnace and crystal refining windows (UI pictures) and
// the refining fire and smoke strips (raw pictures of pic\ItemNpc5.mrg).
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> LifeToolsWindowPictures();
// "DanFire": ten 120 x 92 frames stacked downwards; "DanSmoke": fourteen 320 x 240 frames; colour 0 is
// left out when they are drawn.
std::vector<MrgEntry> RefiningFramePictures();

}  // namespace fixtures
