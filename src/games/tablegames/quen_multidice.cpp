/*
 * Runs the client side of a team dice table. The message methods and clicks move State from
 * staking through throwing to the outcome, while Draw paints it and also advances the timed steps:
 * the own turn's limit, the throw animation and the return to staking. Clicks mostly send
 * commands; stake, pot and throws change when the matching message method is called. A file-wide
 * slot owns the open table, and a closing table moves to a second slot, because it closes from
 * inside its own methods. ReapTeamDiceTable frees it later.
 */
#include "games/tablegames/quen_multidice.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "games/minigames/dask_frame.h"
#include "games/minigames/mirv_table_end.h"
#include "games/tablegames/quen_dice.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"

namespace {

DiceTableServices& QmServices() { return DiceTableServicesSlot().Get(); }

std::unique_ptr<TQuen_MultiDiceHandle>& QmLive() {
    static std::unique_ptr<TQuen_MultiDiceHandle> table;
    return table;
}
std::unique_ptr<TQuen_MultiDiceHandle>& QmRetired() {
    static std::unique_ptr<TQuen_MultiDiceHandle> table;
    return table;
}

// Lets a sum be formed in 64 bits and then pinned to the int32 range: 2,000,000,000 plus
// 2,000,000,000 gives 2147483647 instead of wrapping negative.
int32_t QmClamp(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// "100" .. "112": throw frame k is entry 100 + k.
std::string QmFrameName(int32_t k) { return std::to_string(100 + k); }

}  // namespace

// ResetRound has to run before the state is chosen, since IsLeader compares the own id with seat
// 0, which ResetRound fills.
TQuen_MultiDiceHandle::TQuen_MultiDiceHandle(uint8_t savedSceneMode, bool loadPictures)
    : SavedSceneMode(savedSceneMode) {
    if (loadPictures) LoadPictures();
    ResetRound();
    State = IsLeader() ? SetStake : AwaitStake;
}

TQuen_MultiDiceHandle::~TQuen_MultiDiceHandle() { forget<TQuen_MultiDiceHandle>(this); }

void TQuen_MultiDiceHandle::LoadPictures() {
    const std::string s = IsSimplifiedChinese(false) ? "s" : "";
    mirv::LoadJpeg(BackgroundArchive, "BG2", Background, 800, 600);
    // The first exception skips the remaining sprites of this archive. The buttons have a try
    // block of their own, so they still load after a failure here.
    try {
        Tzor_MrgFile sprites(SpriteArchive);
        dask::LoadSprite(sprites, "Con1" + s, ConfirmUp);
        dask::LoadSprite(sprites, "Con2" + s, ConfirmDown);
        dask::LoadSprite(sprites, "Throw1" + s, ThrowUp);
        dask::LoadSprite(sprites, "Throw2" + s, ThrowDown);
        dask::LoadSprite(sprites, "Bet" + s, BetLabel);
        dask::LoadSprite(sprites, "Total" + s, TotalLabel);
        dask::LoadSprite(sprites, "Money" + s, MoneyLabel);
        dask::LoadSprite(sprites, "Space", SpaceBox);
        for (int32_t k = 0; k < ThrowFrames; ++k) dask::LoadSprite(sprites, QmFrameName(k), ThrowFramePics[size_t(k)]);
        for (int32_t i = 0; i < 6; ++i) dask::LoadSprite(sprites, std::to_string(i + 1), DieFaces[size_t(i)]);
    } catch (const std::exception& e) {
        LogError(std::string("team dice pictures: ") + e.what());
    }
    try {
        Tzor_MrgFile buttons(ButtonArchive);
        dask::LoadSprite(buttons, "Leavea" + s, LeaveUp);
        dask::LoadSprite(buttons, "Leaveb" + s, LeaveDown);
    } catch (const std::exception& e) {
        LogError(std::string("team dice buttons: ") + e.what());
    }
}

TQuen_MultiDiceHandle* TQuen_MultiDiceHandle::Open() {
    ReapDiceTables();
    if (Current()) return nullptr;
    DiceTableServices& s = QmServices();
    // The scene mode is read before SetSceneMode(4) below, so the table remembers the mode that
    // Close and Leave must put back.
    QmLive() = std::make_unique<TQuen_MultiDiceHandle>(s.SceneMode());
    adopt<TQuen_MultiDiceHandle>(QmLive().get());
    s.SetSceneMode(4);
    s.SetDiceMode(1);
    s.HideHud();
    return QmLive().get();
}

TQuen_MultiDiceHandle* TQuen_MultiDiceHandle::Current() { return find<TQuen_MultiDiceHandle>(); }

// Must be called while no method of the retired table is running, because this destroys it.
void ReapTeamDiceTable() { QmRetired().reset(); }

// Drops both tables without restoring the scene mode, showing the HUD or sending anything, unlike
// Close and Leave.
void DiscardTeamDiceTable() {
    if (QmLive()) forget<TQuen_MultiDiceHandle>(QmLive().get());
    QmLive().reset();
    QmRetired().reset();
}

void TQuen_MultiDiceHandle::Close(const std::string& notice) {
    DiceTableServices& s = QmServices();
    if (!notice.empty()) s.Notice(notice);
    s.SetSceneMode(SavedSceneMode);
    s.ShowHud();
    // From here on Current() no longer finds this table, although the object lives until the next
    // reap, so callers up the stack can still return through it.
    forget<TQuen_MultiDiceHandle>(this);
    // Only the table held in the live slot is moved; one created elsewhere stays with its owner.
    if (QmLive().get() == this) QmRetired() = std::move(QmLive());
}

// Everybody sends dice command 0, and a member also sends the table leave. The object is retired
// rather than deleted because MouseDown is still on the stack.
void TQuen_MultiDiceHandle::Leave() {
    DiceTableServices& s = QmServices();
    LeavePressed = 1;
    const bool leader = IsLeader();
    s.SetSceneMode(SavedSceneMode);
    s.SendDiceCommand(0);
    if (!leader) s.SendDiceTableLeave();
    s.ShowHud();
    forget<TQuen_MultiDiceHandle>(this);
    if (QmLive().get() == this) QmRetired() = std::move(QmLive());
}

// Starts a round from the current team and money but leaves State alone; callers choose it
// afterwards. Team entries beyond the seventh get no seat, and unfilled seats keep id 0.
void TQuen_MultiDiceHandle::ResetRound() {
    DiceTableServices& s = QmServices();
    MoneyAtStart = s.Money();
    DoneSent = 0;
    ThrowFrame = 1;
    SecondsCounter = 1;
    Seats.fill({});
    NewMoneyValue = 0;
    Dice = {1, 1};
    Pot = 0;
    Stake = 0;
    const std::vector<int32_t> team = s.OwnTeam();
    for (size_t i = 0; i < team.size() && i < Seats.size(); ++i) Seats[i].id = team[i];
}

bool TQuen_MultiDiceHandle::IsLeader() const { return QmServices().OwnId() == Seats[0].id; }

// Skips seat 0, because StakeSet marks the leader as confirmed as soon as a stake stands.
bool TQuen_MultiDiceHandle::NoMemberConfirmed() const {
    return std::none_of(Seats.begin() + 1, Seats.end(), [](const Seat& s) { return s.confirmed != 0; });
}

int32_t TQuen_MultiDiceHandle::SeatOf(int32_t id) const {
    for (size_t i = 0; i < Seats.size(); ++i)
        if (Seats[i].id == id) return static_cast<int32_t>(i);
    return -1;
}

// With 1000 at the start, a new amount of 1500 reports a win of 500, and an equal amount gives an
// empty text. NewMoney must have arrived first: ResetRound leaves NewMoneyValue at 0, which would
// read as a loss.
std::string TQuen_MultiDiceHandle::OutcomeText() const {
    const int32_t own = SeatOf(QmServices().OwnId());
    if (own < 0 || !Seats[size_t(own)].confirmed) return "此赌局结束"_gbk;
    // A loss shows the stake, not the difference in money.
    if (NewMoneyValue > MoneyAtStart)
        return "你赢了"_gbk + std::to_string(NewMoneyValue - MoneyAtStart) + "元"_gbk;
    if (NewMoneyValue < MoneyAtStart) return "你输了"_gbk + std::to_string(Stake) + "元"_gbk;
    return {};
}

void TQuen_MultiDiceHandle::DrawDice() {
    static constexpr int32_t At[2][2] = {{332, 207}, {394, 221}};
    for (size_t i = 0; i < 2; ++i)
        if (Dice[i] >= 1 && Dice[i] <= 6) mirv::DrawWhole(At[i][0], At[i][1], DieFaces[size_t(Dice[i] - 1)]);
}

// Advances at most one frame per call. Reaching 12 ends the pass and returns the counter to 0, so
// a pass draws pictures 0 to 11; the first one after ResetRound begins at 1.
bool TQuen_MultiDiceHandle::Animate() {
    if (ThrowFrame >= 0 && ThrowFrame < ThrowFrames) mirv::DrawWhole(265, 0, ThrowFramePics[size_t(ThrowFrame)]);
    AnimationWatch.Mark();
    if (AnimationWatch.HasElapsed(AnimationStepMs)) ++ThrowFrame;
    if (ThrowFrame < ThrowFrames - 1) return false;
    ThrowFrame = 0;
    return true;
}

// Paints and also steps the state machine, so the turn limit, the animations and the outcome delay
// are acted on only while frames are drawn.
void TQuen_MultiDiceHandle::Draw() {
    DiceTableServices& s = QmServices();
    mirv::DrawWhole(0, 0, Background, false);
    mirv::DrawWhole(ConfirmButton.Left, ConfirmButton.Top, ConfirmPressed ? ConfirmDown : ConfirmUp);
    mirv::DrawWhole(ThrowButton.Left, ThrowButton.Top, ThrowPressed ? ThrowDown : ThrowUp);
    mirv::DrawWhole(LeaveButton.Left, LeaveButton.Top, LeavePressed ? LeaveDown : LeaveUp);
    mirv::DrawWhole(640, 50, BetLabel);
    mirv::DrawWhole(640, 150, TotalLabel);
    mirv::DrawWhole(640, 250, MoneyLabel);
    for (int32_t y : {80, 180, 280}) mirv::DrawWhole(640, y, SpaceBox);
    switch (State) {
    case AwaitThrows: DrawDice(); break;
    case OwnTurn: {
        DrawDice();
        // The loop below catches up after a slow frame: at 3200 ms the counter goes from 1 to 4
        // and SecondsLeft shows 11. It stops at 15, which shows 0.
        const uint32_t elapsed = TurnWatch.ElapsedMs() - TurnMark;
        while (SecondsCounter < 15 && elapsed >= uint32_t(SecondsCounter) * 1000u) ++SecondsCounter;
        // Time is up, so the same command goes out as for a click on the throw button.
        if (elapsed >= TurnMs) {
            s.SendTeamDiceCommand(3);
            State = OwnThrowing;
        }
        break;
    }
    case OtherThrowing:
        if (Animate()) State = AwaitThrows;
        break;
    case OwnThrowing:
        if (Animate()) {
            // Until the own throw has arrived the animation plays again.
            const int32_t own = SeatOf(s.OwnId());
            // PlayerThrew stores at least 2, so a total above 0 means the own result is in.
            if (own >= 0 && Seats[size_t(own)].total > 0) {
                State = AwaitThrows;
                // Keeps command 4 to one per round; ResetRound clears the flag.
                if (!DoneSent) {
                    DoneSent = 1;
                    s.SendTeamDiceCommand(4);
                }
            }
        }
        break;
    case Outcome:
        DrawDice();
        ResultWatch.Mark();
        if (ResultWatch.HasElapsed(ResultMs)) {
            ResetRound();
            State = IsLeader() ? SetStake : AwaitStake;
        }
        break;
    default: break;
    }
    // Comes after the switch so that the prompt belongs to the state this frame has just moved to.
    DrawTexts();
}

void TQuen_MultiDiceHandle::DrawTexts() {
    DiceTableServices& s = QmServices();
    const std::vector<int32_t> team = s.OwnTeam();
    if (team.empty()) return;
    mirv::Text16(655, 90, std::to_string(Stake), 200);
    mirv::Text16(655, 190, std::to_string(Pot), 200);
    mirv::Text16(655, 290, std::to_string(s.Money()), 200);
    const auto colourOf = [](const Seat& seat) -> uint16_t { return seat.confirmed ? 0xFFE0 : 0xF800; };
    mirv::Text16(8, 40, std::to_string(Seats[0].total) + "点"_gbk, 200, colourOf(Seats[0]));
    for (size_t i = 1; i < team.size(); ++i) {
        // The column follows the present team order while the total is looked up by id, so the two
        // lists may differ in order. Anyone without a member seat is skipped, leaving the column
        // blank.
        const int32_t seat = SeatOf(team[i]);
        if (seat < 1) continue;
        const Seat& st = Seats[size_t(seat)];
        mirv::Text16(46 + 38 * int32_t(i - 1), 40, std::to_string(st.total) + "点"_gbk, 200, colourOf(st));
    }
    std::string prompt;
    int32_t x = 330;
    switch (State) {
    case SetStake: prompt = "确认赌注后请掷骰子"_gbk, x = 295; break;
    case AwaitStake: prompt = "等待队长输入赌注"_gbk, x = 300; break;
    case ConfirmStake: prompt = "请先确认赌注"_gbk; break;
    case AwaitStart: prompt = "等待赌局开始"_gbk; break;
    case AwaitThrows: prompt = "等待他人掷骰子"_gbk, x = 325; break;
    case OwnTurn: prompt = "请 掷 骰 子"_gbk; break;
    case Outcome: prompt = OutcomeText(); break;
    default: break;
    }
    if (State == OwnTurn) mirv::Text24(330, 130, "剩余时间: "_gbk + std::to_string(SecondsLeft()));
    if (prompt.empty()) return;
    // Blinks the prompt using two watches, one for the shown span and one for the hidden span.
    if (PromptShown) {
        mirv::Text24(x, 90, prompt);
        PromptOnWatch.Mark();
        if (PromptOnWatch.HasElapsed(PromptOnMs)) PromptShown = 0;
    } else {
        PromptOffWatch.Mark();
        if (PromptOffWatch.HasElapsed(PromptOffMs)) PromptShown = 1;
    }
}

void TQuen_MultiDiceHandle::AskStake() {
    if (IsLeader() && NoMemberConfirmed()) {
        // The answer may come after this table has closed, so the callback captures nothing and
        // looks up the current table again.
        QmServices().AskNumber("请输入下注金额"_gbk, [](bool ok, int32_t amount) {
            if (auto* t = TQuen_MultiDiceHandle::Current()) t->OnStakeEntered(ok, amount);
        });
    } else {
        QmServices().Notice("队员已确认赌注,不可变更赌注"_gbk);
    }
}

void TQuen_MultiDiceHandle::MouseDown(uint8_t, uint8_t, int32_t x, int32_t y) {
    DiceTableServices& s = QmServices();
    if (mirv::Holds(LeaveButton, x, y)) {
        const std::vector<int32_t> team = s.OwnTeam();
        const bool teamLeader = !team.empty() && team.front() == s.OwnId();
        // A leader may leave before the first stake, while waiting to start, or during the
        // outcome; in other states the click only brings a notice. Members may leave at any time.
        if (teamLeader && State != SetStake && State != AwaitStart && State != Outcome) {
            s.Notice("队长于赌局开始后不得离开赌局"_gbk);
            return;
        }
        return Leave();
    }
    const bool onConfirm = mirv::Holds(ConfirmButton, x, y), onThrow = mirv::Holds(ThrowButton, x, y);
    switch (State) {
    case SetStake:
        if (onConfirm) {
            ConfirmPressed = 1;
            AskStake();
        } else if (onThrow) {
            s.Notice("请先设定赌注"_gbk);
        }
        break;
    case AwaitStake:
        if (onConfirm || onThrow) s.Notice("等待队长输入赌注"_gbk);
        break;
    case ConfirmStake:
        if (onConfirm) {
            ConfirmPressed = 1;
            if (Stake > s.Money()) s.Notice("钱不够"_gbk);
            else s.SendTeamDiceCommand(2);
        } else if (onThrow) {
            s.Notice("请先确认赌注"_gbk);
        }
        break;
    case AwaitStart:
        if (onConfirm) {
            ConfirmPressed = 1;
            if (IsLeader()) AskStake();
        } else if (onThrow && IsLeader()) {
            // The leader's throw starts the game, so at least one member must have confirmed.
            if (NoMemberConfirmed()) {
                s.Notice("需有队员确认赌注"_gbk);
            } else {
                ThrowPressed = 1;
                s.SendTeamDiceCommand(3);
                // Set without waiting for the server: in OwnThrowing further clicks on the throw
                // button do nothing, so the command is not sent twice.
                State = OwnThrowing;
            }
        }
        break;
    case AwaitThrows:
    case OtherThrowing:
        if (onConfirm) {
            ConfirmPressed = 1;
            s.Notice("赌局已开始"_gbk);
        }
        break;
    case OwnTurn:
        if (onThrow) {
            ThrowPressed = 1;
            s.SendTeamDiceCommand(3);
            State = OwnThrowing;
        }
        break;
    default: break;  // clicks while the own throw or the outcome shows do nothing
    }
}

void TQuen_MultiDiceHandle::MouseUp(uint8_t, uint8_t, int32_t, int32_t) {
    ConfirmPressed = ThrowPressed = LeavePressed = 0;
}

// Checks State again because it may have changed while the number box was open. Stake itself is
// not touched here; StakeSet or StakeChangeAnswer brings the accepted amount.
void TQuen_MultiDiceHandle::OnStakeEntered(bool ok, int32_t amount) {
    if (!ok) return;
    DiceTableServices& s = QmServices();
    const int64_t money = s.Money();
    if (State == SetStake && amount > 0 && amount <= money) return s.SendTeamDiceStake(1, amount);
    // A change may use the standing stake again: with 300 in hand and a stake of 200, up to 500 is
    // accepted. The 64-bit money keeps the sum from overflowing.
    if (State == AwaitStart && amount > 0 && amount <= money + Stake) return s.SendTeamDiceStake(5, amount);
    s.Notice("设定赌注失败"_gbk);
}

// Each call adds one stake to the pot, even for an id without a seat. With a stake of 100, the pot
// is 100 after StakeSet and 300 after two members confirm.
void TQuen_MultiDiceHandle::PlayerConfirmed(int32_t id) {
    if (id == QmServices().OwnId() && State == ConfirmStake) State = AwaitStart;
    if (const int32_t seat = SeatOf(id); seat >= 0) Seats[size_t(seat)].confirmed = 1;
    Pot = QmClamp(int64_t{Pot} + Stake);
}

void TQuen_MultiDiceHandle::PlayerLeft(int32_t id) {
    if (id == Seats[0].id) return Close("队长结束赌局"_gbk);
    for (size_t i = 1; i < Seats.size(); ++i)
        if (Seats[i].id == id) {
            // Closes the gap by moving later members down one seat, so A, B, C becomes B, C when A
            // leaves. The loop must end here, as the seats have shifted.
            std::move(Seats.begin() + long(i) + 1, Seats.end(), Seats.begin() + long(i));
            Seats.back() = {};
            return;
        }
}

void TQuen_MultiDiceHandle::PlayerThrew(int32_t id, uint8_t d1, uint8_t d2) {
    // Checked before anything changes, so a rejected throw leaves state, totals and dice as they
    // were.
    if (d1 < 1 || d1 > 6 || d2 < 1 || d2 > 6) throw RangeError();
    State = id == QmServices().OwnId() ? OwnThrowing : OtherThrowing;
    if (const int32_t seat = SeatOf(id); seat >= 0) Seats[size_t(seat)].total = d1 + d2;
    Dice = {d1, d2};
}

void TQuen_MultiDiceHandle::StakeSet(int32_t stake) {
    if (State == AwaitStake) State = ConfirmStake;
    else if (State == SetStake) State = AwaitStart;
    Stake = stake;
    // The pot restarts at the leader's own stake; members' stakes are added by PlayerConfirmed.
    Pot = stake;
    Seats[0].confirmed = 1;
}

void TQuen_MultiDiceHandle::NewMoney(int64_t money) {
    // MoneyAtStart stays as it was, so OutcomeText can still compare the two amounts.
    NewMoneyValue = money;
    QmServices().SetMoney(money);
}

void TQuen_MultiDiceHandle::OwnTurnBegins() {
    State = OwnTurn;
    // Notes the watch's reading instead of restarting it; Draw measures the turn from this mark.
    TurnMark = TurnWatch.ElapsedMs();
}

void TQuen_MultiDiceHandle::Cancelled() { Close("赌局取消"_gbk); }
void TQuen_MultiDiceHandle::WaitThrows() { State = AwaitThrows; }
void TQuen_MultiDiceHandle::ShowOutcome() { State = Outcome; }

void TQuen_MultiDiceHandle::StakeChangeAnswer(uint8_t flag, int32_t stake) {
    if (flag != 1) return QmServices().Notice("已有人确认赌注不可变更赌注"_gbk);
    Stake = stake;
    // Replaces the pot instead of adding to it, as the old stake no longer counts.
    Pot = stake;
    Seats[0].confirmed = 1;
}

void TeamDiceDraw() {
    // Reaping comes first at these entry points, before any method of the table is entered.
    ReapDiceTables();
    if (auto* t = TQuen_MultiDiceHandle::Current()) t->Draw();
}
void TeamDiceMouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    ReapDiceTables();
    if (auto* t = TQuen_MultiDiceHandle::Current()) t->MouseDown(button, shift, x, y);
}
void TeamDiceMouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    ReapDiceTables();
    if (auto* t = TQuen_MultiDiceHandle::Current()) t->MouseUp(button, shift, x, y);
}
// Pointer moves mean nothing to the team table.
void TeamDiceMouseMove(uint8_t, int32_t, int32_t) {}
