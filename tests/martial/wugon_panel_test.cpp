// The martial-arts panel: how the character's arts fall into the seventeen lists, the pages and tabs
// over them, the rows' marks and hot-key hints, and the requests a row click sends.
#include <gtest/gtest.h>

#include <algorithm>

#include "artwin/zor_wugonform.h"
#include "base/gbk.h"
#include "battle/kesh_fight.h"
#include "kf_fixture.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "support/battle_door.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"

namespace {

constexpr int32_t EquippedCode = 85;  // the role's attribute codes of the fifteen arts in use

SkillAttrRecord Attr(int32_t number, std::array<uint8_t, 3> categories, uint8_t special = 0, uint8_t ultimate = 0) {
    SkillAttrRecord r;
    r.Number = number;
    r.Categories = categories;
    r.SpecialClass = special;
    r.UltimateFlag = ultimate;
    return r;
}

class WugonPanel : public KfTest {
protected:
    ScopedBattleDoor battleDoor;  // the panel asks the battle door whether a battle runs
    void SetUp() override {
        KfTest::SetUp();
        savedAttrs = SkillAttrs;
        SkillAttrs = {
            Attr(1101, {1, 3, 0}),        // blade and sword
            Attr(2203, {6, 0, 0}),        // never on the inner-force page
            Attr(4032, {6, 12, 0}),       // agility only
            Attr(1201, {6, 0, 0}, 3),     // special class 3: special page only
            Attr(1301, {6, 0, 0}, 1),     // special class 1: inner force and special
            Attr(5501, {3, 0, 0}, 4, 1),  // ultimate (sword), special class 4
            Attr(5507, {1, 0, 0}, 0, 1),  // ultimate (blade)
            Attr(5506, {1, 0, 0}, 0, 1),  // ultimate outside the weapon table
        };
        for (int32_t a = 3001; a <= 3012; ++a) SkillAttrs.push_back(Attr(a, {3, 0, 0}));
        for (int32_t c = 1; c <= 15; ++c) SkillAttrs.push_back(Attr(7000 + c, {uint8_t(c), 0, 0}));
        kf().SkillNames = {{1101, "RiverBlade"}, {3001, "Sword1"}};
        panel = &make<Tzor_WugonForm>();
    }
    void TearDown() override {
        destroy<Tzor_WugonForm>();
        destroy<TKesh_Fight>();
        destroy<Tzor_ItemTable>();
        SkillAttrs = savedAttrs;
        KfTest::TearDown();
    }
    void LearnAll(std::initializer_list<uint16_t> arts) {
        int32_t slot = 0;
        for (uint16_t a : arts) {
            Learn(slot, a, static_cast<uint16_t>(11 + slot));
            ++slot;
        }
    }
    void Use(int32_t category, int32_t art) { role().StoreAttr(EquippedCode + category, art); }
    std::vector<uint16_t> List(int32_t l) const {
        return {panel->Lists[size_t(l)].begin(), panel->Lists[size_t(l)].begin() + panel->ListCounts[size_t(l)]};
    }
    void GoToList(int32_t list) {
        for (int32_t p = 0; p < panel->PageCount; ++p)
            if (panel->PageOrder[size_t(p)] == list) {
                panel->FirstTab = 0;
                while (p - panel->FirstTab >= Tzor_WugonForm::TabCount) panel->ScrollTabsDown();
                panel->SelectTab(p - panel->FirstTab);
                return;
            }
        FAIL() << "no page for list " << list;
    }
    // The requests [97][list][art] queued since the last call.
    std::vector<std::pair<int32_t, int32_t>> Sent() {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const std::string& m : state.TakeOutgoing())
            if (m.size() == 4 && uint8_t(m[0]) == 97)
                out.push_back({uint8_t(m[1]), uint8_t(m[2]) | uint8_t(m[3]) << 8});
        return out;
    }
    void EquipWeapon(uint8_t kind) {
        auto& items = make<Tzor_ItemTable>();
        std::string record(566, '\0');
        record[130] = char(0x10), record[131] = char(0x27);  // item 10000
        record[133] = char(kind);
        items.SetRecord(1, record);
        role().Equipment(6).item = 10000;
    }

