// The pet trade with its item pick, the pet shop, the boarded pet list and the little devil, driven
// through the 183 sub-codes that bring them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/client_options.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "itemwin/kit_itemgrid.h"
#include "pets/handlers/pet_trade_messages.h"
#include "net/msgsender.h"
#include "pets/windows/fyx_itemselectform.h"
#include "pets/windows/fyx_petlistform.h"
#include "pets/windows/fyx_petstoreform.h"
#include "pets/windows/fyx_pettradeform.h"
#include "pets/windows/tb_devilform.h"
#include "player/pet_items.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t PtOwn = 7, PtPartner = 9;

// A 566-byte item record of kind 20 (the third bag page).
std::string PtItemRecord(uint16_t item, uint8_t usesMax, int32_t price, uint8_t tradeClass = 1) {
    // The record starts as zeros, so the fields not set below read as 0. The name is a length byte
    // followed by its characters: 9 and "item52012" for item 52012.
    std::string rec(ItemRecordSize, '\0');
    const std::string name = "item" + std::to_string(item);
    rec[0] = static_cast<char>(name.size());
    rec.replace(1, name.size(), name);
    bytes::SetLE(rec, itemrec::Number, item, 2);
    rec[itemrec::Kind] = 20;
    rec[itemrec::UsesMax] = static_cast<char>(usesMax);
    rec[itemrec::Class] = static_cast<char>(tradeClass);
    // The cast keeps the bit pattern of a negative price: -1 is written as four bytes of 0xFF.
    bytes::SetLE(rec, itemrec::Price, static_cast<uint32_t>(price), 4);
    return rec;
}

std::string PtWire(std::initializer_list<int> b) { return bytes::Of(b); }
std::string PtI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
// The 6-byte entry of the trade messages.
std::string PtEntry(uint16_t item, uint16_t value, uint8_t uses) {
    // Entry 11001 with value 3 and 4 uses becomes F9 2A 03 00 04 01. The closing count is 1 even
    // for the entry of an empty place, which the item pick sends as 0, 0, 0, 0, 0, 1.
    std::string s;
    bytes::PutU16(s, item);
    bytes::PutU16(s, value);
    s.push_back(static_cast<char>(uses));
    s.push_back(1);
    return s;
}

// Shared by the trade, pick, shop, boarding and devil tests. The members stand in the order in
// which they need each other, as the commute needs the link and the view needs the commute.
struct PetTradeBase : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_ItemTable> table;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_MessageForm> box;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    Made<Tzor_GameSet> options;

    PetTradeBase() {
        // Rows are numbered from 1. The uses and prices come back in the tests: the 9 uses of
        // 52012 appear in the owner's offer, and 5000 and 7000 are the price labels in the shop.
        int32_t row = 1;
        table->SetRecord(row++, PtItemRecord(52012, 9, 5000));
        table->SetRecord(row++, PtItemRecord(52019, 8, 7000));
        table->SetRecord(row++, PtItemRecord(52001, 7, 1000));
        table->SetRecord(row++, PtItemRecord(11001, 5, 10));
        table->SetRecord(row++, PtItemRecord(11002, 5, 10));
        table->SetRecord(row++, PtItemRecord(11003, 5, 10, 9));  // a class the pick refuses
        table->SetRecord(row++, PtItemRecord(11004, 5, -1));     // a negative price
        for (uint16_t item : {46010, 46011, 46012}) table->SetRecord(row++, PtItemRecord(item, 1, 5));
        men->ownId = PtOwn;
        // Both players get names because the trade window and its notices show them.
        players->GetPlayer(players->AddPlayer(PtOwn))->SetName("Me");
        players->GetPlayer(players->AddPlayer(PtPartner))->SetName("Bo");
        // The switch is on for every test here, and a test of the refusal turns it off itself.
        options->SetOption(PetTradeSwitchOption, 1);
    }
    // The windows are on the heap. Each is taken out of the manager before it is deleted, so that
    // the manager does not keep a pointer to a freed form, and all this happens before the members
    // are destroyed.
    ~PetTradeBase() override {
        if (auto* w = find<Tfyx_PetTradeForm>()) {
            manager->RemoveForm(w);
            delete w;
        }
        for (auto* w : std::initializer_list<Tzor_GrBasic*>{find<Tfyx_PetStoreForm>(), find<Tfyx_PetListForm>()})
            if (w) {
                manager->RemoveForm(w);
                delete w;
            }
        TB_DevilForm::Close();
        manager->ProcessQueues();
    }
    void Handle(const std::string& body) { HandlePetTradeMessage(body); }
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
    // Returns the notices and empties the list, so every call reports what came since the last
    // one.
    std::vector<std::string> Notes() {
        std::vector<std::string> out = notes.texts;
        notes.texts.clear();
        return out;
    }
    // 183/27: the owner, the other player, the attribute bytes and the kind.
    void OpenTrade(int32_t owner, int32_t other, uint16_t kind = 52012) {
        // The name comes last and has no length byte; it runs to the end of the message. The first
        // id names the pet's owner, and comparing it with the own id decides the side: 1 for the
        // owner, 2 for the one who pays.
        std::string b = PtWire({27}) + PtI32(owner) + PtI32(other) + PtWire({45}) + PtI32(300) + PtWire({40, 20, 10, 12, 14, 16, 80, 0, 5});
        bytes::PutU16(b, kind);
        Handle(b + "Mimi");
    }
    // Action 1 puts entries on the table and action 2 takes them back. The id is the partner's
    // even when the entries are the player's own items.
    void Offer(uint8_t action, const std::string& entries) { Handle(PtWire({28}) + PtI32(PtPartner) + PtWire({action}) + entries); }
    // Dereferences what it finds, so it may be called only while a trade window exists.
    Tfyx_PetTradeForm& Trade() { return *find<Tfyx_PetTradeForm>(); }
};

