// Two players at a house's sales stall, the buyer in a real window: the second player takes the house on
// plot 2, walks into its ground floor and puts a hat from the bag on sale; the buyer walks in through the
// door, clicks the sales stall, picks the hat and presses buy. The buyer's bag and money change only when
// the server's answers arrive, and the server's log holds the requests byte for byte.
#include "xvfb_two_clients.h"

#include <memory>

#include "base/bytes.h"
#include "housing/house_draw.h"
#include "housing/house_grid.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "housing/windows/mirv_sellstall.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

constexpr uint16_t StallRoadHat = 12001;
constexpr int32_t StallRoadPrice = 30;

std::string StallRoadLe(int64_t v, int n) {
    std::string s;
    bytes::PutLE(s, static_cast<uint64_t>(v), n);
    return s;
}

int32_t StallRoadMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene && scene->sceneLoading == 0 ? scene->sceneNumber : 0;
}

// The second player's own walk: a scene change request (map, x, y, facing, sequence, check).
std::string StallRoadWalk(uint16_t map) { return Raw({93}) + StallRoadLe(map, 2) + StallRoadLe(900, 2) + StallRoadLe(400, 2) + Raw({0, 0, 0, 0, 0, 0}); }

TEST_F(XvfbTwoClients, TheBuyerPicksAHatAtAHouseSalesStallAndBuysIt) {
    maxFrames = 7000;
    InGame();
    const std::string put = Raw({158, 21, 1}) + StallRoadLe(StallRoadHat, 2) + StallRoadLe(0, 2) + Raw({50}) + StallRoadLe(StallRoadPrice, 4);
    auto held = std::make_shared<int32_t>(0);
    auto money = std::make_shared<int64_t>(0);
    SecondLogsIn();
    Do("the second player takes the house and walks in", [this] {
        // A purse that the stall's 32-bit money fields can carry: a billion goes to the bank first.
        second.link.QueueMessage(Raw({33, 0}) + StallRoadLe(1'000'000'000, 4) + Raw({0, 0, 0, 0, 0}));
        second.link.QueueMessage(Raw({2, 1, 0}, "/ownhouse"));
        second.link.QueueMessage(StallRoadWalk(21000));
        second.link.QueueMessage(StallRoadWalk(23003));
    });
    Then("the second player in the house", [this] { return ServerLogged("changed scene to 23003"); });
    Do("the hat on sale", [this, put] { second.link.QueueMessage(put); });
    Then("the server set the entry", [this] { return ServerLogged("house stall sale entry set"); });
    Do("to the village", [] { the<Tzor_SceneCtrl>().RequestSceneChange(21000, 910, 370, 0); });
    Then("the village with the house", [] {
        const auto* home = find<Tmirv_homeHandle>();
        return StallRoadMap() == 21000 && home && home->IsHouseBuilt(23003);
    });
    ClickLive("the house's door", [] {
        const auto& map = the<Tzor_MapCtrl>();
        return std::pair(970 - map.viewX, 215 - map.viewY);
    });
    Then("the ground floor set up", [] {
        const auto* draw = find<TRALD_KDraw>();
        return StallRoadMap() == 23003 && draw && draw->sceneShown;
    });
    ClickLive("the sales stall", [] {
        const auto& draw = the<TRALD_KDraw>();
        const auto& map = the<Tzor_MapCtrl>();
        const InteriorPoint p = draw.engine->Grid.CellToMapPos(19, 25);
        return std::pair(p.x - map.viewX, p.y - 8 - map.viewY);
    });
    Then("the buyer window lists the hat", [] {
        const auto* w = find<Tmirv_Chandlery_BuyerForm>();
        const auto* home = find<Tmirv_homeHandle>();
        return w && w->visible && home && home->buyerStallCount == 1 && home->buyerStall.entries[0].item == StallRoadHat;
    }, [held, money] {
        *held = the<Tzor_Role>().CountItemSlots(StallRoadHat);
        *money = the<Tzor_Role>().Money();
    });
    ClickLive("the hat's row", [] {
        const auto& w = the<Tmirv_Chandlery_BuyerForm>();
        return std::pair(w.left + 150, w.top + 79 + 6);
    });
    Then("the hat picked, nothing paid yet", [held, money] {
        const auto& w = the<Tmirv_Chandlery_BuyerForm>();
        return w.cart.count == 1 && w.cart.total == StallRoadPrice && the<Tzor_Role>().Money() == *money &&
               the<Tzor_Role>().CountItemSlots(StallRoadHat) == *held;
    });
    // The answer may close the window before the button is released: the release goes where the press did.
    auto buyAt = std::make_shared<std::pair<int32_t, int32_t>>();
    ClickLive("buy", [buyAt] {
        if (const auto* w = find<Tmirv_Chandlery_BuyerForm>()) {
            const UiPoint o = w->buyButton->Origin();
            *buyAt = {o.x + w->buyButton->left + 30, o.y + w->buyButton->top + 15};
        }
        return *buyAt;
    });
    Then("the window closed on the server's word, the hat in the bag and 30 paid", [held, money] {
        return !find<Tmirv_Chandlery_BuyerForm>() && the<Tzor_Role>().CountItemSlots(StallRoadHat) == *held + 1 &&
               the<Tzor_Role>().Money() == *money - StallRoadPrice;
    });
    Then("the seller told", [this] {
        for (const std::string& b : second.OfType(188))
            if (!b.empty() && uint8_t(b[0]) == 30) return true;
        return false;
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ServerLogged("house stall sale entry set [" + bytes::Hex(put) + "]"));
    EXPECT_TRUE(ServerLogged("house stall sales stall shown [9e 14]"));
    EXPECT_TRUE(ServerLogged("house stall bought at the sales stall [" + bytes::Hex(Raw({158, 23, 1}) + StallRoadLe(StallRoadHat, 2) + StallRoadLe(0, 2) + Raw({50})) + "]"));
    EXPECT_TRUE(ServerLogged("house stall sales stall left [9e 1c]"));
    if (HasFailure())
        for (size_t i = serverLog.size() > 40 ? serverLog.size() - 40 : 0; i < serverLog.size(); ++i) std::fprintf(stderr, "%s\n", serverLog[i].c_str());
}

}  // namespace
