// The sea headquarters' map 9857 (pic\MapMrg13.mrg): open sea with the headquarters' island, whose cells
// are walkable and closed to ships; its ship mask dat\9857.sbk, which the sea-base editor loads; the
// facilities' figures (mines 41193/41194, the gate 41195..41199, the battery 41200, the bunker
// 41201..41203) in role\npc28.mrg; and the sea-base windows' pictures (pic\menu10.mrg): the editor
// "seaedit", the beast window "seaf09" and "market01", the feeding window "seaf01", the depot "alf001",
// the feed button strip "lote01" and the feed bars "gstove1"/"gstove2". All in our own artwork.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/sprite_writer.h"
#include "support/ui_art.h"
#include "support/worldmap_writer.h"

namespace {

constexpr int32_t SbKitMapArchive = 13;  // pic\MapMrg13.mrg
constexpr int32_t SbKitColumns = 267, SbKitRows = 200;
constexpr uint8_t SbKitWater = 80, SbKitSand = 0, SbKitGrass = 44;
// The island of the headquarters (cells of 48 px): around the headquarters' mark and its gun.
constexpr int32_t SbKitIslandLeft = 140, SbKitIslandRight = 168, SbKitIslandTop = 72, SbKitIslandBottom = 96;

bool SbKitIsland(int32_t c, int32_t r) {
    return c >= SbKitIslandLeft && c <= SbKitIslandRight && r >= SbKitIslandTop && r <= SbKitIslandBottom;
}

std::string SbKitMap() {
    fixtures::WorldMapWriter m(SbKitColumns, SbKitRows);
    m.FillGround(SbKitWater);
    for (int32_t c = 0; c < SbKitColumns; ++c)
        for (int32_t r = 0; r < SbKitRows; ++r) {
            if (!SbKitIsland(c, r)) {
                m.BlockCell(c, r);  // nobody walks on the water
                continue;
            }
            const bool edge = c == SbKitIslandLeft || c == SbKitIslandRight || r == SbKitIslandTop || r == SbKitIslandBottom;
            m.SetGround(c, r, edge ? SbKitSand : SbKitGrass);
        }
    return m.Packed();
}

std::string SbKitShipMask() {
    std::vector<std::array<int32_t, 2>> land;
    for (int32_t c = SbKitIslandLeft; c <= SbKitIslandRight; ++c)
        for (int32_t r = SbKitIslandTop; r <= SbKitIslandBottom; ++r) land.push_back({c, r});
    return fixtures::SeaMask(land);
}

// A facility seen from the sea: a round mine with spikes, a stone gate across the water, a gun on its
// platform, a bunker's squat tower; damaged looks lose pieces, ruins are low rubble. Palette ramps: 48
// stone, 32 iron, 64 the water line.
fixtures::PackFrame SbKitFacilityFrame(int32_t kind, int32_t damage, int32_t frame) {
    const int32_t w = kind == 0 ? 48 : (kind == 1 ? 320 : 140), h = kind == 0 ? 48 : (kind == 1 ? 260 : 150);
    std::string px(size_t(w) * size_t(h), '\0');
    auto dot = [&](int32_t x, int32_t y, int32_t index) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * size_t(w) + size_t(x)] = char(index);
    };
    const double bob = std::sin(frame * 3.14159265358979323846 / 4) * (kind == 0 ? 2 : 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w - 0.5, v = (y + 0.5 - bob) / h - 0.5;
            bool solid = false;
            int32_t ramp = 48;
            if (kind == 0) {  // mine: ball and spikes
                const double r = std::hypot(u, v);
                solid = r < 0.3 || (r < 0.45 && (std::abs(u) < 0.05 || std::abs(v) < 0.05));
                ramp = 32;
            } else if (kind == 1) {  // gate: two towers and a wall
                const bool tower = (std::abs(u + 0.35) < 0.1 || std::abs(u - 0.35) < 0.1) && v > -0.4;
                const bool wall = v > -0.1 && v < 0.3 && std::abs(u) < 0.35 && !(damage == 2 && std::abs(u) < 0.2);
                solid = tower || (wall && !(damage == 1 && (x + y) % 5 == 0));
            } else {  // battery or bunker: platform and turret
                const bool base = v > 0.1 && v < 0.45 && std::abs(u) < 0.45;
                const bool turret = damage < 2 && std::hypot(u, v + 0.05) < (kind == 2 ? 0.18 : 0.28);
                const bool barrel = kind == 2 && damage < 2 && v > -0.1 && v < -0.03 && u > 0 && u < 0.45;
                solid = base || turret || barrel;
                if (damage == 1 && (x * 7 + y * 3) % 11 == 0) solid = false;
                ramp = turret || barrel ? 32 : 48;
            }
            if (solid) dot(x, y, ramp + std::clamp(int32_t(12 - 10 * (v + 0.5)), 0, 15));
            else if (kind != 0 && v > 0.42 && v < 0.46) dot(x, y, 64 + 6);
        }
    return {static_cast<int16_t>(-w / 2), static_cast<int16_t>(-h * 3 / 4), w, h, px};
}

std::vector<fixtures::MrgEntry> SbKitFacilityFigures() {
    struct Figure {
        int32_t number, kind, damage;
        uint32_t hue;
    };
    const Figure figures[] = {{41193, 0, 0, 2}, {41194, 0, 0, 4}, {41195, 1, 0, 1}, {41196, 1, 2, 1}, {41197, 1, 1, 1},
                              {41198, 1, 2, 3}, {41199, 1, 2, 5}, {41200, 2, 0, 3}, {41201, 3, 0, 0}, {41202, 3, 1, 0},
                              {41203, 3, 2, 5}};
    std::vector<fixtures::MrgEntry> out;
    for (const Figure& f : figures) {
        std::vector<fixtures::PackFrame> frames;
        for (int32_t d = 0; d < 8; ++d)
            for (int32_t fr = 0; fr < 4; ++fr) frames.push_back(SbKitFacilityFrame(f.kind, f.damage, fr));
        out.push_back({"role\\" + std::to_string(f.number) + "w.cp", fixtures::BuildFramePack(frames, fixtures::ArtPalette(f.hue))});
    }
    return out;
}

void WriteSeaBaseKit(const datakit::Folders& f) {
    fixtures::WriteMapArchive(f.data, SbKitMapArchive, {{"9857", SbKitMap()}});
    datakit::WriteDataFile(f.data / "dat" / "9857.sbk", SbKitShipMask());
    fixtures::WriteMrg(f.data / "role" / "npc28.mrg", SbKitFacilityFigures());
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"seaedit", 260, 350, ArtStyle::Panel}, {"seaf09", 489, 331, ArtStyle::Panel}, {"market01", 522, 397, ArtStyle::Panel},
        {"seaf01", 335, 436, ArtStyle::Panel},  {"alf001", 600, 360, ArtStyle::Panel}, {"lote01", 258, 30, ArtStyle::Button, 3},
        {"gstove1", 242, 38, ArtStyle::Panel},  {"gstove2", 230, 26, ArtStyle::Button}, {"market03", 272, 50, ArtStyle::Panel},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 881;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

const bool seaBaseKitRegistered = datakit::AddStep("sea base", WriteSeaBaseKit);

}  // namespace