// ---- the pet trade ----

using PetTrade = PetTradeBase;

TEST_F(PetTrade, TheOwnerOffersItsPetCanOnlyLookAndTakesTheItemsAtCompletion) {
    role->currentPet = 1;
    role->pets[1].kind = 52012;
    role->pets[1].state = 1;
    // Attribute 60 is what Money() reads: the 100 stored here and the 500 offered later add up to
    // 600.
    role->StoreAttr(60, 100);
    OpenTrade(PtOwn, PtPartner);
    ASSERT_NE(find<Tfyx_PetTradeForm>(), nullptr);
    EXPECT_EQ(Trade().side, 1);
    EXPECT_EQ(manager->modalWindow, &Trade());
    EXPECT_EQ(Trade().pet.ownerName, "Me");
    EXPECT_EQ(Trade().pet.otherName, "Bo");
    // On the owner's side opening the trade already sends an offer, the pet itself as an entry
    // with the 9 uses of its item record.
    EXPECT_EQ(Sent(), std::vector<std::string>{PtWire({151, 23, 1}) + PtEntry(52012, 0, 9)});

    Trade().MoneyClick();
    Trade().OfferItemsClick();
    // Both buttons are refused with the same notice, and no item pick opens.
    EXPECT_EQ(Notes(), std::vector<std::string>(2, "拥有Q宝的交易方,无法使用此按钮!"));
    EXPECT_EQ(find<Tfyx_ItemSelectForm>(), nullptr);

    // One message may mix kinds. The window sorts them: 52012 counts as a pet, the two others as
    // items.
    Offer(1, PtEntry(52012, 0, 9) + PtEntry(11001, 3, 4) + PtEntry(11002, 0, 2));
    Handle(PtWire({29}) + PtI32(PtPartner) + PtI32(500));
    EXPECT_EQ(Trade().PetCount(), 1);
    EXPECT_EQ(Trade().ItemCount(), 2);
    EXPECT_EQ(Trade().moneyLabel, "500");
    // Nothing reaches the owner's bag before the trade completes.
    EXPECT_EQ(role->CountItemSlots(11001), 0);
    Handle(PtWire({31, 1}) + PtI32(PtPartner));
    // The partner's confirmation closes the offer, so nothing more can be put on the table until
    // it is opened again.
    EXPECT_FALSE(Trade().offerOpen);
    EXPECT_EQ(Notes(), std::vector<std::string>{"Bo已经确认交易"});

    Handle(PtWire({30}));
    // Completion pays out on this side: 100 + 500 = 600, and the items go into the bag with the
    // value and uses from the offer. The pet was this player's own, so no slot for 52012 appears.
    EXPECT_EQ(role->Money(), 600u);
    EXPECT_EQ(role->CountItemSlots(11001), 1);
    EXPECT_EQ(role->Page(3).slots[0].uses, 4);
    EXPECT_EQ(role->Page(3).slots[0].value, 3);
    EXPECT_EQ(role->Page(3).slots[0].state, 0);
    EXPECT_EQ(role->CountItemSlots(52012), 0);
    EXPECT_EQ(manager->modalWindow, nullptr);
    // The pet leaves through the give-up result, reported as the trade's.
    Handle(PtWire({15, 1}));
    // The record is cleared by this message and not by the completion before it. The pending flag
    // carries the trade over to here, gives the box its caption and is then reset.
    EXPECT_EQ(role->pets[1].state, 0);
    EXPECT_EQ(role->currentPet, 0);
    EXPECT_EQ(box->caption, "完成Q宝交易!"_gbk);
    EXPECT_FALSE(Trade().tradePending);
}

