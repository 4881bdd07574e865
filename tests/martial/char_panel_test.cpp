// The character panels (pages, status lines, names, warnings, portraits), the stunt-point window and the
// small confirmation window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "artwin/char_portrait.h"
#include "artwin/info_panel_rules.h"
#include "artwin/rald_exchangepoint.h"
#include "artwin/rald_okcancelform.h"
#include "artwin/zor_infoform.h"
#include "artwin/zor_infoform2.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/routing.h"
#include "hud/zor_controlform.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

using namespace infopanel;

namespace charpaneltest {

// Each number is narrowed to one byte, so values above 0x7F such as 0x9B can be listed, and a 0 in
// the middle is kept because the bytes are pushed one by one rather than read from a C literal.
std::string CpWire(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

TEST(InfoPanelRules, PagesSkipByAdvancedModeAndStopAtTheLastPage) {
    struct Case {
        int32_t advanced, lastPage;
        std::vector<int32_t> forward;
    };
    // Each row gives the advanced number, the last page and the pages reached from 0. With 0 both
    // 6 and 7 are passed over, 1 and 11 open page 6, and 12 opens page 7 as well. In three rows
    // the last page stands twice, so one further step must stay there.
    const Case cases[] = {
        {0, 9, {0, 1, 2, 3, 4, 5, 8, 9, 9}},
        {1, 9, {0, 1, 2, 3, 4, 5, 6, 8, 9}},
        {11, 10, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 10}},
        {12, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}},
    };
    for (const Case& c : cases) {
        const uint8_t mode = AdvancedMode(c.advanced);
        std::vector<int32_t> seen{0};
        // The length of the expected list ends the loop, not the page number, so a step taken
        // while already on the last page is recorded too.
        for (int32_t p = 0; seen.size() < c.forward.size();) seen.push_back(p = NextPage(p, mode, c.lastPage));
        EXPECT_EQ(seen, c.forward) << "advanced " << c.advanced;
        // Back again: the same pages in reverse, down to 0 and no further.
        std::vector<int32_t> back{c.lastPage};
        // The loop ends when PrevPage brings p down to 0, so a PrevPage that stood still on a
        // higher page would hang it. Walking back visits the last page once, which is why its
        // repetition is removed from the expected list before the reversal.
        for (int32_t p = c.lastPage; p > 0;) back.push_back(p = PrevPage(p, mode));
        std::vector<int32_t> expected(c.forward.begin(), c.forward.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(back, expected) << "advanced " << c.advanced;
        EXPECT_EQ(PrevPage(0, mode), 0);
    }
}

// The result is a list of line codes: the set statuses in index order with 14 and 13 moved to the
// end, then 103 and 104 if the second argument holds a date, or 105 if the third does.
// StatusLineText needs the same array and dates again to fill in amounts and times.
TEST(InfoPanelRules, StatusListPutsFourteenThenThirteenLastAndDatesThePregnancy) {
    std::array<int16_t, 28> s{};
    s[13] = 40;
    s[14] = 2;
    s[27] = 1;
    s[1] = 1;
    // Dates count days, with the time as a fraction: 07:09 is minute 429, hence 429/1440. That
    // fraction has no exact binary form, so a DateText that merely cut it off could show 07:08.
    const double start = 45356 + (7 * 60 + 9) / 1440.0;  // 2024-03-05 07:09
    EXPECT_EQ(BuildStatusList(s, start, 0), (std::vector<int32_t>{1, 27, 14, 13, 103, 104}));
    EXPECT_EQ(BuildStatusList(s, 0, start), (std::vector<int32_t>{1, 27, 14, 13, 105}));
    EXPECT_TRUE(BuildStatusList({}, 0, 0).empty());
    EXPECT_EQ(DateText(start), "2024/3/5,07:09");
    EXPECT_EQ(StatusLineText(13, s, start, 0), "中毒程度 40"_gbk);
    EXPECT_EQ(StatusLineText(14, s, start, 0), "中了物品毒 2 单"_gbk);
    EXPECT_EQ(StatusLineText(104, s, start, 0), "(2024/3/5,07:09,开始怀孕)"_gbk);
    EXPECT_EQ(StatusLineText(105, s, 0, start), "(可怀孕时间:2024/3/5,07:09)"_gbk);
    EXPECT_EQ(StatusLineText(27, s, 0, 0), "寒毒"_gbk);
}

TEST(InfoPanelRules, SectWarningsFollowEachSectsBounds) {
    // The arguments are the sect, the kind of value and the value. For kind 1, sect 10 warns from
    // 2000 on, sect 25 from 2001, and sects 0 and 11 not even at 99999. Kind 4 is bounded from
    // below: sect 11 warns at -100 but not at -99.
    EXPECT_TRUE(SectWarning(10, 1, 2000));
    EXPECT_FALSE(SectWarning(10, 1, 1999));
    EXPECT_FALSE(SectWarning(25, 1, 2000));
    EXPECT_TRUE(SectWarning(25, 1, 2001));
    EXPECT_FALSE(SectWarning(0, 1, 99999));
    EXPECT_FALSE(SectWarning(11, 1, 99999));
    EXPECT_TRUE(SectWarning(15, 3, 2));
    EXPECT_FALSE(SectWarning(12, 3, 200));
    EXPECT_TRUE(SectWarning(11, 4, -100));
    EXPECT_FALSE(SectWarning(11, 4, -99));
    EXPECT_TRUE(SectWarning(19, 4, -1));
    EXPECT_FALSE(SectWarning(30, 4, -30000));
}

TEST(InfoPanelRules, AdvancedCaptionsPercentagesAndUnnamedNumbers) {
    // The arguments are level and experience. Nothing at level 0 gives an empty text, while a
    // single point there already counts as a started skill and shows 0 %.
    EXPECT_EQ(AdvancedPercent(6, 500), "50 %");
    EXPECT_EQ(AdvancedPercent(0, 0), "");
    EXPECT_EQ(AdvancedPercent(0, 1), "0 %");
    EXPECT_EQ(AdvancedPercent(65535, INT32_MAX), "4 %");  // 64-bit: no overflow at the extremes
    EXPECT_EQ(AdvancedCaption(0, 3), "织布"_gbk);
    EXPECT_EQ(AdvancedCaption(2, 11), "(月)厨师"_gbk);
    EXPECT_EQ(AdvancedCaption(1, 0), "");
    EXPECT_EQ(AdvancedCaption(1, 12), "");  // outside 1..11: no caption
    EXPECT_EQ(OfficialRankName(10), "百夫长"_gbk);
    EXPECT_EQ(OfficialRankName(11), "");
    EXPECT_EQ(RankName(5), "无"_gbk);
}

TEST(InfoPanelRules, PortraitsByFaceAndStatePicturesByStatus) {
    // Faces 3 and 130 agree in the last two numbers, since 130 - 127 = 3, but 11, 18, 139 and 140
    // follow no such offset, so each needs its own expectation. The first number follows the third
    // argument: 1 gives 0 and 2 gives 1.
    EXPECT_EQ(PortraitFor(130, 130, 2), (PanelPortrait{1, 1, 3}));
    EXPECT_EQ(PortraitFor(3, 3, 1), (PanelPortrait{0, 1, 3}));
    EXPECT_EQ(PortraitFor(11, 11, 1), (PanelPortrait{0, 4, 2}));
    EXPECT_EQ(PortraitFor(139, 139, 2), (PanelPortrait{1, 4, 4}));
    EXPECT_EQ(PortraitFor(18, 18, 1), (PanelPortrait{0, 4, 16}));
    EXPECT_EQ(PortraitFor(140, 140, 2), (PanelPortrait{1, 4, 11}));
    std::array<int16_t, 28> s{};
    // Without a status the second argument decides between 3 and 2. Status 2 overrides that with
    // 1, and status 20 gives 0 although status 2 is still set at the last check.
    EXPECT_EQ(StatePictureIndex(s, 0), 3);
    EXPECT_EQ(StatePictureIndex(s, 1), 2);
    s[2] = 1;
    EXPECT_EQ(StatePictureIndex(s, 1), 1);
    s[20] = 1;
    EXPECT_EQ(StatePictureIndex(s, 0), 0);
}

constexpr int32_t CpOwnId = 500;

// Members are built in the order they are declared, so link must precede commute, which takes its
// factory, and commute must precede view, which refers to it.
struct CharPanel : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_Role> role;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_FactionManager> sects;
    Made<Tzor_OrgManager> orgs;
    Made<Tzor_ControlForm> control;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    CharPanel() {
        role->id = CpOwnId;
        // The role, the man manager, the player list and the man list all get the same id, so that
        // lookups for the own character find an entry.
        men->ownId = CpOwnId;
        Tzor_Player* p = players->GetPlayer(players->AddPlayer(CpOwnId));
        p->name = "me";
        men->GetMan(men->AddMan(CpOwnId));
        role->StoreAttr(64, 1);
    }
    ~CharPanel() override {
        // Windows leave the manager before they are deleted. This happens in the destructor body
        // because manager is a member and is gone once the body has ended.
        for (Tzor_Form* f : std::initializer_list<Tzor_Form*>{find<Tzor_InfoForm>(), find<Tzor_InfoForm2>(),
                                                              find<Trald_ExchangePoint>(), find<Trald_OkCancelForm>()})
            if (f) manager->RemoveForm(f);
        if (find<Tzor_InfoForm>()) destroy<Tzor_InfoForm>();
        if (find<Tzor_InfoForm2>()) destroy<Tzor_InfoForm2>();
        if (find<Trald_ExchangePoint>()) destroy<Trald_ExchangePoint>();
        if (find<Trald_OkCancelForm>()) destroy<Trald_OkCancelForm>();
        manager->ProcessQueues();
    }
    // The panel is made and registered on the first call; later calls return the same window, so a
    // form is not added to the manager twice.
    Tzor_InfoForm& Panel() {
        if (!find<Tzor_InfoForm>()) {
            make<Tzor_InfoForm>();
            manager->AddForm(find<Tzor_InfoForm>());
        }
        return the<Tzor_InfoForm>();
    }
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
};

