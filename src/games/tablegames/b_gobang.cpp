/*
 * Runs the five-in-a-row table on top of the shared board table: the local player's moves, the
 * opponent's moves from the server, the turn clocks, the blinking of a finished five and the
 * questions that end a game. A click places the own stone at once, reports it and hands the turn
 * over, while ApplyMove does the same for stones that come from the server. Whichever seat's timer
 * runs has the move, so the running timer doubles as the turn state. Draw drives the timers, so
 * expiries, blinking and the delayed result question all happen inside a frame. Answers to the
 * questions come back through OnDialogClosed, which reports them and records an outcome code per
 * seat for ShowGameEnd.
 */
#include "games/tablegames/b_gobang.h"

#include <algorithm>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"

// Tries the five windows of five points that contain (x, y) on each of the four lines and returns
// the first that is all of one colour. A longer row therefore counts too, and only its first
// matching window is reported. The colour must be 1 or 2, because 0 would match empty points.
std::optional<FiveLine> FindFive(const BoardStones& board, int32_t x, int32_t y, uint8_t colour) {
    // Steps from entry 0 to entry 8 of the nine-point line centred on (x, y), in the order the lines are
    // tried: the column, the rising diagonal, the row, the falling diagonal.
    static constexpr int32_t Steps[4][2] = {{0, 1}, {-1, 1}, {1, 0}, {1, 1}};
    if (!TB_BoardTable::OnBoard(x, y)) return std::nullopt;
    for (uint8_t d = 0; d < 4; ++d) {
        const int32_t dx = Steps[d][0], dy = Steps[d][1];
        for (int32_t s = 0; s <= 4; ++s) {
            bool all = true;
            FiveLine line{d, {}};
            for (int32_t k = 0; k < 5 && all; ++k) {
                // The offset s + k - 4 runs from s - 4 to s, so it passes through 0 in each
                // window. With x = 10 on the row and s = 1 the points are x = 7 to 11.
                const int32_t px = x + dx * (s + k - 4), py = y + dy * (s + k - 4);
                all = TB_BoardTable::OnBoard(px, py) &&
                      board[static_cast<size_t>(px)][static_cast<size_t>(py)].stone == colour;
                line.points[static_cast<size_t>(k)] = {px, py};
            }
            if (all) return line;
        }
    }
    return std::nullopt;
}

namespace {

// In each pair the own panel comes first, at the bottom, and the opponent's second. The captures
// spots keep their default x of -1, so this table shows no such text.
TB_BoardTable::Layout GoBangLayout() {
    TB_BoardTable::Layout l;
    l.board = "BWBG2";
    l.name = {{{709, 382}, {709, 11}}};
    l.score = {{{711, 381, 75, 20}, {711, 17, 75, 20}}};
    l.face = {{{718, 409, 65, 64}, {718, 37, 65, 64}}};
    l.label = {{{712, 403}, {712, 43}}};
    l.moves = {{{712, 325}, {712, 125}}};
    l.clock = {{{712, 345}, {712, 145, 100, 16}}};
    return l;
}

}  // namespace

TB_GoBang::TB_GoBang(const MiniGameArgs&) : TB_BoardTable(GoBangLayout()) {
    detail::GlobalSlot<TB_GoBang>() = this;
    Active = 0;
    for (int32_t i = 0; i < 2; ++i) {
        // The tag is the seat number, which OnMoveTimeout compares with OwnSeat.
        TurnTimers[static_cast<size_t>(i)].Tag = i;
        TurnTimers[static_cast<size_t>(i)].OnExpire = [this](int32_t tag) { OnMoveTimeout(tag); };
    }
    TurnLabel.SetBounds(719, 235, 86, 48);
    AddButton("chess3", 705, 186, [this] { PressResign(); });
    AddButton("chess2", 705, 250, [this] { PressDraw(); });
}

TB_GoBang::~TB_GoBang() { forget<TB_GoBang>(this); }

void TB_GoBang::SetMoveText(uint8_t seat) { MovesText[seat] = "第"_gbk + std::to_string(MoveCount[seat]) + "手"_gbk; }

void TB_GoBang::StopTimers() {
    for (TB_Timer& t : TurnTimers) t.SetRunning(false);
}

