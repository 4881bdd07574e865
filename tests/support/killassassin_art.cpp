/*
 * Lists the named pictures of the assassin game as archive entries, sprites in one function and
 * backgrounds in the other. Both only build the entries in memory and leave writing the archive to
 * the caller.
 */
#include "support/killassassin_art.h"

#include <array>
#include <string>

#include "support/mirv_art_kit.h"

namespace fixtures {

std::vector<MrgEntry> KillAssassinSpriteEntries() {
    std::vector<MrgEntry> e;
    e.push_back({"Killer1", MirvBlocks(264, 265, 0x001F, 2)});
    e.push_back({"Killer2", MirvBlocks(200, 265, 0x001F)});
    e.push_back({"Killer3", MirvBlocks(488, 478, 0x041F, 2)});
    e.push_back({"Killer4", MirvBlocks(588, 350, 0x041F, 2)});
    e.push_back({"Killer5", MirvBlocks(618, 228, 0x041F, 2)});
    // Sizes of each kind's fifth picture, indexed by k like Colour below.
    constexpr std::array<std::array<int32_t, 2>, 3> Fifth{{{421, 215}, {404, 266}, {323, 264}}};
    constexpr std::array<uint16_t, 3> Colour{0xF800, 0xC800, 0x8010};
    for (int32_t k = 0; k < 3; ++k) {
        const std::string name = std::string("Ass") + char('a' + k);
        // Pictures 1 to 4 grow with i, from 80, 125 to 140, 200, under names such as "Assa1"; the
        // fifth breaks this rule and takes its size from the table.
        for (int32_t i = 1; i <= 4; ++i) e.push_back({name + std::to_string(i), MirvBlocks(60 + 20 * i, 100 + 25 * i, Colour[size_t(k)])});
        e.push_back({name + "5", MirvBlocks(Fifth[size_t(k)][0], Fifth[size_t(k)][1], Colour[size_t(k)], 2)});
    }
    e.push_back({"HideW", MirvBlocks(66, 32, 0xC618, 2)});
    e.push_back({"Blooding", MirvBlocks(144, 94, 0xF800, 2)});
    return e;
}

std::vector<MrgEntry> KillAssassinBackgroundEntries() {
    std::vector<MrgEntry> e{{"KABG", MirvJpeg(800, 600, 30)}};
    for (int32_t i = 1; i <= 3; ++i) e.push_back({"BGMove" + std::to_string(i), MirvJpeg(800, 600, 30 + uint32_t(i))});
    return e;
}

}  // namespace fixtures
