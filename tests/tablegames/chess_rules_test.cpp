// The Chinese chess move rules: whole move trees counted over the client's rules against a plain
// generator, and the rules' corners on small boards.
#include <gtest/gtest.h>

#include <initializer_list>

#include "../../bench/bench_boards/chess_perft.h"
#include "games/tablegames/mirv_chess_rules.h"

namespace {

using mirvchess::ChessBoard;

TEST(ChessPerft, TheStartCountsTheKnownTreesBothWays) {
    const chessperft::RefPosition start = chessperft::RefStart();
    const uint64_t expected[] = {44, 1'920, 79'666};
    for (int32_t depth = 1; depth <= 3; ++depth) {
        EXPECT_EQ(chessperft::RefPerft(start, depth), expected[depth - 1]) << "plain generator, depth " << depth;
        EXPECT_EQ(chessperft::OursPerft(chessperft::OursFrom(start), depth), expected[depth - 1]) << "client rules, depth " << depth;
    }
}

TEST(ChessPerft, MiddleGamesAgreeWithThePlainGenerator) {
    // Random games reach captures, crossed soldiers, open files and checks; either side may be to move.
    // The longer games have fewer pieces left and are counted a ply deeper.
    for (uint32_t seed : {1u, 23u, 2026u})
        for (int32_t plies : {30, 100}) {
            const chessperft::RefPosition p = chessperft::RefRandomGame(seed, plies);
            for (int32_t depth = 1; depth <= (plies > 30 ? 3 : 2); ++depth)
                ASSERT_EQ(chessperft::OursPerft(chessperft::OursFrom(p), depth), chessperft::RefPerft(p, depth))
                    << "seed " << seed << ", " << plies << " plies, depth " << depth;
        }
}

struct Stone {
    int32_t point;
    uint8_t side;
    bool king = false;
};

ChessBoard BoardOf(std::initializer_list<Stone> stones, uint8_t ownSide = 1) {
    ChessBoard b(ownSide);
    for (const Stone& s : stones) b.Put(s.point, s.side, s.king);
    return b;
}

// Kings on 86 (own) and 4 (opponent) unless a case puts them elsewhere: out of each other's column.
constexpr Stone OwnKing{86, 1, true}, OtherKing{4, 2, true};

TEST(ChessRules, EachPieceKeepsToItsGeometry) {
    struct Case {
        const char* what;
        mirvchess::PieceKind kind;
        std::initializer_list<Stone> extra;
        int32_t from, to;
        bool legal;
    };
    const Case cases[] = {
        {"horse two up, one left", mirvchess::Horse, {{50, 1}}, 50, 31, true},
        {"horse leg blocked", mirvchess::Horse, {{50, 1}, {41, 2}}, 50, 31, false},
        {"horse sideways leg blocked", mirvchess::Horse, {{50, 1}, {51, 1}}, 50, 43, false},
        {"horse on column 9 cannot wrap to column 2", mirvchess::Horse, {{27, 1}}, 27, 20, false},
        {"horse on column 9 cannot wrap two rows down", mirvchess::Horse, {{27, 1}}, 27, 38, false},
        {"horse on column 1 cannot wrap left", mirvchess::Horse, {{19, 1}}, 19, 26, false},
        {"soldier steps forward at home", mirvchess::Soldier, {{55, 1}}, 55, 46, true},
        {"soldier at home cannot step aside", mirvchess::Soldier, {{55, 1}}, 55, 56, false},
        {"crossed soldier steps aside", mirvchess::Soldier, {{37, 1}}, 37, 38, true},
        {"row 5 column 1 cannot step onto row 4 column 9", mirvchess::Soldier, {{37, 1}}, 37, 36, false},
        {"soldier never steps back", mirvchess::Soldier, {{37, 1}}, 37, 46, false},
        {"elephant leaps with a free eye", mirvchess::Elephant, {{68, 1}}, 68, 48, true},
        {"elephant blocked on the eye", mirvchess::Elephant, {{68, 1}, {58, 2}}, 68, 48, false},
        {"elephant cannot cross the river", mirvchess::Elephant, {{48, 1}}, 48, 28, false},
        {"advisor corner to centre", mirvchess::Advisor, {{85, 1}}, 85, 77, true},
        {"advisor cannot leave the palace", mirvchess::Advisor, {{69, 1}}, 69, 59, false},
        {"chariot along a clear row", mirvchess::Chariot, {{46, 1}}, 46, 54, true},
        {"chariot blocked on its row", mirvchess::Chariot, {{46, 1}, {50, 2}}, 46, 54, false},
        {"chariot takes the first piece", mirvchess::Chariot, {{46, 1}, {50, 2}}, 46, 50, true},
        {"chariot does not move diagonally", mirvchess::Chariot, {{46, 1}}, 46, 56, false},
        {"cannon moves to an empty point without a screen", mirvchess::Cannon, {{65, 1}}, 65, 29, true},
        {"cannon cannot take without a screen", mirvchess::Cannon, {{65, 1}, {29, 2}}, 65, 29, false},
        {"cannon takes over one screen", mirvchess::Cannon, {{65, 1}, {47, 1}, {29, 2}}, 65, 29, true},
        {"cannon cannot take over two screens", mirvchess::Cannon, {{65, 1}, {47, 1}, {38, 2}, {29, 2}}, 65, 29, false},
        {"cannon cannot move onto an empty point over a screen", mirvchess::Cannon, {{65, 1}, {47, 2}}, 65, 29, false},
        {"no piece takes its own side", mirvchess::Chariot, {{46, 1}, {47, 1}}, 46, 47, false},
        {"king steps inside the palace", mirvchess::King, {}, 86, 77, true},
        {"king cannot step diagonally", mirvchess::King, {}, 86, 76, false},
        {"king cannot leave the palace", mirvchess::King, {}, 76, 75, false},
    };
    for (const Case& c : cases) {
        ChessBoard b = BoardOf({OwnKing, OtherKing});
        for (const Stone& s : c.extra) b.Put(s.point, s.side, s.king);
        if (c.from == 76) b.Put(76, 1, true), b.Put(86, 0, false);
        EXPECT_EQ(b.TryMove(c.kind, c.from, c.to, true), c.legal) << c.what;
        EXPECT_EQ(b.At(c.from).Side, 1) << c.what << ": a test try changes nothing";
        EXPECT_EQ(b.TryMove(c.kind, c.from, c.to), c.legal) << c.what;
        if (c.legal) {
            EXPECT_EQ(b.At(c.from).Side, 0) << c.what;
            EXPECT_EQ(b.At(c.to).Side, 1) << c.what;
        }
    }
}

TEST(ChessRules, TheKingsMayNotFaceEachOther) {
    // The only piece between the kings may move along their column but not out of it.
    ChessBoard b = BoardOf({{86, 1, true}, {5, 2, true}, {59, 1}});
    EXPECT_FALSE(b.KingsFace());
    EXPECT_FALSE(b.TryChariotMove(59, 58));
    EXPECT_EQ(b.At(59).Side, 1) << "a refused move puts the points back";
    EXPECT_EQ(b.At(58).Side, 0);
    EXPECT_TRUE(b.TryChariotMove(59, 41, true));

    // A move that takes the opposing king is not held back by the kings facing.
    ChessBoard take = BoardOf({{86, 1, true}, {5, 2, true}, {59, 1}, {14, 2}, {6, 1}});
    EXPECT_TRUE(take.TryChariotMove(6, 5));
    EXPECT_EQ(take.SideTwoKingPoint(), 0);

    // The king may not step into the opposing king's open column, sideways or down the column.
    ChessBoard king = BoardOf({{85, 1, true}, {5, 2, true}});
    EXPECT_FALSE(king.TryKingMove(85, 86));
    EXPECT_TRUE(king.TryKingMove(85, 76, true));
    ChessBoard screened = BoardOf({{77, 1, true}, {5, 2, true}, {59, 1}});
    EXPECT_TRUE(screened.TryKingMove(77, 86, true)) << "the own piece on 59 screens";
    // Stepping down its own column the king leaves its point empty: nothing screens it then.
    ChessBoard down = BoardOf({{77, 1, true}, {5, 2, true}});
    EXPECT_FALSE(down.TryKingMove(77, 86));
    ChessBoard side = BoardOf({{76, 1, true}, {5, 2, true}});
    EXPECT_FALSE(side.TryKingMove(76, 77));
    side.Put(68, 1, false);
    EXPECT_TRUE(side.TryKingMove(76, 77));
    EXPECT_EQ(side.SideOneKingPoint(), 77);
}

TEST(ChessRules, KingsFaceAndPointsAreMirroredForTheSecondSide) {
    ChessBoard b = BoardOf({{86, 1, true}, {5, 2, true}});
    EXPECT_TRUE(b.KingsFace());
    b.Put(41, 2, false);
    EXPECT_FALSE(b.KingsFace());
    EXPECT_EQ(mirvchess::MirrorPoint(1), 90);
    EXPECT_EQ(mirvchess::MirrorPoint(45), 46);
}

}  // namespace
