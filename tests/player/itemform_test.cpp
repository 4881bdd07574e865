// The bag window and its item cells: what a cell shows in each slot state, the tooltip after 400 ms of
// rest, Ctrl-click links, summon tokens, scroll ranges, the refusal order of a drop on the scene, the
// ground limits and the drops between the window's own cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bag_wiring.h"
#include "base/gbk.h"
#include "player/bag_fixture.h"
#include "itemwin/item_icons.h"
#include "itemwin/zor_itemform.h"
#include "itemwin/zor_iteminfoform.h"
#include "support/wire_fake_socket.h"
#include "ui/ui_fixture.h"
#include "ui/zor_scroll.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"
#include "world/trade_services.h"

namespace {

using uitest::RecordingPainter;

// Drives the bag window through whole frames or by calling its cells and drop handlers directly,
// then checks what came out: chat links, quick-action texts, notices, requests and the fake link's
// send list. The form's hooks and the trade slot outlive a single test, so SetUp points them at
// this fixture's members and TearDown takes them away again. Tests of the pointer rely on the
// order inside Frame: tick, pointer, enter and leave, draw, queues. Tests that call a cell
// directly often draw one frame first, so that the cells have been through a draw pass.
struct ItemFormTest : BagFixture {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<Tzor_GdItemManager> ground;
    Made<Tzor_ItemInfoForm> tip;
    Made<Tzor_ItemForm> form;
    std::vector<std::string> links;
    std::vector<std::string> quickTexts;
    std::vector<uint16_t> giveTargets;
    // Both flags are read at the moment the bag asks, so a test can change the answer halfway
    // through.
    bool chatActive = true;
    bool quickOpen = false;
    // The bag's quick actions belong to the trade slice; this stand-in records what the bag asks of it.
    struct QuickActions final : TradeServices {
        bool* open = nullptr;
        std::vector<std::string>* texts = nullptr;
        bool QuickActionsOpen() override { return *open; }
        void OpenQuickActions(const std::string& text) override { texts->push_back(text); }
    } trade;

