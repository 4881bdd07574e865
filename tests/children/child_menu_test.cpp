// The own child's window and command menu: the capacity rules, the equipment slots, the sale trip, the
// transfer checks, the check lists and the nanny's reach, with the child commands they send.
#include <gtest/gtest.h>

#include "support/byte_list.h"

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "society/windows/child_window_links.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "society/windows/child_menu_rules.h"
#include "society/windows/dask_childmenu.h"
#include "society/windows/dask_kidsmenu.h"
#include "handlers/child_messages.h"
#include "handlers/routing.h"
#include "itemwin/dask_grid.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/child_route_files.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/children/child_manager.h"
#include "world/children/child_route.h"
#include "world/children/kid_manager.h"
#include "world/map_drawlist.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace child_menu_test {

using childmenu::Refusal;

TEST(ChildMenuRules, EquipmentPositionsMapToTheEightSlotsWithFiveInTheSlotOfSix) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {{0, -1}, {1, 0}, {4, 3}, {5, 4}, {6, 4}, {9, 7}, {10, -1}, {-3, -1}};
    for (const auto& [position, slot] : cases) EXPECT_EQ(childmenu::SlotOfPosition(position), slot) << position;
    for (size_t s = 0; s < childmenu::SlotPositions.size(); ++s)
        EXPECT_EQ(childmenu::SlotOfPosition(childmenu::SlotPositions[s]), static_cast<int32_t>(s));
}

TEST(ChildMenuRules, CapacitiesByTheBagsTheChildHolds) {
    const auto large = childmenu::CapacityOf(true, true), small = childmenu::CapacityOf(false, true),
               none = childmenu::CapacityOf(false, false);
    EXPECT_EQ(large.shownWeight, 300);
    EXPECT_EQ(small.slots, 208);
    EXPECT_EQ(none.slots, 58);
    // A deposit may load a child with the large bag to 350: 340 passes, 351 does not.
    EXPECT_FALSE(childmenu::DepositOverweight(large, 40, 290, 10));
    EXPECT_TRUE(childmenu::DepositOverweight(large, 40, 290, 21));
    EXPECT_FALSE(childmenu::DepositOverweight(none, 0, 40, 10));
    EXPECT_TRUE(childmenu::DepositOverweight(none, 0, 40, 11));
    EXPECT_FALSE(childmenu::DepositOutOfSlots(small, 207, 1));
    EXPECT_TRUE(childmenu::DepositOutOfSlots(small, 207, 2));
    // Unequipping counts against the shown capacity, then the slots.
    EXPECT_EQ(childmenu::UnequipRefusal(large, 295, 5, 10), Refusal::None);
    EXPECT_EQ(childmenu::UnequipRefusal(large, 295, 6, 10), Refusal::Load);
    EXPECT_EQ(childmenu::UnequipRefusal(none, 0, 1, 58), Refusal::Space);
}

TEST(ChildMenuRules, TakingABagOffTheChildAndItemsBackIntoTheBag) {
    using childmenu::LargeBag, childmenu::SmallBag;
    // The last large bag while the small one stays: 150 is allowed, 151 is not.
    EXPECT_FALSE(childmenu::BagWithdrawalRefused(LargeBag, 1, 1, 150));
    EXPECT_TRUE(childmenu::BagWithdrawalRefused(LargeBag, 1, 1, 151));
    EXPECT_TRUE(childmenu::BagWithdrawalRefused(LargeBag, 1, 0, 51));
    EXPECT_FALSE(childmenu::BagWithdrawalRefused(LargeBag, 2, 0, 400));  // a second one stays behind
    EXPECT_TRUE(childmenu::BagWithdrawalRefused(SmallBag, 1, 0, 51));
    EXPECT_FALSE(childmenu::BagWithdrawalRefused(SmallBag, 1, 1, 151));
    // One item coming back: the load first, then 300 carried items.
    EXPECT_EQ(childmenu::WithdrawalRefusal(100, 90, 10, 299), Refusal::None);
    EXPECT_EQ(childmenu::WithdrawalRefusal(100, 90, 11, 0), Refusal::Load);
    EXPECT_EQ(childmenu::WithdrawalRefusal(100, 0, 0, 300), Refusal::Space);
}

