/*
 * The code runs one dice betting table as a small state machine: the phase goes from shaking to
 * betting to result to asking and back to shaking. Draw does more than paint, since most phase
 * changes happen while a frame is drawn; TakeResult brings in the server's throw from outside, and
 * OnPlayAgain starts the next round or closes. While the player bets, each stake change moves the
 * same amount between the shown money and TotalStake, so their sum stays constant. The odds are
 * only displayed here; the win or loss comes from comparing money amounts. The free functions at
 * the end free retired tables before they look up the open one.
 */
#include "games/tablegames/quen_dice.h"

#include <exception>
#include <memory>
#include <string>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/pack_raw.h"
#include "base/errors.h"
#include "games/tablegames/quen_multidice.h"
#include "games/minigames/dask_frame.h"
#include "games/minigames/mirv_table_end.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"

namespace {

// Both questions answer before they return, so a caller's answer handler runs inside its own call.
// The tables must therefore have their state ready before they ask.
class NullDiceTableServices final : public DiceTableServices {
public:
    uint8_t SceneMode() override { return 0; }
    void SetSceneMode(uint8_t) override {}
    void SetDiceMode(int32_t) override {}
    void HideHud() override {}
    void ShowHud() override {}
    int64_t Money() override { return 0; }
    void SetMoney(int64_t) override {}
    int32_t OwnId() override { return 0; }
    std::vector<int32_t> OwnTeam() override { return {}; }
    void AskNumber(const std::string&, std::function<void(bool, int32_t)> answer) override { answer(false, 0); }
    void AskOkCancel(const std::string&, std::function<void(bool)> answer) override { answer(false); }
    void EndDiceEffect() override {}
    void Notice(const std::string&) override {}
    void SendDiceBets(const std::string&) override {}
    void SendDiceCommand(uint8_t) override {}
    void SendTeamDiceStake(uint8_t, int32_t) override {}
    void SendTeamDiceCommand(uint8_t) override {}
    void SendDiceTableLeave() override {}
};

DiceTableServices& QdServices() { return DiceTableServicesSlot().Get(); }

// The open table and the one retired inside its own call, kept alive until the next reap.
std::unique_ptr<TQuen_DiceHandle>& QdLive() {
    static std::unique_ptr<TQuen_DiceHandle> table;
    return table;
}
std::unique_ptr<TQuen_DiceHandle>& QdRetired() {
    static std::unique_ptr<TQuen_DiceHandle> table;
    return table;
}

// A row's position is the area number that BetBytes sends, so reordering rows changes which bet
// the server is told about. No two rectangles touch, so a point falls in at most one area.
struct QdAreaRow {
    PicRect rect;
    int32_t odds;
};
// Areas 0..15 the totals 3..18, 16..21 the six triples, 22..25 the even-money bets at both sides.
constexpr std::array<QdAreaRow, TQuen_DiceHandle::AreaCount> QdAreaRows{{
    {{253, 162, 317, 198}, 200}, {{322, 162, 386, 198}, 60}, {{393, 162, 457, 198}, 30},
    {{460, 162, 524, 198}, 20},  {{248, 202, 313, 241}, 12}, {{320, 202, 385, 241}, 8},
    {{395, 202, 460, 241}, 7},   {{464, 202, 529, 241}, 7},  {{242, 245, 313, 287}, 7},
    {{316, 245, 387, 287}, 7},   {{392, 245, 463, 287}, 8},  {{466, 245, 537, 287}, 12},
    {{237, 292, 308, 338}, 20},  {{314, 292, 385, 338}, 30}, {{392, 292, 463, 338}, 60},
    {{469, 292, 540, 338}, 200}, {{150, 342, 221, 390}, 200}, {{231, 342, 302, 390}, 200},
    {{310, 342, 381, 390}, 200}, {{393, 342, 464, 390}, 200}, {{472, 342, 543, 390}, 200},
    {{553, 342, 624, 390}, 200}, {{191, 155, 247, 235}, 1},  {{170, 245, 230, 338}, 1},
    {{539, 182, 607, 242}, 1},   {{548, 244, 611, 336}, 1},
}};

constexpr uint8_t QdLeftButton = 0, QdRightButton = 1;
constexpr uint32_t QdShakeStepMs = 100, QdPromptOnMs = 1500, QdPromptOffMs = 500, QdResultDelayMs = 2000;

}  // namespace

