/*
 * Makes the dice game's pictures, one function for each group of entries. Dice faces are painted
 * pixel by pixel so that their pips can be counted, while tumbling frames and buttons are plain
 * MirvBlocks in different colours. The choice pictures are 16-bit UI entries instead of paletted
 * ones. Nothing is written to disk here; callers get lists of entries.
 */
#include "support/oddevengame_art.h"

#include <string>

#include "support/mirv_art_kit.h"
#include "support/picture_writer.h"

namespace fixtures {

std::vector<MrgEntry> OddEvenBackgroundEntries() { return {{"BG2", MirvJpeg(800, 600, 21)}}; }

std::vector<MrgEntry> OddEvenDiceEntries() {
    std::vector<MrgEntry> e;
    // White faces with their pips, so the sum can be read off the screen.
    static constexpr int32_t Pips[6][6][2] = {{{20, 20}},
                                              {{10, 10}, {30, 30}},
                                              {{10, 10}, {20, 20}, {30, 30}},
                                              {{10, 10}, {30, 10}, {10, 30}, {30, 30}},
                                              {{10, 10}, {30, 10}, {20, 20}, {10, 30}, {30, 30}},
                                              {{10, 10}, {30, 10}, {10, 20}, {30, 20}, {10, 30}, {30, 30}}};
    const std::vector<uint16_t> palette{0, 0xFFFF, 0xF800, 0x4208};
    for (int32_t n = 1; n <= 6; ++n) {
        std::vector<uint8_t> px(40 * 40, 1);
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 40; ++x) {
                if (x < 1 || x >= 39 || y < 1 || y >= 39) px[size_t(y * 40 + x)] = 3;
                // Stops at n because the unused places in the table are zero and would draw a pip
                // in the corner.
                for (int32_t p = 0; p < n; ++p) {
                    const int32_t dx = x - Pips[n - 1][p][0], dy = y - Pips[n - 1][p][1];
                    // A radius of about 3.5: an offset of (3, 1) gives 10 and is inside, (3, 2)
                    // gives 13 and is not.
                    if (dx * dx + dy * dy <= 12) px[size_t(y * 40 + x)] = 2;
                }
            }
        e.push_back({std::to_string(n), RlePictureEntry(40, 40, 0, 0, palette, px)});
    }
    // The factor stays within 1 to 7, as 7 gives 0xE71C but 8 would no longer fit in 16 bits.
    // Colours therefore repeat after seven frames, and "107" looks like "100".
    for (int32_t i = 0; i < 13; ++i) e.push_back({std::to_string(100 + i), MirvBlocks(160, 160, uint16_t(0x2104 * (i % 7 + 1)))});
    // The simplified-display forms are bluer, so the two can be told apart.
    for (const char* s : {"", "s"}) {
        // Filling the five blue bits turns 0x07E0 into 0x07FF.
        const uint16_t blue = *s ? 0x001F : 0;
        e.push_back({std::string("Throw1") + s, MirvBlocks(138, 43, 0x07E0 | blue)});
        e.push_back({std::string("Throw2") + s, MirvBlocks(138, 43, 0x03E0 | blue)});
    }
    return e;
}

std::vector<MrgEntry> OddEvenButtonEntries() {
    std::vector<MrgEntry> e;
    for (const char* s : {"", "s"}) {
        const uint16_t blue = *s ? 0x001F : 0;
        e.push_back({std::string("Leavea") + s, MirvBlocks(138, 43, 0xF800 | blue)});
        e.push_back({std::string("Leaveb") + s, MirvBlocks(138, 43, 0x8000 | blue)});
    }
    return e;
}

std::vector<MrgEntry> OddEvenChoicePictures() {
    std::vector<MrgEntry> e;
    // Off dim, on bright; odd a round mark, even two marks.
    for (int32_t n = 1; n <= 4; ++n) {
        // The four numbers run odd off, odd on, even off, even on; n = 3 is dim with two marks.
        const bool on = n % 2 == 0, even = n > 2;
        std::vector<uint16_t> px(70 * 45, on ? 0xFFE0 : 0x4208);
        for (int32_t y = 0; y < 45; ++y)
            for (int32_t x = 0; x < 70; ++x) {
                const bool frame = x < 2 || x >= 68 || y < 2 || y >= 43;
                // Pixels less than 8 from the centre at height 22. Centres 23 and 47 are far
                // enough apart to leave a gap between the two marks.
                const auto mark = [&](int32_t cx) { return (x - cx) * (x - cx) + (y - 22) * (y - 22) < 64; };
                if (frame) px[size_t(y * 70 + x)] = 0xFFFF;
                else if (even ? (mark(23) || mark(47)) : mark(35)) px[size_t(y * 70 + x)] = 0xF800;
            }
        // Both names get the same pixels, unlike the throw and leave buttons.
        for (const char* s : {"", "s"}) e.push_back({"gbl00" + std::to_string(n) + s, UiPictureEntry(70, 45, px)});
    }
    return e;
}

}  // namespace fixtures
