// Pets and mercenaries of the own character: records, removal, skill levels, capacity, comparisons.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "base/global.h"
#include "player/zor_role.h"
#include "player/pet_services.h"

namespace {

// Checks how the role keeps its pets and mercenaries, and the plain tables that turn experience
// and mood values into levels and moods. Records sit in slots counted from 1, four for mercenaries
// and five for pets, and currentPet and currentMercenary choose the slot that getters and setters
// work on. Changes leave the role on two ways that the fixture records: petChanged fills mirrored,
// and MercenaryChanged raises a counter. Both are installed in SetUp and removed in TearDown,
// because they refer to this fixture.
struct PetBench : ::testing::Test {
    Made<Tzor_Role> role;
    std::vector<std::string> mirrored;
    // The pets slice's answer to whether the pet carries its load item.
    struct LoadItem final : PetServices {
        bool carried = false;
        int mercenaryChanges = 0;
        bool PetCarriesLoadItem() const override { return carried; }
        void MercenaryChanged() override { ++mercenaryChanges; }
    } pets;
    bool& loadItem = pets.carried;
    void SetUp() override {
        PetHooks& h = ThePetHooks();
        h = PetHooks{};
        // A change is noted as field name and new value run together, so tameness set to 9 becomes
        // "tameness9".
        h.petChanged = [this](const char* f, int64_t v, const std::string&) { mirrored.push_back(f + std::to_string(v)); };
        PetServicesSlot().Install(&pets);
    }
    void TearDown() override {
        ThePetHooks() = PetHooks{};
        PetServicesSlot().Install(nullptr);
    }
};

TEST(PetTables, SkillLevelsFromExperience) {
    // Levels end at 100, reached with 1050 experience; more adds nothing, and a negative value
    // counts as 0.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {4, 4}, {5, 5}, {10, 7}, {15, 10}, {20, 11},
                                                 {1049, 99}, {1050, 100}, {1051, 100}, {999999, 100}, {-5, 0}};
    for (auto [exp, level] : cases) EXPECT_EQ(PetSkillLevel(exp), level) << exp;
    // The innate levels step at 150 and 600: 149 is still 1 and 599 still 2.
    const std::pair<int32_t, int32_t> innate[] = {{0, 0}, {149, 1}, {150, 2}, {600, 3}, {599, 2}};
    for (auto [exp, level] : innate) EXPECT_EQ(PetInnateSkillLevel(exp), level) << exp;
}

TEST(PetTables, NamesInnateSkillsAndMoods) {
    std::string name = "keep";
    // An unknown skill returns false and leaves the caller's string untouched, which the preset
    // "keep" shows.
    EXPECT_FALSE(PetSkillName(50062, name));
    EXPECT_EQ(name, "keep");
    EXPECT_TRUE(PetSkillName(50061, name));
    EXPECT_EQ(GbkToUtf8(name), "厨师");
    EXPECT_EQ(PetInnateSkill(52007), 50056);
    EXPECT_EQ(PetInnateSkill(52019), 50053);
    EXPECT_EQ(PetInnateSkill(52008), 0);
    // The moods change between 24 and 25, 49 and 50, and 75 and 76. Above 100 there is no mood and
    // the answer is -1.
    const std::pair<int32_t, int32_t> moods[] = {{0, 3}, {24, 3}, {25, 4}, {49, 4}, {50, 0}, {75, 0}, {76, 2}, {100, 2}, {101, -1}};
    for (auto [v, m] : moods) EXPECT_EQ(PetMoodFromValue(v), m) << v;
}