// The fallback is built before the slot that refers to it, so it is also destroyed after it.
HostSlot<DiceTableServices>& DiceTableServicesSlot() {
    static NullDiceTableServices none;
    static HostSlot<DiceTableServices> slot{"DiceTableServices", none};
    return slot;
}

// Building a table does not make it the current one; Open registers it.
TQuen_DiceHandle::TQuen_DiceHandle(uint8_t savedSceneMode, bool loadPictures) : SavedSceneMode(savedSceneMode) {
    if (loadPictures) LoadPictures();
    LayoutAreas();
    Phase = Shaking;
    Lifting = 1;
}

// A table that went through Close is forgotten already; this covers one destroyed without it.
TQuen_DiceHandle::~TQuen_DiceHandle() { forget<TQuen_DiceHandle>(this); }

// An exception while sprites load is logged and ends the loading there: the sprites further down
// stay empty and the table still opens.
void TQuen_DiceHandle::LoadPictures() {
    const std::string s = IsSimplifiedChinese(false) ? "s" : "";
    mirv::LoadJpeg(BackgroundArchive, s.empty() ? "DiceBG" : "DiceBG1s", Background, 800, 600);
    try {
        Tzor_MrgFile sprites(SpriteArchive);
        for (int32_t i = 0; i < 6; ++i) {
            dask::LoadSprite(sprites, "Dice" + std::to_string(i + 1), DieFaces[size_t(i)]);
            dask::LoadSprite(sprites, "Cup" + std::to_string(i + 1), CupFrames[size_t(i)]);
        }
        dask::LoadSprite(sprites, "Cup", Cup);
        dask::LoadSprite(sprites, "CupBase", CupBase);
        dask::LoadSprite(sprites, "5o", Chip);
        // The simplified display's button pictures carry the other letter (its normal face is "b").
        dask::LoadSprite(sprites, s.empty() ? "BtnDice1a" : "BtnDice1bs", ConfirmUp);
        dask::LoadSprite(sprites, s.empty() ? "BtnDice1b" : "BtnDice1as", ConfirmDown);
        dask::LoadSprite(sprites, s.empty() ? "BtnDice2a" : "BtnDice2bs", RepeatUp);
        dask::LoadSprite(sprites, s.empty() ? "BtnDice2b" : "BtnDice2as", RepeatDown);
        dask::LoadSprite(sprites, "Leavea" + s, LeaveUp);
        dask::LoadSprite(sprites, "Leaveb" + s, LeaveDown);
    } catch (const std::exception& e) {
        LogError(std::string("dice table pictures: ") + e.what());
    }
}

// Reaping comes first, so that the old table's destructor has run before a new one is registered.
// The scene mode is read for the constructor before it is set to 4; the other way round, Close
// would restore the table's own mode. The returned pointer stays owned by QdLive.
TQuen_DiceHandle* TQuen_DiceHandle::Open() {
    ReapDiceTables();
    if (Current()) return nullptr;
    DiceTableServices& s = QdServices();
    QdLive() = std::make_unique<TQuen_DiceHandle>(s.SceneMode());
    adopt<TQuen_DiceHandle>(QdLive().get());
    s.SetSceneMode(4);
    s.SetDiceMode(0);
    s.HideHud();
    return QdLive().get();
}

TQuen_DiceHandle* TQuen_DiceHandle::Current() { return find<TQuen_DiceHandle>(); }

// Gives no stakes back, so a caller that owes them must do that first, as MouseDown does. Once the
// table is forgotten, Current() is null and a late dialog answer finds nothing to act on.
void TQuen_DiceHandle::Close() {
    DiceTableServices& s = QdServices();
    s.SetSceneMode(SavedSceneMode);
    s.SendDiceCommand(0);
    s.ShowHud();
    forget<TQuen_DiceHandle>(this);
    // Close runs inside the table's own methods, so ownership moves on instead of ending here; the
    // object must outlive the calls still on the stack.
    if (QdLive().get() == this) QdRetired() = std::move(QdLive());
}

// Frees at once, unlike Close, so it must not be called from inside a method of the table. The
// scene mode and the HUD are left as they are.
void DiscardNpcDiceTable() {
    if (QdLive()) forget<TQuen_DiceHandle>(QdLive().get());
    QdLive().reset();
    QdRetired().reset();
}

// Empties the retired slot only; the open table stays.
void ReapDiceTables() {
    QdRetired().reset();
    ReapTeamDiceTable();
}

