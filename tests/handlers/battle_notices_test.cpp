// The lag probe (237), the end countdown (244), the tiger tally (245), refusals (246) and the escape
// result (249): what each leaves in the battle state, shows and answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_messages.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"

namespace {

constexpr int32_t NtOwnId = 501, NtOtherId = 502;
// The role attribute that the failed-escape cases vary; the notice depends on whether its value
// reaches 20.
constexpr int32_t LightnessAttr = 95;

std::string NtByte(int v) { return bytes::Of({v}); }

// The members are built in the order they are declared, so the link has to stand before the
// commute, which takes its factory when constructed.
struct BattleNoticesTest : ::testing::Test {
    platform::ManualClock clock;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<TKesh_Fight> fight;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    std::vector<int> asked;  // the selectors the battle asked to send

    // Two living fighters in different camps keep the battle undecided until a message ends it.
    // The counts come after the slots are taken, the merge after the counts.
    void SetUp() override {
        Fighter(0, NtOwnId, 1).life = 100;
        Fighter(1, NtOtherId, 2).life = 100;
        fight->UpdateUnitCounts();
        fight->MergeUnitTables();  // the outcome check counts the living there
        fight->highestCell = 40;
        // The listener is global and holds this fixture's pointer, so TearDown must clear it
        // before the fixture goes away. Only the selector is kept; the other two arguments are
        // dropped.
        TheBattleSendListener() = [this](uint8_t selector, uint8_t, int32_t) { asked.push_back(selector); };
    }
    void TearDown() override { TheBattleSendListener() = nullptr; }
    // Leaves the counts alone: a test that takes further slots calls UpdateUnitCounts itself
    // afterwards.
    Human& Fighter(size_t slot, int32_t id, uint8_t camp) {
        Human& h = fight->fighters[slot];
        h.inUse = 1;
        h.id = h.kind = id;
        h.camp = camp;
        return h;
    }
    // Taking the messages also empties the queue, so each call returns only what was sent since
    // the one before.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
};

TEST_F(BattleNoticesTest, TheLagProbeIsAnsweredAtOnceWithTheLargestStepCount) {
    BattleHandleMessage(237, "");
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({237, 0})})) << "nothing measured yet";
    fight->largestAnimationSteps = 9;
    // The probe's body has no influence: the answer is again two bytes, the type and the current
    // step count, here 237 and 9.
    BattleHandleMessage(237, "ignored");
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({237, 9})}));
}

