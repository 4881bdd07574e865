// The stall windows against the own stall store and the stall messages: what each action sends, what
// it refuses, and that the bag and the money move only with the server's answers.
#include <cstring>

#include "base/frametick.h"
#include "base/gbk.h"
#include "crafts/stall_openers.h"
#include "crafts/windows/stall_forms.h"
#include "crafts/handlers/stall_messages.h"
#include "handlers/routing.h"
#include "itemwin/dask_grid.h"
#include "itemwin/zor_iteminfoform.h"
#include "player/item_tips.h"
#include "media/zor_db.h"
#include "media/zor_db_itempic.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/ui_art.h"
#include "items_fixture.h"
#include "ui/kit_listbox.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/objects/world_objects.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_scene.h"

namespace stall_windows_test {

using namespace itemstest;

constexpr uint16_t Cloth = 11001, Ore = 20001;

std::string U16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}

struct StallWindows : ItemBench {
    std::unique_ptr<Made<Tzor_MenuHandler>> manager;
    void SetUp() override {
        ItemBench::SetUp();
        manager = std::make_unique<Made<Tzor_MenuHandler>>();
        if (!find<Tzor_GdItemManager>()) make<Tzor_GdItemManager>();
        StandAt(0, 1, 800, 800);
    }
    // The own character on a map of the scene kind, at that point.
    void StandAt(uint8_t sceneKind, uint16_t map, int32_t x, int32_t y) {
        scene().sceneKind = sceneKind;
        Tzor_Man* own = Man(scenetest::OwnId);
        own->SetMap(map);
        own->x = x, own->y = y;
    }
    // The server shows a street stall of this owner where the owner stands (189/26), one good laid out.
    static void StallShownFor(int32_t owner) {
        std::string body(1, char(26));
        bytes::PutI32(body, owner);
        body += std::string{1, 0, 1, 1} + U16(Cloth) + char(0);
        HandleStreetStallMessage(body);
    }
    void TearDown() override {
        CloseAll<TB_StallInOutItemForm, TK_StallInOutItemForm, TB_SetItemPriceForm, TK_SetItemPriceForm, TB_InputPriceForm,
                 TK_InputPriceForm, TB_StallTradeForm, TK_StallTradeForm, TB_SetHawkString, TK_SetHawkString,
                 Trald_InputEditForm_Money>();
        manager.reset();
        ItemBench::TearDown();
    }
    template <class... W> void CloseAll() {
        (
            [&] {
                if (W* w = find<W>()) {
                    the<Tzor_MenuHandler>().RemoveForm(w);
                    delete w;
                }
            }(),
            ...);
    }
    RoleStallStock& stock() { return the<RoleStallStock>(); }
    void Stocked(uint16_t item, uint16_t count, int32_t money = 0) {
        StallEntry e{item, 0, 100, count, 0, 0, money};
        stock().AddStallItem(e);
        stock().SetStallItemPrice(e);
    }
    // The stall requests sent since the last call: type 0xA0, sub-code and payload (no trailer).
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (const std::string& m : Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing())
            if (!m.empty() && static_cast<uint8_t>(m[0]) == 0xA0) out.push_back(m);
        return out;
    }
    static std::string Request(uint8_t sub, const std::string& payload = {}) {
        return std::string{static_cast<char>(0xA0), static_cast<char>(sub)} + payload;
    }
    std::string LastNotice() {
        const auto n = Notices();
        return n.empty() ? std::string() : n.back();
    }
};

