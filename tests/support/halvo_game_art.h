#pragma once
// The spot-the-difference game's pictures of our own: "GMIST" of "pic\DaskGB3.mrg" (a 640 x 480 JPEG, the
// river crossing's introduction uses it too) and of "pic\DaskGame4.mrg" the fifteen 272 x 400 pictures
// "GB1".."GB15", the icons "GCH", "GDO", "GQU", the marks "GOO" and "GXX", and the 16 x 16 patches
// "G<picture><point>" whose sizes are the hit areas.
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> FindErrorSpriteEntries();
std::vector<MrgEntry> FindErrorBackgroundEntries();
constexpr int32_t FindErrorPatchSize = 16, FindErrorPictureWidth = 272, FindErrorPictureHeight = 400;
constexpr int32_t FindErrorIconSize = 30, FindErrorMarkSize = 24;

}  // namespace fixtures
