// The house windows: the housing input and confirmation dialogs per mode (the bytes they send, their
// refusals, whether they stay open), the house command menu per menu type with the house tax, the offer
// answer, the authorisation list's scrolling and the attributes window's furniture rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/frametick.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_buystall.h"
#include "housing/windows/mirv_dialogs.h"
#include "housing/windows/mirv_homeatt.h"
#include "housing/windows/mirv_permit.h"
#include "housing/windows/mirv_pickup.h"
#include "housing/windows/mirv_tradeans.h"
#include "hud/zor_noteform.h"
#include "itemwin/zor_iteminfoform.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/battle_door.h"
#include "support/scripted_role_host.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Drives the house windows through a fake link and compares the bytes they send, the notices they
// raise and whether they stay open. The tests set the shared house state first (mode, clicked
// plot, slot, price), then open a window, because the mode held there decides what Confirm, Cancel
// or a menu line does. Most tests walk a table of cases and start each one from a fresh house
// state. The role, the player directory and the notices are not part of that state, so whatever a
// case changes there must be set again by the next one that depends on it.
constexpr int32_t HdOwnId = 5000, HdOtherId = 7001;

std::string HdBytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}
// The shift binds tighter than the mask, so v >> 8 & 0xFF picks the second byte. Values go out low
// byte first: 5000 is 0x1388 and becomes 88 13 00 00.
std::string HdLe32(uint32_t v) { return HdBytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)}); }
std::string HdLe16(uint16_t v) { return HdBytes({v & 0xFF, v >> 8}); }

// Members are built in this order and destroyed in reverse. The link must exist before the
// connection that takes its factory, and the window manager must outlive the dialog registered
// with it.
struct HouseWindows : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_Role> role;
    Made<Tzor_ItemTable> table;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_SceneCtrl> scene;
    Made<Tmirv_homeHandle> home;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_OKCancelForm> ask;
    Tzor_CommuteTestView view{*commute};

    // The role and the man manager must hold the same own id, and the directory must know it too:
    // the tests that sell to oneself look the name "me" up there.
    HouseWindows() {
        manager->AddForm(&*ask);
        ask->SetVisible(false);
        role->id = HdOwnId;
        men->ownId = HdOwnId;
        AddPlayer(HdOwnId, "me");
        AddPlayer(HdOtherId, "Other");
    }
    // This body runs while all the members still exist, so the windows can leave the manager
    // properly. The shared dialog is only unregistered, since its holder destroys it.
    ~HouseWindows() override {
        Drop<Tmirv_InPutForm>();
        Drop<Tmirv_OkCancelForm>();
        Drop<Tmirv_PickUpForm>();
        Drop<Tmirv_TradeAnsForm>();
        Drop<Tmirv_PermitFriListForm>();
        Drop<Tmirv_homeAttForm>();
        manager->ProcessQueues();
        manager->RemoveForm(&*ask);
    }
    // Does nothing when no such window exists, so it can follow a case that closed its own window.
    // Modal state and registration are undone before the delete, because the manager would
    // otherwise keep a pointer to freed memory.
    template <class W> void Drop() {
        if (W* w = find<W>()) {
            manager->SetModal(false, w);
            manager->RemoveForm(w);
            delete w;
        }
    }
    void AddPlayer(int32_t id, const char* name) { players->GetPlayer(players->AddPlayer(id))->name = name; }
    // Attribute 60 is the purse that role->Money() reads. The amount is unsigned, and one case
    // below uses four thousand million, which a signed 32-bit number could not hold.
    void SetMoney(uint32_t money) { role->StoreAttr(60, money); }
    // Takes the messages away as it returns them, so each call gives only what was sent since the
    // one before. Call it once per step and keep the result if it is needed twice.
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
    std::string LastNotice() { return notes->notices.empty() ? "" : GbkToUtf8(notes->notices.back().text); }
    // Fills one own plot record and works out the ground floor's map from village and plot, so the
    // two cannot disagree: village 21003 with plot 2 gives 23303. A style of 0 stands for a plot
    // without a house.
    void OwnPlot(size_t at, uint16_t map, uint8_t plot, uint8_t style) {
        Rmirv_EmptySpace& r = home->ownPlots[at];
        r.map = map;
        r.plot = plot;
        r.style = style;
        r.groundMap = Tmirv_homeHandle::HouseMapNumber(map, plot);
    }
    // Writes the slot directly on page 3 of the inventory and marks it present. Nothing is merged
    // or moved, so a second call on the same slot replaces the item.
    void BagItem(int32_t slot, uint16_t item, uint16_t value, uint8_t uses = 0, uint32_t price = 0) {
        InventorySlot& s = role->Slot(3, slot);
        s.item = item;
        s.value = value;
        s.uses = uses;
        s.price = price;
        s.present = 1;
    }
    // One frame of the window pass with the pointer at (x, y), as the frame loop runs it.
    void Frame(int32_t x, int32_t y) {
        // Enter and leave events fire before the drawing, so the windows draw with the current
        // hover. The painter is emptied in between, which leaves only this frame's output to look
        // at.
        manager->SetPointer(x, y);
        manager->FireEnterLeave();
        painter.Clear();
        manager->DrawAll();
    }
    // A left click through the window manager.
    void Click(int32_t x, int32_t y) {
        // The frame comes first so that the manager already knows what lies under the pointer when
        // the press arrives.
        Frame(x, y);
        manager->MouseDown(0, 0, x, y);
        manager->MouseUp(0, 0, x, y);
    }
    // Types `text` into the input dialog of `mode` and presses OK.
    void Type(uint8_t mode, const std::string& text) {
        // The mode is set before the dialog opens and Confirm acts on it. Confirm may close the
        // dialog, so the reference is not used after that call; tests look the dialog up again
        // with find.
        home->inputMode = mode;
        Tmirv_InPutForm& form = Tmirv_InPutForm::Open();
        form.editor->SetText(text);
        form.Confirm();
    }
};

