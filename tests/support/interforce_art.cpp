/*
 * Builds the inner-force contest's sprites and background from the shared block and JPEG helpers,
 * with sizes and colours given here.
 */
#include "support/interforce_art.h"

#include <string>

#include "support/mirv_art_kit.h"

namespace fixtures {

std::vector<MrgEntry> InterForceSpriteEntries() {
    std::vector<MrgEntry> e;
    for (int32_t i = 1; i <= 6; ++i) {
        // Each standing man gets his own colour, from 0x1400 to 0x6400, while the fallen ones
        // share one grey.
        e.push_back({"IFMana" + std::to_string(i), MirvBlocks(64, 150, uint16_t(0x0400 + 0x1000 * i))});
        e.push_back({"IFManb" + std::to_string(i), MirvBlocks(64, 150, 0x8410)});
    }
    // Seventeen ring cells, level 0 to 16.
    e.push_back({"IFLife", MirvBlocks(35, 35, 0x07FF, 17)});
    e.push_back({"IFMan", MirvBlocks(100, 150, 0xFFE0)});
    e.push_back({"IFRound", MirvBlocks(63, 63, 0xF81F, 2)});
    return e;
}

std::vector<MrgEntry> InterForceBackgroundEntries() { return {{"IFBG", MirvJpeg(800, 600, 29)}}; }

}  // namespace fixtures