TEST(ChildMenuRules, SaleRoutesAndTheCheckLists) {
    const std::vector<std::pair<int32_t, std::array<uint16_t, 3>>> routes = {
        {1000, {121, 642, 691}}, {9804, {731, 811, 861}}, {9353, {531, 532, 551}}, {9852, {9811, 9812, 9851}}, {4500, {0, 0, 0}}};
    for (const auto& [city, lines] : routes) {
        const childmenu::SaleRoute r = childmenu::SaleRouteOf(city);
        EXPECT_EQ((std::array<uint16_t, 3>{r.first, r.second, r.third}), lines) << city;
    }
    EXPECT_EQ(childmenu::FilterGroup(3, false).size(), 32u);
    EXPECT_EQ(childmenu::FilterGroup(4, false).size(), 18u);
    EXPECT_EQ(childmenu::FilterGroup(4, true).size(), 23u);
    EXPECT_EQ(childmenu::FurtherItems(1).size(), 31u);
    // Flags: the shown rows use the base flags, the rows after them the further flags of the group.
    EXPECT_EQ(childmenu::FilterFlagIndex(2, 0, 11), 50);
    EXPECT_EQ(childmenu::FilterFlagIndex(2, 11, 11), 300);
    EXPECT_EQ(childmenu::FilterFlagIndex(4, 22 + 7, 23), 4 * 50 + 300 + 6);
    EXPECT_EQ(childmenu::FilterFlagIndex(1, 7 + 100, 7), -1);

    // Model items outside the candidates go on top, marked; the 90 candidates stay.
    const childmenu::CheckList pick = childmenu::BuildPickList({31004, 50001, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(pick.items.size(), 91u);
    EXPECT_EQ(pick.items[0], 50001);
    EXPECT_EQ(pick.marks[0], 1);
    EXPECT_EQ(childmenu::CountMarks(std::span(&pick, 1)), 2);
}

// ---- the window ----

constexpr int32_t OwnId = 7;
constexpr uint16_t Sword = 100, Coat = 300, Herb = 301;

std::string Rec(uint16_t item, uint8_t kind, uint8_t weight, uint8_t position, const char* name) {
    std::string r(ItemRecordSize, '\0');
    r[0] = static_cast<char>(std::string_view(name).size());
    r.replace(1, std::string_view(name).size(), name);
    bytes::SetLE(r, itemrec::Number, item, 2);
    r[itemrec::Kind] = static_cast<char>(kind);
    r[itemrec::Weight] = static_cast<char>(weight);
    r[itemrec::Slot] = static_cast<char>(position);
    return r;
}

std::string Msg(std::initializer_list<int> head, std::string_view tail = {}) {
    return fixtures::ByteList(head) + std::string(tail);
}

std::string Entry(uint16_t item, uint16_t value, uint8_t uses) {
    std::string s;
    bytes::PutU16(s, item);
    bytes::PutU16(s, value);
    bytes::PutU8(s, uses);
    return s;
}

class ChildMenuWindow : public ::testing::Test {
protected:
    ChildMenuWindow() {
        FrameTick = 100'000;
        men->ownId = OwnId;
        men->AddMan(OwnId);
        men->OwnCharacter()->mapNumber = 1000;
        int32_t row = 1;
        for (const std::string& r : {Rec(Sword, 1, 10, 6, "sword"), Rec(Coat, 20, 5, 2, "coat"), Rec(Herb, 20, 1, 0, "herb"),
                                     Rec(childmenu::LargeBag, 20, 0, 0, "bag"), Rec(childmenu::SmallBag, 20, 0, 0, "pouch"),
                                     Rec(44151, 20, 1, 0, "log")})
            table->SetRecord(row++, r);
        kids->AddChild(OwnId + TDask_ChildMan::IdOffset);
        for (Tzor_Form* f : {static_cast<Tzor_Form*>(&*input), static_cast<Tzor_Form*>(&*ask)}) {
            manager->AddForm(f);
            f->SetVisible(false);
        }
        TDask_Grid::childItemsOf = [this](int32_t g) {
            std::vector<TDask_Grid::GridItemEntry> out;
            for (const ChildItemSlot& s : kids->itemGroups[static_cast<size_t>(g)])
                out.push_back({s.item, static_cast<uint16_t>(s.value), s.uses, s.mark});
            return out;
        };
    }
    ~ChildMenuWindow() override {
        CloseFormLater(find<TDask_ChildMenu>());
        CloseFormLater(find<TDask_KidsMenu>());
        for (Tzor_Form* f : {static_cast<Tzor_Form*>(&*input), static_cast<Tzor_Form*>(&*ask)}) manager->RemoveForm(f);
        TDask_Grid::childItemsOf = nullptr;
        TheChildMenuHooks() = ChildMenuHooks{};
        TheKidsMenuHooks() = KidsMenuHooks{};
    }
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
    static int32_t Held(TDask_Grid& grid, int32_t tab, uint16_t item) {
        int32_t n = 0;
        for (int32_t i = 0; i < grid.CountOf(tab); ++i) n += grid.CellAt(tab, i)->Item == item;
        return n;
    }
    static void RightClick(TDask_Grid& grid, size_t cell) {
        grid.CellImages[cell % grid.ColumnCount][cell / grid.ColumnCount]->RightMouseDown(0, 0, 0);
    }
    void AnswerCount(int32_t n) {
        input->editor->SetText(std::to_string(n));
        input->OK();
    }
    // 191 sub-code 71 or 72 for the own child: its id, the sword's entry and the position.
    static std::string EquipAnswer(uint16_t value, uint8_t position) {
        std::string m;
        bytes::PutU32(m, OwnId + TDask_ChildMan::IdOffset);
        return m + Entry(Sword, value, 9) + std::string(1, static_cast<char>(position));
    }
    std::string LastNotice() const { return notes.texts.empty() ? "" : GbkToUtf8(notes.texts.back()); }
    TDask_ChildMenu& Page(uint8_t page) {
        TDask_ChildMenu* w = TDask_ChildMenu::Open(page);
        EXPECT_NE(w, nullptr);
        return *w;
    }

    uitest::RecordingPainter painter;
    CapturedNotices notes;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_MapCtrl> map;
    Made<Tzor_ItemTable> table;
    Made<Tzor_Role> role;
    Made<TDask_ChildManager> kids;
    Made<TChild_Route> routes{TChild_Route::Empty{}};
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_TextInputForm> input;
    Made<Tzor_OKCancelForm> ask;
    Tzor_CommuteTestView view{*commute};
};

TEST_F(ChildMenuWindow, OneWindowAtATimeAndTheStatusPageReadsTheModel) {
    kids->ownChild->SetFace(128);
    kids->AddItem(childmenu::LargeBag, 0, 200);
    kids->AddItem(childmenu::SmallBag, 0, 200);
    kids->AddItem(Coat, 0, 1);
    kids->guardianId = kids->motherId = 55;
    kids->motherName = "mum";
    TDask_ChildMenu& w = Page(TDask_ChildMenu::StatusPage);
    EXPECT_EQ(TDask_ChildMenu::Open(TDask_ChildMenu::EquipPage), nullptr);
    EXPECT_EQ(find<TDask_ChildMenu>(), &w);
    EXPECT_EQ(GbkToUtf8(w.genderText), "女");
    EXPECT_EQ(w.portraitPicture, painter.Pic("hgd101"));
    EXPECT_EQ(w.weightText, "5/300");
    EXPECT_EQ(w.guardianText, "mum");
    EXPECT_TRUE(manager->modal);
}

TEST_F(ChildMenuWindow, EquipSendsOncePerHalfSecondAndTheConfirmationFillsTheSlot) {
    WireChildWindow();
    kids->AddItem(Sword, 3, 9);
    kids->AddItem(Sword, 4, 9);
    TDask_ChildMenu& w = Page(TDask_ChildMenu::EquipPage);
    RightClick(*w.leftGrid, 0);
    RightClick(*w.leftGrid, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg({164, 10}, Entry(Sword, 3, 9) + "\x06")}));
    EXPECT_EQ(kids->itemGroups[0][0].mark, 18);
    FrameTick += TDask_ChildMenu::EquipClockMs;
    RightClick(*w.leftGrid, 1);
    EXPECT_EQ(Sent().size(), 1u);

    // The confirmations name the position: 5 fills the slot captioned 6, and the next confirmation
    // there puts that sword back among the child's items.
    HandleChildMessage(71, EquipAnswer(4, 5));
    EXPECT_EQ(w.slotGrids[4]->CellAt(0, 0)->Value, 4);
    EXPECT_EQ(Held(*w.leftGrid, 0, Sword), 1);
    HandleChildMessage(71, EquipAnswer(3, 6));
    EXPECT_EQ(w.slotGrids[4]->CellAt(0, 0)->Value, 3);
    ASSERT_EQ(Held(*w.leftGrid, 0, Sword), 1);
    EXPECT_EQ(w.leftGrid->CellAt(0, 0)->Value, 4);
    HandleChildMessage(71, EquipAnswer(3, 10));  // no such position
    EXPECT_EQ(Held(*w.leftGrid, 0, Sword), 1);
    HandleChildMessage(72, EquipAnswer(3, 5));
    EXPECT_EQ(w.slotGrids[4]->CellAt(0, 0)->Item, 0);
    EXPECT_EQ(Held(*w.leftGrid, 0, Sword), 2);
    UnwireChildWindow();
}