TEST_F(StallWindows, StreetKeepsOnePendingPriceAndPortableQueuesThem) {
    Stocked(Cloth, 12);
    stock().level = 15;
    TB_SetItemPriceForm& street = TB_SetItemPriceForm::Open();
    street.Show();
    street.PriceChosen(0, 0, 100, 5);  // no price item: its count goes as 0
    street.PriceChosen(0, 0, 200, 0);
    EXPECT_EQ(Requests(), (std::vector<std::string>{Request(22, U16(Cloth) + U16(0) + U16(0) + U16(0) + Id(100)),
                                                    Request(22, U16(Cloth) + U16(0) + U16(0) + U16(0) + Id(200))}));
    ASSERT_EQ(stock().streetPending.size(), 1u);
    // A refusal of the first request leaves the second's record for its own answer.
    HandleStreetStallMessage(std::string(1, char(24)) + U16(Cloth) + U16(0) + char(2));
    EXPECT_EQ(stock().Entry(Cloth, 0)->money, 0);
    EXPECT_EQ(street.list->GetLine(0).Color, 0);
    HandleStreetStallMessage(std::string(1, char(24)) + U16(Cloth) + U16(0) + char(1));
    EXPECT_EQ(stock().Entry(Cloth, 0)->money, 200);
    EXPECT_EQ(street.list->GetLine(0).Color, 0xF800);
    // The price it already carries sends nothing.
    street.PriceChosen(0, 0, 200, 0);
    EXPECT_TRUE(Requests().empty());

    TK_SetItemPriceForm& portable = TK_SetItemPriceForm::Open();
    portable.Show();
    portable.PriceChosen(0, Ore, 0, 2);
    portable.PriceChosen(0, 0, 0, 0);
    EXPECT_EQ(Requests(), (std::vector<std::string>{Request(43, U16(Cloth) + U16(0) + U16(Ore) + U16(2) + Id(0)),
                                                    Request(43, U16(Cloth) + U16(0) + U16(0) + U16(0) + Id(0))}));
    ASSERT_EQ(stock().portablePending.size(), 2u);
    HandlePortableStallMessage(std::string(1, char(44)) + U16(Cloth) + U16(0) + char(1));
    EXPECT_EQ(stock().Entry(Cloth, 0)->barterItem, Ore);
    EXPECT_EQ(stock().Entry(Cloth, 0)->money, 0);
    HandlePortableStallMessage(std::string(1, char(44)) + U16(Cloth) + U16(0) + char(1));
    EXPECT_FALSE(stallrules::IsStallEntryPriced(*stock().Entry(Cloth, 0)));
    EXPECT_EQ(portable.list->GetLine(0).Color, 0);
    EXPECT_TRUE(stock().portablePending.empty());
}

// The pointer over a line of the price list shows that line's item, as the stock window does, beside
// its price texts; off the lines the tooltip closes.
TEST_F(StallWindows, ThePriceListShowsTheItemUnderThePointer) {
    Made<Tzor_ItemInfoForm> info;
    Stocked(Ore, 3);
    Stocked(Cloth, 12, 10);
    TB_SetItemPriceForm& w = TB_SetItemPriceForm::Open();
    w.Show();
    Tzor_MenuHandler& windows = the<Tzor_MenuHandler>();
    auto frame = [&windows](int32_t x, int32_t y) {
        windows.SetPointer(x, y);
        windows.FireEnterLeave();
        windows.DrawAll();
    };
    const UiRect list = w.list->ScreenRect();
    const UiRect second = w.list->RowRects[1];
    frame(list.left + second.left + 4, list.top + second.top + 4);
    ASSERT_TRUE(info->visible);
    EXPECT_EQ(info->shownItem, Cloth);
    EXPECT_EQ(w.priceText1, "单价="_gbk);
    EXPECT_EQ(w.priceText2, "金钱 "_gbk + "10");
    frame(5, 5);
    EXPECT_FALSE(info->visible);
    EXPECT_TRUE(w.priceText1.empty());
}

TEST_F(StallWindows, TradeLevelBoundsThePricedKinds) {
    stock().level = 15;  // two kinds
    Stocked(Cloth, 1, 10);
    Stocked(Ore, 1, 10);
    Stocked(12183, 1);
    TB_SetItemPriceForm& w = TB_SetItemPriceForm::Open();
    w.Show();
    w.AskPrice(2);
    EXPECT_EQ(LastNotice(), "可贩卖的物品种类已达上限，请先取消一样可贩卖的物品"_gbk);
    EXPECT_EQ(find<TB_InputPriceForm>(), nullptr);
    w.AskPrice(1);  // a kind that already sells may change its price
    ASSERT_NE(find<TB_InputPriceForm>(), nullptr);
    EXPECT_EQ(find<TB_InputPriceForm>()->moneyEditor->Text(), "10");
    // The portable stall has no such bound.
    TK_SetItemPriceForm& k = TK_SetItemPriceForm::Open();
    k.Show();
    k.AskPrice(2);
    EXPECT_NE(find<TK_InputPriceForm>(), nullptr);
}

