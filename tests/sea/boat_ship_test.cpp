// The player ship at sea: steering requests, the coast, the own character aboard, contact reports, the
// siege gates, the deck click and the night light.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "../ui/ui_fixture.h"
#include "sea/dask_boatmanager.h"
#include "sea/handlers/ship_messages.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/sea_base.h"
#include "sea/sea_base_facility.h"
#include "sea_base_records.h"
#include "sea_terrain.h"
#include "sea/sea_geometry.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"
#include "deck_scenes.h"

namespace {

constexpr int32_t BsOwnId = 900;

struct BoatShipTest : ::testing::Test {
    platform::ManualClock clock;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_SceneCtrl> scene;
    Made<TDask_BoatManager> boats{ShipTables{}};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        FrameTick = 50'000;
        men->ownId = BsOwnId;
        men->AddMan(BsOwnId);
        scene->sceneNumber = 9804;
        scene->sceneKind = 0;
        scene->Shichen = 6;
    }
    void TearDown() override {
        ResetSeaBaseState();
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    // The own ship, boarded, at (x, y).
    TDask_Boat& Board(uint8_t type, int32_t x, int32_t y, int32_t owner = BsOwnId) {
        boats->boardedShipId = owner;
        TDask_Boat& b = *boats->BoatAt(boats->AddBoat(owner, type, "", x, y, 100, 100));
        b.stepClock = FrameTick;
        return b;
    }
    static std::string Steer16(uint16_t heading, uint16_t x, uint16_t y, uint8_t direction) {
        std::string m{char(156), char(16)};
        for (uint16_t v : {heading, x, y}) bytes::PutU16(m, v);
        return m + static_cast<char>(direction);
    }
};

TEST_F(BoatShipTest, OnlyTheOwnerSteersAndOnlyATurnOfThreeDegreesIsSent) {
    TDask_Boat& b = Board(3, 1000, 1000);
    ASSERT_EQ(b.heading, 45);
    boats->SteerBoardedShip(1000, 500);  // straight up: heading 0, direction 0
    EXPECT_EQ(Sent(), std::vector<std::string>{Steer16(0, 1000, 500, 0)});
    EXPECT_EQ(b.state, TDask_Boat::Sailing);
    EXPECT_EQ(b.destX, 0) << "the server's move sets the destination, not the click";
    boats->SteerBoardedShip(1000, 500);
    EXPECT_TRUE(Sent().empty()) << "the same point again: no turn, no request";
    // 2 degrees to the right of straight up (the table holds tan 2° as 0.03): sailing, nothing sent.
    b.state = TDask_Boat::Idle;
    boats->SteerBoardedShip(1030, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(b.state, TDask_Boat::Sailing);
    // Straight below is 180 degrees.
    boats->SteerBoardedShip(1000, 1600);
    EXPECT_EQ(Sent(), std::vector<std::string>{Steer16(180, 1000, 1600, 4)});
    // Points beyond the 16-bit fields are no place on the sea.
    boats->SteerBoardedShip(70000, 1000);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BoatShipTest, CrewAndOtherShipsSendNothing) {
    TDask_Boat& crewed = Board(3, 1000, 1000, /*owner=*/4242);  // someone else's ship, the player is crew
    boats->SteerBoardedShip(1000, 500);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(crewed.state, TDask_Boat::Idle) << "the crew's click does not touch the ship";
    TDask_Boat& other = *boats->BoatAt(boats->AddBoat(5151, 1, "", 2000, 2000, 10, 10));
    other.SteerTo(2000, 1000);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(other.state, TDask_Boat::Sailing);
    EXPECT_EQ(other.direction, 0);
}

TEST_F(BoatShipTest, TheBowStopsTheShipAtTheCoast) {
    struct Case {
        uint8_t type;
        uint8_t direction;
        int32_t vx, vy;
        int32_t landWestOf;  // every 48-px column left of it is land
        bool stops;
    };
    // After one step west from x 1013 the ship stands at 1000; its bow lies 40, 50 or 75 px further west.
    SeaTerrain terrain;
    const Case cases[] = {
        {5, 2, -100, 0, 960, true},   // bow at 925: land
        {3, 2, -100, 0, 960, true},   // bow at 950
        {1, 2, -100, 0, 960, false},  // bow at 960: water, though type 3 would be aground
        {1, 2, -100, 0, 912, false},  // bow at 960: water
        {1, 6, 100, 0, 960, false},   // heading east, away from the land
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " direction " << int(c.direction));
        boats->RemoveBoat(BsOwnId);
        TDask_Boat& b = Board(c.type, 1013, 1000);
        terrain.LandWestOf(c.landWestOf);
        b.state = TDask_Boat::Sailing;
        b.direction = c.direction;
        b.velocityX = c.vx;
        b.velocityY = c.vy;
        b.destX = c.vx < 0 ? 0 : 5000;
        b.destY = 1000;
        b.Step(FrameTick + 100);
        EXPECT_EQ(b.velocityX == 0, c.stops);
        EXPECT_EQ(b.state, TDask_Boat::Sailing) << "a stopped ship keeps its course";
        const int32_t at = b.x;
        b.Step(FrameTick + 200);
        EXPECT_EQ(b.x == at, c.stops);
    }
    // A bow beyond the map's edge is no coast: the ship sails on to the edge.
    boats->RemoveBoat(BsOwnId);
    TDask_Boat& edge = Board(5, 60, 1000);
    terrain.LandWestOf(0);
    edge.state = TDask_Boat::Sailing;
    edge.direction = 2;
    edge.velocityX = -100;
    edge.destX = 0;
    edge.destY = 1000;
    edge.Step(FrameTick + 100);
    EXPECT_EQ(edge.velocityX, -100);
}

TEST_F(BoatShipTest, TheOwnCharacterRidesTheOwnShip) {
    TDask_Boat& b = Board(1, 1000, 1000);
    b.state = TDask_Boat::Sailing;
    b.velocityX = 100;
    b.velocityY = -100;
    b.destX = 3000;
    b.destY = 10;
    boats->Update(FrameTick + 100);
    const Tzor_Man* me = men->OwnCharacter();
    EXPECT_EQ(me->x, 1013);
    EXPECT_EQ(me->y, 987);
}

TEST_F(BoatShipTest, ATypeEightShipReportsOnlyItsFirstContact) {
    TDask_Boat& b = Board(8, 1000, 1000);
    Tzor_Man* me = men->OwnCharacter();
    me->x = 1000;
    me->y = 1000;
    boats->AddNpcBoat(100000123, 1500, 1050, 1040, 0);  // in the box (x ± 60, y − 40 .. y + 50)
    b.Step(FrameTick);
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({158, 69, 0x1A, 0x04, 0x10, 0x04})});
    EXPECT_TRUE(b.contactReported);
    b.Step(FrameTick + 20);
    EXPECT_TRUE(Sent().empty());
    // A player ship in the box reports the boarded ship's own position; outside the box nothing.
    boats->RemoveBoat(BsOwnId);
    boats->RemoveBoat(100000123);
    TDask_Boat& again = Board(8, 1200, 1300);
    boats->AddBoat(777, 1, "", 1000, 1090, 10, 10);  // 90 below: outside
    again.Step(FrameTick);
    EXPECT_TRUE(Sent().empty());
    boats->AddBoat(778, 1, "", 959, 961, 10, 10);
    again.Step(FrameTick);
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({158, 69, 0xB0, 0x04, 0x14, 0x05})});
    // Other types never report.
    boats->RemoveBoat(BsOwnId);
    Board(1, 1000, 1000).Step(FrameTick);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BoatShipTest, TheSiegeGatesOpenWhileAShipLiesInTheirZone) {
    scene->sceneNumber = 9857;
    // The sea base's layout arrives (194/1, one flag far off): from now on the gates follow the ships.
    std::string layout{static_cast<char>(1)};
    bytes::PutU16(layout, 1);
    layout += SeaBaseRecord(seabase::Flag, 100, 100, 0);
    seabase::HandleSeaBase(layout);
    auto gate = [&](int32_t slot, uint16_t x, int32_t picture) {
        boats->equipment[static_cast<size_t>(slot)] = std::make_unique<Tmirv_SeaZoneEqu>();
        boats->equipment[static_cast<size_t>(slot)]->x = x;
        boats->equipment[static_cast<size_t>(slot)]->picture = picture;
    };
    gate(0, 5344, 41195);
    gate(1, 4816, 41197);
    gate(2, 5000, 41195);  // not a gate
    boats->equipmentCount = 3;
    TDask_Boat& b = Board(1, 5350, 5500);  // inside zone 1
    ASSERT_EQ(sea::GateZoneAt(5350, 5500), 1);
    b.Step(FrameTick);
    EXPECT_EQ(boats->equipment[0]->picture, 41196);
    EXPECT_EQ(boats->equipment[1]->picture, 41197);
    EXPECT_EQ(boats->equipment[2]->picture, 41195);
    b.x = 4800;
    b.y = 5900;  // zone 2
    ASSERT_EQ(sea::GateZoneAt(4800, 5900), 2);
    b.Step(FrameTick);
    EXPECT_EQ(boats->equipment[0]->picture, 41195);
    EXPECT_EQ(boats->equipment[1]->picture, 41198);
    // The side of the siege's defenders (2) leaves the gates alone.
    b.side = 2;
    b.x = 5350;
    b.y = 5500;
    b.Step(FrameTick);
    EXPECT_EQ(boats->equipment[0]->picture, 41195);
}

