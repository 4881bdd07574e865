// The housing messages of types 188 and 187 besides the plot lists: deals, taxes and reminders, rights
// and doors, furnishing and layouts, the house stalls, the home services and the genuine-client answer.
#include <gtest/gtest.h>

#include "app/housing_wiring.h"
#include "base/genuine_reply.h"
#include "housing/house_editor.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "trade/windows/home_cabinet.h"
#include "housing/handlers/house_common.h"
#include "housing/handlers/house_furnishing.h"
#include "housing/handlers/house_taxes.h"
#include "housing/windows/mirv_buystall.h"
#include "housing/windows/mirv_gameboard.h"
#include "housing/windows/mirv_homeatt.h"
#include "housing/windows/mirv_permit.h"
#include "housing/windows/mirv_pickup.h"
#include "housing/windows/mirv_sellstall.h"
#include "housing/windows/mirv_tradeans.h"
#include "housing/windows/rald_homestock.h"
#include "handlers/routing.h"
#include "platform/codepage.h"
#include "service_bench.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"

namespace svcbench {
namespace {

std::string G(std::string_view utf8) { return platform::Utf8ToGbk(utf8); }
std::string Name8(std::string_view utf8) {
    const std::string g = G(utf8);
    return U8(static_cast<uint8_t>(g.size())) + g;
}

struct HouseMessages : ServiceBench {
    void SetUp() override {
        ServiceBench::SetUp();
        role().StoreAttr(60, 1000);
        WireHousing();
    }
    void TearDown() override {
        TakeWindows();
        UnwireHousing();
        SetFurnitureReplyForTest(std::nullopt);
        destroy<RALD_PlayerBoxHandle>();
        ServiceBench::TearDown();
    }
    void R188(const std::string& body) { DispatchGuarded(188, body); }
    void R187(const std::string& body) { DispatchGuarded(187, body); }
    Tmirv_homeHandle& Home() { return the<Tmirv_homeHandle>(); }
    std::vector<std::string> TakeNotices() { return std::exchange(notes->texts, {}); }
    // The house windows the messages left shown, each taken away once read.
    std::vector<std::string> TakeWindows() {
        std::vector<std::string> shown;
        if (auto* w = find<Tmirv_TradeAnsForm>())
            shown.push_back("offer " + std::to_string(w->map) + " " + std::to_string(w->offererId) + " " +
                            std::to_string(w->plot) + " " + std::to_string(w->price));
        if (find<Tmirv_homeAttForm>()) shown.push_back("attributes");
        if (auto* w = find<Tmirv_PickUpForm>()) shown.push_back("menu " + std::to_string(w->shownType));
        if (find<Tmirv_PermitFriListForm>()) shown.push_back("permits");
        if (auto* w = find<Tmirv_RegraterForm>(); w && w->visible) shown.push_back("purchase");
        if (auto* w = find<Tmirv_ChandleryForm>(); w && w->visible) shown.push_back("sales owner");
        if (auto* w = find<Tmirv_Chandlery_BuyerForm>(); w && w->visible) shown.push_back("sales buyer");
        if (find<Tmirv_Game_BoardForm>()) shown.push_back("board");
        Drop<Tmirv_TradeAnsForm>();
        Drop<Tmirv_homeAttForm>();
        Drop<Tmirv_PickUpForm>();
        Drop<Tmirv_PermitFriListForm>();
        Drop<Tmirv_RegraterForm>();
        Drop<Tmirv_ChandleryForm>();
        Drop<Tmirv_Chandlery_BuyerForm>();
        Drop<Tmirv_Game_BoardForm>();
        Drop<TRALD_HomeStoreForm>();
        (*manager)->ProcessQueues();
        return shown;
    }
    template <class W> void Drop() {
        if (W* w = find<W>()) {
            (*manager)->SetModal(false, w);
            (*manager)->RemoveForm(w);
            delete w;
        }
    }
    void OwnMap(uint16_t map) { men().FindMan(scenetest::OwnId)->mapNumber = map; }
};

using Lines = std::vector<std::string>;

// A body, the notices it shows and the money after it (starting from 1000).
struct MoneyCase {
    std::string body;
    Lines notices;
    uint32_t money;
};

TEST_F(HouseMessages, DealsShowTheirResultsAndSetTheMoneyOnlyOnSuccess) {
    const MoneyCase cases[] = {
        {U8(1) + U16(21000) + U8(3) + U8(1) + I32(9000), {"此空地已经被你买起来了"}, 9000},
        {U8(1) + U16(21000) + U8(3) + U8(0) + I32(9000), {"买地失败"}, 1000},
        {U8(2) + U16(21000) + U8(3) + U8(1) + U8(0) + I32(700), {"此空地已经被你建造房屋了"}, 700},
        {U8(2) + U16(21000) + U8(3) + U8(1) + U8(2), {"此房屋款式不能在此空地建造 请注意家的种类及家的方向"}, 1000},
        {U8(2) + U16(21000) + U8(3) + U8(1) + U8(9), {""}, 1000},
        {U8(3) + U16(21000) + U8(0) + I32(500) + I32(1500) + I32(20000),
         {"你的房屋已成功卖给系统  500两加到你身上1500两加到钱庄"}, 20000},
        {U8(3) + U16(21000) + U8(1), {"你不是屋主 交易失败"}, 1000},
        {U8(3) + U16(21000) + U8(0) + I32(-5) + I32(1500) + I32(20000), {}, 1000},
        // The land sale names the money first, then the two sums.
        {U8(32) + U16(21000) + U8(3) + U8(1) + I32(7000) + I32(100) + I32(200),
         {"你的空地已成功卖给系统  100两加到你身上200两加到钱庄"}, 7000},
        {U8(32) + U16(21000) + U8(3) + U8(2), {"你的空地卖给系统失败"}, 1000},
        {U8(12) + I32(1) + I32(300) + U8(1), {"租贷人已同意 此房屋已租贷成功"}, 1300},
        {U8(12) + I32(1) + I32(300) + U8(0), {"租贷人已拒绝 此房屋已租贷失败"}, 1000},
        {U8(12) + I32(-1) + I32(300) + U8(1), {}, 1000},
        {U8(13) + U16(21000) + U8(3), {"屋主尚未清空家俱 无法出租此屋"}, 1000},
        {U8(36) + I32(scenetest::OwnId + 1) + I32(4000) + U8(1), {"已同意 此空地已成功卖出"}, 4000},
        {U8(36) + I32(itemstest::OtherId) + I32(-4) + U8(2), {"王五对方已拒绝 此空地卖出失败"}, 1000},
    };
    NamePlayer(itemstest::OtherId, G("王五"));
    Tmirv_homeAttForm::Open();  // the sold house's attributes go with it
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.notices));
        role().StoreAttr(60, 1000);
        R188(c.body);
        EXPECT_EQ(TakeNotices(), c.notices);
        EXPECT_EQ(role().Money(), c.money);
    }
    EXPECT_TRUE(TakeWindows().empty());
    // A rent that would carry the money past 32 bits says so but keeps the money.
    role().StoreAttr(60, 4'294'967'000u);
    R188(U8(12) + I32(1) + I32(300'000) + U8(1));
    EXPECT_EQ(TakeNotices(), Lines{"租贷人已同意 此房屋已租贷成功"});
    EXPECT_EQ(role().Money(), 4'294'967'000u);
}

TEST_F(HouseMessages, OffersOpenTheAnswerWindowWithTheirTradeKind) {
    R188(U8(11) + U16(21002) + I32(500) + I32(80));
    EXPECT_EQ(Home().tradeKind, 0);
    EXPECT_EQ(TakeWindows(), std::vector<std::string>{"offer 21002 500 0 80"});
    R188(U8(35) + U16(22001) + U8(7) + I32(501) + I32(9000));
    EXPECT_EQ(Home().tradeKind, 1);
    EXPECT_EQ(TakeWindows(), std::vector<std::string>{"offer 22001 501 7 9000"});
}

// The OK button of an offer sends the acceptance and takes the price from the purse at once (the server's
// later messages bring the confirmed amount); a rent offer makes the player the listed house's tenant.
TEST_F(HouseMessages, AcceptingAnOfferPaysItsPriceAtOnce) {
    Rmirv_EmptySpace sold;
    sold.map = 21002;
    sold.plot = 1;
    sold.groundMap = 23201;
    sold.upperMap = 23202;
    sold.loanPeriodsLeft = 3;
    Home().plotRecords.push_back(sold);
    const auto pressOk = [this] {
        Tzor_Button& ok = *the<Tmirv_TradeAnsForm>().okButton;
        const int32_t x = ok.ScreenRect().left + 5, y = ok.ScreenRect().top + 5;
        (*manager)->SetPointer(x, y);
        (*manager)->FireEnterLeave();
        (*manager)->DrawAll();
        (*manager)->MouseDown(0, 0, x, y);
        (*manager)->MouseUp(0, 0, x, y);
        (*manager)->ProcessQueues();
    };
    R188(U8(11) + U16(23202) + I32(500) + I32(80));
    pressOk();
    EXPECT_EQ(TakeSent(), Lines{U8(158) + U8(12) + U16(23202) + I32(500) + I32(80) + U8(1)});
    EXPECT_EQ(role().Money(), 920u);
    EXPECT_EQ(std::make_pair(Home().plotRecords[0].tenantId, Home().plotRecords[0].loanPeriodsLeft),
              std::make_pair(scenetest::OwnId, uint8_t{0}));
    EXPECT_TRUE(TakeWindows().empty());

    // A plot dearer than the purse leaves 0, not a wrapped sum.
    R188(U8(35) + U16(22001) + U8(7) + I32(501) + I32(9000));
    pressOk();
    EXPECT_EQ(TakeSent(), Lines{U8(158) + U8(27) + U16(22001) + U8(7) + I32(501) + I32(9000) + U8(1)});
    EXPECT_EQ(role().Money(), 0u);
}

TEST_F(HouseMessages, TheOwnPlotListOpensTheMenuOnlyWhenAskedAndWithAHouse) {
    const std::string twoPlots = U8(31) + U16(21000) + U8(2) + U8(0) + U16(22003) + U8(5) + U8(14);
    Home().taxRequested = true;
    R188(twoPlots);
    EXPECT_EQ(Home().menuKind, 4);
    EXPECT_EQ(Home().menuPlotCount, 2);
    EXPECT_EQ(Home().menuHouseCount, 1);
    EXPECT_EQ(Home().ownPlots[1].groundMap, 24309);
    EXPECT_EQ(TakeWindows(), std::vector<std::string>{"menu 4"});
    EXPECT_FALSE(Home().taxRequested);

    const std::string noHouse = U8(31) + U16(21000) + U8(2) + U8(0);
    Home().taxRequested = true;
    Tmirv_PickUpForm::Open();  // the house tax list made for the answer
    R188(noHouse);
    EXPECT_EQ(TakeNotices(), Lines{"目前你没有任何房子 无法使用此指令"});
    EXPECT_TRUE(TakeWindows().empty());
    Tmirv_PickUpForm::Open();
    R188(noHouse);  // not asked for: nothing said, the menu made for the list is freed
    EXPECT_TRUE(TakeNotices().empty());
    EXPECT_TRUE(TakeWindows().empty());
    // A plot menu the player opened meanwhile stays.
    Home().menuKind = 5;
    Tmirv_PickUpForm::Open();
    R188(noHouse);
    EXPECT_EQ(TakeWindows(), std::vector<std::string>{"menu 5"});
    R188(twoPlots);  // not asked for: the menu is not opened
    EXPECT_TRUE(TakeWindows().empty());

    // A seventh plot has no record: six are kept and the menu is not touched.
    Home().menuKind = 0;
    std::string seven = U8(31);
    for (uint8_t p = 1; p <= 7; ++p) seven += U16(21000) + U8(p) + U8(1);
    R188(seven);
    EXPECT_EQ(Home().ownPlots[5].plot, 6);
    EXPECT_EQ(Home().menuKind, 0);
}

TEST_F(HouseMessages, ReminderAndTaxTexts) {
    const std::pair<std::string, std::string> cases[] = {
        {U8(14) + U16(21000) + U8(5) + U8(3), "百花村5 號  此地请赶快缴交地税, 还剩3 天到期"},
        {U8(16) + U16(21009) + U8(22) + U8(1), "青郎村22 號  此屋请赶快缴交房贷, 还剩1 天到期"},
        {U8(17) + U16(22004) + U8(1), "艋□小镇1 號  因为地税没缴,地被没收"},
        {U8(18) + U16(22003) + U8(12), "扬州小镇12  因为房税没缴,地和房子被没收"},
        {U8(15) + U16(21500) + U8(5) + U8(2), "5 號  此屋请赶快缴交房税, 还剩2 天到期"},
    };
    for (const auto& [body, text] : cases) {
        R187(body);
        EXPECT_EQ(TakeNotices(), Lines{text});
    }
    R188(U8(14) + U16(21000) + U8(2) + U8(6));
    EXPECT_EQ(Home().loanPeriodsLeft, 6);
    R188(U8(14) + U16(21000) + U8(0) + U8(4));
    R188(U8(37) + U16(21000) + U8(1) + U8(7));
    R188(U8(15) + U16(21000) + U8(4));
    EXPECT_EQ(TakeNotices(), (Lines{"你的金钱不足, 缴税失败", "你的房税贷已成功缴纳贷款期数剩4期", "", "房贷尚未缴完前 不用缴税"}));

    // Day 4, shichen 2, ke 7 of year 0, shown one higher each.
    EXPECT_EQ(GbkToUtf8(HouseTodayText(0, 0, 4, 2, 7)), "今天日期: 1年1月5日3时8刻");
    scene().clockValue = 4 * 96 + 2 * 8 + 7;
    scene().clockStart = FrameTick;
    R188(U8(15) + U16(21000) + U8(3));
    EXPECT_EQ(TakeNotices(), Lines{"今天日期: 1年1月5日3时8刻 无法提前付款 交易失败"});
}

TEST_F(HouseMessages, PermitLinesAndTheListsScroll) {
    R188(U8(4) + U16(0) + U8(2) + G("张三"));
    R188(U8(5) + U16(0) + U8(1) + G("张三"));
    R188(U8(8) + U16(0) + U8(2));
    R188(U8(9) + U16(0) + U8(4) + U8(0));
    R188(U8(9) + U16(0) + U8(7));
    R187(U8(10) + U8(1) + U8(0) + Name8("甲") + Name8("乙"));
    EXPECT_EQ(TakeNotices(), (Lines{"授权给张三失败(满额)", "取消授权给张三成功", "取消授权给组织成功",
                                      "招牌放置成功, 目前的招牌是防具店招牌", "", "授权给甲乙成功"}));

    Home().permits.organisationFlag = 1;
    std::string thirteen = U8(7) + U16(0) + U8(0);
    for (int i = 0; i < 13; ++i) thirteen += Name8("n" + std::to_string(i));
    R188(thirteen);
    // Each list replaces the last one, its organisation flag included.
    EXPECT_EQ(Home().permits.organisationFlag, 0);
    EXPECT_EQ(Home().permits.names.size(), 13u);
    EXPECT_EQ(Home().permits.scrollStep, 222);
    R188(U8(7) + U16(0) + U8(1) + Name8("last"));
    EXPECT_EQ(Home().permits.names, (std::vector<std::string>{"last"}));
    EXPECT_EQ(Home().permits.organisationFlag, 1);
    EXPECT_EQ(TakeWindows(), std::vector<std::string>{"permits"});
    // A cut name keeps the ones before it; the window is not shown.
    R188(U8(7) + U16(0) + U8(0) + Name8("ok") + U8(5) + "ab");
    EXPECT_EQ(Home().permits.names.back(), "ok");
    EXPECT_TRUE(TakeWindows().empty());

    // Pieces: a number outside 1..120 ends the message; a piece without rights stores but shows nothing.
    R187(U8(9) + U8(0) + U8(0) + Name8("x"));
    R187(U8(10) + U8(121) + U8(0) + Name8("x"));
    EXPECT_TRUE(TakeNotices().empty());
    R187(U8(9) + U8(1) + U8(0) + Name8("piece"));
    EXPECT_EQ(Home().permits.names.back(), "piece");
    EXPECT_TRUE(TakeWindows().empty());
}

TEST_F(HouseMessages, DoorsFollowTheFloorTheirMapNames) {
    // Village 21003, plot 1: floors 23301 and 23302.
    std::string entry = I32(scenetest::OwnId) + I32(0) + U8(1) + U8(3) + U8(1) + U8(1) + U8(0) + std::string(17, '\0');
    R188(U8(16) + U16(21003) + entry);
    scene().sceneNumber = 23302;
    R188(U8(10) + U16(21003) + U8(2));
    EXPECT_EQ(Home().plotRecords[0].upperDoor, 2);
    EXPECT_EQ(Home().plotRecords[0].groundDoor, 1);
    EXPECT_EQ(the<TRALD_KDraw>().upperDoorState, 2);
    scene().sceneNumber = 23301;
    R188(U8(10) + U16(21003) + U8(2));
    R188(U8(10) + U16(21003) + U8(9));
    EXPECT_EQ(Home().plotRecords[0].groundDoor, 9);
    EXPECT_EQ(TakeNotices(), (Lines{"你已经把2楼房子的门关闭", "你已经把1楼房子的门关闭"}));
}

TEST_F(HouseMessages, LayoutsChooseTheInteriorAndFillTheFloor) {
    struct Case {
        uint16_t ownMap;
        uint8_t style;
        uint8_t styleClass;
        int32_t scene, layout;
    } cases[] = {{23305, 9, 4, 23006, 10}, {24404, 18, 5, 24026, 9}, {23302, 1, 1, 23002, 4}, {23301, 2, 1, 23001, 2}};
    auto& building = the<TRALD_KBuildingNPC>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownMap);
        OwnMap(c.ownMap);
        R187(U8(3) + U8(c.style) + U8(4) + U8(2) + U8(3) + U8(4) + U8(9) + U8(1) + U8(1));
        EXPECT_EQ(the<TRALD_KDraw>().houseStyleClass, c.styleClass);
        EXPECT_EQ(HouseInteriorScene(), c.scene);
        EXPECT_EQ(building.currentLayout, c.layout);
        EXPECT_EQ(building.KindOf(1), 2);
        EXPECT_EQ(building.KindOf(2), 9);
        EXPECT_EQ(building.committedCount, 2);
        EXPECT_EQ(Home().loanPeriodsLeft, 4);
    }
    // Style 0: no class, the interior keeps its scene.
    R187(U8(3) + U8(0) + U8(0));
    EXPECT_EQ(the<TRALD_KDraw>().houseStyleClass, 0);
    EXPECT_EQ(HouseInteriorScene(), 23001);
    EXPECT_EQ(building.committedCount, 0);
    // A floor map beyond the 120 layouts ends the message before the layout changes.
    R187(U8(3) + U8(2) + U8(0) + U8(5) + U8(1) + U8(1));
    OwnMap(24999);
    R187(U8(3) + U8(2) + U8(0) + U8(7) + U8(1) + U8(1));
    EXPECT_EQ(building.currentLayout, 2);
    EXPECT_EQ(building.KindOf(1), 5);
    EXPECT_THROW(building.KindOf(121), RangeError);
}

TEST_F(HouseMessages, ALayoutMakesItsPiecesClickableAndFurnishingOpensTheEditor) {
    OwnMap(23301);
    scene().sceneNumber = 23301;
    // A cabinet (kind 3) stands at place 1 and a rug (kind 70) at place 2: only the cabinet is clicked.
    R187(U8(3) + U8(2) + U8(0) + U8(3) + U8(1) + U8(1) + U8(70) + U8(2) + U8(2));
    TRALD_KDraw& draw = the<TRALD_KDraw>();
    EXPECT_EQ(draw.floorMap, 23301);
    EXPECT_EQ(draw.KindOfRecord(0), 3);
    EXPECT_NE(draw.ModuleOf(0), nullptr);
    EXPECT_EQ(draw.ModuleOf(1), nullptr);
    // The owner may furnish: the editor opens on the floor.
    ASSERT_FALSE(the<KHouseEditor>().IsOpen());
    R187(U8(1) + U16(23301) + U8(1) + U8(0));
    EXPECT_TRUE(the<KHouseEditor>().IsOpen());
}

TEST_F(HouseMessages, FurnishingStartsCountsAndCommits) {
    OwnMap(23301);
    R187(U8(3) + U8(2) + U8(0) + U8(1) + U8(3) + U8(4) + U8(6) + U8(5) + U8(6));
    scene().sceneKind = 8;
    // Two stock entries (category 1: 3, category 2: 1), then the two placed modules.
    R187(U8(1) + U16(23301) + U8(1) + U8(2) + U8(1) + U16(3) + U8(2) + U16(1) + U8(1) + U8(10) + U8(11) + U8(2) + U8(12) + U8(13));
    const TRALD_KDraw& draw = the<TRALD_KDraw>();
    EXPECT_EQ(draw.categoryCounters[0], 4);  // the placed kind 1 and three in stock
    EXPECT_EQ(draw.categoryCounters[1], 2);  // the placed kind 6 and one in stock
    ASSERT_EQ(draw.toolbarPieces.size(), 2u);
    EXPECT_EQ(draw.toolbarPieces[1].kind, 6);
    EXPECT_EQ(draw.toolbarPieces[1].column, 12);
    EXPECT_EQ(scene().sceneKind, 9);
    // The working layout is committed on success only.
    auto& building = the<TRALD_KBuildingNPC>();
    building.working[0].kind = 8;
    R187(U8(2) + U8(2));
    EXPECT_EQ(building.KindOf(1), 1);
    R187(U8(2) + U8(1));
    EXPECT_EQ(building.KindOf(1), 8);
    // Another player furnishing, a refusal, and a message for another map.
    NamePlayer(itemstest::OtherId, G("赵六"));
    R187(U8(1) + U16(23301) + U8(2) + I32(itemstest::OtherId));
    EXPECT_EQ(scene().sceneKind, 8);
    R187(U8(1) + U16(23301) + U8(3));
    R187(U8(1) + U16(23302) + U8(3));
    EXPECT_EQ(TakeNotices(), (Lines{"警告!重新布置或搬移,家俱授权使用名单需重新设定", "布置玩家的家失败", "布置玩家的家成功",
                                      "赵六正在布置家", "您并非屋主及租主,无权布置"}));
}

TEST_F(HouseMessages, StockFillsANewWindowUpToItsKinds) {
    OwnMap(23301);
    const auto shownKinds = [] {
        std::vector<int32_t> kinds;
        for (const HomeStockEntry& e : the<TRALD_HomeStoreForm>().entries)
            if (e.kind != 0) kinds.push_back(e.kind);
        return kinds;
    };
    R187(U8(4) + U16(23301) + U8(3) + U16(2) + U8(9) + U16(1));
    EXPECT_EQ(the<TRALD_KDraw>().stock.size(), 2u);
    ASSERT_TRUE(the<TRALD_HomeStoreForm>().visible);
    EXPECT_EQ(shownKinds(), (std::vector<int32_t>{3, 9}));
    // An open window keeps what it shows.
    R187(U8(4) + U16(23301) + U8(5) + U16(5));
    EXPECT_EQ(the<TRALD_KDraw>().stock.size(), 2u);
    EXPECT_EQ(shownKinds(), (std::vector<int32_t>{3, 9}));
    the<TRALD_HomeStoreForm>().visible = false;
    std::string many = U8(4) + U16(23301);
    for (int k = 0; k < 78; ++k) many += U8(1) + U16(1);
    R187(many);
    // The 78th entry ends the message after the 77 kinds are kept, before the window is refreshed.
    EXPECT_EQ(the<TRALD_KDraw>().stock.size(), 77u);
    EXPECT_EQ(shownKinds(), (std::vector<int32_t>{3, 9}));
}

TEST_F(HouseMessages, ACabinetOfTheLayoutOpensAndFillsColumnByColumn) {
    OwnMap(23301);
    R187(U8(3) + U8(2) + U8(0) + U8(3) + U8(1) + U8(1));  // module 1: a cabinet of kind 3
    R187(U8(5) + U8(1) + U8(1));
    ASSERT_NE(find<RALD_PlayerBoxHandle>(), nullptr);
    std::string contents = U8(6) + U8(1);
    for (uint16_t i = 0; i < 7; ++i) contents += U16(Herb) + U16(i) + U8(1);
    R187(contents);
    EXPECT_EQ(the<RALD_PlayerBoxHandle>().shelves.count, 7);
    EXPECT_EQ(the<RALD_PlayerBoxHandle>().shelves.At(4, 0)->value, 4);
    EXPECT_EQ(the<RALD_PlayerBoxHandle>().shelves.At(1, 1)->value, 6);
    EXPECT_EQ(the<RALD_PlayerBoxHandle>().shelves.At(2, 1)->item, 0);
    // A piece outside the layout's places ends the message.
    destroy<RALD_PlayerBoxHandle>();
    R187(U8(5) + U8(121) + U8(1));
    EXPECT_EQ(find<RALD_PlayerBoxHandle>(), nullptr);
}

TEST_F(HouseMessages, FurnitureProbeAnswersTheSameSevenBytesEachTime) {
    SetFurnitureReplyForTest(0x0BADF00D);  // a fixture value
    R187(U8(20));
    R187(U8(20) + "x");
    const std::string expected{char(28), char(1), char(1), char(0x0D), char(0xF0), char(0xAD), char(0x0B)};
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{expected, expected}));
    SetFurnitureReplyForTest(std::nullopt);
    R187(U8(20));
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(HouseMessages, PurchaseStallListsAddAndRemoveWantedItems) {
    auto wanted = [](uint8_t marker, uint16_t item) { return U8(marker) + U16(item) + U16(2) + I32(50); };
    std::string three = U8(17);
    for (uint8_t m = 1; m <= 3; ++m) three += wanted(m, static_cast<uint16_t>(Herb + m));
    R188(three);
    R188(three);
    EXPECT_EQ(Home().purchaseStall.wantedCount, 6);
    std::string seven = U8(17);
    for (uint8_t m = 4; m < 11; ++m) seven += wanted(m, Herb);
    R188(seven);
    EXPECT_EQ(Home().purchaseStall.wantedCount, 12);
    EXPECT_EQ(Home().purchaseStall.wanted[11].marker, 9);
    // The seventh of the last list has no place: the window still opens with the twelve.
    EXPECT_EQ(TakeWindows(), std::vector<std::string>{"purchase"});

    // Removing marker 2: its entry goes and the ones after it move up.
    Home().purchaseStall.markerFlags[2] = 1;
    R188(U8(19) + U8(2) + I32(1500));
    EXPECT_EQ(Home().purchaseStall.wantedCount, 11);
    EXPECT_EQ(Home().purchaseStall.wanted[1].marker, 3);
    EXPECT_EQ(Home().purchaseStall.wanted[11].item, 0);
    EXPECT_EQ(Home().purchaseStall.markerFlags[2], 0);
    EXPECT_EQ(role().Money(), 1500u);

    // A refused addition clears its marker's flag and still sets the money.
    Home().purchaseStall.markerFlags[12] = 12;
    R188(U8(18) + U8(0) + U8(12) + U16(Herb) + U16(3) + I32(900));
    EXPECT_EQ(Home().purchaseStall.markerFlags[12], 0);
    EXPECT_EQ(role().Money(), 900u);
    Home().purchaseStall.catalogue = {{G("草药"), Herb, 1, 2, 3}};
    Home().purchaseStall.selectedRow = 0;
    R188(U8(18) + U8(1) + U8(11) + U16(Herb) + U16(3) + I32(600));
    EXPECT_EQ(Home().purchaseStall.wantedCount, 12);
    EXPECT_EQ(Home().purchaseStall.wanted[11].name, G("草药"));
    EXPECT_EQ(Home().purchaseStall.catalogue[0].setAside, 300);
    EXPECT_EQ(Home().purchaseStall.catalogue[0].set, 1);
    // The thirteenth has no place: the message ends before the money.
    R188(U8(18) + U8(1) + U8(12) + U16(Herb) + U16(3) + I32(500));
    EXPECT_EQ(Home().purchaseStall.wantedCount, 12);
    EXPECT_EQ(role().Money(), 600u);
}

