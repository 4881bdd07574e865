/*
 * Stores the board as it is told, without checking chess rules. The constructor calculates the
 * pixel corner of each point once, and Place copies it into the piece and its hit rectangle.
 */
#include "features/tablegames/mirv_chessman.h"

#include <cstdio>

#include "base/global.h"

Tmirv_ChessMan::Tmirv_ChessMan(const MiniGameArgs&) {
    // The running game is the one the chess messages write into; the host owns and frees it.
    detail::GlobalSlot<Tmirv_ChessMan>() = this;
    // Points count from 1, so entry 0 stays unused. Point 11 is column 1, row 1: x = 110 + 52 =
    // 162, y = 40 + 52 = 92.
    for (int32_t p = 1; p <= Points; ++p) {
        points_[static_cast<size_t>(p)].x = BoardX + (p - 1) % 9 * StepX;
        points_[static_cast<size_t>(p)].y = BoardY + (p - 1) / 9 * StepY;
    }
}

Tmirv_ChessMan::~Tmirv_ChessMan() { forget<Tmirv_ChessMan>(this); }

std::string Tmirv_ChessMan::FormatClock(int64_t ms, uint8_t state) {
    if (state == 0) return "--:--";
    if (ms < 0) ms = 0;
    // Fractions of a second are dropped: 125900 ms shows "02:05".
    const int64_t seconds = ms / 1000;
    char text[24];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

void Tmirv_ChessMan::SetTimes(int32_t a, int32_t b, int32_t c) { times = {a, b, c}; }

void Tmirv_ChessMan::Seat(bool playsFirstSide, uint8_t tableByte) {
    firstSide = playsFirstSide;
    table = tableByte;
}

void Tmirv_ChessMan::Place(uint8_t piece, uint8_t second, uint8_t point) {
    // Out-of-range bytes change nothing; they would index past the arrays.
    if (piece < 1 || piece > Pieces || point < 1 || point > Points) return;
    BoardPoint& at = PointAt(point);
    at.piece = piece;
    at.second = second;
    Piece& p = PieceAt(piece);
    p.point = point;
    p.x = at.x;
    p.y = at.y;
    p.hit = {at.x, at.y, at.x + PieceWidth, at.y + PieceHeight};
}
