// The doll-cart item used from the bag: with fewer than twenty stand-in dolls it is refused; with twenty
// it asks, and the command panel's answer sends the used item (number, value, uses) as 158/82.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account/zor_dialogs.h"
#include "app/item_families_wiring.h"
#include "app/itemuse_wiring.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/zor_commandform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/item_use_frame.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/byte_list.h"
#include "support/captured_notices.h"
#include "support/scripted_role_host.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr uint16_t CartItem = 58526, Doll = 40270;

// Hooks and use state are shared by the whole program, so the test copies the hooks before wiring
// and restores both at its end.
TEST(DollCartQuestion, TwentyDollsAskAndTheAnswerSendsTheUsedItem) {
    const ItemUseHooks before = Tzor_ItemUse::Hooks();
    WireItemUse();
    WireItemFamilies();
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_OKCancelForm> ask;
    windows->AddForm(&*ask);
    Made<Tzor_CommandForm> panel;
    Made<Tzor_ItemTable> items;
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(CartItem, "cart", 30)));
    items->SetRecord(2, fixtures::ItemRecordBytes(fixtures::MakeItem(Doll, "doll", 30)));
    Made<Tzor_Role> role;
    ScriptedRoleHost host;
    CapturedNotices notices(CapturedNotices::Keep::Utf8);
    // Fills an empty slot on the page the item belongs to. The length is the highest filled slot
    // plus one, so slot 19 makes it at least 20, while the count goes up by one per call; filling
    // a slot twice would count it twice.
    const auto put = [&](int32_t slot, uint16_t item, uint16_t value, uint8_t uses) {
        BagPage& page = role->Page(role->PageOfItem(item));
        page.slots[static_cast<size_t>(slot)] = InventorySlot{item, value, uses, 1, 0, 0};
        page.length = std::max(page.length, slot + 1);
        ++page.count;
    };
    // The value's two bytes differ, so the message below shows their order: 0x0203 leaves as 03,
    // 02.
    put(0, CartItem, 0x0203, 4);
    // Slots 1 to 19 hold nineteen dolls, one short of the limit.
    for (int32_t slot = 1; slot <= 19; ++slot) put(slot, Doll, 0, 1);
    const int32_t page = role->PageOfItem(CartItem);

    Tzor_ItemUse::UseBagItem(*role, page, 0);
    EXPECT_EQ(notices.texts, std::vector<std::string>{"身上需有20只替身娃娃"});
    EXPECT_FALSE(ask->visible);

    put(20, Doll, 0, 1);
    Tzor_ItemUse::UseBagItem(*role, page, 0);
    ASSERT_TRUE(ask->visible);
    EXPECT_EQ(ask->prompt, "确定要将替身娃娃集合为娃娃车吗?"_gbk);
    ask->OKClick();
    // Item 58526 is 0xE49E, sent low byte first as 9E, E4; the last byte is the 4 uses. Taking the
    // message also empties the record, so the check after Cancel sees only what came later.
    EXPECT_EQ(view.TakeOutgoing(), std::vector<std::string>{fixtures::ByteList({158, 82, 0x9E, 0xE4, 0x03, 0x02, 4})});

    // Cancel sends nothing.
    Tzor_ItemUse::UseBagItem(*role, page, 0);
    // No doll was added since, so being asked again shows that OK left the twenty in the bag.
    ASSERT_TRUE(ask->visible);
    ask->CancelClick();
    EXPECT_TRUE(view.TakeOutgoing().empty());

    // The form is taken off the handler's list before it is destroyed at the end of the scope.
    windows->RemoveForm(&*ask);
    UnwireItemFamilies();
    Tzor_ItemUse::Hooks() = before;
    Tzor_ItemUse::State() = ItemUseState{};
}

}  // namespace