    void SetUp() override {
        BagFixture::SetUp();
        Item(23045, 10);  // a summon token (page 2)
        Item(15903, 1);
        Item(58276, 30);  // the hundred-patch bag
        // The own id is set first and a man is then added under the same number; he is the
        // OwnCharacter whose map and ship the tests change.
        men->ownId = 1;
        men->AddMan(1);
        scene->sceneKind = 0;
        // Scene and own character agree on map 1000, the number for which the prison hook in the
        // drop test answers true.
        scene->sceneNumber = 1000;
        men->OwnCharacter()->mapNumber = 1000;
        windows->AddForm(&*form);
        windows->AddForm(&*tip);
        ItemFormHooks& h = Tzor_ItemForm::Hooks();
        // Starting from empty hooks leaves isPrisonMap and placeTaken unset until a test needs
        // them.
        h = ItemFormHooks{};
        h.controlPanelVisible = [] { return true; };
        h.chatLineActive = [this] { return chatActive; };
        h.insertChatLink = [this](const std::string& code) { links.push_back(code); };
        h.armGiveTarget = [this](uint16_t item) { giveTargets.push_back(item); };
        host.inBattle = [] { return false; };
        trade.open = &quickOpen;
        trade.texts = &quickTexts;
        TradeServicesSlot().Install(&trade);
    }
    // The hooks capture this fixture and the slot points at its trade member, so both are cleared
    // while the fixture still exists.
    void TearDown() override {
        TradeServicesSlot().Install(nullptr);
        Tzor_ItemForm::Hooks() = ItemFormHooks{};
        BagFixture::TearDown();
    }
    void Open() {
        form->Open();
        windows->ProcessQueues();
    }
    // One frame with the pointer at (x, y), ms after the last.
    void Frame(int32_t x, int32_t y, uint32_t ms = 20) {
        // The tick moves before the enter events, so a cell entered in this frame starts its clock
        // at the new time. The frame's own ms do not count towards its rest.
        FrameTick += ms;
        windows->SetPointer(x, y);
        windows->FireEnterLeave();
        windows->DrawAll();
        windows->ProcessQueues();
    }
    Tzor_ItemImage& Cell(int32_t i) { return *form->bagCells[static_cast<size_t>(i)]; }
    // Matches the cell's id, which is the slot number, and not its position in equipCells. A slot
    // without a cell throws, so a wrong number ends the test instead of yielding a bad reference.
    Tzor_EquipImage& Equip(int32_t slot) {
        for (Tzor_EquipImage* c : form->equipCells)
            if (c->id == slot) return *c;
        throw std::logic_error("no such cell");
    }
    // A point five pixels inside the cell's top left corner, in screen coordinates: left and top
    // count from the origin. A test that needs the corner itself subtracts the 5 again.
    UiPoint At(const Tzor_GrBasic& c) const { return {c.Origin().x + c.left + 5, c.Origin().y + c.top + 5}; }
    std::vector<std::string> Sent() const { return {view.normalList.begin(), view.normalList.end()}; }
};

TEST_F(ItemFormTest, ABusySlotLeavesItsCellEmptyUndraggableAndWithoutTooltip) {
    Give(11001);
    const int32_t busy = Give(11002);
    // State 20 makes the slot busy while its item stays in place. The cell therefore still reports
    // 11002 as shownItem, but is hidden and ignores both the press and the double click.
    role->Slot(1, busy).state = 20;
    Open();
    const UiPoint p = At(Cell(busy));
    Frame(p.x, p.y);
    Frame(p.x, p.y, 1000);
    EXPECT_FALSE(Cell(0).hidden);
    EXPECT_EQ(Cell(0).picture, 11001);
    EXPECT_TRUE(Cell(busy).hidden);
    EXPECT_EQ(Cell(busy).shownItem, 11002);
    EXPECT_FALSE(tip->visible);
    Cell(busy).MouseDown(LeftButton, p.x, p.y);
    EXPECT_FALSE(Cell(busy).dragging);
    Cell(busy).DoubleClick();
    EXPECT_EQ(form->rememberedItem, 0);
    EXPECT_TRUE(quickTexts.empty());
}

TEST_F(ItemFormTest, TheTooltipOpensOncePerEntryAfterMoreThan400Ms) {
    Give(11001, 0, 7);
    Open();
    const UiPoint p = At(Cell(0));
    // The pass of one frame finds the cell under the pointer; the next frame's start enters it.
    auto Rest = [&](int32_t x, int32_t y) {
        Frame(x, y);
        Frame(x, y);
    };
    // Rest ends with the frame that enters the cell, so the clock reads 0 here. After 400 ms the
    // tooltip is still closed; the next single millisecond makes 401 and opens it.
    Rest(p.x, p.y);
    Frame(p.x, p.y, 400);
    EXPECT_FALSE(tip->visible);
    Frame(p.x, p.y, 1);
    EXPECT_TRUE(tip->visible);
    EXPECT_EQ(tip->shownItem, 11001);
    EXPECT_EQ(tip->shownUses, 7);
    EXPECT_EQ(windows->activePopup, &*tip);
    // Resting on does not reopen it once closed by something else.
    windows->OpenPopup(nullptr);
    Frame(p.x, p.y, 1000);
    EXPECT_FALSE(tip->visible);
    // Leaving closes it; coming back restarts the clock.
    Rest(10, 10);
    Rest(p.x, p.y);
    // If the clock still ran from the first visit, the tooltip would open at once here. It starts
    // anew on entry, so 300 ms is too short and 300 + 200 = 500 is enough.
    Frame(p.x, p.y, 300);
    EXPECT_FALSE(tip->visible);
    Frame(p.x, p.y, 200);
    EXPECT_TRUE(tip->visible);
    Rest(10, 10);
    EXPECT_FALSE(tip->visible);
    EXPECT_EQ(windows->activePopup, nullptr);
}

TEST_F(ItemFormTest, CtrlClickPutsALinkIntoAnActiveChatLineUnlessTheItemIsBarred) {
    Give(11001, 0x0203, 9);
    const int32_t barred = Give(15903);
    Open();
    Frame(0, 0);
    Cell(0).MouseDown(CtrlKey | LeftButton, 0, 0);
    ASSERT_EQ(links.size(), 1u);
    // The link is the item number, the second value given to Give and the uses, low byte first:
    // 11001 is 0x2AF9 and gives F9 2A, 0x0203 gives 03 02, and 9 gives 09. The length 6 is spelled
    // out because the text begins with a zero byte, which would otherwise end it.
    EXPECT_EQ(links[0], std::string("\0\xF9\x2A\x03\x02\x09", 6));
    Cell(0).MouseUp(0, 0, 0);
    Cell(barred).MouseDown(CtrlKey | LeftButton, 0, 0);
    EXPECT_EQ(links.size(), 1u);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "此类物品无法使用此功能"_gbk);
    Cell(barred).MouseUp(0, 0, 0);
    // Without an active chat line Ctrl changes nothing: the press on the barred item starts an
    // ordinary drag, and no second notice appears.
    chatActive = false;
    Cell(barred).MouseDown(CtrlKey | LeftButton, 0, 0);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(Cell(barred).dragging);
}