TEST_F(ChildMenuWindow, UnequipIsRefusedWhenTheChildCannotCarryIt) {
    for (int i = 0; i < 5; ++i) kids->AddItem(Coat, static_cast<int16_t>(i), 1);  // 25 of 50
    TDask_ChildMenu& w = Page(TDask_ChildMenu::EquipPage);
    kids->AddItem(Sword, 0, 1);
    kids->AddItem(Sword, 1, 1);  // 45
    w.UnequipClicked(Sword, 9, 1);
    EXPECT_EQ(LastNotice(), "负重不足");
    EXPECT_TRUE(Sent().empty());
    kids->TakeItem(1, Sword, 1, 1);  // 35
    w.UnequipClicked(Sword, 9, 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg({164, 11}, Entry(Sword, 9, 1) + "\x06")}));
}

TEST_F(ChildMenuWindow, ASaleMarksTheStacksSendsTheFirstLineAndStoresTheTrip) {
    scene->lastWorldMap = 9804;
    routes->LoadLines(fixtures::ChildLineFile(fixtures::SampleRouteLines()));
    kids->AddItem(Coat, 2, 1);
    kids->AddItem(Herb, 0, 4);
    TDask_ChildMenu& w = Page(TDask_ChildMenu::SalePage);
    w.SellClicked(Coat, 2, 1, 0);
    w.SellClicked(Herb, 0, 4, 1);
    w.ConfirmSale();
    std::string body;
    bytes::PutU16(body, 731);
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg({164, 15}, body + "\x02" + Entry(Coat, 2, 1) + Entry(Herb, 0, 4))}));
    EXPECT_EQ(kids->itemGroups[2][0].mark, 16);
    EXPECT_EQ(kids->itemGroups[2][1].mark, 16);
    EXPECT_EQ(kids->journeyLines, (std::array<int16_t, 3>{731, 811, 861}));
    EXPECT_EQ(find<TDask_ChildMenu>(), nullptr);

    // An empty list sends nothing; a city without a route stores no lines and keeps the child's line.
    scene->lastWorldMap = 4500;
    kids->ownChild->routeLine[0] = 42;
    Page(TDask_ChildMenu::SalePage).ConfirmSale();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(kids->journeyLines, (std::array<int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(kids->ownChild->routeLine[0], 42);
    EXPECT_EQ(find<TDask_ChildMenu>(), nullptr);
}

// The trip starts from the last world map entered; before any, from the world map of the city the
// player stands in. After the depart whirl the child walks its first line on that map.
TEST_F(ChildMenuWindow, ATripLeavesFromTheLastWorldMapAndTheWhirlPutsTheChildOnIt) {
    Made<TDask_KidManager> travel;
    routes->LoadLines(fixtures::ChildLineFile(fixtures::SampleRouteLines()));
    const std::string ownChild = [] {
        std::string id;
        bytes::PutI32(id, OwnId + TDask_ChildMan::IdOffset);
        return id;
    }();
    // The server's "travelling" (191 sub-code 76, state 5) and the frames of the whirl; then home again.
    auto departAndWhirl = [&] {
        RouteMessage(191, std::string("\x4C") + ownChild + "\x05");
        for (int frame = 0; frame < 30; ++frame) {
            FrameTick += 101;
            kids->Update();
        }
        const uint16_t map = kids->ownChild->map;
        RouteMessage(191, std::string("\x4D") + ownChild);
        for (int frame = 0; frame < 30; ++frame) {
            FrameTick += 101;
            kids->Update();
        }
        return map;
    };

    scene->ChangeScene(1301);  // a shop of the city on world map 1000
    Page(TDask_ChildMenu::SalePage).ConfirmSale();
    EXPECT_EQ(kids->journeyLines, (std::array<int16_t, 3>{121, 642, 691}));
    EXPECT_EQ(departAndWhirl(), 1000);

    // World maps are their own route city (not the 4000 of a map outside the cities); 9804 reads 7000.
    struct Case {
        int32_t map;
        int16_t first;
        uint16_t childMap;
    } const cases[] = {{2000, 241, 2000}, {5000, 531, 5000}, {6000, 631, 6000},
                       {8000, 821, 8000}, {9000, 931, 9000}, {9804, 731, 7000}};
    for (const Case& k : cases) {
        scene->ChangeScene(k.map);
        Page(TDask_ChildMenu::SalePage).ConfirmSale();
        EXPECT_EQ(kids->journeyLines[0], k.first) << k.map;
        EXPECT_EQ(departAndWhirl(), k.childMap) << k.map;
    }

    // On world map 1000 the first line (121) is walked from its waypoint 0, and the child is drawn there.
    scene->ChangeScene(1000);
    Page(TDask_ChildMenu::SalePage).ConfirmSale();
    RouteMessage(191, std::string("\x4C") + ownChild + "\x05");
    for (int frame = 0; frame < 24; ++frame) {
        FrameTick += 101;
        kids->Update();
    }
    const TDask_ChildMan& c = *kids->ownChild;
    EXPECT_EQ(c.map, 1000);
    EXPECT_EQ(c.waypoint, 0);
    EXPECT_LE(std::abs(c.x - 100) + std::abs(c.y - 100), 20);
    MapDrawList list;
    kids->AddVisibleToDrawList(0, 0, list, 0);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ChildMenuWindow, DepositChecksTheChildsLoadAndSendsTheList) {
    role->AddItem(Sword, 0, 0, 1);
    role->AddItem(Coat, 5, 0, 1);
    role->AddItem(Coat, 5, 0, 1);
    for (int i = 0; i < 4; ++i) kids->AddItem(Coat, static_cast<int16_t>(10 + i), 2);  // 20 of 50
    TDask_ChildMenu& w = Page(TDask_ChildMenu::DepositPage);
    EXPECT_EQ(w.baseLoad, 20);
    w.TransferClicked(Sword, 0, 1, 0);  // 30: fits
    EXPECT_EQ(w.rightGrid->CellAt(0, 0)->Item, Sword);
    // Two coats ask for a count; 2 x 5 more would make 40, within 50.
    w.TransferClicked(Coat, 5, 1, 0);
    EXPECT_EQ(w.transferMaximum, 2);
    w.TransferCountEntered(true, 3);
    EXPECT_EQ(LastNotice(), "请输入正确数量");
    w.TransferCountEntered(true, 2);
    EXPECT_EQ(w.promptResult, 1);
    w.ConfirmTransfer();
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg({164, 8}, Entry(Sword, 0, 1) + Entry(Coat, 5, 1) + Entry(Coat, 5, 1))}));

    // A heavier list is refused.
    for (int i = 1; i <= 3; ++i) kids->AddItem(Sword, static_cast<int16_t>(i), 1);  // 50
    TDask_ChildMenu& again = Page(TDask_ChildMenu::DepositPage);
    again.TransferClicked(Sword, 0, 1, 0);
    EXPECT_EQ(LastNotice(), "负重不足");
    again.ConfirmTransfer();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChildMenuWindow, AWithdrawalByCountChecksOnlyTheSlotsUsedAtOpening) {
    for (int i = 0; i < 3; ++i) kids->AddItem(Sword, 2, 1);
    // The player carries far past the load and the 300 items a single withdrawal checks.
    for (int i = 0; i < 499; ++i) role->AddItem(Herb, 0, 0, 1);
    ASSERT_EQ(role->CountAllItems(), 499);
    ASSERT_LT(role->GetMaxLoad(), role->GetCarriedWeight() + 30);
    TDask_ChildMenu& w = Page(TDask_ChildMenu::WithdrawPage);
    RightClick(*w.leftGrid, 0);
    EXPECT_EQ(w.transferMaximum, 3);
    role->AddItem(Herb, 0, 0, 1);  // counts taken at opening stand
    AnswerCount(3);
    EXPECT_EQ(w.promptResult, 1);
    EXPECT_EQ(Held(*w.leftGrid, 0, Sword), 0);
    EXPECT_EQ(Held(*w.rightGrid, 0, Sword), 3);
    w.confirmButton->MouseDown(0, 0, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg({164, 9}, Entry(Sword, 2, 1) + Entry(Sword, 2, 1) + Entry(Sword, 2, 1))}));
    EXPECT_EQ(find<TDask_ChildMenu>(), nullptr);

    // At 500 used slots the count is refused and the items stay with the child.
    TDask_ChildMenu& full = Page(TDask_ChildMenu::WithdrawPage);
    RightClick(*full.leftGrid, 0);
    AnswerCount(2);
    EXPECT_EQ(LastNotice(), "空间不足");
    EXPECT_EQ(full.promptResult, 0);
    EXPECT_EQ(Held(*full.rightGrid, 0, Sword), 0);
    // A count outside 1..maximum and a cancelled prompt are refused alike.
    for (int32_t n : {0, 4}) {
        notes.texts.clear();
        RightClick(*full.leftGrid, 0);
        AnswerCount(n);
        EXPECT_EQ(LastNotice(), "请输入正确数量") << n;
    }
    notes.texts.clear();
    RightClick(*full.leftGrid, 0);
    input->Cancel();
    EXPECT_EQ(LastNotice(), "请输入正确数量");
    EXPECT_TRUE(Sent().empty());
}

