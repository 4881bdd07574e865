// The secure trade: the server's echo moves the goods on the client, every end of a trade gives the
// own goods back or takes the partner's, and nothing of a trade outlives it.
#include <map>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "crafts/handlers/stall_messages.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "features/events/feature_event_state.h"
#include "handlers/routing.h"
#include "trade/windows/quen_playertrade.h"
#include "trade/handlers/trade.h"
#include "items_fixture.h"
#include "trade_bench.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "support/table_writer.h"
#include "world/zor_manmanager.h"

namespace {

using namespace itemstest;
constexpr int32_t TradeOwn = scenetest::OwnId;

// The helpers build message bodies without the message number, ready for a handler or for
// RouteMessage, where 31 is the start, 32 an item, 33 money and 35 a state. trade() returns null
// when no trade is open, which is how the tests tell that one has ended.
struct Trade : TradeBench {
    TQuen_PlayerTradeHandle* trade() { return find<TQuen_PlayerTradeHandle>(); }
    static std::string Start(int32_t asker, int32_t asked) { return Id(asker) + Id(asked); }
    // Action 1 puts the item on the table, 2 takes it back. The braces make two bytes of value 1,
    // not one repeated byte. The owner then starts at offset 2, the action is at 6, the item at 9,
    // its value at 11 and the uses at 13; tests that patch the body rely on these offsets.
    static std::string Item(int32_t owner, uint8_t action, uint16_t item, uint8_t uses = 1) {
        std::string s{1, 1};
        bytes::PutU32(s, static_cast<uint32_t>(owner));
        bytes::PutU8(s, action);
        bytes::PutU16(s, 4);
        bytes::PutU16(s, item);
        bytes::PutU16(s, 0);
        bytes::PutU8(s, uses);
        bytes::PutU8(s, 0);
        return s;
    }
    // State 0 is a cancellation, 1 a confirmation by the given player and 2 a cancellation by the
    // server. State 4, the final question, is built by hand because it carries no id.
    static std::string State(uint8_t state, int32_t id) { return std::string(1, char(state)) + Id(id); }
};

// With the option off, the notice depends on who asked: the player hears that bob wants to trade,
// or, as the asker, that the other side has no time.
TEST_F(Trade, AShutGateOpensNothingAndTellsWhoAsked) {
    options[ChatOptions::SecureTrade] = 0;
    HandleTradeStart(Start(OtherId, TradeOwn));
    HandleTradeStart(Start(TradeOwn, OtherId));
    EXPECT_EQ(trade(), nullptr);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"bob"_gbk + "要求进行安全交易"_gbk, "对方没空进行安全交易"_gbk}));
    // An id out of range throws even though the gate is shut, so the refusal does not hide a
    // malformed message.
    EXPECT_THROW(HandleTradeStart(Start(-1, TradeOwn)), RangeError);
}

