// A sailor at sea in a real window against the practice server: aboard its own ship on map 9804 it clicks
// the sea and the ship sails there, clicks the island and the ship stops off its coast, while the NPC ship
// takes the sailor as its target and chases and fires at it from this client. The server's log holds the
// requests and the hull falls with the hits the server judges.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>

#include "devserver/practice_sea.h"
#include "features/sea/dask_boatmanager.h"
#include "net/msgsender.h"
#include "world/sea_deck.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

struct SailorRoad : XvfbRoad {
    static TDask_Boat* OwnShip() {
        auto* boats = find<TDask_BoatManager>();
        return boats ? boats->boardedShip : nullptr;
    }
    // The screen point of a map point in the current view.
    static std::pair<int32_t, int32_t> OnScreen(int32_t mapX, int32_t mapY) {
        const auto& map = the<Tzor_MapCtrl>();
        return {mapX - map.viewX, mapY - map.viewY};
    }
};

TEST_F(SailorRoad, TheShipSailsWhereClickedStopsAtTheCoastAndTheNpcShipChasesAndFires) {
    maxFrames = 6000;
    InGame();
    Then("aboard the own ship with the NPC ship in view", [] {
        const auto* boats = find<TDask_BoatManager>();
        return OwnShip() && boats->npcCount == 1 && find<Tzor_MapCtrl>();
    });
    ClickLive("the sea east of the ship", [] { return OnScreen(2150, 1500); });
    Then("the ship sailed there and lies still", [] {
        const TDask_Boat* ship = OwnShip();
        return ship && ship->state == TDask_Boat::Idle && ship->x == 2150 && ship->y == 1500;
    });
    ClickLive("the island", [] { return OnScreen(2500, 1300); });
    Then("the ship stopped off the coast", [this] {
        const TDask_Boat* ship = OwnShip();
        return ServerLogged("to 2500,1300 (the coast stops it at") && ship && ship->state == TDask_Boat::Idle && ship->x != 2150;
    });
    Do("the ship stands on water", [] {
        const TDask_Boat* ship = OwnShip();
        EXPECT_FALSE(PracticeSea::IsLand(ship->x, ship->y));
        EXPECT_LT(ship->x, 2400 - 48);
        EXPECT_EQ(the<Tzor_ManManager>().OwnCharacter()->x, ship->x);
    });
    Then("the NPC ship chases and fires, and its shots hit", [this] {
        const TDask_Boat* ship = OwnShip();
        return ServerLogged("156/60 NPC 100000123 steers") && ServerLogged("156/62 NPC 100000123 fires at") && ship && ship->hull < 1500;
    });
    Do("the NPC ship sails at the sailor", [] {
        auto& boats = the<TDask_BoatManager>();
        const TDask_NpcBoat* pirate = boats.NpcBoatAt(boats.IndexOfNpcBoat(PracticeSea::NpcShip));
        ASSERT_NE(pirate, nullptr);
        EXPECT_EQ(pirate->targetId, the<Tzor_ManManager>().ownId);
        EXPECT_TRUE(pirate->chase);
    });
    Run("sailor");
    EXPECT_TRUE(ServerLogged("156/16 steer heading 90 to 2150,1500"));
}

TEST_F(SailorRoad, AClickOnTheShipThatSetOutTakesTheSailorOnDeckWhereHitsShakeTheView) {
    maxFrames = 4000;
    InGame();
    Then("aboard the own ship", [] { return OwnShip() && find<Tzor_MapCtrl>(); });
    Do("the ship sets out", [] { the<Tzor_MsgSender>().SendChatLine(1, {}, "/setsail"); });
    Then("under way", [] { return the<TDask_BoatManager>().atSea; });
    ClickLive("the own ship", [] {
        const TDask_Boat* ship = OwnShip();
        return OnScreen(ship->x, ship->y - 30);
    });
    Then("on the deck", [] { return SeaDeckShown(); });
    Do("a shot hits the ship", [] { the<Tzor_MsgSender>().SendChatLine(1, {}, "/seahit 3 0"); });
    Then("the view shakes", [] { return the<TDask_BoatManager>().shaking; });
    Then("and rests again", [] { return !the<TDask_BoatManager>().shaking; });
    Run("sailor");
    EXPECT_TRUE(ServerLogged("sea: the ship sets out"));
}

}  // namespace
