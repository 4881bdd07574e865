// The advanced-skill controller's answers to the stage helpers through the client's own helper host: the
// porter as the automatic supply, the saved activity read from the running practice, the porter and the
// owl, the burst-art question of an ancient weapon put on, and the literacy level of the note recording
// price.
#include <gtest/gtest.h>

#include <string>

#include "account/dask_form.h"
#include "app/helper_host.h"
#include "app/services_wiring.h"
#include "base/bytes.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "featurewin/npc_services.h"
#include "handlers/helper_host.h"
#include "handlers/helpers.h"
#include "handlers/routing.h"
#include "player/attribute_weapon_tables.h"
#include "player/guardians.h"
#include "player/zor_role.h"
#include "support/scoped_window_openers.h"
#include "ui/zor_cursor.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

struct AdvancedSlots : ::testing::Test {
    Made<Tzor_Role> role;
    Made<Tmirv_HighLevelSkill> skills;
    void SetUp() override { InstallHelperHost(nullptr); }
    void TearDown() override {
        UninstallHelperHost();
        HelperState() = {};
    }
};

TEST_F(AdvancedSlots, ThePorterIsTheAutomaticSupplyOnlyWhileItRuns) {
    struct Case { uint32_t check; uint8_t flag; bool on; };
    for (const Case& c : {Case{0, 1, false}, Case{500, 0, false}, Case{500, 1, true}, Case{500, 2, true}, Case{500, 3, false}}) {
        skills->porterCheck = c.check;
        skills->porterFlag = c.flag;
        EXPECT_EQ(TheHelperHost().AutoSupplyOn(), c.on) << c.check << " " << int{c.flag};
    }
}

TEST_F(AdvancedSlots, TheSavedActivityTakesTheOrdinaryPracticeThePorterAndTheOwl) {
    skills->practiceStart = 40;
    skills->practiceMode = 2;  // an ordinary book: skill 3 of the upper series
    skills->ordinarySkill = 3;
    skills->ordinarySeries = 1;
    skills->ordinaryBook = 0;
    skills->porterCheck = 77;
    skills->porterFlag = 2;
    skills->porterSlots[1] = {28007, 4, 9};
    skills->owlChoice = 2;
    ASSERT_TRUE(SaveActivity());
    const StageHelperState& s = HelperState();
    EXPECT_EQ(s.resumeKind, 8);
    EXPECT_EQ(s.resumeByte, 2);
    EXPECT_EQ(s.resumeTarget, 3);
    EXPECT_EQ(s.resumeMode, 1);
    EXPECT_EQ(s.resumeFlags, 2 | 8);
    EXPECT_EQ(s.savedSupplies[1].item, 28007);
    EXPECT_EQ(s.savedSupplies[1].value, 4);
    EXPECT_EQ(s.savedSupplies[1].byte, 9);
    EXPECT_EQ(s.savedSupplies[0].item, 0);
    EXPECT_EQ(s.resumeOwl, 2);

    // A second-table book is saved by its number; a called-back owl and a stopped porter add nothing.
    HelperState() = {};
    skills->ordinaryBook = 63200;
    skills->owlChoice = 4;
    skills->porterCheck = 0;
    ASSERT_TRUE(SaveActivity());
    EXPECT_EQ(HelperState().resumeTarget, 63200);
    EXPECT_EQ(HelperState().resumeFlags, 0);

    // With nothing running there is nothing to save.
    HelperState() = {};
    skills->practiceStart = 0;
    EXPECT_FALSE(SaveActivity());
    EXPECT_EQ(HelperState().resumeKind, 0);
}

// A work step armed on the pointer is saved with the pointer's stage and work kind once the character
// is seen gathering at the target.
TEST_F(AdvancedSlots, AnArmedPointerStepIsSavedWithItsStage) {
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_Cursor> pointer;
    men->ownId = 77;
    men->AddMan(77);
    if (players->IndexOfId(77) < 0) players->AddPlayer(77);
    pointer->hooks.workToolFound = [] { return true; };
    pointer->workKind = 2;
    std::string fishing;
    bytes::PutI32(fishing, 77);
    fishing += std::string{char(5), char(0)};
    RouteMessage(130, fishing);
    EXPECT_FALSE(SaveActivity()) << "nothing armed on the pointer";
    ASSERT_TRUE(pointer->StartSkillWork(1));  // a click on the target with the tool
    RouteMessage(130, fishing);               // seen working: the pointer's step 2
    ASSERT_TRUE(SaveActivity());
    EXPECT_EQ(HelperState().resumeKind, 2);
    EXPECT_EQ(HelperState().resumeMode, 2);
    EXPECT_EQ(HelperState().resumeSlot, 2);
}

TEST_F(AdvancedSlots, ARunningFurnaceWithItsServantIsSaved) {
    skills->remainingRuns = 12;
    skills->furnaceRow = 3;
    skills->servantHired = true;
    ASSERT_TRUE(SaveActivity());
    EXPECT_EQ(HelperState().resumeKind, 7);
    EXPECT_EQ(HelperState().resumeTarget, 3);
    EXPECT_EQ(HelperState().resumeMode, 12);
    EXPECT_EQ(HelperState().resumeFlags, 4);
}

TEST_F(AdvancedSlots, AWeaponWithAnUnsetBurstAttributeAsksForItsArt) {
    Made<TDask_Form> list;
    role->equipment[6] = {18121, 505, 30, 0};
    // The server's attribute weapon records: serial u16 at 0, item at 6, kinds at 9 and 11, art at 23.
    const auto record = [](uint16_t serial, uint16_t item, uint8_t kind2, uint16_t art) {
        std::string r(25, '\0');
        r[0] = static_cast<char>(serial & 0xFF), r[1] = static_cast<char>(serial >> 8);
        r[6] = static_cast<char>(item & 0xFF), r[7] = static_cast<char>(item >> 8);
        r[9] = 3, r[11] = static_cast<char>(kind2);
        r[23] = static_cast<char>(art & 0xFF), r[24] = static_cast<char>(art >> 8);
        return r;
    };
    AttributeWeaponTable& t = TheAttributeWeapons().second;
    t.MutableRecord(1) = record(505, 11180, 11, 0);  // another weapon with the same serial
    t.MutableRecord(2) = record(505, 18121, 11, 0);  // the weapon: burst without its art
    TheHelperHost().CheckEquippedWeapon(18121);
    EXPECT_EQ(list->title, "请设定『爆』搭配的武功"_gbk);
    EXPECT_EQ(list->userValue1, 505);

    // A burst with its art set, or an item that is not the one in hand, asks nothing.
    list->title.clear();
    t.MutableRecord(2) = record(505, 18121, 11, 1301);
    TheHelperHost().CheckEquippedWeapon(18121);
    t.MutableRecord(2) = record(505, 18121, 11, 0);
    TheHelperHost().CheckEquippedWeapon(18122);
    EXPECT_EQ(list->title, "");
    t.Clear();
}

TEST(LiteracyWiring, TheNoteRecordingPriceReadsTheRoleLiteracy) {
    Made<Tzor_Role> role;
    ScopedWindowOpeners openers;
    WireServices();
    role->StoreAttr(170, 35);
    ASSERT_TRUE(TheServiceHooks().literacyLevel);
    EXPECT_EQ(TheServiceHooks().literacyLevel(), 35);
    EXPECT_EQ(NoteRecordingCost(TheServiceHooks().literacyLevel()), NoteRecordingCost(35));
}

}  // namespace