TEST_F(HouseMessages, SalesStallsOpenForOwnerOrBuyerAndKeepTheirCounts) {
    auto sale = [](uint16_t item, int32_t price) { return U16(item) + U16(0) + U8(9) + I32(price); };
    Home().ownerId = 900;
    Home().tenantId = scenetest::OwnId;
    R188(U8(24) + sale(Herb, 10) + sale(Sword, 20));
    EXPECT_EQ(TakeWindows(), std::vector<std::string>{"sales owner"});
    Home().tenantId = 0;
    R188(U8(24) + sale(Herb, 10));
    EXPECT_EQ(TakeWindows(), std::vector<std::string>{"sales buyer"});
    EXPECT_EQ(Home().salesStall.entries[1].price, 20);
    EXPECT_EQ(Home().salesStall.entries[1].number, 2);

    // Items set for sale: eleven entries scroll by 222, twelve by 111.
    Home().salesStall = HouseSalesStall{};
    Home().salesStallCount = 0;
    for (int k = 0; k < 12; ++k) {
        R188(U8(26) + U8(1) + U8(0) + sale(Herb, 5 + k));
        if (k == 10) {
            EXPECT_EQ(Home().salesStall.scrollStep, 222);
        }
    }
    EXPECT_EQ(Home().salesStall.scrollStep, 111);
    EXPECT_EQ(Home().salesStall.visibleRows, 10);
    R188(U8(26) + U8(0) + U8(0) + sale(Herb, 1));
    EXPECT_EQ(TakeNotices(), Lines{"设置贩卖物品失败"});

    // Removing entry 3 of 5.
    Home().salesStall = HouseSalesStall{};
    Home().salesStallCount = 0;
    for (int k = 1; k <= 5; ++k) R188(U8(26) + U8(1) + U8(0) + sale(Herb, k));
    Home().selectedSalesItem = 3;
    R188(U8(27) + U8(3) + U16(Herb) + U16(0) + U8(9));
    const auto& e = Home().salesStall.entries;
    EXPECT_EQ(Home().salesStallCount, 4);
    EXPECT_EQ(std::make_pair(e[2].number, e[2].price), std::make_pair(uint8_t{3}, 4));
    EXPECT_EQ(std::make_pair(e[3].number, e[3].price), std::make_pair(uint8_t{4}, 5));
    EXPECT_EQ(e[4].occupied, 0);
    EXPECT_EQ(e[29].number, 30);
    // A count at 0 stays 0.
    Home().salesStallCount = 0;
    R188(U8(27) + U8(3) + U16(Herb) + U16(0) + U8(9));
    EXPECT_EQ(Home().salesStallCount, 0);
}