TEST_F(CharPanel, RefreshDecidesTheLastPageAndTheStatusLines) {
    Tzor_InfoForm& panel = Panel();
    panel.Refresh();
    EXPECT_EQ(panel.lastPage, 9);
    EXPECT_EQ(panel.statusLines[0]->caption, "无"_gbk);
    EXPECT_FALSE(panel.prevButton->visible);
    // Showing the window shows its children; only page 0's labels stay.
    panel.SetVisible(true);
    EXPECT_TRUE(panel.sex->visible);
    EXPECT_FALSE(panel.statusLines[0]->visible);
    EXPECT_FALSE(panel.prevButton->visible);

    // Five statuses: the four lines show the first four, in list order.
    for (int32_t k : {1, 2, 3, 13, 14}) role->statuses[static_cast<size_t>(k)] = 5;
    panel.Refresh();
    EXPECT_EQ(panel.statusLines[0]->caption, "醉"_gbk);
    EXPECT_EQ(panel.statusLines[2]->caption, "麻痹"_gbk);
    EXPECT_EQ(panel.statusLines[3]->caption, "中了物品毒 5 单"_gbk);

    // A third-tier skill adds page 10; the status lines then stay empty.
    role->lifeSkillTier3[4] = 3;
    role->lifeSkillTier3Exp[4] = 777;
    panel.Refresh();
    EXPECT_EQ(panel.lastPage, 10);
    for (auto* line : panel.statusLines) EXPECT_EQ(line->caption, "");
    EXPECT_EQ(panel.rows[10][4].name->caption, "猎人"_gbk);
    EXPECT_EQ(panel.rows[10][4].third->caption, "777");
    EXPECT_EQ(panel.rows[10][0].name->caption, "");

    // Turning to the end hides the next arrow; only page 10's labels show.
    while (panel.page != panel.lastPage) panel.NextPage();
    EXPECT_FALSE(panel.nextButton->visible);
    EXPECT_TRUE(panel.rows[10][4].name->visible);
    EXPECT_FALSE(panel.statusLines[0]->visible);
}