TEST_F(HouseWindows, InputModesSendTheirBytesOrRefuse) {
    struct Case {
        const char* name;
        uint8_t mode;
        // May be empty when the default house state is enough; the loop checks before calling it.
        std::function<void(Tmirv_homeHandle&)> setup;
        std::string text;
        std::vector<std::string> sent;
        const char* notice;  // UTF-8, "" none
        bool staysOpen;
    };
    const std::string sixteen = "青岚客栈杂货大店"_gbk;  // 8 characters, 16 bytes
    // Amounts are tested at both sides of each limit: 2147483647 passes and 2147483648 does not,
    // 6000000 is sent and 6000001 refused. Refusals differ in what follows. A text that is no
    // number keeps the dialog for another try, while a price above the stall limit or an unknown
    // or own name closes it.
    const std::vector<Case> cases = {
        {"rent price", 3, [](auto& h) { h.rentTenantId = HdOtherId; }, "5000",
         {HdBytes({158, 11}) + HdLe32(HdOtherId) + HdLe32(5000)}, "", false},
        {"rent price not a number", 3, nullptr, "12a", {}, "请输入正确数字", true},
        {"rent price of 16 digits", 3, nullptr, "1234567890123456", {}, "请输入正确数字", true},
        {"rent price past 32 bits", 3, nullptr, "2147483648", {}, "请输入正确数字", true},
        {"rent price at the 32-bit top", 3, [](auto& h) { h.rentTenantId = 1; }, "2147483647",
         {HdBytes({158, 11, 1, 0, 0, 0}) + HdLe32(2147483647)}, "", false},
        {"rent price with a sign", 3, nullptr, "-5", {}, "请输入正确数字", true},
        {"signboard of 16 bytes", 4, [](auto& h) { h.signboardKind = 2; }, sixteen,
         {HdBytes({158, 9, 3}) + sixteen}, "", false},
        {"signboard of 17 bytes", 4, nullptr, sixteen + "x", {}, "输入错误 最多8个中文字", true},
        {"stall price at the limit", 5,
         [](auto& h) {
             // The message carries 5 for a stall that already holds 4 things, then the item number
             // 0x1234 as 34 12, the value as 7 0, the uses as one byte and the price as four.
             h.salesStallCount = 4;
             h.saleItemNumber = 0x1234;
             h.saleItemValue = 7;
             h.saleItemUses = 3;
         },
         "6000000", {HdBytes({158, 21, 5, 0x34, 0x12, 7, 0, 3}) + HdLe32(6000000)}, "", false},
        {"stall price past the limit", 5, nullptr, "6000001", {}, "贩卖摊单一物品最多卖6百万", false},
        {"stall price empty", 5, nullptr, "", {}, "请输入正确数字", true},
        {"stall price of 16 digits", 5, nullptr, "9999999999999999", {}, "请输入正确数字", true},
        {"stall full", 5, [](auto& h) { h.salesStallCount = 30; }, "10", {}, "贩卖摊已经超重 无法再放置东西", true},
        {"bed usage price", 6, [](auto& h) { h.furnitureCategory = 7; }, "300", {HdBytes({158, 32}) + HdLe32(300)}, "", false},
        {"go board usage price", 6, [](auto& h) { h.furnitureCategory = 22; }, "30", {HdBytes({158, 31}) + HdLe32(30)}, "", false},
        {"usage price not a number", 6, nullptr, "3 0", {}, "请输入正确数字", true},
        {"authorise a name", 2, [](auto& h) { h.menuKind = 0; }, "Other", {HdBytes({158, 4}) + "Other"}, "", false},
        {"withdraw a name", 2, [](auto& h) { h.menuKind = 1; }, "Other", {HdBytes({158, 5}) + "Other"}, "", false},
        {"furniture names split at every comma", 2,
         [](auto& h) {
             // After the slot, each name goes out behind its length. "ab,,c," makes four names,
             // "ab", "", "c" and "", sent as 2 a b, 0, 1 c, 0: empty pieces between or after
             // commas are kept as length 0.
             h.menuKind = 3;
             h.permitMode = 1;
             h.furnitureSlot = 9;
         },
         "ab,,c,", {HdBytes({157, 11, 9, 2, 'a', 'b', 0, 1, 'c', 0})}, "", false},
        {"furniture names withdrawn", 2,
         [](auto& h) {
             // The same name format with permit mode 2 changes the second byte from 11 to 12, and
             // slot 4 takes the place of 9.
             h.menuKind = 3;
             h.permitMode = 2;
             h.furnitureSlot = 4;
         },
         "x", {HdBytes({157, 12, 4, 1, 'x'})}, "", false},
        {"no furniture names", 2, [](auto& h) { h.menuKind = 3; }, "", {}, "", true},
        {"tenant not on line", 0, nullptr, "Ghost", {}, "查无此人或此人不在线上", false},
        {"selling to oneself", 7, nullptr, "ME", {}, "输入错误 不能卖地给自己", false},
        {"plot sale price", 8,
         [](auto& h) {
             // Village map, plot number and buyer come from the earlier steps of the sale; only
             // the price is typed here. They go out in the order map, plot, buyer, price.
             h.clickedPlotMap = 21003;
             h.clickedPlotNo = 7;
             h.buyerId = HdOtherId;
         },
         "700", {HdBytes({158, 26}) + HdLe16(21003) + HdBytes({7}) + HdLe32(HdOtherId) + HdLe32(700)}, "", false},
    };
    for (const Case& c : cases) {
        *home = Tmirv_homeHandle{};
        // Without this, a case that expects no notice would find the one left by the case before
        // it.
        notes->notices.clear();
        if (c.setup) c.setup(*home);
        Type(c.mode, c.text);
        EXPECT_EQ(Sent(), c.sent) << c.name;
        EXPECT_EQ(LastNotice(), c.notice) << c.name;
        // Looked up afresh because Confirm may have deleted the dialog; null means that it closed.
        Tmirv_InPutForm* open = find<Tmirv_InPutForm>();
        EXPECT_EQ(open != nullptr, c.staysOpen) << c.name;
        // A refused amount clears what was typed.
        if (open && std::string(c.notice) == "请输入正确数字") { EXPECT_TRUE(open->editor->Text().empty()) << c.name; }
        // A dialog that stayed open is removed here, so that the next case opens a new one with an
        // empty editor.
        Drop<Tmirv_InPutForm>();
        manager->ProcessQueues();
    }
}

