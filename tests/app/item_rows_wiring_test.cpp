// The item rows' windows and shows built in the wiring: the ancient-weapon list lists the attributes of the
// first attribute-weapon record of the equipped weapon, from all 40 records; an item's fireworks.
#include <gtest/gtest.h>

#include <algorithm>

#include "account/dask_form.h"
#include "account/zor_textinput.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "app/item_rows_wiring.h"
#include "app/shows_wiring.h"
#include "hud/shortcut_use.h"
#include "player/zor_items.h"
#include "support/table_writer.h"
#include "world/zor_mapctrl.h"
#include "hud/shortcut_rows.h"
#include "features/world/world_objects_actions.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/attribute_weapon_tables.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"

namespace {

std::string IrwRecord(uint16_t item, uint16_t value) {
    std::string r(25, '\0');
    r[0] = static_cast<char>(value & 0xFF);
    r[1] = static_cast<char>(value >> 8);
    r[6] = static_cast<char>(item & 0xFF);
    r[7] = static_cast<char>(item >> 8);
    r[8] = 1;  // an attribute kind and value
    r[9] = 5;
    return r;
}

TEST(ItemRowsWiring, AncientWeaponListReadsRecordsBeyondTwenty) {
    Made<Tzor_Role> role;
    Made<TDask_Form> list;
    role->equipment[6].item = 12183;
    role->equipment[6].value = 77;
    TheAttributeWeapons().second.Clear();
    TheAttributeWeapons().second.MutableRecord(25) = IrwRecord(12183, 77);
    WireItemRows();
    ItemRowUse use;
    use.item = 44097;
    TheItemRowHooks().openWindow("ancient weapon list", 0, use);
    EXPECT_EQ(list->title, "上古武器属性"_gbk);
    ASSERT_EQ(list->LineCount(), 2);
    for (int32_t line = 1; line <= 2; ++line) {
        std::string want;
        FormatAttributeWeaponText(25, line, want);
        EXPECT_EQ(list->LineText(line), want);
    }
    EXPECT_FALSE(list->closeOnClick);
    UnwireItemRows();
    TheAttributeWeapons().second.Clear();
}

// The typed wish waits for the wish tree, cut at a whole character; a blank or cancelled one is dropped.
TEST(ItemRowsWiring, ATypedWishIsCutToThirtyTwoBytesAndArmsTheWishTreePointer) {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_TextInputForm> input;
    Made<Tzor_Cursor> cursor;
    manager->AddForm(&*input);
    WireItemRows();
    std::string sixteen;
    for (int i = 0; i < 16; ++i) sixteen += "福"_gbk;
    struct Case {
        std::string typed;
        bool ok;
        std::string kept;  // the wish waiting afterwards
        bool armed;        // the pointer waits for the tree
    };
    const Case cases[] = {
        {sixteen + "福"_gbk, true, sixteen, true},
        {"a" + sixteen, true, "a" + sixteen.substr(0, 30), true},  // the last character would split at byte 32
        {"short", true, "short", true},
        {" \t ", true, "short", false},
        {"cancelled", false, "short", false},
    };
    for (const Case& c : cases) {
        cursor->SetMode(0);
        TheItemRowHooks().openWindow("wish text", 0, ItemRowUse{});
        input->editor->SetText(c.typed);
        c.ok ? input->OK() : input->Cancel();
        EXPECT_EQ(TheWorldObjectPicks().wishText, c.kept) << c.typed;
        EXPECT_EQ(cursor->mode, c.armed ? 58 : 0) << c.typed;
        // Out of the action mode, so that the click on the tree reaches the pick.
        EXPECT_EQ(cursor->pickArmed, c.armed) << c.typed;
        EXPECT_FALSE(cursor->actionMode) << c.typed;
        cursor->CancelAction();
    }
    UnwireItemRows();
    manager->RemoveForm(&*input);
    TheWorldObjectPicks().wishText.clear();
}

// An item that bursts fireworks at the pointer (37130 from the shortcut bar) arms the short show of the
// map's display, as the items that only arm it do: the burst and 1.5 seconds of launches after it.
TEST(ItemRowsWiring, AnItemsBurstAtThePointerArmsTheShortShow) {
    Made<Tzor_Role> role;
    Made<Tzor_ItemTable> items;
    Made<Tzor_MapCtrl> map;
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(37130, "firework", 44, 3)));
    BagPage& page = role->Page(3);
    page.slots[2] = InventorySlot{37130, 7, 3, 1, 20, 0};
    page.length = 3;
    role->shortcuts[0] = ShortcutSlot{37130, 7, 3, 1, 2, 0, 3};
    WireShows();
    UseItemShortcut(0);
    EXPECT_EQ(map->fireworkShowCounter, 70);
    EXPECT_EQ(map->fireworkShowOn, 1);
    EXPECT_TRUE(std::any_of(map->fireworkSlots.ages.begin(), map->fireworkSlots.ages.end(), [](int16_t a) { return a > 0; }));
    EXPECT_EQ(role->shortcuts[0].item, 0);
    UnwireShows();
}

}  // namespace
