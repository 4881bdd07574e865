// A right click on a bag item against the practice server: the use request goes out and the server's
// answer wears the last use off; the items that open a window or arm the pointer reach the real ones.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "handlers/routing.h"
#include "hud/rald_showmap.h"
#include "hud/zor_controlform.h"
#include "itemwin/item_icons.h"
#include "itemwin/zor_itemform.h"
#include "player/item_use_frame.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "ui/ui_fixture.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"

namespace {

constexpr uint16_t MazeMap = 41004, DummyCall = 58521, DuelCard = 33780, PrizeItem = 36500, BeltBag = 40943;

struct RoadItemUse : GameRoad {
    Made<Tzor_ItemTable> items;
    // The shared list, the second confirmation and the pointer, which the client makes at start-up.
    Made<TDask_Form> sharedList;
    Made<TDask_OKCancelForm> secondAsk;
    void SetUp() override {
        GameRoad::SetUp();
        windows->AddForm(&*sharedList);
        windows->AddForm(&*secondAsk);
        sharedList->SetVisible(false);
        secondAsk->SetVisible(false);
        if (!find<Tzor_Cursor>()) make<Tzor_Cursor>();
        // The practice bag's third-page item, here a potion (kind 21).
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(58119, "i", 21, 50)));
        // Items of the third page that open windows or arm the pointer (kind 30 has no use of its own).
        int32_t row = 2;
        for (uint16_t item : {MazeMap, DummyCall, DuelCard, BeltBag})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(item, "i", 30, 5)));
    }
    void TearDown() override {
        windows->RemoveForm(&*secondAsk);
        windows->RemoveForm(&*sharedList);
        GameRoad::TearDown();
        destroy<Tzor_Cursor>();
    }
    bool EnterGame() {
        Stage().ConnectAndLogin("tester", "secret");
        return RunUntil([&] {
            return Routed(49) == 1 && Routed(123) >= 1 && Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_ItemForm>();
        });
    }
    // The open bag's cell of the third page that shows the item, null when none in view does.
    Tzor_ItemImage* CellShowing(uint16_t item) {
        Tzor_ItemForm& bag = the<Tzor_ItemForm>();
        bag.id = 3;
        bag.SelectPage();
        const BagPage& p = the<Tzor_Role>().Page(3);
        const int32_t first = bag.FirstRow(3) * Tzor_ItemForm::Columns;
        for (size_t i = 0; i < bag.bagCells.size(); ++i) {
            const int32_t slot = first + static_cast<int32_t>(i);
            if (slot < p.length && p.slots[static_cast<size_t>(slot)].item == item) return bag.bagCells[i];
        }
        return nullptr;
    }
    // Opens the bag with the panel's bag button and right-clicks the item's cell; false when the bag
    // stays shut or no cell in view shows the item.
    bool RightClickInBag(uint16_t item) {
        the<Tzor_ControlForm>().ClickSysButton(3, 0, 0);
        Frame();
        if (!the<Tzor_ItemForm>().visible) return false;
        Tzor_ItemImage* cell = CellShowing(item);
        if (!cell) return false;
        cell->RightMouseDown(RightButton, 0, 0);
        return true;
    }
    int32_t SlotOf(uint16_t item) {
        const BagPage& p = the<Tzor_Role>().Page(3);
        for (int32_t i = 0; i < p.length; ++i)
            if (p.slots[static_cast<size_t>(i)].item == item) return i;
        return -1;
    }
};

TEST_F(RoadItemUse, RightClickingAPotionSendsItsUseAndTheAnswerUsesItUp) {
    ASSERT_TRUE(EnterGame());
    Tzor_Role& role = the<Tzor_Role>();
    const int32_t slot = SlotOf(58119);
    ASSERT_GE(slot, 0);
    // The practice bag's copy has one use left: the answer wears it off and the potion leaves the bag.
    ASSERT_EQ(role.Page(3).slots[static_cast<size_t>(slot)].uses, 1);
    const int32_t held = role.CountItemSlots(58119);
    Tzor_ItemUse::UseBagItem(role, 3, slot);
    ASSERT_TRUE(RunUntil([&] { return Routed(105) >= 1; }));
    EXPECT_EQ(role.CountItemSlots(58119), held - 1);
}

// The maze map takes the focus and shuts the bag; the window manager's next click on the map hides it.
// The practice dummies' call lists the six dummies with its own bag slot kept for the answer.
TEST_F(RoadItemUse, TheMazeMapAndTheDummyCallOpenTheirWindowsAndShutTheBag) {
    ASSERT_TRUE(EnterGame());
    Tzor_Role& role = the<Tzor_Role>();
    Tzor_MenuHandler& windows = the<Tzor_MenuHandler>();
    Tzor_ItemForm& bag = the<Tzor_ItemForm>();
    role.AddItem(MazeMap, 0, 0, 1);
    role.AddItem(DummyCall, 0, 0, 1);

    ASSERT_TRUE(RightClickInBag(MazeMap));
    auto* maze = find<Trald_ShowMap>();
    ASSERT_NE(maze, nullptr);
    EXPECT_TRUE(maze->visible);
    EXPECT_TRUE(windows.mazeMapOpen);
    Frame();
    EXPECT_FALSE(bag.visible);
    EXPECT_EQ(role.CountItemSlots(MazeMap), 1);  // the map is read, not used up

    ASSERT_TRUE(RightClickInBag(DummyCall));
    auto& list = the<TDask_Form>();
    EXPECT_TRUE(list.IsOpen());
    EXPECT_EQ(list.title, "请选择练功木偶"_gbk);
    EXPECT_EQ(list.LineCount(), 6);
    EXPECT_EQ(list.userValue1, SlotOf(DummyCall));
    Frame();
    EXPECT_FALSE(bag.visible);
}

