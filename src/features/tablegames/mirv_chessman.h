#pragma once
// The Chinese chess game between two players (mini-game 37): the 90 board points and 32 pieces as the
// server's moves leave them, the two clocks, the state flags and the result. The server referees; the
// game keeps what it was told.
#include <array>
#include <cstdint>
#include <string>

#include "features/minigames/minigame_game.h"

class Tmirv_ChessMan {
public:
    static constexpr int32_t Points = 90;   // 9 columns x 10 rows, numbered 1..90 row by row
    static constexpr int32_t Pieces = 32;   // piece bytes 1..32
    static constexpr int32_t PieceWidth = 43, PieceHeight = 47;
    static constexpr int32_t BoardX = 110, BoardY = 40, StepX = 52, StepY = 52;

    explicit Tmirv_ChessMan(const MiniGameArgs& args = {});
    ~Tmirv_ChessMan();
    Tmirv_ChessMan(const Tmirv_ChessMan&) = delete;
    Tmirv_ChessMan& operator=(const Tmirv_ChessMan&) = delete;

    // The point as the second side sees it (the board turned half round).
    static uint8_t MirrorPoint(uint8_t point) { return static_cast<uint8_t>(Points + 1 - point); }
    // "mm:ss" of the milliseconds; a stopped clock (state 0) shows "--:--".
    static std::string FormatClock(int64_t ms, uint8_t state);
    void SetTimes(int32_t a, int32_t b, int32_t c);
    // Takes the side and the table byte when the table starts: the first seat plays the first side.
    void Seat(bool playsFirstSide, uint8_t tableByte);

    struct Rect {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    struct BoardPoint {
        uint8_t piece = 0, second = 0;
        int32_t x = 0, y = 0;
    };
    struct Piece {
        bool captured = false, selected = false;
        uint8_t point = 0;
        int32_t x = 0, y = 0;
        Rect hit;
    };
    struct Clock {
        uint32_t start = 0;
        uint8_t state = 0;
    };

    BoardPoint& PointAt(int32_t point) { return points_[static_cast<size_t>(point)]; }
    Piece& PieceAt(int32_t piece) { return pieces_[static_cast<size_t>(piece)]; }
    // Puts a piece on a point (the piece byte and the second byte) as the opening does.
    void Place(uint8_t piece, uint8_t second, uint8_t point);

    int32_t selectedPiece = 0;
    bool firstSide = true;
    uint8_t table = 0;
    std::array<Clock, 2> clocks{};
    std::string clockText;
    bool flag71 = false, flag72 = false, flag77 = false, flag78 = false;
    bool offerFirst = false, offerSecond = false;
    uint32_t offerTick = 0;
    bool moved = false;
    int32_t winnerId = 0;
    uint8_t resultKind = 0;
    bool gameOver = false;
    uint32_t gameOverTick = 0;
    // Result flags 1..4 of the own side and of the opponent (index 0 unused).
    std::array<bool, 5> ownResult{}, opponentResult{};
    std::array<int32_t, 3> times{};

private:
    std::array<BoardPoint, Points + 1> points_{};
    std::array<Piece, Pieces + 1> pieces_{};
};
