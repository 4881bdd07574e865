#pragma once
// The Go table (mini-game 36) and what it shares with the five-in-a-row table (b_gobang.h): the 19 x 19
// board with its hit rectangles, the two player panels, the board-game message box and its questions,
// faces and hover boxes, and leaving the table. The server seats the players, echoes moves, removes
// captured stones, sets the ko point and announces results; the table refuses what its local rules
// forbid (whose turn, empty point, ko point, request limits) and runs the clocks.
#include <array>
#include <initializer_list>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/minigames/minigame_game.h"
#include "media/zor_file.h"
#include "ui/kit_light.h"

class Tzor_Mem8bit;

// A board point in 16 bits: the row in the high byte, the column in the low byte.
constexpr uint16_t PackBoardPoint(int32_t x, int32_t y) {
    return static_cast<uint16_t>(((y & 0xFF) << 8) | (x & 0xFF));
}

// The part both board tables share. Not a game class by itself: TB_GoGame and TB_GoBang are.
class TB_BoardTable {
public:
    static constexpr int32_t Size = 19;
    static constexpr int32_t HitLeft = 285, HitTop = 45, HitStep = 21;
    static constexpr int32_t AreaLeft = 263, AreaTop = 0, AreaWidth = 537, AreaHeight = 487;
    static constexpr uint32_t HoverRestMs = 400;
    static constexpr const char* Archive = "pic\\DaskGame4.mrg";
    static constexpr const char* FaceArchive = "pic\\BolkGame.mrg";

    struct Point {
        uint8_t stone = 0;  // 0 empty, 1 black, 2 white
        uint8_t visible = 1;
    };
    // Where a panel puts its texts: index 0 the own seat's panel (below), 1 the opponent's (above).
    struct Spot {
        int32_t x = -1, y = 0, w = 80, h = 16;  // x -1: the table has no such text
    };
    struct Layout {
        const char* board = "BWBG1";
        std::array<Spot, 2> name, score, face, label, moves, clock, captures;
    };

    TB_BoardTable(const TB_BoardTable&) = delete;
    TB_BoardTable& operator=(const TB_BoardTable&) = delete;

