/*
 * Builds the world-map files in memory and writes them under a data root. WorldMapWriter gathers
 * cells, component lists and blocked walk cells, which Bytes lays out in file order and Packed
 * compresses. The sheet, texture and catalogue functions each return finished bytes;
 * WorldMapBaseFiles joins them into path and content pairs for WriteWorldMapBase. Map and sea
 * archives are written separately, from entries the caller has prepared.
 */
#include "support/worldmap_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "base/errors.h"
#include "support/jpeg_writer.h"
#include "support/lzss_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {

namespace {
// The stream is tested after the write, so a file that could not be opened throws here too.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw InOutError("cannot write " + file.string());
}

std::string Rle(int32_t width, int32_t height, const std::vector<uint16_t>& palette, const std::vector<uint8_t>& indices) {
    return RlePictureEntry(width, height, 0, 0, palette, indices);
}

// Every name the ground can ask for, so that each gets its own colour.
const std::vector<std::string>& AllTextureNames() {
    // The position in this list decides the colour in TextureColour, so a name put in the middle
    // changes the colours of all names after it.
    static const std::vector<std::string> names{
        "Dirt1",  "Poison", "Blood",  "FireSt",  "GWater2", "Dirt2",   "Dirt3",   "Road1",      "Desert1", "Leave",
        "Grass1", "Grass2", "Grass3", "Desert2", "StonePlace1", "MudPlace1", "Ice1", "Snow1",   "Water1",  "Water2",
        "Water3", "Dirt4",  "SnowGround", "Water4", "Water5", "Water6", "Grass4", "Grass5",     "GWater1", "Desert3",
        "Desert4", "DRoad", "water13", "water14", "water15", "water7",  "water8",  "water9",     "water10", "water11",
        "water12"};
    return names;
}
}  // namespace

// The walk mask has one fixed size whatever the map's: 241 columns of 1441 bytes, each byte
// holding eight walk cells side by side. That leaves room for x16 below 1928 and y16 below 1441.
WorldMapWriter::WorldMapWriter(int32_t width, int32_t height)
    : width_(width), height_(height), cells_(static_cast<size_t>(width) * height * 5, '\0'), walkMask_(WalkMaskBytes, '\0') {}

void WorldMapWriter::SetLayer(int32_t column, int32_t row, int32_t layer, uint8_t value) {
    // Cells run down each column, five layer bytes together. With height 10, column 2, row 3,
    // layer 1 is byte (2 * 10 + 3) * 5 + 1 = 116. Nothing checks the range, so the caller must
    // stay inside the map.
    cells_[(static_cast<size_t>(column) * height_ + row) * 5 + layer] = static_cast<char>(value);
}

void WorldMapWriter::FillGround(uint8_t code) {
    for (int32_t c = 0; c < width_; ++c)
        for (int32_t r = 0; r < height_; ++r) SetGround(c, r, code);
}

void WorldMapWriter::BlockWalkCell(int32_t x16, int32_t y16) {
    auto& byte = walkMask_[static_cast<size_t>(x16 / 8) * WalkColumnBytes + y16];
    // Walk cell (10, 5) is byte 1 * 1441 + 5 = 1446, bit 0x80 >> 2 = 0x20. Bits are only ever
    // added, so blocking a cell twice changes nothing.
    byte = static_cast<char>(static_cast<uint8_t>(byte) | (0x80 >> (x16 % 8)));
}

// A 48-pixel cell can straddle two mask bytes: column 2 covers walk columns 6 to 8, and 8 already
// lies in the next byte column.
void WorldMapWriter::BlockCell(int32_t column, int32_t row) {
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) BlockWalkCell(column * 3 + i, row * 3 + j);
}