// The own child's block (191/68) with its kept-resource and pick-up lists.
std::string OwnChildLists(const std::array<uint16_t, 10>& keep, const std::array<uint16_t, 10>& pick) {
    std::string b(TDask_ChildManager::OwnBlockBytes, '\0');
    bytes::SetLE(b, 11, OwnId + TDask_ChildMan::IdOffset, 4);
    for (size_t n = 0; n < 10; ++n) {
        bytes::SetLE(b, 1708 + 2 * n, keep[n], 2);
        bytes::SetLE(b, 1728 + 2 * n, pick[n], 2);
    }
    return b;
}

// Clicks on the check-list pages, at the window's own places.
void ClickAt(TDask_ChildMenu& w, int32_t x, int32_t y) { w.MouseDown(0, w.left + x, w.top + y); }
void ClickRow(TDask_ChildMenu& w, int32_t row) { ClickAt(w, 100, 145 + 20 * row); }

// Page 7 played by clicks: the model's ten kept resources fill the marks, a tab shows its group, an
// eleventh mark is refused until one goes, the second button clears the shown group, and the confirm
// button sends the list and keeps it in the model.
TEST_F(ChildMenuWindow, KeptResourcesAreLimitedToTenMarks) {
    HandleChildMessage(68, OwnChildLists({44151, 44152, 44153, 44154, 44155, 44156, 44169, 44001, 44002, 44003}, {}));
    TDask_ChildMenu& w = Page(TDask_ChildMenu::KeepPage);
    EXPECT_EQ(w.markedCount, 10);
    ClickAt(w, 100, 50);  // "采矿"
    EXPECT_EQ(w.group, 2);
    ClickRow(w, 5);  // unmarked 44006
    EXPECT_EQ(LastNotice(), "最多只能设定10项");
    EXPECT_EQ(w.lists[1].marks[5], 0);
    ClickRow(w, 0);  // 44001 off
    ClickRow(w, 5);
    EXPECT_EQ(w.lists[1].marks[5], 1);
    EXPECT_EQ(w.markedCount, 10);

    // The shown group's tab is drawn on a blue ground, the others on none.
    painter.texts.clear();
    w.Update(*manager);
    ASSERT_EQ(painter.TextsOf("采矿"_gbk).size(), 1u);
    EXPECT_EQ(painter.TextsOf("采矿"_gbk)[0].back, 0x001F);
    EXPECT_EQ(painter.TextsOf("采矿"_gbk)[0].color, 0xFFFF);
    EXPECT_EQ(painter.TextsOf("伐木"_gbk)[0].back, 0);

    w.secondButton->MouseDown(0, 0, 0);
    ClickAt(w, 55, 50);  // "伐木"
    FrameTick += 1000;  // the button comes up again on a later frame
    w.Update(*manager);
    w.secondButton->MouseDown(0, 0, 0);
    EXPECT_EQ(w.markedCount, 0);
    w.confirmButton->MouseDown(0, 0, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg({164, 25, 2}), Msg({164, 18}, std::string(20, '\0'))}));
    EXPECT_EQ(kids->keepList, (std::array<uint16_t, 10>{}));
    EXPECT_EQ(find<TDask_ChildMenu>(), nullptr);
}

