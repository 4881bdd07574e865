// The dice table against the NPC: opening and leaving, the stake book (stakes leave the shown money at
// once and come back on withdrawal), the bet request's bytes, the repeat button, and the result's cup,
// question and next round on the manual clock.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "dice_fixture.h"

namespace {

using dicetest::DiceTest;

// A point inside area 0 (total 3), area 1 (total 4) and area 25 (an even-money bet).
constexpr int32_t A0x = 260, A0y = 170, A1x = 330, A1y = 170, A25x = 560, A25y = 260;
constexpr int32_t NdConfirmX = 130, NdRepeatX = 320, NdLeaveX = 520, NdButtonY = 410;
constexpr uint8_t NdLeft = 0, NdRight = 1;

class NpcDice : public DiceTest {
protected:
    TQuen_DiceHandle& Betting(int32_t money) {
        fake.money = money;
        TQuen_DiceHandle* t = TQuen_DiceHandle::Open();
        EXPECT_NE(t, nullptr);
        t->Phase = TQuen_DiceHandle::Betting;
        return *t;
    }
    // Clicks an area and answers the stake dialog.
    void Stake(TQuen_DiceHandle& t, int32_t x, int32_t y, int32_t amount, bool ok = true) {
        t.MouseDown(NdLeft, 0, x, y);
        fake.AnswerNumber(ok, amount);
    }
};

TEST_F(NpcDice, OpensOnceInDiceModeAndLeavingRestoresTheScene) {
    fake.sceneMode = 1;
    TQuen_DiceHandle* t = TQuen_DiceHandle::Open();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TQuen_DiceHandle::Open(), nullptr);  // a second 154 [1] changes nothing
    EXPECT_EQ(fake.sceneMode, 4);
    EXPECT_EQ(fake.diceMode, 0);
    EXPECT_FALSE(fake.hudShown);
    EXPECT_EQ(t->Phase, TQuen_DiceHandle::Shaking);

    t->MouseDown(NdLeft, 0, NdLeaveX, NdButtonY);
    EXPECT_EQ(TQuen_DiceHandle::Current(), nullptr);
    EXPECT_EQ(fake.sceneMode, 1);
    EXPECT_TRUE(fake.hudShown);
    EXPECT_EQ(fake.sent, std::vector<std::string>{Bytes({125, 0})});
    EXPECT_EQ(fake.effectsEnded, 1);
    // The table lives on until the routing's next entry frees it; a new one may open meanwhile.
    EXPECT_NE(TQuen_DiceHandle::Open(), nullptr);
}

