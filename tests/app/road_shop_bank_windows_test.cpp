// The NPC shop and the bank played through their windows and the client's own wiring against the
// practice server: two goods bought and one sold with the shop's cells and buttons; money deposited and
// withdrawn, four units stored and taken back with the bank's dialogs. After every answer the bag and
// the money equal the server's; a lost answer changes neither; the server's log holds each request.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "devserver/practice_shop.h"
#include "trade/quen_bank.h"
#include "trade/vosk_store.h"
#include "trade/windows/bank_forms.h"
#include "featurewin/npc_services.h"
#include "trade/windows/npc_shop_form.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "ui/form_instance.h"
#include "ui/zor_edit.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"
#include "world/trade_services.h"

namespace {

constexpr uint16_t RwMedicine = 20001, RwHerb = 45001, RwSword = 11001;

struct RoadShopWindows : GameRoad {
    Made<Tzor_ItemTable> items;
    std::unique_ptr<Made<Tzor_TextInputForm>> input = std::make_unique<Made<Tzor_TextInputForm>>();
    std::unique_ptr<Made<Tzor_OKCancelForm>> ask = std::make_unique<Made<Tzor_OKCancelForm>>();
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        int32_t row = 1;
        for (auto [number, kind] : std::initializer_list<std::pair<uint16_t, uint8_t>>{
                 {RwSword, 1}, {12001, 1}, {RwMedicine, 10}, {RwHerb, 35}, {58119, 38}, {31001, 10}})
            // The medicine's full uses are those the practice shop sells it with.
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i", kind, number == RwMedicine ? 1 : 50, 0)));
        // The shared dialogs the bank asks through.
        for (Tzor_Form* f : {static_cast<Tzor_Form*>(&**input), static_cast<Tzor_Form*>(&**ask)}) {
            windows->AddForm(f);
            f->SetVisible(false);
        }
    }
    void TearDown() override {
        bankvisit::CloseBank();
        if (auto* shop = find<TVosk_Store_Form>()) CloseFormLater(shop);
        if (find<TVosk_Store>()) destroy<TVosk_Store>();
        windows->RemoveForm(&**input);
        windows->RemoveForm(&**ask);
        GameRoad::TearDown();
        ask.reset();
        input.reset();
    }
    void Frames(int n) { RunUntil([] { return false; }, n); }
    Tzor_Role& Role() { return the<Tzor_Role>(); }
    const PracticeLedger& Ledger() { return server.Shop().LedgerOf(the<Tzor_ManManager>().ownId); }
    void ExpectInStep(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Role().Money(), Ledger().money);
        for (uint16_t item : {RwSword, uint16_t(12001), RwMedicine, RwHerb, uint16_t(58119), uint16_t(31001)})
            EXPECT_EQ(Role().CountItemSlots(item), Ledger().Count(item)) << item;
    }
    bool Logged(const std::string& line) const {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(line) != std::string::npos; });
    }
    // The player types into the shared input and presses OK.
    void Type(const std::string& text) {
        auto& input = the<Tzor_TextInputForm>();
        ASSERT_TRUE(input.visible);
        input.editor->SetText(text);
        input.OK();
    }
    TVosk_ItemImage* Cell(TVosk_ItemImage::Kind kind, int32_t index) {
        auto& form = the<TVosk_Store_Form>();
        for (TVosk_ItemImage* c : form.cells)
            if (c->kind == kind && form.CellIndex(*c) == index) return c;
        return nullptr;
    }
};

