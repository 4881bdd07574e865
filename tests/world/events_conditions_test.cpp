// Event conditions against the own character and the scene clock.
#include <gtest/gtest.h>

#include "base/global.h"
#include "player/zor_role.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_directory.h"
#include "world/zor_scene.h"

namespace {

// The pack is made without archives, so each test hands it a condition directly. No scene or
// faction manager exists unless a test makes one.
class EventConditions : public ::testing::Test {
protected:
    TVosk_EventPack* pack = nullptr;
    Tzor_Role* role = nullptr;
    void SetUp() override {
        pack = &make<TVosk_EventPack>(TVosk_EventPack::NoArchives{});
        role = &make<Tzor_Role>();
    }
    void TearDown() override {
        // This also runs after tests that made no scene, so destroy has to accept that.
        destroy<Tzor_SceneCtrl>();
        destroy<Tzor_Role>();
        destroy<TVosk_EventPack>();
        // The hooks outlive the test, and a lambda left in them would keep references to locals
        // that are gone.
        TheEventWorldHooks() = {};
    }
    bool Check(const TVosk_Condition& c) {
        // CheckCondition works on the pack's copy and may change it; the caller's condition stays
        // as it was and can be checked again.
        pack->currentCondition = c;
        return pack->CheckCondition();
    }
    static TVosk_Condition Kind(uint8_t kind) {
        TVosk_Condition c;
        c.kind = kind;
        return c;
    }
};

TEST_F(EventConditions, ServerJudgedKindsPass) {
    for (uint8_t k : {0, 7, 10, 15, 19, 27, 28, 33, 200}) EXPECT_TRUE(Check(Kind(k))) << int(k);
}

TEST_F(EventConditions, AllAndAnyListKinds) {
    role->StoreAttr(60, 500);  // money
    role->SetSkill(1103, 40, 0);
    TVosk_Condition c = Kind(3);  // every entry equal
    c.attributes = {{60, 500}};
    c.skills = {{1103, 40, 0}};
    EXPECT_TRUE(Check(c));
    // The skill now differs (41 against 40) while the money still matches, which is what separates
    // kind 3 from kind 13.
    c.skills = {{1103, 41, 0}};
    EXPECT_FALSE(Check(c));
    c.kind = 13;  // any entry equal
    EXPECT_TRUE(Check(c));
    EXPECT_FALSE(Check(Kind(11)));  // any of nothing
    EXPECT_TRUE(Check(Kind(1)));    // all of nothing
}

TEST_F(EventConditions, WornItems) {
    // A worn entry of 0 asks nothing, 1 asks for an empty slot, and another value names the item
    // that must be worn. Entry 1 looks at equipment slot 6, entry 0 at slot 1.
    TVosk_Condition c = Kind(5);
    EXPECT_TRUE(Check(c));
    role->Equipment(6).item = 3001;
    c.worn[1] = 1;  // weapon slot must be empty
    EXPECT_FALSE(Check(c));
    c.worn[1] = 3001;
    EXPECT_TRUE(Check(c));
    c = Kind(5);
    c.worn[0] = 1;  // slot 1 empty: passes, and the value is spent
    EXPECT_TRUE(Check(c));
    // The spent value shows in the pack's copy; c.worn[0] is still 1.
    EXPECT_EQ(pack->currentCondition.worn[0], 0);
}

TEST_F(EventConditions, SceneClockBounds) {
    auto& scene = make<Tzor_SceneCtrl>();
    TVosk_Condition c = Kind(6);
    c.lower[1] = 3;
    c.upper[1] = 5;  // months counted from 1
    // The scene counts months from 0, so Month 2 is the third month and passes, while Month 5 is
    // the sixth and fails. Both bounds are inclusive.
    for (auto [month, passes] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {4, true}, {5, false}}) {
        scene.Month = uint8_t(month);
        EXPECT_EQ(Check(c), passes) << month;
    }
    c = Kind(6);
    c.lower[3] = 3;
    c.upper[3] = 5;  // hours counted from 0
    for (auto [hour, passes] : std::vector<std::pair<int, bool>>{{2, false}, {3, true}, {5, true}, {6, false}}) {
        scene.Shichen = uint8_t(hour);
        EXPECT_EQ(Check(c), passes) << hour;
    }
}

