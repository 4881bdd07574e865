// The bag window drawn for real with the data kit's artwork: equipment worn, the belt bag carried with
// items on the belt, and the tooltip opened by resting on a bag cell.
#include <gtest/gtest.h>

#include <string>

#include "base/gbk.h"
#include "media/zor_db.h"
#include "media/zor_db_itempic.h"
#include "platform/codepage.h"
#include "itemwin/item_icons.h"
#include "itemwin/zor_itemform.h"
#include "itemwin/zor_iteminfoform.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/golden.h"
#include "support/itemwin_data.h"
#include "support/table_writer.h"
#include "ui/render_fixture.h"
#include "ui/zor_menuhandler.h"

namespace {

// Renders the bag window and its tooltip into the back surface and compares the locked pixels with
// a stored image. SetUp writes the archives under root before the bench itself starts, then opens
// the pictures and makes the menu handler, item table and role that the test fills. The test body
// makes the two forms, yet TearDown destroys them, ahead of the role, table and handler they work
// with. Time and pointer reach the windows through Frame.
class ItemFormGolden : public uitest::RenderBench {
protected:
    void SetUp() override {
        fixtures::WriteItemWindowArchive(root.path());
        fixtures::WriteItemArchives(root.path(), 40);
        RenderBench::SetUp();
        fixtures::OpenItemPictures(40);
        make<Tzor_MenuHandler>();
        make<Tzor_ItemTable>();
        make<Tzor_Role>();
        platform::BackSurface().Fill(0x0841);
    }
    void TearDown() override {
        destroy<Tzor_ItemForm>();
        destroy<Tzor_ItemInfoForm>();
        destroy<Tzor_Role>();
        destroy<Tzor_ItemTable>();
        destroy<Tzor_MenuHandler>();
        destroy<Tzor_DXSurItemDB>();
        ItemPictureSource = nullptr;
        FreeSharedIconSurface();
        RenderBench::TearDown();
    }
    void Item(int32_t row, uint16_t number, const char* utf8, uint8_t kind, uint8_t slot = 0) {
        the<Tzor_ItemTable>().SetRecord(row, fixtures::ItemRecordBytes(fixtures::MakeItem(number, Utf8ToGbkText(utf8), kind, 10, 2, slot)));
    }
    static std::string Utf8ToGbkText(const char* utf8);
    // Enter and leave fire before the draw, so a cell first found during one frame is entered at
    // the start of the next. The refill wipes the previous frame, and the queues run after the
    // draw.
    void Frame(int32_t x, int32_t y, int64_t ms) {
        Advance(ms);
        auto& windows = the<Tzor_MenuHandler>();
        windows.SetPointer(x, y);
        windows.FireEnterLeave();
        platform::BackSurface().Fill(0x0841);
        windows.DrawAll();
        windows.ProcessQueues();
    }
};

std::string ItemFormGolden::Utf8ToGbkText(const char* utf8) { return platform::Utf8ToGbk(utf8); }

TEST_F(ItemFormGolden, BagWindowWithEquipmentTheBeltAndAnOpenTooltip) {
    Item(1, 11001, "青锋剑", 1, 6);
    Item(2, 11002, "玄铁刀", 1, 6);
    Item(3, 16013, "金创药", 1);
    Item(4, 16014, "大还丹", 1);
    Item(5, 20001, "布衣", 10, 3);
    Item(6, 20002, "皮帽", 10, 1);
    Item(7, 20003, "草鞋", 10, 9);
    Item(8, 40943, "霹雳腰包", 30);
    Tzor_Role& role = the<Tzor_Role>();
    for (uint16_t item : {11002, 16013, 16013, 16014, 11001, 16014}) role.AddItem(item, 0, 0, 10);
    role.AddItem(40943, 0, 0, 1);
    // The index equals the slot given to Item above: 11001 was declared with slot 6 and is worn at
    // 6.
    role.equipment[6] = {11001, 0, 10, 0};
    role.equipment[3] = {20001, 0, 10, 0};
    role.equipment[1] = {20002, 0, 10, 0};
    role.equipment[9] = {20003, 0, 10, 0};
    role.belt[0] = {16013, 0, 10, 0, 1};
    role.belt[1] = {16014, 0, 10, 0, 1};

    auto& tip = make<Tzor_ItemInfoForm>();
    auto& bag = make<Tzor_ItemForm>();
    auto& windows = the<Tzor_MenuHandler>();
    windows.AddForm(&bag);
    windows.AddForm(&tip);
    bag.Open();
    windows.ProcessQueues();
    ASSERT_EQ(bag.layout, 1);

    // The boots' cell: the tooltip centred on it leaves the bag grid and the belt row in sight.
    const Tzor_EquipImage& cell = *bag.equipCells[7];
    const int32_t x = cell.Origin().x + cell.left + 10, y = cell.Origin().y + cell.top + 10;
    // The first frame finds the cell, the second enters it and starts the clock. The third adds
    // 401 ms, just past the 400 ms of rest the tooltip wants.
    Frame(x, y, 20);
    Frame(x, y, 20);
    Frame(x, y, 401);
    ASSERT_TRUE(tip.visible);
    // The tooltip may have opened after the last frame's windows were drawn; this frame puts it
    // into the pixels.
    Frame(x, y, 20);

    platform::Surface& back = platform::BackSurface();
    const platform::LockedPixels px = back.Lock();
    auto result = fixtures::CompareToGolden("itemform_equipment_belt_tooltip", px.pixels, px.width, px.height, px.pitch);
    back.Unlock();
    EXPECT_TRUE(result.ok) << result.message;
    // The forms leave the handler before TearDown destroys them, so it keeps no pointer to a dead
    // form.
    windows.RemoveForm(&tip);
    windows.RemoveForm(&bag);
}

}  // namespace
