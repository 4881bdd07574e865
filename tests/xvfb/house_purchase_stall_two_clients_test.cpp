// Two players at a house's purchase stall, the seller in a real window: the second player takes the house
// on plot 2, walks into its ground floor and wants two swords and a charm at its purchase stall; the
// player in the window gets those goods, walks in through the door and clicks the purchase stall. The
// window lists the stall's goods over three pages, the wanted ones marked, and shows the wanted items in
// its cells (the golden "house_purchase_stall"). A visitor may neither pick a row nor cancel a wanted item,
// and the notices say so; resting on a wanted cell shows the item's tooltip with its price; the page
// buttons move the list and its thumb. A click on the wanted swords asks to sell them, OK sells them and
// closes the window, and at the next visit only the charm is wanted: it fills the first cell, the second
// is empty. In the resident's own house the player in the window is the resident: a wanted cell is not
// the resident's to sell to, a row opens the quantity and money dialog, whose limits refuse 201 units,
// and a confirmed item fills the first cell; its row may not be picked twice, and a right click cancels
// it, which empties the cell again.
#include "xvfb_two_clients.h"

#include <algorithm>
#include <memory>

#include "base/bytes.h"
#include "base/gbk.h"
#include "housing/house_draw.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "housing/windows/mirv_buystall.h"
#include "housing/windows/mirv_dialogs.h"
#include "hud/zor_noteform.h"
#include "itemwin/zor_iteminfoform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "support/golden.h"
#include "world/interior_cells.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

// The data kit's purchase goods and what the resident offers for them.
constexpr uint16_t BuyRoadSword = 11050, BuyRoadCharm = 13040;
constexpr int32_t BuyRoadSwordMoney = 500, BuyRoadCharmMoney = 300, BuyRoadCharmPrice = 400;
constexpr int32_t BuyRoadGoods = 25;  // the kit's items the list takes (its 24 goods and the starting sword a stall may offer)

std::string BuyRoadLe(int64_t v, int n) {
    std::string s;
    bytes::PutLE(s, static_cast<uint64_t>(v), n);
    return s;
}

int32_t BuyRoadMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene && scene->sceneLoading == 0 ? scene->sceneNumber : 0;
}

// The second player's own walk: a scene change request (map, x, y, facing, sequence, check).
std::string BuyRoadWalk(uint16_t map) { return Raw({93}) + BuyRoadLe(map, 2) + BuyRoadLe(900, 2) + BuyRoadLe(400, 2) + Raw({0, 0, 0, 0, 0, 0}); }

// A billion of the starting purse goes to the bank: the stall's money fields are signed 32-bit.
std::string BuyRoadBankDeposit() { return Raw({33, 0}) + BuyRoadLe(1'000'000'000, 4) + Raw({0, 0, 0, 0, 0}); }

std::string BuyRoadWant(uint8_t slot, uint16_t item, uint16_t count, int32_t money) {
    return Raw({158, 17, slot}) + BuyRoadLe(item, 2) + BuyRoadLe(count, 2) + BuyRoadLe(money, 4);
}

bool BuyRoadTickerSays(const std::string& gbk) {
    const auto* notes = find<Tzor_NoteForm>();
    if (!notes) return false;
    for (const auto& n : notes->ticker.notices)
        if (n.text == gbk) return true;
    return false;
}

// A block of the screen as last drawn.
std::vector<uint16_t> BuyRoadBlock(int32_t x, int32_t y, int32_t w, int32_t h) {
    platform::Surface& back = platform::BackSurface();
    const platform::LockedPixels px = back.Lock();
    std::vector<uint16_t> out;
    for (int32_t r = 0; r < h; ++r) {
        const auto* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(px.pixels) + size_t(y + r) * size_t(px.pitch));
        out.insert(out.end(), row + x, row + x + w);
    }
    back.Unlock();
    return out;
}

// The screen places of the window's parts (the window stands at 135, 58).
std::pair<int32_t, int32_t> BuyRoadCell(int32_t column, int32_t row) {
    const auto& w = the<Tmirv_RegraterForm>();
    return {w.left + 403 + 40 * column + 18, w.top + 88 + 40 * row + 18};
}
std::vector<uint16_t> BuyRoadCellPixels(int32_t column, int32_t row) {
    const auto& w = the<Tmirv_RegraterForm>();
    return BuyRoadBlock(w.left + 403 + 40 * column, w.top + 88 + 40 * row, 36, 36);
}
// The list row that shows an item: its place in the stall's catalogue, which follows the item table.
int32_t BuyRoadRowOf(uint16_t item) {
    const auto* home = find<Tmirv_homeHandle>();
    if (!home) return 0;
    const auto& list = home->purchaseStall.catalogue;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].item == item) return static_cast<int32_t>(i);
    return 0;
}

