// Mahjong hand scoring: the depth-first split against a count-based check over every one-suit hand of
// fourteen tiles and random mixed hands, the fans of a table of hands (in the order they are listed),
// and the win check's own fans (flowers, the single tile, concealed, heavenly and earthly hands, wind).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "games/tablegames/mj_score.h"
#include "support/mahjong_oracle.h"

namespace {

using Fans = std::vector<std::string>;

// Walks the nine ranks recursively, choosing a count for each, and at the end of each walk
// compares the depth-first split with the independent oracle. With at most four of a rank there
// are 118800 such hands, so the check is exhaustive for one suit.
TEST(MahjongSplit, EveryOneSuitHandOfFourteenSplitsExactlyWhenTheCountCheckSaysItWins) {
    // Every multiset of characters 1..9 with at most four of each and fourteen tiles.
    std::array<int, 9> counts{};
    int hands = 0, wins = 0;
    // The lambda takes itself as a parameter because a lambda has no name to call itself by. It
    // returns void because the ASSERT macros return without a value.
    const auto visit = [&](auto& self, size_t tile, int left) -> void {
        if (tile == 9) {
            // Counts are not cut short on the way down, so a walk that leaves tiles unplaced, such
            // as all zeros with 14 left, is dropped here.
            if (left != 0) return;
            std::vector<uint8_t> tiles;
            for (size_t t = 0; t < 9; ++t)
                for (int k = 0; k < counts[t]; ++k) tiles.push_back(static_cast<uint8_t>(t + 1));
            MahjongGroups groups{};
            const bool split = DecomposeMahjongHand(tiles.data(), 14, 0, groups);
            const bool oracle = mahjong_oracle::Wins(tiles.data(), tiles.size());
            // A failing ASSERT leaves only this call of the lambda. The enclosing loops go on, so
            // one defect can report many hands.
            ASSERT_EQ(split, oracle) << ::testing::PrintToString(tiles);
            if (split) {
                // The groups use exactly the tiles.
                std::array<int, 10> used{};
                // Adds the groups back up into counts per rank, so a split that returns true with
                // wrong groups also fails. A chow is named by its lowest tile: tile 4 adds one
                // each to 4, 5 and 6.
                for (const MahjongGroup& g : groups) {
                    if (g.kind == GroupPair) used[g.tile] += 2;
                    if (g.kind == GroupPung) used[g.tile] += 3;
                    if (g.kind == GroupChow) ++used[g.tile], ++used[g.tile + 1], ++used[g.tile + 2];
                }
                for (size_t t = 0; t < 9; ++t) ASSERT_EQ(used[t + 1], counts[t]) << ::testing::PrintToString(tiles);
                ++wins;
            }
            ++hands;
            return;
        }
        for (int c = 0; c <= std::min(4, left); ++c) {
            counts[tile] = c;
            self(self, tile + 1, left - c);
        }
        counts[tile] = 0;
    };
    visit(visit, 0, 14);
    // The two floors keep the test from passing on nothing, should the enumeration stop early or
    // both checks reject every hand.
    EXPECT_GT(hands, 10000);
    EXPECT_GT(wins, 100);
}

TEST(MahjongSplit, RandomMixedHandsOfEveryWinnableSizeAgreeWithTheCountCheck) {
    // The fixed seed makes a failing round repeat on the next run with the same standard library.
    std::mt19937 random(20261217);
    std::vector<uint8_t> wall;
    // Codes ending in 0 are not tiles, which leaves 34 kinds and a wall of 136 tiles in ascending
    // order.
    for (int t = 1; t <= 37; ++t)
        if (t % 10 != 0)
            for (int k = 0; k < 4; ++k) wall.push_back(static_cast<uint8_t>(t));
    int wins = 0;
    for (int round = 0; round < 40000; ++round) {
        // Sizes 14, 11, 8, 5 and 2 are sets of three plus a pair, while 12 leaves no room for a
        // pair beside its sets. Size and slice both follow the round number: even rounds deal 14,
        // 8 or 2 tiles from the narrow slice, odd rounds 11, 5 or 12 from the whole wall.
        const int n = std::array<int, 6>{14, 11, 8, 5, 2, 12}[static_cast<size_t>(round % 6)];
        // Half the hands come from a narrow slice of the wall, so that winning ones are common.
        const size_t from = round % 2 ? 0 : random() % (wall.size() - 40);
        const size_t span = round % 2 ? wall.size() : 40;
        std::vector<uint8_t> pool(wall.begin() + static_cast<std::ptrdiff_t>(from),
                                  wall.begin() + static_cast<std::ptrdiff_t>(from + span));
        // Taking the front of a shuffled copy draws without replacement, so no hand holds more
        // than four of a kind.
        std::shuffle(pool.begin(), pool.end(), random);
        std::vector<uint8_t> tiles(pool.begin(), pool.begin() + n);
        SortMahjongTiles(tiles.data(), tiles.size());
        MahjongGroups groups{};
        const bool split = DecomposeMahjongHand(tiles.data(), n, 0, groups);
        ASSERT_EQ(split, mahjong_oracle::Wins(tiles.data(), tiles.size())) << ::testing::PrintToString(tiles);
        wins += split;
    }
    EXPECT_GT(wins, 500);
}

TEST(MahjongSplit, OddSizesAndTheGroupLimitNeverSplit) {
    const uint8_t tiles[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6};
    MahjongGroups groups{};
    // All but 15 leave one tile over when divided by three. The first 15 tiles are five clean
    // pungs, yet that size must be refused too.
    for (int n : {1, 4, 7, 10, 13, 15, 16}) EXPECT_FALSE(DecomposeMahjongHand(tiles, n, 0, groups)) << n;
    // Twelve tiles make four pungs without a pair, filling indexes 3 to 6. Starting at 4 they
    // would need index 7, which the next check expects to be refused.
    EXPECT_TRUE(DecomposeMahjongHand(tiles, 12, 3, groups)) << "four groups from index 3 end at index 6";
    EXPECT_FALSE(DecomposeMahjongHand(tiles, 12, 4, groups)) << "a fifth would pass the last group";
}

TEST(MahjongSort, TheExchangeSortOrdersAscending) {
    // Includes a repeated 5, a 0 and a 49, so the order is plainly numeric, with zero in front and
    // duplicates kept.
    uint8_t tiles[] = {37, 5, 21, 5, 1, 49, 0, 11};
    SortMahjongTiles(tiles, sizeof tiles);
    EXPECT_EQ(std::vector<uint8_t>(tiles, tiles + sizeof tiles), (std::vector<uint8_t>{0, 1, 5, 5, 11, 21, 37, 49}));
}

struct ScoreCase {
    const char* name;
    std::vector<std::pair<uint8_t, uint8_t>> melds;  // kind, tile
    // Holds only the tiles outside the melds: 14 less three for each declared set, with a kong
    // also counting as three. Two melds therefore go with eight tiles here.
    std::vector<uint8_t> hand;
    uint8_t flags;
    // Kept apart from the fans because a hand that does not win can still collect some, as the row
    // with 00 and 01 shows.
    bool winning;
    Fans fans;
    int32_t tai;
};

TEST(MahjongScore, FansOfATableOfHandsInTheOrderTheyAreListed) {
    // Several rows pin down which reading of a hand is scored. The big wheel row uses only even
    // dots, so no chow can form and it stays seven pairs, four alike counting as two. The nine
    // gates row splits as 111 234 55 678 999; taking out 1 to 9 would leave 1 1 5 9 9, which is no
    // set and pair, so no straight is listed.
    const ScoreCase cases[] = {
        {"seven pairs that split into identical chows", {}, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 9, 9}, 0, true,
         {"23", "13", "15", "10"}, 14},
        {"dots 2..8 in pairs that split score the split, not the big wheel", {},
         {22, 22, 23, 23, 24, 24, 25, 25, 26, 26, 27, 27, 28, 28}, 0, true, {"07", "23", "13", "15", "10"}, 15},
        {"big wheel: seven pairs of dots 2..8 with no split", {},
         {22, 22, 22, 22, 24, 24, 24, 24, 26, 26, 26, 26, 28, 28}, ScoreOwnDraw, true, {"01", "33"}, 14},
        {"thirteen orphans", {}, {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37, 37}, ScoreDealer, true,
         {"00", "29"}, 14},
        {"no split and no pattern: not winning, even with the dealer and self-draw fans", {},
         {1, 2, 4, 5, 7, 8, 11, 13, 15, 21, 23, 31, 33, 35}, ScoreDealer | ScoreOwnDraw, false, {"00", "01"}, 2},
        {"two dragon pungs and a dragon pair: 19, no 04", {},
         {35, 35, 35, 36, 36, 36, 37, 37, 1, 2, 3, 11, 12, 13}, 0, true, {"19", "14"}, 6},
        {"three wind pungs without a wind pair", {}, {31, 31, 31, 32, 32, 32, 33, 33, 33, 5, 5, 6, 7, 8}, 0, true,
         {"12", "20"}, 6},
        {"three wind pungs and a wind pair", {}, {31, 31, 31, 32, 32, 32, 33, 33, 33, 34, 34, 6, 7, 8}, 0, true,
         {"12", "20", "25"}, 19},
        {"green tiles include the dots", {}, {12, 13, 14, 16, 16, 16, 18, 18, 22, 23, 24, 36, 36, 36}, 0, true,
         {"04", "30"}, 14},
        {"nine gates, no straight", {}, {1, 1, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 9, 9}, 0, true, {"23", "31"}, 21},
        {"pure straight", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 11, 11, 22, 22}, 0, true, {"11"}, 2},
        {"all simples and the same chow in three suits", {}, {2, 3, 4, 12, 13, 14, 22, 23, 24, 5, 5, 5, 8, 8}, 0,
         true, {"07", "09"}, 2},
        {"pungs only with declared sets", {{GroupPung, 5}, {GroupExposedKong, 31}}, {7, 7, 7, 15, 15, 15, 29, 29},
         ScoreDealer, true, {"00", "18"}, 5},
        {"four concealed pungs", {}, {1, 1, 1, 3, 3, 3, 5, 5, 5, 7, 7, 7, 9, 9}, 0, true, {"27", "23"}, 21},
        {"honours only", {}, {31, 31, 31, 32, 32, 32, 35, 35, 35, 36, 36, 36, 37, 37}, 0, true,
         {"27", "19", "22", "28"}, 38},
        {"a concealed kong counts with the hand's pungs", {{GroupConcealedKong, 2}}, {4, 4, 4, 6, 6, 6, 15, 15, 15, 21, 21},
         0, true, {"27", "18"}, 17},
        {"identical chows around a declared pung", {{GroupChow, 2}, {GroupPung, 31}, {GroupChow, 2}}, {15, 16, 17, 9, 9},
         0, true, {"08"}, 1},
        {"same pung in three suits, terminals and honours", {}, {1, 1, 1, 11, 11, 11, 21, 21, 21, 9, 9, 9, 31, 31}, 0,
         true, {"27", "17", "22"}, 23},
    };
    for (const ScoreCase& c : cases) {
        MahjongMelds melds;
        for (const auto& [kind, tile] : c.melds) {
            melds.kinds[melds.count] = kind;
            // The count moves on only after both arrays are written, so kind and tile of a meld
            // share one index.
            melds.tiles[melds.count++] = tile;
        }
        MahjongFans fans;
        EXPECT_EQ(ScoreMahjongHand(melds, c.hand.data(), static_cast<int32_t>(c.hand.size()), c.flags, fans), c.winning)
            << c.name;
        EXPECT_EQ(fans.Texts(), c.fans) << c.name;
        EXPECT_EQ(fans.tai, c.tai) << c.name;
    }
}

