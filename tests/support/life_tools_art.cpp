#include "support/life_tools_art.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

std::vector<MrgEntry> LifeToolsWindowPictures() {
    static const UiArtEntry pictures[] = {
        // Repair: the crystal grid and the item's frame.
        {"advskl03", 168, 126, ArtStyle::Frame}, {"advskl04", 190, 200, ArtStyle::Panel},
        {"seaf46", 35, 17, ArtStyle::Button},
        // The radar, its sweep frames (nine 41 x 41 side by side) and its blip strips (six 93 x 94).
        {"radar", 101, 102, ArtStyle::Panel}, {"radar01", 41, 41, ArtStyle::Thumb, 9},
        {"radarR", 93, 94, ArtStyle::Thumb, 6}, {"radarY", 93, 94, ArtStyle::Thumb, 6},
        {"radarG", 93, 94, ArtStyle::Thumb, 6},
        {"AppRes", 40, 20, ArtStyle::Button},  {"AppRes_s", 40, 20, ArtStyle::Button},
        {"CanSer", 40, 20, ArtStyle::Button},  {"CanSer_s", 40, 20, ArtStyle::Button},
        {"UnApp", 40, 20, ArtStyle::Track},    {"UnCan", 40, 20, ArtStyle::Track},
        {"home03", 48, 20, ArtStyle::Button},  {"home03s", 48, 20, ArtStyle::Button},
        // The furnace's refine button and progress bar.
        {"gstove4", 90, 40, ArtStyle::Button}, {"gstove4s", 90, 40, ArtStyle::Button},
        {"life05", 220, 20, ArtStyle::Frame},  {"life06", 220, 8, ArtStyle::Caret},
        // Crystal refining.
        {"MDan1", 516, 326, ArtStyle::Panel},  {"MDanB", 112, 36, ArtStyle::Button},
        {"MDanB_s", 112, 36, ArtStyle::Button},
    };
    std::vector<MrgEntry> entries;
    uint32_t tone = 70;
    for (const UiArtEntry& p : pictures) {
        const Canvas c = DrawEntry(p, tone++);
        entries.push_back({p.name, UiPictureEntry(c.width, c.height, c.pixels)});
    }
    return entries;
}

namespace {

// A strip of `frames` flames or puffs: a disc whose size and place swing from frame to frame, in warm
// (fire) or grey (smoke) shades, on colour 0.
std::string RefiningStrip(int32_t w, int32_t h, int32_t frames, bool fire) {
    Canvas c(w, h * frames, 0);
    for (int32_t f = 0; f < frames; ++f) {
        const int32_t cx = w / 2 + (f % 3 - 1) * w / 12, cy = h / 2 + (f % 4) * h / 16;
        const int32_t r = std::min(w, h) / 3 + (f % 5) * 2;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const int32_t dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
                if (d2 > r * r) continue;
                const int32_t shade = 31 - 24 * d2 / (r * r);  // 7..31
                const uint16_t colour = fire ? static_cast<uint16_t>((31 << 11) | ((shade * 2) << 5) | (shade / 4))
                                             : static_cast<uint16_t>((shade << 11) | ((shade * 2) << 5) | shade);
                c.Set(x, f * h + y, colour);
            }
    }
    return RawPictureEntry(c.width, c.height, c.pixels);
}

}  // namespace

std::vector<MrgEntry> RefiningFramePictures() {
    return {{"DanFire", RefiningStrip(120, 92, 10, true)}, {"DanSmoke", RefiningStrip(320, 240, 14, false)}};
}

}  // namespace fixtures
