// A sailor at sea in a real window against the practice server: aboard its own ship on map 9804 it clicks
// the sea and the ship sails there, clicks the island and the ship stops off its coast, while the NPC ship
// takes the sailor as its target and chases and fires at it from this client. The server's log holds the
// requests and the hull falls with the hits the server judges.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>

#include "devserver/practice_sea.h"
#include "sea/dask_boatmanager.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "sea/sea_deck.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// Pixels of the screen in the rectangle (clipped to the scene above the control panel) that are not the
// colour of the open sea at its top-left corner of the screen.
int32_t SailorNonSeaPixels(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t sea) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, 440); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] != sea;
    return n;
}

int32_t SailorPixelsOf(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t colour) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, 440); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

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

// The NPC ship chases the sailor up to its ship's side: the own hull and its name plate stay in sight,
// and under sail the view keeps the ship on screen wherever it goes.
TEST_F(SailorRoad, TheNpcShipComesAlongsideWithoutCoveringTheOwnShipAndTheViewFollowsUnderSail) {
    maxFrames = 8000;
    InGame();
    Then("aboard the own ship with the NPC ship in view", [] {
        const auto* boats = find<TDask_BoatManager>();
        return OwnShip() && boats->npcCount == 1 && find<Tzor_MapCtrl>();
    });
    Do("the ship sets out", [] { the<Tzor_MsgSender>().SendChatLine(1, {}, "/setsail"); });
    Then("under way", [] { return the<TDask_BoatManager>().atSea; });
    Then("the NPC ship has come up to the sailor and lies still", [this] {
        auto& boats = the<TDask_BoatManager>();
        const TDask_NpcBoat* pirate = boats.NpcBoatAt(boats.IndexOfNpcBoat(PracticeSea::NpcShip));
        const TDask_Boat* own = OwnShip();
        return ServerLogged("156/60 NPC 100000123 steers") && pirate && own && pirate->velocityX == 0 && pirate->velocityY == 0 &&
               std::abs(pirate->x - own->x) < 400 && std::abs(pirate->y - own->y) < 300;
    });
    Do("the own ship and its name are not covered by the NPC ship", [] {
        auto& boats = the<TDask_BoatManager>();
        const TDask_NpcBoat* pirate = boats.NpcBoatAt(boats.IndexOfNpcBoat(PracticeSea::NpcShip));
        const TDask_Boat* own = OwnShip();
        EXPECT_FALSE(std::abs(pirate->x - own->x) < PracticeSea::BerthAcross && std::abs(pirate->y - own->y) < PracticeSea::BerthDown)
            << "the NPC ship lies at " << pirate->x << "," << pirate->y << ", the own ship at " << own->x << "," << own->y;
        const auto [sx, sy] = OnScreen(own->x, own->y);
        const uint16_t sea = platform::BackSurface().View().Row(2)[2];
        // The hull around the ship's position is drawn, and the name above it is written in white.
        EXPECT_GT(SailorNonSeaPixels(sx - 30, sy - 12, sx + 30, sy + 12, sea), 600);
        const int32_t nameWidth = 8 * static_cast<int32_t>(own->name.size());
        const int32_t nx = sx - 64 + (128 - nameWidth) / 2;
        EXPECT_GT(SailorPixelsOf(nx, sy - 20, nx + nameWidth, sy - 5, 0xFFFF), 20);
    });
    int32_t viewBefore = 0;
    Do("where the view stands", [&viewBefore] { viewBefore = the<Tzor_MapCtrl>().viewY; });
    // Twice south, each time to just above the control window: the second course leaves the view's margin.
    for (int32_t leg = 1; leg <= 2; ++leg) {
        ClickLive("the sea south of the ship, leg " + std::to_string(leg), [] {
            const TDask_Boat* ship = OwnShip();
            return std::pair<int32_t, int32_t>{OnScreen(ship->x, ship->y).first, 430};
        });
        Then("the ship lies still again after leg " + std::to_string(leg), [leg] {
            const TDask_Boat* ship = OwnShip();
            return ship && ship->state == TDask_Boat::Idle && ship->y > PracticeSea::StartY + 100 * leg;
        });
    }
    Do("the view followed the ship", [&viewBefore] {
        const TDask_Boat* ship = OwnShip();
        const auto [sx, sy] = OnScreen(ship->x, ship->y);
        EXPECT_GT(the<Tzor_MapCtrl>().viewY, viewBefore);
        EXPECT_TRUE(sx >= 40 && sx <= 760 && sy >= 100 && sy <= 440) << sx << "," << sy;
        const uint16_t sea = platform::BackSurface().View().Row(2)[2];
        EXPECT_GT(SailorNonSeaPixels(sx - 30, sy - 12, sx + 30, sy + 12, sea), 600) << "the ship is drawn where it is";
    });
    Run("sailor");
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