void TQuen_DiceHandle::LayoutAreas() {
    // The initialisers are rect, hovered, odds and stake, in that order.
    for (size_t i = 0; i < Areas.size(); ++i) Areas[i] = {QdAreaRows[i].rect, 0, QdAreaRows[i].odds, 0};
    LastBets.fill(0);
    SelectedArea = 0;
}

// Keeps LastBets, which the repeat button needs in the new round, and clears BetTouched so that
// the button works again. Stakes are dropped without a refund: they are settled by now.
void TQuen_DiceHandle::ResetRound() {
    for (Area& a : Areas) a.stake = 0;
    TotalStake = 0;
    ShakeFrame = ShakeCount = CupOffset = 0;
    Lifting = 1;
    BetTouched = 0;
}

// Three bytes per staked area, with no count in front: 500 on area 3 gives 03 F4 01. MaxStake
// keeps each stake within 16 bits.
std::string TQuen_DiceHandle::BetBytes() const {
    std::string bets;
    for (size_t i = 0; i < Areas.size(); ++i)
        if (Areas[i].stake != 0) {
            bets.push_back(static_cast<char>(i));
            bets += PackRawInt16(static_cast<int16_t>(Areas[i].stake));
        }
    return bets;
}

// Three rounds of six frames, so 18 steps of 100 ms or about 1.8 seconds at the least. When it
// returns true it has drawn no cup, and Draw paints the resting one in that frame.
bool TQuen_DiceHandle::ShakeCup() {
    ShakeWatch.Mark();
    if (ShakeWatch.HasElapsed(QdShakeStepMs)) {
        if (++ShakeFrame > 5) {
            ShakeFrame = 0;
            ++ShakeCount;
        }
    }
    if (ShakeCount > 2) {
        ShakeCount = 0;
        return true;
    }
    mirv::DrawWhole(486, 5, CupFrames[size_t(ShakeFrame)]);
    return false;
}

// Moves by drawn frames, not by time: the offset goes -3, -6 and so on to -78, and the 27th call
// reaches -81 and returns true without drawing. The offset then stays there until ResetRound.
bool TQuen_DiceHandle::LiftCup() {
    CupOffset -= 3;
    if (CupOffset < -80) return true;
    mirv::DrawWhole(487, CupOffset + 5, Cup);
    return false;
}

void TQuen_DiceHandle::DrawResult() {
    // Zero counts as a win of 0; a loss is shown without its minus sign.
    const std::string text = Winnings < 0 ? "你输了"_gbk + std::to_string(-Winnings) + "元"_gbk
                                          : "你赢了"_gbk + std::to_string(Winnings) + "元"_gbk;
    mirv::Text24(330, 90, text);
}

void TQuen_DiceHandle::DrawChips() {
    for (const Area& a : Areas)
        if (a.stake > 0) {
            // One chip per staked area whatever the amount, placed from the middle of the
            // rectangle: area 0 has its centre at 285, 180, so its chip goes to 259, 160.
            const int32_t cx = a.rect.Left + (a.rect.Right - a.rect.Left) / 2;
            const int32_t cy = a.rect.Top + (a.rect.Bottom - a.rect.Top) / 2;
            mirv::DrawWhole(cx - 26, cy - 20, Chip);
        }
}

void TQuen_DiceHandle::DrawDice() {
    static constexpr int32_t At[3][2] = {{588, 95}, {565, 115}, {615, 120}};
    // The range test keeps the picture index within 0..5.
    for (size_t i = 0; i < 3; ++i)
        if (Dice[i] >= 1 && Dice[i] <= 6) mirv::DrawWhole(At[i][0], At[i][1], DieFaces[size_t(Dice[i] - 1)]);
}

