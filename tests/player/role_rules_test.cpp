// Item requirements and use preconditions, learnt skills and the medicine box, the vitals tick, study
// answers, timed effects and the stop conditions of automatic work.
#include "base/gbk.h"
#include "player/bag_fixture.h"
#include "player/effect_tables.h"
#include "player/sect_tables.h"
#include "world/zor_scene.h"

namespace {

using RoleRules = BagFixture;

// Tests the own role's rules on item use, skills, study and automatic work, mostly by writing
// attributes and item records directly and then checking the answer, the last notice or the
// requests sent. Requirement fills in an item record's condition, storing the code in four bytes
// so that a negative one survives. The automatic work tests replace the host's pointer, range and
// work calls with scripted ones, and a tool must be in the bag in state 4 before its click is
// tried. Notices and sent requests pile up within a test, so some steps clear them or compare
// their number.
void Requirement(std::string& r, int32_t code, uint16_t amount) {
    bytes::SetLE(r, itemrec::Requirement, static_cast<uint32_t>(code), 4);
    bytes::SetLE(r, itemrec::Amount, amount, 2);
}

TEST_F(RoleRules, RequirementCodesStayInsideTheirTable) {
    struct Case {
        int32_t code;
        uint16_t amount;
        bool meets;
    };
    // Group g keeps its level at code 100 + 2g and its proficiency at 101 + 2g, so group 3 uses
    // 106 and 107. Requirement codes 31 and 32 ask for these two.
    role->StoreAttr(100 + 2 * 3, 100);  // group 3 level
    role->StoreAttr(101 + 2 * 3, 50);   // group 3 proficiency
    // The amounts 100 and 50 are met exactly and fail at one more, so both limits are inclusive.
    // Code 33 asks for nothing, even with amount 999.
    const Case cases[] = {{0, 0, true},   {31, 100, true}, {31, 101, false}, {32, 50, true}, {32, 51, false},
                          {33, 999, true}, {-31, 1, false}, {151, 1, false}, {1031, 100, true}};
    uint16_t number = 60001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case gets an item number of its own, so no case reads the record of another.
        Item(number, 1, 0, 1, 0, [&](std::string& r) { Requirement(r, c.code, c.amount); });
        EXPECT_EQ(role->MeetsItemRequirements(number), c.meets);
        EXPECT_EQ(role->CheckItemUseConditions(number), c.meets);
        ++number;
    }
}

TEST_F(RoleRules, GenderSkillAndSatietyConditions) {
    Item(60100, 1, 0, 1, 0, [](std::string& r) { r[itemrec::Gender] = 2; });
    Item(60101, 1, 0, 1, 0, [](std::string& r) {
        bytes::SetLE(r, itemrec::Skill, 3607, 2);
        bytes::SetLE(r, itemrec::SkillLevel, 60, 2);
    });
    // The satiety effect, code 52 with amount 10, is in the second effect entry, so the check must
    // look past the first.
    Item(60102, 1, 0, 1, 0, [](std::string& r) {
        bytes::SetLE(r, itemrec::Effects, 40, 4);
        bytes::SetLE(r, itemrec::Effects + 8, 52, 4);
        bytes::SetLE(r, itemrec::Effects + 12, 10, 4);
    });
    role->StoreAttr(64, 1);
    EXPECT_FALSE(role->MeetsItemRequirements(60100));
    EXPECT_TRUE(role->CheckItemUseConditions(60101));  // never learnt: passes
    // Once the skill is known its level counts: 50 is below the 60 asked for, although not knowing
    // it at all passed.
    role->SetSkill(3607, 50, 1);
    EXPECT_FALSE(role->CheckItemUseConditions(60101));
    role->SetSkill(3616, 70, 1);
    EXPECT_TRUE(role->CheckItemUseConditions(60101));  // 3616 stands in
    // 90 + 10 = 100 is still allowed, while 91 + 10 = 101 is refused.
    role->StoreAttr(52, 90);
    EXPECT_TRUE(role->CheckItemUseConditions(60102));
    role->StoreAttr(52, 91);
    EXPECT_FALSE(role->CheckItemUseConditions(60102));
    EXPECT_EQ(notices.back(), "饱食度太高，无法食用"_gbk);
}