TEST_F(PetTrade, ThePayingSideGetsItsItemsBackOnAServerCancelAndThePetOnCompletion) {
    // Value 3 and 4 uses have to match the entry offered below, since that entry is what takes the
    // item out of the bag.
    role->AddItem(11001, 3, 0, 4);
    role->StoreAttr(60, 1000);
    OpenTrade(PtPartner, PtOwn);
    EXPECT_EQ(Trade().side, 2);
    // The paying side has no pet to offer, so opening sends nothing.
    EXPECT_TRUE(Sent().empty());
    Offer(1, PtEntry(52012, 0, 9));
    Offer(1, PtEntry(11001, 3, 4));
    EXPECT_EQ(role->CountItemSlots(11001), 0);  // on the table
    EXPECT_EQ(Trade().PetCount(), 1);
    EXPECT_EQ(Trade().ItemCount(), 1);
    EXPECT_EQ(Trade().rowCount, 6);

    // A server cancel returns the offer but keeps the window for the player to close.
    Handle(PtWire({31, 2}) + PtI32(0));
    // The item returns to the bag at once, although the window stays and is still modal.
    EXPECT_EQ(role->CountItemSlots(11001), 1);
    EXPECT_EQ(Trade().ItemCount(), 0);
    EXPECT_TRUE(Trade().visible);
    EXPECT_EQ(manager->modalWindow, &Trade());
    EXPECT_EQ(Notes(), std::vector<std::string>{"Server取消交易"});

    // The item goes on the table a second time. After completion it is gone for good, the pet has
    // arrived, and the money is 1000 - 400 = 600.
    Offer(1, PtEntry(11001, 3, 4));
    Handle(PtWire({29}) + PtI32(PtPartner) + PtI32(400));
    Handle(PtWire({30}));
    EXPECT_EQ(role->Money(), 600u);
    EXPECT_EQ(role->CountItemSlots(52012), 1);
    EXPECT_EQ(role->CountItemSlots(11001), 0);
    EXPECT_TRUE(Trade().tradePending);
    // The purchase result that follows speaks of the trade and sets the server's money.
    Handle(PtWire({10, 0, 1}) + PtI32(650));
    // The server's amount replaces the computed 600; it is not added to it.
    EXPECT_EQ(role->Money(), 650u);
    EXPECT_EQ(role->currentPet, 1);
    EXPECT_EQ(Notes(), (std::vector<std::string>{"完成Q宝交易!", "完成Q宝交易!"}));
    EXPECT_FALSE(Trade().tradePending);
}

TEST_F(PetTrade, OffersFollowTheOpenFlagAndWithdrawOnlyHeldPlaces) {
    role->AddItem(11001, 0, 0, 1);
    role->AddItem(11002, 0, 0, 2);
    role->AddItem(11002, 0, 0, 2);
    OpenTrade(PtPartner, PtOwn);
    // The entries take places 0, 1 and 2 in this order, and all three items leave the bag.
    Offer(1, PtEntry(11001, 0, 1) + PtEntry(11002, 0, 2) + PtEntry(11002, 0, 2));
    EXPECT_EQ(role->CountItemSlots(11002), 0);
    EXPECT_EQ(Trade().rowCount, 7);
    Offer(2, PtEntry(11001, 0, 1));
    // Taking back the entry from place 0 returns its item and leaves a hole. The later entries
    // keep their places, so the item count no longer tells which places are in use.
    EXPECT_EQ(role->CountItemSlots(11001), 1);
    // Empties the sent list, so that the checks on the withdrawals start from nothing.
    Sent();
    // Place 0 is a hole now; place 1 holds an item although the count is 2.
    Trade().WithdrawAt(0);
    Trade().WithdrawAt(350);
    EXPECT_TRUE(Sent().empty());
    // Place 2 lies past the item count of 2 and still holds an item, so it has to be accepted. The
    // request repeats the entry as it was offered.
    Trade().WithdrawAt(2);
    EXPECT_EQ(Sent(), std::vector<std::string>{PtWire({151, 23, 2}) + PtEntry(11002, 0, 2)});

    Trade().ConfirmClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{PtWire({151, 22, 1})});
    // The player's own confirmation closes the offer too, so both buttons stay without effect
    // until answer 3 opens it again.
    Trade().MoneyClick();
    Trade().OfferItemsClick();
    EXPECT_EQ(find<Tfyx_ItemSelectForm>(), nullptr);
    Handle(PtWire({31, 3}) + PtI32(PtPartner));
    EXPECT_TRUE(Trade().offerOpen);
    Trade().OfferItemsClick();
    EXPECT_NE(find<Tfyx_ItemSelectForm>(), nullptr);
    // The close button asks the server and waits.
    Trade().CloseClick();
    // The request differs from the confirmation in its last byte alone: 0 gives up, 1 confirms.
    EXPECT_EQ(Sent(), std::vector<std::string>{PtWire({151, 22, 0})});
    EXPECT_TRUE(Trade().visible);
    Handle(PtWire({31, 0}) + PtI32(PtPartner));
    // The items come back with the server's answer and not with the click: places 1 and 2 return
    // both 11002 to the bag.
    EXPECT_EQ(role->CountItemSlots(11002), 2);
    EXPECT_EQ(manager->modalWindow, nullptr);
}

