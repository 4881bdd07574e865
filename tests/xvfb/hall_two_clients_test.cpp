// Two players on the practice server meet at a five-in-a-row table, the first in a real window: the
// hall command of the command panel asks for the kind, a click on an empty table walks the set-up
// pop-up (public, no description, chips, stake, time), the second player joins from its own link, and
// the owner's start button closes both halls and hands the client's game host game 39 with both seats.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>

#include "../app/second_player.h"
#include "base/bytes.h"
#include "featurewin/casino_hall_rules.h"
#include "featurewin/dask_casino.h"
#include "hud/zor_commandform.h"
#include "world/table_players.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

constexpr int32_t HcPanelLeft = 150, HcPanelTop = 30;
constexpr int HcFiveInARow = 4;

struct HallTwoClients : XvfbRoad {
    roadpeer::SecondPlayer second;
    bool secondStarted = false;
    std::vector<std::string> serverLog;
    void SetUp() override {
        XvfbRoad::SetUp();
        eachFrame = [this] {
            if (secondStarted) second.Frame();
        };
        if (server) server->log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    bool SecondGot(const std::string& body) const {
        const auto all = second.OfType(184);
        return std::find(all.begin(), all.end(), body) != all.end();
    }
    static bool MenuIn(uint8_t mode) {
        const auto* menu = find<TDask_CasinoMenu>();
        return menu && menu->visible && menu->mode == mode;
    }
    // A click on a control of the set-up pop-up, given relative to its top-left corner.
    void MenuClick(const std::string& what, int32_t x, int32_t y) {
        ClickLive(what, [x, y] {
            const auto* menu = find<TDask_CasinoMenu>();
            return std::pair<int32_t, int32_t>{(menu ? menu->left : 0) + x, (menu ? menu->top : 0) + y};
        });
    }
};

TEST_F(HallTwoClients, AOpensAFiveInARowTableBJoinsAStartsAndBothHallsClose) {
    maxFrames = 6000;
    InGame();
    Do("the second player logs in", [this] {
        second.Start(server->Port());
        secondStarted = true;
    });
    Then("the second player in the world", [this] { return second.ownId != 0 && !second.received.empty(); });

    // The command panel's team tab holds the hall command at position 21: row 2, column 5.
    OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
    Click("the team tab", HcPanelLeft + 33 + 50 * 2 + 20, HcPanelTop + 153 + 10);
    Then("the team tab shown", [] { return the<Tzor_CommandForm>().currentTab == 2; });
    Click("the hall command", HcPanelLeft + 85 + 40 * 5 + 18, HcPanelTop + 177 + 40 * 2 + 18);
    Then("the kind list", [] { return MenuIn(1); });
    MenuClick("five-in-a-row, the third row", 150, 90 + 25 * 2 + 7);
    Then("the five-in-a-row hall", [] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->visible && hall->gameKind == HcFiveInARow && !find<TDask_CasinoMenu>();
    });

    // The first table of page 1 is empty: a click on it starts the set-up.
    ClickLive("table 1", [] {
        const auto* hall = find<TDask_Casino>();
        const UiRect r = casinohall::PlaceAt(1).hit;
        return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + r.left + 10, (hall ? hall->top : 0) + r.top + 10};
    });
    Then("public or private", [] { return MenuIn(2); });
    MenuClick("public", 140, 65 + 8);
    Then("the description", [] { return MenuIn(4); });
    MenuClick("no description: OK", 110 + 24, 164 + 10);
    Then("the chip kind", [] { return MenuIn(9); });
    MenuClick("the game's own chips", 150, 90 + 7);
    Then("the stake", [] { return MenuIn(13); });
    Do("type the stake", [] { PushText("0"); });
    MenuClick("the stake: OK", 67 + 24, 127 + 10);
    Then("the time", [] { return MenuIn(8); });
    Do("type the time", [] { PushText("30"); });
    MenuClick("the time: OK", 67 + 24, 127 + 10);
    Then("the client seated at its open table", [] {
        const auto* hall = find<TDask_Casino>();
        const auto* men = find<Tzor_ManManager>();
        return hall && men && hall->joinedTable == 1 && hall->tables[0].seats[0] == men->ownId;
    });

    // The second player enters the same hall and joins the public table from its own link.
    Do("the second player joins", [this] {
        second.link.QueueMessage(Raw({152, 22, HcFiveInARow, 1}));
        second.link.QueueMessage(Raw({152, 26, HcFiveInARow, 1}));
    });
    Then("the second seat taken and start offered", [this] {
        const auto* hall = find<TDask_Casino>();
        return hall && hall->tables[0].seats[1] == second.ownId && hall->startBlink;
    });
    ClickLive("start", [] {
        const auto* hall = find<TDask_Casino>();
        return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + 190 + 24, (hall ? hall->top : 0) + 428 + 10};
    });
    auto seats = std::make_shared<std::vector<int32_t>>();
    auto own = std::make_shared<int32_t>(0);
    // The host is handed table 1 and both seats for game 39, the five-in-a-row table.
    Then("the hall gone and the host handed the table", [this] {
        const auto* scene = find<Tzor_SceneCtrl>();
        return !find<TDask_Casino>() && scene && scene->TableNumber == 1 && MiniGamePlayers().size() == 2 &&
               MiniGamePlayers()[1] == second.ownId;
    }, [seats, own] {
        *seats = MiniGamePlayers();
        *own = the<Tzor_ManManager>().ownId;
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(*seats, (std::vector<int32_t>{*own, second.ownId}));
    // The second player's hall hears the start of the same table (game 39, table 1) and closes too.
    EXPECT_TRUE(SecondGot(bytes::Of({39, HcFiveInARow, 1}))) << [this] {
        std::string all;
        for (const std::string& l : serverLog)
            if (l.find("hall") != std::string::npos) all += l + "\n";
        return all;
    }();
    EXPECT_TRUE(SecondGot(bytes::Of({36, 1})));
    EXPECT_TRUE(std::any_of(serverLog.begin(), serverLog.end(),
                            [](const std::string& l) { return l.find("hall open 98 19 04 01 ******") != std::string::npos; }));
}

}  // namespace
