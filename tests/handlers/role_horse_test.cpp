// The own horse's record: it fills the role and makes, renames or removes the own character's horse;
// an over-long name length is cut to the slot and a short record changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "handlers/routing.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "pets/handlers/role_horse.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "support/scripted_role_host.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t RoleHorseOwnId = 11;

std::string RoleHorseRecord(uint8_t kindByte, uint8_t nameLength, const std::string& name, uint16_t stamina,
                            uint16_t staminaMax, int32_t growth = 0) {
    std::string s(1, char(9));
    bytes::PutU8(s, kindByte);
    bytes::PutU8(s, nameLength);
    std::string slot = name;
    slot.resize(10, '\0');
    s += slot;
    bytes::PutU16(s, stamina);
    bytes::PutU16(s, staminaMax);
    bytes::PutI32(s, growth);
    s.append(2, '\x5A');
    return s;
}

class RoleHorse : public ::testing::Test {
protected:
    void SetUp() override {
        men->ownId = RoleHorseOwnId;
        men->AddMan(RoleHorseOwnId);
    }
    Tzor_Man& Own() { return *men->FindMan(RoleHorseOwnId); }

    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<Tzor_Role> role;
};

TEST_F(RoleHorse, RecordFillsTheRoleAndTheOwnHorse) {
    RouteMessage(172, RoleHorseRecord(3, 4, "Ruyi", 250, 900, 54321));
    EXPECT_EQ(role->mountKind, 3);
    EXPECT_EQ(role->mountName, "Ruyi");
    ASSERT_TRUE(Own().horse);
    EXPECT_EQ(Own().horse->kind, 2);
    EXPECT_EQ(Own().horse->stamina, 250);
    EXPECT_EQ(Own().horse->staminaMax, 900);
    EXPECT_EQ(role->mountGrowth, 54321);
    EXPECT_EQ(Own().horse->growth, 54321);

    // A length beyond the slot takes the ten bytes of the slot only.
    RouteMessage(172, RoleHorseRecord(6, 200, "abcdefghij", 1, 2));
    EXPECT_EQ(role->mountName, "abcdefghij");
    ASSERT_TRUE(Own().horse);
    EXPECT_EQ(Own().horse->kind, 5);

    RouteMessage(172, RoleHorseRecord(0, 0, "", 0, 0));
    EXPECT_EQ(role->mountKind, 0);
    EXPECT_FALSE(Own().horse);
}

TEST_F(RoleHorse, ShortRecordAndOtherSubCodesLeaveTheHorseAlone) {
    RouteMessage(172, RoleHorseRecord(2, 1, "a", 10, 20));
    std::string cut = RoleHorseRecord(4, 1, "b", 30, 40);
    cut.pop_back();
    EXPECT_THROW(HandleRoleHorseRecord(cut), RangeError);
    std::string other = RoleHorseRecord(4, 1, "b", 30, 40);
    other[0] = char(8);
    RouteMessage(172, other);
    EXPECT_EQ(role->mountKind, 2);
    ASSERT_TRUE(Own().horse);
    EXPECT_EQ(Own().horse->kind, 1);
    EXPECT_EQ(Own().horse->stamina, 10);
}

// The own horse's growth bar is the role's growth: the server's value tick (20, kind 4) wears it down by
// 4 while the horse is out, and the bar shortens with it.
TEST_F(RoleHorse, TheGrowthBarFollowsTheRolesGrowthAsItWears) {
    ScriptedRoleHost host;
    // Kind byte 3 grows to 69120: 1384 draws one pixel of the 50, 1380 none.
    RouteMessage(172, RoleHorseRecord(3, 4, "Ruyi", 250, 900, 1384));
    Tzor_Horse& horse = *Own().horse;
    platform::Surface back(800, 600);
    auto barStart = [&] {
        back.Fill(0);
        horse.DrawLabel(0, 0, back);
        const int32_t x0 = horse.x - 4 * static_cast<int32_t>(horse.GetName().size()), y0 = horse.y - 118;
        return back.PixelAt(x0 + 18, y0 + 46);
    };
    Own().PlaceAt(400, 400, 0);
    horse.PlaceAt(400, 400);
    EXPECT_EQ(barStart(), 0x07FF);
    std::string tick{char(4)};
    bytes::PutI32(tick, 0);
    bytes::PutI32(tick, 1);
    bytes::PutI32(tick, 0);
    RouteMessage(20, tick);
    EXPECT_EQ(role->mountGrowth, 1380);
    EXPECT_EQ(barStart(), 0);
}

}  // namespace
