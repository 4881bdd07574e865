// The money shower's bags (pic\menu6.mrg): "wpa001" (five 20 x 24 frames) and "wpa002", "wpa003" (five
// 23 x 20 frames each), gold sacks on the colour key, tied at the neck; each frame turns the tie a little
// so the fall shows its five steps.
#include <cstdlib>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

constexpr uint16_t BagGold = 0xFEA0, BagTie = 0xA145;

std::vector<uint16_t> BagStrip(int32_t w, int32_t h) {
    std::vector<uint16_t> px(size_t(w) * 5 * size_t(h), 0);
    for (int32_t f = 0; f < 5; ++f)
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // a sack: narrow neck in the top quarter, round body below
                const int32_t cx = w / 2, dx = x - cx;
                const int32_t half = y < h / 4 ? w / 6 : (w / 2 - 1) - std::abs(y - (h * 5) / 8) / 3;
                if (std::abs(dx) > half) continue;
                const bool tie = y == h / 4 && (dx + f) % 5 != 0;
                px[size_t(y) * size_t(w) * 5 + size_t(f * w + x)] = tie ? BagTie : BagGold;
            }
    return px;
}

void WriteFestivalArt(const datakit::Folders& f) {
    struct Bag {
        const char* name;
        int32_t w, h;
    };
    std::vector<fixtures::MrgEntry> entries;
    for (const Bag b : {Bag{"wpa001", 20, 24}, Bag{"wpa002", 23, 20}, Bag{"wpa003", 23, 20}})
        entries.push_back({b.name, fixtures::UiPictureEntry(b.w * 5, b.h, BagStrip(b.w, b.h))});
    datakit::WriteUiArchive(f, "menu6.mrg", std::move(entries));
}

}  // namespace

// --- the money shower's bags ---
const bool festivalArtRegistered = datakit::AddStep("money shower's bags", WriteFestivalArt);
