#include "support/battle_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>

#include "support/fixture_cache.h"
#include "support/sprite_writer.h"

namespace fixtures {

namespace {

constexpr int32_t BfFrames = 8;

// A house 120 wide and 100 high standing on the drawing point's foot (70 below it, as the bodies stand):
// walls in the robe ramp, a roof in the hat ramp, a door in metal, and a flag on the ridge that waves
// with the frame. Its look does not turn with the facing.
PackFrame BfBuilding(int32_t figure, int32_t frame) {
    constexpr int32_t W = 120, H = 100;
    PackFrame f{-W / 2, 70 - H, W, H, std::string(static_cast<size_t>(W * H), '\0')};
    auto set = [&](int32_t x, int32_t y, int32_t v) {
        if (x >= 0 && y >= 0 && x < W && y < H) f.indices[static_cast<size_t>(y * W + x)] = static_cast<char>(v);
    };
    const int32_t storeys = 1 + figure % 3;  // the kinds tell apart by their height
    const int32_t wallTop = H - 22 * storeys - 10;
    for (int32_t y = wallTop; y < H; ++y)
        for (int32_t x = 14; x < W - 14; ++x) {
            const bool edge = x == 14 || x == W - 15 || y == H - 1 || (y - wallTop) % 22 == 0;
            set(x, y, edge ? 32 + 2 : 32 + 8 + (x / 10) % 3);
        }
    for (int32_t y = H - 26; y < H - 1; ++y)
        for (int32_t x = W / 2 - 9; x < W / 2 + 9; ++x) set(x, y, 48 + 4);
    const int32_t roofTop = wallTop - 28;
    for (int32_t y = roofTop; y < wallTop; ++y) {
        const int32_t half = 4 + (y - roofTop) * (W / 2) / 28;
        for (int32_t x = W / 2 - half; x < W / 2 + half; ++x) set(x, y, 64 + 6 + (y - roofTop) / 6);
    }
    for (int32_t y = std::max(roofTop - 20, 0); y < roofTop; ++y) set(W / 2, y, 48 + 2);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const int32_t wave = static_cast<int32_t>(std::lround(2 * std::sin((x + 2 * frame) * 0.7)));
            set(W / 2 + 1 + x, std::max(roofTop - 20, 0) + y + wave, 80 + 10);
        }
    return f;
}

std::string BfPack(std::vector<PackFrame> frames, uint32_t hue) {
    return BuildFramePack(frames, ArtPalette(hue));
}

// --- buildings carry ten frames ---
// The sprite composer plays buildings as ten-frame pictures: a standing or walking building shows the
// tenth frame of its attack row, so a pack of fewer frames leaves it invisible until it strikes.
constexpr int32_t BfBuildingFrames = 10;
// --- end of the buildings' ten frames ---

std::string BfBuildingPack(int32_t figure) {
    std::vector<PackFrame> frames;
    for (int32_t d = 0; d < 8; ++d)
        for (int32_t k = 0; k < BfBuildingFrames; ++k) frames.push_back(BfBuilding(figure, k));
    return BfPack(std::move(frames), static_cast<uint32_t>(figure % 6));
}

std::string BfEntryName(int32_t figure, const char* kind) { return "role\\" + std::to_string(figure) + kind + ".cp"; }

}  // namespace

std::vector<int32_t> BattleBuildingFigures() {
    std::vector<int32_t> out;
    for (int32_t f = 41391; f <= 41399; ++f) out.push_back(f);
    for (int32_t f = 44003; f <= 44007; ++f) out.push_back(f);
    for (int32_t f = 44016; f <= 44018; ++f) out.push_back(f);
    return out;
}

std::vector<int32_t> BattleFigureNumbers() {
    std::vector<int32_t> out = BattleBuildingFigures();
    for (int32_t f : {42015, 42016, 20452, 10694, 10686, 10681}) out.push_back(f);
    return out;
}

std::vector<MrgEntry> BattleFigureEntries() {
    std::vector<MrgEntry> out;
    for (int32_t f : BattleBuildingFigures()) {
        const std::string pack = BfBuildingPack(f);
        for (const char* kind : {"w", "s", "a"}) out.push_back({BfEntryName(f, kind), pack});
    }
    // The siege fighters are people in two colours; the guardian and the changed look are creatures.
    for (const auto& [figure, part, hue] :
         std::vector<std::tuple<int32_t, ArtPart, uint32_t>>{{42015, ArtPart::Body, 1},
                                                             {42016, ArtPart::Body, 5},
                                                             {20452, ArtPart::Monster, 3},
                                                             {10694, ArtPart::Monster, 4},
                                                             // the team battle's stand-in figures
                                                             {10686, ArtPart::Monster, 6},
                                                             {10681, ArtPart::Monster, 7}}) {
        out.push_back({BfEntryName(figure, "w"), BfPack(ArtFrames(part, BfFrames), hue)});
        out.push_back({BfEntryName(figure, "s"), BfPack(ArtFrames(part, BfFrames), hue)});
        out.push_back({BfEntryName(figure, "a"), BfPack(ArtFrames(part, 20), hue)});
    }
    // The human NPC figure's attack row (its walk and stand rows are in role\npc11.mrg).
    out.push_back({BfEntryName(10598, "a"), BfPack(ArtFrames(ArtPart::Body, 20), 4)});
    return out;
}

void WriteBattleFigures(const std::filesystem::path& dataRoot) {
    WriteCached(dataRoot, "battle figures", [](const std::filesystem::path& into) {
        WriteMrg(into / "role" / "npc13.mrg", BattleFigureEntries());
    });
}

}  // namespace fixtures
