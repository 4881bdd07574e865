// Children on a world map against the practice server: the own child comes with the own character,
// follows it round a mountain wall through the passage and jumps with it; a walker's child walks beside
// its parent; both stand in the frame with their name tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "road_fixture.h"
#include "screen_models.h"

#include "app/scene_wiring.h"
#include "base/client_options.h"
#include "base/global.h"
#include "base/settings.h"
#include "media/mainrole.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/golden.h"
#include "support/role_art.h"
#include "support/tempdir.h"
#include "support/worldmap_writer.h"
#include "world/children/child_manager.h"
#include "world/map_drawlist.h"
#include "world/vosk_draw.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// The open country 1000 of 60 x 45 cells of 48 pixels, a north-south wall at column 30 (x 1440..1487)
// with a passage in rows 21..24 (y 1008..1199).
constexpr int32_t WallLeft = 1440, WallRight = 1488, PassageTop = 1008, PassageBottom = 1200;

struct RoadChildren : GameRoad {
    TempDir dir;
    std::vector<std::string> serverLog;

    void SetUp() override {
        fixtures::WriteWorldMapBase(dir.path(), fixtures::WorldMapBaseFiles({"Dirt1", "Grass1"}));
        fixtures::WorldMapWriter m(60, 45);
        m.FillGround(1);
        for (int32_t r = 2; r < 43; ++r)
            if (r < 21 || r > 24) m.BlockCell(30, r);
        fixtures::WriteMapArchive(dir.path(), 5, {{"1000", m.Packed()}});
        // The role models and the fonts, for the frame with figures and name tags.
        screenmodels::WriteRoleModels(dir.path());
        screenmodels::WriteFile(dir.path() / "dat" / "item3.dat", "items");
        // The children's models: the boy (20) and the girl (146).
        const auto role = dir.path() / "role";
        screenmodels::WriteFile(role / "boy10.pal", screenmodels::Palettes("B1"));
        fixtures::WriteMrg(role / "boy10.mrg", screenmodels::Model("role\\b10000.cp", "role\\b100s.cp", "role\\B1", 4));
        screenmodels::WriteFile(role / "girl09.pal", screenmodels::Palettes("F1"));
        fixtures::WriteMrg(role / "girl09.mrg", screenmodels::Model("role\\f10000.cp", "role\\b100s.cp", "role\\F1", 5));
        fixtures::WriteFontFiles(dir.path(), TheSharedKeys().fontKey);
        fixtures::WriteFontOrderFiles(dir.path(), TheSharedKeys().fontOrderKey);
        SetRoots(dir.path(), dir.path());
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void TearDown() override {
        GameRoad::TearDown();
        SetRoots(".", ".");
    }
    void EnterOpenCountry(int32_t x, int32_t y) {
        (*stage)->ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
        the<Tzor_SceneCtrl>().RequestSceneChange(101, 320, 240, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
        the<Tzor_SceneCtrl>().RequestSceneChange(1000, x, y, 4);
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 3; }));
        ASSERT_EQ(the<Tzor_SceneCtrl>().sceneKind, 0);
    }
};

double Gap(int32_t ax, int32_t ay, int32_t bx, int32_t by) { return std::hypot(double(ax - bx), double(ay - by)); }

bool InWall(int32_t x, int32_t y) { return x >= WallLeft && x < WallRight && (y < PassageTop || y >= PassageBottom); }

TEST_F(RoadChildren, TheOwnChildGoesRoundTheWallAndJumpsWithItsParent) {
    ASSERT_NO_FATAL_FAILURE(EnterOpenCountry(1300, 800));
    auto& kids = the<TDask_ChildManager>();
    ASSERT_TRUE(RunUntil([&] { return kids.ownChild != nullptr; }, 50));
    TDask_ChildMan& child = *kids.ownChild;
    Tzor_Man& own = *the<Tzor_ManManager>().OwnCharacter();
    EXPECT_LT(Gap(child.x, child.y, own.x, own.y), 80.0);

    // East of the wall: the character's path runs south through the passage, and so does the child's.
    the<Tzor_ManManager>().WalkTo(1600, 800);
    std::vector<std::pair<int32_t, int32_t>> trail;
    ASSERT_TRUE(RunUntil(
        [&] {
            trail.emplace_back(child.x, child.y);
            return own.x == 1600 && own.y == 800 && child.action == TDask_ChildMan::Standing && child.x > WallRight;
        },
        3000))
        << child.x << "," << child.y;
    for (const auto& [x, y] : trail) ASSERT_FALSE(InWall(x, y)) << x << "," << y;
    EXPECT_TRUE(std::any_of(trail.begin(), trail.end(), [](const auto& p) { return p.second >= PassageTop; }));
    EXPECT_LT(Gap(child.x, child.y, own.x, own.y), 80.0);

    // A jump takes the child along: it leaves the ground and lands exactly on its own target.
    own.JumpTo(own.x, own.y, 1700, 860);
    ASSERT_EQ(child.action, TDask_ChildMan::Jumping);
    const int32_t landX = child.destX, landY = child.destY;
    EXPECT_EQ(std::pair(landX, landY), std::pair(1700, 860));
    bool airborne = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            airborne = airborne || child.y < std::min(child.startY, landY) - 5;
            return child.action != TDask_ChildMan::Jumping;
        },
        500));
    EXPECT_TRUE(airborne);
    EXPECT_EQ(std::pair(child.x, child.y), std::pair(landX, landY));

    // The server reads the child commands the client sends: wood work in area 3 with the axe.
    the<Tzor_MsgSender>().SendChildCommand(16, std::string("\x01\x03\xD2\xAF", 4));
    auto logged = [&](const std::string& text) {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.ends_with(text); });
    };
    ASSERT_TRUE(RunUntil([&] { return logged(" child command 16: 01 03 d2 af"); }, 20))
        << (serverLog.empty() ? std::string() : serverLog.back());
    EXPECT_EQ((*stage)->droppedMessages, 0u);
}

