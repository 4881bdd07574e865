#pragma once
// Mahjong hand scoring: whether the own tiles form a winning hand and how many tai (台) it is worth, from
// the fixed list of 39 fans. Tile codes: characters 1..9, bamboo 11..19, dots 21..29, winds 31..34,
// dragons 35..37 (36 the green one), flowers 41..49. A fan is a two-digit code ("%.2d") into the fan table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Group kinds of a scored hand: a pair, a pung, a chow (by its lowest tile), an exposed or concealed kong.
enum MahjongGroupKind : uint8_t {
    GroupPair = 1,
    GroupPung = 2,
    GroupChow = 3,
    GroupExposedKong = 4,
    GroupConcealedKong = 5,
};

struct MahjongGroup {
    uint8_t kind = 0, tile = 0;
    friend bool operator==(const MahjongGroup&, const MahjongGroup&) = default;
};
using MahjongGroups = std::array<MahjongGroup, 7>;

// The fan table: codes 0..38; the text the result board shows and the tai the code is worth.
constexpr int32_t MahjongFanCount = 39;
std::string_view MahjongFanText(int32_t code);  // GBK; empty for codes outside the table
int32_t MahjongFanTai(int32_t code);             // 0 for the drawn game (37) and codes outside the table

// Exchange sort, ascending, in place.
void SortMahjongTiles(uint8_t* tiles, size_t count);

// Splits sorted tiles into groups written from index `first` on (at most up to index 6), depth first:
// pung before chow before pair, the first success wins. Counts other than 0, 2, 3n and 3n + 2 up to 14
// never split.
bool DecomposeMahjongHand(const uint8_t* tiles, int32_t count, int32_t first, MahjongGroups& groups);

// The own declared sets of the table, in the order declared.
struct MahjongMelds {
    std::array<uint8_t, 8> kinds{};
    std::array<uint8_t, 8> tiles{};
    uint8_t count = 0;
};

// What scoring appends to: the fan codes in the order found and the tai they add. A hand lists far
// fewer fans than there is room for; what would not fit is left out.
struct MahjongFans {
    std::array<uint8_t, 32> list{};
    uint8_t count = 0;
    int32_t tai = 0;
    void Add(int32_t code);
    // The codes as the table keeps them: two-digit texts.
    std::vector<std::string> Texts() const;
};

enum MahjongScoreFlags : uint8_t { ScoreDealer = 1, ScoreOwnDraw = 2 };

// The declared sets plus `count` hand tiles (the winning tile included) scored as one hand; the fans are
// appended to `fans`. Answers whether the tiles form a winning hand.
bool ScoreMahjongHand(const MahjongMelds& melds, const uint8_t* tiles, int32_t count, uint8_t flags, MahjongFans& fans);

// Everything the win check reads of the table.
struct MahjongHandView {
    std::vector<uint8_t> hand;  // the own hand, sorted (the drawn tile not included)
    uint8_t drawnTile = 0;
    bool offerPending = false;  // another player's discard is on offer
    uint8_t offeredTile = 0;
    uint8_t lastDiscardCode = 0;
    MahjongMelds melds;
    std::vector<uint8_t> exposed;  // the own exposed entries (flowers, set tiles, kong markers)
    bool dealer = false;
    int32_t drawCount = 0, pungCount = 0;
    bool firstDiscardEmpty = true, eighthDiscardEmpty = true;
    bool ownTurn = false;
    uint8_t prevailingWind = 0;  // 1 east .. 4 north
};

struct MahjongEvaluation {
    bool sized = false;    // the tile count fits a win at all
    bool winning = false;  // the tiles win (or eight flowers)
    MahjongFans fans;
};

// The win check of the own hand: the fans of a winning hand and its tai (a winning hand with 0 tai
// cannot be declared).
MahjongEvaluation EvaluateWinningHand(const MahjongHandView& view);
