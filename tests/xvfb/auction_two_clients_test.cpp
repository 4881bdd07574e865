// The auction house, the card market and the item mall in a real window against the practice server,
// beside a raw second player, tried as a new user would. Three herbs go into a lot in channel 1 (they
// wait in state 21); the second player bids and the server settles the lot: only then do the herbs leave
// and the money arrive. A refused lot gives its units back; a lost answer leaves them committed. Then a
// card is offered with its password typed masked, and the mall's catalogue opens it, three goods go into
// the cart and Buy closes it, the server selling them for the points they cost. After each auction answer
// the bag and the money equal the server's books; the server's log holds each request's exact bytes and
// never the card password.
#include "xvfb_two_clients.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "devserver/practice_auction.h"
#include "devserver/practice_itemlists.h"
#include "trade/quen_sells.h"
#include "trade/windows/auction_house.h"
#include "trade/windows/card_market_sale.h"
#include "trade/windows/mall_store.h"
#include "trade/windows/rald_monthcard.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "player/zor_role.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "world/zor_manmanager.h"

namespace auction_road {
namespace {

using roadpeer::Raw;

constexpr uint16_t AuHerb = 45002, AuPill = 20001;
constexpr uint32_t AuPurse = 5000;
constexpr char AuPassword[] = "pw9988776";  // more than 8 bytes

std::pair<int32_t, int32_t> AuCentre(const Tzor_GrBasic& c) {
    const UiRect r = c.ScreenRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
int32_t AuOwnId() { return the<Tzor_ManManager>().ownId; }
int32_t AuCount(uint16_t item, uint8_t state) {
    const Tzor_Role& role = the<Tzor_Role>();
    const int32_t page = role.PageOfItem(item);
    int32_t n = 0;
    if (page == 0) return 0;
    for (const InventorySlot& s : role.Page(page).slots) n += s.item == item && s.Code() == state ? 1 : 0;
    return n;
}

struct AuctionTwoClients : XvfbTwoClients {
    PracticeLedger& Books(int32_t id) { return server->Shop().LedgerOf(id); }
    // The client's herbs and purse against the server's books.
    bool BooksHeld() {
        const PracticeLedger& l = Books(AuOwnId());
        return the<Tzor_Role>().Money() == l.money &&
               the<Tzor_Role>().CountItemSlots(AuHerb) == l.Count(AuHerb);
    }
    void Say(const std::string& line) {
        auto pace = std::make_shared<int32_t>(110);
        Then("the chat pace before " + line, [pace] { return --*pace <= 0; });
        ClickLive("the chat line for " + line, [] { return AuCentre(*the<Tzor_ControlForm>().chatEditor); });
        Do("type " + line, [line] { PushText(line.c_str()); });
        Then("typed " + line, [line] {
            auto* edit = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
            return edit && edit->Text() == line;
        });
        Do("send " + line, [] { PushKey(SDLK_RETURN); });
    }
    // The auction's scripts are the server's: the second player's chat pulls them while the client's
    // auction window holds the focus.
    void SecondSays(const std::string& line, const std::string& logged) {
        Do("the second player says " + line, [this, line] { second.link.QueueMessage(Raw({4, 0}, line)); });
        Then("the server read " + line, [this, logged] { return ServerLogged(logged); });
    }
    void AnswerNumber(const std::string& what, const std::string& digits) {
        Then(what + ": the prompt", [] {
            auto* ask = find<Tzor_TextInputForm>();
            return ask && ask->visible && ask->numberMode;
        });
        Do(what + ": type", [digits] { PushText(digits.c_str()); });
        Then(what + ": typed", [digits] { return the<Tzor_TextInputForm>().editor->Text() == digits; });
        Do(what + ": enter", [] { PushKey(SDLK_RETURN); });
    }
    void PressLive(const std::string& what, uint8_t button, std::function<std::pair<int32_t, int32_t>()> at) {
        Do(what + ": point", [at] {
            const auto [x, y] = at();
            PushMove(x, y);
        });
        Do(what + ": press", [at, button] {
            const auto [x, y] = at();
            PushButton(true, x, y, button);
        });
        Do(what + ": release", [at, button] {
            const auto [x, y] = at();
            PushButton(false, x, y, button);
        });
    }
    static bool HerbCellShown() {
        auto* w = find<TQuen_SellsSelectObjForm>();
        return w && w->visible && std::any_of(w->grid.cells.begin(), w->grid.cells.end(), [](const StorageGridCell* c) {
                   return c->visible && c->Shown().item == AuHerb;
               });
    }
    static std::pair<int32_t, int32_t> HerbCell() {
        for (const StorageGridCell* c : the<TQuen_SellsSelectObjForm>().grid.cells)
            if (c->visible && c->Shown().item == AuHerb) return AuCentre(*c);
        return {0, 0};
    }
    // Channel 1's list button, the herbs' page, a right press and the quantity, OK and the price.
    void ListHerbs(const std::string& what, const std::string& count, const std::string& price) {
        ClickLive(what + ": channel 1's list button", [] { return AuCentre(*the<TQuen_SellsMainForm>().listButtons[0]); });
        Then(what + ": the selection window", [] {
            auto* w = find<TQuen_SellsSelectObjForm>();
            return w && w->visible;
        });
        ClickLive(what + ": the herbs' tab", [] {
            const int32_t page = the<Tzor_Role>().PageOfItem(AuHerb);
            return AuCentre(*the<TQuen_SellsSelectObjForm>().grid.tabs[static_cast<size_t>(page - 1)]);
        });
        Then(what + ": the herbs shown", [] { return HerbCellShown(); });
        PressLive(what + ": a right press on the herbs", SDL_BUTTON_RIGHT, [] { return HerbCell(); });
        AnswerNumber(what + ": how many", count);
        ClickLive(what + ": OK", [] { return AuCentre(*the<TQuen_SellsSelectObjForm>().okButton); });
        AnswerNumber(what + ": the price", price);
    }
};

TEST_F(AuctionTwoClients, ALotSoldToTheOtherPlayerThenAMallCartAndACardOffer) {
    maxFrames = 12000;
    InGame(30);
    SecondLogsIn();
    auto pills = std::make_shared<int32_t>(0);
    Do("herbs and a purse on both sides of the books", [this, pills] {
        Tzor_Role& role = the<Tzor_Role>();
        for (int i = 0; i < 8; ++i) role.AddItem(AuHerb, 0, 0, 0);
        PracticeLedger& own = Books(AuOwnId());
        own.money = AuPurse;
        role.StoreAttr(60, AuPurse);
        own.bag.erase(std::remove_if(own.bag.begin(), own.bag.end(), [](const PracticeShopItem& i) { return i.item == AuHerb; }),
                      own.bag.end());
        own.bag.insert(own.bag.end(), static_cast<size_t>(role.CountItemSlots(AuHerb)), PracticeShopItem{AuHerb, 0, 0});
        Books(second.ownId).money = AuPurse;
        *pills = role.CountItemSlots(AuPill);
        // Without the mall's coupon the purchase goes out at once, without the coupon question.
        for (int32_t page = 1; page <= 4; ++page)
            for (int32_t slot = 0; slot < BagPage::Slots; ++slot)
                if (role.Page(page).slots[static_cast<size_t>(slot)].item == TBolk_store::CouponItem)
                    role.RemoveItemAtSlot(page, slot);
        second.link.QueueMessage(Raw({52}));  // the second player watches the auction too
    });
    Then("the books agree", [this] { return BooksHeld(); });
    // ---- the auction ----
    Do("the command panel's auction command", [] { the<Tzor_CommandForm>().RunCommandRule(8002); });
    Then("the auction's main window", [this] {
        auto* w = find<TQuen_SellsMainForm>();
        return w && w->visible && ServerLogged("auction open 34");
    });
    ListHerbs("a lot of three", "3", "300");
    Then("the lot's exact bytes", [this] { return ServerLogged("auction list 35 01 CA AF 00 00 00 03 2C 01 00 00"); });
    Then("the lot is listed and its herbs wait in state 21", [this] {
        const auto* sells = find<TQuen_SellsHandle>();
        return sells && sells->Channels[0].ItemNumber == AuHerb && AuCount(AuHerb, 21) == 3 && BooksHeld();
    });
    Do("the second player bids 350", [this] {
        std::string bid = Raw({54, 1});
        bytes::PutI32(bid, 350);
        second.link.QueueMessage(bid + '\x11');
    });
    Then("the bid reaches the window", [] {
        const auto* sells = find<TQuen_SellsHandle>();
        return sells && sells->Channels[0].Price == 350;
    });
    Then("nothing has left yet", [this] { return AuCount(AuHerb, 21) == 3 && the<Tzor_Role>().Money() == AuPurse && BooksHeld(); });
    SecondSays("/auction settle 1", "auction settle 1");
    Then("on 56 the herbs leave and the money arrives", [this] {
        return AuCount(AuHerb, 21) == 0 && the<Tzor_Role>().Money() == AuPurse + 350 && BooksHeld();
    });
    Then("the buyer has the herbs on the books", [this] { return Books(second.ownId).Count(AuHerb) == 3; });
    // A refused lot gives its units back; a lost answer leaves them committed.
    SecondSays("/auction refuse", "auction script refuse");
    ListHerbs("a refused lot", "2", "100");
    Then("the refused lot's units are back", [this] {
        return ServerLogged("auction list 35 01 CA AF 00 00 00 02 64 00 00 00") && AuCount(AuHerb, 21) == 0 &&
               AuCount(AuHerb, 0) == 5 && BooksHeld();
    });
    SecondSays("/auction drop", "auction script drop");
    ListHerbs("a lost lot", "2", "100");
    Then("the lost lot's units stay committed", [this] {
        return ServerLogged("answer dropped") && AuCount(AuHerb, 21) == 2 && BooksHeld();
    });
    Do("close the auction", [] { the<TQuen_SellsMainForm>().Close(); });
    Then("the close request", [this] { return ServerLogged("auction close 24 02") && !find<TQuen_SellsMainForm>(); });
    // ---- the card market: an offer entered with its password masked ----
    Say("/cards");
    Then("the card market", [] {
        auto* w = find<Trald_MonthCard_info_type>();
        return w && w->visible;
    });
    Click("sell a card", 375, 463);
    Then("the sale window", [] {
        auto* w = find<Trald_InputPriceForm>();
        return w && w->visible;
    });
    auto typeInto = [this](int editor, const std::string& text) {
        ClickLive("editor " + std::to_string(editor), [editor] {
            return AuCentre(*the<Trald_InputPriceForm>().editors[static_cast<size_t>(editor)]);
        });
        Do("type into editor " + std::to_string(editor), [text] { PushText(text.c_str()); });
        Then("typed into editor " + std::to_string(editor), [editor, text] {
            return the<Trald_InputPriceForm>().editors[static_cast<size_t>(editor)]->Text() == text;
        });
    };
    typeInto(Trald_InputPriceForm::CardNumber, "AB123");
    typeInto(Trald_InputPriceForm::CardPassword, AuPassword);
    typeInto(Trald_InputPriceForm::Money, "100");
    Then("the password is shown masked", [] {
        auto* e = dynamic_cast<Tzor_PasswdEditor*>(the<Trald_InputPriceForm>().editors[Trald_InputPriceForm::CardPassword]);
        return e && e->masked.find(AuPassword) == std::string::npos;
    });
    // The sale window goes with the press: the release lands where the button was.
    auto okAt = std::make_shared<std::pair<int32_t, int32_t>>();
    ClickLive("OK", [okAt] {
        if (auto* w = find<Trald_InputPriceForm>()) *okAt = AuCentre(*w->okButton);
        return *okAt;
    });
    Then("the offer is taken and both windows close", [this] {
        return ServerLogged("card sell 9B 3B") && !server->Auction().offers.empty() && !find<Trald_InputPriceForm>() &&
               !find<Trald_MonthCard_info_type>();
    });
    // ---- the item mall: the catalogue opens it, three of its first goods go into the cart and are bought ----
    Do("the command panel's mall command", [] { the<Tzor_CommandForm>().RunCommandRule(8023); });
    Then("the catalogue opens the mall", [this] {
        auto* mall = find<TBolk_store>();
        return mall && mall->visible && ServerLogged("mall catalogue C1 06 02");
    });
    Do("the first bracket", [] { the<TBolk_store>().SelectTab(1); });
    ClickLive("the first goods' button", [] { return AuCentre(*the<TBolk_store>().goodsButtons[0]); });
    AnswerNumber("three of them", "3");
    Then("three in the cart", [] { return the<TBolk_store>().cartCount == 3; });
    ClickLive("buy", [] { return AuCentre(*the<TBolk_store>().buyButton); });
    Then("the mall closes", [] { return !the<TBolk_store>().visible; });
    Then("the server sells the three goods for the points they cost", [this] {
        bool sold = false;
        for (const std::string& line : serverLog)
            if (line.find("mall buy 9F 33 F9 2A 03 00") != std::string::npos)
                sold = line.find("refused") == std::string::npos;
        const auto* role = find<Tzor_Role>();
        return sold && role && int64_t{role->points} == int64_t{PracticeAuction::StartPoints} - 3 * PracticeMallGoodsOf(11001)->price;
    });
    Do("the log holds no password", [this] {
        std::string hex;
        char b[4];
        for (unsigned char c : std::string(AuPassword)) {
            std::snprintf(b, sizeof b, "%02X ", c);
            hex += b;
        }
        hex.pop_back();
        for (const std::string& line : serverLog) {
            EXPECT_EQ(line.find(AuPassword), std::string::npos) << line;
            EXPECT_EQ(line.find(hex), std::string::npos) << line;
        }
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace auction_road
