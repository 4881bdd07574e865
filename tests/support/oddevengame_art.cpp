#include "support/oddevengame_art.h"

#include <string>

#include "support/mirv_art_kit.h"

namespace fixtures {

std::vector<MrgEntry> OddEvenBackgroundEntries() { return {{"BG2", MirvJpeg(800, 600, 21)}}; }

std::vector<MrgEntry> OddEvenDiceEntries() {
    std::vector<MrgEntry> e;
    for (int32_t i = 1; i <= 6; ++i) e.push_back({std::to_string(i), MirvBlocks(40, 40, uint16_t(0xFFFF - 0x0841 * i))});
    for (int32_t i = 0; i < 13; ++i) e.push_back({std::to_string(100 + i), MirvBlocks(160, 160, uint16_t(0x2104 * (i % 7 + 1)))});
    for (const char* s : {"", "s"}) {
        e.push_back({std::string("Throw1") + s, MirvBlocks(138, 43, 0x07E0)});
        e.push_back({std::string("Throw2") + s, MirvBlocks(138, 43, 0x03E0)});
    }
    return e;
}

std::vector<MrgEntry> OddEvenButtonEntries() {
    std::vector<MrgEntry> e;
    for (const char* s : {"", "s"}) {
        e.push_back({std::string("Leavea") + s, MirvBlocks(138, 43, 0xF800)});
        e.push_back({std::string("Leaveb") + s, MirvBlocks(138, 43, 0x8000)});
    }
    return e;
}

}  // namespace fixtures
