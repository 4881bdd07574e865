// The command menu: its shift near the screen's right and bottom edges, its labels and colours for
// skills, the internal-force actions and the tactics, and the hovered item; the talk window's portrait and
// texts.
#include <gtest/gtest.h>

#include <tuple>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/talk_window.h"
#include "martial/quen_kf_unit.h"

namespace {

using PanelDraw = TKesh_Fight::PanelDraw;

// Opens a command's menu by filling its button entry, then reads the draw list built from it.
// Tests change the shared fight object between calls, so what an earlier step left there still
// counts later.
struct MenuFixture : ::testing::Test {
    Made<TKesh_Fight> made;
    TKesh_Fight& fight = the<TKesh_Fight>();
    // The martial-arts tables name arts 1010..1012 "s10".."s12"; an art's internal-force mask is its
    // command value there.
    Made<TQuen_KFManager> arts;
    // Copied before a test can append to the global table; TearDown puts it back, so records added
    // by Mask don't reach the next test.
    std::vector<SkillAttrRecord> savedAttrs = SkillAttrs;
    void SetUp() override {
        fight.stripShown = 1;
        fight.entryState = 2;
        for (int32_t n : {10, 11, 12}) arts->SkillNames.push_back({1000 + n, "s" + std::to_string(n)});
    }
    void TearDown() override { SkillAttrs = savedAttrs; }
    // Appends a record and leaves the existing ones alone, so use an id that has none yet.
    void Mask(int32_t skill, uint16_t mask) {
        SkillAttrRecord attr;
        attr.Number = skill;
        attr.CommandValue = mask;
        SkillAttrs.push_back(attr);
    }
    // Items count from 1 and skills[0] is left untouched. Ids run upward from firstSkill: 7 items
    // from 2000 give 2000 to 2006.
    void Open(int32_t command, int32_t x, int32_t y, int32_t items, int32_t firstSkill = 1010) {
        TableStructure& b = fight.buttons[static_cast<size_t>(command)];
        b.x = x;
        b.y = y;
        b.skillCount = static_cast<uint8_t>(items);
        for (int32_t i = 1; i <= items; ++i) b.skills[static_cast<size_t>(i)].skill = firstSkill + i - 1;
        fight.selectedCommand = static_cast<uint8_t>(command);
    }
};

TEST_F(MenuFixture, ShiftsAwayFromTheRightAndBottomEdges) {
    struct Case {
        // 630 and 260 are the last positions without a shift. Each axis is decided separately and
        // the shift is a fixed step: (700, 400) puts the window at (550, 200).
        int32_t x, y, shiftX, shiftY;
    } cases[] = {{630, 260, 0, 0}, {631, 260, -150, 0}, {630, 261, 0, -200}, {700, 400, -150, -200}};
    for (const Case& c : cases) {
        Open(5, c.x, c.y, 1);
        const auto draws = fight.CommandMenuDraws();
        // One draw for the window plus one per item, so item n is draws[n].
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(std::tie(fight.menuShiftX, fight.menuShiftY), std::make_tuple(c.shiftX, c.shiftY)) << c.x << "," << c.y;
        EXPECT_EQ(std::tie(draws[0].picture, draws[0].x, draws[0].y, draws[0].width, draws[0].height),
                  std::make_tuple(std::string("TalkWin2"), c.x + c.shiftX, c.y + c.shiftY, 178, 227));
        // "s10" is 3 bytes: centred on x + 85.
        EXPECT_EQ(std::tie(draws[1].text, draws[1].x, draws[1].y),
                  std::make_tuple(std::string("s10"), c.x + c.shiftX + 85 - 12, c.y + c.shiftY + 15));
    }
}

TEST_F(MenuFixture, HoveredSkillDrawsOnRedAndClosedMenuDrawsNothing) {
    Open(5, 100, 100, 3);
    fight.pointerX = 100 + 50;
    // Rows start 15 below the button and are 20 high: 140 - 115 = 25, which falls in the second
    // row.
    fight.pointerY = 100 + 15 + 20 + 5;  // row of item 2
    auto draws = fight.CommandMenuDraws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(fight.hoveredMenuItem, 2);
    // An item that isn't hovered has text kind 2 in yellow; the hovered one below has kind 3 in
    // white.
    EXPECT_EQ(std::tie(draws[1].textKind, draws[1].colour), std::make_tuple(uint8_t{2}, uint16_t{0xFFE0}));
    EXPECT_EQ(std::tie(draws[2].textKind, draws[2].colour), std::make_tuple(uint8_t{3}, uint16_t{0xFFFF}));
    // Buttons and pointer stay as they were, so the empty list comes from the entry state alone.
    fight.entryState = 1;
    EXPECT_TRUE(fight.CommandMenuDraws().empty());
}

TEST_F(MenuFixture, InternalForceItemsFollowTheMaskAndSealedAcupoints) {
    Open(17, 100, 100, 7, 9999);
    Mask(9999, 0xFFFF);  // ignored: the first skill's id is 9999 or more
    auto draws = fight.CommandMenuDraws();
    ASSERT_EQ(draws.size(), 8u);
    // Every mask bit is set, yet the six actions stay blue. The seventh item, cancel, doesn't
    // depend on the mask and stays yellow.
    for (size_t i = 1; i <= 6; ++i) EXPECT_EQ(draws[i].colour, 0x001F) << i;
    EXPECT_EQ(draws[7].colour, 0xFFE0);
    EXPECT_EQ(draws[7].text, "     取消     "_gbk);
    EXPECT_EQ(draws[1].text, "   内力逼毒   "_gbk);

    Open(17, 100, 100, 7, 2000);
    // Bit n - 1 stands for item n: bits 1 and 2 are set, so items 1 and 4 come out blue.
    Mask(2000, 0b0000110);  // items 2 and 3 allowed
    fight.pointerX = 150;
    fight.pointerY = 100 + 15 + 5;  // item 1, not allowed: drawn as a normal item
    draws = fight.CommandMenuDraws();
    EXPECT_EQ(std::tie(draws[1].textKind, draws[1].colour), std::make_tuple(uint8_t{2}, uint16_t{0x001F}));
    EXPECT_EQ(draws[2].colour, 0xFFE0);
    EXPECT_EQ(draws[3].colour, 0xFFE0);
    EXPECT_EQ(draws[4].colour, 0x001F);
    fight.fighters[0].statusSlots[6] = 1;  // sealed acupoints
    fight.pointerY = 100 + 15 + 40 + 5;    // item 3: blue but still selectable
    draws = fight.CommandMenuDraws();
    EXPECT_EQ(draws[2].colour, 0xFFE0);
    // Colour and hover are decided apart: the sealed acupoints turn item 3 blue, but it still
    // takes the hovered text kind, unlike item 1 above.
    EXPECT_EQ(std::tie(draws[3].textKind, draws[3].colour), std::make_tuple(uint8_t{3}, uint16_t{0x001F}));

    // An art without an attribute record allows none of the actions.
    fight.fighters[0].statusSlots[6] = 0;
    // Moves the pointer off the menu. With the status slot cleared as well, neither hover nor
    // sealing can affect the colours below.
    fight.pointerX = fight.pointerY = 0;
    Open(17, 100, 100, 7, 2100);
    draws = fight.CommandMenuDraws();
    for (size_t i = 1; i <= 6; ++i) EXPECT_EQ(draws[i].colour, 0x001F) << i;
}

TEST_F(MenuFixture, TacticsTakeTheirFixedTexts) {
    // The ids start at 1010, which has the name "s10", but the labels don't use it.
    Open(21, 100, 100, 10);
    const auto draws = fight.CommandMenuDraws();
    ASSERT_EQ(draws.size(), 11u);
    EXPECT_EQ(draws[1].text, "   主动攻击   "_gbk);
    EXPECT_EQ(draws[10].text, "     取消     "_gbk);
    // Centred by bytes, 4 pixels each: ten spaces and two double-byte characters make 14 bytes, so
    // x is 185 - 56 = 129.
    EXPECT_EQ(draws[10].x, 100 + 85 - 4 * static_cast<int32_t>(draws[10].text.size()));
}

struct TalkFixture : ::testing::Test {
    Made<TKesh_Fight> made;
    TKesh_Fight& fight = the<TKesh_Fight>();
    TalkSpeaker npc{true, "Npc", 0, 4100};
    TalkOwnCharacter own{{11, 12, 13}, std::make_pair(2, 130)};
    void SetUp() override {
        fight.setup.mode = 6;
        fight.dialogueLine = 3;
        fight.talkList[3] = {500, 777, 0};
        fight.talkText = "line";
        fight.fighters[0].name = "Self";
        fight.fighters[0].figure = 2;
    }
    // Reads the fight and own afresh on each call, so a test can change either between two plans.
    TalkWindowPlan Plan(const TalkSpeaker& s, bool running = true) { return PlanTalkWindow(fight, running, s, own); }
};

TEST_F(TalkFixture, PortraitBySpeakerAndText) {
    TalkSpeaker faced = npc;
    faced.face = 42;
    TalkPortrait ownFigure{TalkPortrait::OwnFigure, 2, {11, 12, 13}};
    TalkPortrait npcFigure;
    npcFigure.kind = TalkPortrait::NpcFigure;
    npcFigure.figure = 4100;
    TalkPortrait frame;
    frame.kind = TalkPortrait::OwnFrame;
    frame.set = 1;
    frame.group = 3;
    // 130 - 127 = 3.
    frame.frame = 3;  // sex code 2: the portrait number less 127
    struct Case {
        const char* what;
        uint16_t speaker;
        int32_t text;
        TalkSpeaker who;
        TalkPortrait portrait;
        std::string face;
    } cases[] = {
        {"the NPC's figure", 500, 777, npc, npcFigure, ""},
        {"the NPC's face picture", 500, 777, faced, {}, "f42"},
        {"the own character speaking", 38520, 777, npc, ownFigure, ""},
        {"a speaker without a record", 500, 777, TalkSpeaker{}, frame, ""},
        {"text 50475 shows the own frame whoever speaks", 500, 50475, faced, frame, ""},
    };
    // The order of precedence shows here: speaker 38520 gets the own figure although an NPC record
    // is passed, and text 50475 beats even a face picture.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fight.talkList[3] = {c.speaker, c.text, 0};
        const TalkWindowPlan plan = Plan(c.who);
        ASSERT_FALSE(plan.pictures.empty());
        EXPECT_EQ(std::tie(plan.pictures[0].picture, plan.pictures[0].x, plan.pictures[0].y),
                  std::make_tuple(std::string("TalkWin1"), 0, 460));
        // A face goes out as a second picture, so its case expects a default portrait; the other
        // cases have the window picture only.
        EXPECT_EQ(plan.portrait, c.portrait);
        if (c.face.empty()) {
            EXPECT_EQ(plan.pictures.size(), 1u);
        } else {
            ASSERT_EQ(plan.pictures.size(), 2u);
            EXPECT_EQ(std::tie(plan.pictures[1].picture, plan.pictures[1].x, plan.pictures[1].y),
                      std::make_tuple(c.face, 0, 400));
        }
    }
    // Sex code 1 takes the portrait number as it is.
    own.portrait = std::make_pair(1, 130);
    // The loop ended on text 50475, which shows the own frame by itself. An ordinary text makes
    // the missing record the reason for it.
    fight.talkList[3] = {500, 777, 0};
    const TalkPortrait first = Plan(TalkSpeaker{}).portrait;
    EXPECT_EQ(std::make_tuple(first.set, first.frame), std::make_tuple(0, 130));
}