TEST_F(HouseWindows, NameStepsOpenThePriceStep) {
    Type(0, "other");  // the directory matches names case-insensitively
    // The name typed in mode 0 is turned into a player id, and the same confirmation moves on to
    // mode 3. The dialog that exists afterwards is the one asking for the price, and nothing has
    // been sent so far.
    EXPECT_EQ(home->rentTenantId, HdOtherId);
    EXPECT_EQ(home->inputMode, 3);
    ASSERT_NE(find<Tmirv_InPutForm>(), nullptr);
    EXPECT_TRUE(Sent().empty());
    Drop<Tmirv_InPutForm>();

    Type(7, "Other");
    EXPECT_EQ(home->buyerId, HdOtherId);
    EXPECT_EQ(home->inputMode, 8);
    EXPECT_NE(find<Tmirv_InPutForm>(), nullptr);
    Drop<Tmirv_InPutForm>();

    // Choosing oneself asks no price.
    Type(7, "me");
    // The mode stays 7 and no dialog is left, so the refusal ends the sale instead of moving on to
    // step 8.
    EXPECT_EQ(home->inputMode, 7);
    EXPECT_EQ(find<Tmirv_InPutForm>(), nullptr);
}

TEST_F(HouseWindows, SignboardCancelSendsTheBareKindOnlyWhenEmpty) {
    home->inputMode = 4;
    home->signboardKind = 1;
    // Cancelling an empty signboard still sends something: kind 1 goes out as 2, with no text
    // behind it. Once text has been typed, cancelling sends nothing at all.
    Tmirv_InPutForm::Open().Cancel();
    EXPECT_EQ(Sent(), (std::vector<std::string>{HdBytes({158, 9, 2})}));
    // The closed dialog has to pass through the queues before the next one is opened.
    manager->ProcessQueues();
    Tmirv_InPutForm& typed = Tmirv_InPutForm::Open();
    typed.editor->SetText("abc");
    typed.Cancel();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HouseWindows, ConfirmModesCheckMoneyAndSend) {
    // Read from the default plot table. The cases below also build their expected bytes from that
    // table before the loop resets the house state, so a fresh state must always bring the same
    // table.
    const int32_t price = home->plots[0].price;
    struct Case {
        const char* name;
        uint8_t mode;
        std::function<void()> setup;
        std::vector<std::string> sent;
        const char* notice;
        bool staysOpen;
    };
    // The money checks accept an exact amount: with the full price or 900 for the instalment the
    // request goes out, and with one less it is refused. A failed purchase closes the dialog, but
    // a failed loan payment leaves it open.
    const std::vector<Case> cases = {
        {"buy with exactly the price", 0, [&] { SetMoney(static_cast<uint32_t>(price)); },
         {HdBytes({158, 1}) + HdLe16(home->plots[0].map) + HdBytes({home->plots[0].plot})}, "", false},
        {"buy one short", 0, [&] { SetMoney(static_cast<uint32_t>(price - 1)); }, {}, "你的金钱不足, 购买失败", false},
        {"three plots owned, rich", 0,
         [&] {
             // With this much money only the three plots already owned can be the reason for the
             // refusal.
             SetMoney(4'000'000'000u);
             for (size_t i = 0; i < 3; ++i) OwnPlot(i, 21000, static_cast<uint8_t>(i + 1), 0);
         },
         {}, "你所拥有的空地数量已满(最多3栋) 无法再购买任何空地", false},
        {"loan with exactly the instalment", 2, [&] { SetMoney(900); }, {HdBytes({158, 13})}, "", false},
        {"loan one short", 2, [&] { SetMoney(899); }, {}, "你的金钱不足, 缴贷失败", true},
        {"purchase confirmed", 3, nullptr, {HdBytes({158, 19, 6})}, "", false},
        {"purchase cancelled", 4, nullptr, {HdBytes({158, 18, 6})}, "", false},
        {"take back without room", 5, nullptr, {}, "空间或负重不足", true},
    };
    for (const Case& c : cases) {
        *home = Tmirv_homeHandle{};
        // The clicked index counts from 1, so 1 belongs to plots[0], whose map and number are
        // copied below. Keep the three in step when changing the plot.
        home->clickedPlotIndex = 1;
        home->clickedPlotMap = home->plots[0].map;
        home->clickedPlotNo = home->plots[0].plot;
        home->loanInstalment = 900;
        // Comes back as the last byte when a purchase is confirmed or cancelled.
        home->purchaseSlot = 6;
        notes->notices.clear();
        // Runs after the common values are set, so a case can override them. The role's money is
        // not reset in this loop, which is why each case that depends on it sets its own.
        if (c.setup) c.setup();
        home->confirmMode = c.mode;
        Tmirv_OkCancelForm::Open().Confirm();
        EXPECT_EQ(Sent(), c.sent) << c.name;
        EXPECT_EQ(LastNotice(), c.notice) << c.name;
        EXPECT_EQ(find<Tmirv_OkCancelForm>() != nullptr, c.staysOpen) << c.name;
        Drop<Tmirv_OkCancelForm>();
        manager->ProcessQueues();
    }
}

TEST_F(HouseWindows, CommandMenuLinesPerMenuType) {
    struct Case {
        const char* name;
        uint8_t menu;
        size_t line;
        std::function<void()> setup;
        std::vector<std::string> sent;
        const char* notice;
        int32_t inputMode;  // the input dialog opened in this mode, -1 none
    };
    const std::vector<Case> cases = {
        {"organisation on a ground floor", 0, 0, [&] { scene->sceneNumber = 23301; role->SetOrganizationId(12); },
         {HdBytes({158, 8, 1})}, "", -1},
        {"organisation without one", 0, 0, [&] { scene->sceneNumber = 23301; }, {}, "你并无任何组织 无法使用此指令", -1},
        {"organisation upstairs", 0, 0, [&] { scene->sceneNumber = 23302; role->SetOrganizationId(12); }, {},
         "2楼无法授权给组织", -1},
        {"authorise a name", 0, 1, nullptr, {}, "", 2},
        {"authorised list", 0, 2, nullptr, {HdBytes({158, 7})}, "", -1},
        {"withdraw organisation", 1, 0, nullptr, {HdBytes({158, 8, 2})}, "", -1},
        {"withdraw everyone", 1, 2, nullptr, {HdBytes({158, 6})}, "", -1},
        {"withdrawn list", 1, 3, nullptr, {HdBytes({158, 7})}, "", -1},
        {"signboard kind 3", 2, 2, nullptr, {}, "", 4},
        {"no signboard", 2, 6, nullptr, {HdBytes({158, 9, 0})}, "", -1},
        {"furniture names", 3, 1, nullptr, {}, "", 2},
        {"furniture organisation on", 3, 2, nullptr, {HdBytes({157, 9, 5, 1})}, "", -1},
        {"furniture organisation off", 3, 3, nullptr, {HdBytes({157, 9, 5, 2})}, "", -1},
        {"furniture withdraw all", 3, 4, nullptr, {HdBytes({157, 13, 5})}, "", -1},
        {"furniture list", 3, 5, nullptr, {HdBytes({157, 10, 5})}, "", -1},
        {"land tax with exactly the tax", 5, 2, [&] { SetMoney(static_cast<uint32_t>(home->plots[0].landTax)); },
         {HdBytes({158, 30}) + HdLe16(home->plots[0].map) + HdBytes({home->plots[0].plot})}, "", -1},
        {"land tax one short", 5, 2, [&] { SetMoney(static_cast<uint32_t>(home->plots[0].landTax - 1)); }, {},
         "你的金钱不足, 缴税失败", -1},
        {"sell the plot to someone", 5, 3, nullptr, {}, "", 7},
    };
    for (const Case& c : cases) {
        *home = Tmirv_homeHandle{};
        // Appears as the third byte of every furniture message in the table. Its value differs
        // from the other small numbers there, so a mixed-up field would show.
        home->furnitureSlot = 5;
        home->clickedPlotIndex = 1;
        home->clickedPlotMap = home->plots[0].map;
        home->clickedPlotNo = home->plots[0].plot;
        // The role outlives the fresh house state. Without this, the organisation 12 given by the
        // first case would still be there for the case that expects none.
        role->SetOrganizationId(0);
        SetMoney(0);
        notes->notices.clear();
        if (c.setup) c.setup();
        home->menuKind = c.menu;
        Tmirv_PickUpForm& menu = Tmirv_PickUpForm::Open();
        const auto lines = menu.Lines();
        // Stops the test before the line is used as an index below, in case a menu has fewer lines
        // than the table expects.
        ASSERT_LT(c.line, lines.size()) << c.name;
        // The press lands where the line is drawn.
        menu.MouseDown(0, menu.left + lines[c.line].hit.left + 1, menu.top + lines[c.line].hit.top + 1);
        EXPECT_EQ(Sent(), c.sent) << c.name;
        EXPECT_EQ(LastNotice(), c.notice) << c.name;
        // Choosing a line closes the menu whether the command was sent, refused or handed on to an
        // input dialog.
        EXPECT_EQ(find<Tmirv_PickUpForm>(), nullptr) << c.name;
        EXPECT_EQ(find<Tmirv_InPutForm>() != nullptr, c.inputMode >= 0) << c.name;
        if (c.inputMode >= 0) { EXPECT_EQ(home->inputMode, c.inputMode) << c.name; }
        Drop<Tmirv_InPutForm>();
        manager->ProcessQueues();
    }
}

TEST_F(HouseWindows, MenuPressesOutsideTheLines) {
    // The signboard and furniture menus close; the others stay.
    for (uint8_t menu : {0, 1, 2, 3, 5}) {
        home->menuKind = menu;
        Tmirv_PickUpForm& form = Tmirv_PickUpForm::Open();
        // A press inside the window but on none of its lines; the result depends on the menu kind
        // alone.
        form.MouseDown(0, form.left + 200, form.top + 5);
        EXPECT_EQ(find<Tmirv_PickUpForm>() != nullptr, menu != 2 && menu != 3) << int(menu);
        Drop<Tmirv_PickUpForm>();
        manager->ProcessQueues();
    }
}

TEST_F(HouseWindows, HouseTaxWithAndWithoutTheVoucher) {
    // Own plot record 1 carries a kind-3 house on plot 2 of village 21003 (floors 23303, 23304).
    const int32_t tax = HouseStyleTable()[2].tax;
    // The message names the ground floor, 23303, even when the deed in the bag is for the upper
    // one.
    const std::string body = HdBytes({158, 15}) + HdLe16(40840) + HdLe16(23303) + HdBytes({2});
    struct Case {
        const char* name;
        uint32_t money;
        bool voucherFlag, voucher;
        uint16_t deedValue;  // 0 no deed in the bag
        bool taxSent, voucherUsed;
        const char* notice;
    };
    // Two rules apply. Without a voucher that is both chosen and held, the money must exceed the
    // tax: exactly the tax is refused, unlike the land tax above. With it, a deed for either floor
    // of this plot is needed and at least twelve taxes, where exactly twelve is enough.
    const std::vector<Case> cases = {
        {"no voucher, more than the tax", uint32_t(tax + 1), false, false, 0, true, false, ""},
        {"no voucher, exactly the tax", uint32_t(tax), false, false, 0, false, false, "你的金钱不足, 缴税失败"},
        {"voucher held but not chosen", uint32_t(tax + 1), false, true, 0, true, false, ""},
        {"voucher chosen but not held", uint32_t(tax + 1), true, false, 0, true, false, ""},
        {"voucher without the deed", uint32_t(12 * tax), true, true, 0, false, false, "房贷尚未缴完前 不用缴税"},
        {"voucher, deed of the ground floor", uint32_t(12 * tax), true, true, 23303, true, true, ""},
        {"voucher, deed of the upper floor", uint32_t(12 * tax), true, true, 23304, true, true, ""},
        {"voucher, deed of another plot", uint32_t(12 * tax), true, true, 23305, false, false, "房贷尚未缴完前 不用缴税"},
        {"voucher, less than twelve taxes", uint32_t(12 * tax - 1), true, true, 23303, false, false, "你的金钱不足, 缴税失败"},
    };
    ScriptedRoleHost host;
    std::vector<uint16_t> used;
    // The use of the voucher goes through the role host and not over the fake link, so it is
    // collected here and Sent() holds only the tax message.
    host.sendUseRequest = [&](uint16_t item, uint16_t, uint8_t, uint8_t, int32_t) { used.push_back(item); };
    for (const Case& c : cases) {
        *home = Tmirv_homeHandle{};
        used.clear();
        // Bag items survive the fresh house state; a voucher or deed left from an earlier case
        // would change the result of the next.
        for (InventorySlot& s : role->Page(3).slots) s = InventorySlot{};
        OwnPlot(0, 21000, 1, 0);
        OwnPlot(1, 21003, 2, 3);
        SetMoney(c.money);
        home->itemFlag = c.voucherFlag ? 1 : 0;
        if (c.voucher) BagItem(4, 63063, 0);
        // The deed's value is the map number of the floor it belongs to, which is what ties it to
        // the plot.
        if (c.deedValue != 0) BagItem(9, 40840, c.deedValue);
        notes->notices.clear();
        home->menuKind = 4;
        Tmirv_PickUpForm& menu = Tmirv_PickUpForm::Open();
        const auto lines = menu.Lines();
        // A record without a house draws no line but keeps its row.
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].row, 1) << c.name;
        EXPECT_EQ(lines[0].y, 70) << c.name;
        // Takes the index among the drawn lines, not the record's row: the only line has index 0
        // although it stands in row 1.
        menu.RunLine(0);
        const auto sent = Sent();
        EXPECT_EQ(LastNotice(), c.notice) << c.name;
        EXPECT_EQ(sent, c.taxSent ? std::vector<std::string>{body} : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(used, c.voucherUsed ? std::vector<uint16_t>{63063} : std::vector<uint16_t>{}) << c.name;
        EXPECT_EQ(home->itemFlag, 0) << c.name;  // closing the menu clears the voucher flag
        manager->ProcessQueues();
    }
}