TEST_F(CharPanel, SectOrganisationAndWarningsFromTheDirectories) {
    Tzor_Faction* sect = sects->GetFaction(sects->AddFaction(10));
    // The mark's bracket takes one byte and 终身 four, which makes 24 + 5 = 29. Another two-byte
    // character would reach 31, so the cut falls at 29 and not in the middle of a character at 30.
    sect->name = "少林寺少林寺少林寺少林寺"_gbk;  // 24 bytes; the disciple mark takes it past 30
    sect->officers[2] = CpOwnId;                     // rank 2
    role->lifeDisciple = 1;
    role->SetSect(10);
    role->StoreAttr(55, 2000);
    role->SetOrganizationId(77);  // not in the directory
    Tzor_InfoForm& panel = Panel();
    // A marker text: organisation 77 cannot be looked up, and Refresh then has to leave the label
    // alone.
    panel.orgName->SetCaption("before");
    panel.Refresh();
    const std::string cut = panel.sectName->caption;
    EXPECT_LE(cut.size(), 30u);
    EXPECT_EQ(cut, "少林寺少林寺少林寺少林寺(终身"_gbk);  // whole characters only
    EXPECT_EQ(panel.sectRank->caption, "二阶"_gbk);
    EXPECT_EQ(panel.sectSkill->caption, "佛法"_gbk);
    EXPECT_EQ(panel.killAura->fontColor, Tzor_InfoForm::Red);
    EXPECT_EQ(panel.orgName->caption, "before");

    role->SetSect(90);  // past the built-in sects and not in the directory
    role->SetOrganizationId(0);
    panel.Refresh();
    // Attribute 55 still holds 2000, but sect 90 does not warn at it, so Refresh has to set white
    // again instead of leaving the earlier red.
    EXPECT_EQ(panel.killAura->fontColor, Tzor_InfoForm::White);
    EXPECT_EQ(panel.sectName->caption, "少林寺少林寺少林寺少林寺(终身"_gbk);  // unknown sect: kept
    EXPECT_EQ(panel.orgTitle->caption, "无"_gbk);
}

