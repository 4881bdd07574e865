// The command panel's wired slots: a martial art's name and internal-force mask come from the martial-arts
// tables, and clearing the range marking leaves no mark around the own fighter.
#include <gtest/gtest.h>

#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/kesh_fight.h"
#include "martial/quen_kf_unit.h"

void WireBattlePanel(), UnwireBattlePanel();

namespace {

struct PanelWiring : ::testing::Test {
    std::vector<SkillAttrRecord> savedAttrs = SkillAttrs;
    void SetUp() override { WireBattlePanel(); }
    void TearDown() override {
        UnwireBattlePanel();
        SkillAttrs = savedAttrs;
    }
};

TEST_F(PanelWiring, SkillNameAndForceMaskComeFromTheMartialArtsTables) {
    Made<TQuen_KFManager> kf;
    kf->SkillNames.push_back({1234, "Palm"});
    SkillAttrRecord attr;
    attr.Number = 1234;
    attr.CommandValue = 0x0055;
    SkillAttrs.push_back(attr);
    TKesh_Fight::PanelHooks& h = TKesh_Fight::ThePanelHooks();
    EXPECT_EQ(h.skillName(1234), "Palm");
    EXPECT_EQ(h.forceMask(1234), 0x0055);
    // A martial art without a record allows nothing.
    EXPECT_EQ(h.forceMask(1299), 0);
    EXPECT_EQ(h.skillName(1299), "");
}

TEST_F(PanelWiring, ClearingTheRangeMarkingLeavesNoMarkAroundTheOwnFighter) {
    Made<TKesh_Fight> fight;
    fight->highestCell = 8;
    for (auto& d : fight->deployment) d.usable = 1;
    Human& own = fight->fighters[0];
    own.present = own.inUse = 1;
    own.row = own.column = 4;
    own.atRest = 1;
    own.moveRange = own.attackReach = 2;
    for (int32_t r = 2; r <= 6; ++r)
        for (int32_t c = 2; c <= 6; ++c) {
            BattleCell& cell = fight->Cell(r, c);
            cell.moveMark = cell.targetMark = cell.areaMark = 1;
        }
    fight->selectedCommand = 0;
    TheCommandButtonHooks().clearRangeMarking();
    for (int32_t r = 2; r <= 6; ++r)
        for (int32_t c = 2; c <= 6; ++c) {
            const BattleCell& cell = fight->Cell(r, c);
            EXPECT_EQ(cell.moveMark + cell.targetMark + cell.areaMark, 0) << r << "," << c;
        }
}

}  // namespace