TEST_F(PetBench, RemovingMovesWholeRecords) {
    for (int i = 1; i <= 4; ++i) role->mercenaries[i] = {"m" + std::to_string(i), i, 0, static_cast<uint16_t>(i)};
    for (int i = 1; i <= 4; ++i) role->mercenaries[i].state = 1;
    EXPECT_TRUE(role->HasMaxMercenaries());
    // Slots 3 and 4 each move down one as whole records, and slot 4 is emptied, state included, so
    // the role is no longer full.
    role->RemoveMercenary(2);
    EXPECT_EQ(role->mercenaries[2].name, "m3");
    EXPECT_EQ(role->mercenaries[3].name, "m4");
    EXPECT_EQ(role->mercenaries[4].name, "");  // the freed last slot keeps nothing of the moved record
    EXPECT_EQ(role->mercenaries[4].state, 0);
    EXPECT_FALSE(role->HasMaxMercenaries());

    for (int i = 1; i <= 5; ++i) {
        role->pets[i].kind = 52000 + i;
        role->pets[i].money = 100 * i;
        role->pets[i].skills[0].experience = 10 * i;
        role->pets[i].state = 1;
    }
    role->currentPet = 1;
    // 0 stands for the current pet, here slot 1, so 52002 moves into its place.
    role->RemovePet(0);  // the current one
    EXPECT_EQ(role->pets[1].kind, 52002);
    EXPECT_EQ(role->pets[1].money, 200);  // its money goes with it, never to another pet
    EXPECT_EQ(role->pets[1].skills[0].experience, 20);
    EXPECT_EQ(role->pets[5].state, 0);
    EXPECT_EQ(role->CountActivePets(), 4);
    EXPECT_FALSE(role->HasMaxPets());
    // A slot past the fifth is ignored.
    role->RemovePet(7);
    EXPECT_EQ(role->CountActivePets(), 4);
}

TEST_F(PetBench, CurrentSlotGuardsGettersAndSetters) {
    role->pets[2].strength = 30;
    role->pets[2].stamina = 32;
    role->pets[2].sick = 1;
    // No pet is chosen yet: the load is 0, the comparison fails, and the setter reports no change.
    EXPECT_EQ(role->GetPetMaxLoad(), 0);
    EXPECT_FALSE(role->ComparePetValue(6, 1, 0));
    role->SetPetField(1, 9);
    EXPECT_TRUE(mirrored.empty());
    role->currentPet = 2;
    EXPECT_EQ(role->GetPetMaxLoad(), 10);
    loadItem = true;
    EXPECT_EQ(role->GetPetMaxLoad(), 30);
    role->SetPetField(1, 9);
    EXPECT_EQ(mirrored, (std::vector<std::string>{"tameness9"}));
    // Slot 6 lies just past the five pets, so the getter answers 0 and does not read beyond them.
    role->currentPet = 6;
    EXPECT_EQ(role->GetPetField(1), 0);
    role->currentMercenary = 5;
    role->SetMercenaryLevel(3);
    EXPECT_EQ(role->GetMercenaryLevel(), 0);
    EXPECT_EQ(pets.mercenaryChanges, 0);  // no mercenary in slot 5: the companion keeps its looks
    role->currentMercenary = 1;
    role->SetMercenaryLevel(3);
    EXPECT_EQ(role->GetMercenaryLevel(), 3);
    EXPECT_EQ(pets.mercenaryChanges, 1);
}

TEST_F(PetBench, ComparisonsOnTheCurrentPet) {
    role->currentPet = 1;
    role->pets[1].strength = 40;
    role->pets[1].sick = 1;
    role->pets[1].growth = 70000;
    struct Case { int32_t code, cmp; int64_t value; bool result; };
    // Comparison 1 includes equality, since 40 against 40 holds, as does 3, while 2 and 4 fail.
    // Field 12 and comparison 5 are unknown and give false.
    const Case cases[] = {
        {6, 1, 40, true}, {6, 2, 40, false}, {6, 3, 40, true}, {6, 4, 40, false}, {2, 1, 69999, true},
        {9, 1, 1, true}, {9, 2, 1, true}, {9, 3, 0, false}, {9, 4, 0, true}, {12, 1, 0, false}, {6, 5, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(role->ComparePetValue(c.code, c.cmp, c.value), c.result) << c.code << "/" << c.cmp;
    role->SetPetMoodFromValue(1, 50);
    EXPECT_EQ(role->pets[1].mood, 0);
    // 101 has no mood, so the setter keeps the earlier 0 and does not store -1.
    role->SetPetMoodFromValue(1, 101);
    EXPECT_EQ(role->pets[1].mood, 0);
    role->SetPetSickFlag(1, 2);
    EXPECT_EQ(role->pets[1].sick, 1);
    // Fourteen letters are cut to the first ten.
    role->SetPetName("abcdefghijklmn");
    EXPECT_EQ(role->GetPetName(), "abcdefghij");
}

}  // namespace