// The duel card works only on the life-and-death arena: elsewhere the click does nothing and the bag
// stays; there it shuts the bag and arms the duel card's pointer, whose pick asks the picked player to a
// duel paid with the card.
TEST_F(RoadItemUse, TheDuelCardArmsItsPickOnlyOnTheArena) {
    ASSERT_TRUE(EnterGame());
    Tzor_Role& role = the<Tzor_Role>();
    Tzor_ItemForm& bag = the<Tzor_ItemForm>();
    Tzor_Cursor& cursor = the<Tzor_Cursor>();
    role.AddItem(DuelCard, 0, 0, 1);

    ASSERT_TRUE(RightClickInBag(DuelCard));
    Frame();
    EXPECT_TRUE(bag.visible);
    EXPECT_NE(cursor.mode, 105);
    EXPECT_FALSE(cursor.pickArmed);

    Tzor_Man* own = the<Tzor_ManManager>().OwnCharacter();
    ASSERT_NE(own, nullptr);
    own->mapNumber = 2807;  // where the own character stands, as the scene entry would say
    ASSERT_TRUE(RightClickInBag(DuelCard));
    EXPECT_EQ(cursor.mode, 105);
    EXPECT_TRUE(cursor.pickArmed);
    Frame();
    EXPECT_FALSE(bag.visible);

    Tzor_MapObject other(Tzor_MapObject::Kind::Character);
    other.characterId = own->id + 1;
    the<Tzor_MenuHandler>().SetUnderPointer(&other);
    cursor.PickClick(LeftButton, 0, 100, 100);
    the<Tzor_MenuHandler>().SetUnderPointer(nullptr);
    auto& wait = the<TDask_OKCancelForm>();
    EXPECT_TRUE(wait.visible);
    EXPECT_EQ(wait.requestId, 2);
    EXPECT_EQ(wait.prompt, "等待对方回应中，需扣除一张比武帖"_gbk);
    wait.CancelClick();
}

// A prize item that exchanges for its components lists them on the shared list, each row one the player
// can pick; a second use while the list shows fills it anew instead of leaving the old list.
TEST_F(RoadItemUse, APrizeItemListsItsExchangesOnRowsThePlayerCanPick) {
    std::string r = fixtures::ItemRecordBytes(fixtures::MakeItem(PrizeItem, "prize", 30, 5));
    bytes::SetLE(r, itemrec::UseClass, 1, 1);
    bytes::SetLE(r, itemrec::ClassValue, 4, 4);
    bytes::SetLE(r, itemrec::Components, 58119, 2);
    bytes::SetLE(r, itemrec::ComponentCounts, 3, 1);
    bytes::SetLE(r, itemrec::Components + 2, MazeMap, 2);
    bytes::SetLE(r, itemrec::ComponentCounts + 1, 1, 1);
    items->SetRecord(10, r);
    ASSERT_TRUE(EnterGame());
    the<Tzor_Role>().AddItem(PrizeItem, 0, 0, 1);
    for (int use = 0; use < 2; ++use) {
        ASSERT_TRUE(RightClickInBag(PrizeItem)) << use;
        auto& list = the<TDask_Form>();
        ASSERT_TRUE(list.IsOpen());
        EXPECT_EQ(list.title, "请选择兑换物品"_gbk);
        EXPECT_TRUE(list.largeTitle);
        EXPECT_EQ(list.lineColor, 2113);
        ASSERT_EQ(list.LineCount(), 2) << use;
        EXPECT_EQ(list.LineText(1), "ix3");
        EXPECT_EQ(list.LineText(2), "ix1");
        for (int32_t line = 0; line < 2; ++line) {
            const UiRect at = list.LineRect(line);
            EXPECT_GT(at.Width(), 0) << line;
            EXPECT_EQ(list.LineAt(at.left + 1, at.top + 1), line);
        }
    }
}

// The belt bag dropped from the open bag takes the belt row with it: the bag's picture and layout are the
// plain bag's at once, and the server's ground message takes the belt bag out of the bag.
TEST_F(RoadItemUse, DroppingTheBeltBagTakesTheBeltRowOffTheOpenBag) {
    ASSERT_TRUE(EnterGame());
    uitest::RecordingPainter paint;
    Tzor_Role& role = the<Tzor_Role>();
    Tzor_ItemForm& bag = the<Tzor_ItemForm>();
    role.AddItem(BeltBag, 0, 0, 1);
    the<Tzor_ControlForm>().ClickSysButton(3, 0, 0);
    Frame();
    ASSERT_TRUE(bag.visible);
    ASSERT_EQ(bag.layout, 1);
    ASSERT_EQ(bag.background, paint.Pic("Nfrm004"));
    Tzor_ItemImage* cell = CellShowing(BeltBag);
    ASSERT_NE(cell, nullptr);
    bag.CellDropped(cell, nullptr);  // let go over the bare scene
    EXPECT_EQ(bag.layout, 2);
    EXPECT_EQ(bag.background, paint.Pic("frm004"));
    EXPECT_TRUE(RunUntil([&] { return role.CountItemSlots(BeltBag) == 0; }));
}

// The martial-art capacity that the item rules read is the one the server last named (50/70).
TEST_F(RoadItemUse, TheItemRulesReadTheCapacityTheServerNamed) {
    ASSERT_TRUE(EnterGame());
    const auto capacity = [] { return Tzor_ItemUse::Hooks().world().skillCapacity; };
    EXPECT_EQ(capacity(), 16);
    RouteMessage(50, bytes::Of({70, 50, 0}));
    EXPECT_EQ(capacity(), 50);
}

}  // namespace
