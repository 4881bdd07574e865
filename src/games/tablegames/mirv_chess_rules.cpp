/*
 * Judges and applies moves on a board seen from the own side, whose pieces stand at the bottom and
 * advance towards lower point numbers. TryMove picks the rule for a piece kind; each rule rejects
 * points off the board and own-occupied targets, tests the shape of the move and hands over to
 * Finish, which writes the move, looks for facing kings and rolls back when it refuses or only
 * tests. The spots and the remembered king points describe one position, so a write must keep both
 * in step. Put and Relocate apply no rules.
 */
#include "games/tablegames/mirv_chess_rules.h"

#include <cstdlib>

namespace mirvchess {

namespace {

// Entry 0 is a filler so that a piece id indexes the table directly. The order within a side must
// match KindOfPiece: id 1 is a king on 86 (row 10, column 5), id 17 the other king on 5 (row 1,
// column 5).
constexpr std::array<uint8_t, PieceCount + 1> ChessStartPoints = {
    0,                                                   //
    86, 85, 87, 84, 88, 82, 90, 83, 89, 65, 71,          // side 1: king .. cannons
    55, 57, 59, 61, 63,                                  // side 1: soldiers
    5,  4,  6,  3,  7,  1,  9,  2,  8,  20, 26,          // side 2: king .. cannons
    28, 30, 32, 34, 36};                                 // side 2: soldiers

// Covers the bottom palace only, so the king rule fits the own side alone.
constexpr bool InOwnPalace(int32_t point) {
    const int32_t row = RowOf(point), column = ColumnOf(point);
    return OnBoard(point) && row >= 8 && column >= 4 && column <= 6;
}

}  // namespace

uint8_t StartPoint(int32_t id) { return id >= 1 && id <= PieceCount ? ChessStartPoints[static_cast<size_t>(id)] : 0; }

void ChessBoard::Clear() {
    spots_ = {};
    king_ = {};
}

void ChessBoard::Put(int32_t point, uint8_t side, bool king) {
    if (!OnBoard(point)) return;
    Spot& s = spots_[static_cast<size_t>(point)];
    // Overwriting a king forgets its point, but only while king_ still names this point. Relocate
    // depends on that: when it empties the source, the king is already recorded on the target.
    if (s.HasKing && (s.Side == 1 || s.Side == 2) && king_[s.Side] == point) king_[s.Side] = 0;
    s.Side = side;
    s.HasKing = king ? 1 : 0;
    if (king && (side == 1 || side == 2)) king_[side] = point;
}

void ChessBoard::Relocate(int32_t from, int32_t to) {
    // Equal points must stop here, because the second Put would otherwise erase the piece.
    if (!OnBoard(from) || !OnBoard(to) || from == to) return;
    const Spot moving = spots_[static_cast<size_t>(from)];
    Put(to, moving.Side, moving.HasKing != 0);
    Put(from, 0, false);
}

// Also true for an empty source, so the rules refuse a move that starts where no piece stands.
bool ChessBoard::OwnPieceOn(int32_t from, int32_t to) const {
    const uint8_t own = spots_[static_cast<size_t>(from)].Side;
    return own == 0 || spots_[static_cast<size_t>(to)].Side == own;
}

// The points must share a row or a column. From 65 to 71 the loop looks at 66 to 70; neighbouring
// points give 0.
int32_t ChessBoard::PiecesBetween(int32_t from, int32_t to) const {
    const int32_t step = RowOf(from) == RowOf(to) ? 1 : 9;
    const int32_t lo = from < to ? from : to, hi = from < to ? to : from;
    int32_t n = 0;
    for (int32_t p = lo + step; p < hi; p += step) n += spots_[static_cast<size_t>(p)].Side != 0;
    return n;
}

bool ChessBoard::Finish(int32_t from, int32_t to, bool test, bool kingMove) {
    Spot& a = spots_[static_cast<size_t>(from)];
    Spot& b = spots_[static_cast<size_t>(to)];
    const Spot oldA = a, oldB = b;
    const std::array<int32_t, 3> oldKings = king_;
    const bool takesKing = oldB.HasKing != 0;
    b.Side = a.Side;
    b.HasKing = kingMove ? a.HasKing : 0;
    a = {};
    if (takesKing && (oldB.Side == 1 || oldB.Side == 2)) king_[oldB.Side] = 0;
    if (kingMove && (b.Side == 1 || b.Side == 2)) king_[b.Side] = to;
    // A move that takes the opposing king ends the game: leaving the kings facing does not matter then.
    const bool refused = !kingMove && !takesKing && KingsFace();
    // The move had to be written first because KingsFace reads the live board; the saved spots and
    // king points now restore the position exactly.
    if (refused || test) {
        a = oldA;
        b = oldB;
        king_ = oldKings;
    }
    return !refused;
}

bool ChessBoard::TryKingMove(int32_t from, int32_t to, bool test) {
    if (!OnBoard(from) || !OnBoard(to) || OwnPieceOn(from, to)) return false;
    const int32_t d = to - from;
    const bool step = ((d == 1 || d == -1) && RowOf(from) == RowOf(to)) || d == 9 || d == -9;
    if (!step || !InOwnPalace(to)) return false;
    // Finish skips the facing test for king moves, so it is done here, before anything is written.
    // Taking a king is exempt.
    if (!spots_[static_cast<size_t>(to)].HasKing) {
        const uint8_t mover = spots_[static_cast<size_t>(from)].Side;
        const int32_t other = KingPointOf(mover == 1 ? 2 : 1);
        if (other != 0 && other != from && ColumnOf(other) == ColumnOf(to) && RowOf(other) <= 3) {
            bool clear = true;
            // Walks down from the opposing king to the target and ignores the source, which the
            // king is leaving. For a king going from 86 to 85 with the other on 4, at least one of
            // 13, 22, ..., 76 must be occupied.
            for (int32_t p = other + 9; p < to && clear; p += 9)
                if (p != from && spots_[static_cast<size_t>(p)].Side != 0) clear = false;
            if (clear) return false;
        }
    }
    return Finish(from, to, test, true);
}

bool ChessBoard::TryAdvisorMove(int32_t from, int32_t to, bool test) {
    if (!OnBoard(from) || !OnBoard(to) || OwnPieceOn(from, to)) return false;
    // The four palace corners; the centre is 77, and an advisor step always joins a corner with
    // it.
    const auto corner = [](int32_t p) { return p == 67 || p == 69 || p == 85 || p == 87; };
    if (!((corner(from) && to == 77) || (from == 77 && corner(to)))) return false;
    return Finish(from, to, test, false);
}

bool ChessBoard::TryElephantMove(int32_t from, int32_t to, bool test) {
    if (!OnBoard(from) || !OnBoard(to) || OwnPieceOn(from, to)) return false;
    struct Leap {
        uint8_t from, to, eye;
    };
    // Each leap is listed in both directions with its midpoint as the eye: 84 to 64 passes 74. No
    // target lies above row 6, which keeps the elephant on its own half.
    static constexpr Leap Leaps[] = {
        {84, 64, 74}, {84, 68, 76}, {88, 68, 78}, {88, 72, 80}, {64, 84, 74}, {64, 48, 56},
        {72, 88, 80}, {72, 52, 62}, {48, 64, 56}, {48, 68, 58}, {52, 72, 62}, {52, 68, 60},
        {68, 84, 76}, {68, 88, 78}, {68, 48, 58}, {68, 52, 60}};
    for (const Leap& l : Leaps)
        if (l.from == from && l.to == to) {
            if (spots_[l.eye].Side != 0) return false;
            return Finish(from, to, test, false);
        }
    return false;
}

bool ChessBoard::TryChariotMove(int32_t from, int32_t to, bool test) {
    if (!OnBoard(from) || !OnBoard(to) || OwnPieceOn(from, to)) return false;
    if (RowOf(from) != RowOf(to) && ColumnOf(from) != ColumnOf(to)) return false;
    if (PiecesBetween(from, to) != 0) return false;
    return Finish(from, to, test, false);
}

bool ChessBoard::TryHorseMove(int32_t from, int32_t to, bool test) {
    if (!OnBoard(from) || !OnBoard(to) || OwnPieceOn(from, to)) return false;
    const int32_t rows = RowOf(to) - RowOf(from), columns = ColumnOf(to) - ColumnOf(from);
    int32_t leg = 0;
    // The leg is the next point from the horse towards the long side of its L.
    if ((rows == 2 || rows == -2) && (columns == 1 || columns == -1)) leg = from + (rows > 0 ? 9 : -9);
    else if ((columns == 2 || columns == -2) && (rows == 1 || rows == -1)) leg = from + (columns > 0 ? 1 : -1);
    else return false;
    // From 83 to 66 is two rows up and one column right, so the leg is 74, and a piece there
    // blocks the move.
    if (spots_[static_cast<size_t>(leg)].Side != 0) return false;
    return Finish(from, to, test, false);
}

bool ChessBoard::TryCannonMove(int32_t from, int32_t to, bool test) {
    if (!OnBoard(from) || !OnBoard(to) || OwnPieceOn(from, to)) return false;
    if (RowOf(from) != RowOf(to) && ColumnOf(from) != ColumnOf(to)) return false;
    const int32_t screens = PiecesBetween(from, to);
    const bool occupied = spots_[static_cast<size_t>(to)].Side != 0;
    // A cannon slides to an empty point over nothing, or captures over exactly one piece.
    if (!((screens == 0 && !occupied) || (screens == 1 && occupied))) return false;
    return Finish(from, to, test, false);
}

bool ChessBoard::TrySoldierMove(int32_t from, int32_t to, bool test) {
    if (!OnBoard(from) || !OnBoard(to) || OwnPieceOn(from, to)) return false;
    if (RowOf(to) >= 8) return false;
    const bool forward = to == from - 9;
    // Points up to 45 are rows 1 to 5, the far half, where sideways steps become legal.
    const bool crossed = from <= 45;
    // The row test stops a step from 45 to 46, which are neighbours in number but not on the
    // board.
    const bool sideways = crossed && (to == from + 1 || to == from - 1) && RowOf(to) == RowOf(from);
    if (!forward && !sideways) return false;
    return Finish(from, to, test, false);
}

// The board stores sides and king flags but no kinds, so the caller must pass the kind of the
// piece that really stands on the source.
bool ChessBoard::TryMove(PieceKind kind, int32_t from, int32_t to, bool test) {
    switch (kind) {
        case King: return TryKingMove(from, to, test);
        case Advisor: return TryAdvisorMove(from, to, test);
        case Elephant: return TryElephantMove(from, to, test);
        case Chariot: return TryChariotMove(from, to, test);
        case Horse: return TryHorseMove(from, to, test);
        case Cannon: return TryCannonMove(from, to, test);
        case Soldier: return TrySoldierMove(from, to, test);
        default: return false;
    }
}

bool ChessBoard::KingsFace() const {
    const int32_t own = KingPointOf(ownSide_), other = KingPointOf(ownSide_ == 1 ? 2 : 1);
    if (own == 0 || other == 0) return false;
    if (RowOf(own) < 8 || ColumnOf(own) < 4 || ColumnOf(own) > 6) return false;
    if (RowOf(other) > 3 || ColumnOf(other) != ColumnOf(own)) return false;
    for (int32_t p = other + 9; p < own; p += 9)
        if (spots_[static_cast<size_t>(p)].Side != 0) return false;
    return true;
}

}  // namespace mirvchess