TEST_F(Trade, ItemsAndMoneyMoveOnlyByTheEchoAndCompletionBringsThePartnersGoods) {
    role().AddItem(11001, 0, 0, 1);
    // 355 is not among the bench's two players; the partner is then shown under the name GM355.
    HandleTradeStart(Start(355, TradeOwn));
    ASSERT_NE(trade(), nullptr);
    EXPECT_EQ(trade()->PartnerName, "GM355");
    EXPECT_NE(find<TQuen_PlayerTradeItemForm>(), nullptr);

    HandleTradeItem(Item(TradeOwn, 1, 11001));
    EXPECT_EQ(Held(11001), 0);
    EXPECT_EQ(trade()->OwnOfferCount, 1);
    HandleTradeItem(Item(TradeOwn, 2, 11001));
    EXPECT_EQ(Held(11001), 1);
    HandleTradeItem(Item(TradeOwn, 1, 11001));
    // One side of the table holds 12 items, so the thirteenth echo must leave the count at 12.
    for (int i = 0; i < 13; ++i) HandleTradeItem(Item(355, 1, 12183));
    EXPECT_EQ(trade()->PartnerOfferCount, 12);

    // An echo states the whole offer, not an addition. From 1000, an offer of 500 leaves 500, and
    // raising it to 700 takes just 200 more.
    HandleTradeMoney(Id(TradeOwn) + Id(500));
    EXPECT_EQ(role().Money(), 500u);
    // A changed offer takes only the difference.
    HandleTradeMoney(Id(TradeOwn) + Id(700));
    EXPECT_EQ(role().Money(), 300u);
    // With 300 in the purse and 700 on the table the player owns 1000, so an echo of 2000 is
    // rejected by an exception.
    EXPECT_THROW(HandleTradeMoney(Id(TradeOwn) + Id(2000)), RangeError);
    HandleTradeMoney(Id(355) + Id(40));
    EXPECT_EQ(trade()->PartnerMoney, 40u);

    // The player's own confirmation must not be taken for the partner's.
    HandleTradeState(State(1, TradeOwn));
    EXPECT_EQ(trade()->PartnerConfirmed, 0);
    HandleTradeState(State(1, 355));
    EXPECT_EQ(trade()->PartnerConfirmed, 1);

    // Completion drops the own offer for good and adds the partner's: 300 left in the purse plus
    // 40 makes 340.
    HandleTradeComplete({});
    EXPECT_EQ(trade(), nullptr);
    EXPECT_EQ(find<TQuen_PlayerTradeItemForm>(), nullptr);
    EXPECT_EQ(role().Money(), 340u);
    EXPECT_EQ(Held(11001), 0);
    EXPECT_GE(Held(12183), 1);
    EXPECT_EQ(Notices().back(), "交易完成"_gbk);
}

TEST_F(Trade, CancelsGiveTheOwnGoodsBack) {
    // With no trade open, a cancellation gives its notice and nothing else.
    HandleTradeState(State(0, OtherId));
    EXPECT_EQ(Notices(), std::vector<std::string>{"交易取消"_gbk});

    role().AddItem(11001, 0, 0, 1);
    HandleTradeStart(Start(OtherId, TradeOwn));
    HandleTradeItem(Item(TradeOwn, 1, 11001));
    HandleTradeMoney(Id(TradeOwn) + Id(250));
    // Both the sword and the 250 come back, since the echo had already taken them out of the bag
    // and purse.
    HandleTradeState(State(2, OtherId));
    EXPECT_EQ(trade(), nullptr);
    EXPECT_EQ(Held(11001), 1);
    EXPECT_EQ(role().Money(), 1000u);
    EXPECT_EQ(Notices().back(), "Server取消交易"_gbk);

    // The cancellation of an open trade is told twice: once as it comes, once when the table is gone.
    HandleTradeStart(Start(OtherId, TradeOwn));
    HandleTradeItem(Item(TradeOwn, 1, 11001));
    // Remembering the number of earlier notices lets the comparison below cover just those of this
    // cancellation.
    const size_t told = Notices().size();
    RouteMessage(35, State(0, OtherId));
    EXPECT_EQ(trade(), nullptr);
    EXPECT_EQ(Held(11001), 1);
    const std::vector<std::string> notices = Notices();
    EXPECT_EQ(std::vector<std::string>(notices.begin() + std::ptrdiff_t(told), notices.end()),
              (std::vector<std::string>{"交易取消"_gbk, "交易取消"_gbk}));

    // A new start while a trade is open drops the old table without giving anything back: the server
    // settles the old trade.
    RouteMessage(31, Start(OtherId, TradeOwn));
    RouteMessage(32, Item(TradeOwn, 1, 11001));
    RouteMessage(33, Id(TradeOwn) + Id(100));
    // The old pointer is kept to compare addresses and to ask the manager about it; the test
    // itself does not read through it once the second start has replaced the window.
    auto* oldWindow = find<TQuen_PlayerTradeItemForm>();
    RouteMessage(31, Start(OtherId, TradeOwn));
    EXPECT_EQ(Held(11001), 0);
    EXPECT_EQ(role().Money(), 900u);
    EXPECT_NE(find<TQuen_PlayerTradeItemForm>(), oldWindow);
    EXPECT_FALSE(the<Tzor_MenuHandler>().IsRegistered(oldWindow));
    // Zero counts show that the replacement starts with an empty table and inherits none of the
    // old offer.
    EXPECT_EQ(trade()->OwnOfferCount, 0);
    EXPECT_EQ(trade()->OwnMoney, 0u);
}