// Resets what the last game left behind before the first clock starts. OwnSeat has to be known
// before the colour is chosen and before SetTurn, which compares against it.
void TB_GoBang::StartGame(uint8_t mode, int32_t ownScore, int32_t opponentScore) {
    Active = 1;
    ResultPending = 0;
    DrawRequests = 0;
    OwnSeat = SeatOfOwnId();
    MoveCount = {0, 0};
    Outcome = {0, 0};
    BlinkTimers.clear();
    TurnLabel.SetShown(false);
    ClearBoard();
    for (TB_Timer& t : TurnTimers) {
        t.SetRunning(false);
        // Timer periods are in hundredths of a second, so a setting of 30 gives 3000.
        t.SetPeriod(static_cast<uint32_t>(TimeSetting()) * 100);
    }
    // Black (1) moves first in both modes: seat 0 holds it in mode 1, seat 1 in mode 2. Any other
    // mode keeps the old colour and starts no clock.
    if (mode == 1) {
        OwnColour = OwnSeat == 0 ? 1 : 2;
        SetTurn(0);
    } else if (mode == 2) {
        OwnColour = OwnSeat == 0 ? 2 : 1;
        SetTurn(1);
    }
    for (uint8_t i = 0; i < 2; ++i) {
        ScoreText[i].clear();
        SetMoveText(i);
    }
    SetScores(ownScore, opponentScore);
    LoadFaces();
}

// Starts one seat's clock and stops the other's, so at most one runs. It only ever shows the turn
// label; hiding it is left to the code that ends the own turn.
void TB_GoBang::SetTurn(uint8_t seat) {
    if (seat > 1) return;
    if (seat == OwnSeat) TurnLabel.SetShown(true);
    for (TB_Timer& t : TurnTimers) t.SetPeriod(static_cast<uint32_t>(TimeSetting()) * 100);
    TurnTimers[seat].SetRunning(true);
    TurnTimers[OtherSeat(seat)].SetRunning(false);
}

std::optional<FiveLine> TB_GoBang::CheckFive(int32_t x, int32_t y, uint8_t colour) {
    auto five = FindFive(Board, x, y, colour);
    if (five)
        for (const auto& [px, py] : five->points) StartBlink(px, py);
    return five;
}

void TB_GoBang::StartBlink(int32_t x, int32_t y) {
    // The tag packs the point as x * 100 + y, which can be undone because y stays below 100: (3,
    // 17) becomes 317. A point that is already blinking keeps its timer.
    const int32_t tag = x * 100 + y;
    for (const auto& t : BlinkTimers)
        if (t && t->Tag == tag) return;
    auto timer = std::make_unique<TB_Timer>();
    timer->Tag = tag;
    timer->SetPeriod(BlinkHundredths);
    timer->OnExpire = [this](int32_t t) { OnBlinkDone(t); };
    timer->SetRunning(true);
    // TickBlinks leaves null slots behind, and they are reused before the list grows.
    const auto free = std::find(BlinkTimers.begin(), BlinkTimers.end(), nullptr);
    if (free != BlinkTimers.end()) *free = std::move(timer);
    else BlinkTimers.push_back(std::move(timer));
}

void TB_GoBang::OnBlinkDone(int32_t tag) {
    const int32_t x = tag / 100, y = tag % 100;
    // The blink may end in its hidden half, so the stone is made visible again.
    if (OnBoard(x, y)) At(x, y).visible = 1;
    // The timer is inside its own expiry call here: it stops now and TickBlinks frees it afterwards.
    for (auto& t : BlinkTimers)
        if (t && t->Tag == tag) t->SetRunning(false);
}

void TB_GoBang::TickBlinks() {
    for (auto& t : BlinkTimers) {
        if (!t) continue;
        t->Tick();
        const int32_t x = t->Tag / 100, y = t->Tag % 100;
        // Each second of the remaining time has a visible half and a hidden half: 270 left gives
        // 70, shown; 230 gives 30, hidden. A timer that has just expired is skipped, so the stone
        // stays as OnBlinkDone set it.
        if (t->Running && OnBoard(x, y)) At(x, y).visible = t->Remaining % 100 >= 50 ? 1 : 0;
    }
    for (auto& t : BlinkTimers)
        if (t && !t->Running) t.reset();
}