TEST_F(PetTrade, ListsStopAtTheirLastPlace) {
    OpenTrade(PtPartner, PtOwn);
    // Fills every place directly, each entry with a value of its own, so that the next offer finds
    // the list full.
    for (int32_t i = 0; i < Tfyx_PetTradeForm::Places; ++i)
        ASSERT_TRUE(Trade().AddEntry(11001, static_cast<uint16_t>(i), 1, 0, {}));
    role->AddItem(11002, 0, 0, 1);
    Offer(1, PtEntry(11002, 0, 1));
    EXPECT_EQ(Trade().ItemCount(), Tfyx_PetTradeForm::Places);
    EXPECT_EQ(role->CountItemSlots(11002), 1);  // refused, so it stays in the bag
}

TEST_F(PetTrade, MessagesWithoutAWindowOrWithTheOptionOffChangeNothing) {
    // With the option off the opening message is ignored without a notice, so the offer and the
    // confirmation that follow find no window and are ignored too.
    options->SetOption(PetTradeSwitchOption, 0);
    OpenTrade(PtPartner, PtOwn);
    EXPECT_EQ(find<Tfyx_PetTradeForm>(), nullptr);
    EXPECT_TRUE(Notes().empty());
    Offer(1, PtEntry(11001, 0, 1));
    Handle(PtWire({31, 1}) + PtI32(PtPartner));
    // This answer carries no player id and needs no window: its notice appears although no trade
    // is open.
    Handle(PtWire({31, 4}));
    EXPECT_EQ(Notes(), std::vector<std::string>{"对方可拥有的Q宝数量已满,无法进行Q宝交易"});
    // A negative id is refused as a range error.
    EXPECT_THROW(Handle(PtWire({29}) + PtI32(-1) + PtI32(5)), RangeError);
}

// ---- the item pick ----

struct TradePick : PetTradeBase {
    // The player has to be on the paying side, since the owner's button is refused. Sent() then
    // drops what the opening brought.
    TradePick() {
        OpenTrade(PtPartner, PtOwn);
        Trade().OfferItemsClick();
        Sent();
    }
    Tfyx_ItemSelectForm& Pick() { return *find<Tfyx_ItemSelectForm>(); }
    // Looks for item and value together, because several slots may hold the same item. The result
    // -1 would become a huge index after the cast to size_t, so the item has to be in the bag when
    // the slot is then read.
    int32_t SlotOf(uint16_t item, uint16_t value = 0) {
        const BagPage& page = role->Page(3);
        for (int32_t s = 0; s < page.length; ++s)
            if (page.slots[static_cast<size_t>(s)].item == item && page.slots[static_cast<size_t>(s)].value == value)
                return s;
        return -1;
    }
};

TEST_F(TradePick, OkSendsAllPlacesAndLiftsTheMarks) {
    role->AddItem(11001, 3, 0, 4);
    role->AddItem(11002, 5, 0, 6);
    Pick().ChooseSlot(3, SlotOf(11001, 3));
    Pick().ChooseSlot(3, SlotOf(11002, 5));
    // Choosing marks the slot with code 21 and leaves the item where it is. The mark has to be
    // lifted by OK, by Cancel or by releasing the place.
    EXPECT_EQ(role->Page(3).slots[static_cast<size_t>(SlotOf(11001, 3))].Code(), 21);
    Pick().OkClick();
    std::string expected = PtWire({151, 23, 1}) + PtEntry(11001, 3, 4) + PtEntry(11002, 5, 6);
    // The request has a fixed length of 24 places. Two are filled, the other 22 are written as
    // empty entries, which makes 3 + 24 * 6 = 147 bytes.
    for (int i = 0; i < 22; ++i) expected += PtEntry(0, 0, 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{expected});
    EXPECT_EQ(role->Page(3).slots[static_cast<size_t>(SlotOf(11001, 3))].Code(), 0);
    EXPECT_EQ(role->Page(3).slots[static_cast<size_t>(SlotOf(11002, 5))].Code(), 0);
    // The items leave the bag only with the server's confirmation.
    EXPECT_EQ(role->CountItemSlots(11001), 1);
}