    static bool OnBoard(int32_t x, int32_t y) { return x >= 0 && x < Size && y >= 0 && y < Size; }
    // The empty point whose hit rectangle holds the screen position, tried column by column.
    std::optional<std::pair<int32_t, int32_t>> EmptyPointAt(int32_t sx, int32_t sy) const;
    Point& At(int32_t x, int32_t y) { return Board[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
    const Point& At(int32_t x, int32_t y) const { return Board[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
    static uint8_t OtherSeat(uint8_t seat) { return seat == 0 ? 1 : 0; }
    // The face picture's entry for a player's face byte; empty when the byte names no face.
    static std::string FaceEntryName(uint8_t face);
    // "m:ss" of a clock in milliseconds (negative shows 0:00).
    static std::string ClockText(int64_t ms);
    bool BoxOpen() const { return box_ && box_->Visible; }
    TB_SGameMsgForm& Box() { return *box_; }

    uint8_t OwnSeat = 0;
    uint8_t OwnColour = 0;
    uint8_t Active = 0;
    std::array<uint8_t, 2> Outcome{};
    std::array<std::array<Point, Size>, Size> Board{};  // [x][y]
    // Name slots: 0 the own player, 1 the opponent; the other texts by seat.
    std::array<std::string, 2> NameSlot;
    std::array<std::string, 2> ScoreText, MovesText, ClockTexts, CapturesText;
    std::array<uint8_t, 2> HoverFace{}, HoverScore{};
    std::pair<int32_t, int32_t> LastMove{-1, -1};  // (-1, -1): the marker is hidden
    TB_SGameLabel TurnLabel;
    // True once the leave has gone out: it goes out once whatever asks for it again.
    bool LeaveSent = false;

    // The buttons in the order of the table's layout.
    std::vector<std::unique_ptr<TB_SGameBtn>> Buttons;

protected:
    explicit TB_BoardTable(const Layout& layout);
    // Only the two tables are made and freed, each as itself; the shared box pointer forgets this box.
    ~TB_BoardTable() {
        if (SGameMsgForm() == box_.get()) SGameMsgForm() = nullptr;
    }

    // The lobby's hand-over.
    static int32_t OwnId();
    static uint8_t TableNumber();
    static uint8_t TimeSetting();
    static const std::vector<int32_t>& Seats();
    int32_t SeatId(uint8_t seat) const;
    uint8_t SeatOfOwnId() const;

    // A yes/no question, a message with one OK button, a message that closes when clicked.
    void Ask(const std::string& text, uint32_t id);
    void Tell(const std::string& text, uint32_t id, bool answered);
    void Note(const std::string& text);
    virtual void OnDialogClosed(uint8_t answer, uint32_t id) = 0;

    // A question asked while the game runs: both outcomes are cleared first.
    void AskWhileActive(const std::string& question, uint32_t id);
    // The same for a request the player may make three times a game; the refusal after that.
    void AskLimited(uint8_t used, const std::string& refusal, const std::string& question, uint32_t id);
    // The opponent's draw (or abort) request marked `mark`, or the answer to the own one.
    void OpponentRequest(uint8_t sender, uint8_t mark, uint8_t answer, const std::string& question, uint32_t id);
    // The play-again question at the end: the text by the own outcome, replaced by the other seat's.
    struct EndText {
        uint8_t outcome;
        const std::string* text;
    };
    void AskGameEnd(std::initializer_list<EndText> own, std::initializer_list<EndText> other, uint32_t id);

    // [152][190][T][3], [152][22][5][0] (once), then the end of the mini-game.
    void SendLeave();
    void LeaveTable();
    // The notice for a player who left and the table left with it.
    void LeaveNotice(int32_t id, uint8_t reason);

    TB_SGameBtn& AddButton(const char* picture, int32_t x, int32_t y, std::function<void()> onClick);
    // Presses a button or the message box under the position; true when one took it.
    bool PressControls(int32_t x, int32_t y);
    void LoadFaces();
    void SetScores(int32_t own, int32_t opponent);
    void ClearBoard();

    // The stake name, ":" and the score of a seat, as the hover box shows it.
    std::string StakeText(uint8_t seat) const;
    void DrawBoardAndStones();
    void DrawPanels();
    void DrawControls();

    std::unique_ptr<Tzor_MrgFile> archive_;
    std::unique_ptr<TB_SGameMsgForm> box_;
    std::unique_ptr<Tzor_Mem8bit> board_, marker_, stones_, frame_, status_;
    std::array<std::unique_ptr<Tzor_Mem8bit>, 2> faces_;
    Layout layout_;
};

class TB_GoGame final : public TB_BoardTable {
public:
    static constexpr int32_t MovesPerPeriod = 25;
    enum Dialog : uint8_t { AskResign = 1, AskDraw = 2, AskPass = 3, AskAbort = 4, AskAgain = 5, OpponentLeft = 6,
                            OpponentDraw = 12, OpponentAbort = 14 };

    explicit TB_GoGame(const MiniGameArgs& args = {});
    ~TB_GoGame();

    void Draw();
    void MouseDown(const MiniGameMouse& m);

    // The server's messages (184/100..106 and 198 kind 1).
    void StartGame(uint8_t mode, int32_t ownScore, int32_t opponentScore);
    void ApplyMove(uint8_t seat, uint8_t colour, int32_t x, int32_t y);
    void SetClockFromServer(uint8_t seat, uint16_t seconds);
    // One captured point; false (nothing done) for a point off the board.
    bool RemoveCaptured(int32_t x, int32_t y);
    void ApplyPass(uint8_t seatPlusOne);
    void ApplyRequest(uint8_t seatPlusOne, uint8_t kind, uint8_t answer);
    void ShowGameEnd();
    void SetKoPoint(int32_t x, int32_t y);
    void ShowLeaveNotice(int32_t id, uint8_t reason) { LeaveNotice(id, reason); }
    void OnDialogClosed(uint8_t answer, uint32_t id) override;

    void SetTurn(uint8_t seat);
    void TickClocks();
    // The buttons: resign, draw, pass, abort.
    void PressResign();
    void PressDraw();
    void PressPass();
    void PressAbort();

    uint8_t DrawRequests = 0, AbortRequests = 0;
    std::array<int32_t, 2> Captures{};
    std::array<int32_t, 2> MovesLeft{};
    std::array<uint8_t, 2> ToMove{};
    std::array<int32_t, 2> RemainingMs{};
    std::array<uint32_t, 2> LastTick{};
    uint8_t KoSet = 0;
    uint16_t KoPoint = 0;
};
