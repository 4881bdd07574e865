#pragma once
// The Chinese chess board as one player sees it (the own side always at the bottom) and the rules the
// client applies to its own moves before sending them. Points are 1..90 row by row from the top left:
// point = (row - 1) x 9 + column. The server judges every move again and decides every result; these
// rules only keep the player from sending a move the piece rules or the facing-kings rule forbid.
#include <array>
#include <cstddef>
#include <cstdint>

namespace mirvchess {

constexpr int32_t PointCount = 90;
constexpr int32_t PieceCount = 32;

// The point as the other side numbers it (the board turned half round).
constexpr uint8_t MirrorPoint(uint8_t point) { return static_cast<uint8_t>(PointCount + 1 - point); }
constexpr int32_t RowOf(int32_t point) { return (point - 1) / 9 + 1; }
constexpr int32_t ColumnOf(int32_t point) { return (point - 1) % 9 + 1; }
constexpr bool OnBoard(int32_t point) { return point >= 1 && point <= PointCount; }

enum PieceKind : uint8_t { NoKind = 0, King, Advisor, Elephant, Chariot, Horse, Cannon, Soldier };

// The kind of piece id 1..32 (ids 1-16 side 1, 17-32 side 2, in the same order); NoKind otherwise.
constexpr PieceKind KindOfPiece(int32_t id) {
    if (id < 1 || id > PieceCount) return NoKind;
    const int32_t i = (id - 1) % 16 + 1;
    if (i == 1) return King;
    if (i <= 3) return Advisor;
    if (i <= 5) return Elephant;
    if (i <= 7) return Chariot;
    if (i <= 9) return Horse;
    if (i <= 11) return Cannon;
    return Soldier;
}
constexpr uint8_t SideOfPiece(int32_t id) { return id <= 16 ? 1 : 2; }
// The picture type of a piece: 1..7 for side 1's kinds, 8..14 for side 2's.
constexpr int32_t PictureTypeOf(int32_t id) { return KindOfPiece(id) + (SideOfPiece(id) == 2 ? 7 : 0); }
// Where a piece stands when a game starts, in side 1's numbering; 0 for an id outside 1..32.
uint8_t StartPoint(int32_t id);

// The 90 points with what stands on them: Side 0 empty, 1 or 2 a piece of that side; HasKing 1 under a
// king. The board also remembers where each side's king stands.
class ChessBoard {
public:
    struct Spot {
        uint8_t Side = 0;
        uint8_t HasKing = 0;
    };

    explicit ChessBoard(uint8_t ownSide = 1) : ownSide_(ownSide) {}

    uint8_t OwnSide() const { return ownSide_; }
    void SetOwnSide(uint8_t side) { ownSide_ = side == 2 ? 2 : 1; }
    const Spot& At(int32_t point) const { return spots_[static_cast<size_t>(point)]; }

    // Every point empty.
    void Clear();
    // A piece of the side stands on the point (a king when king is set); points outside 1..90 are left out.
    void Put(int32_t point, uint8_t side, bool king);
    // The opponent's move as the server reports it: the target takes the source's Side and HasKing and the
    // source becomes empty. No rule is tested; points outside 1..90 change nothing.
    void Relocate(int32_t from, int32_t to);

    // The rule operations: true for a legal move of the piece standing on `from` (its side is the mover's).
    // With test set they only answer; otherwise a legal move is applied to the points at once.
    bool TryKingMove(int32_t from, int32_t to, bool test = false);
    bool TryAdvisorMove(int32_t from, int32_t to, bool test = false);
    bool TryElephantMove(int32_t from, int32_t to, bool test = false);
    bool TryChariotMove(int32_t from, int32_t to, bool test = false);
    bool TryHorseMove(int32_t from, int32_t to, bool test = false);
    bool TryCannonMove(int32_t from, int32_t to, bool test = false);
    bool TrySoldierMove(int32_t from, int32_t to, bool test = false);
    // The rule of the kind; false for NoKind.
    bool TryMove(PieceKind kind, int32_t from, int32_t to, bool test = false);

    // True when the own king (rows 8-10, columns 4-6) and the opposing king (same column, rows 1-3) face
    // each other with no piece between them.
    bool KingsFace() const;
    // The point of that side's king, 0 when it has none on the board.
    int32_t SideOneKingPoint() const { return king_[1]; }
    int32_t SideTwoKingPoint() const { return king_[2]; }
    int32_t KingPointOf(uint8_t side) const { return side == 1 || side == 2 ? king_[side] : 0; }

private:
    // The common steps once the geometric rule held: the own-side target test came first; here the move
    // is applied, refused when it leaves the kings facing (unless it takes a king), and undone for a test.
    bool Finish(int32_t from, int32_t to, bool test, bool kingMove);
    bool OwnPieceOn(int32_t from, int32_t to) const;
    // Pieces strictly between two points of one row or one column.
    int32_t PiecesBetween(int32_t from, int32_t to) const;

    std::array<Spot, PointCount + 1> spots_{};
    std::array<int32_t, 3> king_{};
    uint8_t ownSide_ = 1;
};

}  // namespace mirvchess