std::vector<uint16_t> BuyRoadThumbPixels(int32_t trackTop) {
    const auto& w = the<Tmirv_RegraterForm>();
    return BuyRoadBlock(w.left + 351, w.top + trackTop, 10, 10);
}

struct XvfbHousePurchaseStall : XvfbTwoClients {
    int ServerLoggedTimes(const std::string& text) const {
        int n = 0;
        for (const std::string& l : serverLog) n += l.find(text) != std::string::npos;
        return n;
    }
    // Walks from the village through plot 2's door and clicks the purchase stall (cell 22, 19 of the floor).
    void VisitThePurchaseStall(const std::string& what) {
        Do(what + ": to the village", [] { the<Tzor_SceneCtrl>().RequestSceneChange(21000, 910, 370, 0); });
        Then(what + ": the village with the house", [] {
            const auto* home = find<Tmirv_homeHandle>();
            return BuyRoadMap() == 21000 && home && home->IsHouseBuilt(23003);
        });
        ClickLive(what + ": the house's door", [] {
            const auto& map = the<Tzor_MapCtrl>();
            return std::pair(970 - map.viewX, 215 - map.viewY);
        });
        Then(what + ": the ground floor set up", [] {
            const auto* draw = find<TRALD_KDraw>();
            return BuyRoadMap() == 23003 && draw && draw->sceneShown;
        });
        ClickLive(what + ": the purchase stall", [] {
            const auto& draw = the<TRALD_KDraw>();
            const auto& map = the<Tzor_MapCtrl>();
            const InteriorPoint p = draw.engine->Grid.CellToMapPos(22, 19);
            return std::pair(p.x - map.viewX, p.y - 8 - map.viewY);
        });
    }
};