TEST_F(Trade, ACancelWhileTheFinalQuestionIsUpAnswersItNo) {
    auto& dialog = make<Tzor_OKCancelForm>();
    // The final question is put in this shared dialog, so it has to exist and be registered before
    // state 4 arrives.
    the<Tzor_MenuHandler>().AddForm(&dialog);
    HandleTradeStart(Start(OtherId, TradeOwn));
    HandleTradeState(std::string(1, 4));
    EXPECT_EQ(dialog.requestId, TQuen_PlayerTradeHandle::CompleteQuestionId);
    EXPECT_TRUE(dialog.visible);
    HandleTradeState(State(0, OtherId));
    EXPECT_EQ(trade(), nullptr);
    // The one message sent is the refusal, 28 1 2 4; an accepted question would send 3 as its last
    // byte. Without this answer the dialog would outlive the trade it asks about.
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({28, 1, 2, 4})});
    // Taken off the manager here because the bench's TearDown destroys the dialog before the
    // manager.
    the<Tzor_MenuHandler>().RemoveForm(&dialog);
}

// Every way a trade goes after the same table (two own swords and 300 on it, the partner's hat and 40):
// the bag and the purse change only by what the server echoed, and every end of the trade leaves them
// whole.
struct TradePaths : Trade {
    Tzor_OKCancelForm* dialog = nullptr;
    Tzor_TextInputForm* input = nullptr;
    // The base goes first because it creates the manager that both forms are added to.
    void SetUp() override {
        Trade::SetUp();
        dialog = &make<Tzor_OKCancelForm>();
        the<Tzor_MenuHandler>().AddForm(dialog);
        input = &make<Tzor_TextInputForm>();
        the<Tzor_MenuHandler>().AddForm(input);
    }
    // Reverse order of SetUp: the forms leave the manager while it still exists, and the base then
    // destroys the dialog and the manager. The path test calls this pair once per path, so both
    // must stay repeatable within one test.
    void TearDown() override {
        the<Tzor_MenuHandler>().RemoveForm(dialog);
        the<Tzor_MenuHandler>().RemoveForm(input);
        destroy<Tzor_TextInputForm>();
        Trade::TearDown();
    }
    // The money button pressed, and the prompt it opens answered.
    void AskMoney() { window().moneyButtons[0]->OnClick(); }
    // Goes through the editor and its OK button, so the conversion of the typed text to a number
    // is tested as well.
    void Answer(const std::string& typed) {
        input->editor->SetText(typed);
        input->OK();
    }
    // Leaves no swords in the bag, two on the table and 1000 - 300 = 700 in the purse, the
    // baseline for the expected numbers of each path.
    void Table() {
        role().AddItem(11001, 0, 0, 1);
        role().AddItem(11001, 0, 0, 1);
        HandleTradeStart(Start(OtherId, TradeOwn));
        HandleTradeItem(Item(TradeOwn, 1, 11001));
        HandleTradeItem(Item(TradeOwn, 1, 11001));
        HandleTradeItem(Item(OtherId, 1, 12183));
        HandleTradeMoney(Id(TradeOwn) + Id(300));
        HandleTradeMoney(Id(OtherId) + Id(40));
    }
    TQuen_PlayerTradeItemForm& window() { return the<TQuen_PlayerTradeItemForm>(); }
};