TEST_F(BoatShipTest, AClickOnTheBoardedShipTakesThePlayerOnDeck) {
    seatest::DeckScenes decks;
    Made<Tzor_MapCtrl> map;
    const auto deck = [&] { return decks.scenes->currentSceneName; };
    TDask_Boat& own = Board(3, 1000, 1000);
    own.pointer.Click();
    EXPECT_EQ(deck(), "") << "not at sea yet";
    boats->atSea = true;
    own.pointer.Click();
    EXPECT_EQ(deck(), "9902") << "a ship of type 3 has the large deck";
    EXPECT_TRUE(boats->onDeck);
    boats->onDeck = false;
    decks.scenes->currentSceneName.clear();
    TDask_Boat& other = *boats->BoatAt(boats->AddBoat(31, 1, "", 0, 0, 1, 1));
    other.Click();
    EXPECT_EQ(deck(), "") << "another ship's figure";
    // On the siege map during the battle no ship takes anyone on deck.
    scene->sceneNumber = 9857;
    seabase::DispatchSiegeMessage(std::string(1, static_cast<char>(84)));  // the siege has begun
    own.Click();
    EXPECT_EQ(deck(), "");
    scene->sceneNumber = 9804;
    // Crew with a job stay at their post: the captain's crew list (186/31) and his job orders (186/20)
    // reach the ship control window, which says who holds a job.
    boats->RemoveBoat(BsOwnId);
    TDask_Boat& crewed = Board(1, 1000, 1000, 4242);
    uitest::RecordingPainter painter;
    Made<TDask_CtrlBoat> window;
    const auto jobs = [](uint8_t code) {
        std::string m{char(20), char(1)};
        bytes::PutI32(m, BsOwnId);
        return m + static_cast<char>(code);
    };
    std::string crewList{char(31)};
    for (int32_t id : {4242, BsOwnId}) bytes::PutI32(crewList, id);
    HandleShipMessage(crewList);
    HandleShipMessage(jobs(10));  // the first gun
    crewed.Click();
    EXPECT_EQ(deck(), "");
    EXPECT_EQ(notes.texts, std::vector<std::string>{"你不是待命人员，无法到甲板上"});
    HandleShipMessage(jobs(0));  // standby
    crewed.Click();
    EXPECT_EQ(deck(), "9903") << "a ship of type 1 has the small deck";
}