TEST_F(HouseWindows, HouseClassesAndDeeds) {
    const std::vector<std::pair<uint8_t, uint8_t>> classes = {{1, 3}, {8, 3}, {3, 2}, {11, 2}, {12, 5}, {18, 5},
                                                              {14, 4}, {20, 4}, {0, 1}, {21, 1}};
    for (auto [kind, cls] : classes) EXPECT_EQ(housemenu::HouseClassOfKind(kind), cls) << int(kind);
    // A deed fits either floor: 23303 and 23304 both belong to plot 2 of village 21003.
    EXPECT_TRUE(housemenu::DeedMatches(23303, 21003, 2));
    EXPECT_TRUE(housemenu::DeedMatches(23304, 21003, 2));
    // The floor numbers go up by two per plot: plot 2 has 03 and 04, so plot 23 has 45 and 46, and
    // 24145 is its ground floor.
    EXPECT_TRUE(housemenu::DeedMatches(24145, 22001, 23));
    // By the same count, 00 would be the upper floor of a plot 0. Plots start at 1, so this must
    // not match.
    EXPECT_FALSE(housemenu::DeedMatches(23000, 21000, 0));
    EXPECT_FALSE(housemenu::DeedMatches(40840, 21000, 1));
}

TEST_F(HouseWindows, OfferAnswersCarryTheOfferAndAnAcceptancePaysThePrice) {
    // A rent offer for the house on plot 2 of village 21003, listed among the sold plots.
    Rmirv_EmptySpace sold;
    sold.map = 21003;
    sold.plot = 2;
    sold.groundMap = 23303;
    sold.upperMap = 23304;
    // Not zero at the start, so the reset to 0 after the acceptance can be seen.
    sold.loanPeriodsLeft = 4;
    home->plotRecords.push_back(sold);
    SetMoney(1000);
    home->tradeKind = 0;
    // The offer names the upper floor, yet the address and the tenant change below must reach the
    // record of the whole house. The plot argument is 0 and does not appear in the rent answer.
    Tmirv_TradeAnsForm::ShowOffer(23304, HdOtherId, 0, 4'000'000);
    Tmirv_TradeAnsForm* form = find<Tmirv_TradeAnsForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->offererName, "Other");
    EXPECT_EQ(form->address, home->PlotName(21003, 2));
    form->Accept();
    EXPECT_EQ(Sent(), (std::vector<std::string>{HdBytes({158, 12}) + HdLe16(23304) + HdLe32(HdOtherId) +
                                                HdLe32(4'000'000) + HdBytes({1})}));
    EXPECT_EQ(role->Money(), 0u);  // the price leaves the purse at once; short of it, nothing wraps
    // Accepting a rent offer enters the own id as tenant in the matching sold record, without
    // waiting for anything from the server.
    EXPECT_EQ(home->plotRecords[0].tenantId, HdOwnId);
    EXPECT_EQ(home->plotRecords[0].loanPeriodsLeft, 0);
    EXPECT_EQ(find<Tmirv_TradeAnsForm>(), nullptr);
    manager->ProcessQueues();

    // A plot sale offer from someone not in the directory, refused.
    home->tradeKind = 1;
    // With trade kind 1 the answer starts with 158, 27 and also carries the plot number. The last
    // byte is 1 for an acceptance and 2 for a refusal. An offerer missing from the directory
    // leaves the name empty but does not stop the offer.
    Tmirv_TradeAnsForm::ShowOffer(21003, 999, 2, 50);
    form = find<Tmirv_TradeAnsForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->offererName, "");
    form->Refuse();
    EXPECT_EQ(Sent(), (std::vector<std::string>{HdBytes({158, 27}) + HdLe16(21003) + HdBytes({2}) + HdLe32(999) +
                                                HdLe32(50) + HdBytes({2})}));
    manager->ProcessQueues();

    // A plot sale accepted: the price comes off the purse; no sold plot changes.
    SetMoney(1000);
    Tmirv_TradeAnsForm::ShowOffer(21003, HdOtherId, 2, 300);
    find<Tmirv_TradeAnsForm>()->Accept();
    EXPECT_EQ(Sent(), (std::vector<std::string>{HdBytes({158, 27}) + HdLe16(21003) + HdBytes({2}) + HdLe32(HdOtherId) +
                                                HdLe32(300) + HdBytes({1})}));
    EXPECT_EQ(role->Money(), 700u);
    // Still the value from the rent offer at the start, since a plot sale touches no sold record.
    EXPECT_EQ(home->plotRecords[0].tenantId, HdOwnId);
    manager->ProcessQueues();

    // A price below zero is shown like any offer and answered by the player; it adds nothing to the purse.
    Tmirv_TradeAnsForm::ShowOffer(21003, HdOtherId, 2, -5);
    ASSERT_NE(find<Tmirv_TradeAnsForm>(), nullptr);
    find<Tmirv_TradeAnsForm>()->Accept();
    // -5 goes out unchanged as FB FF FF FF. Subtracting it from the purse would give 705, so the
    // 700 checked next shows that a negative price is not applied.
    EXPECT_EQ(Sent(), (std::vector<std::string>{HdBytes({158, 27}) + HdLe16(21003) + HdBytes({2}) +
                                                HdLe32(HdOtherId) + HdLe32(uint32_t(-5)) + HdBytes({1})}));
    EXPECT_EQ(role->Money(), 700u);
}