TEST_F(StallWindows, SetUpRefusalsThenTheRequest) {
    TB_StallInOutItemForm& w = TB_StallInOutItemForm::Open();
    w.Show();
    w.DoAction(2);
    EXPECT_EQ(LastNotice(), "目前随身摊内无任何可供贩卖的物品"_gbk);
    Stocked(Cloth, 12, 10);
    StandAt(1, stallrules::MarketMap, 100, 100);
    w.DoAction(2);
    EXPECT_EQ(LastNotice(), "此地不宜摆摊"_gbk);
    // Another player's stall stands where the own character is.
    StandAt(0, 1, 800, 800);
    Man(OtherId)->x = 820, Man(OtherId)->y = 800;
    StallShownFor(OtherId);
    w.DoAction(2);
    EXPECT_EQ(LastNotice(), "这个地方太小了"_gbk);
    w.DoAction(3);
    EXPECT_EQ(LastNotice(), "还没摆摊子"_gbk);
    EXPECT_TRUE(Requests().empty());
    Man(scenetest::OwnId)->x = 2000;
    w.DoAction(2);
    EXPECT_EQ(Requests(), std::vector<std::string>{Request(24)});
    EXPECT_EQ(find<TB_StallInOutItemForm>(), nullptr);

    StallShownFor(scenetest::OwnId);
    TB_StallInOutItemForm& again = TB_StallInOutItemForm::Open();
    again.Show();
    EXPECT_EQ(again.ActiveActions(), std::vector<int32_t>{3});
    again.DoAction(2);
    EXPECT_EQ(LastNotice(), "摊位已经摆好了"_gbk);
    again.PutOne(Cloth, 0, 100, 1, 0);
    EXPECT_EQ(LastNotice(), "摆摊时不能做这件事"_gbk);
    again.DoAction(3);
    EXPECT_EQ(Requests(), std::vector<std::string>{Request(25)});
}

TEST_F(StallWindows, PutAndTakeSendAndTheBagWaitsForTheAnswer) {
    (*items)->SetRecord(40, fixtures::ItemRecordBytes([] {
        fixtures::ItemSpec s = fixtures::MakeItem(Cloth, "i11001", 1, 100, 1);
        s.handling = 1;
        return s;
    }()));
    (*items)->BuildIndex();
    for (int i = 0; i < 3; ++i) role().AddItem(Cloth, 0, 0, 100);
    TB_StallInOutItemForm& w = TB_StallInOutItemForm::Open();
    w.Show();
    w.PutOne(Cloth, 0, 99, 1, 0);
    EXPECT_EQ(LastNotice(), "已使用过或已受损的物品不能放入随身摊"_gbk);
    w.PutOne(Cloth, 0, 100, 1, 0);
    EXPECT_EQ(Requests(), std::vector<std::string>{Request(20, U16(Cloth) + U16(0) + char(100) + U16(1))});
    EXPECT_EQ(Held(Cloth), 3);
    HandleStreetStallMessage(std::string(1, char(22)) + U16(Cloth) + U16(0) + char(100) + U16(1));
    EXPECT_EQ(Held(Cloth), 2);
    w.Show();
    ASSERT_EQ(w.copies.size(), 1u);
    w.TakeOne(0);
    EXPECT_EQ(Requests(), std::vector<std::string>{Request(21, U16(Cloth) + U16(0) + U16(1))});
    EXPECT_EQ(stock().Entry(Cloth, 0)->count, 1);
}

TEST_F(StallWindows, BuyingSendsTheViewedLineAndOnlyAnswersMoveGoods) {
    the<Tzor_GdItemManager>().OpenStall(OtherId, 3);
    EXPECT_EQ(Requests(), std::vector<std::string>{Request(47, Id(OtherId) + char(3))});
    role().StoreAttr(60, 1000);
    role().StoreAttr(30, 100);  // a load of 500 for the 1-weight ore
    TB_StallTradeForm& w = TB_StallTradeForm::Open();
    w.ShowOffer({Ore, 0, 1, 12, 0, 0, 10});
    EXPECT_EQ(w.prompt, "请问要买几个？(1..12)"_gbk);
    w.countEditor->SetText("0");
    w.Buy();
    EXPECT_EQ(LastNotice(), "请输入大于1的整数"_gbk);
    w.countEditor->SetText("50");
    w.Buy();
    EXPECT_EQ(Requests(), std::vector<std::string>{Request(27, Id(OtherId) + char(3) + U16(12))});
    EXPECT_EQ(find<TB_StallTradeForm>(), nullptr);
    // Refused or unanswered: neither goods nor money moved.
    EXPECT_EQ(Held(Ore), 0);
    EXPECT_EQ(role().Money(), 1000u);
    HandleStreetStallMessage(std::string(1, char(29)) + char(2) + U16(Ore) + U16(0) + U16(0));
    EXPECT_EQ(LastNotice(), "购买失败"_gbk);
    EXPECT_EQ(Held(Ore), 0);
    EXPECT_EQ(role().Money(), 1000u);

    // A buyer who cannot pay for one unit cannot buy.
    role().StoreAttr(60, 9);
    TB_StallTradeForm& poor = TB_StallTradeForm::Open();
    poor.ShowOffer({Ore, 0, 1, 12, 0, 0, 10});
    EXPECT_EQ(poor.prompt, "没有足够的金钱或物品可购买或负重不足"_gbk);
    EXPECT_FALSE(poor.buyButton->enabled);
    poor.countEditor->SetText("1");
    poor.Buy();
    EXPECT_TRUE(Requests().empty());
}