TEST_F(BoatShipTest, TheNightLightFallsOnTheVisiblePartOfTheFigure) {
    SceneFramePic.SetSize(800, 600);
    auto light = std::make_unique<Tzor_PlainPic>(214, 114);
    for (int32_t y = 0; y < 114; ++y)
        for (int32_t x = 0; x < 214; ++x) light->Row(y)[x] = 0x0421;
    boats->lights[4] = std::move(light);  // "CFire1"
    TDask_Boat& b = Board(1, 100, 300);   // figure from x -10: its left 10 columns lie off the screen
    auto lit = [](int32_t x, int32_t y) { return SceneFramePic.Row(y)[x] == 0x0421; };
    b.Draw(0, 0);
    EXPECT_FALSE(lit(0, 300)) << "shichen 6 is day";
    scene->Shichen = 1;
    b.Draw(0, 0);
    EXPECT_TRUE(lit(0, 245));
    EXPECT_TRUE(lit(203, 358));
    EXPECT_FALSE(lit(204, 300));
    EXPECT_FALSE(lit(0, 244));
    EXPECT_FALSE(lit(0, 359));
    // A figure beyond the view draws nothing and writes nowhere.
    SceneFramePic.SetSize(800, 600);
    b.x = 2000;
    b.Draw(0, 0);
    EXPECT_FALSE(lit(799, 300));
    b.x = 100;
    b.state = TDask_Boat::Sinking;
    b.Draw(0, 0);
    EXPECT_FALSE(lit(50, 300)) << "a sinking ship shows no light";
}

}  // namespace