TEST_F(TradePick, RefusalsAndTheTwentyFifthItemLeaveTheSlotUnmarked) {
    role->AddItem(11003, 0, 0, 1);
    role->AddItem(11004, 0, 0, 1);
    Pick().ChooseSlot(3, SlotOf(11003));
    Pick().ChooseSlot(3, SlotOf(11004));
    // Two refusals, one by class and one by price, bring a single notice between them. Neither
    // slot is marked.
    EXPECT_EQ(Notes(), std::vector<std::string>{"此物品不可拍卖"});
    EXPECT_EQ(role->Page(3).slots[static_cast<size_t>(SlotOf(11003))].Code(), 0);
    EXPECT_EQ(role->Page(3).slots[static_cast<size_t>(SlotOf(11004))].Code(), 0);

    // The values 100 to 124 tell 25 slots of the same item apart. The first 24 fill the places, so
    // place 23 has value 123, and the slot with 124 finds no room.
    for (uint16_t v = 0; v < 25; ++v) role->AddItem(11001, static_cast<uint16_t>(100 + v), 0, 1);
    for (uint16_t v = 0; v < 25; ++v) Pick().ChooseSlot(3, SlotOf(11001, static_cast<uint16_t>(100 + v)));
    EXPECT_EQ(Pick().chosen[23].value, 123);
    EXPECT_EQ(role->Page(3).slots[static_cast<size_t>(SlotOf(11001, 124))].Code(), 0);
    // A chosen slot is hidden and cannot be chosen twice; letting go of its place gives it back.
    Pick().ChooseSlot(3, SlotOf(11001, 100));
    // Place 0 is emptied without moving the others: value 101 is still in place 1. Had the
    // repeated choice above taken effect, value 100 would not be free again.
    Pick().ReleasePlace(0, 0);
    EXPECT_EQ(Pick().chosen[0].item, 0);
    EXPECT_EQ(Pick().chosen[1].value, 101);
    EXPECT_EQ(role->Page(3).slots[static_cast<size_t>(SlotOf(11001, 100))].Code(), 0);
    // All 25 slots are read afterwards, so a mark left behind on any of them would show.
    Pick().CancelClick();
    for (uint16_t v = 0; v < 25; ++v)
        EXPECT_EQ(role->Page(3).slots[static_cast<size_t>(SlotOf(11001, static_cast<uint16_t>(100 + v)))].Code(), 0);
}

TEST_F(TradePick, LastTopRowsLetTheLastOccupiedRowReachTheTop) {
    // Rows hold five slots and the last top row is (slots - 1) / 5, with 0 for an empty page. Five
    // slots still fit row 0, six reach row 1, and 515 give 514 / 5 = 102.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 0}, {5, 0}, {6, 1}, {21, 4}, {515, 102}};
    for (auto [slots, last] : cases) EXPECT_EQ(Tfyx_ItemSelectForm::LastTopRow(slots), last) << slots;
}

// ---- the pet shop ----

struct PetShop : PetTradeBase {
    Tfyx_PetStoreForm& Open() {
        // The form is on the heap and belongs to the test; the base fixture finds it at the end,
        // removes it and deletes it.
        auto* w = new Tfyx_PetStoreForm;
        adopt<Tfyx_PetStoreForm>(w);
        manager->AddForm(w);
        w->ShowStore();
        return *w;
    }
    // Click moves the global tick forward, so the value from before the test is kept here and put
    // back by the destructor.
    uint32_t savedTick = FrameTick;
    ~PetShop() override { FrameTick = savedTick; }
    // A left click through the window manager after one frame of the window pass, then the frame's
    // queued hides; a second passes first, so that a button pressed before has come back up.
    void Click(int32_t x, int32_t y) {
        FrameTick += 1000;
        // The manager has to learn what lies under the pointer before the press: position first,
        // then enter and leave, then a drawing pass, and then the button.
        manager->SetPointer(x, y);
        manager->FireEnterLeave();
        manager->DrawAll();
        manager->MouseDown(0, 0, x, y);
        manager->MouseUp(0, 0, x, y);
        manager->ProcessQueues();
    }
    // The centre of a control at (x, y) of the shop's client area.
    void ClickClient(const Tfyx_PetStoreForm& w, int32_t x, int32_t y) {
        const UiPoint o = w.cells.front()->Origin();
        Click(o.x + x, o.y + y);
    }
    void ClickCell(const Tfyx_PetStoreForm& w, int32_t position) {
        // Cells start at (45, 133) with a pitch of 40 and five to a row; 18 leads to the middle.
        // Position 7 is column 2, row 1, which gives x = 45 + 80 + 18 = 143 and y = 133 + 40 + 18
        // = 191.
        ClickClient(w, 45 + 40 * (position % 5) + 18, 133 + 40 * (position / 5) + 18);
    }
    // The button starts at (136, 348), and 37 and 15 lead to its middle.
    void ClickBuy(const Tfyx_PetStoreForm& w) { ClickClient(w, 136 + 37, 348 + 15); }
};

TEST_F(PetShop, ClickedCellsBuyByTheirPositionsAndAnEmptyCellSendsItsCode) {
    Tfyx_PetStoreForm& w = Open();
    EXPECT_EQ(ThePetStore().Count(), 14);
    EXPECT_EQ(w.rowCount, 6);
    struct Case {
        int32_t position;
        std::string sent;
        std::string priceLabel;
        bool figure;
    };
    // The last byte is the pet's kind without its 52000: 52012 is sent as 12 and 52019 as 19, and
    // the price labels are those of the same two items in the table. Position 14 lies just past
    // the 14 pets in stock, yet buying there still sends a request.
    const Case cases[] = {
        {7, PtWire({151, 7, 1, 12}), "5000", true},
        {13, PtWire({151, 7, 1, 19}), "7000", true},
        {14, PtWire({151, 7, 1, 20}), "0", false},  // an empty cell: no figure, price 0
    };
    for (const Case& c : cases) {
        // Buying hides the shop and ends its modal state, so every case shows it again.
        w.ShowStore();
        ClickCell(w, c.position);
        EXPECT_EQ(w.priceLabel, c.priceLabel) << c.position;
        EXPECT_EQ(w.figure != 0, c.figure) << c.position;
        ClickBuy(w);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent}) << c.position;
        EXPECT_FALSE(w.visible) << c.position;
        EXPECT_EQ(manager->modalWindow, nullptr);
    }
    // Without a selection buying only closes the window.
    w.ShowStore();
    // Showing the shop has dropped the selection of the last case, which is why nothing is sent.
    ClickBuy(w);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(w.visible);
    // The down button stops at a top row of 2, where the last occupied row is at the top.
    w.ShowStore();
    // Five clicks are more than the two that count. Fourteen pets in rows of five reach row index
    // 2, and there the scrolling stops.
    for (int i = 0; i < 5; ++i) ClickClient(w, 249 + 8, 274 + 10);
    EXPECT_EQ(w.topRow, 2);
}

