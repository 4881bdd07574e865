// The world's steps as the running client takes them, through the app's own wiring against the practice
// server: the leap click leaps (and a second player sees the jump), the walk click's refusals, a player
// leaving the world, the directories' session slots, the interior elements' place in the real draw and
// the village's houses kept over a battle.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "hall_fixture.h"
#include "second_player.h"

#include <algorithm>

#include "app/game_session.h"
#include "app/scene_host.h"
#include "housing/handlers/house_plots.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/routing.h"
#include "hud/chat_options.h"
#include "hud/zor_noteform.h"
#include "media/zor_file.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "martial/quen_kf_unit.h"
#include "support/kf_writer.h"
#include "support/mrg_writer.h"
#include "support/worldmap_writer.h"
#include "support/tempdir.h"
#include "support/wsg_writer.h"
#include "world/interior.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

constexpr uint8_t Left = 0, Alt = 2;  // the left button; the Alt key

// The open country 1000 as open ground, and the martial-arts tables (the practice character's
// light-foot art among them), in a data folder of the test's own.
struct WorldRoad : GameRoad {
    roadpeer::SecondPlayer second;
    TempDir dir;
    std::string oldData, oldProgram;
    void SetUp() override {
        oldData = DataRoot();
        oldProgram = ProgramRoot();
        fixtures::WriteWorldMapBase(dir.path(), fixtures::WorldMapBaseFiles({"Dirt1", "Grass1"}));
        fixtures::WorldMapWriter country(60, 45);
        country.FillGround(1);
        fixtures::WriteMapArchive(dir.path(), 5, {{"1000", country.Packed()}});
        fixtures::WriteKfData(dir.path());
        SetRoots(dir.path(), dir.path());
        make<TQuen_KFManager>();
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
    }
    void TearDown() override {
        GameRoad::TearDown();
        destroy<TQuen_KFManager>();
        SetRoots(oldData, oldProgram);
    }
    Tzor_ManManager& Men() { return the<Tzor_ManManager>(); }
    Tzor_Man& Own() { return *Men().OwnCharacter(); }
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && Routed(49) >= 1; }, 3000));
        second.Start(server.Port());
        auto& players = the<Tzor_PlayerManager>();
        ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }, 3000));
    }
    // A left press and release at the screen point, as the player clicks.
    void Click(int32_t x, int32_t y) {
        windows->MouseDown(Left, 0, x, y);
        windows->MouseUp(Left, 0, x, y);
    }
    // The screen point of a map point.
    std::pair<int32_t, int32_t> Screen(int32_t mapX, int32_t mapY) {
        const auto& map = the<Tzor_MapCtrl>();
        return {mapX - map.viewX, mapY - map.viewY};
    }
};

TEST_F(WorldRoad, AltJAndAClickLeapTheOwnCharacterAndTheOtherPlayerSeesTheJump) {
    EnterBoth();
    const Tzor_Role& role = the<Tzor_Role>();
    ASSERT_EQ(role.Attr(95), 1335);  // the practice character's light-foot art, level 60: eight cells
    while (Own().action != Tzor_Man::Standing) Frame();
    const int32_t fromX = Own().x, fromY = Own().y;
    uint16_t j = 'J';
    windows->KeyDown(j, Alt);
    ASSERT_TRUE(Men().leapFlag);
    // The armed leap draws its cells under the own character, which sizes the leap.
    platform::Surface back(800, 600);
    DrawSceneOnStage(back);
    ASSERT_NE(Men().leapRadius, 0);
    EXPECT_EQ(Men().leapRadius, 8);
    // Five cells east, at the cell's centre (an even coordinate sum, as walk points are).
    const int32_t toX = (fromX / 16 + 5) * 16 + 8, toY = (fromY / 16) * 16 + 8;
    const auto [sx, sy] = Screen(toX, toY);
    Click(sx, sy);
    EXPECT_FALSE(Men().leapFlag);
    // The server answers the leap with the jump, to the leaper and to the player beside it.
    ASSERT_TRUE(RunUntil([&] { return Routed(172) >= 1; }, 200));
    EXPECT_EQ(Own().action, Tzor_Man::Jumping);
    ASSERT_TRUE(RunUntil([&] { return Own().action == Tzor_Man::Standing; }, 500));
    EXPECT_EQ(std::pair(Own().x, Own().y), std::pair(toX, toY));
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(172).empty(); }, 100));
    const std::string jump = second.OfType(172).front();
    ASSERT_GE(jump.size(), 13u);
    EXPECT_EQ(bytes::GetI32(jump, 1), Stage().ownCharacterId);
    EXPECT_EQ(bytes::GetU16(jump, 9), toX);
    EXPECT_EQ(Stage().droppedMessages, 0u);

    // A leap too far for the art is used up without a request.
    windows->KeyDown(j, Alt);
    DrawSceneOnStage(back);
    ASSERT_NE(Men().leapRadius, 0);
    const size_t jumps = Routed(172);
    const auto [fx, fy] = Screen(Own().x + 9 * 16, Own().y);
    Click(fx, fy);
    EXPECT_FALSE(Men().leapFlag);
    EXPECT_EQ(Men().leapRadius, 0);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(Routed(172), jumps);
}