TEST_F(CharPanel, ValuesKeepTheirWidthsAndTheAdvancedPages) {
    // The caption joins the remainder stored here with the overflow units: 1 * 2,000,000,000 + 5 =
    // 2000000005.
    role->StoreAttr(43, 5);
    RouteMessage(50, bytes::Of({121, 1}));  // the server's overflow count: one unit of 2,000,000,000
    // This lies above INT32_MAX, so a signed 32-bit step on the way to the caption would show a
    // negative amount.
    role->StoreAttr(60, 4'000'000'000);
    // Grade 0, trade 3, level 6 and experience 500. Entry 0 appears in row 1 of page 6, one row
    // further down than its index.
    role->lifeSkills[0] = {0, 3, 6, 500};
    role->lifeSkills[12] = {3, 1, 0, 0};
    Tzor_InfoForm& panel = Panel();
    panel.Refresh();
    EXPECT_EQ(panel.combatExperience->caption, "2000000005");
    EXPECT_EQ(panel.money->caption, "4000000000");
    EXPECT_EQ(panel.advancedMode, 1);
    EXPECT_EQ(panel.rows[6][1].name->caption, "织布"_gbk);
    EXPECT_EQ(panel.rows[6][1].third->caption, "50 %");
    EXPECT_EQ(panel.vitals[4]->caption.substr(0, 2), "0/");
    EXPECT_EQ(role->Attr(50), 0);
}

TEST_F(CharPanel, MerchantPanelShowsTheFirstStatusAndStopsAtPageThree) {
    make<Tzor_InfoForm2>();
    Tzor_InfoForm2& panel = the<Tzor_InfoForm2>();
    manager->AddForm(&panel);
    panel.Refresh();
    EXPECT_EQ(panel.statusLine->caption, "");  // no "无" on the merchant's panel
    role->statuses[9] = 1;
    // Both statuses are set, but there is a single line, so it shows 9, the earlier one in the
    // list.
    role->statuses[13] = 4;
    role->commerceLevel = 300;
    panel.Refresh();
    EXPECT_EQ(panel.statusLine->caption, "昏迷"_gbk);
    EXPECT_EQ(panel.tradeSkills[1][0]->caption, "300");
    for (int i = 0; i < 5; ++i) panel.NextPage();
    EXPECT_EQ(panel.page, 3);
    EXPECT_FALSE(panel.nextButton->visible);
    for (int i = 0; i < 5; ++i) panel.PrevPage();
    EXPECT_EQ(panel.page, 0);
    EXPECT_FALSE(panel.prevButton->visible);
}

TEST_F(CharPanel, StuntServiceRefusesAFullSumUnlessTheThirdRebirthWidensIt) {
    // The sum equals the ordinary limit of 210, so nothing is left to give out. The third rebirth
    // raises the limit to 250, and the same points then leave room for 40.
    role->stuntPoints = {80, 80, 50, 0, 0};  // 210
    Trald_ExchangePoint::OpenFromService();
    EXPECT_EQ(find<Trald_ExchangePoint>(), nullptr);
    ASSERT_EQ(notes.texts.size(), 1u);
    EXPECT_EQ(notes.texts.back(), "无剩余绝技点数");
    role->thirdTurn = 1;
    Trald_ExchangePoint::OpenFromService();
    ASSERT_NE(find<Trald_ExchangePoint>(), nullptr);
    // Texts painted earlier are dropped, so a "/250" found afterwards comes from this Draw.
    painter.texts.clear();
    find<Trald_ExchangePoint>()->Draw();
    bool wide = false;
    for (const auto& t : painter.texts) wide = wide || t.text == "/250";
    EXPECT_TRUE(wide);
}

TEST_F(CharPanel, AddingAStuntPointNeedsLearningPointsRoomAndNoOpenConfirmation) {
    Trald_ExchangePoint::OpenFromService();
    Trald_ExchangePoint& w = the<Trald_ExchangePoint>();
    // Stunts are numbered from 1: number 1 stands at 79 and has room for one point, number 2 is at
    // its limit of 80. The step from 79 to 80 needs 16300 learning points, so 16299 is refused.
    role->stuntPoints = {79, 80, 0, 0, 0};
    role->StoreAttr(40, 16299);
    w.AddStuntPoint(1);
    EXPECT_EQ(notes.texts.back(), "学点不足");
    role->StoreAttr(40, 16300);
    w.AddStuntPoint(2);
    EXPECT_EQ(notes.texts.back(), "此绝技点数已达上限！");
    EXPECT_EQ(find<Trald_OkCancelForm>(), nullptr);
    w.AddStuntPoint(1);
    Trald_OkCancelForm* ask = find<Trald_OkCancelForm>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->value, 1);
    // Stunt 3 stands at 0 and has room, so the open confirmation is what stops it. The pending
    // value must stay 1, because Confirm sends it as the last byte.
    w.AddStuntPoint(3);  // a confirmation is open: nothing
    EXPECT_EQ(find<Trald_OkCancelForm>()->value, 1);
    ask->Confirm();
    EXPECT_EQ(find<Trald_OkCancelForm>(), nullptr);
    EXPECT_EQ(Sent(), std::vector<std::string>{CpWire({0x31, 0x1E, 1})});
}