// ---- the boarded pets ----

TEST(PetBoarding, DaysFeeAndGainsFollowTheThirtyDayCalendar) {
    const auto stamp = [](int32_t year, int32_t month, int32_t day) {
        // A day has 96 units, a month 30 days or 2880, and a year 12 months or 34560. The added 40
        // puts the stamp inside the day instead of on its edge.
        return year * 34560 + (month - 1) * 2880 + (day - 1) * 96 + 40;
    };
    struct Case {
        int32_t boarded, now, days;
    };
    // From day 5 to day 2 of the next month is 30 - 5 + 2 = 27. Day 30 of month 12 and day 1 of
    // the next year are one day apart. A clock behind the boarding gives -1 whether it is one day
    // or months behind.
    const Case cases[] = {
        {stamp(2, 3, 5), stamp(2, 4, 2), 27},
        {stamp(2, 12, 30), stamp(3, 1, 1), 1},
        {stamp(2, 3, 5), stamp(2, 3, 4), -1},
        {stamp(2, 3, 5), stamp(1, 12, 30), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Tfyx_PetListForm::DaysBoarded(c.boarded, c.now), c.days);
    // The fee is 10 for each day, 27 * 10 = 270. The -1 for a clock that is behind passes through
    // unchanged instead of becoming -10.
    EXPECT_EQ(Tfyx_PetListForm::CollectFee(27), 270);
    EXPECT_EQ(Tfyx_PetListForm::CollectFee(-1), -1);
    // Boarding gains stop at a limit, 50 for tameness and 65 for the mood value: 10 + 20 gives 30,
    // but 10 + 60 ends at 65. A pet already above the limit keeps its value, as 60 and 70 show.
    EXPECT_EQ(Tfyx_PetListForm::ShownTameness(30, 40), 50);
    EXPECT_EQ(Tfyx_PetListForm::ShownTameness(60, 40), 60);
    EXPECT_EQ(Tfyx_PetListForm::ShownMoodValue(10, 20), 30);
    EXPECT_EQ(Tfyx_PetListForm::ShownMoodValue(10, 60), 65);
    EXPECT_EQ(Tfyx_PetListForm::ShownMoodValue(70, 0), 70);
}

struct PetBoarded : PetTradeBase {
    Made<Tzor_SceneCtrl> scene;
    // 183/12 with boarded pets: kind, name, attributes, the boarding stamp and the experiences.
    std::string ListEntry(uint16_t kind, int32_t boardedAt) {
        // The name has a length byte because more follows it. After tameness 30 and growth 100
        // come nine single bytes, then the boarding stamp and seven experiences of zero.
        std::string e = PtWire({0});
        bytes::PutU16(e, kind);
        e += PtWire({2}) + "Po" + PtWire({30}) + PtI32(100) + PtWire({1, 2, 3, 4, 5, 6, 10, 0, 2}) + PtI32(boardedAt);
        for (int i = 0; i < 7; ++i) e += PtI32(0);
        return e;
    }
};

TEST_F(PetBoarded, TheListOpensTheWindowAndCollectingChecksTheFee) {
    constexpr int32_t Boarded = 34560 * 2 + 2 * 2880 + 4 * 96;  // year 2, month 3, day 5
    scene->clockValue = 34560 * 2 + 3 * 2880 + 1 * 96;           // month 4, day 2: 27 days
    Handle(PtWire({12, 2}) + ListEntry(52001, Boarded) + ListEntry(52019, Boarded));
    auto* w = find<Tfyx_PetListForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->count, 2);
    // The two entries go into records 1 and 2, so the second stamp is found at index 2.
    EXPECT_EQ(role->pets[2].boardedAt, Boarded);
    w->NextClick();
    // The second click has nowhere to go, and the window stays on pet 2.
    w->NextClick();
    EXPECT_EQ(w->shown, 2);
    // The fee for 27 days is 270, so 269 is one short: the request is held back and the notice
    // appears.
    role->StoreAttr(60, 269);
    w->CollectClick();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Notes(), std::vector<std::string>{"银两不足,无法领取Q宝"});
    // A clock behind the boarding day asks for no fee: the request goes whatever the money.
    role->StoreAttr(60, 0);
    // One day before the boarding, so the days and the fee are both -1, and even a player without
    // money passes the check.
    scene->clockValue = Boarded - 96;
    w->Show();
    w->CollectClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{PtWire({151, 11, 1})});
    EXPECT_EQ(manager->modalWindow, nullptr);
    // An empty list opens nothing.
    Handle(PtWire({12, 0}));
}