// Page 8: a model item outside the candidates stands marked on top, a named item joins unmarked on top,
// and "全部保留" asks before it sends.
TEST_F(ChildMenuWindow, ThePickUpListTakesTheModelsItemsAndANamedOne) {
    HandleChildMessage(68, OwnChildLists({}, {Herb, 31004}));
    TDask_ChildMenu& w = Page(TDask_ChildMenu::PickPage);
    ASSERT_EQ(w.lists[0].items.size(), 91u);
    EXPECT_EQ(w.lists[0].items[0], Herb);
    EXPECT_EQ(w.lists[0].marks[0], 1);
    EXPECT_EQ(w.markedCount, 2);
    ClickAt(w, 200, 105);  // "输入物品名称"
    input->editor->SetText("coat");
    input->OK();
    ASSERT_EQ(w.lists[0].items.size(), 92u);
    EXPECT_EQ(w.lists[0].items[0], Coat);
    EXPECT_EQ(w.lists[0].marks[0], 0);
    EXPECT_EQ(GbkToUtf8(w.names[0]), "coat");
    ClickAt(w, 200, 105);
    input->editor->SetText("nothing of that name");
    input->OK();
    EXPECT_EQ(w.lists[0].items.size(), 92u);
    ClickRow(w, 0);
    EXPECT_EQ(w.markedCount, 3);
    // The page's title is always on the blue ground.
    painter.texts.clear();
    w.Update(*manager);
    ASSERT_EQ(painter.TextsOf("设定捡取物品"_gbk).size(), 1u);
    EXPECT_EQ(painter.TextsOf("设定捡取物品"_gbk)[0].back, 0x001F);
    w.confirmButton->MouseDown(0, 0, 0);
    std::string ten;
    for (uint16_t v : {Coat, Herb, uint16_t{31004}}) bytes::PutU16(ten, v);
    ten.resize(20, '\0');
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg({164, 26, 2}), Msg({164, 19}, ten)}));
    EXPECT_EQ(kids->pickList[0], Coat);

    TDask_ChildMenu& again = Page(TDask_ChildMenu::PickPage);
    ClickAt(again, 200, 50);  // "全部保留"
    EXPECT_TRUE(Sent().empty());
    ask->OKClick();
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg({164, 26, 1})}));
    EXPECT_EQ(find<TDask_ChildMenu>(), nullptr);
}