// Each path is a row of steps run on a fresh table and checked against the bag, the purse, whether
// the trade is still open, and the last message sent.
TEST_F(TradePaths, BagAndMoneyFollowTheEchoOnEveryPath) {
    using Step = std::function<void(TradePaths&)>;
    // Handler and body are captured by value because the step runs long after the expression that
    // built it is gone.
    const auto msg = [](void (*handler)(const std::string&), std::string body) -> Step {
        return [handler, body](TradePaths&) { handler(body); };
    };
    const Step ok = [](TradePaths& t) { t.dialog->OKClick(); };
    const Step no = [](TradePaths& t) { t.dialog->CancelClick(); };
    // swords, hats and money are what the player holds after the steps, not what lies on the
    // table. An empty lastSent demands that the steps send nothing.
    struct Path {
        const char* name;
        std::vector<Step> steps;
        int32_t swords, hats;
        uint32_t money;
        bool open;
        std::string lastSent;
    };
    const std::string none;
    // Money follows from the 700 left in the purse: completion adds the partner's 40 for 740, a
    // cancellation returns the own 300 for 1000. A take-back has to match the offered item in
    // full: with 9 uses instead of 1 it finds nothing. The negative amount is entered without
    // opening the prompt, so unlike the cancelled prompt it leaves 700 and not 1000.
    const Path paths[] = {
        {"only the table", {}, 0, 0, 700, true, none},
        {"completed", {msg(HandleTradeComplete, "")}, 0, 1, 740, false, none},
        {"cancelled", {msg(HandleTradeState, State(0, OtherId))}, 2, 0, 1000, false, none},
        {"cancelled by the server", {msg(HandleTradeState, State(2, OtherId))}, 2, 0, 1000, false, none},
        {"confirmations change nothing",
         {msg(HandleTradeState, State(1, OtherId)), msg(HandleTradeState, State(3, OtherId)),
          msg(HandleTradeState, std::string(1, 5))},
         0, 0, 700, true, none},
        {"accepted, then completed", {msg(HandleTradeState, std::string(1, 4)), ok, msg(HandleTradeComplete, "")},
         0, 1, 740, false, bytes::Of({28, 1, 2, 3})},
        {"declined, and the later cancellation only tells",
         {msg(HandleTradeState, std::string(1, 4)), no, msg(HandleTradeState, State(0, OtherId))}, 2, 0, 1000, false,
         bytes::Of({28, 1, 2, 4})},
        {"a sword taken back", {msg(HandleTradeItem, Item(TradeOwn, 2, 11001))}, 1, 0, 700, true, none},
        {"a take-back the table never saw", {msg(HandleTradeItem, Item(TradeOwn, 2, 11001, 9))}, 0, 0, 700, true, none},
        {"the partner's hat taken back", {msg(HandleTradeItem, Item(OtherId, 2, 12183)), msg(HandleTradeComplete, "")},
         0, 0, 740, false, none},
        // The prompt brings the 300 on the table back to the purse first.
        {"more than the purse sends nothing",
         {[](TradePaths& t) { t.AskMoney(); }, [](TradePaths& t) { t.Answer("1001"); }}, 0, 0, 1000, true, none},
        {"the whole purse may be offered",
         {[](TradePaths& t) { t.AskMoney(); }, [](TradePaths& t) { t.Answer("1000"); },
          msg(HandleTradeMoney, Id(TradeOwn) + Id(1000))},
         0, 0, 0, true, bytes::Of({28, 1, 4, 0xE8, 3, 0, 0})},
        {"a cancelled prompt offers 0",
         {[](TradePaths& t) { t.AskMoney(); }, [](TradePaths& t) { t.input->Cancel(); }}, 0, 0, 1000, true,
         bytes::Of({28, 1, 4, 0, 0, 0, 0})},
        {"a negative amount counts as 0", {[](TradePaths& t) { t.window().MoneyEntered(true, -5); }}, 0, 0, 700, true,
         bytes::Of({28, 1, 4, 0, 0, 0, 0})},
        {"a repeated echo takes the money once", {msg(HandleTradeMoney, Id(TradeOwn) + Id(300))}, 0, 0, 700, true, none},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        // The framework has already run SetUp once, so each round tears down first; the last
        // round's SetUp is then matched by the framework's own TearDown.
        TearDown();
        SetUp();
        Table();
        // Counted after the table is laid, since the list keeps growing and anything sent during
        // the setup must not count for the path.
        const size_t sentBefore = Sent().size();
        for (const Step& step : p.steps) step(*this);
        EXPECT_EQ(Held(11001), p.swords);
        EXPECT_EQ(Held(12183), p.hats);
        EXPECT_EQ(role().Money(), p.money);
        EXPECT_EQ(trade() != nullptr, p.open);
        if (p.lastSent.empty()) {
            EXPECT_EQ(Sent().size(), sentBefore);
        } else {
            ASSERT_GT(Sent().size(), sentBefore);
            EXPECT_EQ(Sent().back(), p.lastSent);
        }
    }
}

