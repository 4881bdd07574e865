// The event counter and score boards: which texts a board shows from what the event messages (169) wrote,
// and the timed texts that clear themselves.
#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/routing.h"
#include "hud/event_texts.h"
#include "hud/zor_controlform.h"
#include "martial/quen_kf_unit.h"
#include "base/frametick.h"
#include "player/zor_role.h"
#include "world/zor_controlform_events.h"

namespace {

struct EventTexts : ::testing::Test {
    uitest::RecordingPainter painter;
    Made<Tzor_ControlForm> panel;
    Tzor_ControlEvents events;
    void SetUp() override {
        Tzor_ControlForm::scoreRankTexts = eventtexts::ScoreLevelTexts();
        panel->left = 0;
        panel->top = 600;
    }
    void TearDown() override {
        Tzor_ControlForm::scoreRankTexts.clear();
        EventTextSources& s = TheEventTextSources();
        s.battle = nullptr;
        s.managerCount = nullptr;
        s.campScores = nullptr;
    }
    std::vector<std::string> Board(int32_t kind, int32_t number, uint32_t now) {
        std::vector<std::string> out;
        for (const auto& t : ScoreBoardTexts(*panel, kind, number, now)) out.push_back(t.text);
        return out;
    }
};

TEST_F(EventTexts, RemainingCounterFollowsTheCityEventMessages) {
    Made<Tzor_ControlEvents> live;
    RouteMessage(169, bytes::Of({102, 37, 0}));
    struct Case {
        uint8_t side, active, kind, layout;
        int32_t items, y;
    };
    // Message 169/100 carries the event's map (side), whether it is active and the kind that names the
    // monsters. Kind 4 shows even while inactive, always at -60; kinds 1..3 only while active, higher in
    // layout 0; the map never names the monsters.
    for (const Case c : {Case{2, 1, 1, 0, 1, 500}, Case{4, 1, 3, 2, 1, 540}, Case{1, 0, 2, 0, 0, 0},
                         Case{3, 0, 4, 0, 1, 540}, Case{1, 1, 5, 0, 0, 0}, Case{4, 1, 0, 0, 0, 0}}) {
        RouteMessage(169, bytes::Of({100, c.side, c.active, c.kind}));
        panel->layoutState = c.layout;
        const auto t = RemainingCounterTexts(*panel, ControlEvents());
        ASSERT_EQ(static_cast<int32_t>(t.size()), c.items) << int(c.kind);
        if (!c.items) continue;
        EXPECT_EQ(t[0].y, c.y);
        EXPECT_EQ(t[0].x, 570);
        EXPECT_EQ(t[0].text, "剩余"_gbk + eventtexts::KindName(c.kind) + "：37"_gbk);
    }
    // The event's end clears its kind and count: nothing is left to show.
    RouteMessage(169, bytes::Of({100, 4, 1, 2}));
    RouteMessage(169, bytes::Of({100, 0}));
    EXPECT_TRUE(RemainingCounterTexts(*panel, ControlEvents()).empty());
    EXPECT_EQ(panel->EventValue, 0);
    EXPECT_TRUE(RemainingCounterTexts(*panel, nullptr).empty());
}

// The panel's event values as message 169 writes them: kills (121), score level (122), score (123), the
// verse game's start (124) and the life-skill lines (194).
TEST_F(EventTexts, BoardsShowWhatTheEventMessagesWrote) {
    Made<TQuen_KFManager> arts;
    arts->SkillNames = {{1005, "采矿"_gbk}, {1006, "钓鱼"_gbk}, {1007, "伐木"_gbk}};
    RouteMessage(169, bytes::Of({121, 12}));
    RouteMessage(169, bytes::Of({122, 2}));
    RouteMessage(169, bytes::Of({123, 0x84, 0x03}));  // 900
    RouteMessage(169, bytes::Of({124, 1}));           // the verse game, its countdown stopped
    const auto line = [](int32_t skill, uint16_t level, int32_t proficiency) {
        std::string r;
        bytes::PutI32(r, skill);
        bytes::PutU16(r, level);
        bytes::PutI32(r, proficiency);
        return r;
    };
    RouteMessage(169, bytes::Of({194}) + line(1005, 3, 120) + line(1006, 1, 0) + line(1007, 9, 4));
    RouteMessage(169, bytes::Of({194}) + line(1006, 2, 50));  // a known skill keeps its line
    TheEventTextSources().managerCount = [](EventTextSources::Count c) { return 10 + int32_t(c); };
    TheEventTextSources().campScores = [] { return std::array<int32_t, 3>{1, 2, 3}; };
    struct Case {
        int32_t kind, number;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {14, 211200, {"累积击杀的NPC数量:12"_gbk}},
        {14, 211400, {"累积分数:900 ≥900"_gbk}},
        {14, 251301, {"击杀数量:11"_gbk}},
        {14, 1713400, {"成功护送:12位村民逃离"_gbk, "「被杀死村民数量」:13"_gbk}},
        {14, 1736603, {"目前捡取火把:14/30"_gbk}},
        {23, 5, {"九霄剑盟:1"_gbk, "日月神教:2"_gbk, "五毒教:3"_gbk}},
        {26, 0,
         {"采矿"_gbk, "等级:3"_gbk, "熟练度:120"_gbk, "钓鱼"_gbk, "等级:2"_gbk, "熟练度:50"_gbk, "伐木"_gbk, "等级:9"_gbk,
          "熟练度:4"_gbk}},
        {28, 1739000, {"第1名:从缺"_gbk, "第2名:从缺"_gbk, "第3名:从缺"_gbk, "自 己:0"_gbk}},
        {28, 1739601, {}},
        {5, 9605, {}},
        {14, 999, {}},
        {7, 211200, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Board(c.kind, c.number, 0), c.texts) << c.kind << "/" << c.number;
    // The second line sits beside the first, the third under the first.
    const auto t = ScoreBoardTexts(*panel, 26, 0, 0);
    EXPECT_EQ(t[3].x, 420);
    EXPECT_EQ(t[3].y, 6);
    EXPECT_EQ(t[6].x, 10);
    EXPECT_EQ(t[6].y, 22);
}

// The slaying value (169/204) and the battle's top list (169/214) are the role's, as the contest
// messages set them; the board shows the entries that count.
TEST_F(EventTexts, KillBoardListsOnlyCountedEntries) {
    Made<Tzor_Role> role;
    RouteMessage(169, bytes::Of({204, 8, 0}));
    const auto entry = [](uint8_t place, uint8_t count, const std::string& name) {
        std::string e{static_cast<char>(place), static_cast<char>(count), 0, 0, 0, static_cast<char>(name.size()), 0};
        return e + name;
    };
    RouteMessage(169, std::string("\xD6\x02", 2) + entry(2, 4, "甲"_gbk) + entry(4, 0, "乙"_gbk));
    EXPECT_EQ(Board(5, 9606, 0), (std::vector<std::string>{"人斩值:8"_gbk, "2. 甲: 4"_gbk}));
    EXPECT_EQ(ScoreBoardTexts(*panel, 5, 9613, 0)[1].y, 228);
    EXPECT_EQ(Board(5, 9605, 0), (std::vector<std::string>{}));  // outside the headquarters battle's maps
}

TEST_F(EventTexts, VerseSlotsAndCountdownOf211400) {
    FrameTick = 1000;
    RouteMessage(169, bytes::Of({124, 1}));  // the verse game: the client picks the verse
    RouteMessage(169, bytes::Of({129}));     // the countdown starts now
    // Verse slots fill in the order the pairs come; a half-empty pair is kept but not shown, and only
    // eight characters exist.
    for (auto [a, b] : {std::pair<uint8_t, uint8_t>{1, 1}, {5, 0}, {3, 3}, {4, 4}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {2, 2}})
        RouteMessage(169, bytes::Of({127, a, b}));
    const int32_t verse = panel->PictureSet;
    ASSERT_GE(verse, 1);
    ASSERT_LE(verse, 20);
    std::vector<std::string> expected{"累积分数:0 ≥0"_gbk};
    for (int32_t j : {1, 3, 4, 5, 6, 7, 8}) expected.push_back(eventtexts::VerseCharacter(verse, j));
    auto texts = Board(14, 211400, 1000 + 12'999);
    EXPECT_EQ(texts, [&] { auto e = expected; e.push_back("12"); return e; }());
    EXPECT_EQ(ScoreBoardTexts(*panel, 14, 211400, 1000)[2].x, 160 + 40 * 3);
    EXPECT_EQ(Board(14, 211400, 1000 + 13'000), expected);  // the countdown ran out
    // A new verse game stops the countdown at once and clears the slots.
    FrameTick = 5000;
    RouteMessage(169, bytes::Of({129}));
    RouteMessage(169, bytes::Of({124, 1}));
    EXPECT_EQ(Board(14, 211400, 5000), std::vector<std::string>{"累积分数:0 ≥0"_gbk});
}

TEST_F(EventTexts, TimedMessageAndGuardCountdownOf1713300ClearThemselves) {
    FrameTick = 5000;
    RouteMessage(169, bytes::Of({133}));  // a two-second message
    EXPECT_EQ(Board(14, 1713300, 6999), std::vector<std::string>{"「川岛次郎施展『分身术法』」"_gbk});
    EXPECT_TRUE(Board(14, 1713300, 7000).empty());
    EXPECT_TRUE(panel->BannerText.empty());
    EXPECT_TRUE(Board(14, 1713300, 5000).empty());  // does not come back

    // The guard marks (137) set the guard state; the countdown runs from the guard's start (138).
    FrameTick = 15'000;
    RouteMessage(169, bytes::Of({137, 3, 4}));
    EXPECT_TRUE(Board(14, 1713300, 16'000).empty());
    FrameTick = 20'000;
    RouteMessage(169, bytes::Of({138}));
    EXPECT_EQ(Board(14, 1713300, 30'999), std::vector<std::string>{"10"});
    EXPECT_TRUE(Board(14, 1713300, 31'000).empty());
    EXPECT_EQ(panel->BossMarkState, 0);
    EXPECT_EQ(panel->BossMarkTime, 0u);
    EXPECT_EQ(panel->PairsD[0], Tzor_ControlForm::EventPair{});
    // Cleared, it stays gone until the server starts it again.
    EXPECT_TRUE(Board(14, 1713300, 21'000).empty());
}

// The Christmas-tree count stands 550 below the pigeon replay button's place on the panel: on the
// screen in every layout.
TEST_F(EventTexts, TheTreeCountFollowsTheReplayButton) {
    TheEventTextSources().managerCount = [](EventTextSources::Count c) { return c == EventTextSources::Trees ? 7 : 0; };
    panel->CyclePanelLayout();  // the layout button: the second message window hides, the buttons go low
    ASSERT_EQ(panel->layoutState, 1);
    const auto t = ScoreBoardTexts(*panel, 29, 0, 0);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "剩余圣诞树:7"_gbk);
    EXPECT_EQ(t[0].x, 596);
    EXPECT_EQ(t[0].y, 550 - 52);
}

TEST_F(EventTexts, DrawsCounterAndBoardWhileABattleExists) {
    Made<Tzor_ControlEvents> live;
    RouteMessage(169, bytes::Of({100, 1, 0, 4}));
    RouteMessage(169, bytes::Of({121, 3}));
    DrawEventTexts(*panel, 0);
    ASSERT_EQ(painter.texts.size(), 1u);
    EXPECT_EQ(painter.texts[0].font, 2);
    EXPECT_EQ(painter.texts[0].color, 0xFC00);
    painter.texts.clear();
    TheEventTextSources().battle = [] { return std::optional<std::pair<int32_t, int32_t>>({14, 211200}); };
    DrawEventTexts(*panel, 0);
    ASSERT_EQ(painter.texts.size(), 2u);
    EXPECT_EQ(painter.texts[1].text, "累积击杀的NPC数量:3"_gbk);
    EXPECT_EQ(painter.texts[1].x, 460);
}

TEST(EventTextTables, VerseAndKindNames) {
    EXPECT_EQ(eventtexts::VerseCharacter(20, 8), "江"_gbk);
    EXPECT_EQ(eventtexts::VerseCharacter(1, 1), "夫"_gbk);
    EXPECT_TRUE(eventtexts::VerseCharacter(21, 1).empty());
    EXPECT_TRUE(eventtexts::VerseCharacter(1, 9).empty());
    EXPECT_TRUE(eventtexts::VerseCharacter(0, 1).empty());
    EXPECT_EQ(eventtexts::KindName(3), "黄金猪"_gbk);
    EXPECT_TRUE(eventtexts::KindName(5).empty());
}

}  // namespace
