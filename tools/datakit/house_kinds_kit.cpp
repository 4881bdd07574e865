// The interior piece files and their pictures, in our own artwork: the house kinds (cabinets, purchase and
// sales stalls, carved and plank beds) in pic\Rald_Kbjs.pkb, pic\Rald_Kcbs.pkb and pic\HomeObj.mrg, and the
// headquarters kinds (stairs, the wooden and the stone gate) in pic\vosk_Kbjs.pkb, pic\vosk_Kcbs.pkb and
// pic\KComMrg3.Mrg, the first archive the headquarters pictures are searched in. The house archive holds
// the marker picture Mark12; the headquarters read theirs from pic\KComMrg.mrg, one of the UI archives,
// which this kit leaves as it is so that no UI picture changes its number. Every piece is a shaded block drawn on one cell; a
// kind covering several cells has one piece per cell. The kind files are written with the constants of
// the Setting.ini the data kit makes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/interior_kind_keys.h"
#include "datakit.h"
#include "support/house_kind_files.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

// One block of a piece picture: a prism over a diamond of half sizes (hw, hh) centred dx px right of the
// cell's centre, from height z0 to z1 px above the floor, in palette colours top, left and right.
struct PieceKitBlock {
    int32_t dx, hw, hh, z0, z1;
    uint8_t top, left, right;
};

// The palette: 0 key, then shades of wood, cloth, stone and iron, and the marker colours.
const std::vector<uint16_t>& PieceKitPalette() {
    static const std::vector<uint16_t> palette{
        0x0000,                          // key
        0xB3A6, 0x8A63, 0x69A2,          // 1..3 light wood: top, left, right
        0x7A02, 0x5941, 0x40C1,          // 4..6 dark wood
        0xEF3C, 0xC618, 0xA514,          // 7..9 linen
        0xB986, 0x9104, 0x7083,          // 10..12 red cloth
        0x9CF3, 0x7BCF, 0x632C,          // 13..15 stone
        0x4A69, 0x3186, 0x2104,          // 16..18 iron
        0xF800, 0x8000, 0x001F};         // 19..21 marker red, dark red, blue
    return palette;
}

// A 96-px-wide piece picture whose last 32 rows hold the cell's diamond: the blocks drawn back to front.
std::string PieceKitPicture(int32_t height, const std::vector<PieceKitBlock>& blocks) {
    constexpr int32_t W = 96;
    const int32_t h = height + 32;
    std::vector<uint8_t> px(static_cast<size_t>(W * h), 0);
    const auto fill = [&](const PieceKitBlock& b, int32_t z, bool top) {
        const int32_t cx = 48 + b.dx, cy = h - 16 - z;
        for (int32_t y = cy - b.hh; y <= cy + b.hh; ++y)
            for (int32_t x = cx - b.hw; x <= cx + b.hw; ++x) {
                if (x < 0 || x >= W || y < 0 || y >= h) continue;
                if (std::abs(x - cx) * b.hh + std::abs(y - cy) * b.hw > b.hw * b.hh) continue;
                px[static_cast<size_t>(y * W + x)] = top ? b.top : (x < cx ? b.left : b.right);
            }
    };
    for (const PieceKitBlock& b : blocks) {
        for (int32_t z = b.z0; z < b.z1; ++z) fill(b, z, false);
        fill(b, b.z1, true);
    }
    return fixtures::RlePictureEntry(W, h, 0, 0, PieceKitPalette(), px);
}

// The marker: bands y 33..66 (a blocked cell, red), 66..99 (delete, dark red), 99..132 (move, blue).
std::string PieceKitMarker() {
    constexpr int32_t W = 96, H = 132;
    std::vector<uint8_t> px(static_cast<size_t>(W * H), 0);
    const uint8_t colours[3] = {19, 20, 21};
    for (int32_t band = 0; band < 3; ++band)
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < W; ++x) {
                const int32_t dx = std::abs(x - 48), dy = std::abs(y - 16);
                // The diamond's rim, two pixels wide, and a cross in the delete band.
                const int32_t d = dx + 3 * dy;
                const bool rim = d <= 48 && d >= 42;
                const bool cross = band == 1 && d < 42 && std::abs(dx - 3 * dy) <= 3;
                if (rim || cross) px[static_cast<size_t>((33 + 33 * band + y) * W + x)] = colours[band];
            }
    return fixtures::RlePictureEntry(W, H, 0, 0, PieceKitPalette(), px);
}

struct PieceKitPictureRecipe {
    uint16_t number;
    int32_t height;
    std::vector<PieceKitBlock> blocks;
};

