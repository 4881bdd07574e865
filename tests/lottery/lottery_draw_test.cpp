// The number lottery's draw on the manual clock: the balls in order along the track, the reveal times,
// the one broadcast at every kind of end (finish, battle, click), a second draw replacing the first, and
// the picks list beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gbk.h"
#include "battle/kesh_fight.h"
#include "events/b_num_draw.h"
#include "events/lotto_purchase_lines.h"
#include "support/battle_door.h"
#include "support/captured_notices.h"
#include "ui/kit_animation.h"
#include "ui/kit_listbox.h"
#include "ui/ui_fixture.h"

namespace {

// Six numbers and the special number last. They are all different and none is 0, so a wrong ball
// shows up and 0 can stand for "not revealed yet".
const LottoDrawNumbers Drawn = {3, 14, 22, 31, 40, 49, 7};

class LotteryDraw : public uitest::UiBench {
protected:
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    // Closing only takes full effect once the queues run, so both happen here while the window
    // manager is still alive.
    ~LotteryDraw() override {
        TB_LotteryAnim::CloseWindow();
        manager->ProcessQueues();
    }
    // One 20 ms frame as the client runs it: the windows' pass, then the housekeeping.
    void Step() {
        // The clock moves first, so that the frame already sees the new time.
        Advance(20);
        Frame(0, 0);
        manager->ProcessQueues();
    }
    // Looked up on each call, because a new draw replaces the window and a kept reference would
    // point to the old one.
    TB_LotteryAnim& Draw() { return the<TB_LotteryAnim>(); }
    int Revealed() {
        int n = 0;
        // A slot stays 0 until its ball is revealed, so counting the others gives the number of
        // balls that have arrived.
        for (uint8_t v : Draw().Shown) n += v != 0;
        return n;
    }
    std::vector<std::string> ResultLines() const {
        return {"乐透讯息:第12期乐透彩开奖结果", "3,14,22,31,40,49,特别号:7"};
    }
};

TEST_F(LotteryDraw, BallsAreRevealedInOrderAtTheTrackEndThenTheResultIsBroadcastOnceAndBothHide) {
    StartLottoDraw(12, Drawn);
    ASSERT_TRUE(LottoDrawShowing());
    ASSERT_TRUE(find<TB_DataForm>() && find<TB_DataForm>()->visible);
    // Holds the time of each reveal; its size is also the index of the ball expected next.
    std::vector<int64_t> revealAt;
    int64_t elapsed = 0, finishedAt = -1;
    // Runs until the broadcast appears. The cap of 60000 ms of manual time turns a draw that never
    // ends into failed checks instead of an endless loop.
    while (elapsed < 60000 && notes.chatLines.empty()) {
        Step();
        elapsed += 20;
        if (Revealed() > static_cast<int>(revealAt.size())) {
            const size_t ball = revealAt.size();
            // Each ball stops on the last track point and reveals its own number, no other.
            EXPECT_EQ(Draw().Ball->X, 8);
            EXPECT_EQ(Draw().Ball->Y, 97);
            EXPECT_EQ(Draw().Shown[ball], Drawn[ball]) << "ball " << ball;
            // The last ball has no slot after it to look at.
            if (ball + 1 < Drawn.size()) {
                EXPECT_EQ(Draw().Shown[ball + 1], 0);
            }
            revealAt.push_back(elapsed);
        }
        // Notes only the first frame with Finished set; the result follows some three seconds
        // later, so the loop goes on.
        if (find<TB_LotteryAnim>() && Draw().Finished && finishedAt < 0) finishedAt = elapsed;
    }
    ASSERT_EQ(revealAt.size(), 7u);
    // A run: about 2.25 s of drum and 2.9 s of rolling, then the number shows for 1 s before the next.
    EXPECT_GT(revealAt[0], 4800);
    EXPECT_LT(revealAt[0], 5800);
    for (size_t i = 1; i < revealAt.size(); ++i) {
        // One run plus the second of display: 2250 + 2900 + 1000 = 6150 ms, within 5800 to 6800.
        // The first ball has no display time before it, hence the lower range above.
        EXPECT_GT(revealAt[i] - revealAt[i - 1], 5800) << i;
        EXPECT_LT(revealAt[i] - revealAt[i - 1], 6800) << i;
    }
    // The last number gets its full second as well before the draw counts as finished.
    ASSERT_GE(finishedAt, revealAt.back() + 1000);
    // Time moves in steps of 20 ms, so the broadcast may come 3020 to 3080 ms after the finish.
    EXPECT_GT(elapsed - finishedAt, 3000);
    EXPECT_LT(elapsed - finishedAt, 3100);
    EXPECT_EQ(notes.chatLines, ResultLines());
    // Hidden, not freed: the next draw replaces them.
    ASSERT_NE(find<TB_LotteryAnim>(), nullptr);
    EXPECT_FALSE(Draw().visible);
    EXPECT_FALSE(find<TB_DataForm>()->visible);
    EXPECT_FALSE(LottoDrawShowing());
    // Another 200 ms of frames on the hidden windows must not add a second broadcast.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(notes.chatLines.size(), 2u);
}

TEST_F(LotteryDraw, ABattleEndsTheRunAtTheNextFrameWithTheFullResultOnce) {
    StartLottoDraw(12, Drawn);
    for (int i = 0; i < 400; ++i) Step();  // eight seconds: the second ball is rolling
    // The first ball arrives after about 5.2 s and the second after about 11.3 s, so at 8 s
    // exactly one is shown.
    ASSERT_EQ(Revealed(), 1);
    ASSERT_TRUE(notes.chatLines.empty());
    // Declared before the fight and therefore destroyed after it.
    ScopedBattleDoor battleDoor;
    Made<TKesh_Fight> fight;
    EXPECT_TRUE(LottoDrawBattleRunning());
    Step();
    // All seven numbers are broadcast although only one ball had arrived.
    EXPECT_EQ(notes.chatLines, ResultLines());
    EXPECT_FALSE(Draw().visible);
    EXPECT_FALSE(find<TB_DataForm>()->visible);
    // The fight is still running in these frames, yet the result is not repeated.
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(notes.chatLines.size(), 2u);
}

TEST_F(LotteryDraw, AClickBroadcastsAtOnceAndClosesBoth) {
    StartLottoDraw(12, Drawn);
    // One second in, the first ball is still on its way, so the full result cannot come from
    // revealed balls.
    for (int i = 0; i < 50; ++i) Step();
    Draw().MouseDown(LeftButton, 330, 180);
    // Only the queues run after the click, no frame. Unlike a finished draw, which hides its
    // windows, a click frees both.
    manager->ProcessQueues();
    EXPECT_EQ(notes.chatLines, ResultLines());
    EXPECT_EQ(find<TB_LotteryAnim>(), nullptr);
    EXPECT_EQ(find<TB_DataForm>(), nullptr);
    EXPECT_FALSE(LottoDrawShowing());
}

TEST_F(LotteryDraw, ASecondResultReplacesBothWindowsAndStartsFromTheFirstBall) {
    StartLottoDraw(12, Drawn);
    for (int i = 0; i < 400; ++i) Step();
    ASSERT_EQ(Revealed(), 1);
    // Kept for its address only: the window behind it is gone once the queues have run, so it must
    // not be dereferenced.
    TB_LotteryAnim* first = &Draw();
    // Puts lines into the first picks list; the line count of 0 below then proves that the second
    // draw has a new list.
    FillPicksList(1, 1, std::string("\x01\x02\x03\x04\x05\x06", 6));
    StartLottoDraw(13, {1, 2, 3, 4, 5, 6, 7});
    manager->ProcessQueues();
    EXPECT_FALSE(manager->IsRegistered(first));
    EXPECT_EQ(Revealed(), 0);
    EXPECT_EQ(Draw().Ball->id, 0);
    EXPECT_EQ(Draw().Period, 13);
    EXPECT_EQ(find<TB_DataForm>()->List->LineCount, 0);
    // The replaced draw ends without its result being broadcast.
    EXPECT_TRUE(notes.chatLines.empty());
}

TEST_F(LotteryDraw, ThePicksListTakesPurchasesWhileTheDrawShowsWithAnEmptyLineAfterEachKind) {
    StartLottoDraw(12, Drawn);
    // Kind 1 with two records of six numbers each, 12 bytes in all.
    FillPicksList(1, 2, std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 12));
    FillPicksList(6, 0, std::string(190, '\0'));  // the period's winners: not listed here
    const TB_ListBox& list = *find<TB_DataForm>()->List;
    std::vector<std::string> lines;
    for (int64_t i = 0; i < list.LineCount; ++i) lines.push_back(GbkToUtf8(list.GetLine(i).Text));
    // The empty last line comes from filling the list: LottoPurchaseLines ends kind 1 without one,
    // as the first case of the listing test shows.
    EXPECT_EQ(lines, (std::vector<std::string>{"您所购买的玩家选号共有2组_", "01,02,03,04,05,06", "07,08,09,10,11,12", ""}));
}