TEST_F(HouseWindows, BattleDropsOffersAndClosesTheAnswerSilently) {
    home->tradeKind = 0;
    Tmirv_TradeAnsForm::ShowOffer(23303, HdOtherId, 0, 10);
    ASSERT_NE(find<Tmirv_TradeAnsForm>(), nullptr);
    {
        // The inner block limits the battle to these steps; the fight is destroyed before the door
        // it was created under.
        ScopedBattleDoor battleDoor;
        Made<TKesh_Fight> fight;
        // Update deletes the window itself when it finds a battle running, so the pointer must not
        // be used after this call.
        find<Tmirv_TradeAnsForm>()->Update(*manager);
        EXPECT_EQ(find<Tmirv_TradeAnsForm>(), nullptr);
        Tmirv_TradeAnsForm::ShowOffer(23303, HdOtherId, 0, 10);
        EXPECT_EQ(find<Tmirv_TradeAnsForm>(), nullptr);
    }
    // Neither the window closed by the battle nor the offer dropped during it sends a refusal in
    // the player's name.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HouseWindows, PermitListScrollsOverItsNames) {
    // One name more than the 12 rows shown leaves a single scroll step. The thumb therefore goes
    // from one end straight to the other, and a second step changes nothing.
    for (int i = 0; i < 13; ++i) home->permits.names.push_back("n" + std::to_string(i));
    Tmirv_PermitFriListForm& list = Tmirv_PermitFriListForm::Show();
    EXPECT_EQ(list.shownRows, 12);
    EXPECT_EQ(list.thumb->top, Tmirv_PermitFriListForm::ThumbMin);
    list.ScrollDown();
    EXPECT_EQ(list.firstRow, 1);
    EXPECT_EQ(list.thumb->top, Tmirv_PermitFriListForm::ThumbMax);
    list.ScrollDown();
    EXPECT_EQ(list.firstRow, 1);
    // Cleared so that the last text is from this drawing: with the first row at 1, the twelfth row
    // shows name 12.
    painter.texts.clear();
    list.Draw();
    EXPECT_EQ(painter.texts.back().text, "n12");

    // A shorter list shown in the same window starts where it can show names.
    home->permits.names = {"a", "b"};
    // The window still stands at row 1 from the scrolling above; opening it again must bring it
    // back to 0, or "a" would be out of view.
    list.Open();
    EXPECT_EQ(list.firstRow, 0);
    EXPECT_EQ(list.shownRows, 2);
    // Closing drops the list, so the next opening shows only what the server sends then.
    list.Close();
    EXPECT_TRUE(home->permits.names.empty());
}