// The house pieces (pictures 601..): a cabinet, a stall's two halves, a bed's head and foot; and their
// turned forms (the right and left faces swapped).
std::vector<PieceKitPictureRecipe> HousePieceKitPictures() {
    const PieceKitBlock cabinet{0, 30, 10, 0, 70, 1, 2, 3}, cabinetTrim{0, 32, 11, 70, 74, 4, 5, 6};
    const PieceKitBlock counter{0, 40, 13, 0, 24, 4, 5, 6}, awning{0, 42, 14, 52, 58, 10, 11, 12};
    const PieceKitBlock post{-30, 4, 2, 24, 52, 4, 5, 6}, post2{30, 4, 2, 24, 52, 4, 5, 6};
    // A bed's two pieces fill their cells' diamonds, so head and foot join into one bed.
    const PieceKitBlock frame{0, 47, 15, 0, 14, 4, 5, 6}, sheet{0, 43, 14, 14, 18, 7, 8, 9};
    const PieceKitBlock head{0, 47, 15, 14, 36, 4, 5, 6}, pillow{0, 16, 5, 18, 22, 7, 8, 9};
    const auto turned = [](std::vector<PieceKitBlock> blocks) {
        for (PieceKitBlock& b : blocks) {
            std::swap(b.left, b.right);
            b.dx = -b.dx;
        }
        return blocks;
    };
    const std::vector<PieceKitBlock> stall{counter, post, post2, awning};
    const std::vector<PieceKitBlock> sellingStall{counter, post, post2, PieceKitBlock{0, 42, 14, 52, 58, 7, 8, 9}};
    const std::vector<PieceKitBlock> bedHead{frame, head, pillow}, bedFoot{frame, sheet};
    const std::vector<PieceKitBlock> plankHead{PieceKitBlock{0, 47, 15, 0, 10, 1, 2, 3}, PieceKitBlock{0, 47, 15, 10, 24, 1, 2, 3}, pillow},
        plankFoot{PieceKitBlock{0, 47, 15, 0, 10, 1, 2, 3}, PieceKitBlock{0, 43, 14, 10, 14, 7, 8, 9}};
    return {{601, 80, {cabinet, cabinetTrim}}, {602, 80, turned({cabinet, cabinetTrim})},
            {611, 64, stall},                  {612, 64, turned(stall)},
            {615, 64, sellingStall},           {616, 64, turned(sellingStall)},
            {621, 40, bedHead},                {622, 40, turned(bedHead)},
            {623, 24, bedFoot},                {624, 24, turned(bedFoot)},
            {631, 40, plankHead},              {632, 40, turned(plankHead)},
            {633, 24, plankFoot},              {634, 24, turned(plankFoot)}};
}

// The walls of the headquarters grounds and what stands on them: stone walls (pictures 1..3, seen end on
// 4..6, a lone post 7, their battlements 8..10 drawn 160 px higher), wooden walls (4..6 and their joined
// pictures 11..17), rubble (916), a banner (1221) and the outer grounds' buildings (1231..1235).
std::vector<PieceKitPictureRecipe> HqWallKitPictures() {
    std::vector<PieceKitPictureRecipe> out;
    for (uint16_t p = 1; p <= 3; ++p) out.push_back({p, 160, {{0, 47, 15, 0, 150, 13, 14, 15}}});
    for (uint16_t p = 4; p <= 6; ++p) out.push_back({p, 160, {{0, 47, 15, 0, 150, 4, 5, 6}}});
    out.push_back({7, 170, {{0, 20, 7, 0, 165, 13, 14, 15}}});
    for (uint16_t p = 8; p <= 10; ++p)
        out.push_back({p, 40, {{-24, 14, 5, 0, 30, 13, 14, 15}, {24, 14, 5, 0, 30, 13, 14, 15}}});
    for (uint16_t p = 11; p <= 16; ++p) out.push_back({p, 150, {{0, 47, 15, 0, 140, 1, 2, 3}}});
    out.push_back({17, 160, {{0, 16, 6, 0, 155, 4, 5, 6}}});
    out.push_back({916, 40, {{-20, 18, 6, 0, 18, 13, 14, 15}, {18, 22, 8, 0, 26, 16, 17, 18}, {4, 10, 4, 0, 36, 13, 14, 15}}});
    out.push_back({1221, 150, {{-20, 3, 1, 0, 150, 16, 17, 18}, {0, 20, 3, 90, 140, 10, 11, 12}}});
    for (uint16_t p = 1231; p <= 1235; ++p)
        out.push_back({p, 150, {{0, 46, 15, 0, 100, 13, 14, 15}, {0, 40, 13, 100, 130, 10, 11, 12}}});
    return out;
}

// The headquarters pieces (pictures 1201..): a flight of stairs; a gate's end (a post under the lintel) and
// middle (the closed leaves under the lintel) in wood and in stone.
std::vector<PieceKitPictureRecipe> HqPieceKitPictures() {
    std::vector<PieceKitBlock> stairs;
    for (int32_t step = 0; step < 4; ++step)
        stairs.push_back({-12 * step + 18, 26, 9, 0, 12 * (step + 1), 13, 14, 15});
    const auto gateEnd = [](uint8_t top, uint8_t left, uint8_t right) {
        return std::vector<PieceKitBlock>{{0, 12, 4, 0, 100, top, left, right}, {0, 47, 15, 100, 112, top, left, right}};
    };
    const auto gateMiddle = [](uint8_t top, uint8_t left, uint8_t right) {
        return std::vector<PieceKitBlock>{{0, 40, 5, 0, 96, 16, 17, 18}, {0, 47, 15, 100, 112, top, left, right}};
    };
    std::vector<PieceKitPictureRecipe> out{{1201, 56, stairs},
                                           {1211, 120, gateEnd(4, 5, 6)},
                                           {1213, 120, gateMiddle(4, 5, 6)},
                                           {1215, 120, gateEnd(13, 14, 15)},
                                           {1217, 120, gateMiddle(13, 14, 15)}};
    for (PieceKitPictureRecipe& p : HqWallKitPictures()) out.push_back(std::move(p));
    return out;
}