TEST_F(BattleNoticesTest, TheFirstCountdownStartsTheStopwatchUnlessTheBattleIsDecided) {
    // With the clock already at 5000, the elapsed 0 below shows that the message started the
    // stopwatch, not that time stood still.
    clock.Advance(5'000);
    BattleHandleMessage(244, NtByte(3));
    EXPECT_EQ(fight->eventCountdown, 1);
    EXPECT_EQ(fight->eventKind, 3);
    EXPECT_EQ(fight->outcomeStopwatch.Elapsed(), 0u);
    EXPECT_EQ(fight->mergeNeeded, 0) << "the countdown leaves the tables as they were";

    // A second one changes only the banner.
    clock.Advance(2'000);
    BattleHandleMessage(244, NtByte(5));
    EXPECT_EQ(fight->eventKind, 5);
    EXPECT_EQ(fight->outcomeStopwatch.Elapsed(), 2'000u);

    // Arriving after the outcome is decided it runs, but the result's stopwatch keeps its time.
    fight->eventCountdown = 0;
    // With the countdown flag back at 0, the nonzero result is all that keeps the stopwatch from
    // restarting. The clock has not moved since, so a restart would read 0 instead of 2000.
    fight->resultCode = 22;
    BattleHandleMessage(244, NtByte(1));
    EXPECT_EQ(fight->eventCountdown, 1);
    EXPECT_EQ(fight->outcomeStopwatch.Elapsed(), 2'000u);

    // Without its byte the message ends before anything changes (the flag of the intake stays set).
    BattleHandleMessage(244, "");
    EXPECT_EQ(fight->eventKind, 1);
    EXPECT_EQ(fight->mergeNeeded, 1);
}

TEST_F(BattleNoticesTest, TheTigerTallyGoesToTheFirstFighterInUseWithTheId) {
    // The idle slot comes before both others with the same id, so a search that ignored inUse
    // would stop here and mark it.
    Human& idle = Fighter(2, 700, 1);
    idle.inUse = 0;
    Fighter(3, 700, 1);
    Fighter(4, 700, 2);
    fight->UpdateUnitCounts();
    fight->fighters[1].tigerTally = 1;
    std::string body;
    bytes::PutI32(body, 700);
    BattleHandleMessage(245, body);
    EXPECT_EQ(idle.tigerTally, 0);
    EXPECT_EQ(fight->fighters[3].tigerTally, 1);
    EXPECT_EQ(fight->fighters[4].tigerTally, 0) << "only the first holder of the id";
    EXPECT_EQ(fight->fighters[1].tigerTally, 1) << "others keep theirs";
    EXPECT_EQ(fight->fighters[0].tigerTally, 0);
}

TEST_F(BattleNoticesTest, RefusalCodesOneToFiveShowTheirNoticeAndOthersNothing) {
    const char* const texts[] = {"", "精不足,无法使用", "气不足,无法使用", "神不足,无法使用", "内力不足,无法使用",
                                 "使用药品失败", "", ""};
    // The index is the code itself, except that 7 stands for 255, the largest value the byte can
    // hold.
    for (int code = 0; code <= 7; ++code) {
        notes.texts.clear();
        // Set again before each code, so the 0 expected below has to come from handling this
        // message, even for a code without a notice.
        fight->mergeNeeded = 1;
        BattleHandleMessage(246, NtByte(code == 7 ? 255 : code));
        SCOPED_TRACE(code);
        if (*texts[code]) {
            EXPECT_EQ(notes.texts, (std::vector<std::string>{texts[code]}));
            EXPECT_EQ(notes.colours, (std::vector<uint8_t>{0}));
        } else {
            EXPECT_TRUE(notes.texts.empty());
        }
        EXPECT_EQ(fight->mergeNeeded, 0);
        notes.colours.clear();
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BattleNoticesTest, ASuccessfulEscapeEndsTheBattleAsEscapedAndRepeatsWhileItStands) {
    BattleHandleMessage(249, NtByte(1));
    EXPECT_EQ(fight->escapeMode, 1);
    EXPECT_EQ(fight->resultCode, TKesh_Fight::ReportedOutcome + 6) << "reported at once, start grace or not";
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0] == 229 || asked[0] == 230);
    EXPECT_TRUE(notes.texts.empty());

    // Any value but 0 and 1 leaves the escape as it was: the outcome is reported again.
    asked.clear();
    // The value 2 repeats the report only because escapeMode is still 1. With no success standing,
    // the same value counts as a failure, as the last case of the next test shows.
    BattleHandleMessage(249, NtByte(2));
    EXPECT_EQ(fight->resultCode, TKesh_Fight::ReportedOutcome + 6);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(notes.texts.empty());

    // A refusal afterwards clears it and explains.
    BattleHandleMessage(249, NtByte(0));
    EXPECT_EQ(fight->escapeMode, 0);
    EXPECT_EQ(notes.texts.size(), 1u);
}

TEST_F(BattleNoticesTest, AFailedEscapeExplainsItselfByTheOwnCellAndTheLightnessArt) {
    Human& own = fight->fighters[0];
    struct Case {
        const char* what;
        int result;
        int row, column;
        bool exitCell;
        int32_t battle;
        int64_t art;
        const char* text;
    };
    // The order of the checks shows here: the exit cell and the battle's own list come before the
    // lightness art, so the second case gets the plain failure despite its art of 30. Off an exit,
    // 19 still gives the notice that this is no escape point, while 20 gives the lightness
    // failure.
    const Case cases[] = {
        {"an escape cell", 0, 5, 6, true, 0, 0, "逃离失败"},
        {"an exit of the battle's list", 0, 15, 17, false, 1739000, 30, "逃离失败"},
        {"the list of another battle", 0, 15, 17, false, 1739200, 0, "此处非逃离点"},
        {"no lightness art", 0, 5, 6, false, 0, 0, "此处非逃离点"},
        {"a slot value below 20", 0, 5, 6, false, 0, 19, "此处非逃离点"},
        {"a lightness art", 0, 5, 6, false, 0, 20, "使用轻功逃离失败"},
        {"an unknown result without a success", 2, 5, 6, false, 0, 3001, "使用轻功逃离失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one battle. Without this sweep the exit set at (5, 6) by the first case
        // would still stand in the later cases that use the same cell.
        for (int r = 0; r <= 40; ++r)
            for (int col = 0; col <= 40; ++col) fight->Deploy(r, col)->exit = 0;
        fight->Deploy(c.row, c.column)->exit = c.exitCell ? 1 : 0;
        fight->setup.battleNumber = c.battle;
        role->StoreAttr(LightnessAttr, c.art);
        own.row = static_cast<uint8_t>(c.row);
        own.column = static_cast<uint8_t>(c.column);
        notes.texts.clear();
        notes.colours.clear();
        BattleHandleMessage(249, NtByte(c.result));
        EXPECT_EQ(notes.texts, (std::vector<std::string>{c.text}));
        EXPECT_EQ(notes.colours, (std::vector<uint8_t>{0}));
        EXPECT_EQ(fight->escapeMode, 0);
        EXPECT_EQ(fight->resultCode, 0);
    }
    EXPECT_TRUE(asked.empty()) << "no action under way: nothing reported";
}

TEST_F(BattleNoticesTest, AFailedEscapeReportsTheOwnActionOnlyInPhasesSevenAndEight) {
    Human& own = fight->fighters[0];
    // 6 and 9 sit just outside the reporting phases, so a range one too wide at either end would
    // fail.
    for (uint8_t phase : {0, 6, 7, 8, 9}) {
        SCOPED_TRACE(int{phase});
        asked.clear();
        own.actionPhase = phase;
        BattleHandleMessage(249, NtByte(0));
        // Comparing the whole list also checks that the report goes out exactly once.
        EXPECT_EQ(asked, phase == 7 || phase == 8 ? std::vector<int>{222} : std::vector<int>{});
    }
    // Off the grid (a cell past 250) the escape flag reads as not set.
    own.row = 255;
    // Each message of the loop left its own notice, so the list must be emptied before the single
    // text is compared.
    notes.texts.clear();
    BattleHandleMessage(249, NtByte(0));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"此处非逃离点"}));
}

}  // namespace
