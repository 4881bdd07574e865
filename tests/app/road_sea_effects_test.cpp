// The sea-battle effects in the real client against the practice server: a shot lands on the sailor's
// own ship, the blasts of its type burn on it, the debris throws its splashes, and every fire runs out and
// gives its slot back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "road_fixture.h"

#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/tempdir.h"

namespace {

std::string RoadSeaFxStrip(int32_t frames) {
    const std::vector<uint16_t> palette{0, 0xF800};
    const std::vector<uint8_t> indices(static_cast<size_t>(8 * 8 * frames), 1);
    return fixtures::RlePictureEntry(8, 8 * frames, 0, 0, palette, indices);
}

struct SeaEffectsRoad : GameRoad {
    TempDir dir;
    void SetUp() override {
        fixtures::WriteMrg(dir / "pic" / "DaskShip.mrg", {{"Ammu03", RoadSeaFxStrip(18)}, {"SmlW", RoadSeaFxStrip(6)}});
        fixtures::WriteMrg(dir / "pic" / "DaskShip01.mrg", {{"mwood", RoadSeaFxStrip(6)}});
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
    }
    void TearDown() override {
        GameRoad::TearDown();
        SetRoots(".", ".");
    }
};

TEST_F(SeaEffectsRoad, AShotBurnsOnTheOwnShipAndEveryFireRunsOut) {
    Stage().ConnectAndLogin("sailor", "secret");
    ASSERT_TRUE(RunUntil([&] {
        const auto* boats = find<TDask_BoatManager>();
        return boats && boats->boardedShip && boats->npcCount == 1;
    }));
    TDask_BoatManager& boats = the<TDask_BoatManager>();
    const int32_t ownSlot = boats.IndexOfBoat(boats.boardedShipId);
    the<Tzor_MsgSender>().SendChatLine(1, {}, "/seahit 4 0");
    ASSERT_TRUE(RunUntil([&] { return boats.fireTop == 2; }));
    const TDask_AmmuFire& blast = *boats.fires[0];
    const TDask_AmmuFire& debris = *boats.fires[1];
    EXPECT_EQ(blast.FireType, 3);
    EXPECT_EQ(debris.FireType, 7);
    EXPECT_EQ(blast.AttachIndex, ownSlot);
    EXPECT_EQ(debris.OffsetX, 135);
    EXPECT_EQ(debris.OffsetY, 170);
    // The debris ends after six frames and throws eight splashes.
    ASSERT_TRUE(RunUntil([&] { return !boats.fires[1]; }));
    int32_t splashes = 0;
    for (int32_t i = 0; i < boats.fireTop; ++i)
        if (boats.fires[static_cast<size_t>(i)] && boats.fires[static_cast<size_t>(i)]->FireType == 6) ++splashes;
    EXPECT_EQ(splashes, 8);
    ASSERT_TRUE(RunUntil([&] { return boats.fireTop == 0; }));
    EXPECT_FALSE(boats.fireEffects);
}

}  // namespace