// Buttons and the message box get the click first. A stone is then accepted only while the own
// clock runs and no box is open, which also blocks a second stone before the opponent has moved.
void TB_GoBang::MouseDown(const MiniGameMouse& m) {
    if (m.button != 0) return;
    if (PressControls(m.x, m.y)) return;
    if (!TurnTimers[OwnSeat].Running || BoxOpen()) return;
    const auto point = EmptyPointAt(m.x, m.y);
    if (!point) return;
    const auto [x, y] = *point;
    At(x, y).stone = OwnColour;
    At(x, y).visible = 1;
    TurnTimers[OwnSeat].SetRunning(false);
    TurnLabel.SetShown(false);
    ++MoveCount[OwnSeat];
    SetMoveText(OwnSeat);
    auto* sender = find<Tzor_MsgSender>();
    // Messages carry the seat as 1 or 2, while the code here counts from 0.
    const uint8_t table = TableNumber(), seat = static_cast<uint8_t>(OwnSeat + 1);
    if (sender) sender->SendGoBangMove(table, seat, OwnColour, static_cast<uint8_t>(x), static_cast<uint8_t>(y));
    if (const auto five = CheckFive(x, y, OwnColour)) {
        // The server answers the five; no clock runs until then.
        if (sender)
            sender->SendGoBangWin(table, seat, OwnColour, static_cast<uint8_t>(x), static_cast<uint8_t>(y), five->direction);
        return;
    }
    SetTurn(OtherSeat(OwnSeat));
}

void TB_GoBang::ApplyMove(uint8_t seat, uint8_t colour, int32_t x, int32_t y) {
    // An occupied point is refused, so an echo of the own move, already placed by MouseDown,
    // changes nothing and is not counted twice.
    if (seat > 1 || !OnBoard(x, y) || At(x, y).stone != 0) return;
    At(x, y).stone = colour;
    At(x, y).visible = 1;
    LastMove = {x, y};
    ++MoveCount[seat];
    SetMoveText(seat);
    SetTurn(OtherSeat(seat));
    // The check comes after SetTurn, so a five takes back the clock and label that the turn change
    // has just started.
    if (CheckFive(x, y, colour)) {
        Active = 0;
        TurnLabel.SetShown(false);
        StopTimers();
    }
}

void TB_GoBang::SetClockFromServer(uint8_t seat, uint16_t seconds) {
    if (seat > 1) return;
    TB_Timer& t = TurnTimers[seat];
    // The message gives the seconds already used: with a period of 3000 and 12 seconds, 1800
    // remain. The signed 64-bit subtraction lets an overrun show as negative and become 0 instead
    // of wrapping.
    const int64_t left = static_cast<int64_t>(t.Period) - static_cast<int64_t>(seconds) * 100;
    t.SetRemaining(left > 0 ? static_cast<uint32_t>(left) : 0);
}

void TB_GoBang::OnMoveTimeout(int32_t tag) {
    // Only the own expiry is reported. The opponent's timeout is recorded when it arrives as
    // request kind 3 in ApplyRequest.
    if (tag != OwnSeat) return;
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendGoBangTimeOut(TableNumber(), static_cast<uint8_t>(OwnSeat + 1), 3, 0);
    Ask("时间到！是否再玩一局？"_gbk, AskAgain);
    TurnTimers[OwnSeat].SetRunning(false);
    TurnLabel.SetShown(false);
    Active = 0;
}

void TB_GoBang::AnnounceWinner(uint8_t seat) {
    Active = 0;
    Outcome = {0, 0};
    StopTimers();
    TurnLabel.SetShown(false);
    // The play-again question is put off: Draw asks it once more than ResultDelayMs has passed
    // since this tick.
    ResultPending = 1;
    ResultTick = FrameTick;
    Winner = seat;
}

void TB_GoBang::PressResign() { AskWhileActive("确定要认输？"_gbk, AskResign); }

void TB_GoBang::PressDraw() {
    AskLimited(DrawRequests, "求和的次数已超过三次，无法再使用"_gbk, "确定要求和？"_gbk, AskDraw);
}