// The order of the appends is the layout. A 10 by 10 map without components takes 6 + 500 + 16 + 8
// + 347281 = 347811 bytes.
std::string WorldMapWriter::Bytes() const {
    std::string out;
    PutUInt16(out, static_cast<uint16_t>(width_));
    PutUInt16(out, static_cast<uint16_t>(height_));
    // The signed step is stored with 128 added, so -128 to 127 becomes 0 to 255 and no step is
    // 128.
    out.push_back(static_cast<char>(mazeStepX + 128));
    out.push_back(static_cast<char>(mazeStepY + 128));
    out += cells_;
    for (const auto& list : lists) {
        // The count goes out even for an empty list, which is then four zero bytes.
        PutInt32(out, static_cast<int32_t>(list.size()));
        for (const WorldMapComponent& m : list) {
            PutInt32(out, m.number);
            PutInt32(out, m.column);
            PutInt32(out, m.row);
        }
    }
    out.append(8, '\0');
    out += walkMask_;
    return out;
}

std::string WorldMapWriter::Packed() const { return PackLzss(Bytes()); }

std::string SeaMask(const std::vector<std::array<int32_t, 2>>& seaCells) {
    // 80 byte columns of 480 rows, for cells with c below 640 and r below 480. Unlike the walk
    // mask the lowest bit comes first: cell (10, 5) is byte 485, bit 4.
    std::string mask(38400, '\0');
    for (auto [c, r] : seaCells) {
        auto& byte = mask[static_cast<size_t>(c / 8) * 480 + r];
        byte = static_cast<char>(static_cast<uint8_t>(byte) | (1 << (c % 8)));
    }
    return mask;
}

// Each position entry pairs a record's number with its byte offset in the record file. Records
// differ in length, so the offset has to be taken before the record is appended.
CatalogueFiles Catalogue(const std::vector<CatalogueRecord>& records) {
    CatalogueFiles files;
    for (const CatalogueRecord& r : records) {
        PutInt32(files.positions, r.number);
        PutInt32(files.positions, static_cast<int32_t>(files.records.size()));
        std::string name(100, '\0');
        // A length byte and at most 99 characters, zero-filled to 100 bytes; longer names are cut.
        name[0] = static_cast<char>(std::min<size_t>(r.fileName.size(), 99));
        name.replace(1, std::min<size_t>(r.fileName.size(), 99), r.fileName.substr(0, 99));
        files.records += name;
        PutInt32(files.records, r.id);
        for (uint16_t v : {r.width, r.frameHeight, r.anchorX, r.anchorY, uint16_t{0}, uint16_t{r.frameCount},
                           uint16_t{r.frameDelay}})
            PutUInt16(files.records, v);
        files.records.append(6, '\0');
        // Whole 48-pixel cells of one frame, rounded down. The 96 by 144 tree has 3 * 2 = 6, so 60
        // zero bytes follow its fixed 124 and the next record starts 184 bytes on.
        const size_t big = static_cast<size_t>(r.frameHeight / 48) * (r.width / 48);
        files.records.append(big * 9 + big, '\0');
    }
    return files;
}

std::string GroundTexture(uint8_t red, uint8_t green, uint8_t blue, bool grid) {
    constexpr int W = 480, H = 384;
    std::vector<uint8_t> rgb(static_cast<size_t>(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = &rgb[(static_cast<size_t>(y) * W + x) * 3];
            const bool line = grid && (x % 48 == 0 || y % 48 == 0);
            p[0] = line ? static_cast<uint8_t>(red / 2) : red;
            p[1] = line ? static_cast<uint8_t>(green / 2) : green;
            p[2] = line ? static_cast<uint8_t>(blue / 2) : blue;
        }
    return EncodeJpeg(rgb, W, H, 3, JpegOptions{100, true, false});
}

std::string EdgeMaskSheet() {
    constexpr int32_t W = 96, H = 384;
    std::vector<uint8_t> idx(static_cast<size_t>(W) * H, 0);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const int32_t direction = y / 48, local = y % 48;
            // Eight bands of six rows fill the 48-row cell, so no two directions share a row.
            // Direction 3 opens local rows 18 to 23, which are sheet rows 162 to 167.
            const bool through = x >= 48 || local / 6 == direction;
            idx[static_cast<size_t>(y) * W + x] = through ? 1 : 0;
        }
    return Rle(W, H, {0x0000, 0xFFFF}, idx);
}

