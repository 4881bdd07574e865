// The special box used from the bag in the running client: the key machine opens in its special-box mode
// on a board dealt by the client, the box waits in its bag slot until the open button uses it, and the
// server's result is shown on the ring as the prize the count names.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "road_fixture.h"

#include "base/random.h"
#include "events/windows/prux_laba.h"
#include "handlers/extended_event.h"
#include "player/item_use_frame.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"

namespace {

struct RoadSpecialBox : GameRoad {
    Made<Tzor_ItemTable> items;
    void SetUp() override {
        GameRoad::SetUp();
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(TPrux_Laba::SpecialBox, "box", 0, 1)));
    }
};

TEST_F(RoadSpecialBox, UsingTheBoxOpensTheMachineOnADealtBoardAndItsOpenButtonUsesTheBox) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    Tzor_Role& role = the<Tzor_Role>();
    const int32_t slot = role.Page(3).length;
    ASSERT_LT(slot, BagPage::Slots);
    role.WriteBagSlot(3, TPrux_Laba::SpecialBox, slot, 1, 0);
    role.Slot(3, slot).state = 0;  // settled in the bag, as the server's bag list leaves it
    SeedClientRandom(7);
    Tzor_ItemUse::UseBagItem(role, 3, slot);

    auto* machine = find<TPrux_Laba>();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(TPrux_Laba::CurrentMode(), TPrux_Laba::Mode::SpecialBox);
    EXPECT_EQ(machine->pendingBoxSlot, slot);
    // 18 boxes of kind 1 and count 1, each of the ten prizes at least once.
    const std::set<uint16_t> prizes{37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37510, 37511};
    std::set<uint16_t> seen;
    for (const Tzor_Role::ReelEntry& e : role.keyBoxReel) {
        EXPECT_EQ(e.kind, 1);
        EXPECT_EQ(e.count, 1);
        EXPECT_TRUE(prizes.count(e.item)) << e.item;
        seen.insert(e.item);
    }
    EXPECT_EQ(seen, prizes);

    machine->Press(TPrux_Laba::Open);
    EXPECT_EQ(machine->pendingBoxSlot, -1);
    machine->Press(TPrux_Laba::Open);  // the box went: a second press uses nothing
    EXPECT_EQ(machine->pendingBoxSlot, -1);

    // The server's result of count 5 lands on a 37274 or 37275 box.
    HandleExtendedEvent(std::string{char(116), 1, char(0x9A), char(0x91), 5});
    ASSERT_NE(machine->ring.target, 0);
    const uint16_t shown = role.keyBoxReel[static_cast<size_t>(machine->ring.target - 1)].item;
    EXPECT_TRUE(shown == 37274 || shown == 37275) << shown;
    EXPECT_EQ(machine->resultCount, 5);

    machine->Close();
    EXPECT_EQ(role.chestKeyItem, 0);
    RunUntil([] { return find<TPrux_Laba>() == nullptr; }, 5);
    EXPECT_EQ(find<TPrux_Laba>(), nullptr);
}

}  // namespace