// The swords carry the values 0 to 12, so each echo names a different one and their order on the
// table can be read back.
TEST_F(TradePaths, AnOwnItemEchoedOntoAFullTableStaysInTheBag) {
    for (int i = 0; i < 13; ++i) role().AddItem(11001, uint16_t(i), 0, 1);
    HandleTradeStart(Start(OtherId, TradeOwn));
    for (int i = 0; i < 13; ++i) {
        std::string body = Item(TradeOwn, 1, 11001);
        body[11] = char(i);  // the item value
        HandleTradeItem(body);
    }
    // The thirteenth echo finds no cell, so its sword must not be taken from the bag: twelve are
    // offered and one is held.
    EXPECT_EQ(trade()->OwnOfferCount, 12);
    EXPECT_EQ(Held(11001), 1);
    // Column 0 top to bottom first.
    EXPECT_EQ(trade()->OwnOffer[5].value, 5);
    // Cells are addressed by column, then row. A column has six rows, so the top of column 1 is
    // the seventh offer, value 6; column 2 does not exist and gives null.
    EXPECT_EQ(trade()->OwnSlotAt(1, 0)->value, 6);
    EXPECT_EQ(trade()->OwnSlotAt(2, 0), nullptr);
}

// A press passes several checks before anything is sent: the item's class, its switched-on state,
// room on the table and who the player is. Each is tried with the others satisfied.
TEST_F(TradePaths, ABagPressOffersOnlyWhatTheGuardsLet) {
    int32_t row = 100;
    // 11090 and 11181 share class 9, so their different outcomes below come from the item number
    // and not from the class.
    for (auto [number, itemClass] : std::initializer_list<std::pair<uint16_t, uint8_t>>{{11090, 9}, {11178, 0}, {11181, 9}}) {
        fixtures::ItemSpec s = fixtures::MakeItem(number, "t" + std::to_string(number), 1, 255, 1);
        s.handling = itemClass;
        (*items)->SetRecord(row++, fixtures::ItemRecordBytes(s));
    }
    role().AddItem(11090, 0, 0, 1);    // slot 0: class 9
    // The value's low two bits and the uses give (4 & 3) x 256 + 232 = 232; just 1000 counts as
    // idle, so this item is refused.
    role().AddItem(11178, 4, 0, 232);  // slot 1: switched on
    role().AddItem(11181, 0, 0, 1);    // slot 2: class 9, but free to trade from the first page
    role().AddItem(11001, 2, 0, 7);    // slot 3
    HandleTradeStart(Start(OtherId, TradeOwn));
    const size_t before = Sent().size();
    window().CellClicked(1, 0);
    EXPECT_EQ(Notices().back(), "此物品不可交易"_gbk);
    window().CellClicked(1, 1);
    EXPECT_EQ(Notices().back(), "该物品已启用，无法执行此动作"_gbk);
    window().CellClicked(1, 40);  // an empty slot
    EXPECT_EQ(Sent().size(), before);
    window().CellClicked(1, 2);
    window().CellClicked(1, 3);
    ASSERT_EQ(Sent().size(), before + 2);
    // The request names the item by number, value and uses, here 11001, 2 and 7, and not by its
    // slot.
    EXPECT_EQ(Sent().back(), bytes::Of({28, 1, 3, 1, 4, 0}) + Triple(11001, 2, 7) + bytes::Of({1}));
    // Nothing leaves the bag before the echo.
    EXPECT_EQ(Held(11001), 1);

    // An own-offer cell asks its item back; an empty one asks nothing.
    HandleTradeItem(Item(TradeOwn, 1, 11001, 7));
    window().TakeBackItem(1, 0);
    window().TakeBackItem(0, 0);
    EXPECT_EQ(Sent().back(), bytes::Of({28, 1, 3, 2, 4, 0}) + Triple(11001, 0, 7) + bytes::Of({1}));

    // A full table sends nothing more; a game master offers nothing.
    for (int i = 0; i < 11; ++i) HandleTradeItem(Item(TradeOwn, 1, 12183));
    const size_t full = Sent().size();
    window().CellClicked(1, 2);
    EXPECT_EQ(Sent().size(), full);
    // Frees one cell first, so that the next press is stopped by the game master's id and not by a
    // full table. With the own id restored, the same press is sent.
    HandleTradeItem(Item(TradeOwn, 2, 12183));
    men().ownId = 355;
    window().CellClicked(1, 2);
    EXPECT_EQ(Sent().size(), full);
    men().ownId = TradeOwn;
    window().CellClicked(1, 2);
    EXPECT_EQ(Sent().size(), full + 1);
}