std::string SoftEdgeMaskSheet() {
    constexpr int32_t W = 96, H = 384, Cell = 48;
    // The sixteen thresholds 0 to 15, repeated every four pixels; a pixel in the fading zone is
    // open when its threshold is below the wanted share of 16.
    static constexpr uint8_t Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Offsets of the neighbour each direction stands for (direction 7 − k of the neighbour order).
    static constexpr int32_t Side[8][2] = {{1, 1}, {0, 1}, {-1, 1}, {1, 0}, {-1, 0}, {1, -1}, {0, -1}, {-1, -1}};
    std::vector<uint8_t> idx(static_cast<size_t>(W) * H, 0);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const int32_t style = x / Cell, direction = y / Cell, lx = x % Cell, ly = y % Cell;
            const int32_t sx = Side[direction][0], sy = Side[direction][1];
            // How far the pixel lies from the neighbour's edge or corner.
            const int32_t dx = sx < 0 ? lx : sx > 0 ? Cell - 1 - lx : 0;
            // An axis with side 0 adds no distance. For an edge that leaves one term, so the sum
            // below is the depth; a corner needs the root, which rounds the fade.
            const int32_t dy = sy < 0 ? ly : sy > 0 ? Cell - 1 - ly : 0;
            const double depth = (sx != 0 && sy != 0) ? std::sqrt(double(dx) * dx + double(dy) * dy) : double(dx + dy);
            const double full = style == 0 ? 6 : 12, end = style == 0 ? 20 : 32;
            // In style 0, depth 13 gives 16 * (20 - 13) / 14 = 8, so half the pixels open. At
            // depth 6 the share is the full 16, so the fade joins the solid part without a step.
            const bool through =
                depth < full || (depth < end && Bayer[ly % 4][lx % 4] < 16.0 * (end - depth) / (end - full));
            idx[static_cast<size_t>(y) * W + x] = through ? 1 : 0;
        }
    return Rle(W, H, {0x0000, 0xFFFF}, idx);
}

std::string BandedSheet(int32_t width, int32_t height) {
    // Entry 0 stays the key colour, so band n uses index n + 1. Indices are bytes, which limits a
    // sheet to 255 bands, or 12240 rows.
    std::vector<uint16_t> palette{0};
    for (int32_t band = 0; band * 48 < height; ++band) palette.push_back(static_cast<uint16_t>(0x0100 + band));
    std::vector<uint8_t> idx(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        std::fill_n(idx.begin() + static_cast<ptrdiff_t>(y) * width, width, static_cast<uint8_t>(y / 48 + 1));
    return Rle(width, height, palette, idx);
}

std::array<uint8_t, 3> TextureColour(const std::string& name) {
    static constexpr uint8_t Levels[4] = {16, 96, 176, 240};
    const auto& names = AllTextureNames();
    // Counts from 1; a name not in the list gets the index after the last, so all such names share
    // one colour. The three base-4 digits pick the levels: Dirt1 is 1, giving (96, 16, 16), and
    // Grass1 is 11, giving (240, 176, 16).
    const auto i = static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin()) + 1;
    return {Levels[i % 4], Levels[(i / 4) % 4], Levels[(i / 16) % 4]};
}