TEST_F(CharPanel, SwitchConfirmationPutsTheSavedSwitchesBack) {
    control->reinforceSwitch = 1;
    control->activeSwitch = 0;
    auto open = [&] {
        Trald_OkCancelForm& ask = Trald_OkCancelForm::Instance();
        // The switches are saved before the window opens, because a press on a line changes the
        // control form at once and Cancel needs the old values to return to.
        ask.SaveSwitches(control->reinforceSwitch, control->activeSwitch);
        ask.Open(Trald_OkCancelForm::SwitchMode, 1, 0);
        return &ask;
    };
    auto toggleBoth = [&](Trald_OkCancelForm* ask) {
        for (int32_t line = 0; line < 2; ++line) {
            // The press goes one pixel inside the line's rectangle, and the manager's pointer is
            // moved to the same spot so that both agree.
            const UiRect r = ask->SwitchLineRect(line);
            manager->pointerX = r.left + 1;
            manager->pointerY = r.top + 1;
            ask->MouseDown(LeftButton, manager->pointerX, manager->pointerY);
        }
    };
    Trald_OkCancelForm* ask = open();
    toggleBoth(ask);
    EXPECT_EQ(control->reinforceSwitch, 0);
    EXPECT_EQ(control->activeSwitch, 1);
    ask->Cancel();
    EXPECT_EQ(control->reinforceSwitch, 1);
    EXPECT_EQ(control->activeSwitch, 0);
    EXPECT_TRUE(Sent().empty());
    // The closed window is dealt with here, before the next open() asks for an instance.
    manager->ProcessQueues();

    ask = open();
    toggleBoth(ask);
    ask->Confirm();
    // The last two bytes are the toggled values, reinforce 0 and active 1. Confirm sends them and
    // then puts the saved values back on the control form.
    EXPECT_EQ(Sent(), std::vector<std::string>{CpWire({0x9B, 0x3F, 0, 1})});
    EXPECT_EQ(control->reinforceSwitch, 1);  // until the server answers
    EXPECT_EQ(control->activeSwitch, 0);
}

}  // namespace charpaneltest
