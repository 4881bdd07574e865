#include "support/battle_art.h"

#include <algorithm>
#include <cstdint>

#include "support/picture_writer.h"

namespace fixtures {

namespace {

uint32_t BaHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Pic\Twelve.mrg is the file pic\twelve.mrg of the 8-bit sets: its names live beside theirs.
constexpr const char* TwelvePath = "pic/twelve.mrg";

struct BaPicture {
    const char* path;
    const char* name;
    int32_t width, height;          // the sheet
    int32_t cellWidth, cellHeight;  // the cells the battle screen cuts it into
};

// Sheets as large as the cells the battle screen takes from them reach (one cell of the huge effects).
const std::vector<BaPicture>& BaPictures() {
    static const std::vector<BaPicture> pictures = {
        {"FightPic/FightP2.mrg", "Chip2", 960, 66, 96, 33},
        {"FightPic/FightP2.mrg", "Table2", 768, 96, 48, 48},
        {"FightPic/FightP2.mrg", "Obj0", 600, 850, 100, 100},
        {"FightPic/FightP2.mrg", "092", 150, 150, 150, 150},
        {"FightPic/FightP2.mrg", "TalkWin2", 320, 96, 320, 96},
        {"FightPic/FightP2.mrg", "T010", 366, 353, 366, 353},
        {"FightPic/FightP2.mrg", "arrow1", 64, 64, 32, 32},
        {"FightPic/FightP2.mrg", "aBone", 180, 68, 60, 68},
        {"FightPic/FightP2.mrg", "B10200", 728, 407, 728, 407},
        {"FightPic/FightP2.mrg", "B11200", 728, 407, 728, 407},
        {"FightPic/Chip2g.mrg", "Chip2g", 960, 33, 96, 33},
        {"FightPic/Fight3t.mrg", "048", 150, 600, 150, 150},
        {"FightPic/Fight3t.mrg", "110", 150, 150, 150, 150},
        {"FightPic/Fight3t.mrg", "Table4", 192, 96, 48, 48},
        {"FightPic/Fight3t.mrg", "217", 150, 150, 150, 150},
        {"FightPic/Fight3t.mrg", "Table5a", 192, 96, 48, 48},
        {"FightPic/Fight3t.mrg", "Table6a", 192, 96, 48, 48},
        {"FightPic/Fight3t.mrg", "Tiger", 87, 33, 29, 33},
        {"FightPic/Fight3t.mrg", "Bk916", 420, 56, 105, 56},
        {"FightPic/Fight3t.mrg", "Beast1", 128, 128, 128, 128},
        {"FightPic/Fight3t.mrg", "Bar1", 46, 19, 46, 10},
        {"FightPic/Fight3t.mrg", "Break3", 200, 150, 100, 150},
        {"FightPic/Fight3t.mrg", "Table7", 192, 96, 48, 48},
        {"FightPic/Fight3t.mrg", "003", 150, 150, 150, 150},
        {"FightPic/FightM.mrg", "Dinosaur", 656, 946, 656, 946},
        {"FightPic/FightM.mrg", "Taco", 256, 256, 256, 256},
        {"FightPic/FightM.mrg", "Taco1", 256, 256, 256, 256},
        {"FightPic/FightM.mrg", "Taco2", 256, 256, 256, 256},
        {"FightPic/FightM.mrg", "Taco3", 256, 256, 256, 256},
        {"FightPic/FightM.mrg", "Lizard", 256, 256, 256, 256},
        {"FightPic/FightM.mrg", "Wood", 980, 730, 980, 730},
        {"FightPic/FightM.mrg", "Smoke", 568, 516, 568, 516},
        {"FightPic/FightM.mrg", "Fire", 256, 256, 128, 128},
        {"FightPic/FightP3.mrg", "Table8", 192, 96, 48, 48},
        {"FightPic/FightP3.mrg", "Table9", 192, 96, 48, 48},
        {"FightPic/FightP3.mrg", "LifeBtn1", 64, 32, 32, 32},
        {"FightPic/FightP3.mrg", "Life05", 64, 32, 32, 32},
        {"FightPic/FightP3.mrg", "Life06", 64, 32, 32, 32},
        {"FightPic/FightP3.mrg", "Life07", 64, 32, 32, 32},
        {"FightPic/FightP3.mrg", "Table10", 192, 96, 48, 48},
        {"FightPic/FightP3.mrg", "KBut28", 64, 32, 32, 32},
        {"FightPic/FightP3.mrg", "cwugon29", 64, 32, 32, 32},
        {"FightPic/FightP3.mrg", "Table30s", 440, 96, 44, 48},
        {"pic/FightO.mrg", "Status9", 320, 60, 80, 60},
        {"pic/FightO.mrg", "t00920", 200, 150, 100, 150},
        {"pic/FightO.mrg", "t00921", 200, 150, 100, 150},
        {"pic/FightO.mrg", "t00922", 200, 150, 100, 150},
        {"pic/FightO.mrg", "t00923", 200, 150, 100, 150},
        {"pic/FightN.mrg", "nBArt1", 384, 33, 96, 33},
        {"pic/FightN.mrg", "nBArt2", 384, 33, 96, 33},
        {"pic/FightN.mrg", "nBArt3", 384, 33, 96, 33},
        {"pic/FightN.mrg", "nBArt4", 384, 33, 96, 33},
        {"pic/FightN.mrg", "nBArt5", 384, 33, 96, 33},
        {"pic/FightN.mrg", "nBArt6", 384, 33, 96, 33},
        {TwelvePath, "Twelve1", 240, 30, 20, 30},
        {TwelvePath, "Twelve2", 240, 30, 20, 30},
        {TwelvePath, "Twelve12", 96, 30, 96, 30},
        {TwelvePath, "Twelve13", 960, 120, 240, 120},
        {TwelvePath, "Twelve14", 960, 120, 240, 120},
        {TwelvePath, "Twelve15", 960, 120, 240, 120},
        {TwelvePath, "Twelve16", 960, 120, 240, 120},
        {TwelvePath, "Twelve17", 960, 120, 240, 120},
        {TwelvePath, "Twelve18", 960, 120, 240, 120},
        {TwelvePath, "Twelve19", 960, 120, 240, 120},
        {TwelvePath, "Twelve20", 960, 120, 240, 120},
        {TwelvePath, "Twelve21", 240, 30, 20, 30},
        {TwelvePath, "Twelve22", 240, 30, 20, 30},
        {TwelvePath, "Twelve23", 240, 30, 20, 30},
        {TwelvePath, "Twelve24", 240, 30, 20, 30},
        {TwelvePath, "Twelve25", 240, 30, 20, 30},
        {"pic/Tenth.mrg", "m9_004", 164, 132, 82, 33},
    };
    return pictures;
}

}  // namespace

std::string BattleArtPicture(const std::string& name, int32_t width, int32_t height, int32_t cellWidth,
                             int32_t cellHeight) {
    const uint32_t h = BaHash(name);
    // Colour 0 is the key; 1 the cell borders, 2 the fill, 3 a band that tells the cells' rows apart.
    const std::vector<uint16_t> palette = {0, static_cast<uint16_t>(0x8410 | (h & 0x7BEF)),
                                           static_cast<uint16_t>((h >> 8) | 0x0821),
                                           static_cast<uint16_t>((h >> 16) | 0x1082)};
    std::vector<uint8_t> indices(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    cellWidth = std::max(cellWidth, 1);
    cellHeight = std::max(cellHeight, 1);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int32_t cx = x % cellWidth, cy = y % cellHeight;
            // Each cell's top-left corner is cut away (keyed), so keyed and plain draws differ.
            const bool cut = cx + cy < 4;
            const bool border = cx == 0 || cy == 0 || cx == cellWidth - 1 || cy == cellHeight - 1;
            const bool band = cy >= cellHeight / 2 && cy < cellHeight / 2 + 1 + (y / cellHeight) % 4;
            indices[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                cut ? 0 : border ? 1 : band ? 3 : 2;
        }
    return RlePictureEntry(width, height, 0, 0, palette, indices);
}

std::vector<BattleArtArchive> BattleArtArchives(bool withTwelve) {
    std::vector<BattleArtArchive> out;
    for (const BaPicture& p : BaPictures()) {
        if (!withTwelve && std::string(p.path) == TwelvePath) continue;
        BattleArtArchive* archive = nullptr;
        for (auto& a : out)
            if (a.path == p.path) archive = &a;
        if (!archive) archive = &out.emplace_back(BattleArtArchive{p.path, {}});
        archive->entries.push_back({p.name, BattleArtPicture(p.name, p.width, p.height, p.cellWidth, p.cellHeight)});
    }
    return out;
}

std::vector<MrgEntry> BattleArtTwelveEntries() {
    for (auto& archive : BattleArtArchives(true))
        if (archive.path == TwelvePath) return std::move(archive.entries);
    return {};
}

void WriteBattleArt(const std::filesystem::path& dataRoot, bool withTwelve) {
    for (auto& archive : BattleArtArchives(withTwelve)) WriteMrg(dataRoot / archive.path, std::move(archive.entries));
}

}  // namespace fixtures