TEST_F(ItemFormTest, SummonTokensAskOrPickByWhereTheyLieAndWhatTheyHold) {
    Give(23045, 0, 200);
    Open();
    // Summon tokens lie on page 2, so the window is switched there before the frame that refreshes
    // the cells.
    form->id = 2;
    Frame(0, 0);
    Cell(0).MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(giveTargets, std::vector<uint16_t>{23045});
    EXPECT_EQ(notices.back(), "请选择要赠与的对象"_gbk);
    // The queue is inspected before another frame runs ProcessQueues, so the pending hide is still
    // in it.
    EXPECT_EQ(windows->HideQueue().size(), 1u);
    Cell(0).MouseUp(0, 0, 0);

    // A worn token takes another path than one in the bag. With 200 uses it reports that no one
    // has been named and sends nothing; with 1 use the same press sends the request.
    role->equipment[2] = {23045, 0, 200, 0};
    Equip(2).MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(notices.back(), "尚未指定召唤对象"_gbk);
    EXPECT_TRUE(Sent().empty());
    Equip(2).MouseUp(0, 0, 0);
    role->equipment[2].uses = 1;
    Equip(2).MouseDown(LeftButton, 0, 0);
    // Bytes three and four are the token's number, low byte first: 23045 is 0x5A05. The explicit
    // length 7 keeps the zero bytes in the string.
    EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x35\x05\x5A\x00\x00\x01", 7)});
    EXPECT_EQ(notices.back(), "要求召唤询问讯息已送出"_gbk);
}

TEST_F(ItemFormTest, AnEmptyEquipmentCellNamesItsSlotOnlyUnderThePointer) {
    Open();
    const UiPoint p = At(Equip(6));
    Frame(0, 0);
    EXPECT_TRUE(painter.TextsOf("右手"_gbk).empty());
    // One frame is enough here, unlike for the tooltip, which needs the cell to be entered first.
    // The name is drawn 2 pixels right of and 8 below the cell's corner.
    Frame(p.x, p.y);
    const auto texts = painter.TextsOf("右手"_gbk);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, p.x - 5 + 2);
    EXPECT_EQ(texts[0].y, p.y - 5 + 8);
    EXPECT_EQ(EquipSlotName(5), "左手"_gbk);
    EXPECT_EQ(EquipSlotName(10), "");
}

TEST_F(ItemFormTest, ScrollRangesFollowEachPagesLength) {
    // A row holds five slots and the last row may scroll up to the top of the view. Six slots make
    // two rows, so the first row can be at most 1; 515 slots make 103 rows, so at most 102. An
    // empty page gives 0, not a negative row.
    struct Case { int32_t length, maxRow; } cases[] = {{0, 0}, {5, 0}, {6, 1}, {515, 102}};
    for (const Case& c : cases) {
        role->Page(1).length = c.length;
        form->RefreshScrollRanges();
        EXPECT_EQ(form->MaxFirstRow(1), c.maxRow) << c.length;
        EXPECT_EQ(form->scrollBar->maximum, c.maxRow) << c.length;
    }
    // The last row of a full page reaches past its 515 slots: those cells read nothing.
    form->scrollBar->SetRange(0, 102, 102);
    form->ScrollChanged();
    // Row 102 starts at slot 510, so cell 19 stands for 510 + 19 = 529, beyond the last slot 514.
    // Reading it yields item 0 instead of running past the page.
    EXPECT_EQ(Cell(19).SlotIndex(), 529);
    EXPECT_EQ(Cell(19).ReadSlot().item, 0);

    role->Page(2).length = 40;
    form->id = 2;
    form->SelectPage();
    form->scrollBar->SetPosition(3);
    form->ScrollChanged();
    EXPECT_EQ(form->FirstRow(2), 3);
    // Page 2 had been scrolled to row 3. Four slots fit in one row, so refreshing the range pulls
    // the remembered first row back to 0.
    role->Page(2).length = 4;
    form->RefreshScrollRanges();
    EXPECT_EQ(form->FirstRow(2), 0);

    // With the own character on map 1750, the refresh takes a window standing on page 3 back to
    // page 1.
    men->OwnCharacter()->mapNumber = 1750;
    form->id = 3;
    form->RefreshScrollRanges();
    EXPECT_EQ(form->CurrentPage(), 1);
}