TEST_F(WorldRoad, AWalkClickIsRefusedToAFollowingMemberAndOffTheRaceMapsEntrants) {
    EnterBoth();
    Tzor_Role& role = the<Tzor_Role>();
    while (Own().action != Tzor_Man::Standing) Frame();
    const struct {
        const char* what;
        int32_t groupLeader;  // 0: none, -1: the own character
        uint16_t map;
        uint8_t raceFlag;
        bool walks;
    } table[] = {
        {"alone", 0, 0, 0, true},
        {"leading its group", -1, 0, 0, true},
        {"following another's lead", 12345, 0, 0, false},
        {"on the race map without running the race", 0, 6457, 0, false},
        {"on the race map as an entrant", 0, 6457, 1, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        Own().groupLeader = row.groupLeader == -1 ? Own().id : row.groupLeader;
        const uint16_t map = Own().mapNumber;
        if (row.map) Own().mapNumber = row.map;
        role.aspectFlags[0] = row.raceFlag;
        const int32_t x = Own().x, y = Own().y;
        const auto [sx, sy] = Screen(x + 64, y);
        Click(sx, sy);
        EXPECT_EQ(Own().action == Tzor_Man::Walking, row.walks);
        Own().mapNumber = map;
        Own().groupLeader = 0;
        role.aspectFlags[0] = 0;
        while (Own().action != Tzor_Man::Standing) Frame();
    }
}

TEST_F(WorldRoad, APlayerLeavingTheWorldLeavesTheSceneAndTellsItsFriends) {
    EnterBoth();
    auto& players = the<Tzor_PlayerManager>();
    std::vector<std::string> friends{players.GetPlayer(players.IndexOfId(second.ownId))->name};
    TheChatOptions().friendNames = &friends;
    ASSERT_TRUE(RunUntil([&] { return Men().FindMan(second.ownId) != nullptr; }, 200));
    second.link.Disconnect();
    ASSERT_TRUE(RunUntil([&] { return players.IndexOfId(second.ownId) < 0; }, 500));
    EXPECT_EQ(Men().FindMan(second.ownId), nullptr);
    const auto& notices = the<Tzor_NoteForm>().notices;
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().text, "好友："_gbk + friends[0] + "  下线罗！"_gbk);
    TheChatOptions().friendNames = nullptr;
}

TEST_F(WorldRoad, TheSessionsDirectoriesAskTheStageAndTheWordList) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game; }, 3000));
    auto& sects = the<Tzor_FactionManager>();
    ASSERT_TRUE(sects.isListedId);
    // The server lists the players whose title is hidden with message 169/208.
    RouteMessage(169, std::string{char(208), char(0x92), char(0x10), 0, 0});
    EXPECT_TRUE(sects.isListedId(4242));
    EXPECT_FALSE(sects.isListedId(4243));
    auto& orgs = the<Tzor_OrgManager>();
    EXPECT_TRUE(orgs.hooks.hasForbiddenWord);
    EXPECT_TRUE(orgs.hooks.messageBox);
}