// The first matching part wins and matching minds the case, which is why water is tested in both
// spellings.
std::array<uint8_t, 3> GroundLookColour(const std::string& name) {
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    if (has("Grass")) return {96, 144, 64};
    if (has("Leave")) return {64, 104, 48};
    if (has("Road")) return {184, 160, 120};
    if (has("Desert")) return {208, 184, 128};
    if (has("Snow") || has("Ice")) return {224, 232, 240};
    if (has("Stone")) return {144, 144, 136};
    if (has("Water") || has("water")) {
        uint32_t sum = 0;
        for (char ch : name) sum += static_cast<uint8_t>(ch);
        // Keeps green between 96 and 119 and sets numbered waters slightly apart: Water1 sums to
        // 564, shade 12, green 108, and Water2 gets 109.
        const auto shade = static_cast<uint8_t>(sum % 24);
        return {48, static_cast<uint8_t>(96 + shade), 160};
    }
    if (has("Poison")) return {96, 112, 72};
    if (has("Blood") || has("Fire")) return {144, 72, 48};
    return {136, 112, 80};  // earth
}

std::vector<std::pair<std::string, std::string>> WorldMapBaseFiles(const std::vector<std::string>& textureNames,
                                                                   bool groundLook,
                                                                   const std::vector<CatalogueRecord>& extra) {
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<CatalogueRecord> records{
        {700, "tree01.bmp", 4001, 96, 144, 24, 120, 255, 0},
        {1200, "house02.bmp", 4002, 144, 144, 48, 96, 255, 0},
        {3290, "stele.bmp", 4003, 48, 96, 0, 48, 4, 3},
        // Slots of their own for the tree and the house (100 and 1100), sharing their pictures' ids.
        {100, "tree01.bmp", 4001, 96, 144, 24, 120, 255, 0},
        {1600, "house02.bmp", 4002, 144, 144, 48, 96, 255, 0},
    };
    // Appended last, so the base records keep their offsets whatever a test adds.
    records.insert(records.end(), extra.begin(), extra.end());
    CatalogueFiles catalogue = Catalogue(records);
    files.emplace_back("pic/Comt2.Pos", catalogue.positions);
    files.emplace_back("pic/S02.pak", catalogue.records);

    auto texture = [groundLook](const std::string& name) {
        auto [r, g, b] = groundLook ? GroundLookColour(name) : TextureColour(name);
        return GroundTexture(r, g, b);
    };
    // Dirt1 has an archive of its own and is written even when textureNames does not list it.
    files.emplace_back("pic/Vosk_J.mrg", BuildMrg({{"Dirt1", texture("Dirt1")}}));
    std::vector<MrgEntry> textures;
    for (const std::string& name : textureNames) textures.push_back({name, texture(name)});
    files.emplace_back("pic/Vosk_J5.mrg", BuildMrg(textures));

    files.emplace_back("pic/Vosk_Com5.mrg", BuildMrg({{"Mask3", groundLook ? SoftEdgeMaskSheet() : EdgeMaskSheet()}, {"MazRoad", BandedSheet(144, 816)}}));
    files.emplace_back("pic/Vosk_Com.mrg", BuildMrg({{"Mt1", BandedSheet(432, 2108)}, {"Coast", BandedSheet(432, 2976)}}));
    files.emplace_back("pic/Vosk_Com4.mrg", BuildMrg({{"Coast2", BandedSheet(432, 2976)}}));
    return files;
}

void WriteWorldMapBase(const std::filesystem::path& dataRoot, const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, bytes] : files) WriteFile(dataRoot / name, bytes);
}

// The bytes are handed on as given, so map data must already have gone through Packed().
void WriteMapArchive(const std::filesystem::path& dataRoot, int32_t number,
                     const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<MrgEntry> e;
    for (const auto& [name, bytes] : entries) e.push_back({name, bytes});
    WriteMrg(dataRoot / "pic" / ("MapMrg" + std::to_string(number) + ".mrg"), e);
}

void WriteSeaArchive(const std::filesystem::path& dataRoot, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<MrgEntry> e;
    for (const auto& [name, bytes] : entries) e.push_back({name, bytes});
    WriteMrg(dataRoot / "dat" / "SeaBK.mrg", e);
}

}  // namespace fixtures