// Unlike money, echoed coins change just the numbers on the table; the purse stays at 1000.
TEST_F(TradePaths, CoinsAndPointsAreShownAndOfferedWithinWhatThePlayerHas) {
    HandleTradeStart(Start(OtherId, TradeOwn));
    HandleTradeCoins(Id(TradeOwn) + Id(70));
    HandleTradeCoins(Id(OtherId) + Id(90));
    EXPECT_EQ(trade()->OwnCoins, 70);
    EXPECT_EQ(trade()->PartnerCoins, 90);
    EXPECT_EQ(role().Money(), 1000u);
    // The limits are inclusive: 51 coins of 50 and 9 points of 8 are refused with a notice, while
    // all 50 coins may be offered. The points are read from featureWord.
    role().entertainmentCoins = 50;
    role().featureWord = 8;
    window().CoinsEntered(true, 51);
    EXPECT_EQ(Notices().back(), "你没这么多娱乐币喔!"_gbk);
    window().PointsEntered(true, 9);
    EXPECT_EQ(Notices().back(), "你没这么多点数喔!"_gbk);
    const size_t before = Sent().size();
    window().CoinsEntered(true, 50);
    window().PointsEntered(true, -3);
    ASSERT_EQ(Sent().size(), before + 2);
    EXPECT_EQ(Sent()[before], bytes::Of({28, 1, 5, 50, 0, 0, 0}));
    // A negative entry is sent as 0 instead of wrapping into a huge unsigned amount.
    EXPECT_EQ(Sent()[before + 1], bytes::Of({28, 1, 6, 0, 0, 0, 0}));
}

TEST(TradeTexts, PromptRangesAndDisplayedNames) {
    EXPECT_EQ(TQuen_PlayerTradeItemForm::PaddedRange(300, "两"_gbk), std::string(7, ' ') + "0~300"_gbk + "两"_gbk);
    // The left padding shrinks as the range grows, from seven spaces to three. 4294967295 is the
    // largest 32-bit amount and must not turn negative in the text.
    EXPECT_EQ(TQuen_PlayerTradeItemForm::PaddedRange(4294967295u, "两"_gbk), std::string(3, ' ') + "0~4294967295两"_gbk);
    // Each A1 40 pair becomes A1 B7, while the plain letters and the B0 A1 character keep their
    // bytes.
    const std::string name = "a" + std::string("\xA1\x40\xA1\x40\xB0\xA1", 6) + "z";
    EXPECT_EQ(TQuen_PlayerTradeItemForm::ConvertNameForDisplay(name),
              "a" + std::string("\xA1\xB7\xA1\xB7\xB0\xA1", 6) + "z");
    // 0x40 as the second byte of another character stays.
    const std::string other = std::string("\xB0\x40\xA1", 3);
    EXPECT_EQ(TQuen_PlayerTradeItemForm::ConvertNameForDisplay(other), other);
}