// ---- the listing of one purchase kind ----

std::string Bytes(std::initializer_list<int> values, size_t size) {
    // Pads with zeros up to the record size, which the listings treat as unused places. There must
    // not be more values than `size`, since the loop writes without a check.
    std::string s(size, '\0');
    size_t i = 0;
    for (int v : values) s[i++] = static_cast<char>(v);
    return s;
}

struct ListingCase {
    const char* name;
    uint8_t kind;
    uint16_t count;
    std::string data;
    std::vector<std::string> lines;  // UTF-8
};

TEST(LottoPurchaseListing, EachKindListsItsRecordsAsThePrizeWindowDoes) {
    // A record of 53 bytes: five places for priority numbers, then 48 for the others, of which
    // twelve are filled here.
    std::string smart = Bytes({9, 8, 7, 6, 5, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17}, 53);
    std::string twoGroups = Bytes({3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 98);
    // Byte 0 is the use count 3 of the first group, whose numbers start at byte 2. The second
    // group starts at 2 + 48 = 50 and runs to the end at 98.
    twoGroups[50] = 20;
    twoGroups[51] = 21;
    // The heading repeats the given count even if the data holds fewer records: count 3 with 8
    // bytes lists one record of six and drops the two bytes left over. The other way round, count
    // 1 with 12 bytes lists one record, not two.
    const std::vector<ListingCase> cases = {
        {"own picks stop at a cut record", 1, 3, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8),
         {"您所购买的玩家选号共有3组_", "01,02,03,04,05,06"}},
        {"computer picks list no more than count", 2, 1, std::string(12, '\x09'), {"您所购买的电脑选号共有1组_", "09,09,09,09,09,09"}},
        {"full wheel in lines of eight", 3, 1, Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 49),
         {"您所购买的连碰包牌共有1组_", "第1组有10个数字：", "01,02,03,04,05,06,07,08,", "09,10"}},
        {"smart wheel: five priority numbers, twelve others as nine and three", 4, 1, smart,
         {"您所购买的聪明包牌共有1组_", "第1组号码：", "优先使用的号码数：5", "09,08,07,06,05", "其他可使用的号码数：12",
          "01,02,03,04,10,11,12,13,14,", "15,16,17", ""}},
        {"smart wheel without numbers", 4, 1, std::string(53, '\0'),
         {"您所购买的聪明包牌共有1组_", "第1组号码：", "优先使用的号码数：0", "其他可使用的号码数：0", ""}},
        {"two groups", 5, 1, twoGroups,
         {"您所购买的组合包牌共有1组_", "第1组号码：", "第一组数字数:10个:", "第一组数字使用数:3", "01,02,03,04,05,06,07,08,09,",
          "10", "第二组数字数:2个:", "20,21", ""}},
        {"winners are not a purchase kind", 6, 1, std::string(190, '\x01'), {}},
        {"unknown kind", 7, 1, std::string(100, '\x01'), {}},
    };
    for (const ListingCase& c : cases) {
        std::vector<std::string> lines;
        for (const std::string& l : LottoPurchaseLines(c.kind, c.count, c.data)) lines.push_back(GbkToUtf8(l));
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

}  // namespace