void TQuen_DiceHandle::Draw() {
    mirv::DrawWhole(0, 0, Background, false);
    mirv::DrawWhole(ConfirmButton.Left, ConfirmButton.Top, ConfirmPressed ? ConfirmDown : ConfirmUp);
    mirv::DrawWhole(RepeatButton.Left, RepeatButton.Top, RepeatPressed ? RepeatDown : RepeatUp);
    mirv::DrawWhole(LeaveButton.Left, LeaveButton.Top, LeavePressed ? LeaveDown : LeaveUp);
    switch (Phase) {
    case Shaking:
        if (ShakeCup()) {
            mirv::DrawWhole(535, 85, CupBase);
            mirv::DrawWhole(485, 5, Cup);
            Phase = Betting;
        }
        break;
    case Betting:
        mirv::DrawWhole(535, 85, CupBase);
        mirv::DrawWhole(485, 5, Cup);
        DrawChips();
        for (const Area& a : Areas)
            if (a.hovered && !AskingStake) {
                mirv::Text16(PointerX + 20, PointerY + 10, "倍    率:1:"_gbk + std::to_string(a.odds), 200, 0xFFFF);
                mirv::Text16(PointerX + 20, PointerY + 30, "下注金额:"_gbk + std::to_string(a.stake), 200, 0xFFFF);
            }
        break;
    case Result:
        mirv::DrawWhole(535, 85, CupBase);
        DrawChips();
        DrawDice();
        if (Lifting) {
            if (LiftCup()) {
                Lifting = 0;
                ResultWatch.Mark();
            }
        }
        // Not an else: in the frame where the lift ends this part runs too, so the cup does not
        // vanish for one frame.
        if (!Lifting) {
            mirv::DrawWhole(487, CupOffset + 5, Cup);
            if (ResultWatch.HasElapsed(QdResultDelayMs)) {
                DrawResult();
                // Phase and TotalStake are set before the question because the answer may come
                // inside the call and start a new round, which later assignments would overwrite.
                // With TotalStake at 0, leaving during the question refunds nothing.
                Phase = Asking;
                TotalStake = 0;
                QdServices().AskOkCancel("要再试一下手气吗"_gbk, [](bool ok) {
                    if (auto* t = TQuen_DiceHandle::Current()) t->OnPlayAgain(ok);
                });
                // The answer may have closed the table already: nothing of it is touched after this.
                return;
            }
        }
        break;
    case Asking:
        mirv::DrawWhole(535, 85, CupBase);
        DrawChips();
        DrawDice();
        mirv::DrawWhole(487, CupOffset + 5, Cup);
        DrawResult();
        break;
    default: break;
    }
    DrawTexts();
}

// The prompt blinks with 1.5 seconds on and half a second off, and starts hidden. Its timing only
// advances during betting.
void TQuen_DiceHandle::DrawTexts() {
    if (Phase == Betting) {
        if (PromptShown) {
            mirv::Text24(330, 90, "请 下 注"_gbk);
            PromptOnWatch.Mark();
            if (PromptOnWatch.HasElapsed(QdPromptOnMs)) PromptShown = 0;
        } else {
            PromptOffWatch.Mark();
            if (PromptOffWatch.HasElapsed(QdPromptOffMs)) PromptShown = 1;
        }
    }
    mirv::Text16(660, 344, std::to_string(TotalStake), 100);
    mirv::Text16(660, 255, std::to_string(QdServices().Money()), 100);
}

void TQuen_DiceHandle::MouseMove(int32_t x, int32_t y) {
    // Kept in every phase, because the hover text is drawn at this position.
    PointerX = x, PointerY = y;
    if (Phase != Betting) return;
    for (Area& a : Areas) a.hovered = mirv::Holds(a.rect, x, y) ? 1 : 0;
}

// An open stake dialog blocks the left button only; the right one can still withdraw a stake.
void TQuen_DiceHandle::MouseDown(uint8_t button, uint8_t, int32_t x, int32_t y) {
    DiceTableServices& s = QdServices();
    if (button == QdRightButton) {
        if (Phase != Betting) return;
        int64_t money = s.Money();
        for (Area& a : Areas)
            if (a.stake != 0 && mirv::Holds(a.rect, x, y)) {
                money += a.stake;
                TotalStake -= a.stake;
                a.stake = 0;
            }
        s.SetMoney(money);
        return;
    }
    if (button != QdLeftButton || AskingStake) return;
    if (mirv::Holds(LeaveButton, x, y)) {
        // During the result the server's new money is shown already: the stakes are gone.
        if (Phase != Result) s.SetMoney(s.Money() + TotalStake);
        LeavePressed = 1;
        // The table is only retired here, but the click must end now: nothing below may act on a
        // closed table.
        Close();
        s.EndDiceEffect();
        return;
    }
    if (Phase != Betting) return;
    if (mirv::Holds(ConfirmButton, x, y) && TotalStake > 0) {
        ConfirmPressed = 1;
        // Stakes enter LastBets only here, so repeating brings back the last confirmed round, not
        // stakes that were merely placed.
        for (size_t i = 0; i < Areas.size(); ++i) LastBets[i] = Areas[i].stake;
        s.SendDiceBets(BetBytes());
    }
    // Works once a round and only before a stake has been entered; withdrawing that stake does not
    // enable it again. Areas are filled in order and one the money cannot cover is skipped: with
    // 500 and last bets of 300, 400 and 100, the 300 and the 100 are placed and 100 is left.
    if (mirv::Holds(RepeatButton, x, y) && !BetTouched) {
        BetTouched = 1;
        RepeatPressed = 1;
        int64_t money = s.Money() + TotalStake;
        TotalStake = 0;
        for (size_t i = 0; i < Areas.size(); ++i) {
            Areas[i].stake = 0;
            if (LastBets[i] != 0 && money >= LastBets[i]) {
                Areas[i].stake = LastBets[i];
                money -= LastBets[i];
                TotalStake += LastBets[i];
            }
        }
        s.SetMoney(money);
    }
    for (size_t i = 0; i < Areas.size(); ++i)
        if (mirv::Holds(Areas[i].rect, x, y)) {
            SelectedArea = static_cast<int32_t>(i);
            if (!AskingStake) {
                // Set before asking, since an immediate answer clears it inside the call; set
                // afterwards, it would block the left button for good.
                AskingStake = 1;
                s.AskNumber("请输入下注金额"_gbk, [](bool ok, int32_t amount) {
                    if (auto* t = TQuen_DiceHandle::Current()) t->OnStakeEntered(ok, amount);
                });
            }
        }
}

