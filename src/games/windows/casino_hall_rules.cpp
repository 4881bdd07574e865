/*
 * Turns a kind, chip kind, stake, face or place number into what the hall draws or sends. The
 * lookups fall back to an empty or zero result for numbers outside their range, so a byte read
 * from a message can be passed in directly. InfoText builds on StakeText, and the texts are GBK,
 * so their lengths count bytes rather than characters. Nothing here changes after its first use.
 */
#include "games/windows/casino_hall_rules.h"

#include <array>

#include "base/gbk.h"
#include "base/texthelpers.h"

namespace casinohall {

const GameKind& KindOf(uint8_t kind) {
    static const std::array<GameKind, 7> kinds = {
        GameKind{},
        GameKind{2, 16, 36, "amuse02", &"围棋"_gbk},
        GameKind{2, 16, 37, "amuse02", &"象棋"_gbk},
        GameKind{4, 40, 38, "amuse03", &"麻将"_gbk},
        GameKind{2, 16, 39, "amuse02", &"五子棋"_gbk},
        GameKind{4, 40, 55, "amuse03", &"象棋麻将"_gbk},
        GameKind{4, 40, 56, "amuse03", &"步步高升"_gbk},
    };
    return KnownKind(kind) ? kinds[kind] : kinds[0];
}

const std::string& ChipName(uint8_t chipKind) {
    static const std::string none;
    if (chipKind == 1) return "青岚币"_gbk;
    if (chipKind == 2) return "娱乐币"_gbk;
    return none;
}

const std::string& StakeText(uint8_t kind, uint8_t chipKind, int32_t index) {
    static const std::string none;
    // The index is checked before the lookup because index - 1 goes straight into the array.
    if (!StakesByIndex(kind) || index < 1 || index > 4) return none;
    static const std::array<std::array<const std::string*, 4>, 4> texts = {{
        {&"底   5000 - 台  1000"_gbk, &"底  10000 - 台  2000"_gbk, &"底  50000 - 台 10000"_gbk,
         &"底 100000 - 台 20000"_gbk},
        {&"底   5 - 台  1"_gbk, &"底  10 - 台  2"_gbk, &"底  50 - 台 10"_gbk, &"底 100 - 台 20"_gbk},
        {&"一张牌 2000"_gbk, &"一张牌 4000"_gbk, &"一张牌 6000"_gbk, &"一张牌 8000"_gbk},
        {&"一张牌 2"_gbk, &"一张牌 4"_gbk, &"一张牌 6"_gbk, &"一张牌 8"_gbk},
    }};
    // Kind 5 takes rows 0 and 1, kind 6 rows 2 and 3, and the odd row is for chip kinds other than
    // 1. Kind 6 with chip kind 2 and index 3 gives row 3, column 2: "一张牌 6".
    const size_t table = (kind == 5 ? 0 : 2) + (chipKind == 1 ? 0 : 1);
    return *texts[table][static_cast<size_t>(index - 1)];
}

std::string InfoText(uint8_t kind, uint8_t chipKind, int32_t stake, std::string_view description) {
    std::string text;
    if (StakesByIndex(kind)) text = StakeText(kind, chipKind, stake);
    else if (StakesByAmount(kind)) text = std::to_string(stake);
    // A stake of 5000 is four bytes and gets 18 blanks, so descriptions start in one column and
    // keep at most 78 bytes.
    if ((StakesByIndex(kind) || StakesByAmount(kind)) && text.size() < StakeColumn)
        text.append(StakeColumn - text.size(), ' ');
    text += description;
    return CutGbkWhole(text, InfoBytes);
}

std::string PassCode(std::string_view text) {
    // The cut comes first, so the subtraction in the padding cannot wrap below zero.
    std::string code(text.substr(0, PassCodeBytes));
    code.append(PassCodeBytes - code.size(), ' ');
    return code;
}

uint8_t StoredFace(uint8_t face) {
    return (face >= 11 && face <= 18) || (face >= 138 && face <= 145) ? static_cast<uint8_t>(face - 10) : face;
}

std::string_view FaceStrip(uint8_t face) {
    static constexpr std::string_view low[] = {"amuse17", "amuse18", "amuse19", "amuse20"};
    static constexpr std::string_view high[] = {"amuse12", "amuse13", "amuse14", "amuse15", "amuse16"};
    if (face >= 1 && face <= 4) return low[face - 1];
    if (face >= 128 && face <= 132) return high[face - 128];
    return {};
}

PlaceGeometry PlaceAt(int32_t place) {
    // Places run row by row, four to a row: place 6 gives c = 1 and r = 1, which puts its table at
    // (161, 189).
    const int32_t c = (place - 1) % 4, r = (place - 1) / 4;
    const int32_t dx = 117 * c, dy = 136 * r;
    PlaceGeometry g;
    g.table = {44 + dx, 53 + dy};
    g.hit = {44 + dx, 53 + dy, 146 + dx, 159 + dy};
    g.marker = {42 + dx, 50 + dy};
    g.info = {dx - 159, 30 + dy};
    g.seats[0] = {50 + dx, 79 + dy};
    g.seats[1] = {111 + dx, 98 + dy};
    g.seats[2] = {92 + dx, 65 + dy};
    g.seats[3] = {67 + dx, 112 + dy};
    return g;
}

}  // namespace casinohall
