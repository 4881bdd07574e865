#pragma once
// The five-in-a-row table (mini-game 39), a sister of the Go table on the same board and panels. The
// table itself finds five in a row through every new stone, reports its own five, makes the winning
// stones blink and runs a per-move countdown for each player; the server still announces the winner.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "games/tablegames/b_go_game.h"

// Five in a row through (x, y) for the colour: the direction (0 column, 1 rising diagonal, 2 row, 3
// falling diagonal) and the five points from the first window in scan order, or nothing.
struct FiveLine {
    uint8_t direction = 0;
    std::array<std::pair<int32_t, int32_t>, 5> points{};
};
using BoardStones = std::array<std::array<TB_BoardTable::Point, TB_BoardTable::Size>, TB_BoardTable::Size>;
std::optional<FiveLine> FindFive(const BoardStones& board, int32_t x, int32_t y, uint8_t colour);

class TB_GoBang final : public TB_BoardTable {
public:
    static constexpr uint32_t BlinkHundredths = 500;
    static constexpr uint32_t ResultDelayMs = 3000;
    enum Dialog : uint8_t { AskResign = 1, AskDraw = 2, AskAgain = 3, OpponentLeft = 4, OpponentDraw = 12 };

    explicit TB_GoBang(const MiniGameArgs& args = {});
    ~TB_GoBang();

    void Draw();
    void MouseDown(const MiniGameMouse& m);

    // The server's messages (184/110..114 and 198 kind 4).
    void StartGame(uint8_t mode, int32_t ownScore, int32_t opponentScore);
    void ApplyMove(uint8_t seat, uint8_t colour, int32_t x, int32_t y);
    void SetClockFromServer(uint8_t seat, uint16_t seconds);
    void AnnounceWinner(uint8_t seat);
    void ApplyRequest(uint8_t seatPlusOne, uint8_t kind, uint8_t answer);
    void ShowGameEnd();
    void ShowLeaveNotice(int32_t id, uint8_t reason) { LeaveNotice(id, reason); }
    void OnDialogClosed(uint8_t answer, uint32_t id) override;
    void OnMoveTimeout(int32_t tag);
    void OnBlinkDone(int32_t tag);

    void SetTurn(uint8_t seat);
    // The five test on a new stone; a five starts its stones blinking.
    std::optional<FiveLine> CheckFive(int32_t x, int32_t y, uint8_t colour);
    void StartBlink(int32_t x, int32_t y);
    void TickBlinks();
    void PressResign();
    void PressDraw();
    // Whole seconds left on a seat's countdown.
    uint32_t SecondsLeft(uint8_t seat) const { return TurnTimers[seat].Remaining / 100; }

    uint8_t DrawRequests = 0;
    std::array<int32_t, 2> MoveCount{};
    std::array<TB_Timer, 2> TurnTimers;
    std::vector<std::unique_ptr<TB_Timer>> BlinkTimers;
    uint8_t ResultPending = 0;
    uint32_t ResultTick = 0;
    uint8_t Winner = 0;

private:
    void SetMoveText(uint8_t seat);
    void StopTimers();
};
