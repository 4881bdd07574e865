// What characters wear and do, as the client runs it against the practice server: worn items reach the
// drawn looks of another player and of the own character, and the end of the player's automatic work
// (an idle state when the next cycle cannot start) stops the role's work and puts the pointer back.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/routing.h"
#include "hud/zor_noteform.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

using roadpeer::Raw;

std::string WwId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

// One worn-item entry: slot kind, item number, value, uses.
std::string WwEntry(uint8_t slot, uint16_t item, uint16_t value = 0, uint8_t uses = 0) {
    std::string s(1, static_cast<char>(slot));
    bytes::PutU16(s, item);
    bytes::PutU16(s, value);
    s.push_back(static_cast<char>(uses));
    return s;
}

struct WornRoad : GameRoad {
    roadpeer::SecondPlayer second;
    std::unique_ptr<Made<Tzor_Cursor>> cursor;
    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
    }
    void TearDown() override {
        cursor.reset();
        GameRoad::TearDown();
    }
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
        second.Start(server.Port());
        ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && the<Tzor_ManManager>().FindMan(second.ownId); }));
        ASSERT_TRUE(RunUntil([&] { return Routed(123) >= 1; }));  // the bag is in
    }
    bool Noticed(const std::string& text) const {
        for (const auto& n : the<Tzor_NoteForm>().notices)
            if (n.text.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(WornRoad, WornItemsOfAnotherPlayerAreDrawnAndComeOffByGroupOrSlot) {
    EnterBoth();
    Tzor_Man* other = the<Tzor_ManManager>().FindMan(second.ownId);
    ASSERT_NE(other, nullptr);
    // Kinds 1, 3 and 6 are the drawn looks; kind 2 is kept but not drawn; 255 changes nothing on others.
    ASSERT_TRUE(DispatchGuarded(23, WwId(second.ownId) + WwEntry(1, 11001, 7, 2) + WwEntry(3, 13001) +
                                        WwEntry(6, 16001) + WwEntry(2, 12001) + WwEntry(255, 11002)));
    EXPECT_EQ(other->looks, (std::array<int16_t, 3>{11001, 13001, 16001}));
    EXPECT_EQ(other->wornValues[0], 7);
    EXPECT_EQ(other->wornItems[2], 12001);
    // Byte 23 clears slot 3, byte 1 slot 1.
    ASSERT_TRUE(DispatchGuarded(24, WwId(second.ownId) + Raw({23, 1})));
    EXPECT_EQ(other->looks, (std::array<int16_t, 3>{0, 0, 16001}));
    ASSERT_TRUE(DispatchGuarded(24, WwId(second.ownId) + Raw({10})));
    EXPECT_EQ(other->looks, (std::array<int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(other->wornItems[2], 0);
}

TEST_F(WornRoad, TheOwnEquipmentConfirmedIsDrawnAndTakenOffAgain) {
    EnterBoth();
    auto& men = the<Tzor_ManManager>();
    Tzor_Man* own = men.OwnCharacter();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(DispatchGuarded(23, WwId(own->id) + WwEntry(3, 13001, 5, 1)));
    EXPECT_EQ(own->looks[1], 13001);
    ASSERT_TRUE(DispatchGuarded(24, WwId(own->id) + Raw({3})));
    EXPECT_EQ(the<Tzor_Role>().equipment[3].item, 0);
    EXPECT_EQ(own->looks[1], 0);
}

TEST_F(WornRoad, AnIdleStateEndsTheAutomaticWorkWhenNoToolIsLeft) {
    EnterBoth();
    cursor = std::make_unique<Made<Tzor_Cursor>>();
    auto& role = the<Tzor_Role>();
    Tzor_Man* own = the<Tzor_ManManager>().OwnCharacter();
    ASSERT_NE(own, nullptr);
    own->actionState = 3;
    (*cursor)->SetMode(22);
    role.autoMode = 2;
    role.autoWorkKind = 2;
    role.workTool = 45001;  // not in the bag: the next cycle cannot start
    role.workMark = 1;
    ASSERT_TRUE(DispatchGuarded(130, WwId(own->id) + Raw({0, 0})));
    EXPECT_EQ(own->actionState, 0);
    EXPECT_EQ(role.autoMode, 0);
    EXPECT_EQ(role.autoWorkKind, 0);
    EXPECT_EQ((*cursor)->mode, 0);
    EXPECT_EQ(role.workMark, 0);
    EXPECT_TRUE(Noticed("取消自动"_gbk));
}

}  // namespace