// The storage bag goes on the table only empty: its store answer (184/178) marks it in use, and a press
// on its cell then says why and sends nothing; once emptied (184/180) it goes. Each press first carries
// the pressed item's icon on the pointer, until the button is released.
TEST_F(TradePaths, TheStorageBagGoesOnlyEmptyAndAPressCarriesTheIcon) {
    (*items)->SetRecord(100, fixtures::ItemRecordBytes(fixtures::MakeItem(58276, "bag", 30, 200, 1)));
    Made<FeatureEventState> state;
    role().AddItem(58276, 0, 0, 1);
    role().AddItem(11001, 0, 0, 1);
    const int32_t page = role().PageOfItem(58276);
    // The bag's kind puts it on page 3, so the grid has to be switched there before a cell can
    // show it.
    ASSERT_EQ(page, 3);
    HandleTradeStart(Start(OtherId, TradeOwn));
    // Finds the cell by the item it shows, so the test does not depend on the slot. It returns the
    // cell with the button still down, which lets the caller look at the dragged icon before
    // releasing it.
    const auto press = [&]() -> StorageGridCell* {
        window().bag.SelectPage(page);
        for (StorageGridCell* c : window().bag.cells)
            if (c->visible && c->Shown().item == 58276) {
                c->MouseDown(0, 0, 0);
                return c;
            }
        return nullptr;
    };
    std::string stored{char(178)};
    bytes::PutU16(stored, 11001);
    bytes::PutU16(stored, 0);
    bytes::PutU8(stored, 1);
    RouteMessage(184, stored);  // the sword went into the storage bag
    // Storing takes the sword out of the player's bag, which leaves the storage bag in use.
    EXPECT_EQ(Held(11001), 0);
    const size_t before = Sent().size();
    StorageGridCell* cell = press();
    ASSERT_NE(cell, nullptr);
    // The icon is picked up although the offer is refused: carrying it and offering it are
    // separate effects of one press.
    EXPECT_EQ(the<Tzor_MenuHandler>().draggedControl, cell);
    EXPECT_EQ(Notices().back(), "请先取出百纳袋所有物品"_gbk);
    EXPECT_EQ(Sent().size(), before);
    cell->MouseUp(0, 0, 0);
    EXPECT_EQ(the<Tzor_MenuHandler>().draggedControl, nullptr);

    // The list of characters keeps the zero byte in the string; a plain literal would end at it.
    RouteMessage(184, std::string{char(180), char(0)});  // the storage bag is empty again
    ASSERT_NE(press(), nullptr);
    ASSERT_EQ(Sent().size(), before + 1);
    EXPECT_EQ(Sent().back(), bytes::Of({28, 1, 3, 1, 4, 0}) + Triple(58276, 0, 1) + bytes::Of({1}));
}

