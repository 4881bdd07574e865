#include "support/team_art.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>

#include "support/picture_writer.h"

namespace fixtures {
namespace {

// One strip: in every frame a ring inscribed in the frame and a dot that goes round it, one step per
// frame, so that the frame shown can be told on screen; colour 0 (black) around them, which a keyed copy
// leaves out and an added picture adds nothing with.
std::string TaStrip(const TeamArtSheet& s) {
    uint32_t tone = 0;
    for (char c : s.name) tone = tone * 31 + static_cast<uint8_t>(c);
    const std::vector<uint16_t> palette = {0, static_cast<uint16_t>(0x0841 + tone % 0xF7BE),
                                           static_cast<uint16_t>(0x8410 | (tone * 0x2F1B) % 0x7BEF)};
    const int32_t width = s.frameWidth * s.frames, height = s.frameHeight;
    std::vector<uint8_t> indices(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const double rx = s.frameWidth / 2.0 - 4, ry = s.frameHeight / 2.0 - 4, cy = s.frameHeight / 2.0;
    for (int32_t f = 0; f < s.frames; ++f) {
        const double cx = s.frameWidth * f + s.frameWidth / 2.0;
        const double angle = 6.283185307179586 * f / s.frames;
        const double dotX = cx + rx * 0.7 * std::sin(angle), dotY = cy - ry * 0.7 * std::cos(angle);
        const double dotR = std::min(s.frameWidth, s.frameHeight) / 12.0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = s.frameWidth * f; x < s.frameWidth * (f + 1); ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                const double d = std::sqrt(dx * dx + dy * dy);
                uint8_t& out = indices[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                if (d <= 1.0 && d >= 1.0 - 10.0 / std::min(rx, ry)) out = 1;
                if (std::hypot(x + 0.5 - dotX, y + 0.5 - dotY) <= dotR) out = 2;
            }
    }
    return RlePictureEntry(width, height, 0, 0, palette, indices);
}

}  // namespace

std::vector<TeamArtSheet> TeamArtSheets() {
    // The frame counts cover the counters that pick the frames: the overlays run 0..23, the blink and the
    // two strips 1..19, the mark sheets share one count of 0..41 (12, 10 and 20 frames).
    return {{"pic/twelve.mrg", "twelve51", 290, 290, 24},  {"pic/twelve.mrg", "twelve52", 290, 290, 24},
            {"pic/twelve.mrg", "twelve53", 290, 290, 24},  {"pic/twelve.mrg", "twelve62", 500, 400, 19},
            {"pic/twelve2.mrg", "twelve_5", 194, 410, 12}, {"pic/twelve2.mrg", "twelve_6", 194, 410, 10},
            {"pic/twelve2.mrg", "twelve_7", 194, 410, 20}, {"pic/twelve2.mrg", "twelve_8", 640, 480, 19},
            {"pic/twelve2.mrg", "twelve_9", 250, 390, 19}, {"pic/Valtreen.mrg", "dotaqex1", 324, 300, 1}};
}

std::vector<MrgEntry> TeamArtEntries(const std::string& archive) {
    std::vector<MrgEntry> out;
    for (const TeamArtSheet& s : TeamArtSheets())
        if (s.archive == archive)
            out.push_back({s.name, TaStrip(s)});
    return out;
}

void SwapInTeamArt(const std::string& archive, std::vector<MrgEntry>& entries) {
    for (MrgEntry& art : TeamArtEntries(archive)) {
        bool placed = false;
        for (MrgEntry& e : entries)
            if (e.name == art.name) {
                e.bytes = art.bytes;
                placed = true;
            }
        if (!placed) entries.push_back(std::move(art));
    }
}

}  // namespace fixtures
