// The score board: the leave countdown and its forced outcome, the learn-point summary, the events'
// countdowns, the spectator prompt. The fighter panels' lines and the participant draw step's state and
// messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/draw_list.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/score_board.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "support/wire_fake_socket.h"

namespace {

using namespace boardslots;

// Keeps the text lines in drawing order and drops the picture cells, so a test that cares about
// the cells must look at the draws themselves.
std::vector<std::string> Texts(const std::vector<BoardDraw>& draws) {
    std::vector<std::string> out;
    for (const BoardDraw& d : draws)
        if (d.kind == BoardDraw::Text) out.push_back(d.text);
    return out;
}

// Members are built in the order they stand: the manual clock comes before the objects that
// measure time, and `fight` is looked up after `made` has created the fight.
struct BoardFixture : ::testing::Test {
    platform::ManualClock clock;
    Made<Tzor_Role> role;
    Made<TKesh_Fight> made;
    TKesh_Fight& fight = the<TKesh_Fight>();
    // The outcome stopwatch reads t milliseconds.
    void At(int64_t t) {
        // The restart must come first: it sets zero at the current clock, and the advance then
        // becomes the elapsed time. The other way round the stopwatch would read 0.
        fight.outcomeStopwatch.Restart();
        clock.Advance(t);
    }
    void SetUp() override { role->SetOwnId(9'999); }
};

// The countdown is (15,000 - t) div 1,000, shown as no less than 0. At 2,000 ms that is 13. At
// 15,999 it is -999 div 1,000 = 0, still unforced; at 16,000 it is -1, which shows 0 and forces
// the outcome.
TEST_F(BoardFixture, LeaveCountdownReachesZeroThenForcesTheOutcome) {
    struct Case {
        uint16_t code;
        int64_t t;
        const char* text;
        bool forced;
    } cases[] = {
        {111, 15'999, "按键盘任何键离开战场 0 秒", false},  // -999 ms truncates to 0
        {111, 16'000, "按键盘任何键离开战场 0 秒", true},
        {111, 2'000, "按键盘任何键离开战场 13 秒", false},
        {222, 20'000, "按键盘任何键离开战场 0 秒", true},
        {133, 20'000, "   按键盘任何键离开战场 ", false},  // no countdown, no tail
        {5, 1'001, "   按键盘任何键离开战场 ", false},
    };
    // A battle whose camps the check does not count, so the code under test is the one it reports.
    fight.battleKind = 5;
    for (const Case& c : cases) {
        // Cleared for each row so that an outcome forced by one row is not still pending in the
        // next.
        fight.outcomeForce = fight.outcomeRequest = 0;
        // Written anew each time because a forced check changes it: 111 becomes 1111.
        fight.resultCode = c.code;
        At(c.t);
        // Building the draws is also what runs the forced check, so resultCode is read only after
        // this call.
        const auto texts = Texts(ScoreBoardDraws(fight));
        ASSERT_FALSE(texts.empty()) << c.code << " at " << c.t;
        // The prompt is the last text, since codes ending in 22 can put summary lines before it.
        // The draws carry GBK bytes while the literals here are UTF-8, hence the conversion.
        EXPECT_EQ(texts.back(), platform::Utf8ToGbk(c.text)) << c.code << " at " << c.t;
        // A forced check reports the result at once: the reported code is marked by adding 1000.
        EXPECT_EQ(fight.resultCode >= 1000, c.forced) << c.code << " at " << c.t;
    }
    // The first second shows nothing at all; the pointer over the prompt turns it into the click prompt.
    fight.resultCode = 133;
    // Exactly 1,000 ms still draws nothing; one millisecond more is enough. The clock is advanced
    // by 1 without a restart, so the stopwatch reads 1,001.
    At(1'000);
    EXPECT_TRUE(ScoreBoardDraws(fight).empty());
    clock.Advance(1);
    // The point lies 11 right of and 20 below the corner (290, 1) of the 226 x 22 cell expected
    // below, so it is inside it near the lower edge.
    fight.pointerX = 301, fight.pointerY = 21;
    const auto draws = ScoreBoardDraws(fight);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0], (BoardDraw{BoardDraw::Cell, 290, 1, 0, {}, Table5a, 0, 0, 0, 0, 226, 22}));
    EXPECT_EQ(draws[1].text, "   点选滑鼠左键离开战场 "_gbk);
    EXPECT_EQ(draws[1].colour, 0x001F);
}

// The gains are differences from the start values: 130 - 100 = 30 learning points and 5,000 -
// 4,200 = 800 money, the latter shown as battle experience. Two cells and four texts make the six
// draws, and the second cell starts where the first ends, at 206 + 74 = 280.
TEST_F(BoardFixture, LearnPointSummaryOnlyForCodesEndingIn22AfterASecond) {
    role->StoreAttr(40, 130);    // learning points
    role->StoreAttr(60, 5'000);  // money
    fight.startLearnPoints = 100;
    fight.startMoney = 4'200;
    fight.resultCode = 122;
    At(1'001);
    const auto draws = ScoreBoardDraws(fight);
    ASSERT_EQ(draws.size(), 6u);
    EXPECT_EQ(draws[0], (BoardDraw{BoardDraw::Cell, 306, 206, 0, {}, Table6a, 0, 0, 0, 0, 188, 74}));
    EXPECT_EQ(draws[1], (BoardDraw{BoardDraw::Cell, 306, 280, 0, {}, Table6a, 0, 0, 0, 38, 188, 70}));
    EXPECT_EQ(Texts(draws), (std::vector<std::string>{"得到学点: 30"_gbk, "累积学点: 130"_gbk, "得到实战经验: 800"_gbk,
                                                      "按键盘任何键离开战场 13 秒"_gbk}));
    EXPECT_EQ(draws[2].x, 335);
    EXPECT_EQ(draws[2].colour, 0xFFE0);
    // Each pair leaves just the leave prompt: 122 is kept from its summary by mode 11, 22 by mode
    // 17, and 111 has the wrong ending. At 5,000 ms the first second is past and the forced
    // outcome still far off.
    for (auto [code, mode] : {std::pair{122, 11}, {111, 0}, {22, 17}}) {
        fight.resultCode = static_cast<uint16_t>(code);
        fight.battleKind = static_cast<uint8_t>(mode);
        At(5'000);
        EXPECT_EQ(ScoreBoardDraws(fight).size(), 1u) << code << " mode " << mode;
    }
}

// The seconds are cut, not rounded: at 2,500 ms the first row has 9.5 s left of 12 and shows 9,
// the second 12.5 of 15 and shows 12. Past the end the number stays at 0. Kind 6 draws nothing
// until the beast is down.
TEST_F(BoardFixture, EventCountdownsAndTheSpectatorPrompt) {
    fight.eventCountdown = 1;
    struct Case {
        uint8_t mode, kind, beast;
        int64_t t;
        const char* text;  // empty: nothing drawn
    } cases[] = {
        {0, 3, 0, 2'500, " 门派竞技再过 9 秒即将结束"},
        {11, 0, 0, 2'500, "光明顶总坛战再过 12 秒即将结束"},
        {0, 5, 0, 30'000, "跨伺服器擂台战再过 0 秒即将结束"},
        {0, 6, 0, 0, ""},
        {0, 6, 1, 0, "圣兽毁灭,总坛攻防战结束 12 秒"},
    };
    for (const Case& c : cases) {
        fight.battleKind = c.mode, fight.eventKind = c.kind, fight.sacredBeastDown = c.beast;
        At(c.t);
        const auto texts = Texts(ScoreBoardDraws(fight));
        EXPECT_EQ(texts, *c.text ? std::vector<std::string>{platform::Utf8ToGbk(c.text)} : std::vector<std::string>{})
            << int(c.kind);
    }
    // Watching (kind 6, no result yet): the map says which prompt.
    fight.setup.typeByte = 6;
    // The last row's event fields are still set here, yet the expected list holds the prompt
    // alone: while watching, the event line is not drawn.
    fight.setup.map = 17050;
    EXPECT_EQ(Texts(ScoreBoardDraws(fight)), std::vector<std::string>{"观战"_gbk});
    fight.setup.map = 100;
    EXPECT_EQ(Texts(ScoreBoardDraws(fight)), std::vector<std::string>{"  按<F11> 键结束观战 "_gbk});
    fight.pointerX = 452, fight.pointerY = 6;
    EXPECT_EQ(ScoreBoardDraws(fight).size(), 2u);
}

// The second picture's slot is 16 less the count: 3 gives 13, while 20 gives -4, which has no
// picture and is left out, so one draw remains. Casting replaces these pictures with a single one
// 240 wide.
TEST_F(BoardFixture, AreaSkillPicturesSkipSlotsOutsideTheSixteen) {
    Human& own = fight.fighters[0];
    own.areaSkill = 412701;
    own.areaCount = 3;
    auto draws = ScoreBoardDraws(fight);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].slot, TwelveBase + 11);
    EXPECT_EQ(draws[1], (BoardDraw{BoardDraw::Cell, 770, 140, 0, {}, TwelveBase + 13, 0, 0, 0, 0, 20, 30}));
    own.areaCount = 20;  // Twelve -4
    EXPECT_EQ(ScoreBoardDraws(fight).size(), 1u);
    own.areaCasting = 1;
    draws = ScoreBoardDraws(fight);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(std::tie(draws[0].slot, draws[0].x, draws[0].y, draws[0].width), std::make_tuple(TwelveBase + 3, 560, 100, 240));
    own.areaSkill = 0;
    own.burstValue = 11;  // Twelve 17: none
    EXPECT_TRUE(ScoreBoardDraws(fight).empty());
}

struct PanelFixture : BoardFixture {
    // The list is grown to 500 before a reference is taken, and only when it is shorter, so a
    // later call does not move the records behind a reference already handed out.
    Human& P(int32_t i) {
        if (fight.merged.size() < 500) fight.merged.resize(500);
        Human& h = fight.merged[static_cast<size_t>(i)];
        h.inUse = 1;
        return h;
    }
    // The panels are anchored at (400, 300), which is why the expected places below are written as
    // offsets from those two numbers.
    std::vector<BoardDraw> Panel(FighterPanel panel, int32_t i) { return FighterPanelDraws(fight, panel, i, 400, 300); }
};

// Seven types are set and the five lowest, 2, 5, 9, 12 and 19, get the lines; 24 and 27 find no
// room. Lines are 17 apart, so the fifth is at 300 + 68 - 38 = 330. Battle kind 15 starts the list
// 8 lower.
TEST_F(PanelFixture, StatusPanelShowsTheFirstFiveInTypeOrderAndWoundBands) {
    Human& p = P(3);
    for (int type : {27, 2, 5, 9, 12, 19, 24}) p.statusSlots[static_cast<size_t>(type)] = 1;
    const auto draws = Panel(FighterPanel::Status, 3);
    EXPECT_EQ(Texts(draws), (std::vector<std::string>{"内伤"_gbk, "中毒"_gbk, "昏迷"_gbk, "生死符"_gbk, "寒冰毒"_gbk}));
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_EQ(std::tie(draws[0].x, draws[0].y, draws[0].colour), std::make_tuple(400 - 16, 300 - 38, uint16_t{0x07E0}));
    EXPECT_EQ(draws[4].y, 300 + 17 * 4 - 38);
    fight.battleKind = 15;
    EXPECT_EQ(Panel(FighterPanel::Status, 3)[0].y, 300 - 30);

    // The upper ends belong to their band: 50 is still the first and 51 already the second, 250 is
    // in the last, and 251 has no text at all.
    struct Wound {
        int32_t level;
        const char* text;
    } wounds[] = {{50, "重创「轻伤」"}, {51, "重创「重伤」"}, {250, "重创「骨折」"}, {251, ""}};
    for (const Wound& w : wounds) {
        EXPECT_EQ(StatusName(23, w.level), platform::Utf8ToGbk(w.text)) << w.level;
    }
    // A wound level outside the bands takes no line of the five.
    p.statusSlots = {};
    // For type 23 the slot holds the wound level itself, not just a mark. With 251 it has no name,
    // so type 24 becomes the only line.
    p.statusSlots[23] = 251;
    p.statusSlots[24] = 1;
    EXPECT_EQ(Texts(Panel(FighterPanel::Status, 3)), std::vector<std::string>{"呕血"_gbk});
}

// Text is centred by taking 4 off x for each GBK byte: "80/120" has 6 bytes and moves 24, the
// label of kind 44010 has 17 and moves 68. Kind 60236 shows half its life, 40 for 80, and kind
// 60330 sits another 48 to the left and 20 higher.
TEST_F(PanelFixture, LifePanelTextsPlacesAndVisibility) {
    struct Case {
        int32_t kind, id, life, maxLife, ownerId;
        uint8_t mode, camp;
        std::vector<std::string> texts;
        int32_t x, y;
    } cases[] = {
        {1, 5, 80, 120, 0, 0, 0, {"80/120"}, 400 - 24, 245},
        {60236, 100'000'005, 80, 120, 7, 0, 0, {"40/120"}, 400 - 24, 245},
        {38700, 100'000'005, 80, 120, 0, 0, 0, {}, 0, 0},
        {44010, 100'000'005, 1, 2, 0, 0, 0, {"生命值/最大生命值"_gbk}, 400 - 4 * 17, 245},
        {60330, 100'000'005, 8, 9, 0, 0, 0, {"8/9"}, 400 - 12 - 48, 225},
        {1, 5, 8, 9, 0, 11, 1, {"8/9"}, 400 - 12, 255},  // camp 1 of a zone mode sits 10 lower
    };
    for (const Case& c : cases) {
        Human& p = P(4);
        // The same record serves all rows, so each field a row depends on is written every time.
        p.kind = c.kind, p.id = c.id, p.life = c.life, p.maxLife = c.maxLife, p.ownerId = c.ownerId, p.camp = c.camp;
        fight.battleKind = c.mode;
        const auto draws = Panel(FighterPanel::Life, 4);
        EXPECT_EQ(Texts(draws), c.texts) << c.kind;
        // A row that expects no text has no first draw to look at, so its place is checked only
        // when something was drawn.
        if (!draws.empty()) { EXPECT_EQ(std::tie(draws[0].x, draws[0].y), std::tie(c.x, c.y)) << c.kind; }
    }
    // The named life value under it; a hidden participant shows nothing unless the own fighter sees hidden.
    Human& p = P(4);
    // Mode and camp go back to 0, as the last row left 11 and 1, which would shift the panel down
    // by 10.
    p.kind = 1, p.id = 5, p.life = 1, p.maxLife = 2, p.camp = 0;
    fight.battleKind = 0;
    p.namedLifeFlag = 1, p.namedLife = 77;
    auto draws = Panel(FighterPanel::Life, 4);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(std::tie(draws[1].text, draws[1].x, draws[1].y), std::make_tuple(std::string("Life:77"), 400 - 28 + 10, 280));
    p.invisible = 1;
    EXPECT_TRUE(Panel(FighterPanel::Life, 4).empty());
    fight.fighters[0].seeHidden = 1;
    EXPECT_EQ(Panel(FighterPanel::Life, 4).size(), 2u);
    // Index 500 is one past the end of the list and gives an empty panel, where a bad index in
    // DrawParticipant throws.
    EXPECT_TRUE(Panel(FighterPanel::Life, 499 + 1).empty());
}

// Eleven flags are set and nine lines come back. This panel is hidden by invisible2 and opened by
// seeInvisible, a different pair from the invisible and seeHidden of the life panel.
TEST_F(PanelFixture, TeamStatusListsTheNamedFlagsUpToNine) {
    Human& p = P(2);
    for (int flag : {1, 7, 8, 12, 15, 16, 35, 36, 37, 47, 60}) p.effectFlags[static_cast<size_t>(flag)] = 1;
    const auto texts = Texts(Panel(FighterPanel::TeamStatus, 2));
    EXPECT_EQ(texts, (std::vector<std::string>{"无敌"_gbk, "中毒"_gbk, "内力盾"_gbk, "封穴"_gbk, "爆击"_gbk, "看隐形"_gbk,
                                               "本身隐形"_gbk, "抗魔法"_gbk, "中毒后持续扣内力"_gbk}));
    p.invisible2 = 1;
    EXPECT_TRUE(Panel(FighterPanel::TeamStatus, 2).empty());
    fight.fighters[0].seeInvisible = 1;
    EXPECT_EQ(Panel(FighterPanel::TeamStatus, 2).size(), 9u);
}

// 7 is the record's index and 9 the own id. Kind 38179 therefore gives 3 when its owner is 9 and 1
// when it is 8. An id of exactly 100,000,000 or 0 draws nothing (-1), and hideBody does the same
// to an otherwise drawn player.
TEST(ScoreBoard, DrawKindByIdAndKind) {
    Made<TKesh_Fight> made;
    TKesh_Fight& fight = the<TKesh_Fight>();
    fight.merged.resize(500);
    struct Case {
        int32_t id, kind, ownerId;
        uint8_t hide;
        int32_t drawKind;
    } cases[] = {
        {5, 5, 0, 0, 0},           {100'000'000, 1, 0, 0, -1}, {100'000'001, 40022, 0, 0, 1},
        {100'000'001, 50003, 0, 0, 2}, {100'000'001, 38179, 9, 0, 3}, {100'000'001, 38179, 8, 0, 1},
        {100'000'001, 38520, 0, 0, 3}, {0, 5, 0, 0, -1},            {5, 5, 0, 1, -1},
    };
    for (const Case& c : cases) {
        Human& h = fight.merged[7];
        h.id = c.id, h.kind = c.kind, h.ownerId = c.ownerId, h.hideBody = c.hide;
        EXPECT_EQ(ParticipantDrawKind(fight, 7, 9), c.drawKind) << c.id << " " << c.kind;
    }
}

// Sets up two fighters with the ids 5 and 6 while the own id is 5, so participant 0 is the player
// and 1 somebody else. The link must be declared before the commute that takes its factory, and
// the view after the commute it wraps.
struct StepFixture : ::testing::Test {
    platform::ManualClock clock;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_Role> role;
    Made<TKesh_Fight> made;
    TKesh_Fight& fight = the<TKesh_Fight>();
    TKesh screen;
    void SetUp() override {
        // A start well above zero leaves room for the tests to set times in the past: FrameTick -
        // 3'000 would wrap round if the tick were 0.
        FrameTick = 10'000;
        fight.usedFighters = 2;
        for (int i = 0; i < 2; ++i) {
            Human& f = fight.fighters[static_cast<size_t>(i)];
            f.inUse = f.present = 1;
            f.id = f.kind = 5 + i;
            f.screenX = 100, f.screenY = 100;
        }
        // The merged table is built from the fighters, so this has to follow their filling; a test
        // that changes drawn fields afterwards merges again.
        fight.MergeUnitTables();
        // DrawParticipant takes a position in this list, and the third number is the participant
        // to draw: 0, 1, and 250, for which no record exists.
        BattleDepthList().entries = {{0, 0, 0}, {0, 0, 1}, {0, 0, 250}};
        role->SetOwnId(5);
    }
    void TearDown() override {
        // The depth list and the hooks are global and outlive the fixture, so they are emptied
        // here or they would carry over into later tests.
        BattleDepthList() = {};
        TheScoreBoardHooks() = ScoreBoardHooks{};
    }
};

// Frames wrap to their own starts: A goes from 30 to 20, B from 28 to 0. The first draw steps at
// once, a gap of exactly 100 ms does not, and 101 does. The counters are read from the fighter, as
// a step kept only in the merged copy would be lost at the next merge.
TEST_F(StepFixture, AurasStepEvery100MsOnTheSourceRecord) {
    Human& f = fight.fighters[1];
    f.auraA = 1, f.auraFrameA = 30;
    f.auraB = 1, f.auraFrameB = 28, f.auraFrameB2 = 5;
    fight.MergeUnitTables();
    screen.DrawParticipant(1);
    EXPECT_EQ(std::tie(f.auraFrameA, f.auraFrameB, f.auraFrameB2), std::make_tuple(20, 0, 6));
    FrameTick += 100;  // not more than 100 ms
    screen.DrawParticipant(1);
    EXPECT_EQ(f.auraFrameB2, 6);
    FrameTick += 1;
    fight.drawingSuspended = true;  // the auras still run
    screen.DrawParticipant(1);
    EXPECT_EQ(std::tie(f.auraFrameA, f.auraFrameB2), std::make_tuple(21, 7));
    // Position 2 exists but names participant 250, while position 3 is past the end of the list;
    // both must throw.
    EXPECT_THROW(screen.DrawParticipant(2), RangeError);  // participant index 250
    EXPECT_THROW(screen.DrawParticipant(3), RangeError);
}

TEST_F(StepFixture, EndedEffectsSendTheirTwoByteMessages) {
    bool timedOver = true;
    // Answers true once and false from then on. Were it asked during the suspended draw, the one
    // true would be used up and its message missing later. The lambda refers to a local variable,
    // so the hook must not be called after the test body; TearDown replaces it.
    TheScoreBoardHooks().takeTimedEffectEnd = [&] { return std::exchange(timedOver, false); };
    for (int i = 0; i < 2; ++i) {
        Human::SectChargeShow& s = fight.fighters[static_cast<size_t>(i)].sectChargeShow;
        // Started 3,000 ms ago with a length of 2 s, so both charges are already over at the first
        // draw.
        s.active = 1, s.startMs = FrameTick - 3'000, s.durationS = 2;
    }
    fight.drawingSuspended = true;  // no message while the participants are not drawn
    screen.DrawParticipant(0);
    EXPECT_TRUE(view.Outgoing().empty());
    fight.drawingSuspended = false;
    screen.DrawParticipant(0);
    screen.DrawParticipant(1);  // another player: its charge ends without a message
    EXPECT_EQ(view.Outgoing(), (std::vector<std::string>{std::string("\x31\x07", 2), std::string("\x31\x04", 2)}));
    EXPECT_EQ(fight.fighters[0].sectChargeShow.active, 0);
    EXPECT_EQ(fight.fighters[1].sectChargeShow.active, 0);
}

// Begins on the last frame, 12, so the first step shows the wrap. The 10 s length is far more than
// the test's 120 ms, so the charge does not end meanwhile.
TEST_F(StepFixture, ChargeAnimationStepsEvery50MsAndWrapsAfter12) {
    Human::SectChargeShow& s = fight.fighters[1].sectChargeShow;
    s.active = 1, s.startMs = FrameTick, s.durationS = 10, s.frame = 12;
    // Moves the frame tick and the manual clock by the same amount before drawing, so that times
    // taken from either agree.
    const auto pass = [&](int64_t ms) {
        FrameTick += static_cast<uint32_t>(ms);
        clock.Advance(ms);
        screen.DrawParticipant(1);
        return s.frame;
    };
    EXPECT_EQ(pass(0), 12);  // the step timer takes its mark
    EXPECT_EQ(pass(49), 12);
    EXPECT_EQ(pass(1), 0);   // 13 is past the strip
    // The timer marks again at the next pass: a step is 50 ms from there.
    EXPECT_EQ(pass(20), 0);
    // The mark was set by the pass at 20 ms, so 49 ms later is one short and the next millisecond
    // steps: 70 ms in all since the last step.
    EXPECT_EQ(pass(49), 0);
    EXPECT_EQ(pass(1), 1);
}

}  // namespace
