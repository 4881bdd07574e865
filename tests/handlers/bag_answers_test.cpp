// The answers about the own bag: equip and unequip confirmations, the belt and medicine sub-codes of
// 184, the study answer, a learnt skill, tool wear and the timed effects of 93 kind 2.
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "handlers/bag_answers.h"
#include "items_fixture.h"
#include "player/effect_tables.h"

namespace {

using namespace itemstest;
using scenetest::OwnId;

struct BagAnswers : ItemBench {
    Made<TEffectManager> effects;
};

TEST_F(BagAnswers, EquipAndUnequipConfirmations) {
    role().equipment[6] = {11001, 0, 1, 18};
    role().AddItem(12183, 0, 2, 1);  // the swapped-out item waits in state 2
    HandleOwnWornItems(Id(OwnId) + std::string(1, char(6)) + Triple(11001, 0, 1));
    EXPECT_EQ(role().equipment[6].state, 0);
    EXPECT_EQ(Man(OwnId)->wornItems[6], 11001);
    HandleOwnWornItemsRemoved(Id(OwnId) + std::string(1, char(6)) + std::string(1, char(22)));
    // 12183 has no equipment slot byte in this table, so the release finds nothing; slot 2's notice
    // empties an empty slot.
    EXPECT_EQ(Held(12183, 2), 1);
    // Another character's entries go to the map display only.
    HandleOwnWornItems(Id(OtherId) + std::string(1, char(3)) + Triple(20001));
    EXPECT_EQ(Man(OtherId)->wornItems[3], 20001);
}

TEST_F(BagAnswers, BeltMedicineAndValueSubCodes) {
    std::string contents(1, char(17));
    for (uint16_t i = 0; i < 9; ++i) contents += Triple(static_cast<uint16_t>(28007 + i));
    HandleBagFeatureEvent(contents);
    EXPECT_EQ(role().belt[6].item, 28013);  // nine entries: the first seven fill the belt
    role().belt[0].state = 22;
    HandleBagFeatureEvent(std::string(1, char(18)) + Triple(28007));
    EXPECT_EQ(role().belt[0].state, 0);
    role().AddItem(45001, 0, 5, 1);
    HandleBagFeatureEvent(std::string(1, char(19)) + Triple(45001));
    EXPECT_EQ(Held(45001, 0), 1);
    std::string medicine{char(151)};
    bytes::PutU16(medicine, 20001);
    bytes::PutU16(medicine, 4);
    HandleBagFeatureEvent(medicine);
    EXPECT_EQ(role().GetMedicineCount(20001), 4);
    EXPECT_EQ(role().medicineBoxReceived, 1);
    medicine[0] = char(153);
    HandleBagFeatureEvent(medicine);
    EXPECT_EQ(role().GetMedicineCount(20001), -1);
    EXPECT_EQ(Held(20001), 4);  // taken out into the bag
    std::string value = std::string(1, char(3)) + Triple(45001) + std::string(2, '\0');
    bytes::PutU16(value, 77);
    HandleBagFeatureEvent(value);
    EXPECT_EQ(role().CountMatchingItems(45001, 77, 1), 1);
    EXPECT_THROW(HandleBagFeatureEvent(std::string(1, char(18)) + "abc"), RangeError);
}

TEST_F(BagAnswers, StudyAnswerSkillAndToolWear) {
    std::string study{char(0xEF), char(0x03)};  // skill 1007
    bytes::PutU16(study, 5);
    bytes::PutI32(study, 300);
    bytes::PutU16(study, 12);
    bytes::PutU16(study, 80);
    HandleStudyAnswer(study);
    EXPECT_EQ(role().GetSkillLevel(1007), 5);
    EXPECT_EQ(role().Attr(22), 80);
    EXPECT_THROW(HandleStudyAnswer(study.substr(0, 9)), RangeError);
    std::string skill;
    bytes::PutU16(skill, 1001);
    bytes::PutU16(skill, 3);
    bytes::PutI32(skill, 9);
    HandleLearntSkill(skill);
    EXPECT_EQ(role().GetSkillLevel(1001), 3);
    role().AddItem(45001, 0, 0, 5);
    HandleToolWear(Triple(45001, 0, 5) + std::string(1, char(4)));
    EXPECT_EQ(role().CountItemsWithUses(45001, 4), 1);
    HandleToolWear(Triple(45001, 0, 4) + std::string(1, char(0)));
    EXPECT_EQ(Held(45001), 0);
}

TEST_F(BagAnswers, TimedEffectsAddRemoveAndFlags) {
    std::string add{char(2), char(2), char(1), char(2)};
    for (int32_t number : {7, 8}) {
        bytes::PutI32(add, number);
        bytes::PutU8(add, 0);
        bytes::PutI64(add, 60'000);
        for (int32_t v : {1, 2, 3}) bytes::PutI32(add, v);
    }
    HandleTimedEffects(add);
    EXPECT_EQ(effects->GetCount(), 2);
    EXPECT_EQ(Notices().back(), "效果添加成功"_gbk);  // not in the effect table
    std::string end{char(2), char(2), char(3), char(1)};
    bytes::PutI32(end, 7);
    HandleTimedEffects(end);
    EXPECT_EQ(effects->FindEffect(7), nullptr);
    EXPECT_EQ(Notices().back(), "效果到达使用时间"_gbk);
    std::string flags{char(2), char(4)};
    bytes::PutI32(flags, 0x81);
    HandleTimedEffects(flags);
    EXPECT_TRUE(effects->TestEffectFlag(1, 7));
    add[3] = char(3);  // three entries announced, two there
    EXPECT_THROW(HandleTimedEffects(add), RangeError);
}

}  // namespace
