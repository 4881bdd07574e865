/*
 * Draws simple animated figures and packs them as archive entries, and lists sign and face
 * pictures for other windows. LooksFrame draws one frame, LooksPack gathers 64 of them with the
 * figure's palette, and LooksFigureEntries stores a pack for each listed number.
 */
#include "support/looks_art.h"

#include <cmath>
#include <string>

#include "media/role_files.h"
#include "support/sprite_writer.h"

namespace fixtures {
namespace {

constexpr int LooksW = 64, LooksH = 96;

// A shaded figure of its own: a tall body of the robe ramp under a head, ringed by a halo whose size
// pulses with the frame and whose gap turns with the direction, so that frames and directions differ.
PackFrame LooksFrame(int figure, int direction, int frame) {
    PackFrame f;
    f.width = LooksW;
    f.height = LooksH;
    f.x = -LooksW / 2;
    f.y = -LooksH + 8;
    f.indices.assign(size_t(LooksW) * LooksH, '\0');
    // The bounds check is needed: in frame 3 the halo's radius is 32, and its rightmost dot falls
    // on x = 64, one past the edge.
    auto dot = [&](int x, int y, int index) {
        if (x >= 0 && y >= 0 && x < LooksW && y < LooksH) f.indices[size_t(y) * LooksW + size_t(x)] = char(index);
    };
    // The ramp repeats every 5 figures and the palette every 6, so numbers equal modulo 30, such
    // as 10692 and 41112, look the same.
    const int ramp = 16 + 16 * (figure % 5);
    for (int y = 40; y < 88; ++y)
        for (int x = 20; x < 44; ++x) {
            const int taper = (88 - y) / 6;
            if (x >= 20 + taper / 2 && x < 44 - taper / 2) dot(x, y, ramp + 12 - (y - 40) / 5);
        }
    for (int y = 22; y < 40; ++y)
        for (int x = 24; x < 40; ++x)
            if ((x - 32) * (x - 32) + (y - 31) * (y - 31) < 64) dot(x, y, 16 + 13);
    // The radius runs 26, 28, 30, 32 and repeats, so frames 4 to 7 equal frames 0 to 3.
    const double r = 26 + (frame % 4) * 2;
    const double gap = direction * 3.14159265358979 / 4;
    for (int i = 0; i < 180; ++i) {
        const double a = i * 2 * 3.14159265358979 / 180;
        // The remainder measures the angle the short way round; without it direction 0 would lose
        // only the half of its gap just above angle 0.
        if (std::abs(std::remainder(a - gap, 2 * 3.14159265358979)) < 0.4) continue;
        dot(int(32 + r * std::cos(a)), int(50 + r * 0.8 * std::sin(a)), 48 + 14);
    }
    return f;
}

std::string LooksPack(int figure) {
    std::vector<PackFrame> frames;
    // Directions form the outer loop, so direction 3, frame 2 is at index 26.
    for (int d = 0; d < 8; ++d)
        for (int fr = 0; fr < 8; ++fr) frames.push_back(LooksFrame(figure, d, fr));
    return BuildFramePack(frames, LooksFigurePalette(figure));
}

}  // namespace

PackFrame LooksFigureFrame(int figure, int direction, int frame) { return LooksFrame(figure, direction, frame); }
SpritePalette LooksFigurePalette(int figure) { return ArtPalette(uint32_t(figure % 6)); }

std::vector<int> LooksFigureNumbers() {
    return {41107, 41108, 41109, 41110, 41111, 41112, 10692, 10694, 10695, 10696, 10697, 10785, 10786,
            10787, 10789, 10792, 10793, 10772, 10773, 10774, 10775, 20507};
}

std::vector<MrgEntry> LooksFigureEntries() {
    std::vector<MrgEntry> entries;
    for (const int figure : LooksFigureNumbers()) {
        // Built once, as both entries of a figure hold the same pack.
        const std::string pack = LooksPack(figure);
        entries.push_back({FigureEntryName(figure, 1), pack});
        entries.push_back({FigureEntryName(figure, 2), pack});
    }
    return entries;
}

std::vector<UiArtEntry> StallSignPictures() {
    return {{"vendor03", 120, 48, ArtStyle::Panel}, {"vendor04", 120, 48, ArtStyle::Panel}};
}

std::vector<UiArtEntry> PetReturnFacePictures() {
    return {{"ptface1", 352, 88, ArtStyle::Panel, 4}, {"ptface2", 352, 88, ArtStyle::Panel, 4}};
}

}  // namespace fixtures