// Handles the answer to a question by its id; 1 means yes. The codes stored in Outcome are 1
// resigned, 2 draw asked for, 3 play again and 4 timed out or opponent gone.
void TB_GoBang::OnDialogClosed(uint8_t answer, uint32_t id) {
    auto* sender = find<Tzor_MsgSender>();
    const uint8_t table = TableNumber(), seat = static_cast<uint8_t>(OwnSeat + 1);
    switch (id) {
        case AskResign:
            if (answer != 1) return;
            Outcome[OwnSeat] = 1;
            Active = 0;
            if (sender) sender->SendGoBangTimeOut(table, seat, 1, 0);
            return;
        case AskDraw:
            if (answer != 1) return;
            Outcome[OwnSeat] = 2;
            // Counted only on a yes, so a cancelled question does not use up one of the allowed
            // requests.
            ++DrawRequests;
            if (sender) sender->SendGoBangTimeOut(table, seat, 2, 0);
            return;
        case AskAgain:
            if (answer == 1) {
                if (sender) sender->SendGoBangAnswer(table, 1);
                Outcome[OwnSeat] = 3;
                Active = 0;
                return;
            }
            if (sender) sender->SendGoBangAnswer(table, 2);
            return LeaveTable();
        case OpponentLeft:
            Outcome[OwnSeat] = 4;
            return LeaveTable();
        case OpponentDraw:
            // The last argument answers the opponent's request, 1 for yes and 2 for anything else;
            // the own request above sends 0 there.
            if (sender) sender->SendGoBangTimeOut(table, seat, 2, answer == 1 ? 1 : 2);
            return;
        default: return;
    }
}

void TB_GoBang::ApplyRequest(uint8_t seatPlusOne, uint8_t kind, uint8_t answer) {
    // Also keeps a 0 from wrapping to seat 255 in the subtraction below.
    if (seatPlusOne < 1 || seatPlusOne > 2) return;
    const uint8_t sender = static_cast<uint8_t>(seatPlusOne - 1);
    switch (kind) {
        case 1:
            Outcome[sender] = 1;
            Active = 0;
            return;
        case 2: return OpponentRequest(sender, 2, answer, "要求和局...，同意吗？"_gbk, OpponentDraw);
        case 3:
            // Both outcomes are cleared first, so the timeout is the only result ShowGameEnd
            // finds.
            Outcome = {0, 0};
            Outcome[sender] = 4;
            Active = 0;
            return;
        case 4: return LeaveTable();
        case 5:
            Active = 0;
            Tell("对方已离开此局"_gbk, OpponentLeft, true);
            return;
        default: return;
    }
}

// Picks the question by the outcome codes, with the other seat's text replacing the own one. If
// the opponent resigned, their code 1 selects the text saying so.
void TB_GoBang::ShowGameEnd() {
    AskGameEnd({{1, &"你输了！是否再玩一局？"_gbk},
                {2, &"对方愿意和局 是否愿意继续下一局"_gbk},
                {4, &"时间到！你输了！是否再玩一局？"_gbk}},
               {{1, &"对方认输了 是否愿意继续下一局"_gbk},
                {2, &"是否再玩一局？"_gbk},
                {4, &"对方时间到！你赢了！是否再玩一局？"_gbk}},
               AskAgain);
}

void TB_GoBang::Draw() {
    // The clocks advance before their texts are built, so the frame shows the current time and a
    // question opened by an expiry appears in it.
    for (TB_Timer& t : TurnTimers) t.Tick();
    TickBlinks();
    if (ResultPending && FrameTick - ResultTick > ResultDelayMs) {
        // Cleared before asking, so the question is put once and not in every later frame.
        ResultPending = 0;
        Ask(Winner == OwnSeat ? "你赢了！是否再玩一局？"_gbk : "你输了！是否再玩一局？"_gbk, AskAgain);
    }
    for (uint8_t i = 0; i < 2; ++i) ClockTexts[i] = "剩余"_gbk + std::to_string(SecondsLeft(i)) + "秒"_gbk;
    DrawBoardAndStones();
    DrawPanels();
    DrawControls();
}