void TQuen_DiceHandle::MouseUp(uint8_t, uint8_t, int32_t, int32_t) { ConfirmPressed = RepeatPressed = 0; }

// The amount replaces the area's stake and is not added to it. With 700 shown and 300 on the area,
// entering 500 leaves 500 shown and raises TotalStake by 200, while 800 is refused. Each early
// return keeps the old stake, so entering 0 withdraws nothing.
void TQuen_DiceHandle::OnStakeEntered(bool ok, int32_t amount) {
    AskingStake = 0;
    DiceTableServices& s = QdServices();
    const int64_t money = s.Money();
    // The money as shown, with this area's own stake still taken: a re-stake needs the whole new amount.
    if (!ok || amount > money) return;
    if (amount > MaxStake) {
        s.Notice("每次下注不可超过一万元"_gbk);
        return;
    }
    if (amount < 1) return;
    // The table's own phase may have moved on while the dialog was open: stakes belong to the betting.
    if (Phase != Betting || SelectedArea < 0 || SelectedArea >= AreaCount) return;
    BetTouched = 1;
    Area& a = Areas[size_t(SelectedArea)];
    const int64_t back = money + a.stake;
    TotalStake -= a.stake;
    a.stake = amount;
    TotalStake += amount;
    s.SetMoney(back - amount);
}

// After Close only the services are used, not the table's state.
void TQuen_DiceHandle::OnPlayAgain(bool ok) {
    DiceTableServices& s = QdServices();
    if (ok) {
        ResetRound();
        Phase = Shaking;
    } else {
        Close();
    }
    s.EndDiceEffect();
}

// The faces are checked before anything changes, so a refused result leaves the phase and dice
// alone. The shown money already lacks the stakes, so they are added back: 800 shown with 200
// staked and a new 1400 is a win of 400, and a new 800 is a loss of 200. TotalStake must still
// hold the round's stakes here.
void TQuen_DiceHandle::TakeResult(uint8_t d1, uint8_t d2, uint8_t d3, int64_t shownMoney, int64_t newMoney) {
    // A face outside 1..6 has no picture: such a result is no result.
    for (uint8_t d : {d1, d2, d3})
        if (d < 1 || d > 6) throw RangeError();
    Phase = Result;
    Dice = {d1, d2, d3};
    Winnings = newMoney - (shownMoney + TotalStake);
}

// Reaping is done here, before a table method is entered, because no call into the retired table
// is running at this point.
void NpcDiceDraw() {
    ReapDiceTables();
    if (auto* t = TQuen_DiceHandle::Current()) t->Draw();
}
void NpcDiceMouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    ReapDiceTables();
    if (auto* t = TQuen_DiceHandle::Current()) t->MouseDown(button, shift, x, y);
}
// When the press before it closed the table, the release finds no current table and is dropped.
void NpcDiceMouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    ReapDiceTables();
    if (auto* t = TQuen_DiceHandle::Current()) t->MouseUp(button, shift, x, y);
}
void NpcDiceMouseMove(uint8_t, int32_t x, int32_t y) {
    ReapDiceTables();
    if (auto* t = TQuen_DiceHandle::Current()) t->MouseMove(x, y);
}