TEST_F(XvfbHousePurchaseStall, AVisitorSellsTheWantedSwordsThroughThePurchaseStall) {
    maxFrames = 9000;
    InGame();
    Do("the player's purse banked and the goods asked for", [] {
        the<Tzor_MsgSender>().SendBankMoney(0, 1'000'000'000);
        the<Tzor_Commute>().QueueMessage(Raw({2}, "/purchasegoods"));
    });
    Then("two swords and a charm in the bag, a purse of 32 bits", [] {
        const auto& role = the<Tzor_Role>();
        return role.CountItemSlots(BuyRoadSword) == 2 && role.CountItemSlots(BuyRoadCharm) == 1 && role.Money() <= INT32_MAX;
    });
    SecondLogsIn();
    Do("the second player takes the house and walks in", [this] {
        second.link.QueueMessage(BuyRoadBankDeposit());
        second.link.QueueMessage(Raw({2, 1, 0}, "/ownhouse"));
        second.link.QueueMessage(BuyRoadWalk(21000));
        second.link.QueueMessage(BuyRoadWalk(23003));
    });
    Then("the second player in the house", [this] { return ServerLogged("changed scene to 23003"); });
    Do("the resident wants two swords and a charm", [this] {
        second.link.QueueMessage(BuyRoadWant(1, BuyRoadSword, 2, BuyRoadSwordMoney));
        second.link.QueueMessage(BuyRoadWant(2, BuyRoadCharm, 1, BuyRoadCharmMoney));
    });
    Then("the server set both", [this] { return ServerLoggedTimes("house stall wanted item set") == 2; });

    VisitThePurchaseStall("the first visit");
    auto money = std::make_shared<int64_t>(0);
    Then("the stall window with its goods and the two wanted items", [] {
        const auto* w = find<Tmirv_RegraterForm>();
        const auto* home = find<Tmirv_homeHandle>();
        if (!w || !w->visible || !home) return false;
        const HousePurchaseStall& s = home->purchaseStall;
        return s.wantedCount == 2 && s.wanted[0].item == BuyRoadSword && s.wanted[1].item == BuyRoadCharm &&
               s.catalogue.size() == size_t(BuyRoadGoods) && w->shownRows == 10;
    }, [money] { *money = the<Tzor_Role>().Money(); });
    // The pointer leaves the window: a row under it would be lit.
    Do("the pointer off the window", [] { PushMove(20, 30); });
    Then("a frame drawn since", [] { return true; });
    auto emptyCell = std::make_shared<std::vector<uint16_t>>();
    auto charmCell = std::make_shared<std::vector<uint16_t>>();
    auto thumbAtTop = std::make_shared<std::vector<uint16_t>>();
    Do("the window as drawn", [emptyCell, charmCell, thumbAtTop] {
        const auto& w = the<Tmirv_RegraterForm>();
        // The notice ticker scrolls over the window's top rows with the clock: the picture starts below
        // it, and the title is looked for in its lower half, drawn in its blue (text colour 31).
        constexpr int32_t BelowTicker = 46;
        {
            platform::Surface& back = platform::BackSurface();
            const platform::LockedPixels px = back.Lock();
            const auto* corner = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(px.pixels) +
                                                                   size_t(w.top + BelowTicker) * size_t(px.pitch)) + w.left;
            auto r = fixtures::CompareToGolden("house_purchase_stall", corner, Tmirv_RegraterForm::Width,
                                               Tmirv_RegraterForm::Height - BelowTicker, px.pitch);
            back.Unlock();
            EXPECT_TRUE(r.ok) << r.message;
        }
        const std::vector<uint16_t> title = BuyRoadBlock(w.left + 226, w.top + 30, 72, 14);
        EXPECT_GT(std::count(title.begin(), title.end(), uint16_t(31)), 20);
        // The wanted items' icons stand in the first two cells; the third cell is the bare cell of the
        // window's picture (dark, as the data kit draws its cells).
        *emptyCell = BuyRoadCellPixels(0, 1);
        *charmCell = BuyRoadCellPixels(1, 0);
        EXPECT_EQ((*emptyCell)[18 * 36 + 18], 0x10A2);
        EXPECT_NE(BuyRoadCellPixels(0, 0), *emptyCell);
        EXPECT_NE(*charmCell, *emptyCell);
        EXPECT_NE(BuyRoadCellPixels(0, 0), *charmCell);
        *thumbAtTop = BuyRoadThumbPixels(107);
    });

    // A visitor's row click and right click on a wanted item are refused with the notices.
    ClickLive("the first row", [] {
        const auto& w = the<Tmirv_RegraterForm>();
        return std::pair(w.left + 150, w.top + Tmirv_RegraterForm::FirstRowY + 8);
    });
    Then("no row for a visitor", [] {
        return BuyRoadTickerSays("你不是收购摊主人 无法点选此栏位"_gbk) && !find<Tmirv_InPutQForm>();
    });
    Do("right on the swords: point", [] { PushMove(BuyRoadCell(0, 0).first, BuyRoadCell(0, 0).second); });
    Do("right on the swords: press", [] { PushButton(true, BuyRoadCell(0, 0).first, BuyRoadCell(0, 0).second, SDL_BUTTON_RIGHT); });
    Do("right on the swords: release", [] { PushButton(false, BuyRoadCell(0, 0).first, BuyRoadCell(0, 0).second, SDL_BUTTON_RIGHT); });
    Then("no cancel for a visitor", [] {
        const auto* ask = find<Tmirv_OkCancelForm>();
        return BuyRoadTickerSays("你不是收购摊主人 无法点选此栏位右键"_gbk) && !(ask && ask->visible);
    });

    // Resting on the charm's cell shows its tooltip with the item table's price.
    Do("to the charm's cell", [] { PushMove(BuyRoadCell(1, 0).first, BuyRoadCell(1, 0).second); });
    Do("rest on the charm's cell", [] { PushMove(BuyRoadCell(1, 0).first + 1, BuyRoadCell(1, 0).second); });
    Then("the charm's tooltip with its price", [] {
        const auto* info = find<Tzor_ItemInfoForm>();
        return info && info->visible && info->shownItem == BuyRoadCharm && info->shownPrice == BuyRoadCharmPrice &&
               info->view.price.find(std::to_string(BuyRoadCharmPrice)) != std::string::npos;
    });
    Do("the pointer off the cells", [] { PushMove(20, 30); });
    Then("the tooltip gone", [] {
        const auto* info = find<Tzor_ItemInfoForm>();
        return !info || !info->visible;
    });

    // Two pages down: rows 21 to 30, the thumb at the end of its track.
    for (int page = 1; page <= 2; ++page) {
        ClickLive("page down " + std::to_string(page), [] {
            const auto& w = the<Tmirv_RegraterForm>();
            return std::pair(w.left + 356 + 8, w.top + 329 + 10);
        });
        Then("the list a page on", [page] { return the<Tmirv_RegraterForm>().firstRow == 10 * page; });
    }
    Do("the pointer away again", [] { PushMove(20, 30); });
    Then("a frame drawn since the paging", [] { return true; });
    Do("the thumb drawn at the end of its track", [thumbAtTop] {
        EXPECT_EQ(BuyRoadThumbPixels(306), *thumbAtTop);
        EXPECT_NE(BuyRoadThumbPixels(107), *thumbAtTop);
    });

    // The sale: a click on the swords' cell asks, OK sells.
    ClickLive("the swords' cell", [] { return BuyRoadCell(0, 0); });
    Then("the sale asked with the wanted quantity and money", [] {
        const auto* ask = find<Tmirv_OkCancelForm>();
        const auto* home = find<Tmirv_homeHandle>();
        return ask && ask->visible && home && home->confirmMode == 3 && home->purchaseSlot == 1 &&
               home->purchaseCount == 2 && home->purchaseTotal == BuyRoadSwordMoney;
    });
    // The window closes with the press: the release goes where the press did.
    auto okAt = std::make_shared<std::pair<int32_t, int32_t>>();
    ClickLive("OK", [okAt] {
        if (const auto* ask = find<Tmirv_OkCancelForm>(); ask && ask->visible) {
            const UiPoint o = ask->okButton->Origin();
            *okAt = {o.x + ask->okButton->left + 24, o.y + ask->okButton->top + 10};
        }
        return *okAt;
    });
    Then("the swords sold on the server's word, the window gone", [money] {
        const auto& role = the<Tzor_Role>();
        return !find<Tmirv_RegraterForm>() && role.CountItemSlots(BuyRoadSword) == 0 &&
               role.Money() == *money + BuyRoadSwordMoney && BuyRoadTickerSays("被收购成功 收购总额已付款给你"_gbk);
    });
    Then("the resident told", [this] {
        for (const std::string& b : second.OfType(188))
            if (!b.empty() && uint8_t(b[0]) == 23) return true;
        return false;
    });

    // The next visit: only the charm is wanted, in the first cell; the second cell is bare.
    ClickLive("the purchase stall again", [] {
        const auto& draw = the<TRALD_KDraw>();
        const auto& map = the<Tzor_MapCtrl>();
        const InteriorPoint p = draw.engine->Grid.CellToMapPos(22, 19);
        return std::pair(p.x - map.viewX, p.y - 8 - map.viewY);
    });
    Then("the stall with the charm alone", [] {
        const auto* w = find<Tmirv_RegraterForm>();
        const auto* home = find<Tmirv_homeHandle>();
        return w && w->visible && home && home->purchaseStall.wantedCount == 1 && home->purchaseStall.wanted[0].item == BuyRoadCharm;
    });
    Do("the pointer off the window once more", [] { PushMove(20, 30); });
    Then("a frame drawn since the visit", [] { return true; });
    Do("the charm drawn in the first cell, the second bare", [emptyCell, charmCell] {
        EXPECT_EQ(BuyRoadCellPixels(0, 0), *charmCell);
        EXPECT_EQ(BuyRoadCellPixels(1, 0), *emptyCell);
    });
    auto closeAt = std::make_shared<std::pair<int32_t, int32_t>>();
    ClickLive("close", [closeAt] {
        if (const auto* w = find<Tmirv_RegraterForm>()) *closeAt = {w->left + 463 + 8, w->top + 36 + 8};
        return *closeAt;
    });
    Then("the window closed", [] { return !find<Tmirv_RegraterForm>(); });

    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ServerLoggedTimes("house stall purchase stall shown [9e 10]"), 2);
    EXPECT_TRUE(ServerLogged("house stall sold to the purchase stall [9e 13 01]"));
    EXPECT_EQ(ServerLoggedTimes("house stall purchase stall left [9e 1d]"), 2);
    if (HasFailure()) {
        if (const auto* notes = find<Tzor_NoteForm>())
            for (const auto& n : notes->notices) std::fprintf(stderr, "notice: %s\n", GbkToUtf8(n.text).c_str());
        for (size_t i = serverLog.size() > 40 ? serverLog.size() - 40 : 0; i < serverLog.size(); ++i) std::fprintf(stderr, "%s\n", serverLog[i].c_str());
    }
}