// The practice hall 103 with one standing element (a lamp whose base row is 9: depth 200, at x 200).
struct InteriorDrawRoad : GameRoad {
    TempDir dir;
    std::string oldData, oldProgram;
    void SetUp() override {
        oldData = DataRoot();
        oldProgram = ProgramRoot();
        fixtures::WsgSceneSpec hall = fixtures::PracticeHallSpec();
        hall.layers[1] = {{150, "lamp", 20, 40, 200, 160, 9, 1, 4}};
        fixtures::WriteMrg(dir / "dat" / "WSG.dat", {{"0103", fixtures::BuildWsgScene(hall)}});
        SetRoots(dir.path(), dir.path());
        if (find<TQuen_SceneHandle>()) destroy<TQuen_SceneHandle>();
        GameRoad::SetUp();
    }
    void TearDown() override {
        GameRoad::TearDown();
        SetRoots(oldData, oldProgram);
    }
};

TEST_F(InteriorDrawRoad, AnElementIsDrawnAfterEveryFigureStandingOnItsRow) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }, 3000));
    the<Tzor_SceneCtrl>().RequestSceneChange(103, 150, 300, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }, 3000));
    ASSERT_EQ(the<Tzor_SceneCtrl>().sceneKind, 1);
    // The own character stands on the lamp's row, right of the lamp: by x alone it would come after it.
    Tzor_Man& own = *the<Tzor_ManManager>().OwnCharacter();
    own.PlaceAt(260, 200, 4);
    platform::Surface back(800, 600);
    DrawSceneOnStage(back);
    const auto items = the<Tzor_MapCtrl>().drawList.Items();
    const auto at = [&](MapDrawKind kind) {
        return std::find_if(items.begin(), items.end(), [&](const MapDrawItem& e) { return e.kind == kind; }) - items.begin();
    };
    const auto element = at(MapDrawKind::Element), figure = at(MapDrawKind::Man);
    ASSERT_LT(element, static_cast<ptrdiff_t>(items.size()));
    ASSERT_LT(figure, static_cast<ptrdiff_t>(items.size()));
    EXPECT_LT(figure, element);
    EXPECT_EQ(items[static_cast<size_t>(element)].primaryKey, 200);
}

// The plot list a village had from the server shows its houses; a battle fought there loads the
// battleground into the interior, and the village loaded again after it shows the same houses.
TEST(VillageScene, TheHousesOfThePlotListComeBackWhenTheVillageIsLoadedAfterABattle) {
    TempDir dir;
    const auto dataRoot = DataRoot(), programRoot = ProgramRoot();
    fixtures::WsgSceneSpec village;
    village.background = "21000";
    village.pixelWidth = 400;
    village.pixelHeight = 300;
    village.rows = 15;
    village.columns = 20;
    fixtures::WriteMrg(dir / "dat" / "WSG.dat", {{"21000", fixtures::BuildWsgScene(village)}});
    SetRoots(dir.path(), dir.path());
    if (find<TQuen_SceneHandle>()) destroy<TQuen_SceneHandle>();
    {
        Made<TQuen_SceneHandle> interior;
        Made<Tzor_SceneCtrl> scene;
        Made<Tzor_ManManager> men;
        Made<Tzor_MapCtrl> view;
        men->ownId = 77;
        men->AddMan(77);
        men->FindMan(77)->mapNumber = 21000;
        scene->sceneKind = 1;
        scene->sceneNumber = 21000;
        InstallSceneHost();
        HouseElementValues().clear();
        interior->LoadScene("21000");
        // Plot 4 holds a house of style 2: its element (layer 3, slot 13) shows picture 2100002.
        std::string list{char(16), char(21000 & 0xFF), char(21000 >> 8)};
        std::string entry = std::string{1, 0, 0, 0, 0, 0, 0, 0} + std::string{4, 2, 1, 1, 0};
        entry += std::string(17, '\0');
        RouteMessage(188, list + entry);
        const TElmHandle& house = interior->Element(3, 13);
        EXPECT_EQ(house.state, 1);
        EXPECT_EQ(house.pictureName, "2100002");
        // The battle's ground, then the way back to the village.
        scene->sceneKind = 2;
        interior->LoadScene("g11");
        EXPECT_EQ(house.state, 0);
        scene->ReturnFromBattle();
        EXPECT_EQ(scene->sceneKind, 1);
        EXPECT_EQ(interior->currentSceneName, "21000");
        EXPECT_EQ(house.state, 1);
        EXPECT_EQ(house.pictureName, "2100002");
        UninstallSceneHost();
        HouseElementValues().clear();
    }
    SetRoots(dataRoot, programRoot);
}

}  // namespace
