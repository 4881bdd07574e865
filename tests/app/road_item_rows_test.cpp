// Against the practice server: an item row used from the shortcut bar of a real client. Its request
// reaches the server's own reader, which logs what it read and answers with a system message.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "base/gbk.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "ui/zor_cursor.h"

namespace {

struct RoadItemRows : GameRoad {
    Made<Tzor_ItemTable> items;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(63019, "spade", 44, 5)));
        items->SetRecord(2, fixtures::ItemRecordBytes(fixtures::MakeItem(28250, "pill", 44, 5)));
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        if (!find<Tzor_Cursor>()) make<Tzor_Cursor>();
    }
    void TearDown() override {
        GameRoad::TearDown();
        destroy<Tzor_Cursor>();
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : serverLog)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // The item put in a free slot of its bag page and linked to shortcut entry `entry`.
    void Hold(uint16_t item, uint8_t uses, int32_t entry) {
        Tzor_Role& role = the<Tzor_Role>();
        BagPage& page = role.Page(role.PageOfItem(item));
        int32_t slot = page.length;
        page.slots[static_cast<size_t>(slot)] = InventorySlot{item, 9, uses, 1, 0, 0};
        page.length = slot + 1;
        ++page.count;
        role.LinkSlotToShortcutEntry(entry, role.PageOfItem(item), slot);
    }
};

TEST_F(RoadItemRows, AGameItemAndAPillFromTheBarReachTheServer) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1 && Routed(119) >= 1; }));
    Tzor_Role& role = the<Tzor_Role>();

    Hold(63019, 4, 0);
    ASSERT_EQ(role.shortcuts[0].item, 63019);
    the<Tzor_ControlForm>().RightClickItemShortcut(1, 0, 0);
    // The item leaves the bag at once, before the server answers.
    EXPECT_EQ(role.CountItemSlots(63019), 0);
    EXPECT_EQ(role.shortcuts[0].item, 0);
    ASSERT_TRUE(RunUntil([&] { return Logged("game item 16 taken back (uses 4)"); }));

    Hold(28250, 2, 1);
    the<Tzor_ControlForm>().RightClickItemShortcut(2, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Logged("timed pill 9 started with 28250/9/2"); }));
    ASSERT_TRUE(RunUntil([&] {
        for (const std::string& m : the<Tzor_NoteForm>().messages)
            if (GbkToUtf8(m).find("丹药 9") != std::string::npos) return true;
        return false;
    }));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