TEST_F(EventConditions, StatusPetsAndShips) {
    TVosk_Condition c = Kind(21);
    for (int32_t n : {0, 21}) {
        c.firstValue = n;
        EXPECT_FALSE(Check(c)) << n;
    }
    c.firstValue = 4;
    // With secondValue 0 the status must be off, so setting statuses[4] turns the result round.
    c.secondValue = 0;
    EXPECT_TRUE(Check(c));
    role->statuses[4] = 1;
    EXPECT_FALSE(Check(c));
    c = Kind(22);
    c.subKind = 1;
    c.comparison = 0;
    EXPECT_FALSE(Check(c));
    c.comparison = 3;  // equal
    c.firstValue = 0;
    EXPECT_TRUE(Check(c));
    // The hook reads this local by reference at the time of the check. Kinds 29 and 30 ask
    // opposite questions of it.
    bool aboard = true;
    TheEventWorldHooks().aboardShip = [&] { return aboard; };
    EXPECT_TRUE(Check(Kind(29)));
    EXPECT_FALSE(Check(Kind(30)));
}

TEST_F(EventConditions, SectPositionAndLifeSkill) {
    TVosk_Condition c = Kind(32);
    c.subKind = 1;
    c.firstComparison = 1;
    c.firstValue = 0;
    c.secondComparison = 3;
    c.secondValue = 2;
    EXPECT_FALSE(Check(c));  // no sect, though the first comparison holds
    role->SetSect(11);
    role->SetOwnId(700);
    EXPECT_FALSE(Check(c));  // no sect table known
    // The sect honours message names the first holders; only the first place counts, for any position.
    auto& sects = make<Tzor_FactionManager>();
    // Builds the message for sect 11 (0x0B) with two holders, each id in four bytes, low byte
    // first; 700 becomes BC 02 00 00. Only the first holder varies between calls.
    auto honours = [&](int32_t first) {
        std::string p{"\x01\x0B\x02", 3};
        for (int32_t id : {first, 9}) p += std::string{static_cast<char>(id & 0xFF), static_cast<char>((id >> 8) & 0xFF), 0, 0};
        (void)sects.ReadHonours(p);
    };
    honours(700);
    EXPECT_TRUE(Check(c));
    c.secondComparison = 1;  // positions 3..7
    c.secondValue = 3;
    EXPECT_TRUE(Check(c));
    c.secondComparison = 4;  // not holding position 3
    EXPECT_FALSE(Check(c));
    // The new message replaces the old leader, so the same condition that just failed now passes,
    // and the equal comparison fails.
    honours(701);  // another player leads the sect
    EXPECT_TRUE(Check(c));
    c.secondComparison = 3;
    EXPECT_FALSE(Check(c));
    // TearDown does not destroy this manager. The checks above are EXPECTs, which go on after a
    // failure, so this line is still reached; an ASSERT could leave the manager to later tests.
    destroy<Tzor_FactionManager>();

    c = Kind(32);
    c.subKind = 4;
    c.secondComparison = 3;
    c.secondValue = 7;
    // The entry holds group 1, skill 6 and the value 7, which equals secondValue under comparison
    // 3. The two numbers tried afterwards match no skill the character has, so they fail.
    role->lifeSkills[0] = {1, 6, 7, 0};
    c.firstValue = 21005;  // group 1, skill 6
    EXPECT_TRUE(Check(c));
    for (int32_t v : {21011, 19999}) {
        c.firstValue = v;
        EXPECT_FALSE(Check(c)) << v;
    }
}

}  // namespace