// The own money offer drawn is the amount typed; the prompt starts from the whole purse, the earlier
// offer back in it.
TEST_F(TradePaths, TheOwnOfferShowsWhatWasTypedAndThePromptStartsFromTheWholePurse) {
    // Stands in for the screen and keeps each drawn text under its position; a later text at the
    // same place replaces the earlier one. Pictures are reported as not found, and text is
    // measured at 8 pixels per byte.
    struct Recorder : UiPainter {
        std::map<std::pair<int32_t, int32_t>, std::string> texts;
        int32_t FindPic(std::string_view) override { return -1; }
        void DrawPic(int32_t, int32_t, int32_t, bool) override {}
        void DrawPicRect(int32_t, int32_t, int32_t, const UiRect&, bool) override {}
        bool IsOpaqueAt(int32_t, int32_t, int32_t) override { return false; }
        int32_t DrawText(int32_t, int32_t x, int32_t y, int32_t, uint16_t, uint16_t, int32_t, int32_t, std::string_view t,
                         bool) override {
            texts[{x, y}] = std::string(t);
            return y + 16;
        }
        int32_t TextWidth(int32_t, std::string_view t, int32_t) override { return 8 * int32_t(t.size()); }
        void FillRect(const UiRect&, uint16_t) override {}
        void DrawItemIcon(int32_t, int32_t, uint32_t, bool) override {}
    } paint;
    RouteMessage(31, Start(OtherId, TradeOwn));
    // The former painter is put back at the end because paint is a local object and must not stay
    // installed after the test.
    UiPainter* before = SetPainter(&paint);
    // Clearing first matters: a number no longer drawn then reads as an empty string and not as
    // the one from the previous frame.
    const auto drawn = [&] {
        paint.texts.clear();
        window().Draw();
        return std::pair{paint.texts[{150 + 305, 30 + 335}], paint.texts[{150 + 162, 30 + 341}]};  // offer, purse
    };
    AskMoney();
    Answer("300");
    // 300 is 0x012C, sent as four bytes with the low one first.
    EXPECT_EQ(Sent().back(), bytes::Of({28, 1, 4, 0x2C, 1, 0, 0}));
    EXPECT_EQ(drawn(), (std::pair<std::string, std::string>{"300", "1000"}));  // the purse waits for the echo
    RouteMessage(33, Id(TradeOwn) + Id(300));
    EXPECT_EQ(drawn(), (std::pair<std::string, std::string>{"300", "700"}));

    // Opening the prompt again returns the 300 at once: the limit reads 1000, the offer shows 0
    // and the purse is whole before anything is answered.
    AskMoney();
    EXPECT_NE(input->prompt.find("0~1000"), std::string::npos);
    EXPECT_EQ(drawn(), (std::pair<std::string, std::string>{"0", "1000"}));
    const size_t sent = Sent().size();
    // 1200 exceeds the whole purse, so nothing is sent and the offer stays at 0.
    Answer("1200");
    EXPECT_EQ(Sent().size(), sent);
    EXPECT_EQ(drawn(), (std::pair<std::string, std::string>{"0", "1000"}));
    // After the rejected amount the trade window holds the input again, not the closed prompt.
    EXPECT_EQ(the<Tzor_MenuHandler>().modalWindow, &window());
    SetPainter(before);
}

// The portable stall goes on the table only while its time runs: the stall message that freezes it
// (189/57 with 1) makes a press on it say why and send nothing; another state lets it go again.
TEST_F(TradePaths, AFrozenPortableStallStaysOffTheTable) {
    (*items)->SetRecord(100, fixtures::ItemRecordBytes(fixtures::MakeItem(37148, "stall", 30, 200, 1)));
    role().AddItem(37148, 0, 0, 1);
    const int32_t page = role().PageOfItem(37148);
    ASSERT_EQ(page, 3);
    RouteMessage(31, Start(OtherId, TradeOwn));
    // Returns whether the stall was found at all; without that check a stall that is not shown
    // would pass as one that was refused. The button is released at once, so no icon is carried
    // into the next round.
    const auto press = [&] {
        window().bag.SelectPage(page);
        for (StorageGridCell* c : window().bag.cells)
            if (c->visible && c->Shown().item == 37148) {
                c->MouseDown(0, 0, 0);
                c->MouseUp(0, 0, 0);
                return true;
            }
        return false;
    };
    // The same bytes are expected whenever the stall may go, because it stays in the bag until an
    // echo arrives.
    const std::string offered = bytes::Of({28, 1, 3, 1, 4, 0}) + Triple(37148, 0, 1) + bytes::Of({1});
    // Freezing it a second time after state 2 shows that the latest message decides and that a
    // stall once let go can be held back again.
    for (uint8_t state : {1, 2, 1}) {
        SCOPED_TRACE(int(state));
        HandlePortableStallMessage(bytes::Of({57, state}));
        const size_t before = Sent().size();
        ASSERT_TRUE(press());
        if (state == 1) {
            EXPECT_EQ(Notices().back(), "摆摊时间冻结中，无法交易"_gbk);
            EXPECT_EQ(Sent().size(), before);
        } else {
            ASSERT_EQ(Sent().size(), before + 1);
            EXPECT_EQ(Sent().back(), offered);
        }
    }
}

}  // namespace