TEST_F(HouseWindows, AttributesWindowRowsFollowTheFurnitureCarried) {
    Tmirv_homeAttForm& form = Tmirv_homeAttForm::Open();
    EXPECT_EQ(home->itemSlotOwner, 1);
    form.RebuildFurniture();
    // An empty list still counts two rows, which is fewer than the window shows, so scrolling must
    // end at the top.
    EXPECT_EQ(form.rowCount, 2);
    form.ScrollDown();
    form.ScrollUp();
    EXPECT_EQ(form.topRow, 0);

    // Every second slot is left empty, so the table has to skip the gaps, and each piece's value
    // equals its place in the table.
    for (int32_t i = 0; i < 13; ++i) BagItem(2 * i, static_cast<uint16_t>(49501 + i % 22), static_cast<uint16_t>(i));
    BagItem(40, 49523, 0);  // not furniture
    form.RebuildFurniture();
    ASSERT_EQ(form.furnitureTable.size(), 13u);
    // Thirteen pieces at four to a row take four rows, and the same two extra rows as for the
    // empty list make six.
    EXPECT_EQ(form.rowCount, 6);
    std::vector<int32_t> tops;
    // Three rows are visible at a time, so six rows allow top rows 0 to 3 and the fourth step
    // stops. The thumb moves 18 pixels, then 19, because its track does not divide evenly by
    // three.
    for (int i = 0; i < 4; ++i) {
        form.ScrollDown();
        tops.push_back(form.rowThumb->top);
    }
    EXPECT_EQ(form.topRow, 3);
    EXPECT_EQ(tops, (std::vector<int32_t>{268, 286, 305, 305}));
    // Row 3 holds entry 12 in its first cell only.
    ASSERT_NE(form.EntryAt(0, 0), nullptr);
    EXPECT_EQ(form.EntryAt(0, 0)->value, 12);
    EXPECT_EQ(form.EntryAt(1, 0), nullptr);

    // The title of a long name centres to a negative offset, rounding down.
    EXPECT_EQ(Tmirv_homeAttForm::TitleX(4), 79 + 56);
    // Each unit of length moves the title 7 pixels to the left: length 4 stands 56 right of 79,
    // length 12 would stand exactly there, and 13 is 7 to the left of it.
    EXPECT_EQ(Tmirv_homeAttForm::TitleX(13), 79 - 7);
    EXPECT_EQ(Tmirv_homeAttForm::TitleX(14), 79 - 14);
    EXPECT_EQ(Tmirv_homeAttForm::TitleX(15), 79 - 21);
}