TEST_F(RoleRules, MedicineRowsAndSummonTokens) {
    role->StoreAttr(30, 200);
    role->StoreAttr(43, 20'000'000);
    EXPECT_TRUE(role->CheckMedicineUse(28315, 0, 1));
    role->StoreAttr(43, 20'000'001);
    EXPECT_FALSE(role->CheckMedicineUse(28315, 0, 1));
    EXPECT_EQ(notices.back(), "已超过使用之实战上限"_gbk);
    // Low byte first: 0x53 x 256 + 0x07 x 65,536 = 21,248 + 458,752 = 480,000.
    role->onlineRecord = {0x00, 0x53, 0x07, 0};  // 480,000 units
    // The counter may be 249 but not 250, so the last allowed use is the one that starts below the
    // limit.
    role->capEffectCounters[6] = 249;
    EXPECT_TRUE(role->CheckMedicineUse(48078, 0, 1));
    role->capEffectCounters[6] = 250;
    EXPECT_FALSE(role->CheckMedicineUse(48078, 0, 1));
    EXPECT_EQ(notices.back(), "该效果已达上限"_gbk);
    const size_t n = notices.size();
    EXPECT_FALSE(role->CheckMedicineUse(48079, 0, 1));
    // This refusal is silent, so the number of notices is compared; the last text would still be
    // the one from the step before.
    EXPECT_EQ(notices.size(), n);
    EXPECT_TRUE(role->CheckMedicineUse(37299, 0, 1));
    // The same call now fails because the first one already started the effect. This check changes
    // the role and cannot be repeated freely.
    EXPECT_FALSE(role->CheckMedicineUse(37299, 0, 1));
    EXPECT_EQ(notices.back(), "天命锤效果仍在"_gbk);

    Made<Tzor_SceneCtrl> scene;
    scene->sceneNumber = 1307;
    EXPECT_FALSE(role->CanUseSummonToken());
    EXPECT_EQ(notices.back(), "此场景无法使用此物品"_gbk);
    scene->sceneNumber = 1306;
    // With a cart and a ship both set, the cart's notice appears, so the cart is asked about
    // first.
    role->carriageId = 1;
    role->shipId = 1;
    EXPECT_FALSE(role->CanUseSummonToken());
    EXPECT_EQ(notices.back(), "坐马车时无法使用此物品"_gbk);
    const size_t m = notices.size();
    EXPECT_FALSE(role->CanPutOnShortcutBar(23046));
    EXPECT_EQ(notices.size(), m);
}

TEST_F(RoleRules, SectAndBookTables) {
    EXPECT_EQ(GetSectIndex(0), 0);
    EXPECT_EQ(GetSectIndex(101), 17);
    EXPECT_EQ(GetSectName(15), "华山派"_gbk);
    EXPECT_EQ(GetLevelBand(0), 0);
    // Band 1 includes level 100 and band 2 starts at 101. Level 0 and levels from 401 on have no
    // band and give 0.
    EXPECT_EQ(GetLevelBand(100), 1);
    EXPECT_EQ(GetLevelBand(101), 2);
    EXPECT_EQ(GetLevelBand(401), 0);
    EXPECT_EQ(GetRequiredSecretBook(57856), 57157);
    EXPECT_EQ(GetRequiredSecretBook(57857), 0);
    EXPECT_EQ(GetRequiredSecretBook(57861), 0);
    EXPECT_EQ(GetRequiredSecretBook(33630), 57248);
    EXPECT_EQ(GetRequiredSecretBook(57891), 57227);
    EXPECT_TRUE(IsUnexchangeableSecretBook(57058));
    EXPECT_TRUE(Tzor_Role::IsContestRestrictedItem(24127));  // a sect contest list item
}

