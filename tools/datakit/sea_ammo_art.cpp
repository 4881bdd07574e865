// The flying balls and their shadow ("seaf64", "snowball" in pic\menu8.mrg) and the throwing range
// table dat\snowlen.dat, all made here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

constexpr int32_t AmmoArtFrame = 21;

uint16_t AmmoArtRgb(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint16_t>(((std::clamp(r, 0, 255) >> 3) << 11) | ((std::clamp(g, 0, 255) >> 2) << 5) | (std::clamp(b, 0, 255) >> 3));
}

// One row of four 21 x 17 frames: a shaded ball whose glint turns a quarter round each frame.
void AmmoArtBallRow(std::vector<uint16_t>& px, int32_t width, int32_t top, int32_t r, int32_t g, int32_t b) {
    for (int32_t frame = 0; frame < 4; ++frame) {
        const double glintX = 10.5 + 3.0 * std::cos(frame * M_PI / 2), glintY = 8.5 - 3.0 * std::sin(frame * M_PI / 2);
        for (int32_t y = 0; y < 17; ++y)
            for (int32_t x = 0; x < AmmoArtFrame; ++x) {
                const double d = std::hypot(x - 10.0, y - 8.0);
                if (d > 6.5) continue;
                const double shade = 1.0 - d / 10.0;
                const double glint = std::max(0.0, 1.0 - std::hypot(x - glintX, y - glintY) / 2.5);
                px[static_cast<size_t>(top + y) * static_cast<size_t>(width) + static_cast<size_t>(frame * AmmoArtFrame + x)] =
                    AmmoArtRgb(static_cast<int32_t>(r * shade + 255 * glint), static_cast<int32_t>(g * shade + 255 * glint),
                               static_cast<int32_t>(b * shade + 255 * glint) | 8);
            }
    }
}

// The ship balls' sheet: rows of 17 px from the top (kinds 5, 6, 2, spare, 4, 1, 3), then the shadow.
std::string AmmoArtSeaSheet() {
    const int32_t w = 4 * AmmoArtFrame, h = 136;
    std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    struct Row {
        int32_t top, r, g, b;
    };
    for (const Row& row : {Row{0, 90, 90, 100}, Row{17, 150, 70, 40}, Row{34, 60, 60, 70}, Row{51, 120, 120, 120},
                           Row{68, 200, 120, 30}, Row{85, 40, 40, 48}, Row{102, 170, 30, 30}})
        AmmoArtBallRow(px, w, row.top, row.r, row.g, row.b);
    // The shadow: a dark flat ellipse at (0, 119)-(21, 136).
    for (int32_t y = 0; y < 17; ++y)
        for (int32_t x = 0; x < AmmoArtFrame; ++x)
            if (std::hypot((x - 10.0) / 8.0, (y - 8.0) / 3.5) <= 1.0)
                px[static_cast<size_t>(119 + y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = AmmoArtRgb(24, 24, 32);
    return fixtures::UiPictureEntry(w, h, px);
}

std::string AmmoArtSnowball() {
    const int32_t w = 4 * AmmoArtFrame, h = 17;
    std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    AmmoArtBallRow(px, w, 0, 230, 240, 255);
    return fixtures::UiPictureEntry(w, h, px);
}

// 360 rows, one a compass degree: the smallest distance for each elevation 15..45, rising by 8 px a
// degree, a little longer across than up or down.
std::string AmmoArtRangeTable() {
    std::string file;
    for (int32_t bearing = 0; bearing < 360; ++bearing) {
        std::string row(1, static_cast<char>(123));
        const int32_t across = static_cast<int32_t>(std::lround(12 * std::fabs(std::sin(bearing * M_PI / 180))));
        for (int32_t k = 0; k < 31; ++k) {
            char field[12];
            std::snprintf(field, sizeof field, "%3d", 40 + across + 8 * k);
            row += field;
            if (k < 30) row += ' ';
        }
        file += row;
    }
    return file;
}

void WriteSeaAmmoArt(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "menu8.mrg", {{"seaf64", AmmoArtSeaSheet()}, {"snowball", AmmoArtSnowball()}});
    datakit::WriteDataFile(f.data / "dat" / "snowlen.dat", AmmoArtRangeTable());
}

const bool seaAmmoArtRegistered = datakit::AddStep("sea ammunition", WriteSeaAmmoArt);

}  // namespace