// ---- the little devil ----

using Devil = PetTradeBase;

TEST_F(Devil, GrowthSetsTheStageAndHungerTheBar) {
    struct Stage {
        uint16_t growth;
        uint8_t stage;
        uint16_t figure;
    };
    // The values stand on both sides of the steps at 144 and 432; 606 shows that nothing more
    // changes higher up. The figure is 10550 plus the stage.
    const Stage stages[] = {{143, 0, 10550}, {144, 1, 10551}, {431, 1, 10551}, {432, 2, 10552}, {605, 2, 10552}, {606, 2, 10552}};
    for (const Stage& s : stages) {
        std::string b = PtWire({50, 1});
        bytes::PutU16(b, s.growth);
        Handle(b);
        // The first growth message creates the window; no test step opens it.
        ASSERT_NE(find<TB_DevilForm>(), nullptr);
        EXPECT_EQ(find<TB_DevilForm>()->stage, s.stage) << s.growth;
        EXPECT_EQ(find<TB_DevilForm>()->figure, s.figure) << s.growth;
    }
    EXPECT_FALSE(find<TB_DevilForm>()->visible);  // the values arrive while it is hidden
    // The full bar is 167 pixels at hunger 24. Widths are rounded to the nearest pixel: 12 * 167 /
    // 24 = 83.5 becomes 84, and 1 gives 6.96, so 7. Hunger 200 is held at the full width.
    const std::pair<int32_t, int32_t> bars[] = {{12, 84}, {24, 167}, {1, 7}, {200, 167}};
    for (auto [hunger, width] : bars) EXPECT_EQ(TB_DevilForm::HungerFillWidth(hunger), width) << hunger;
    // Hunger 12 fills 84 pixels of the bar, drawn inside its frame rather than under it.
    Handle(PtWire({50, 3, 12}));
    find<TB_DevilForm>()->ShowModal();
    // Clears the recorded pictures, so that the search below finds those of this one pass.
    painter.pics.clear();
    manager->DrawAll();
    const int32_t fill = painter.FindPic("sghost04"), frame = painter.FindPic("sghost03");
    // Finds a drawn picture by its id and the top edge of its source area, as one picture file may
    // supply several parts of the window.
    const auto drawn = [&](int32_t pic, int32_t srcTop) {
        return std::find_if(painter.pics.begin(), painter.pics.end(),
                            [&](const auto& p) { return p.pic == pic && p.src.top == srcTop; });
    };
    const auto fillAt = drawn(fill, 0), frameAt = drawn(frame, 37);
    ASSERT_NE(fillAt, painter.pics.end());
    ASSERT_NE(frameAt, painter.pics.end());
    EXPECT_EQ(fillAt->src.right, 84);
    // The pictures are recorded in drawing order, so a later iterator means drawn later and
    // therefore on top.
    EXPECT_GT(fillAt, frameAt);

    // A skill named at stage 1 is put back to none by a later growth below the mature stage.
    Handle(PtWire({50, 4, 2}));
    EXPECT_EQ(find<TB_DevilForm>()->skillLabel, "特殊技能:恶鬼噬人"_gbk);
    std::string b = PtWire({50, 1});
    // Growth 200 lies between 144 and 432, which is stage 1, and there the label goes back to
    // none.
    bytes::PutU16(b, 200);
    Handle(b);
    EXPECT_EQ(find<TB_DevilForm>()->skillLabel, "特殊技能:无"_gbk);
}

TEST_F(Devil, HungerHealthAndNamesDriveTheWindowsLife) {
    Handle(PtWire({51}) + "Gui");
    Handle(PtWire({50, 3, 7}));
    EXPECT_TRUE(Notes().empty());
    // The complaint starts at 6, one below the 7 that stayed quiet, and begins with the devil's
    // name from message 51.
    Handle(PtWire({50, 3, 6}));
    EXPECT_EQ(Notes(), std::vector<std::string>{"Gui弧_我饿扁了，快给我东西吃"});
    // Hunger 0 closes the window and sends request 41. Health 0 below also leaves no window but
    // sends nothing.
    Handle(PtWire({50, 3, 0}));
    EXPECT_EQ(find<TB_DevilForm>(), nullptr);
    EXPECT_EQ(Sent(), std::vector<std::string>{PtWire({151, 41})});
    // Drops the notices of the closing, so that the next check starts with an empty list.
    Notes();

    Handle(PtWire({50, 2}) + PtI32(0));
    EXPECT_EQ(find<TB_DevilForm>(), nullptr);
    EXPECT_TRUE(Sent().empty());

    // A first name of 11 bytes is refused and closes the unnamed window; 10 bytes are sent.
    TB_DevilForm::Open().NameEntered(true, "abcdefghijk");
    EXPECT_EQ(find<TB_DevilForm>(), nullptr);
    EXPECT_EQ(Notes(), std::vector<std::string>{"文字长度超出限制"});
    // Open makes a new window here, since the refused name has closed the earlier one. Request 40
    // carries the name without a length byte.
    TB_DevilForm::Open().NameEntered(true, "abcdefghij");
    EXPECT_EQ(Sent(), std::vector<std::string>{PtWire({151, 40}) + "abcdefghij"});
    Handle(PtWire({51}) + "abcdefghij");
    EXPECT_EQ(Notes(), std::vector<std::string>{"设定小鬼名字成功"});
    // Once the devil has a name, a new one goes out as request 42 instead of 40.
    find<TB_DevilForm>()->NameEntered(true, "Xi");
    EXPECT_EQ(Sent(), std::vector<std::string>{PtWire({151, 42}) + "Xi"});
    // False stands for an input that was given up. The unnamed window closed on a refused name,
    // but this one stays.
    find<TB_DevilForm>()->NameEntered(false, {});
    EXPECT_NE(find<TB_DevilForm>(), nullptr);  // a named devil keeps its window
}