TEST_F(RoleRules, SkillListsAndTheMedicineBox) {
    // Level 0 with some progress already counts as learnt.
    role->SetSkill(1001, 0, 5);
    EXPECT_TRUE(role->HasSkill(1001));
    role->SetSkill(1002, 4, 0);
    // 1 x 1 / 2 rounds down to level 0, so rescaling drops the skill. Code 85 named it and must be
    // cleared too, or it would point to a skill that is gone.
    role->SetSkill(1003, 1, 1);
    role->SetSkill(1004, 3, 1);
    // Its level would survive halving, 9 to 4, so it is not dropped for being too low.
    role->SetSkill(1050, 9, 1);  // dropped on rescaling
    role->StoreAttr(85, 1003);
    role->RescaleSkills(1, 2);
    EXPECT_FALSE(role->HasSkill(1003));
    EXPECT_FALSE(role->HasSkill(1050));
    EXPECT_EQ(role->Attr(85), 0);
    EXPECT_TRUE(role->TestSkillLevel(1004, 1, 2));
    role->SetSkill(1005, 201, 1);
    EXPECT_FALSE(role->TestSkillLevel(1005, 100, 3));
    // Code 180 gives the number of learnt skills, so the loop ends as soon as the list holds 50.
    // The next new skill is then turned away without an error.
    for (uint16_t s = 2000; role->Attr(180) < 50; ++s) role->SetSkill(s, 1, 1);
    role->SetSkill(3000, 1, 1);
    EXPECT_FALSE(role->HasSkill(3000));
    role->AddMedicine(28001, 3);
    role->AddMedicine(28001, 2);
    EXPECT_EQ(role->GetMedicineCount(28001), 5);
    role->TakeMedicine(28001, 5);
    // Taking the last piece removes the entry, and a medicine with no entry answers -1, not 0.
    EXPECT_EQ(role->GetMedicineCount(28001), -1);
    EXPECT_TRUE(role->IsMedicineBoxEmpty());
}

TEST_F(RoleRules, VitalsTickExamples) {
    // Clears attributes and statuses before each example, so that recovery and statuses from one
    // tick do not reach the next.
    auto fresh = [&] {
        role->attrs = {};
        role->statuses = {};
        role->StoreAttr(52, 50);
        role->StoreAttr(54, 50);
        role->StoreAttr(21, 100);
        role->StoreAttr(22, 50);
    };
    fresh();
    role->VitalsTick();
    // The gain is three tenths of code 21: 100 x 3 / 10 = 30, so 50 becomes 80.
    EXPECT_EQ(role->Attr(22), 80);
    fresh();
    role->statuses[7] = 1;
    role->VitalsTick();
    // Status 7 halves the gain from 30 to 15.
    EXPECT_EQ(role->Attr(22), 65);
    fresh();
    role->StoreAttr(52, 0);
    role->VitalsTick();
    EXPECT_EQ(role->Attr(22), 50);  // hungry: nothing recovers
    fresh();
    role->StoreAttr(43, 100);
    role->StoreAttr(28, 3);
    role->VitalsTick();
    EXPECT_EQ(role->Attr(52), 50);  // experience 100: no hunger yet
    EXPECT_EQ(role->Attr(27), 1);   // the minimum gain
    fresh();
    role->StoreAttr(21, 5);
    role->StoreAttr(22, 0);
    role->SetSect(26);
    role->StoreAttr(73, 50);  // bonus 1.05: 5 x 3 x 1.05 = 15.75 -> 16, / 10 = 1
    role->VitalsTick();
    EXPECT_EQ(role->Attr(22), 1);
    // Each tick takes 20 off this status and stops at zero: 25, then 5, then 0 and not -15.
    role->statuses[9] = 25;
    role->VitalsTick();
    EXPECT_EQ(role->statuses[9], 5);
    role->VitalsTick();
    EXPECT_EQ(role->statuses[9], 0);
}

