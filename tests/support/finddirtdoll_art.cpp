/*
 * Returns three doll sprites that share their block counts and differ in the last argument, and
 * eighteen numbered backgrounds.
 */
#include "support/finddirtdoll_art.h"

#include <string>

#include "support/mirv_art_kit.h"

namespace fixtures {

std::vector<MrgEntry> FindDirtDollSpriteEntries() {
    return {{"DDoll1", MirvBlocks(6, 10, 0xA145)}, {"DDoll2", MirvBlocks(6, 10, 0xB2A6)}, {"DDoll3", MirvBlocks(6, 10, 0x9204)}};
}

std::vector<MrgEntry> FindDirtDollBackgroundEntries() {
    std::vector<MrgEntry> e;
    // The last argument runs from 101 to 118, a different value for each background.
    for (int32_t i = 1; i <= 18; ++i) e.push_back({"DDBG" + std::to_string(i), MirvJpeg(640, 480, 100 + uint32_t(i))});
    return e;
}

}  // namespace fixtures
