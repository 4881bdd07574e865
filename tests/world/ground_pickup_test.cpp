// Picking ground items up with the pointer: the load check, the pending pick-up, stall goods, the
// own drop and the slot bookkeeping of the ground list.
#include "base/gbk.h"
#include "handlers/ground.h"
#include "handlers/items_fixture.h"
#include "media/zor_graph.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/map_objects_draw.h"
#include "world/zor_scene.h"
#include "world/zor_gditemmanager.h"

namespace {

using namespace itemstest;

// The pointer path is PressOn, which starts a drag, then Release, whose flag tells whether the
// item was let go over a place that accepts it. Only an accepted release can lead to a pick-up
// request.
struct GroundPickUp : PointerItemBench {
    Tzor_GdItemManager& ground() { return the<Tzor_GdItemManager>(); }
    // The bag holds one item of weight 1; the load limit is set directly.
    void LoadLimit(int64_t limit) {
        // With 30 and 36 at zero the tests can rely on attribute 53 as the exact limit, which the
        // step from 1 to 2 below needs.
        role().StoreAttr(30, 0);
        role().StoreAttr(36, 0);
        role().StoreAttr(53, limit);
    }
    // Builds the 10 bytes that identify a ground item to the server: code, item, value, uses, x
    // and y. An item has no id of its own, so these values together name it.
    static std::string PickUp(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y) {
        std::string m(1, char(15));
        bytes::PutU16(m, item);
        bytes::PutU16(m, value);
        m.push_back(static_cast<char>(uses));
        bytes::PutU16(m, x);
        bytes::PutU16(m, y);
        return m;
    }
};

TEST_F(GroundPickUp, AnExactlyFullLoadIsSentAndOneMoreIsRefused) {
    role().AddItem(20001, 1, 0, 1);
    ASSERT_EQ(role().GetCarriedWeight(), 1);
    const int32_t slot = ground().AddItem(45001, 4, 2, 300, 200);

    LoadLimit(1); // 1 carried + 1 more is over
    ground().PressOn(slot);
    EXPECT_TRUE(the<Tzor_Cursor>().carrying);
    // The load is checked at the release, not at the press. A refusal still ends the drag and
    // leaves the item lying, so it can be tried again.
    ground().Release(slot, true);
    EXPECT_FALSE(the<Tzor_Cursor>().carrying);
    EXPECT_EQ(Notices(), std::vector<std::string>{"负重不足"_gbk});
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(ground().Items()[size_t(slot)].state, Tzor_GroundItem::Lying);

    // 1 carried + 1 more = 2 equals the limit and passes; the refusal needs a sum above it.
    LoadLimit(2); // exactly full after the pick-up
    ground().PressOn(slot);
    ground().Release(slot, true);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].substr(0, 10), PickUp(45001, 4, 2, 300, 200));
    EXPECT_EQ(ground().Items()[size_t(slot)].state, Tzor_GroundItem::PickUpPending);
    // The item counts as held as soon as the request is out, while the ground entry waits in the
    // pending state for the answer.
    EXPECT_EQ(Held(45001, 3), 1);

    // A second drop of the same item sends nothing more: it is no longer lying.
    EXPECT_FALSE(ground().DropOn(slot));
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(GroundPickUp, WithCtrlHeldTheNamesBoxTakesThePointerExceptForIndoorStandIns) {
    Made<Tzor_MenuHandler> windows;
    const int32_t slot = ground().AddItem(45001, 4, 2, 300, 200);
    // The box is 8 pixels wide for each byte of the name, so a two-byte character takes 16.
    const int32_t width = 8 * static_cast<int32_t>(the<Tzor_ItemTable>().NameOf(45001).size());
    ASSERT_GT(width, 0);
    // The box starts 12 left of and 8 above the item, 15 pixels high: view at (100, 100).
    struct Case {
        int32_t px, py;
        uint8_t kind;
        int32_t scene;
        bool hovered;
    };
    // The item at (300, 200) appears at (200, 100), which puts the box's corner at (188, 92). Left
    // and top edges belong to the box, right and bottom do not: row 106 hits and row 107 misses.
    // In scene 6461 kind 1 is passed over while kind 0 still takes the pointer.
    for (const Case& c : {Case{188, 92, 0, 1000, true}, Case{188 + width - 1, 106, 0, 1000, true},
                          Case{187, 92, 0, 1000, false}, Case{188 + width, 92, 0, 1000, false},
                          Case{188, 107, 0, 1000, false}, Case{188, 92, 1, 6461, false},
                          Case{188, 92, 0, 6461, true}}) {
        // Clears the hit of the previous case, which would otherwise count for this one.
        windows->SetUnderPointer(nullptr);
        windows->pointerX = c.px;
        windows->pointerY = c.py;
        scene().sceneNumber = c.scene;
        DrawGroundItemName(ground(), slot, c.kind, 100, 100, SceneFramePic);
        EXPECT_EQ(windows->UnderPointer() != nullptr, c.hovered) << c.px << "," << c.py << " kind " << int(c.kind);
    }
    // A dragged item has no name on the ground.
    ground().PressOn(slot);
    windows->SetUnderPointer(nullptr);
    // The same point hit the box in the first case, so the drag alone explains the miss.
    windows->pointerX = 188;
    windows->pointerY = 92;
    scene().sceneNumber = 1000;
    DrawGroundItemName(ground(), slot, 0, 100, 100, SceneFramePic);
    EXPECT_EQ(windows->UnderPointer(), nullptr);
    ground().Release(slot, false);
}