TEST_F(RoadChildren, AWalkersChildWalksBesideItAndBothChildrenAreDrawnWithTheirNames) {
    ASSERT_NO_FATAL_FAILURE(EnterOpenCountry(900, 700));
    auto& kids = the<TDask_ChildManager>();
    Tzor_ManManager& men = the<Tzor_ManManager>();
    ASSERT_TRUE(RunUntil([&] { return men.FindMan(20001) != nullptr && kids.ChildOfParent(20001) != nullptr; }, 50));
    const Tzor_Man& walker = *men.FindMan(20001);
    const TDask_ChildMan& child = *kids.ChildOfParent(20001);
    const int32_t startX = child.x, startY = child.y;
    // The walker's next leg takes its child along; both come to rest side by side.
    ASSERT_TRUE(RunUntil([&] { return Gap(child.x, child.y, startX, startY) > 50; }, 1500));
    ASSERT_TRUE(RunUntil([&] { return child.action == TDask_ChildMan::Standing; }, 1500));
    EXPECT_LT(Gap(child.x, child.y, walker.destX, walker.destY), 80.0) << child.x << "," << child.y;
    EXPECT_FALSE(child.GetName().empty());

    // One frame of both families at fixed points (the walkers' places depend on when their moves
    // arrived): the own character with its child, the walker with its child, no other walker.
    Tzor_Man& own = *men.OwnCharacter();
    Tzor_Man& parent = *men.FindMan(20001);
    TDask_ChildMan& ownChild = *kids.ownChild;
    TDask_ChildMan& walkerChild = *kids.ChildOfParent(20001);
    for (int32_t i = 0; i < men.UsedCount(); ++i)
        if (Tzor_Man* m = men.GetMan(i); m && m != &own && m != &parent) m->shown = 0;
    own.PlaceAt(1000, 700, 2);
    parent.PlaceAt(1120, 700, 6);
    ownChild.PlaceAt(960, 720, 2);
    walkerChild.PlaceAt(1180, 690, 6);
    for (Tzor_Man* m : {&own, &parent}) m->frame = 0;
    for (TDask_ChildMan* c : {&ownChild, &walkerChild}) c->frame = 0;
    // The figure composer and the text drawer of the full client's start-up, which this road leaves out.
    ASSERT_EQ(find<Tmainrole>(), nullptr);
    Made<Tmainrole> composer;
    composer->SetBudgets(10 << 20, 10 << 20, 10 << 20);
    ASSERT_EQ(find<Tzor_Chinese>(), nullptr);
    LoadFontFiles();
    ASSERT_GT(LoadedFullGlyphs16(), 0);
    Made<Tzor_Chinese> text;
    Tzor_MapCtrl& map = the<Tzor_MapCtrl>();
    map.CenterOn(1060, 700);
    // The name tags follow the options' name switch (option 69), on here as the options window stores
    // it (a new character has it off).
    uint8_t& namesOption = TheClientOptions().values[ChildNamesOption];
    const uint8_t namesWas = namesOption;
    namesOption = 1;
    platform::Surface back(800, 600);
    DrawSceneOnStage(back);
    namesOption = namesWas;
    int childrenListed = 0;
    for (const MapDrawItem& e : map.drawList.Items()) childrenListed += e.kind == MapDrawKind::Child;
    EXPECT_EQ(childrenListed, 2);
    const auto r = fixtures::CompareToGolden("road_children", back.Pixels(), back.Width(), back.Height(), back.Pitch());
    EXPECT_TRUE(r.ok) << r.message;
}

}  // namespace
