// The character window's element panel as the client wires it: a battle array the own fighter lays and
// completes (226, read through the routing table) shows its bonus on the panel's lines; before it is complete,
// and outside a battle, the plain totals show.
#include <gtest/gtest.h>

#include "crafts/advanced_skill_links.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "battle/handlers/battle_messages.h"
#include "handlers/routing.h"
#include "itemwin/zor_itemform.h"
#include "player/zor_role.h"
#include "support/battle_door.h"
#include "ui/uipaint.h"

namespace {

struct EpwPainter : UiPainter {
    std::vector<std::string> texts;
    std::vector<UiRect> places;  // each caption's box: its place, 8 pixels a byte wide, one 15-pixel row high
    int32_t FindPic(std::string_view) override { return -1; }
    void DrawPic(int32_t, int32_t, int32_t, bool) override {}
    void DrawPicRect(int32_t, int32_t, int32_t, const UiRect&, bool) override {}
    bool IsOpaqueAt(int32_t, int32_t, int32_t) override { return false; }
    int32_t DrawText(int32_t, int32_t x, int32_t y, int32_t, uint16_t, uint16_t, int32_t, int32_t, std::string_view text,
                     bool) override {
        texts.emplace_back(text);
        places.push_back({x, y, x + 8 * static_cast<int32_t>(text.size()), y + 15});
        return y + 16;
    }
    int32_t TextWidth(int32_t, std::string_view text, int32_t) override { return 8 * int32_t(text.size()); }
    void FillRect(const UiRect&, uint16_t) override {}
    void DrawItemIcon(int32_t, int32_t, uint32_t, bool) override {}
};

struct ElementPanelWiring : ::testing::Test {
    static constexpr int32_t OwnId = 5001;
    ScopedBattleDoor battleDoor;  // the element panel reads the own battle array through the battle door
    Made<Tzor_Role> role;
    Made<Tmirv_HighLevelSkill> skills;
    void SetUp() override {
        WireAdvancedSkill();
        role->SetSkill(4127, 150, 1);
        role->SetAttribute(42, 500);  // the role's defence
    }
    void TearDown() override {
        UnwireAdvancedSkill();
        if (find<TKesh_Fight>()) destroy<TKesh_Fight>();
    }
    // The panel's defence line as the character window draws it.
    std::string DefenceLine() {
        EpwPainter paint;
        UiPainter* before = SetPainter(&paint);
        Tzor_ItemForm::Hooks().drawBonusTotals(0, 0, false, 0);
        SetPainter(before);
        for (const std::string& t : paint.texts)
            if (t.rfind("防"_gbk, 0) == 0 && t.size() == std::string("防"_gbk).size() + 5) return t.substr(t.size() - 5);
        return "?";
    }
    // The value the panel draws after a line's label (the caption is the label, then the value).
    std::string DrawnValue(const std::string& label, size_t width) {
        EpwPainter paint;
        UiPainter* before = SetPainter(&paint);
        Tzor_ItemForm::Hooks().drawBonusTotals(0, 0, false, 0);
        SetPainter(before);
        for (const std::string& t : paint.texts)
            if (t.rfind(label, 0) == 0 && t.size() == label.size() + width) return t.substr(label.size());
        return "?";
    }
    static std::string Record(uint8_t pattern, uint8_t place, uint8_t third) {
        std::string r;
        bytes::PutI32(r, OwnId);
        r += {static_cast<char>(pattern), static_cast<char>(place), static_cast<char>(third)};
        return r;
    }
};

TEST_F(ElementPanelWiring, TheOwnCompletedArrayShowsItsDefenceBonus) {
    EXPECT_EQ(DefenceLine(), "    0");  // no battle
    TKesh_Fight& fight = make<TKesh_Fight>();
    Human& own = fight.fighters[0];
    own.inUse = 1;
    own.id = OwnId;
    own.camp = 1;
    BattleHandleMessage(226, Record(1, 3, 2));  // array 4127 laid, not complete
    EXPECT_EQ(DefenceLine(), "    0");
    BattleHandleMessage(226, Record(1, 9, 2));  // complete, level byte 2
    EXPECT_EQ(DefenceLine(), "  746");          // 240 for art 4127 at 150, the role's 500, 3 x 2
    BattleHandleMessage(226, Record(0, 0, 0));  // taken up
    EXPECT_EQ(DefenceLine(), "    0");
}

// Each array the own fighter completes, its formation record read from the server's bytes through the
// routing table, raises the drawn line its effect names and no other.
TEST_F(ElementPanelWiring, EachCompletedArrayRaisesItsOwnDrawnLine) {
    role->SetSkill(4128, 200, 1);   // element bonus 100
    role->SetSkill(4130, 70, 1);    // attack bonus 150
    role->SetAttribute(41, 900);    // the role's attack
    TKesh_Fight& fight = make<TKesh_Fight>();
    Human& own = fight.fighters[0];
    own.inUse = 1;
    own.id = OwnId;
    own.camp = 1;
    struct Case {
        uint8_t pattern, level;
        std::string attack, defence, sunDefence, moonDefence, starDefence, sunAttack;
    } cases[] = {
        {1, 2, "    0", "  746", "   0", "   0", "   0", "   0"},  // 412701: 240 + 500 + 3 x 2
        {2, 3, "    0", "    0", " 103", " 103", " 103", "   0"},  // 412801: 100 + 3 on each element defence
        {3, 5, "    0", "    0", "   0", "   0", "   0", "   0"},  // 412901: no panel bonus
        {4, 1, " 1053", "    0", "   0", "   0", "   0", "   0"},  // 413001: 150 + 900 + 3 x 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pattern));
        ASSERT_TRUE(DispatchGuarded(226, Record(c.pattern, 9, c.level)));
        EXPECT_EQ(DrawnValue("攻"_gbk, 5), c.attack);
        EXPECT_EQ(DrawnValue("防"_gbk, 5), c.defence);
        EXPECT_EQ(DrawnValue("日防"_gbk, 4), c.sunDefence);
        EXPECT_EQ(DrawnValue("月防"_gbk, 4), c.moonDefence);
        EXPECT_EQ(DrawnValue("星防"_gbk, 4), c.starDefence);
        EXPECT_EQ(DrawnValue("日攻"_gbk, 4), c.sunAttack);
        ASSERT_TRUE(DispatchGuarded(226, Record(0, 0, 0)));  // taken up: the plain totals again
        EXPECT_EQ(DrawnValue("攻"_gbk, 5), "    0");
        EXPECT_EQ(DrawnValue("星防"_gbk, 4), "   0");
    }
}

// The ten lines as the bag window draws them: the attacks on the row 75 pixels down, the defences on the
// row 103 down, so that none reaches the page tabs 140 pixels down, and no caption runs into another
// (the ice totals, drawn unpadded, at six digits).
TEST_F(ElementPanelWiring, TheLinesKeepToTwoRowsAboveTheBagsTabsAndApartFromEachOther) {
    skills->totals.iceAttack = 123456;
    skills->totals.iceDefence = -98765;
    EpwPainter paint;
    UiPainter* before = SetPainter(&paint);
    Tzor_ItemForm::Hooks().drawBonusTotals(150, 30, false, 0);
    SetPainter(before);
    ASSERT_EQ(paint.places.size(), 10u);
    for (size_t i = 0; i < paint.places.size(); ++i) {
        const UiRect& r = paint.places[i];
        EXPECT_EQ(r.top, 30 + (i % 2 == 0 ? 75 : 103)) << GbkToUtf8(paint.texts[i]);
        for (size_t k = i + 1; k < paint.places.size(); ++k) {
            const UiRect& o = paint.places[k];
            const bool apart = r.right <= o.left || o.right <= r.left || r.bottom <= o.top || o.bottom <= r.top;
            EXPECT_TRUE(apart) << GbkToUtf8(paint.texts[i]) << " runs into " << GbkToUtf8(paint.texts[k]);
        }
    }
}

}  // namespace