TEST_F(TalkFixture, NameAndTextInYellowAfterTheName) {
    const auto texts = [](const TalkWindowPlan& p) {
        std::vector<std::tuple<std::string, int32_t, int32_t, uint8_t, uint16_t, int32_t>> out;
        for (const PanelDraw& d : p.texts) out.emplace_back(d.text, d.x, d.y, d.textKind, d.colour, d.lineStep);
        return out;
    };
    using T = std::tuple<std::string, int32_t, int32_t, uint8_t, uint16_t, int32_t>;
    // The line starts after the name: at 250 behind "Npc:", and 10 further, at 260, behind the one
    // byte longer "Self:".
    EXPECT_EQ(texts(Plan(npc)), (std::vector<T>{{"Npc:", 220, 500, 2, 0xFFE0, 22}, {"line", 250, 500, 2, 0xFFE0, 22}}));
    // The own character and a speaker without a record are named by the own fighter.
    fight.talkList[3].speaker = 38520;
    EXPECT_EQ(texts(Plan(npc))[0], T("Self:", 220, 500, 2, 0xFFE0, 22));
    fight.talkList[3].speaker = 500;
    EXPECT_EQ(texts(Plan(TalkSpeaker{}))[1], T("line", 260, 500, 2, 0xFFE0, 22));
}

TEST_F(TalkFixture, NothingOutsideTheTalkModesOrTheDialogue) {
    // Shows that the fixture's state does produce a plan, so the empty ones below come from the
    // value changed.
    EXPECT_FALSE(Plan(npc).texts.empty());
    EXPECT_TRUE(Plan(npc, false).pictures.empty());
    for (uint8_t mode : {0, 2, 5, 11, 19}) {
        fight.setup.mode = mode;
        EXPECT_TRUE(Plan(npc).pictures.empty()) << int(mode);
    }
    fight.setup.mode = 32;
    // No talkList entry is set up for this line number; the plan has to come back empty.
    fight.dialogueLine = 64;
    EXPECT_TRUE(Plan(npc).pictures.empty());
}

}  // namespace