    bool Noticed(const std::string& text) const {
        return std::find(notices.texts.begin(), notices.texts.end(), text) != notices.texts.end();
    }

    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    std::vector<SkillAttrRecord> savedAttrs;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender{10'000u};
    CapturedNotices notices;
    Tzor_WugonForm* panel = nullptr;
};

TEST_F(WugonPanel, NoArtsShowsTheEmptyPanelWithoutControls) {
    panel->RebuildSkillLists();
    EXPECT_EQ(panel->PageCount, 0);
    for (auto* t : panel->TabButtons) EXPECT_FALSE(t->visible);
    for (auto* r : panel->Rows) EXPECT_FALSE(r->visible);
    for (auto* b : {panel->tabUpButton, panel->tabDownButton, panel->previousButton, panel->nextButton,
                    panel->rowUpButton, panel->rowDownButton})
        EXPECT_FALSE(b->visible);
    panel->ClickRow(0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WugonPanel, ArtsFallIntoTheirLists) {
    LearnAll({1101, 2203, 4032, 1201, 1301, 5501, 9999});
    panel->RebuildSkillLists();
    EXPECT_EQ(List(0), (std::vector<uint16_t>{1101}));
    EXPECT_EQ(List(2), (std::vector<uint16_t>{1101}));
    EXPECT_EQ(List(5), (std::vector<uint16_t>{1301}));            // 2203, 4032 and class 3 stay off
    EXPECT_EQ(List(11), (std::vector<uint16_t>{4032}));
    EXPECT_EQ(List(15), (std::vector<uint16_t>{2203, 4032, 1201, 1301, 5501}));
    EXPECT_EQ(List(16), (std::vector<uint16_t>{5501}));           // not on the sword page
    // pages: 0, 2, 5, 11, 15, 16; the unknown art 9999 is nowhere
    EXPECT_EQ(panel->PageCount, 6);
    EXPECT_EQ(std::vector<int>(panel->PageOrder.begin(), panel->PageOrder.begin() + 6), (std::vector<int>{0, 2, 5, 11, 15, 16}));
    EXPECT_EQ(panel->RowTexts[0], "RiverBlade 11" + "级"_gbk);
}

TEST_F(WugonPanel, RowMarksFollowTheArtsInUse) {
    LearnAll({1101, 3001, 3002, 2203, 5501, 5507});
    Use(2, 3002);
    Use(7, 5501);  // an ultimate in any slot marks it on the ultimate page
    panel->RebuildSkillLists();
    EXPECT_EQ(panel->EquippedArts[16], 5501);
    GoToList(2);
    EXPECT_EQ(panel->SelectedRow[size_t(panel->CurrentPage)], 3);
    EXPECT_FALSE(panel->Rows[0]->selected);
    EXPECT_TRUE(panel->Rows[2]->selected);
    EXPECT_EQ(panel->Rows[2]->fontColor, 0xF800);
    GoToList(15);
    for (int r = 0; r < 2; ++r) EXPECT_TRUE(panel->Rows[size_t(r)]->selected);
    GoToList(16);
    EXPECT_EQ(panel->UltimateMarks, (std::vector<uint16_t>{5501, 0}));
    EXPECT_TRUE(panel->Rows[0]->selected);
    EXPECT_FALSE(panel->Rows[1]->selected);
}

TEST_F(WugonPanel, ClicksSendTheChoiceOrItsClearing) {
    LearnAll({1101, 3001, 3002, 2203, 5501, 5506});
    Use(2, 3001);
    Use(3, 5501);
    panel->RebuildSkillLists();
    GoToList(2);  // 1101, 3001, 3002
    panel->ClickRow(1);  // the art in use: cleared
    EXPECT_EQ(Sent(), (Pairs{{2, 0}}));
    EXPECT_FALSE(panel->Rows[1]->selected);
    panel->ClickRow(2);  // another art: chosen, the mark moves
    EXPECT_EQ(Sent(), (Pairs{{2, 3002}}));
    EXPECT_TRUE(panel->Rows[2]->selected);
    panel->ClickRow(0);
    EXPECT_EQ(Sent(), (Pairs{{2, 1101}}));
    EXPECT_FALSE(panel->Rows[2]->selected);
    EXPECT_TRUE(panel->Rows[0]->selected);
    panel->ClickRow(4);  // no entry there
    EXPECT_TRUE(Sent().empty());

    GoToList(15);
    panel->ClickRow(0);
    EXPECT_TRUE(Sent().empty());

    GoToList(16);  // 5501 (in use), 5506
    panel->ClickRow(0);  // clearing an ultimate goes to its weapon's list
    EXPECT_EQ(Sent(), (Pairs{{2, 0}}));
    panel->ClickRow(1);
    EXPECT_EQ(Sent(), (Pairs{{16, 5506}}));
    panel->ClickRow(1);  // 5506 has no weapon list: cleared here, nothing sent
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(panel->Rows[1]->selected);
}

TEST_F(WugonPanel, BattlesRefuseSomeChoices) {
    LearnAll({1101, 3001});
    panel->RebuildSkillLists();
    auto& fight = make<TKesh_Fight>();
    fight.battleKind = 9;
    panel->ClickRow(0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Noticed("自创武功时不能换武功"_gbk));
    fight.battleKind = 10;
    role().SetSect(19);  // this sect may only use its own arts (group 19) in a sect duel
    panel->ClickRow(0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Noticed("门派竞技不可用此武功"_gbk));
    role().SetSect(1);
    panel->ClickRow(0);
    EXPECT_EQ(Sent(), (Pairs{{0, 1101}}));
}

TEST_F(WugonPanel, TabsScrollOverTwelvePages) {
    std::initializer_list<uint16_t> arts = {7001, 7002, 7003, 7004, 7005, 7006, 7007, 7008, 7009, 7010, 7011, 7012};
    LearnAll(arts);
    panel->RebuildSkillLists();
    ASSERT_EQ(panel->PageCount, 12);
    EXPECT_FALSE(panel->tabUpButton->visible);
    EXPECT_TRUE(panel->tabDownButton->visible);
    panel->ScrollTabsDown();
    panel->ScrollTabsDown();
    EXPECT_EQ(panel->FirstTab, 2);
    EXPECT_TRUE(panel->tabUpButton->visible);
    EXPECT_FALSE(panel->tabDownButton->visible);
    panel->ScrollTabsDown();  // no further
    EXPECT_EQ(panel->FirstTab, 2);
    panel->SelectTab(9);
    EXPECT_EQ(panel->CurrentPage, 11);
    EXPECT_TRUE(panel->TabButtons[9]->current);
    EXPECT_EQ(panel->TabButtons[0]->hint, "剑法"_gbk);  // page 2 is list 2
    EXPECT_FALSE(panel->nextButton->visible);
    EXPECT_TRUE(panel->previousButton->visible);
    panel->RebuildSkillLists();  // page and tabs survive a rebuild
    EXPECT_EQ(panel->CurrentPage, 11);
    EXPECT_EQ(panel->FirstTab, 2);

    // Ten pages: no tab arrows; the tabs come back within the fewer pages.
    role().skills[10] = {};
    role().skills[11] = {};
    panel->RebuildSkillLists();
    EXPECT_EQ(panel->PageCount, 10);
    EXPECT_EQ(panel->CurrentPage, 0);
    EXPECT_EQ(panel->FirstTab, 0);
    EXPECT_FALSE(panel->tabUpButton->visible);
    EXPECT_FALSE(panel->tabDownButton->visible);
    EXPECT_FALSE(panel->previousButton->visible);
    EXPECT_TRUE(panel->nextButton->visible);
}

TEST_F(WugonPanel, ScrolledRowsCarryTheirHotKeyHintsAndReturnWhenTheListShrinks) {
    LearnAll({3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 3012});
    EquipWeapon(2);  // a sword: list 2
    make<TKesh_Fight>();
    panel->RebuildSkillLists();
    ASSERT_EQ(panel->PageOrder[0], 2);
    EXPECT_EQ(panel->Rows[0]->hint, "Ctrl+F1");
    EXPECT_EQ(panel->Rows[4]->hint, "Ctrl+F5");
    for (int i = 0; i < 5; ++i) panel->ScrollRowsDown();
    EXPECT_EQ(panel->RowOffset[0], 5);
    EXPECT_EQ(panel->Rows[0]->hint, "Ctrl+F6");
    EXPECT_EQ(panel->Rows[0]->caption, panel->RowTexts[5]);
    EXPECT_TRUE(panel->rowUpButton->visible);
    EXPECT_TRUE(panel->rowDownButton->visible);
    for (int i = 0; i < 5; ++i) panel->ScrollRowsDown();
    EXPECT_EQ(panel->RowOffset[0], 7);  // count - 5 is the last offset
    EXPECT_FALSE(panel->rowDownButton->visible);
    // The hot keys read the same lists; past the count there is nothing.
    EXPECT_EQ(panel->HotKeySkill(2, 11), 3012);
    EXPECT_EQ(panel->HotKeySkill(2, 12), 0);
    EXPECT_EQ(panel->HotKeySkill(17, 0), 0);

    for (size_t s = 4; s < 12; ++s) role().skills[s] = {};  // down to four arts: back to the first row
    panel->RebuildSkillLists();
    EXPECT_EQ(panel->RowOffset[0], 0);
    EXPECT_EQ(panel->HotKeySkill(2, 5), 0);
    EXPECT_FALSE(panel->Rows[4]->visible);
    EXPECT_FALSE(panel->rowUpButton->visible);
    EXPECT_FALSE(panel->rowDownButton->visible);

    destroy<TKesh_Fight>();  // out of battle: no hints
    panel->RebuildSkillLists();
    EXPECT_EQ(panel->Rows[0]->hint, "");
}

}  // namespace