TEST_F(ChildMenuWindow, TheOwnFilterKeepsTheFlagsOfItemsItDoesNotShow) {
    std::array<uint8_t, childmenu::FilterFlagCount> flags{};
    flags[4 * 50 + 3] = 1;  // a further item of group 1
    flags[1] = 1;           // the second log
    int rebuilt = 0;
    TheChildMenuHooks().ownFilterFlags = [&flags] { return flags.data(); };
    TheChildMenuHooks().rebuildDiscardList = [&rebuilt] { ++rebuilt; };
    TDask_ChildMenu& w = Page(TDask_ChildMenu::OwnFilterPage);
    EXPECT_EQ(w.names.size(), 7u);
    EXPECT_EQ(w.lists[0].marks[1], 1);
    ClickRow(w, 0);
    ClickRow(w, 1);
    w.confirmButton->MouseDown(0, 0, 0);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[4 * 50 + 3], 1);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(LastNotice(), "设定技能要保留的资源 完成");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChildMenuWindow, KidsMenuStateChecksAndTheNannysReach) {
    role->SetAttribute(67, 9);
    men->AddMan(9);
    men->OwnCharacter()->x = 100;
    men->OwnCharacter()->y = 100;
    TDask_KidsMenu::ChildClicked(OwnId + 1 + TDask_ChildMan::IdOffset);  // not the own child
    EXPECT_EQ(find<TDask_KidsMenu>(), nullptr);

    kids->ownChild->cart = 3;  // riding along: skill list allowed, deposit refused
    TDask_KidsMenu::ChildClicked(OwnId + TDask_ChildMan::IdOffset);
    find<TDask_KidsMenu>()->RunCommand(7);
    EXPECT_EQ(Sent(), (std::vector<std::string>{Msg({164, 13})}));
    TDask_KidsMenu::ChildClicked(OwnId + TDask_ChildMan::IdOffset);
    find<TDask_KidsMenu>()->RunCommand(5);
    EXPECT_EQ(LastNotice(), "目前状态，无法使用此指令");
    EXPECT_EQ(find<TDask_ChildMenu>(), nullptr);
    EXPECT_EQ(find<TDask_KidsMenu>(), nullptr);

    Tzor_Man* spouse = men->FindMan(9);
    for (const auto& [dx, dy, ok] : std::vector<std::tuple<int32_t, int32_t, bool>>{{90, 120, true}, {151, 0, false}}) {
        spouse->x = 100 + dx;
        spouse->y = 100 + dy;
        manager->SetUnderPointer(&spouse->pointerHandle);
        TDask_KidsMenu::NannyPicked();
        std::string id;
        bytes::PutU32(id, 9);
        EXPECT_EQ(Sent(), ok ? std::vector<std::string>{Msg({164, 22}, id)} : std::vector<std::string>{}) << dx;
    }
    EXPECT_EQ(LastNotice(), "距离太远");
    manager->SetUnderPointer(nullptr);
}

}  // namespace child_menu_test
