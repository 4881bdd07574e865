// The team dice table: a whole game for the leader and for a member through message 171 on the manual
// clock (states 0..8), the own turn's countdown, the throw animation that waits for the own throw, seats
// moving up, leaving rules and the outcome texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/errors.h"
#include "base/gbk.h"
#include "dice_fixture.h"
#include "games/handlers/team_dice_messages.h"

namespace {

using dicetest::DiceTest;
using TdTable = TQuen_MultiDiceHandle;

constexpr int32_t TdLeader = 100, TdMember = 200, TdOther = 300;
// One x inside each of the three buttons, which share a row at y = 410.
constexpr int32_t TdConfirmX = 150, TdThrowX = 350, TdLeaveX = 550, TdButtonY = 410;

// A body is the sub-code, then 32-bit values, then single bytes such as dice.
std::string TdMsg(uint8_t sub, std::initializer_list<int32_t> ints = {}, std::initializer_list<int> tail = {}) {
    std::string m(1, char(sub));
    for (int32_t v : ints) bytes::PutI32(m, v);
    for (int b : tail) m.push_back(char(b));
    return m;
}

class TeamDice : public DiceTest {
protected:
    TdTable& OpenAs(int32_t own, int32_t money = 1000) {
        // The fake must be filled before Open, which takes no arguments and gets the own id, the
        // money and the team from there. The first in the team is the leader.
        fake.ownId = own;
        fake.money = money;
        fake.team = {TdLeader, TdMember, TdOther};
        TdTable* t = TdTable::Open();
        EXPECT_NE(t, nullptr);
        return *t;
    }
    void Click(TdTable& t, int32_t x) { t.MouseDown(0, 0, x, TdButtonY); }
    // 20 ms frames until the state changes or the limit passes; the frames drawn.
    int DrawWhile(TdTable& t, uint8_t state, int limit = 400) {
        int n = 0;
        while (t.State == state && n < limit) {
            clock.Advance(20);
            t.Draw();
            ++n;
        }
        return n;
    }
};

TEST_F(TeamDice, TheLeaderSetsTheStakeStartsAndThrows) {
    TdTable& t = OpenAs(TdLeader);
    EXPECT_EQ(fake.sceneMode, 4);
    EXPECT_EQ(fake.diceMode, 1);
    EXPECT_EQ(t.State, TdTable::SetStake);
    EXPECT_EQ(t.Seats[0].id, TdLeader);
    EXPECT_EQ(t.Seats[2].id, TdOther);

    Click(t, TdThrowX);
    EXPECT_EQ(fake.notices.back(), "请先设定赌注"_gbk);
    Click(t, TdConfirmX);
    fake.AnswerNumber(true, 1001);  // more than the money
    EXPECT_EQ(fake.notices.back(), "设定赌注失败"_gbk);
    Click(t, TdConfirmX);
    fake.AnswerNumber(true, 500);
    // The stake goes out with its low byte first: 500 is 0x01F4, sent as F4 01 00 00.
    EXPECT_EQ(fake.sent.back(), Bytes({135, 1, 0xF4, 0x01, 0, 0}));
    EXPECT_EQ(t.Stake, 0);  // only the server's answer sets it

    HandleTeamDice(TdMsg(4, {500}));
    EXPECT_EQ(t.State, TdTable::AwaitStart);
    EXPECT_EQ(t.Pot, 500);
    EXPECT_EQ(t.Seats[0].confirmed, 1);
    Click(t, TdThrowX);
    EXPECT_EQ(fake.notices.back(), "需有队员确认赌注"_gbk);

    // A change before anyone confirmed: the money plus the stake set covers it.
    Click(t, TdConfirmX);
    // 1000 in money plus the stake of 500 makes 1500, so this is the highest change the table lets
    // through.
    fake.AnswerNumber(true, 1500);
    EXPECT_EQ(fake.sent.back(), Bytes({135, 5, 0xDC, 0x05, 0, 0}));
    // The leading 2 reports a refusal. The 1500 that follows it must not be taken over, so the
    // stake stays at 500.
    HandleTeamDice(TdMsg(10, {}, {2, 0xDC, 0x05, 0, 0}));
    EXPECT_EQ(fake.notices.back(), "已有人确认赌注不可变更赌注"_gbk);
    EXPECT_EQ(t.Stake, 500);

    HandleTeamDice(TdMsg(1, {TdMember}));
    EXPECT_EQ(t.Pot, 1000);
    EXPECT_EQ(t.Seats[1].confirmed, 1);
    Click(t, TdConfirmX);
    EXPECT_EQ(fake.notices.back(), "队员已确认赌注,不可变更赌注"_gbk);
    // No number prompt may be open, since an answer to it could still change a stake that a member
    // has confirmed.
    EXPECT_EQ(fake.numberAnswer, nullptr);

    fake.sent.clear();
    Click(t, TdThrowX);
    EXPECT_EQ(fake.sent, std::vector<std::string>{Bytes({135, 3})});
    EXPECT_EQ(t.State, TdTable::OwnThrowing);
    // The animation plays again until the own throw has arrived; 87 04 goes once.
    DrawWhile(t, TdTable::OwnThrowing, 200);
    EXPECT_EQ(t.State, TdTable::OwnThrowing);
    HandleTeamDice(TdMsg(3, {TdLeader}, {5, 6}));
    EXPECT_EQ(t.Seats[0].total, 11);
    EXPECT_EQ(t.Dice, (std::array<int32_t, 2>{5, 6}));
    EXPECT_LE(DrawWhile(t, TdTable::OwnThrowing), 60);
    EXPECT_EQ(t.State, TdTable::AwaitThrows);
    EXPECT_EQ(fake.sent.back(), Bytes({135, 4}));
    EXPECT_EQ(t.ThrowFrame, 0);
    HandleTeamDice(TdMsg(3, {TdLeader}, {5, 6}));  // the same throw again: no second report
    DrawWhile(t, TdTable::OwnThrowing);
    EXPECT_EQ(std::count(fake.sent.begin(), fake.sent.end(), Bytes({135, 4})), 1);

    // Another player's throw animates once and waits again.
    HandleTeamDice(TdMsg(3, {TdMember}, {1, 2}));
    EXPECT_EQ(t.State, TdTable::OtherThrowing);
    Click(t, TdConfirmX);
    EXPECT_EQ(fake.notices.back(), "赌局已开始"_gbk);
    DrawWhile(t, TdTable::OtherThrowing);
    EXPECT_EQ(t.State, TdTable::AwaitThrows);
    EXPECT_EQ(t.Seats[1].total, 3);

    Click(t, TdLeaveX);  // a leader may not leave once the game runs
    EXPECT_EQ(fake.notices.back(), "队长于赌局开始后不得离开赌局"_gbk);
    EXPECT_EQ(TdTable::Current(), &t);

    // The server sends the new total, not the gain. The text gets its 500 from 1500 minus the 1000
    // held at the start of the game.
    HandleTeamDice(TdMsg(5, {1500}));
    EXPECT_EQ(fake.money, 1500);
    HandleTeamDice(TdMsg(9));
    EXPECT_EQ(t.State, TdTable::Outcome);
    EXPECT_EQ(t.OutcomeText(), "你赢了"_gbk + "500" + "元"_gbk);
    clock.Advance(20);
    t.Draw();  // marks the outcome's five seconds
    // The five seconds count from the first frame drawn in this state: 4990 ms later the text
    // still stands, and at exactly 5000 the next game begins with 1500 as its starting money.
    clock.Advance(4990);
    t.Draw();
    EXPECT_EQ(t.State, TdTable::Outcome);
    clock.Advance(10);
    t.Draw();
    EXPECT_EQ(t.State, TdTable::SetStake);
    EXPECT_EQ(t.MoneyAtStart, 1500);
    EXPECT_EQ(t.Seats[0].total, 0);
    EXPECT_EQ(t.Pot, 0);
}

TEST_F(TeamDice, TheOwnTurnCountsDownAndThrowsByItselfAtFifteenSeconds) {
    TdTable& t = OpenAs(TdMember);
    HandleTeamDice(TdMsg(6));
    EXPECT_EQ(t.State, TdTable::OwnTurn);
    // The first frame starts the count, which is why it precedes the clock. The display begins at
    // 14 and shows 0 after 14 seconds, yet the throw waits for the full 15: nothing at 14,999 ms,
    // then one message at 15,000.
    t.Draw();
    EXPECT_EQ(t.SecondsLeft(), 14);
    clock.Advance(14'000);
    t.Draw();
    EXPECT_EQ(t.SecondsLeft(), 0);
    EXPECT_TRUE(fake.sent.empty());
    clock.Advance(999);
    t.Draw();
    EXPECT_TRUE(fake.sent.empty());
    clock.Advance(1);
    t.Draw();
    EXPECT_EQ(fake.sent, std::vector<std::string>{Bytes({135, 3})});
    EXPECT_EQ(t.State, TdTable::OwnThrowing);
    // Another frame must not send the throw again.
    t.Draw();
    EXPECT_EQ(fake.sent.size(), 1u);
}

TEST_F(TeamDice, AMemberConfirmsWhatItsMoneyCoversAndLeavesWithTheTeamLeave) {
    TdTable& t = OpenAs(TdMember, 400);
    EXPECT_EQ(t.State, TdTable::AwaitStake);
    Click(t, TdConfirmX);
    EXPECT_EQ(fake.notices.back(), "等待队长输入赌注"_gbk);
    HandleTeamDice(TdMsg(4, {500}));
    EXPECT_EQ(t.State, TdTable::ConfirmStake);
    Click(t, TdThrowX);
    EXPECT_EQ(fake.notices.back(), "请先确认赌注"_gbk);
    Click(t, TdConfirmX);
    EXPECT_EQ(fake.notices.back(), "钱不够"_gbk);
    EXPECT_TRUE(fake.sent.empty());
    // Money equal to the stake is enough. The click only sends the confirmation; the seat, the pot
    // and the state change when the server's message 1 comes back.
    fake.money = 500;
    Click(t, TdConfirmX);
    EXPECT_EQ(fake.sent, std::vector<std::string>{Bytes({135, 2})});
    HandleTeamDice(TdMsg(1, {TdMember}));
    EXPECT_EQ(t.State, TdTable::AwaitStart);
    EXPECT_EQ(t.Pot, 1000);

    HandleTeamDice(TdMsg(8));
    EXPECT_EQ(t.State, TdTable::AwaitThrows);
    fake.sent.clear();
    Click(t, TdLeaveX);  // a member may leave at any time
    // A member sends two messages, the second being the team leave, while the leader leaving at
    // the outcome sends only the first. The table is gone afterwards, so t must not be used any
    // more.
    EXPECT_EQ(fake.sent, (std::vector<std::string>{Bytes({125, 0}), Bytes({41})}));
    EXPECT_EQ(TdTable::Current(), nullptr);
    EXPECT_EQ(fake.sceneMode, 1);
    EXPECT_TRUE(fake.hudShown);
}

TEST_F(TeamDice, TheOutcomeTextFollowsTheOwnSeat) {
    TdTable& t = OpenAs(TdMember, 1000);
    HandleTeamDice(TdMsg(4, {300}));
    t.State = TdTable::Outcome;
    EXPECT_EQ(t.OutcomeText(), "此赌局结束"_gbk);  // never confirmed
    HandleTeamDice(TdMsg(1, {TdMember}));
    // The money fell by 350, from 1000 to 650, but the text names the stake of 300. Money equal to
    // the starting sum gives an empty text.
    HandleTeamDice(TdMsg(5, {650}));
    EXPECT_EQ(t.OutcomeText(), "你输了"_gbk + "300" + "元"_gbk);  // the stake, not the difference
    HandleTeamDice(TdMsg(5, {1000}));
    EXPECT_EQ(t.OutcomeText(), "");
}

TEST_F(TeamDice, LeavingMembersMoveTheLaterSeatsUpAndTheLeaderEndsTheTable) {
    fake.ownId = TdMember;
    fake.team = {TdLeader, TdMember, TdOther, 400, 500};
    TdTable* t = TdTable::Open();
    ASSERT_NE(t, nullptr);
    // The total marks the fourth seat, to show that a whole seat moves up and not just its id: 400
    // arrives in Seats[2] with its 7, and the last occupied seat is emptied.
    t->Seats[3].total = 7;
    HandleTeamDice(TdMsg(2, {TdOther}));
    EXPECT_EQ(t->Seats[0].id, TdLeader);
    EXPECT_EQ(t->Seats[2].id, 400);
    EXPECT_EQ(t->Seats[2].total, 7);
    EXPECT_EQ(t->Seats[3].id, 500);
    EXPECT_EQ(t->Seats[4].id, 0);
    EXPECT_EQ(t->Seats[6].id, 0);

    fake.sent.clear();
    HandleTeamDice(TdMsg(2, {TdLeader}));
    // The leader's leaving closes the table for everyone, and the member sends nothing in return.
    EXPECT_EQ(TdTable::Current(), nullptr);
    EXPECT_EQ(fake.notices.back(), "队长结束赌局"_gbk);
    EXPECT_TRUE(fake.sent.empty());
    HandleTeamDice(TdMsg(9));  // without a table: ignored
}

TEST_F(TeamDice, CancelClosesAndALeaderMayLeaveAtTheOutcome) {
    TdTable& t = OpenAs(TdLeader);
    HandleTeamDice(TdMsg(7));
    EXPECT_EQ(TdTable::Current(), nullptr);
    EXPECT_EQ(fake.notices.back(), "赌局取消"_gbk);
    EXPECT_EQ(fake.sceneMode, 1);

    TdTable& u = OpenAs(TdLeader);
    u.State = TdTable::Outcome;
    Click(u, TdLeaveX);
    EXPECT_EQ(TdTable::Current(), nullptr);
    // The list was never cleared, so this also shows that the cancelled table sent nothing when it
    // closed.
    EXPECT_EQ(fake.sent, std::vector<std::string>{Bytes({125, 0})});
    (void)t;
}

TEST_F(TeamDice, MalformedMessagesChangeNothing) {
    TdTable& t = OpenAs(TdLeader);
    // The bodies are empty, cut short within a number, lacking a die, or carrying a die of 0 or 7,
    // outside 1 to 6. Each has to be rejected before anything is written, which the unchanged
    // values below confirm.
    const std::string bad[] = {"", TdMsg(1).append("\x01\x02"), TdMsg(3, {TdLeader}, {5}), TdMsg(3, {TdLeader}, {0, 3}),
                               TdMsg(3, {TdLeader}, {3, 7}), TdMsg(4).append("\x01"), TdMsg(5).append("\x01\x02\x03"),
                               TdMsg(10, {}, {1, 2, 3})};
    for (const std::string& body : bad) EXPECT_THROW(HandleTeamDice(body), RangeError) << body.size();
    EXPECT_EQ(t.State, TdTable::SetStake);
    EXPECT_EQ(t.Seats[0].total, 0);
    EXPECT_EQ(t.Stake, 0);
    EXPECT_EQ(fake.money, 1000);
    HandleTeamDice(TdMsg(11));  // an unknown sub-code is no matter of the table
}

}  // namespace