TEST(MahjongScore, TheFanTableTextsAgreeWithTheirTai) {
    for (int32_t code = 0; code < MahjongFanCount; ++code) {
        const std::string_view text = MahjongFanText(code);
        ASSERT_FALSE(text.empty()) << code;
        // This code has a text but is worth 0 tai, so the digit check below does not apply to it.
        if (code == 37) {
            EXPECT_EQ(MahjongFanTai(code), 0);
            continue;
        }
        // The text ends with the tai in digits and the GBK character for tai.
        const std::string tail = std::to_string(MahjongFanTai(code));
        // The closing character takes two bytes in GBK, so the digits end two bytes before the
        // end. For a tai of 13 the comparison reads the two bytes that start four from the end.
        EXPECT_EQ(text.substr(text.size() - 2 - tail.size(), tail.size()), tail) << code;
    }
    // Codes outside the table give an empty text and 0 tai.
    EXPECT_TRUE(MahjongFanText(39).empty());
    EXPECT_EQ(MahjongFanTai(-1), 0);
}

MahjongHandView View(std::vector<uint8_t> hand) {
    MahjongHandView v;
    v.hand = std::move(hand);
    // A draw count above zero keeps the heavenly and earthly fans out of the ordinary cases. The
    // cases that want them set it back to 0.
    v.drawCount = 5;
    return v;
}