TEST_F(RoleRules, StudyRequestsAndAnswers) {
    role->StoreAttr(26, 20);
    role->StoreAttr(170, 50);
    role->StudyItem(35041, 7, 3);
    // 50 still allows a request and 51 counts as finished, so this second call only gives a
    // notice.
    role->StoreAttr(170, 51);
    role->StudyItem(35041, 7, 3);
    EXPECT_EQ(notices.back(), "此书已阅读完毕"_gbk);
    role->StoreAttr(26, 15);
    role->StoreAttr(32, 10);
    role->StudyItem(35999, 7, 3);
    role->StoreAttr(32, 9);
    role->StudyItem(35999, 7, 3);
    EXPECT_EQ(notices.back(), "神不足"_gbk);
    // Just two of the four calls sent anything. For 35999 the last two numbers go out as 0,
    // whatever the caller passed.
    EXPECT_EQ(Joined(), "study 35041 7 3; study 35999 0 0");

    // The fields are skill, level, a third number, then the new values of codes 40 and 22, each
    // closed by an @ sign.
    role->ApplyStudyResult("1007@5@300@12@80@", false);
    EXPECT_EQ(role->GetSkillLevel(1007), 5);
    EXPECT_EQ(role->Attr(40), 12);
    EXPECT_EQ(role->Attr(22), 80);
    EXPECT_EQ(notices.back(), "研读后，目前的精：80"_gbk);
    role->ApplyStudyResult("8003@44@9@1@2@", true);
    // 8003 is not put in the skill list as 1007 was: its level goes to code 104, the level of
    // group 2.
    EXPECT_EQ(role->Attr(104), 44);
    // The last field is missing. All the fields are read before any is stored, so code 40 keeps
    // the 1 from the answer before and does not become 12.
    EXPECT_THROW(role->ApplyStudyResult("1007@5@300@12@", true), RangeError);
    EXPECT_EQ(role->Attr(40), 1);  // nothing stored from the cut answer
    // 70000 does not fit in 16 bits, so it is refused and not cut down to a smaller level.
    EXPECT_THROW(role->ApplyStudyResult("1007@70000@0@0@0@", true), RangeError);
}

TEST(TimedEffects, TheEffectFlagWordLivesOnTheRole) {
    TEffectManager m;
    Made<Tzor_Role> role;
    m.SetEffectFlags(1, 0x80);
    EXPECT_TRUE(m.TestEffectFlag(1, 7));
    EXPECT_FALSE(m.TestEffectFlag(0, 7));
    // The word has bits 0 to 31. Shifting a 32-bit value by 32 is undefined in C++, so this number
    // must be turned away first.
    EXPECT_FALSE(m.TestEffectFlag(1, 32));
    m.SetEffectFlags(2, 0);  // bit 0 of the kind clear: unchanged
    EXPECT_EQ(role->effectFlags, 0x80);
}

struct AutoWork : BagFixture {
    Made<Tzor_SceneCtrl> scene;
    int32_t pointer = 0;
    bool accepts = true;
    void SetUp() override {
        BagFixture::SetUp();
        ScriptedRoleHost& h = host;
        h.pointerMode = [this] { return pointer; };
        h.setPointerMode = [this](int32_t m) { pointer = m; };
        h.pointerMapPoint = [] { return std::pair<int32_t, int32_t>{100, 200}; };
        h.inWorkRange = [](int32_t, int32_t, uint16_t) { return true; };
        // Records the tool of every attempt in the shared list of sent requests, so the tests can
        // count the work cycles.
        h.tryWorkAt = [this](int32_t, int32_t, uint8_t, uint16_t, uint16_t tool) {
            sent.push_back("work " + std::to_string(tool));
            return accepts;
        };
        h.farmPlotAt = [](int32_t, int32_t) { return 0; };
    }
};

TEST_F(AutoWork, AWorkClickStartsAutomaticWorkUntilTheToolRunsOut) {
    const int32_t slot = Give(45001);
    role->Slot(3, slot).state = 4;
    role->BeginToolWork(45001, 0, 10);
    pointer = 21;
    role->OnWorkTargetClick();
    EXPECT_EQ(role->autoWorkKind, 2);
    EXPECT_EQ(role->autoMode, 2);
    EXPECT_EQ(pointer, 22);
    EXPECT_EQ(notices.back(), "自动做技能启动"_gbk);
    role->workProgress = 0;
    // True means the cycle ended by itself, false that the player broke it off.
    role->ContinueOrStopAutoWork(true);  // the tool is still there: next cycle
    EXPECT_EQ(Joined(), "work 45001; work 45001");
    // Removes the one tool still held in state 4, so the next cycle finds nothing to work with.
    role->RemoveItemsByState(45001, 4, 1);
    role->ContinueOrStopAutoWork(true);  // used up: stops without a word
    EXPECT_EQ(role->autoWorkKind, 0);
    // The last notice is still the one from the start, which shows that no stop text was added.
    EXPECT_EQ(notices.back(), "自动做技能启动"_gbk);
}

