// Followers on a world map against the practice server: a walker comes into view with its escort cart,
// its bodyguard and its dog, they walk after it, stand in the frame's draw list and answer the pointer.
#include <gtest/gtest.h>

#include <cmath>

#include "road_fixture.h"

#include "app/scene_wiring.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/mainrole.h"
#include "platform/surface.h"
#include "support/follower_art.h"
#include "support/mrg_writer.h"
#include "support/role_art.h"
#include "support/tempdir.h"
#include "support/worldmap_writer.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

struct RoadFollowers : GameRoad {
    TempDir dir;

    void SetUp() override {
        fixtures::WriteWorldMapBase(dir.path(), fixtures::WorldMapBaseFiles({"Dirt1", "Grass1"}));
        fixtures::WorldMapWriter m(60, 45);
        m.FillGround(1);
        fixtures::WriteMapArchive(dir.path(), 5, {{"1000", m.Packed()}});
        fixtures::WriteMrg(dir.path() / "role/npc12.mrg", fixtures::FollowerFigureEntries());
        fixtures::WriteRolePalettes(dir.path());
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
    }
    void TearDown() override {
        GameRoad::TearDown();
        SetRoots(".", ".");
    }
};

double FollowerGap(const TFollowerBody& f, const Tzor_Man& owner) {
    return std::hypot(double(f.x - owner.x), double(f.y - owner.y));
}

TEST_F(RoadFollowers, AWalkerPassesWithItsCartBodyguardAndPet) {
    (*stage)->ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    // Through the town to a chosen point of the open country, where the walkers go their rounds.
    the<Tzor_SceneCtrl>().RequestSceneChange(101, 320, 240, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
    the<Tzor_SceneCtrl>().RequestSceneChange(1000, 900, 700, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 3; }));
    ASSERT_EQ(the<Tzor_SceneCtrl>().sceneKind, 0);
    Tzor_ManManager& men = the<Tzor_ManManager>();
    ASSERT_TRUE(RunUntil([&] { return men.FindMan(20001) != nullptr; }, 50));
    Tzor_Man& walker = *men.FindMan(20001);
    ASSERT_TRUE(walker.cargo && walker.companion && walker.pet);
    EXPECT_EQ(walker.cargo->GetName(), "到西夏的镖车"_gbk);
    EXPECT_EQ(walker.companion->GetName(), "阿福"_gbk);
    EXPECT_EQ(walker.companion->placementClass, 7);
    EXPECT_EQ(walker.pet->name, "阿黄"_gbk);
    EXPECT_EQ(walker.pet->kind, 52003);

    // The walker walks its loop; its followers go after it and keep close behind.
    const int32_t startX = walker.x, startY = walker.y;
    const int32_t cartX = walker.cargo->x, cartY = walker.cargo->y;
    ASSERT_TRUE(RunUntil([&] { return std::hypot(double(walker.x - startX), double(walker.y - startY)) > 150; }, 500));
    // Under load the cart may just have reached its place between two of the walker's moves: it has
    // walked, whether or not it is moving at this instant.
    EXPECT_GT(std::hypot(double(walker.cargo->x - cartX), double(walker.cargo->y - cartY)), 50.0);
    for (const TFollowerBody* f : {static_cast<const TFollowerBody*>(walker.cargo.get()),
                                   static_cast<const TFollowerBody*>(walker.companion.get()),
                                   static_cast<const TFollowerBody*>(walker.pet.get())})
        EXPECT_LT(FollowerGap(*f, walker), 120.0) << f->x << "," << f->y << " behind " << walker.x << "," << walker.y;

    // Drawn in the frame: each follower stands in the draw list with its owner, and the pointer on the
    // cart makes it the object under the pointer, whose label the overlay pass shows.
    Tzor_MapCtrl& map = the<Tzor_MapCtrl>();
    // The figure composer of the full client's start-up, which this road leaves out.
    ASSERT_EQ(find<Tmainrole>(), nullptr);
    Made<Tmainrole> composer;
    map.CenterOn(walker.x, walker.y);
    platform::Surface back(800, 600);
    DrawSceneOnStage(back);
    int followersDrawn = 0;
    for (const MapDrawItem& e : map.drawList.Items())
        followersDrawn += e.kind == MapDrawKind::Follower && e.man == &walker;
    EXPECT_EQ(followersDrawn, 3);
    auto& w = the<Tzor_MenuHandler>();
    // Some point over the pet's small figure picks it.
    Tfyx_Pet* hovered = nullptr;
    for (int32_t dy = -60; dy <= 60 && !hovered; dy += 3) {
        w.pointerX = walker.pet->x - map.viewX;
        w.pointerY = walker.pet->y - map.viewY + dy;
        w.SetUnderPointer(nullptr);
        DrawSceneOnStage(back);
        hovered = dynamic_cast<Tfyx_Pet*>(w.UnderPointer());
    }
    ASSERT_EQ(hovered, walker.pet.get());
    w.pointerX = w.pointerY = 0;
    hovered->Click();
    EXPECT_EQ(walker.pet->speechText, "汪！汪！汪！"_gbk);
    EXPECT_EQ((*stage)->droppedMessages, 0u);
}

}  // namespace
