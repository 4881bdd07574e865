// The shipyard and harbour menu: which rows each opener shows, the request each row sends, the checks
// before launching and buying a ship, and the consignment market with its entries, its equipment
// question and the request that buys a ship under a new name.
#include <gtest/gtest.h>

#include "account/list_actions.h"
#include "account/list_fills.h"
#include "featurewin/npc_services.h"
#include "sea/handlers/ship_messages.h"
#include "harbour_fixture.h"
#include "world/zor_man.h"

namespace harbourtest {
namespace {

struct HarbourMenu : HarbourBench {
    TDask_MainSelForm& Menu(int32_t menu) {
        TheWindowOpeners().Open(ServiceWindow::ShipyardMenu, menu);
        TDask_MainSelForm* w = find<TDask_MainSelForm>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    void ClickRow(TDask_MainSelForm& w, int32_t row) {
        const UiRect r = w.MenuRow(row);
        w.MouseDown(0, r.left + 1, r.top + 1);
    }
    void Market(const std::string& payload) { HandleShipMessage(std::string(1, char(104)) + payload); }
    // Clicks the market row of an entry (0-based) at x inside the row.
    void ClickEntry(int32_t entry, int32_t x = 200) {
        auto& w = *find<TDask_MainSelForm>();
        w.MouseDown(0, w.left + x, w.top + 100 + 21 * entry + 2);
    }
};

TEST_F(HarbourMenu, EachOpenerShowsItsRowsAndOnlyOneMenuOpens) {
    struct Case {
        int32_t menu;
        std::vector<const char*> rows;
    };
    const Case cases[] = {
        {12, {"造 新 船", "改    造", "修    理"}},
        {25, {"领船出海", "买    船", "賣    船", "補    給", "寄卖船只"}},
        {23, {"领船出海", "买    船", "賣    船", "補    給"}},
        {24, {"補    給", "修    理"}},
    };
    for (const Case& c : cases) {
        TDask_MainSelForm& w = Menu(c.menu);
        std::vector<std::string> shown;
        for (const auto& r : w.rows) shown.push_back(GbkToUtf8(r));
        EXPECT_EQ(shown, std::vector<std::string>(c.rows.begin(), c.rows.end())) << c.menu;
        EXPECT_TRUE(IsModal(&w));
        EXPECT_TRUE(TheWindowOpeners().IsOpen(ServiceWindow::ShipyardMenu));
        // A second service while the menu is open leaves it as it is.
        TheWindowOpeners().Open(ServiceWindow::ShipyardMenu, 12);
        EXPECT_EQ(find<TDask_MainSelForm>(), &w);
        w.Close();
        manager->ProcessQueues();
    }
}

TEST_F(HarbourMenu, RowsSendTheirRequestsAndClose) {
    struct Case {
        int32_t menu, row;
        std::string sent;
    };
    const Case cases[] = {
        {12, 1, Ship(9)},  {12, 2, Ship(22)}, {23, 0, Ship(11)}, {23, 2, Ship(27)},
        {25, 3, Ship(24)}, {24, 0, Ship(24)}, {24, 1, Ship(22)},
    };
    for (const Case& c : cases) {
        TDask_MainSelForm& w = Menu(c.menu);
        ClickRow(w, c.row);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent}) << c.menu << " row " << c.row;
        EXPECT_EQ(find<TDask_MainSelForm>(), nullptr) << c.menu << " row " << c.row;
        manager->ProcessQueues();
    }
    // The shipyard's first row opens the new-ship window instead of sending.
    ClickRow(Menu(12), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(find<TDask_DoNewBoat>(), nullptr);
    // The consignment row opens the shared list with its two choices.
    ClickRow(Menu(25), 4);
    EXPECT_TRUE(list->visible);
    EXPECT_EQ(list->lines.size(), 2u);
}

TEST_F(HarbourMenu, LaunchIsRefusedAtTheFirstFailingCheck) {
    Tzor_Man& own = *men->OwnCharacter();
    role->pets[1].state = 1;
    role->currentMercenary = 1;
    own.SetHorse(1);
    const char* expected[] = {"宠物不能带上船", "佣兵不能带上船", "带马不能上船"};
    for (const char* text : expected) {
        notes.texts.clear();
        ClickRow(Menu(23), 0);
        EXPECT_EQ(notes.texts, std::vector<std::string>{text});
        EXPECT_TRUE(Sent().empty());
        manager->ProcessQueues();
        if (role->pets[1].state) role->pets[1].state = 0;
        else if (role->currentMercenary) role->currentMercenary = 0;
        else own.RemoveHorse();
    }
    ClickRow(Menu(23), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{Ship(11)});
}

TEST_F(HarbourMenu, BuyingAShipNeedsMoneyAndFishingThenAsksTheName) {
    struct Case {
        int64_t money;
        uint8_t fishing;
        const char* notice;  // nullptr: the name prompt
    };
    const Case cases[] = {{199'999, 9, "钱不够"}, {200'000, 4, "捕鱼技能不足"}, {200'000, 5, nullptr}};
    for (const Case& c : cases) {
        SetMoney(c.money);
        role->lifeSkillTier1[9] = c.fishing;
        notes.texts.clear();
        TDask_MainSelForm& w = Menu(23);
        ClickRow(w, 1);
        // The row itself never closes the menu.
        EXPECT_EQ(find<TDask_MainSelForm>(), &w);
        if (c.notice) {
            EXPECT_EQ(notes.texts, std::vector<std::string>{c.notice}) << c.money;
            w.Close();
        } else {
            EXPECT_TRUE(notes.texts.empty());
            EXPECT_TRUE(IsModal(&*input));
            EXPECT_EQ(GbkToUtf8(input->prompt), "请输入船名");
        }
        manager->ProcessQueues();
    }
    Type("Dragon");
    EXPECT_EQ(Sent(), std::vector<std::string>{Ship(51, "Dragon")});
    EXPECT_EQ(find<TDask_MainSelForm>(), nullptr);
    // A refused name sends nothing and still closes the menu.
    refusedNames = {"bad"};
    manager->ProcessQueues();
    ClickRow(Menu(23), 1);
    Type("bad");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notes.texts.back(), "请输入适当的文字");
    EXPECT_EQ(find<TDask_MainSelForm>(), nullptr);
}

TEST_F(HarbourMenu, MarketRowsAreFormattedAndBadEntriesEndTheMessage) {
    Market(MarketRecord(7, 3, 150'000, "Swift") + MarketRecord(9, 5, 0, Gbk("青岚号")));
    auto* w = find<TDask_MainSelForm>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->market.size(), 2u);
    EXPECT_EQ(GbkToUtf8(w->market[0].text), "Swift" + std::string(13, ' ') + "虎级战船" + std::string(6, ' ') + "150000");
    EXPECT_EQ(w->market[1].nameLength, 6);
    EXPECT_TRUE(IsModal(w));
    EXPECT_EQ(w->scrollBar->rowCount, 2);

    // A kind outside 1..8, a negative price or a cut record ends the message; earlier entries stay.
    for (const std::string& bad : {MarketRecord(1, 9, 5, "x"), MarketRecord(1, 0, 5, "x"), MarketRecord(1, 2, -1, "x"),
                                   MarketRecord(1, 2, 5, "xyz").substr(0, 8)}) {
        EXPECT_THROW(Market(MarketRecord(4, 1, 10, "Kept") + bad), RangeError);
        w = find<TDask_MainSelForm>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->market.size(), 1u);
        EXPECT_TRUE(IsModal(w));
    }
    EXPECT_THROW(HandleShipMessage(std::string(1, char(105)) + MarketRecord(5, 9, 1, "x")), RangeError);
    EXPECT_EQ(w->market.size(), 1u);
}

TEST_F(HarbourMenu, EmptyMarketStillTellsTheServerWhenClosed) {
    Market("");
    auto* w = find<TDask_MainSelForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->market.empty());
    w->Close();
    EXPECT_EQ(Sent(), std::vector<std::string>{Ship(69)});
    // Entries for a market that is not open are ignored.
    manager->ProcessQueues();
    HandleShipMessage(std::string(1, char(105)) + MarketRecord(1, 1, 1, "x"));
    HandleShipMessage(std::string{char(106), char(1)});
    EXPECT_EQ(find<TDask_MainSelForm>(), nullptr);
}

TEST_F(HarbourMenu, ClickLeftOfTheNameColumnDoesNothing) {
    Market(MarketRecord(7, 3, 100, "Swift"));
    ClickEntry(0, 100);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<TDask_MainSelForm>()->selectedRow, -1);
    ClickEntry(0, 140);
    EXPECT_EQ(Sent(), std::vector<std::string>{Ship(68, std::string(1, char(7)))});
}

// The whole purchase: an entry added after opening is asked about, its equipment shown, and the bought
// ship's request carries the entry's exact name and the new name cut at a whole character.
TEST_F(HarbourMenu, BuyingAConsignedShipSendsItsExactName) {
    Market(MarketRecord(7, 3, 100, "Swift"));
    const std::string longName = Gbk("一二三四五六七八九十");  // 20 bytes
    HandleShipMessage(std::string(1, char(105)) + MarketRecord(12, 2, 500, longName));
    ClickEntry(1);
    EXPECT_EQ(Sent(), std::vector<std::string>{Ship(68, std::string(1, char(12)))});
    auto& w = *find<TDask_MainSelForm>();
    EXPECT_EQ(w.askedName, Gbk("一二三四五六七八"));
    EXPECT_TRUE(IsModal(&w));

    // The server shows the ship's equipment; its OK asks for the new name.
    HandleShipMessage(std::string{char(107), char(2)} + std::string(1, char(longName.size())) + longName);
    ASSERT_TRUE(list->visible);
    list->onOK();
    EXPECT_TRUE(IsModal(&*input));
    EXPECT_EQ(GbkToUtf8(input->prompt), "请为你买下的船取名");
    // Fifteen ASCII letters and a double-byte character do not fit 16 bytes whole.
    Type("abcdefghijklmno" + Gbk("船"));
    std::string expected{char(12), char(longName.size())};
    expected += longName + "abcdefghijklmno";
    EXPECT_EQ(Sent(), std::vector<std::string>{Ship(67, expected)});
    EXPECT_FALSE(list->visible);
    EXPECT_TRUE(IsModal(&w));
}

TEST_F(HarbourMenu, RemovalsKeepTheSelectionOnItsShip) {
    Market(MarketRecord(1, 1, 10, "A") + MarketRecord(2, 1, 10, "B") + MarketRecord(3, 1, 10, "C"));
    auto& w = *find<TDask_MainSelForm>();
    ClickEntry(2);
    Sent();
    HandleShipMessage(std::string{char(106), char(99)});  // not listed: nothing changes
    EXPECT_EQ(w.market.size(), 3u);
    HandleShipMessage(std::string{char(106), char(1)});
    ASSERT_EQ(w.market.size(), 2u);
    EXPECT_EQ(w.selectedRow, 1);
    EXPECT_TRUE(TheListActionHooks().shownShipStillForSale());
    // The asked ship sold while its name was typed: nothing is bought.
    HandleShipMessage(std::string{char(106), char(3)});
    EXPECT_FALSE(TheListActionHooks().shownShipStillForSale());
    w.BoughtShipNameEntered(true, "Mine");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notes.texts.back(), "船已售出");
}

TEST_F(HarbourMenu, EquipmentNamesComeFromTheMarketsItemTable) {
    EXPECT_EQ(TheListFillSources().shipEquipmentName(3), "");
    EXPECT_EQ(GbkToUtf8(TheListFillSources().shipKindName(6)), "铁甲大战船");
    EXPECT_EQ(TheListFillSources().shipKindName(9), "");
}

}  // namespace
}  // namespace harbourtest