TEST_F(HouseMessages, SalesStallPurchasesAndSales) {
    Home().buyerStall.entries[1].selected = 1;
    Home().buyerStall.selection.fill(7);
    R188(U8(29) + U8(1) + U8(2) + U16(Herb) + U16(0) + U8(1));
    EXPECT_EQ(Home().buyerStall.entries[1].selected, 0);
    EXPECT_EQ(Home().buyerStall.selection[0], 0);
    Home().buyerStall.selection.fill(7);
    R188(U8(29) + U8(2) + U8(31) + U16(Herb) + U16(0) + U8(1));  // no entry 31
    EXPECT_EQ(Home().buyerStall.selection[0], 7);

    R188(U8(30) + I32(4242) + I32(3333) + U16(Herb) + U16(0) + U8(1) + U16(Sword) + U16(0) + U8(1));
    EXPECT_EQ(role().Money(), 3333u);
    std::string thirteen = U8(30) + I32(4242) + I32(1);
    for (int k = 0; k < 13; ++k) thirteen += U16(Herb) + U16(0) + U8(1);
    R188(thirteen);
    EXPECT_EQ(role().Money(), 3333u);

    R188(U8(28));  // no buyer window: nothing said
    Home().ownerId = 900;  // a visitor's stall: the buyer's window
    R188(U8(24) + U16(Herb) + U16(0) + U8(9) + I32(10));
    R188(U8(28));  // the buyer's window goes with the purchase
    EXPECT_TRUE(TakeWindows().empty());
    R188(U8(21) + I32(77));
    R188(U8(22) + U8(2));
    NamePlayer(itemstest::OtherId, G("钱七"));
    R188(U8(23) + I32(itemstest::OtherId) + U16(Herb) + U16(4) + I32(90));
    R188(U8(25) + I32(12345));
    EXPECT_EQ(TakeNotices(), (Lines{"你的金钱不足, 购买失败", "已成功向你买入i45001 i11001 ", "你已成功买入点选物品",
                                      "被收购成功 收购总额已付款给你", "主人身上物品超过负重 交易失败",
                                      "你要收购数量4金额90两的i45001已成功向钱七收购", "正在使用此摊位, 其他人不能使用"}));
    EXPECT_EQ(role().Money(), 77u);
}