// The portable stall's server-kept state through type 189: 53 the money, 54 the term in days, 56 the
// open flag.
std::string Portable(uint8_t sub, const std::string& payload = {}) { return std::string(1, char(sub)) + payload; }
std::string Days(double days) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &days, 8);
    return s;
}

// The offer of a viewed line (189/28) opens the buyer window, which shows the offered item's picture in
// its frame at (30, 30).
TEST_F(StallWindows, TheBuyerWindowShowsTheOfferedItemsPicture) {
    fixtures::TempDataRoot root;
    fixtures::WriteItemArchives(root.path(), 40);
    Tzor_DXSurItemDB& pictures = fixtures::OpenItemPictures(40);
    std::string money;
    bytes::PutI32(money, 10);
    ASSERT_TRUE(DispatchGuarded(189, std::string(1, char(28)) + U16(Ore) + U16(0) + U16(12) + U16(0) + U16(0) + money));
    const TB_StallTradeForm& w = the<TB_StallTradeForm>();
    platform::Surface& back = platform::BackSurface();
    back.Fill(0x0841);
    the<Tzor_MenuHandler>().DrawAll();
    platform::Surface expected(back.Width(), back.Height());
    expected.Fill(0x0841);
    pictures.DrawItemPicture(expected, w.left + 30, w.top + 30, Ore);
    const platform::PixelView drawn = back.View(), wanted = expected.View();
    int32_t coloured = 0, differing = 0;
    for (int32_t y = w.top + 30; y < w.top + 150; ++y)
        for (int32_t x = w.left + 30; x < w.left + 150; ++x) {
            coloured += wanted.Row(y)[x] != 0x0841;
            differing += drawn.Row(y)[x] != wanted.Row(y)[x];
        }
    EXPECT_GT(coloured, 120 * 120 / 2);
    EXPECT_EQ(differing, 0);
    destroy<Tzor_DXSurItemDB>();
    ItemPictureSource = nullptr;
}

TEST_F(StallWindows, PortableTermOpenFlagAndWithdrawal) {
    Stocked(Cloth, 4, 10);
    TK_StallInOutItemForm& w = TK_StallInOutItemForm::Open();
    w.Show();
    w.DoAction(0);
    EXPECT_EQ(LastNotice(), "摊位期限已到期！"_gbk);
    w.TakeOne(0);
    EXPECT_EQ(LastNotice(), "摊位期限已到期！"_gbk);
    EXPECT_TRUE(Requests().empty());
    ASSERT_TRUE(DispatchGuarded(189, Portable(54, Days(0.5))));
    EXPECT_EQ(stock().portable.secondsLeft, 43200);
    w.TakeOne(0);  // the term runs
    EXPECT_EQ(Requests(), std::vector<std::string>{Request(42, U16(Cloth) + U16(0) + U16(1))});
    ASSERT_TRUE(DispatchGuarded(189, Portable(56)));
    const size_t notices = Notices().size();
    w.TakeOne(0);  // open: silently nothing
    EXPECT_EQ(Notices().size(), notices);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(w.ActiveActions(), std::vector<int32_t>{3});
    w.DoAction(3);
    EXPECT_EQ(stock().portable.open, 0);
    EXPECT_EQ(Requests(), std::vector<std::string>{Request(46)});

    std::string kept;
    bytes::PutI32(kept, 50);
    ASSERT_TRUE(DispatchGuarded(189, Portable(53, kept)));
    role().StoreAttr(60, 100);
    Trald_InputEditForm_Money::OpenOnce();
    Trald_InputEditForm_Money& m = *find<Trald_InputEditForm_Money>();
    m.editor->SetText("51");
    m.Confirm();
    EXPECT_EQ(LastNotice(), "随身摊内无那么多金额！"_gbk);
    m.editor->SetText("0");
    m.Confirm();
    EXPECT_NE(find<Trald_InputEditForm_Money>(), nullptr);
    m.editor->SetText("50");
    m.Confirm();
    std::string amount;
    bytes::PutU32(amount, 50);
    EXPECT_EQ(Requests(), std::vector<std::string>{Request(50, amount)});
    EXPECT_EQ(find<Trald_InputEditForm_Money>(), nullptr);
}