TEST_F(XvfbHousePurchaseStall, TheResidentWantsAnItemThroughTheDialogAndCancelsIt) {
    maxFrames = 7000;
    InGame();
    Do("the purse banked and the house given", [] {
        the<Tzor_MsgSender>().SendBankMoney(0, 1'000'000'000);
        the<Tzor_Commute>().QueueMessage(Raw({2}, "/ownhouse"));
    });
    Then("the server built it, the purse of 32 bits", [this] {
        return ServerLogged("/ownhouse -> ") && the<Tzor_Role>().Money() <= INT32_MAX;
    });
    VisitThePurchaseStall("the visit");
    auto money = std::make_shared<int64_t>(0);
    Then("the empty stall window", [] {
        const auto* w = find<Tmirv_RegraterForm>();
        const auto* home = find<Tmirv_homeHandle>();
        return w && w->visible && home && home->purchaseStall.wantedCount == 0 &&
               home->purchaseStall.catalogue.size() == size_t(BuyRoadGoods);
    }, [money] { *money = the<Tzor_Role>().Money(); });
    Do("the pointer off the window", [] { PushMove(20, 30); });
    Then("a frame drawn since", [] { return true; });
    auto emptyCell = std::make_shared<std::vector<uint16_t>>();
    Do("the bare first cell", [emptyCell] { *emptyCell = BuyRoadCellPixels(0, 0); });
    ClickLive("the first cell", [] { return BuyRoadCell(0, 0); });
    Then("not the resident's to sell to", [] { return BuyRoadTickerSays("你是收购摊主人 无法点选此栏位左键"_gbk); });

    // The row of the second sword, 11051.
    auto thirdRow = [] {
        const auto& w = the<Tmirv_RegraterForm>();
        return std::pair(w.left + 150, w.top + Tmirv_RegraterForm::FirstRowY +
                                           BuyRoadRowOf(BuyRoadSword + 1) * Tmirv_RegraterForm::RowPitch + 8);
    };
    ClickLive("the second sword's row", thirdRow);
    Then("the quantity and money dialog", [] {
        const auto* q = find<Tmirv_InPutQForm>();
        return q && q->visible;
    });
    Do("201 units", [] { PushText("201"); });
    Do("on to the money", [] { PushKey(SDLK_TAB); });
    Do("500", [] { PushText("500"); });
    Do("OK by Enter", [] { PushKey(SDLK_RETURN); });
    Then("more than 200 units refused, the dialog still open", [] {
        const auto* q = find<Tmirv_InPutQForm>();
        return BuyRoadTickerSays("你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"_gbk) && q && q->visible;
    });
    Do("back to the quantity", [] { PushKey(SDLK_TAB); });
    for (int i = 0; i < 3; ++i) Do("rub out a digit", [] { PushKey(SDLK_BACKSPACE); });
    Do("3 units", [] { PushText("3"); });
    Do("Enter moves on to the money", [] { PushKey(SDLK_RETURN); });
    for (int i = 0; i < 3; ++i) Do("rub out a money digit", [] { PushKey(SDLK_BACKSPACE); });
    Do("600", [] { PushText("600"); });
    Do("OK by Enter again", [] { PushKey(SDLK_RETURN); });
    Then("the sword wanted on the server's word, 600 set aside", [money] {
        const auto* home = find<Tmirv_homeHandle>();
        return !find<Tmirv_InPutQForm>() && home && home->purchaseStall.wantedCount == 1 &&
               home->purchaseStall.wanted[0].item == BuyRoadSword + 1 && home->purchaseStall.wanted[0].count == 3 &&
               the<Tzor_Role>().Money() == *money - 600;
    });
    Do("the pointer off the window again", [] { PushMove(20, 30); });
    Then("a frame drawn since the answer", [] { return true; });
    Do("the sword in the first cell, its row marked", [emptyCell] {
        EXPECT_NE(BuyRoadCellPixels(0, 0), *emptyCell);
        // The wanted row's name is drawn again in yellow (0xFFE0), the first row's is not.
        const auto& w = the<Tmirv_RegraterForm>();
        auto yellow = [&w](int32_t row) {
            const std::vector<uint16_t> name =
                BuyRoadBlock(w.left + 134, w.top + Tmirv_RegraterForm::FirstRowY + row * Tmirv_RegraterForm::RowPitch, 90, 16);
            return std::count(name.begin(), name.end(), uint16_t(0xFFE0));
        };
        EXPECT_GT(yellow(BuyRoadRowOf(BuyRoadSword + 1)), 20);
        EXPECT_EQ(yellow(0), 0);
    });
    ClickLive("the second sword's row again", thirdRow);
    Then("a wanted row is not picked twice", [] {
        return BuyRoadTickerSays("此物品已经点选过 若要更改数量或金钱请先删除此物品 再点选"_gbk) && !find<Tmirv_InPutQForm>();
    });

    // A right click on the wanted sword asks to cancel it; OK gives the money back and empties the cell.
    Do("right on the sword: point", [] { PushMove(BuyRoadCell(0, 0).first, BuyRoadCell(0, 0).second); });
    Do("right on the sword: press", [] { PushButton(true, BuyRoadCell(0, 0).first, BuyRoadCell(0, 0).second, SDL_BUTTON_RIGHT); });
    Do("right on the sword: release", [] { PushButton(false, BuyRoadCell(0, 0).first, BuyRoadCell(0, 0).second, SDL_BUTTON_RIGHT); });
    Then("the cancel asked", [] {
        const auto* ask = find<Tmirv_OkCancelForm>();
        const auto* home = find<Tmirv_homeHandle>();
        return ask && ask->visible && home && home->confirmMode == 4 && home->purchaseSlot == 1;
    });
    auto okAt = std::make_shared<std::pair<int32_t, int32_t>>();
    ClickLive("OK", [okAt] {
        if (const auto* ask = find<Tmirv_OkCancelForm>(); ask && ask->visible) {
            const UiPoint o = ask->okButton->Origin();
            *okAt = {o.x + ask->okButton->left + 24, o.y + ask->okButton->top + 10};
        }
        return *okAt;
    });
    Then("the sword no longer wanted, the money back", [money] {
        const auto* home = find<Tmirv_homeHandle>();
        return home && home->purchaseStall.wantedCount == 0 && home->purchaseStall.wanted[0].item == 0 &&
               the<Tzor_Role>().Money() == *money;
    });
    Do("the pointer off the window at the end", [] { PushMove(20, 30); });
    Then("a frame drawn since the cancel", [] { return true; });
    Do("the first cell bare again", [emptyCell] { EXPECT_EQ(BuyRoadCellPixels(0, 0), *emptyCell); });

    EXPECT_EQ(Run(), 0);
    // 11051 = 2b 2b, three units, 600.
    EXPECT_TRUE(ServerLogged("house stall wanted item set [9e 11 01 2b 2b 03 00 58 02 00 00]"));
    EXPECT_TRUE(ServerLogged("house stall wanted item cancelled [9e 12 01]"));
    EXPECT_EQ(ServerLoggedTimes("house stall wanted item set"), 1);
    if (HasFailure())
        for (size_t i = serverLog.size() > 40 ? serverLog.size() - 40 : 0; i < serverLog.size(); ++i) std::fprintf(stderr, "%s\n", serverLog[i].c_str());
}

}  // namespace
