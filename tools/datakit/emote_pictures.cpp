// The emote pictures "fce001" .. "fce028": a round face per emote, its frames 88 x 88 side by side (four
// or five, as the emote drawing cuts them), the mouth and eyes moving from frame to frame. They go into
// "pic\KComMrg4.mrg", the last UI archive before the small maps, so no other picture changes its number.
#include <cstdio>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

constexpr int32_t EmoFrame = 88;

uint16_t EmoRgb(int r, int g, int b) {
    const auto c = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    return c == 0 ? 0x0841 : c;  // colour 0 is the key
}

fixtures::Canvas EmoStrip(int32_t emote) {
    const int32_t frames = emote <= 15 || emote == 22 || emote == 25 ? 4 : 5;
    fixtures::Canvas cv(frames * EmoFrame, EmoFrame);
    const uint16_t face = EmoRgb(250, 210 - (emote * 5) % 80, 90 + (emote * 23) % 120);
    const uint16_t ink = EmoRgb(40, 30, 30);
    for (int32_t f = 0; f < frames; ++f) {
        const int32_t cx = f * EmoFrame + EmoFrame / 2, cy = EmoFrame / 2;
        for (int32_t y = 0; y < EmoFrame; ++y)
            for (int32_t x = f * EmoFrame; x < (f + 1) * EmoFrame; ++x) {
                const int32_t dx = x - cx, dy = y - cy;
                const int32_t d2 = dx * dx + dy * dy;
                if (d2 <= 30 * 30) cv.Set(x, y, d2 >= 28 * 28 ? ink : face);
            }
        // Eyes blink on odd frames; the mouth opens wider frame by frame.
        for (const int32_t ex : {cx - 10, cx + 10})
            for (int32_t y = cy - 12; y <= cy - 6 + (f % 2 ? -4 : 0); ++y) cv.Set(ex, y, ink), cv.Set(ex + 1, y, ink);
        const int32_t open = 2 + f * 2 + emote % 3;
        for (int32_t x = cx - 12; x <= cx + 12; ++x)
            for (int32_t y = cy + 10; y <= cy + 10 + open * (144 - (x - cx) * (x - cx)) / 144; ++y) cv.Set(x, y, ink);
    }
    return cv;
}

void WriteEmotePictures(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> entries;
    for (int32_t emote = 0; emote < 28; ++emote) {
        char name[16];
        std::snprintf(name, sizeof name, "fce%03d", emote + 1);
        const fixtures::Canvas cv = EmoStrip(emote);
        entries.push_back({name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteDataFile(f.data / "pic" / "KComMrg4.mrg", fixtures::BuildMrg(entries));
}

bool registered = datakit::AddStep("emote pictures", WriteEmotePictures);

}  // namespace
