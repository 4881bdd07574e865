// The boarded ship's deck in the real client against the practice server: once the ship has set out, a
// click on it takes the sailor onto its deck scene, and a shot that hits the ship then shakes the view
// eleven times.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "road_fixture.h"

#include "base/frametick.h"
#include "base/global.h"
#include "devserver/practice_sea.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_geometry.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/sea_deck_art.h"
#include "support/tempdir.h"
#include "ui/zor_cursor.h"
#include "world/interior.h"
#include "sea/sea_deck.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

std::string RoadDeckStrip(int32_t frames) {
    const std::vector<uint16_t> palette{0, 0x07E0};
    const std::vector<uint8_t> indices(static_cast<size_t>(8 * 8 * frames), 1);
    return fixtures::RlePictureEntry(8, 8 * frames, 0, 0, palette, indices);
}

struct SeaDeckRoad : GameRoad {
    TempDir dir;
    Made<Tzor_Cursor> cursor;
    std::vector<std::string> serverLog;
    void SetUp() override {
        // The decks and the pictures of the blasts.
        fixtures::WriteMrg(dir / "dat" / fixtures::SeaDeckLayoutArchive, fixtures::SeaDeckLayouts());
        fixtures::WriteMrg(dir / "pic" / fixtures::SeaDeckBackgroundArchive, fixtures::SeaDeckBackgrounds());
        std::vector<fixtures::MrgEntry> ship{{"Ammu03", RoadDeckStrip(18)}, {"SmlW", RoadDeckStrip(6)}};
        fixtures::WriteMrg(dir / "pic" / "DaskShip.mrg", ship);
        fixtures::WriteMrg(dir / "pic" / "DaskShip01.mrg", {{"mwood", RoadDeckStrip(6)}});
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void TearDown() override {
        GameRoad::TearDown();
        SetRoots(".", ".");
    }
    std::string LauncherAccount() const override { return "sailor"; }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    TDask_BoatManager& Aboard() {
        Stage().ConnectAndLogin("sailor", "secret");
        EXPECT_TRUE(RunUntil([&] {
            const auto* boats = find<TDask_BoatManager>();
            return Stage().currentStage == Tzor_StageCtrl::Game && boats && boats->npcCount == 1 && boats->boardedShip;
        }));
        return the<TDask_BoatManager>();
    }
    TDask_BoatManager& SetOut() {
        TDask_BoatManager& boats = Aboard();
        the<Tzor_MsgSender>().SendChatLine(1, {}, "/setsail");
        EXPECT_TRUE(RunUntil([&] { return boats.atSea; }));
        return boats;
    }
    void Steer(int32_t x, int32_t y, uint16_t heading, char direction) {
        the<Tzor_MsgSender>().SendShipCommand(16, sea::PackWordLE(heading) + sea::PackWordLE(static_cast<uint16_t>(x)) +
                                                      sea::PackWordLE(static_cast<uint16_t>(y)) + std::string(1, direction));
    }
};

TEST_F(SeaDeckRoad, TheShipThatSetOutTakesTheSailorOntoItsDeckAndBack) {
    TDask_BoatManager& boats = Aboard();
    TDask_Boat& ship = *boats.boardedShip;
    // Before the ship has set out a click on it does nothing.
    ship.Click();
    EXPECT_FALSE(boats.onDeck);
    the<Tzor_MsgSender>().SendChatLine(1, {}, "/setsail");
    ASSERT_TRUE(RunUntil([&] { return boats.atSea; }));
    EXPECT_EQ(the<Tzor_Role>().shipId, boats.boardedShipId);
    EXPECT_EQ(boats.seaZoneName, sea::SeaZoneName(PracticeSea::SeaMap));

    const Tzor_MapCtrl& map = the<Tzor_MapCtrl>();
    const int32_t seaWidth = map.mapWidth, seaHeight = map.mapHeight;
    ship.Click();
    ASSERT_TRUE(boats.onDeck);
    EXPECT_TRUE(SeaDeckShown());
    EXPECT_EQ(cursor->mode, 11);
    const TQuen_SceneHandle& deck = the<TQuen_SceneHandle>();
    EXPECT_EQ(deck.currentSceneName, "9902") << "a ship of type 3 has the large deck";
    EXPECT_EQ(map.mapWidth, deck.pixelWidth);
    EXPECT_EQ(map.mapHeight, deck.pixelHeight);
    const Tzor_Man& own = *the<Tzor_ManManager>().OwnCharacter();
    EXPECT_FALSE(deck.IsBlocked(own.displayY / 20, own.displayX / 20)) << "the sailor stands on the planks";
    EXPECT_EQ(own.x, ship.x) << "the sea place is kept";
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GE(own.displayX, map.viewX);
    EXPECT_LT(own.displayX, map.viewX + 800) << "the view follows the sailor on the deck";

    // A walk on the deck goes to the server as the deck walk.
    the<Tzor_ManManager>().ShipWalkTo(own.displayX + 60, own.displayY);
    ASSERT_TRUE(RunUntil([&] { return Logged("156/46 deck walk to"); }));

    // Off the deck: the sea map again, around the ship.
    Stage().LeaveVehicle();
    EXPECT_FALSE(boats.onDeck);
    EXPECT_FALSE(SeaDeckShown());
    EXPECT_EQ(map.mapWidth, seaWidth);
    EXPECT_EQ(map.mapHeight, seaHeight);
    EXPECT_LE(map.viewX, ship.x);
    EXPECT_GT(map.viewX + 800, ship.x);
}

TEST_F(SeaDeckRoad, AHitOnTheShipShakesTheViewOnDeckElevenTimes) {
    TDask_BoatManager& boats = Aboard();
    // The NPC ship is steered and fires from this client: without it only the one shot below lands.
    boats.RemoveBoat(PracticeSea::NpcShip);
    the<Tzor_MsgSender>().SendChatLine(1, {}, "/setsail");
    ASSERT_TRUE(RunUntil([&] { return boats.atSea; }));
    boats.boardedShip->Click();
    ASSERT_TRUE(boats.onDeck);
    for (int i = 0; i < 10; ++i) Frame();
    const Tzor_MapCtrl& map = the<Tzor_MapCtrl>();
    const int32_t restX = map.viewX, restY = map.viewY;
    the<Tzor_MsgSender>().SendChatLine(1, {}, "/seahit 3 0");
    ASSERT_TRUE(RunUntil([&] { return boats.shaking; }));
    // Each step of the shake moves the view for the frame it falls in.
    std::vector<uint32_t> steps;
    int32_t moved = 0;
    uint8_t lastStep = boats.shakeStep;
    ASSERT_TRUE(RunUntil([&] {
        if (boats.shakeStep != lastStep || (!boats.shaking && steps.size() < 11)) {
            steps.push_back(FrameTick);
            if (map.viewX != restX || map.viewY != restY) ++moved;
            lastStep = boats.shakeStep;
        }
        return !boats.shaking;
    }));
    ASSERT_EQ(steps.size(), 11u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i] - steps[i - 1], 100u) << i;
    EXPECT_GE(moved, 9) << "a step may draw no offset now and then, not most of the time";
    // Then the view rests.
    Frame();
    const int32_t afterX = map.viewX, afterY = map.viewY;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(map.viewX, afterX);
    EXPECT_EQ(map.viewY, afterY);
}

}  // namespace

namespace {

// The same sea without the deck scenes in the data folder.
struct SeaNoDeckRoad : SeaDeckRoad {
    void SetUp() override {
        SeaDeckRoad::SetUp();
        std::filesystem::remove(dir / "dat" / fixtures::SeaDeckLayoutArchive);
    }
};

TEST_F(SeaNoDeckRoad, WithoutItsDeckSceneTheSailorStaysInTheSeaView) {
    TDask_BoatManager& boats = SetOut();
    const Tzor_MapCtrl& map = the<Tzor_MapCtrl>();
    const int32_t seaWidth = map.mapWidth;
    const int32_t pointer = cursor->mode;
    boats.boardedShip->Click();
    EXPECT_FALSE(boats.onDeck);
    EXPECT_FALSE(SeaDeckShown());
    EXPECT_EQ(map.mapWidth, seaWidth);
    EXPECT_EQ(cursor->mode, pointer);
    Frame();
    EXPECT_FALSE(boats.onDeck);
}

}  // namespace