TEST_F(ItemFormTest, ADropOnTheSceneStopsAtTheFirstRefusal) {
    const int32_t slot = Give(11001);
    Open();
    // The carriage is set while the prison hook also refuses, so two refusals apply at once and
    // the notice shows that the prison is asked first. A null target cell means the drop landed on
    // the scene.
    role->carriageId = 5;
    Tzor_ItemForm::Hooks().isPrisonMap = [](int32_t map) { return map == 1000; };
    form->CellDropped(&Cell(slot), nullptr);
    EXPECT_EQ(notices.back(), "被关在监狱内的玩家，请维护狱中环境清洁，谢谢合作"_gbk);
    Tzor_ItemForm::Hooks().isPrisonMap = nullptr;
    form->CellDropped(&Cell(slot), nullptr);
    EXPECT_EQ(notices.back(), "为维护公共卫生，请勿乱丢东西"_gbk);
    // A refused drop leaves the slot as it was: the item is still there and its state is 0, so it
    // can be dragged again.
    EXPECT_EQ(role->Slot(1, slot).item, 11001);
    EXPECT_EQ(role->Slot(1, slot).state, 0);
    role->carriageId = 0;
    men->OwnCharacter()->ship = 3;
    form->CellDropped(&Cell(slot), nullptr);
    EXPECT_EQ(notices.back(), "为维护公共卫生，请勿在船上乱丢东西"_gbk);
    men->OwnCharacter()->ship = 0;
    Tzor_ItemForm::Hooks().placeTaken = [](int32_t, int32_t) { return true; };
    form->CellDropped(&Cell(slot), nullptr);
    EXPECT_EQ(notices.back(), "请留口饭给别人吧"_gbk);
    Tzor_ItemForm::Hooks().placeTaken = nullptr;
    EXPECT_TRUE(sent.empty());
    // With the last obstacle gone the same call sends the request, and the empty list just before
    // shows that no refusal had sent anything.
    form->CellDropped(&Cell(slot), nullptr);
    EXPECT_EQ(Joined(), "drop 11001");
}

TEST_F(ItemFormTest, TheGroundTakesADropWhileItHoldsAtMostItsLimitAfterwards) {
    // The limit counts the new item too. On map 2300, 359 lying items plus one make 360 and fit,
    // while 360 plus one do not. Map 2301 stops at 80 and scene kind 0 at 700; kind 2 still takes
    // one more with 800 lying.
    struct Case { uint8_t kind; int32_t map, lying; bool room; } cases[] = {
        {1, 2300, 359, true}, {1, 2300, 360, false}, {1, 2301, 79, true}, {1, 2301, 80, false},
        {0, 1000, 699, true}, {0, 1000, 700, false}, {2, 5000, 800, true}};
    for (const Case& c : cases) {
        ground->ClearItems();
        for (int32_t i = 0; i < c.lying; ++i) ground->AddItem(40001, 0, 1, uint16_t(i), 0);
        scene->sceneKind = c.kind;
        scene->sceneNumber = c.map;
        EXPECT_EQ(form->GroundHasRoom(1), c.room) << c.map << " " << c.lying;
    }
    const int32_t slot = Give(11001);
    // The last case left 800 items on the ground. Going back to map 2300, whose limit is 360, is
    // enough to have a real drop refused.
    scene->sceneKind = 1;
    scene->sceneNumber = 2300;
    form->CellDropped(&Cell(slot), nullptr);
    EXPECT_EQ(notices.back(), "地上物太多，暂时无法丢弃"_gbk);
}

TEST_F(ItemFormTest, EquipmentAndBeltItemsReturnOnlyToAnEmptyBagCell) {
    Give(11001);
    role->equipment[6] = {11002, 0, 10, 0};
    Open();
    Frame(0, 0);
    // Cell 0 holds 11001, so the drop is ignored without a request. Cell 5 is empty, and the
    // request names the equipment slot 6, not the bag cell.
    form->EquipCellDropped(&Equip(6), &Cell(0));
    EXPECT_TRUE(sent.empty());
    form->EquipCellDropped(&Equip(6), &Cell(5));
    EXPECT_EQ(Joined(), "unequip 6");
    EXPECT_EQ(form->GetActivityBlocker(7), 0);
}