// The house kinds: four orientations each; kinds 1..2 and 3..4 of a category alternate the turned picture.
std::vector<fixtures::KindRecipe> HousePieceKitKinds() {
    std::vector<fixtures::KindRecipe> kinds(78, fixtures::KindRecipe{0, 0, 0, {}, true});
    const auto put = [&](int32_t first, uint16_t picture, uint16_t second, bool twoCells) {
        for (int32_t o = 0; o < 4; ++o) {
            const bool across = o % 2 == 0;  // along the columns, or turned along the rows
            const auto p = static_cast<uint16_t>(picture + (across ? 0 : 1));
            fixtures::KindRecipe k{0, 1, 1, {{p, 0, 0}}, false};
            if (twoCells) {
                const auto p2 = static_cast<uint16_t>(second + (across ? 0 : 1));
                k.width = across ? 2 : 1;
                k.depth = across ? 1 : 2;
                k.pieces.push_back({p2, across ? -1 : 0, across ? 0 : -1});
            }
            kinds[static_cast<size_t>(first + o)] = k;
        }
    };
    put(1, 601, 0, false);     // 大型置物柜
    put(17, 611, 611, true);   // 收购摊
    put(21, 615, 615, true);   // 贩卖摊
    put(25, 621, 623, true);   // 雕花木纹床
    put(29, 631, 633, true);   // 木板床
    return kinds;
}

std::vector<fixtures::KindRecipe> HqPieceKitKinds() {
    std::vector<fixtures::KindRecipe> kinds(163, fixtures::KindRecipe{0, 0, 0, {}, true});
    kinds[9] = {6, 1, 1, {{1201, 0, 0}}, false};                                // stairs, a floor-level piece
    kinds[76] = {1, 3, 1, {{1211, 0, 0}, {1213, -1, 0}, {1211, -2, 0}}, false};  // 木制城门
    kinds[78] = {1, 3, 1, {{1215, 0, 0}, {1217, -1, 0}, {1215, -2, 0}}, false};  // 石制城门
    kinds[1] = {1, 1, 1, {{1, 0, 0}}, false};                                   // stone wall
    kinds[2] = {1, 1, 1, {{4, 0, 0}}, false};                                   // wooden wall
    kinds[42] = {1, 1, 1, {{1221, 0, 0}}, false};                               // banner
    kinds[93] = {1, 1, 1, {{1001, 0, 0}}, false};                               // guardian beast, drawn as a figure
    for (size_t k = 122; k <= 126; ++k)                                         // the outer grounds' buildings
        kinds[k] = {1, 1, 1, {{static_cast<uint16_t>(1231 + (k - 122)), 0, 0}}, false};
    return kinds;
}

void WritePieceKitSet(const datakit::Folders& f, const std::string& prefix, const std::string& archive,
                      const std::vector<PieceKitPictureRecipe>& pictures, const std::vector<fixtures::KindRecipe>& kinds,
                      const InteriorKindKeys& keys, bool withMarker) {
    std::vector<fixtures::MrgEntry> entries;
    if (withMarker) entries.push_back({"Mark12", PieceKitMarker()});
    std::vector<fixtures::PieceAttrRecipe> attrs{{0, 0, 0, 0}};
    for (const PieceKitPictureRecipe& p : pictures) {
        entries.push_back({"t" + std::string(5 - std::min<size_t>(5, std::to_string(p.number).size()), '0') + std::to_string(p.number),
                           PieceKitPicture(p.height, p.blocks)});
        attrs.push_back({p.number, 0, 1, 0});
    }
    datakit::WriteUiArchive(f, archive, std::move(entries));
    datakit::WriteDataFile(f.data / "pic" / (prefix + "_Kbjs.pkb"), fixtures::PieceAttrFile(attrs));
    datakit::WriteDataFile(f.data / "pic" / (prefix + "_Kcbs.pkb"), fixtures::KindFile(kinds, keys));
}

void WriteHousePieceKit(const datakit::Folders& f) {
    const auto keys = ParseInteriorKindKeys(datakit::InteriorKindsSetting());
    if (!keys) throw std::runtime_error("the data kit's InteriorKinds value is malformed");
    WritePieceKitSet(f, "Rald", "HomeObj.mrg", HousePieceKitPictures(), HousePieceKitKinds(), *keys, true);
    WritePieceKitSet(f, "vosk", "KComMrg3.Mrg", HqPieceKitPictures(), HqPieceKitKinds(), *keys, false);
}

}  // namespace

// --- the interior kinds and their pictures ---
const bool housePieceKitRegistered = datakit::AddStep("interior piece files", WriteHousePieceKit);
