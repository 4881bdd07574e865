// A right click on a bag item against the practice server: the use request goes out and the server's
// answer wears the last use off.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "player/item_use_frame.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"

namespace {

struct RoadItemUse : GameRoad {
    Made<Tzor_ItemTable> items;
    void SetUp() override {
        GameRoad::SetUp();
        // The practice bag's third-page item, here a potion (kind 21).
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(58119, "i", 21, 50)));
    }
};

TEST_F(RoadItemUse, RightClickingAPotionSendsItsUseAndTheAnswerUsesItUp) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    Tzor_Role& role = the<Tzor_Role>();
    const BagPage& page = role.Page(3);
    int32_t slot = -1;
    for (int32_t i = 0; i < page.length && slot < 0; ++i)
        if (page.slots[static_cast<size_t>(i)].item == 58119) slot = i;
    ASSERT_GE(slot, 0);
    // The practice bag's copy has one use left: the answer wears it off and the potion leaves the bag.
    ASSERT_EQ(page.slots[static_cast<size_t>(slot)].uses, 1);
    const int32_t held = role.CountItemSlots(58119);
    Tzor_ItemUse::UseBagItem(role, 3, slot);
    ASSERT_TRUE(RunUntil([&] { return Routed(105) >= 1; }));
    EXPECT_EQ(role.CountItemSlots(58119), held - 1);
}

}  // namespace