TEST_F(NpcDice, TheStakeBookTakesAndGivesBackTheShownMoney) {
    const std::string tooMuch = "每次下注不可超过一万元"_gbk;
    const struct {
        const char* what;
        int32_t money, held, amount;
        bool ok;
        int32_t stake, moneyAfter;
        bool notice;
    } cases[] = {
        {"a first stake", 1000, 0, 300, true, 300, 700, false},
        {"500 on 300: 200 more leaves the money", 1000, 300, 500, true, 500, 500, false},
        {"500 on 300 with 400 shown: refused silently", 700, 300, 500, true, 300, 400, false},
        {"exactly 10,000", 20000, 0, 10000, true, 10000, 10000, false},
        {"10,001 covered: the notice", 20000, 0, 10001, true, 0, 20000, true},
        {"10,001 not covered: silent", 10000, 0, 10001, true, 0, 10000, false},
        {"zero", 1000, 0, 0, true, 0, 1000, false},
        {"negative", 1000, 0, -5, true, 0, 1000, false},
        {"cancelled", 1000, 0, 300, false, 0, 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TQuen_DiceHandle& t = Betting(c.money);
        if (c.held) Stake(t, A0x, A0y, c.held);
        fake.notices.clear();
        Stake(t, A0x, A0y, c.amount, c.ok);
        EXPECT_EQ(t.Areas[0].stake, c.stake);
        EXPECT_EQ(t.TotalStake, c.stake);
        EXPECT_EQ(fake.money, c.moneyAfter);
        EXPECT_EQ(fake.notices, c.notice ? std::vector<std::string>{tooMuch} : std::vector<std::string>{});
        EXPECT_EQ(t.AskingStake, 0);
        DiscardNpcDiceTable();
    }
}

TEST_F(NpcDice, ConfirmSendsEachStakeInAreaOrderAndNothingWithoutOne) {
    TQuen_DiceHandle& t = Betting(50000);
    t.MouseDown(NdLeft, 0, NdConfirmX, NdButtonY);
    EXPECT_TRUE(fake.sent.empty());
    EXPECT_EQ(t.ConfirmPressed, 0);

    Stake(t, A25x, A25y, 0x1234);
    Stake(t, A1x, A1y, 300);
    t.MouseDown(NdLeft, 0, NdConfirmX, NdButtonY);
    EXPECT_EQ(fake.sent, std::vector<std::string>{Bytes({126, 1, 0x2C, 0x01, 25, 0x34, 0x12})});
    EXPECT_EQ(t.ConfirmPressed, 1);
    EXPECT_EQ(t.LastBets[1], 300);
    EXPECT_EQ(t.LastBets[25], 0x1234);
    EXPECT_EQ(t.Phase, TQuen_DiceHandle::Betting);  // until the result arrives
    t.MouseUp(NdLeft, 0, NdConfirmX, NdButtonY);
    EXPECT_EQ(t.ConfirmPressed, 0);
}

TEST_F(NpcDice, RepeatPlacesTheLastBetOnceAndSkipsWhatTheMoneyNoLongerCovers) {
    TQuen_DiceHandle& t = Betting(1000);
    t.LastBets[0] = 600;
    t.LastBets[1] = 300;
    t.LastBets[25] = 200;
    t.Areas[0].stake = 100;  // a stake already on the table goes back first
    t.TotalStake = 100;
    fake.money = 500;
    t.MouseDown(NdLeft, 0, NdRepeatX, NdButtonY);
    // 600 back in hand: area 0 takes 600, area 1 (300) no longer fits, area 25 fails too (0 left).
    EXPECT_EQ(t.Areas[0].stake, 600);
    EXPECT_EQ(t.Areas[1].stake, 0);
    EXPECT_EQ(t.Areas[25].stake, 0);
    EXPECT_EQ(fake.money, 0);
    EXPECT_EQ(t.TotalStake, 600);

    t.Areas[0].stake = 0;  // works once until the next new game
    t.TotalStake = 0;
    fake.money = 1000;
    t.MouseDown(NdLeft, 0, NdRepeatX, NdButtonY);
    EXPECT_EQ(t.TotalStake, 0);

    t.ResetRound();
    Stake(t, A25x, A25y, 50);  // a stake by hand rules the repeat out for this game
    t.MouseDown(NdLeft, 0, NdRepeatX, NdButtonY);
    EXPECT_EQ(t.Areas[0].stake, 0);
    EXPECT_EQ(t.TotalStake, 50);
}

TEST_F(NpcDice, RightClickTakesAStakeBackOnlyWhileBetting) {
    TQuen_DiceHandle& t = Betting(1000);
    Stake(t, A0x, A0y, 300);
    Stake(t, A1x, A1y, 200);
    t.MouseDown(NdRight, 0, A0x, A0y);
    EXPECT_EQ(t.Areas[0].stake, 0);
    EXPECT_EQ(t.TotalStake, 200);
    EXPECT_EQ(fake.money, 800);
    t.Phase = TQuen_DiceHandle::Result;
    t.MouseDown(NdRight, 0, A1x, A1y);
    EXPECT_EQ(t.Areas[1].stake, 200);
    EXPECT_EQ(fake.money, 800);
}

TEST_F(NpcDice, LeavingGivesTheStakesBackExceptDuringTheResult) {
    TQuen_DiceHandle& t = Betting(1000);
    Stake(t, A0x, A0y, 300);
    t.MouseDown(NdLeft, 0, NdLeaveX, NdButtonY);
    EXPECT_EQ(fake.money, 1000);

    TQuen_DiceHandle& u = Betting(1000);
    Stake(u, A0x, A0y, 300);
    u.TakeResult(1, 1, 1, fake.money, 1200);
    fake.money = 1200;  // the handler shows the server's money
    u.MouseDown(NdLeft, 0, NdLeaveX, NdButtonY);
    EXPECT_EQ(fake.money, 1200);
    EXPECT_EQ(TQuen_DiceHandle::Current(), nullptr);
}

TEST_F(NpcDice, TheResultLiftsTheCupThenAsksAndOkStartsANewGame) {
    TQuen_DiceHandle& t = Betting(1000);
    Stake(t, A0x, A0y, 300);
    t.MouseDown(NdLeft, 0, NdConfirmX, NdButtonY);
    t.TakeResult(1, 1, 1, 700, 1500);  // total 3 paid: 1,500 against 1,000 before
    EXPECT_EQ(t.Phase, TQuen_DiceHandle::Result);
    EXPECT_EQ(t.Winnings, 500);
    t.TakeResult(2, 3, 4, 700, 200);
    EXPECT_EQ(t.Winnings, -800);
    EXPECT_THROW(t.TakeResult(0, 3, 4, 700, 200), RangeError);
    EXPECT_THROW(t.TakeResult(1, 7, 4, 700, 200), RangeError);
    EXPECT_EQ(t.Dice, (std::array<int32_t, 3>{2, 3, 4}));

    for (int i = 0; i < 27; ++i) t.Draw();  // 3 pixels a pass until above -80
    EXPECT_EQ(t.Lifting, 0);
    EXPECT_LT(t.CupOffset, -80);
    clock.Advance(1999);
    t.Draw();
    EXPECT_EQ(t.Phase, TQuen_DiceHandle::Result);
    EXPECT_TRUE(fake.prompts.empty() || fake.prompts.back() != "要再试一下手气吗"_gbk);
    clock.Advance(1);
    t.Draw();
    EXPECT_EQ(t.Phase, TQuen_DiceHandle::Asking);
    EXPECT_EQ(t.TotalStake, 0);
    EXPECT_EQ(fake.prompts.back(), "要再试一下手气吗"_gbk);

    fake.AnswerOk(true);
    EXPECT_EQ(t.Phase, TQuen_DiceHandle::Shaking);
    EXPECT_EQ(t.Areas[0].stake, 0);
    EXPECT_EQ(t.Lifting, 1);
    EXPECT_EQ(t.CupOffset, 0);
    EXPECT_EQ(t.LastBets[0], 300);  // the repeat button still has the last bet
    EXPECT_EQ(fake.effectsEnded, 1);
    // The cup shakes three times over its six frames, a frame each 100 ms step, then betting begins
    // (about 1.8 s; each step starts at the frame after the last one, so 20 ms frames make it 2.16 s).
    int frames = 0;
    while (t.Phase == TQuen_DiceHandle::Shaking && frames < 500) {
        clock.Advance(20);
        t.Draw();
        ++frames;
    }
    EXPECT_EQ(t.Phase, TQuen_DiceHandle::Betting);
    EXPECT_GE(frames * 20, 1800);
    EXPECT_LE(frames * 20, 2200);
    EXPECT_EQ(t.ShakeCount, 0);
}

TEST_F(NpcDice, CancellingTheQuestionLeavesTheTable) {
    TQuen_DiceHandle& t = Betting(1000);
    t.TakeResult(1, 2, 3, 1000, 1000);
    for (int i = 0; i < 27; ++i) t.Draw();
    clock.Advance(2000);
    t.Draw();
    fake.AnswerOk(false);
    EXPECT_EQ(TQuen_DiceHandle::Current(), nullptr);
    EXPECT_EQ(fake.sent, std::vector<std::string>{Bytes({125, 0})});
    EXPECT_EQ(fake.sceneMode, 1);
    EXPECT_EQ(fake.effectsEnded, 1);
}

TEST_F(NpcDice, AStakeDialogAnsweredAfterTheResultChangesNothing) {
    TQuen_DiceHandle& t = Betting(1000);
    t.MouseDown(NdLeft, 0, A0x, A0y);
    t.MouseDown(NdLeft, 0, NdLeaveX, NdButtonY);  // clicks wait while the dialog is open
    EXPECT_NE(TQuen_DiceHandle::Current(), nullptr);
    t.TakeResult(1, 2, 3, 1000, 900);
    fake.AnswerNumber(true, 300);
    EXPECT_EQ(t.Areas[0].stake, 0);
    EXPECT_EQ(fake.money, 1000);
}

TEST_F(NpcDice, HoverShowsOnlyWhileBetting) {
    TQuen_DiceHandle& t = Betting(1000);
    t.MouseMove(A1x, A1y);
    EXPECT_EQ(t.Areas[1].hovered, 1);
    EXPECT_EQ(t.Areas[0].hovered, 0);
    t.Phase = TQuen_DiceHandle::Result;
    t.MouseMove(A0x, A0y);
    EXPECT_EQ(t.Areas[1].hovered, 1);
    EXPECT_EQ(t.PointerX, A0x);
}

}  // namespace