// A press on a furniture cell asks for the house editor, whatever piece or none it shows, and closes
// the window; off the house maps it is refused; a press beside the cells does nothing.
TEST_F(HouseWindows, AFurnitureCellPressAsksToLayTheHouseOut) {
    // The window's check reads the map of the own character, which does not exist until it is
    // added here.
    men->AddMan(HdOwnId);
    BagItem(0, 49505, 0);
    struct Case {
        const char* name;
        uint16_t map;
        int32_t dx, dy;  // from the grid's top-left corner
        std::vector<std::string> sent;
        bool closes;
        const char* notice;
    };
    // Cells repeat every 40 pixels. An offset of 35 is still inside a cell and 37 is already in
    // the gap, so the second case hits the far corner of column 3, row 2.
    const Case cases[] = {
        {"the carried piece", 23003, 1, 1, {HdBytes({157, 1})}, true, ""},
        {"an empty cell", 24011, 40 * 3 + 35, 40 * 2 + 35, {HdBytes({157, 1})}, true, ""},
        {"off the house maps", 21000, 1, 1, {}, true, "需在家中才能布置"},
        {"the gap between cells", 23003, 37, 1, {}, false, ""},
    };
    for (const Case& c : cases) {
        men->OwnCharacter()->mapNumber = c.map;
        notes->notices.clear();
        Tmirv_homeAttForm& form = Tmirv_homeAttForm::Open();
        Click(form.left + 58 + c.dx, form.top + 225 + c.dy);
        EXPECT_EQ(Sent(), c.sent) << c.name;
        EXPECT_EQ(LastNotice(), c.notice) << c.name;
        // The close takes effect in the queue pass, so asking for the window before it could still
        // find it.
        manager->ProcessQueues();
        EXPECT_EQ(find<Tmirv_homeAttForm>() == nullptr, c.closes) << c.name;
        Drop<Tmirv_homeAttForm>();
    }
    // Kinds do not follow the item numbers: 49505 is kind 22 and 49522, the last piece, is kind
    // 17. The number right after it is no furniture and gives 0.
    EXPECT_EQ(Tmirv_FurnitureItemImage::FurnitureKindOf(49505), 22);
    EXPECT_EQ(Tmirv_FurnitureItemImage::FurnitureKindOf(49522), 17);
    EXPECT_EQ(Tmirv_FurnitureItemImage::FurnitureKindOf(49523), 0);
}