TEST_F(AutoWork, StopConditions) {
    // The player's own click stops with a text.
    role->autoWorkKind = 2;
    role->ContinueOrStopAutoWork(false);
    EXPECT_EQ(notices.back(), "取消自动"_gbk);
    EXPECT_EQ(role->autoWorkKind, 0);
    EXPECT_FALSE(role->StartAutoWorkCycle(2));
    // Kind 1 with the material left but the tool used up.
    Give(40001);
    role->autoWorkKind = 1;
    role->autoMaterial = 40001;
    // No 45014 has been given yet, so the tool is missing while the material is there. Unlike kind
    // 2 in the test above, this stop does give a text.
    role->autoTool = 45014;
    notices.clear();
    role->ContinueOrStopAutoWork(true);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "取消自动"_gbk);
    // A fifth-page item is never found, which stops the work.
    role->autoWorkKind = 2;
    role->workTool = 50060;
    Give(50060);
    EXPECT_FALSE(role->StartAutoWorkCycle(2));
    EXPECT_EQ(role->autoWorkKind, 0);
    // A farm tool clicked outside every plot stays armed.
    const int32_t slot = Give(45014);
    role->Slot(3, slot).state = 4;
    role->BeginToolWork(45014, 0, 10);
    pointer = 21;
    sent.clear();
    role->OnWorkTargetClick();
    EXPECT_TRUE(sent.empty());
    // State 4 is kept, so the player can click again on a real plot without picking the tool anew.
    EXPECT_EQ(role->Slot(3, slot).Code(), 4);
    // Clicking in an interior releases the tool without a text.
    scene->sceneKind = 1;
    role->Slot(3, slot).state = 4;
    role->workTool = 45001;
    const int32_t tool = Give(45001);
    role->Slot(3, tool).state = 4;
    role->OnWorkTargetClick();
    EXPECT_EQ(role->Slot(3, tool).Code(), 0);
}

}  // namespace

namespace {

TEST_F(AutoWork, CombineItemsSuitTheirNpcsAndACombineClickOpensItsWindow) {
    uint16_t npc = 41010;
    std::vector<std::pair<uint16_t, bool>> opened;
    ScriptedRoleHost& h = host;
    // Reads npc by reference, so assigning to it later changes which NPC is under the pointer.
    h.npcKindUnderPointer = [&] { return npc; };
    h.inCombineRange = [](int32_t, int32_t) { return true; };
    h.openComposeWindow = [&](uint16_t category, bool chooser) { opened.emplace_back(category, chooser); };
    const int32_t slot = Give(45001);
    role->Slot(3, slot).state = 4;
    role->BeginCombineTargeting(45003, 0, 10);
    EXPECT_TRUE(role->IsCombineItemForTarget());
    npc = 41037;
    EXPECT_FALSE(role->IsCombineItemForTarget());
    pointer = 24;
    role->OnCombineTargetClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::pair<uint16_t, bool>{41010, false}));
    role->combineItem = 45025;
    npc = 41008;
    role->OnCombineTargetClick();
    // The window's category need not be the NPC's own number: item 45025 at NPC 41008 opens 41002,
    // this time with the chooser.
    EXPECT_EQ(opened.back(), (std::pair<uint16_t, bool>{41002, true}));
    // Out of range: the held item is released.
    h.inCombineRange = [](int32_t, int32_t) { return false; };
    role->BeginCombineTargeting(45001, 0, 10);
    pointer = 24;
    role->OnCombineTargetClick();
    EXPECT_EQ(notices.back(), "距离太远，无法合成物品"_gbk);
    // Giving up on distance also clears state 4, so the item does not stay locked in the bag.
    EXPECT_EQ(role->Slot(3, slot).Code(), 0);
}

}  // namespace