TEST_F(RoadShopWindows, BuyTwoSellOneDepositWithdrawStoreFourAndTakeThemBack) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    ExpectInStep("entered");

    // The shop service of the scene effect: the shop's data, then the NPC action; 9 and 27 open the window.
    TheTradeServices().PrepareNpcShop();
    the<Tzor_MsgSender>().SendNpcAction(PracticeShop::ShopAction);
    ASSERT_TRUE(RunUntil([&] { return Routed(27) == 1 && find<TVosk_Store_Form>(); }));
    TVosk_Store_Form& shop = the<TVosk_Store_Form>();
    EXPECT_EQ(the<TVosk_Store>().shopPage, 1);  // the medicine's page

    // Two units of the first good into the buy basket, then the trade button.
    ASSERT_NE(Cell(TVosk_ItemImage::Stock, 0), nullptr);
    shop.CellClicked(*Cell(TVosk_ItemImage::Stock, 0));
    shop.CellClicked(*Cell(TVosk_ItemImage::Stock, 0));
    EXPECT_EQ(the<TVosk_Store>().buyTotal, 60u);
    shop.Confirm();
    ASSERT_TRUE(RunUntil([&] { return Routed(10) == 1; }));
    EXPECT_TRUE(Logged("shop buy 0A 21 4E 03 00 1E 00 00 00 21 4E 03 00 1E 00 00 00"));
    EXPECT_EQ(the<TVosk_Store>().buyCount, 0);
    ExpectInStep("bought two");

    // One medicine the shop buys back, through the sell tab and a bag cell.
    Frames(130);  // past the 2.5 seconds between trades
    shop.SetMode(1);
    const BagPage& page = Role().Page(2);
    int32_t slot = -1;
    for (int32_t i = 0; i < page.length && slot < 0; ++i)
        if (Role().IsSlotSellable(2, i)) slot = i;
    ASSERT_GE(slot, 0);
    ASSERT_NE(Cell(TVosk_ItemImage::Bag, slot), nullptr);
    const uint32_t before = Role().Money();
    const size_t pricesBefore = Routed(27);
    shop.CellClicked(*Cell(TVosk_ItemImage::Bag, slot));
    EXPECT_EQ(the<TVosk_Store>().sellCount, 1);
    shop.Confirm();
    EXPECT_EQ(Role().Money(), before);  // nothing changes until the answer
    ASSERT_TRUE(RunUntil([&] { return Routed(52) == 1 && Routed(10) == 2; }));
    EXPECT_TRUE(Logged("shop sell 32 21 4E 03 00 01 14 00 00 00"));
    EXPECT_EQ(Role().Money(), before + 20);
    ExpectInStep("sold one");
    // The buy answer asks for a refresh; the new prices let the window close.
    ASSERT_TRUE(RunUntil([&] { return Routed(27) == pricesBefore + 1; }));
    shop.Close();
    Frames(2);
    EXPECT_EQ(find<TVosk_Store>(), nullptr);
    EXPECT_EQ(find<TVosk_Store_Form>(), nullptr);

    // The bank's deposit service: the amount typed, [33][0], the money result 38.
    TheWindowOpeners().Open(ServiceWindow::BankAskDeposit, 0);
    Type("1000");
    ASSERT_TRUE(RunUntil([&] { return Routed(38) == 1; }));
    EXPECT_TRUE(Logged("bank money 21 00 E8 03 00 00"));
    EXPECT_EQ(Ledger().bankBalance, 1000);
    ExpectInStep("deposited");

    // A deposit whose answer is lost changes nothing here.
    server.Shop().script.dropAnswers = 1;
    TheWindowOpeners().Open(ServiceWindow::BankAskDeposit, 0);
    Type("5");
    ASSERT_TRUE(RunUntil([&] { return Logged("answer dropped 21 00 05 00 00 00"); }));
    Frames(10);
    EXPECT_EQ(Routed(38), 1u);
    ExpectInStep("dropped");
    bankvisit::CloseBank();

    // The withdrawal service: the bank's contents, then the amount within the balance.
    TheTradeServices().SetBankService(0);
    the<Tzor_MsgSender>().SendOpenBank();
    ASSERT_TRUE(RunUntil([&] { return Routed(40) == 1; }));
    Type("400");
    ASSERT_TRUE(RunUntil([&] { return Routed(38) == 2; }));
    EXPECT_TRUE(Logged("bank money 21 01 90 01 00 00"));
    EXPECT_EQ(Ledger().bankBalance, 600);
    ExpectInStep("withdrawn");

    // Four medicines stored: a right press on one asks the fee (113 -> 136), the count and the confirmation.
    TheWindowOpeners().Open(ServiceWindow::BankItemWindow, 0);
    ASSERT_NE(find<TQuen_BankItemForm>(), nullptr);
    {
        // The medicines' page tab, then a right press on a cell that shows one.
        auto& store = the<TQuen_BankItemForm>();
        const int32_t page = Role().PageOfItem(RwMedicine);
        ASSERT_GE(page, 1);
        store.bag.tabs[static_cast<size_t>(page - 1)]->OnClick();
        StorageGridCell* medicine = nullptr;
        for (StorageGridCell* c : store.bag.cells)
            if (!medicine && c->Shown().item == RwMedicine) medicine = c;
        ASSERT_NE(medicine, nullptr);
        medicine->RightMouseDown(0, 0, 0);
    }
    ASSERT_TRUE(RunUntil([&] { return Routed(136) == 1; }));
    Type("4");
    ASSERT_EQ(the<Tzor_OKCancelForm>().requestId, 4);
    the<Tzor_OKCancelForm>().OKClick();
    ASSERT_TRUE(RunUntil([&] { return Routed(39) == 1; }));
    EXPECT_TRUE(Logged("bank items 22 00 21 4E 03 00 01 04 00"));
    ExpectInStep("stored four");
    bankvisit::CloseBank();

    // Taken back: the stored list, a right press on its line and the count.
    TheTradeServices().SetBankService(1);
    the<Tzor_MsgSender>().SendOpenBank();
    ASSERT_TRUE(RunUntil([&] { return Routed(40) == 2 && find<TQuen_BankReciveObjForm>(); }));
    TQuen_BankReciveObjForm& list = the<TQuen_BankReciveObjForm>();
    ASSERT_EQ(list.list->LineCount(), 1);
    list.list->onRight(0);
    Type("4");
    ASSERT_TRUE(RunUntil([&] { return Routed(39) == 2 && Routed(40) == 3; }));
    EXPECT_TRUE(Logged("bank items 22 01 21 4E 03 00 01 04 00"));
    EXPECT_TRUE(Ledger().bank.empty());
    ExpectInStep("taken back");
}

}  // namespace