// The furniture cells draw the carried pieces and, after the pointer rests on one for more than 400 ms,
// open its tooltip with the slot's price field, placed at the cell's place inside the window.
TEST_F(HouseWindows, AFurnitureCellsTooltipCarriesThePriceFieldAtItsPlaceInTheWindow) {
    Made<Tzor_ItemInfoForm> info;
    // Each piece gets its own item number, value and price, so the tooltip below can be traced to
    // one slot: piece 5 has item 49506, value 15 and price 905.
    for (int32_t i = 0; i < 6; ++i) BagItem(i, static_cast<uint16_t>(49501 + i), static_cast<uint16_t>(10 + i), 3, 900 + i);
    Tmirv_homeAttForm& form = Tmirv_homeAttForm::Open();
    Frame(0, 0);
    // One icon for each carried piece; the empty cells draw none.
    ASSERT_EQ(painter.icons.size(), 6u);
    const auto drawn = std::find_if(painter.icons.begin(), painter.icons.end(), [](const auto& i) { return i.pic == 49506; });
    ASSERT_NE(drawn, painter.icons.end());
    EXPECT_EQ(std::make_pair(drawn->x, drawn->y), std::make_pair(form.left + 58 + 40, form.top + 225 + 40));

    // Cell (1, 1) shows entry 5 while the list is at its top.
    const int32_t x = form.left + 58 + 40 + 18, y = form.top + 225 + 40 + 18;
    // The delay is measured with the global frame tick, so the test sets it by hand and needs no
    // real waiting.
    FrameTick = 10'000;
    Frame(x, y);
    Frame(x, y);  // the pointer enters the cell
    // Exactly 400 ms is not enough; the tooltip opens one tick later.
    FrameTick += 400;
    Frame(x, y);
    EXPECT_FALSE(info->visible);
    FrameTick += 1;
    Frame(x, y);
    ASSERT_TRUE(info->visible);
    EXPECT_EQ(std::make_tuple(info->shownItem, info->shownValue, info->shownUses, info->shownPrice),
              std::make_tuple(uint16_t{49506}, uint16_t{15}, uint8_t{3}, 905));
    const std::string& record = table->GetItemRecord(49506);
    // The expected place is worked out from the cell's offset inside the window, 58 + 40 and 225 +
    // 40, without adding the window's own position on the screen.
    const ItemTipView inWindow = BuildItemTip({49506, 15, 3}, record, 58 + 40, 225 + 40, 905, Tzor_ItemInfoForm::CurrentEnv());
    EXPECT_EQ(std::make_pair(info->left, info->top), std::make_pair(inWindow.left, inWindow.top));
    // The press still lays the house out with the piece's kind and closes the window.
    men->AddMan(HdOwnId);
    // The press needs a house map, as in the test before; 23003 is one of them.
    men->OwnCharacter()->mapNumber = 23003;
    Click(x, y);
    EXPECT_EQ(Sent(), std::vector<std::string>{HdBytes({157, 1})});
    manager->ProcessQueues();
    EXPECT_EQ(find<Tmirv_homeAttForm>(), nullptr);
    // The tick is global, so it is put back for the tests that run after this one.
    FrameTick = 0;
}

}  // namespace