TEST_F(ItemFormTest, DoubleClickRemembersTheItemAndOpensTheQuickActionsOnce) {
    Give(34001, 0, 1);
    Give(34001, 0, 1);
    Open();
    form->id = 4;
    Frame(0, 0);
    Cell(1).DoubleClick();
    EXPECT_EQ(uint16_t(form->doubleClickedItem), 34001);
    EXPECT_EQ(form->rememberedItem, 34001);
    EXPECT_EQ(form->rememberedPage, 4);
    EXPECT_EQ(form->rememberedCount, 2);
    // The text carries the item number, and the range ends at the count held: two pieces of 34001
    // give (1..2).
    EXPECT_EQ(quickTexts, std::vector<std::string>{"i34001#@#(1..2)"});
    quickOpen = true;
    // Cleared so that the next double click has to fill it again: the item is remembered even
    // while the quick actions are open, but they are not opened a second time.
    form->rememberedItem = 0;
    Cell(0).DoubleClick();
    EXPECT_EQ(form->rememberedItem, 34001);
    EXPECT_EQ(quickTexts.size(), 1u);
}

TEST_F(ItemFormTest, RightClickGoesToTheWindowsHookWithPageAndSlot) {
    Give(11001);
    Open();
    std::vector<std::pair<int32_t, int32_t>> clicks;
    form->OnItemRightClick = [&](int32_t page, int32_t slot) { clicks.emplace_back(page, slot); };
    // Cell 3 holds no item, yet the click is reported. The hook gets the page and slot and must
    // look up the contents itself.
    Cell(3).RightMouseDown(0, 0, 0);
    EXPECT_EQ(clicks, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
}

TEST_F(ItemFormTest, TheBeltRowAndThePatchBagButtonFollowWhatIsHeld) {
    Open();
    EXPECT_EQ(form->layout, 2);
    EXPECT_FALSE(form->bagButton->visible);
    EXPECT_EQ(form->pocketCells[0]->width, 0);
    Give(40943);
    Give(58276);
    // The window is hidden first so that Open is a fresh opening, which takes up the newly held
    // belt bag and patch bag.
    form->SetVisible(false);
    Open();
    EXPECT_EQ(form->layout, 1);
    EXPECT_EQ(form->bagCells[0]->top, 150);
    EXPECT_EQ(form->pocketCells[2]->left, 199);
    EXPECT_TRUE(form->bagButton->visible);
    form->BagButtonEnter();
    Frame(0, 0);
    EXPECT_EQ(painter.TextsOf("百纳袋"_gbk).size(), 1u);
}

TEST_F(ItemFormTest, DroppingTheBeltBagFromTheGroundSwitchesTheLayoutEvenWhenTooHeavy) {
    WireGroundItems();
    Open();
    ASSERT_EQ(form->layout, 2);
    const int32_t plain = ground->AddItem(15903, 1, 0, 300, 200);
    ground->DropOn(plain);
    EXPECT_EQ(form->layout, 2);
    const int32_t belt = ground->AddItem(40943, 1, 0, 310, 200);
    Tzor_Role& r = the<Tzor_Role>();
    // With these values at zero the role cannot carry the belt bag, yet the layout still changes.
    // The switch thus depends on the belt bag being taken from the ground, not on the pick-up
    // succeeding.
    r.StoreAttr(30, 0);
    r.StoreAttr(36, 0);
    r.StoreAttr(53, 0);  // no load left: the pick-up itself is refused
    ground->DropOn(belt);
    EXPECT_EQ(form->layout, 1);
    EXPECT_EQ(form->bagCells[0]->top, 150);
    EXPECT_EQ(form->background, painter.FindPic("Nfrm004"));
    // This hook sits outside the fixture and would outlive the test, so it is cleared here.
    TheGroundItemHooks().beltBagTaken = nullptr;
}

TEST_F(ItemFormTest, ABagItemFollowsThePointerWhileDraggedABeltItemShowsNothing) {
    Give(40943);
    Give(11001);
    role->belt[0] = {16013, 0, 10, 0, 1};
    Open();
    Frame(0, 0);
    auto IconsOf = [&](uint16_t item) {
        int n = 0;
        for (const auto& icon : painter.icons) n += icon.pic == item;
        return n;
    };
    form->pocketCells[0]->MouseDown(LeftButton, 0, 0);
    // Cleared after the press, so the count covers just the frame drawn during the drag.
    painter.Clear();
    Frame(300, 300);
    EXPECT_EQ(IconsOf(16013), 0);
    form->pocketCells[0]->MouseUp(0, 300, 300);
    Cell(0).MouseDown(LeftButton, 0, 0);
    painter.Clear();
    Frame(300, 300);
    // One icon in all: the item is drawn at the pointer and not in its cell as well. It is the
    // last icon painted, and its left edge lies 18 pixels left of the pointer.
    ASSERT_EQ(IconsOf(11001), 1);
    EXPECT_EQ(painter.icons.back().x, 300 - 18);
    Cell(0).MouseUp(0, 300, 300);
}

}  // namespace