TEST_F(HouseMessages, FeesAskAndTheAnswersSendTheirRequests) {
    R188(U8(38) + I32(500));
    EXPECT_EQ(GbkToUtf8(Ask().prompt), "小游戏,需要要花银两 500 两是否要使用？");
    Ask().OKClick();
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{std::string{char(158), char(36)}}));
    R188(U8(38) + I32(500));
    Ask().CancelClick();
    EXPECT_TRUE(TakeSent().empty());
    R188(U8(39) + I32(60));
    EXPECT_EQ(GbkToUtf8(Ask().prompt), "休息要花银两 60 两是否要休息？");
    Ask().OKClick();
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{std::string{char(158), char(35)}}));
}

TEST_F(HouseMessages, ServiceResultsPricesRestAndBoard) {
    Made<Tzor_Cursor> pointer;
    const MoneyCase cases[] = {
        {U8(40) + I32(300) + U8(1), {"设定棋盘价格成功 一次300 两"}, 1000},
        {U8(40) + I32(300) + U8(3), {""}, 1000},
        {U8(41) + I32(20) + U8(2), {"设定床的价格失败"}, 1000},
        {U8(42) + U8(2) + I32(30), {"钱不够休息失败"}, 30},
        {U8(42) + U8(3) + I32(30), {}, 1000},
        {U8(43) + U8(2) + I32(40), {"钱不够,不能使用"}, 40},
        {U8(43) + U8(1) + I32(50), {}, 50},
    };
    for (const MoneyCase& c : cases) {
        role().StoreAttr(60, 1000);
        R188(c.body);
        EXPECT_EQ(TakeNotices(), c.notices);
        EXPECT_EQ(role().Money(), c.money);
    }
    EXPECT_EQ(TakeWindows(), std::vector<std::string>{"board"});
    EXPECT_EQ(Home().gameBoardOpen, 1);
    EXPECT_FALSE(the<Tzor_Cursor>().actionMode);

    R188(U8(42) + U8(1) + I32(10));
    EXPECT_EQ(TakeNotices(), Lines{"过夜休息..."});
    EXPECT_EQ(role().Money(), 10u);
    EXPECT_EQ(scene().restStartTick, FrameTick);
    EXPECT_TRUE(the<Tzor_Cursor>().actionMode);
    EXPECT_EQ(TakeSent().size(), 1u);  // the rest begun
}

TEST_F(HouseMessages, PortersBringTheirItems) {
    R188(U8(45) + U16(45010));
    EXPECT_EQ(role().CountItemSlots(45010), 3);
    R188(U8(45) + U16(12345));
    EXPECT_EQ(TakeNotices(), (Lines{"脚夫帮你送来3个i45010", "脚夫帮你送来0个"}));
    R188(U8(45) + U16(28007));
    EXPECT_EQ(role().CountItemSlots(28007), 5);
    EXPECT_EQ(role().shortcuts[0].item, 28007);
}

}  // namespace
}  // namespace svcbench