TEST_F(GroundPickUp, ReleasingElsewhereLeavesTheItemLying) {
    // A generous limit makes sure that the missing request is due to the release place and not to
    // the load.
    LoadLimit(100);
    const int32_t slot = ground().AddItem(45001, 4, 2, 300, 200);
    ground().PressOn(slot);
    EXPECT_EQ(ground().CarriedSlot(), slot);
    ground().Release(slot, false);
    EXPECT_EQ(ground().CarriedSlot(), -1);
    EXPECT_EQ(ground().Items()[size_t(slot)].state, Tzor_GroundItem::Lying);
    EXPECT_EQ(ground().Items()[size_t(slot)].carried, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GroundPickUp, TheDraggedItemTakenByAnotherEndsTheDragWithANotice) {
    const int32_t slot = ground().AddItem(45001, 4, 2, 300, 200);
    ground().PressOn(slot);
    // The server's removal names the item by its values, and the list finds that this is the slot
    // being dragged. It has to end the drag itself, since the slot the cursor refers to is gone.
    ground().RemoveMatching(45001, 4, 2, 300, 200);
    EXPECT_FALSE(the<Tzor_Cursor>().carrying);
    EXPECT_EQ(ground().CarriedSlot(), -1);
    EXPECT_EQ(Notices(), std::vector<std::string>{"物品已被别人捡走"_gbk});
}

TEST_F(GroundPickUp, AListWhilePickingUpFinishesThePickUpUnconfirmed) {
    LoadLimit(100);
    const int32_t slot = ground().AddItem(45001, 4, 2, 300, 200);
    ground().PressOn(slot);
    ground().Release(slot, true);
    ASSERT_EQ(Held(45001, 3), 1);
    // The entry repeats the pending item without the code byte, 9 bytes in total.
    std::string entry;
    bytes::PutU16(entry, 45001);
    bytes::PutU16(entry, 4);
    entry.push_back(2);
    bytes::PutU16(entry, 300);
    bytes::PutU16(entry, 200);
    // A new list replaces the old slots, so the pending one can no longer be confirmed. The item
    // booked in advance is taken back, and the listed one lies in slot 0.
    HandleGroundItems(entry);
    EXPECT_EQ(Held(45001, 3), 0);
    ASSERT_EQ(ground().Count(), 1);
    EXPECT_EQ(ground().Items()[0].state, Tzor_GroundItem::Lying);
}

TEST_F(GroundPickUp, StallGoodsAskForTheirStallExceptTheOwn) {
    const int32_t other = ground().AddStallGood(45001, 4, 3, OtherId, 2, 300, 200);
    const int32_t own = ground().AddStallGood(45007, 4, 1, scenetest::OwnId, 2, 310, 200);
    // A stall good numbered 0 is refused with -1 and takes no slot.
    EXPECT_EQ(ground().AddStallGood(45007, 4, 0, OtherId, 2, 310, 200), -1);
    EXPECT_EQ(ground().FindStallGood(OtherId, 3), other);
    // Pressing a stall good asks for the stall instead of starting a drag; for the own stall there
    // is nothing to ask.
    ground().PressOn(own);
    EXPECT_TRUE(Sent().empty());
    ground().PressOn(other);
    std::string asked{char(160), char(47)};
    bytes::PutU32(asked, OtherId);
    asked.push_back(3);
    EXPECT_EQ(Sent(), std::vector<std::string>{asked});
    EXPECT_FALSE(the<Tzor_Cursor>().carrying);

    // Removing by the owner's id takes the other stall's good and leaves the own one, hence the
    // count of 1.
    ground().RemoveItem(OtherId, -1);
    EXPECT_EQ(ground().FindStallGood(OtherId, 3), -1);
    EXPECT_EQ(ground().Count(), 1);
}

TEST_F(GroundPickUp, SlotsAreReusedAndTheUsedCountShrinksPastTrailingGaps) {
    for (uint16_t i = 0; i < 4; ++i)
        ground().AddItem(45001, i, 1, 10, 10);
    ground().RemoveAt(1);
    ground().RemoveAt(2);
    // Slot 3 is still in use, so the gaps at 1 and 2 stay inside the used range. Once slot 3 goes,
    // the range shrinks past them down to slot 0.
    EXPECT_EQ(ground().UsedSlots(), 4);
    ground().RemoveAt(3);
    EXPECT_EQ(ground().UsedSlots(), 1);
    EXPECT_EQ(ground().Count(), 1);
    // A new item takes the lowest free slot, here 1, and not the end of the list.
    EXPECT_EQ(ground().AddItem(45001, 9, 1, 10, 10), 1);

    // The own drop leaves an empty slot behind and lowers the count; another match stays.
    const int32_t drop = ground().AddOwnedItem(45007, 2, 1, 20, 20, -1);
    ground().AddItem(45010, 0, 1, 20, 20);
    EXPECT_TRUE(ground().RemoveOwnDrop(45007, 2, 1));
    // The second call finds no match and must not lower the count again: slots 0, 1 and 3 remain,
    // which makes 3.
    EXPECT_FALSE(ground().RemoveOwnDrop(45007, 2, 1));
    EXPECT_EQ(ground().Items()[size_t(drop)].item, 0);
    EXPECT_EQ(ground().Count(), 3);
    // The emptied slot 2 is filled again while 45010 stays in slot 3. Entries do not move, so slot
    // numbers held elsewhere stay valid.
    EXPECT_EQ(ground().AddItem(45001, 1, 1, 10, 10), drop);
    EXPECT_EQ(ground().Items()[size_t(drop) + 1].item, 45010);
}

} // namespace