TEST_F(Devil, FeedingTakesTheStageItemFromTheBag) {
    // Of the three items only the two 46012 belong to the current stage, so the grid lists two and
    // leaves 46011 out. Their values 2 and 4 tell them apart.
    role->AddItem(46012, 2, 0, 1);
    role->AddItem(46011, 2, 0, 1);
    role->AddItem(46012, 4, 0, 1);
    Handle(PtWire({51}) + "Gui");
    TB_DevilForm::UseDevilItem();
    TB_DevilForm& w = *find<TB_DevilForm>();
    EXPECT_TRUE(w.visible);
    ASSERT_EQ(w.feed->Count(), 2);
    // A press on the second cell (window 150, 50; cells from (50, 110) on a 40-pixel pitch) feeds it.
    const auto press = [&](int32_t x, int32_t y) {
        manager->SetPointer(x, y);
        manager->FireEnterLeave();
        manager->DrawAll();
        manager->MouseDown(0, 0, x, y);
        manager->MouseUp(0, 0, x, y);
    };
    // The second cell starts 40 pixels after the first, at 150 + 50 + 40 = 240; the extra 10 lands
    // inside it.
    press(150 + 90 + 10, 50 + 110 + 10);
    std::string expected = PtWire({151, 43});
    bytes::PutU16(expected, 46012);
    // Value 4 proves that the second of the two items was sent. The closing 1 is its number of
    // uses.
    bytes::PutU16(expected, 4);
    expected.push_back(1);
    EXPECT_EQ(Sent(), std::vector<std::string>{expected});
    // Feeding takes the item from the bag and from the grid at once, without waiting for an
    // answer.
    EXPECT_EQ(role->CountItemSlots(46012), 1);
    EXPECT_EQ(w.feed->Count(), 1);
    // The emptied cell holds nothing to press; one icon is left to draw.
    painter.icons.clear();
    press(150 + 90 + 10, 50 + 110 + 10);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(painter.icons.size(), 1u);
    EXPECT_EQ(painter.icons[0].x, 150 + 50);
    // An item no longer in the bag sends nothing and stays in its cell.
    role->RemoveItem(46012, 2, 0, 1);
    press(150 + 50 + 10, 50 + 110 + 10);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(w.feed->Count(), 1);
}

TEST_F(Devil, TheFeedGridShowsTheRowsFromTheScrollPosition) {
    // 23 stage items fill five rows; scrolled down one row, the top-left cell holds the sixth.
    for (uint16_t v = 1; v <= 23; ++v) role->AddItem(46012, v, 0, 1);
    Handle(PtWire({51}) + "Gui");
    TB_DevilForm::UseDevilItem();
    TB_DevilForm& w = *find<TB_DevilForm>();
    ASSERT_EQ(w.feed->Count(), 23);
    EXPECT_EQ(w.scroll->maximum, 1);  // (23 div 5) + 1 rows, 4 shown
    w.scroll->SetPosition(1);
    const int32_t x = 150 + 50 + 10, y = 50 + 110 + 10;
    manager->SetPointer(x, y);
    manager->FireEnterLeave();
    painter.icons.clear();
    manager->DrawAll();
    // Row 0 with its five items is scrolled away, and the other 23 - 5 = 18 fit into the four
    // visible rows of five.
    EXPECT_EQ(painter.icons.size(), 18u);  // items 6..23
    // The request is out after the press alone; no release follows here.
    manager->MouseDown(0, 0, x, y);
    std::string expected = PtWire({151, 43});
    bytes::PutU16(expected, 46012);
    // The top-left cell has position 1 * 5 + 0 = 5, the sixth item, whose value is 6.
    bytes::PutU16(expected, 6);
    expected.push_back(1);
    EXPECT_EQ(Sent(), std::vector<std::string>{expected});
}

}  // namespace