// The stall item's tip counts down the panel's second term, or the first while the pointer is over the
// panel's stall column; a frozen term shows its whole length.
TEST_F(StallWindows, TheStallItemsTipCountsDownTheTermThePointerPicks) {
    Made<Tzor_ItemInfoForm> info;
    // The term's two lines: the heading and the time left under it.
    auto lines = [&] {
        info->ShowItem(37148, 0, 1, 400, 300, -1);
        const std::vector<TipLine>& all = info->view.lines;
        for (size_t i = 0; i + 1 < all.size(); ++i)
            if (all[i].text.rfind("剩余时间"_gbk, 0) == 0) return std::vector<std::string>{GbkToUtf8(all[i].text), GbkToUtf8(all[i + 1].text)};
        return std::vector<std::string>{};
    };
    const uint32_t tick = FrameTick;
    ASSERT_TRUE(DispatchGuarded(189, Portable(54, Days(1.25))));
    ASSERT_TRUE(DispatchGuarded(189, Portable(55, Days(0.5))));
    FrameTick += 61'000;
    EXPECT_EQ(lines(), (std::vector<std::string>{"剩余时间:", "11小时58分"}));
    ASSERT_TRUE(DispatchGuarded(189, Portable(58)));
    EXPECT_EQ(lines(), (std::vector<std::string>{"剩余时间:(冻结)", "12小时"}));
    the<Tzor_MenuHandler>().pointerX = 600;
    the<Tzor_MenuHandler>().pointerY = 200;
    EXPECT_EQ(lines(), (std::vector<std::string>{"剩余时间:", "1天5小时58分"}));
    FrameTick = tick;
}

// The open portable stock window follows the store as the server's answers change it: a put raises the
// line, a take-back lowers it and puts the items back into the window's bag grid, a sale lowers it and
// returns nothing.
TEST_F(StallWindows, ThePortableStockWindowFollowsEveryAnswer) {
    WireStalls();
    Stocked(Cloth, 4, 10);
    TK_StallInOutItemForm& w = TK_StallInOutItemForm::Open();
    w.Show();
    auto gridHeld = [&w] {
        int32_t n = 0;
        for (const auto& tab : w.grid->CellLists)
            for (const TDask_Grid::GridCell& c : tab) n += c.Item == Cloth && c.Display == 1;
        return n;
    };
    auto lineCount = [&w] { return w.copies.size() == 1 ? w.copies[0].count : -1; };
    ASSERT_EQ(lineCount(), 4);
    ASSERT_EQ(gridHeld(), 0);
    role().AddItem(Cloth, 0, 0, 100);
    ASSERT_TRUE(DispatchGuarded(189, Portable(42, U16(Cloth) + U16(0) + char(100) + U16(1))));
    EXPECT_EQ(lineCount(), 5);
    EXPECT_EQ(gridHeld(), 0);
    ASSERT_TRUE(DispatchGuarded(189, Portable(43, U16(Cloth) + U16(0) + char(100) + U16(2))));
    EXPECT_EQ(lineCount(), 3);
    EXPECT_EQ(gridHeld(), 2);
    EXPECT_EQ(Held(Cloth), 2);
    ASSERT_TRUE(DispatchGuarded(189, Portable(49, char(1) + U16(Cloth) + U16(0) + U16(1))));
    EXPECT_EQ(lineCount(), 2);
    EXPECT_EQ(gridHeld(), 2);
    ASSERT_TRUE(DispatchGuarded(189, Portable(49, char(1) + U16(Cloth) + U16(0) + U16(2))));
    EXPECT_TRUE(w.copies.empty());
    EXPECT_EQ(w.list->LineCount, 0);
    UnwireStalls();
}

}  // namespace stall_windows_test