TEST(MahjongWinCheck, TheTablesOwnFans) {
    struct Case {
        const char* name;
        MahjongHandView view;
        bool winning;
        Fans fans;
    };
    std::vector<Case> cases;
    {
        MahjongHandView v = View({1, 2, 4, 7, 9, 12, 13, 21, 23, 25, 31, 33, 35});
        // Hand and drawn tile together contain no pair at all, so the win can come only from the
        // eight flowers in the exposed list.
        v.drawnTile = 37;
        v.exposed = {41, 42, 43, 44, 45, 46, 47, 48};
        cases.push_back({"eight flowers whatever the tiles", v, true, {"26", "38"}});
    }
    {
        MahjongHandView v = View({5});
        v.drawnTile = 5;
        // The four pungs of 11 to 14 are entered as melds and again tile by tile in the exposed
        // list, leaving one tile in hand.
        for (uint8_t i = 0; i < 4; ++i) v.melds.kinds[i] = GroupPung, v.melds.tiles[i] = static_cast<uint8_t>(11 + i);
        v.melds.count = 4;
        v.exposed = {11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14};
        cases.push_back({"a single tile won on its pair", v, true, {"16"}});
        // The list holds copies of the view, so changing it here makes a new case and leaves the
        // one already added as it was.
        v.drawnTile = 6;
        cases.push_back({"a single tile without its pair", v, false, {}});
    }
    {
        // All fourteen tiles are in the hand and no tile is set as drawn, so own draw 01 is not
        // among the expected fans.
        MahjongHandView v = View({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 11, 11, 22, 22});
        v.dealer = true;
        v.drawCount = 0;
        v.ownTurn = true;
        cases.push_back({"heavenly hand: the dealer's fourteen before any draw", v, true, {"00", "11", "38", "35"}});
    }
    {
        MahjongHandView v = View({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 11, 11, 22});
        v.offerPending = true;
        // The offered 22 is the missing half of the pair that completes the thirteen tiles.
        v.offeredTile = v.lastDiscardCode = 22;
        v.drawCount = 0;
        v.firstDiscardEmpty = false;
        v.ownTurn = true;
        cases.push_back({"earthly hand on an early discard", v, true, {"11", "38", "34"}});
        // Only this flag differs from the case before, and fan 34 alone drops out while the win
        // stands.
        v.eighthDiscardEmpty = false;
        cases.push_back({"not earthly after eight discards", v, true, {"11", "38"}});
        // The last discard code still says 22, which would complete the hand, so this case shows
        // that the offered tile is the one that counts.
        v.offeredTile = 23;
        cases.push_back({"a discard that does not complete the hand", v, false, {}});
    }
    {
        MahjongHandView v = View({1, 2, 3, 4, 5, 6, 7, 8, 9, 22, 32, 32, 32});
        v.drawnTile = 22;
        // Wind n is tile 30 + n: wind 2 matches the pung of 32 here, and wind 1 the pung of 31 in
        // the next case.
        v.prevailingWind = 2;
        cases.push_back({"a concealed pung of the prevailing wind", v, true, {"01", "11", "38", "02"}});
    }
    {
        MahjongHandView v = View({1, 2, 3, 4, 5, 6, 7, 8, 9, 22});
        v.drawnTile = 22;
        v.prevailingWind = 1;
        v.melds.kinds[0] = GroupPung;
        v.melds.tiles[0] = 31;
        v.melds.count = 1;
        // With the pung exposed, 38 is no longer expected, while 02 still is.
        v.exposed = {31, 31, 31};
        cases.push_back({"an exposed pung of the prevailing wind", v, true, {"01", "11", "02"}});
        // Without a drawn tile ten tiles remain, one more than three sets, so no pair can be
        // completed.
        v.drawnTile = 0;
        cases.push_back({"a size that cannot win", v, false, {}});
    }
    for (const Case& c : cases) {
        const MahjongEvaluation e = EvaluateWinningHand(c.view);
        EXPECT_EQ(e.winning, c.winning) << c.name;
        // Fans are compared only for winning hands, so the empty lists in the losing cases are
        // never checked.
        if (c.winning) { EXPECT_EQ(e.fans.Texts(), c.fans) << c.name; }
    }
}

}  // namespace
