// The battle-screen controller's lifecycle: the memory check, the start that makes (or reuses) the
// battle state with the mode's unit cap and clean links, the one-shot set-up once both flags are up,
// the first-tick markers, the frame's end on a bad layer, and the leave that frees the state.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "handlers/routing.h"
#include "battle/battle_files.h"
#include "battle/battle_send.h"
#include "battle/command_buttons.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "martial/quen_kf_unit.h"
#include "net/zor_comm.h"
#include "own_role.h"
#include "player/zor_role.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "support/wire_fake_socket.h"
#include "support/wsg_writer.h"
#include "ui/zor_menuhandler.h"
#include "world/interior.h"

namespace {

struct NoticeLog : NoticeSink {
    std::vector<std::string> notices;
    void AddNotice(const std::string& text, uint8_t) override { notices.push_back(text); }
    void AddChatLine(const std::string&, int32_t, int32_t, uint8_t) override {}
};

struct BattleScreenBench : ::testing::Test {
    NoticeLog log;
    std::vector<int> sent;
    void SetUp() override {
        notices::Subscribe(&log);
        TheBattleSendListener() = [this](uint8_t selector, uint8_t, int32_t) { sent.push_back(selector); };
        TKesh::Request() = KeshBattleRequest{};
    }
    void TearDown() override {
        notices::Unsubscribe(&log);
        TheBattleScreenHooks() = BattleScreenHooks{};
        TheBattleSendListener() = nullptr;
        TKesh::Request() = KeshBattleRequest{};
        destroy<TKesh_Fight>();
        destroy<TKesh>();
    }
    TKesh& Start(uint8_t mode, int32_t ground = 0) {
        TKesh& screen = BattleScreen();
        screen.battleKind = mode;
        TKesh::Request().groundNumber = ground;
        EXPECT_TRUE(screen.StartBattle());
        return screen;
    }
};

TEST_F(BattleScreenBench, TooLittleMemoryRefusesOnlyWithoutABattleState) {
    TKesh& screen = BattleScreen();
    EXPECT_FALSE(screen.HasTooLittleMemory(1, TKesh::MemoryNeeded));
    EXPECT_TRUE(screen.HasTooLittleMemory(0, TKesh::MemoryNeeded - 1));
    EXPECT_TRUE(log.notices.empty());
    EXPECT_TRUE(screen.HasTooLittleMemory(1, 0));
    EXPECT_EQ(log.notices, std::vector<std::string>{" 所剩记忆体不足"_gbk});
    make<TKesh_Fight>();
    EXPECT_FALSE(screen.HasTooLittleMemory(1, 0));
}

TEST_F(BattleScreenBench, AStartMakesTheStateOnceWithTheModesCapAndCleanLinks) {
    TKesh& screen = Start(3, 21208);
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->unitCap, 55);
    EXPECT_EQ(fight->battleKind, 3);
    EXPECT_TRUE(screen.firstTickPending);
    EXPECT_FALSE(screen.setUpPending);
    EXPECT_EQ(screen.teamSlots, (std::array<int32_t, 7>{-1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(fight->pointerX, 400);

    // A second start while the battle runs keeps the state and its tables, but clears the links.
    fight->fighters[7].mountIndex = 3;
    fight->fighters[7].id = 77;
    fight->units[249].ownerId = 5;
    fight->units[249].ownerIndex = 2;
    fight->frozen = true;
    screen.battleKind = 19;
    ASSERT_TRUE(screen.StartBattle());
    EXPECT_EQ(find<TKesh_Fight>(), fight);
    EXPECT_EQ(fight->fighters[7].id, 77);
    EXPECT_EQ(fight->fighters[7].mountIndex, -1);
    EXPECT_EQ(fight->units[249].ownerId, 0);
    EXPECT_EQ(fight->units[249].ownerIndex, -1);
    EXPECT_FALSE(fight->frozen);
    EXPECT_EQ(fight->unitCap, 50);

    // The battle's own random generator is seeded anew for each start.
    EXPECT_LT(fight->random.Draw(42), 42u);
}

// The battle counter the server's extended event 25 sets is what the start keeps: above 9,999, with item
// 58494 held, the battle's end sends its report "1\017"; at 9,999 it sends nothing.
TEST_F(BattleScreenBench, TheStartKeepsTheRolesBattleCounterThatTheEndReports) {
    WireFakeLink fake;
    Made<Tzor_Commute> link{fake.Factory()};
    Tzor_CommuteTestView view{*link};
    Made<Tzor_Role> role;
    ownrole::Hold(*role, 58494);
    role->StoreAttr(40, 77);  // learning points
    for (const auto& [counter, reports] : {std::pair{9999, false}, std::pair{10000, true}}) {
        SCOPED_TRACE(counter);
        RouteMessage(50, std::string{char(25), char(counter & 0xFF), char(counter >> 8)});
        Start(3);
        EXPECT_EQ(the<TKesh_Fight>().startRoleValue, counter);
        EXPECT_EQ(the<TKesh_Fight>().startLearnPoints, 77);
        view.TakeOutgoing();  // what the start itself sent
        destroy<TKesh_Fight>();
        const std::vector<std::string> report = {std::string{char(49), char(15)}};
        EXPECT_EQ(view.TakeOutgoing(), reports ? report : std::vector<std::string>{});
    }
}

TEST_F(BattleScreenBench, TheSetUpWaitsForBothFlagsAndRunsOnce) {
    TKesh& screen = Start(11);
    TKesh_Fight& fight = the<TKesh_Fight>();
    fight.setup.mode = 11;
    fight.setup.typeByte = 6;  // a spectator
    fight.computingClient = true;
    screen.BattleFrameUpdate();
    EXPECT_FALSE(fight.setUpDone);
    EXPECT_EQ(fight.fighters[0].inUse, 0);  // the own record is made by the set-up
    screen.battleInfoReady = true;
    screen.BattleFrameUpdate();
    EXPECT_FALSE(fight.setUpDone);
    EXPECT_EQ(fight.fighters[0].inUse, 0);  // the own record is made by the set-up
    screen.battleInfoReady = false;
    screen.setUpPending = true;
    screen.BattleFrameUpdate();
    EXPECT_FALSE(fight.setUpDone);
    EXPECT_EQ(fight.fighters[0].inUse, 0);  // the own record is made by the set-up
    screen.battleInfoReady = true;
    screen.BattleFrameUpdate();
    EXPECT_TRUE(fight.setUpDone);
    EXPECT_EQ(fight.fighters[0].inUse, 1);
    // A spectator opens with 238 only; mode 11 sends 227 at the end.
    EXPECT_EQ(sent, (std::vector<int>{238, 227}));
    // The fighter list arriving again later does not set the battle up twice.
    screen.battleInfoReady = true;
    screen.BattleFrameUpdate();
    EXPECT_EQ(sent, (std::vector<int>{238, 227}));
}

TEST_F(BattleScreenBench, AComputingFighterOpensWithTheUnitMessages) {
    TKesh& screen = Start(1);
    TKesh_Fight& fight = the<TKesh_Fight>();
    fight.computingClient = true;
    screen.setUpPending = screen.battleInfoReady = true;
    screen.BattleSetUpScene();
    EXPECT_EQ(sent, (std::vector<int>{217, 210, 218, 219}));
}

TEST_F(BattleScreenBench, TheFirstTickPlacesTheMarkersOfItsBattleOnce) {
    TKesh& screen = Start(14);
    TKesh_Fight& fight = the<TKesh_Fight>();
    fight.setup.mode = 14;
    fight.setup.battleNumber = 1739900;
    fight.markerCounts[0] = 90;  // a nearly full list takes only what fits
    screen.BattleFrameUpdate();
    EXPECT_EQ(fight.markerCounts[0], TKesh_Fight::MarkersPerList);
    for (const KeshCellMarker& m : fight.markers[0]) EXPECT_LT(m.value, 42);
    EXPECT_EQ(fight.markers[0][90].column, 40);
    EXPECT_EQ(fight.markers[0][91].row, 38);

    fight.setup.battleNumber = 1739700;
    screen.BattleFrameUpdate();
    EXPECT_EQ(fight.markerCounts[1], 0);  // once per battle
}

TEST_F(BattleScreenBench, TheFirstTickCentresOnTheOwnFighterInTheModesThatFollowIt) {
    for (const uint8_t mode : {27, 1}) {
        SCOPED_TRACE(int(mode));
        TKesh& screen = Start(mode);
        TKesh_Fight& fight = the<TKesh_Fight>();
        fight.setup.mode = mode;
        fight.fighters[0].screenX = 900;
        fight.fighters[0].screenY = 700;
        fight.centreRequestX = fight.centreRequestY = 0;
        screen.BattleFrameUpdate();
        EXPECT_EQ(fight.centreRequestX, mode == 27 ? 900 + 81 - 400 + fight.viewX : 0);
        EXPECT_EQ(fight.centreRequestY, mode == 27 ? 700 + 91 - 300 + fight.viewY : 0);
        screen.LeaveBattle();
    }
}

TEST_F(BattleScreenBench, ABadLayerOrTheTickEndsTheBattleAndLeavingFreesTheState) {
    TKesh& screen = Start(1);
    EXPECT_FALSE(screen.BattleFrameUpdate());
    screen.mapLayer = 10;
    EXPECT_TRUE(screen.BattleFrameUpdate());
    screen.mapLayer = 9;
    the<TKesh_Fight>().frozen = true;  // the own fighter has left the battle
    EXPECT_TRUE(screen.BattleFrameUpdate());
    screen.teamMarks[4][5] = 3;
    Made<TQuen_KFManager> arts;
    arts->EffectSlots[0].SkillId = 1001;
    arts->NextSlot = 1;
    screen.LeaveBattle();
    EXPECT_EQ(find<TKesh_Fight>(), nullptr);
    EXPECT_EQ(screen.teamMarks[4][5], 0);
    EXPECT_FALSE(screen.started);
    // The battle's skill effects are dropped with it.
    EXPECT_EQ(arts->EffectSlots[0].SkillId, -1);
    EXPECT_EQ(arts->NextSlot, 0);
    // Leaving again with no battle is harmless and keeps the effects the map loaded since.
    arts->NextSlot = 1;
    screen.LeaveBattle();
    EXPECT_EQ(arts->NextSlot, 1);
}

// A battle whose field named no layer ends; the next battle, in a mode that keeps the layer of the battle
// before, is not ended by it at its first frame.
TEST_F(BattleScreenBench, ALayerThatNamedNoneIsNotKeptForTheNextBattle) {
    TKesh& screen = Start(1);
    screen.mapLayer = 255;
    EXPECT_TRUE(screen.BattleFrameUpdate());
    screen.LeaveBattle();
    EXPECT_LE(screen.mapLayer, 9);
    Start(11);
    EXPECT_FALSE(screen.BattleFrameUpdate());
    screen.mapLayer = 4;  // a layer a battle used stays for the next
    screen.LeaveBattle();
    EXPECT_EQ(screen.mapLayer, 4);
}

TEST_F(BattleScreenBench, AModeTwelveStartCancelsTheWaitingCountdownConfirmation) {
    Made<Tzor_MenuHandler> windows;
    Made<TDask_OKCancelForm> confirm;
    windows->AddForm(&*confirm);
    std::optional<bool> answer;
    int32_t answered = 0;
    const auto ask = [&] { confirm->AskWithId(9, "go?", [&](bool ok, int32_t) { answer = ok, ++answered; }, 30); };
    ask();
    Start(1);  // another mode leaves the question waiting
    EXPECT_EQ(answered, 0);
    destroy<TKesh_Fight>();
    Start(12);
    EXPECT_EQ(answer, std::optional<bool>(false));
    destroy<TKesh_Fight>();
    Start(12);  // already answered: nothing more
    EXPECT_EQ(answered, 1);
    windows->RemoveForm(&*confirm);
}

TEST_F(BattleScreenBench, AnEventBattleSetsUpItsWholeBattleOrOnlyItsScene) {
    fixtures::TempDataRoot root;
    const std::string unit = std::string("\x05\x06\xE8\x03\x02\0\0\0", 8) + std::string(8, '\0');
    fixtures::WriteMrg(root.path() / "rol" / "Rol.mrg", {{"19002", unit}});
    fixtures::WriteMrg(root.path() / "rol" / "Sce.mrg", {{"19002", std::string("\x02" "10") + std::string(8, '\0') + "\x03"}});
    // Scene 10's layer 3 is the battlefield, 300 pixels wide.
    fixtures::WsgSceneSpec scene;
    scene.columns = 15, scene.rows = 30, scene.pixelWidth = 300, scene.pixelHeight = 600;
    scene.areas.resize(4);
    scene.areas[3] = {.anchorX = 0, .anchorY = 0, .farX = 200, .farY = 100, .size = 10, .fill = 1, .cells = {}};
    fixtures::WriteMrg(root.path() / "dat" / "WSG2.dat", {{"0010", fixtures::BuildWsgScene(scene)}});
    Made<TQuen_SceneHandle> scenes;
    TKesh& screen = Start(3);
    TKesh_Fight& fight = the<TKesh_Fight>();
    const auto setUp = [&] {
        fight.setup.mode = 3;
        fight.setup.map = 19002;
        screen.setUpPending = screen.battleInfoReady = true;
        screen.BattleSetUpScene();
    };
    // The second set-up of a siege battleground reads the scene alone.
    screen.eventSceneFlag = 1;
    setUp();
    EXPECT_EQ(fight.CellAt(5, 6)->sceneUnit, 0);
    EXPECT_EQ(fight.fieldWidth, 300);
    EXPECT_EQ(screen.mapLayer, 3);
    screen.eventSceneFlag = 0;
    fight.fieldWidth = 0;
    setUp();
    EXPECT_EQ(fight.CellAt(5, 6)->sceneUnit, 1000);
    EXPECT_EQ(fight.fieldWidth, 300);
    screen.mapLayer = 0;
    screen.eventSceneFlag = 0;
}

TEST_F(BattleScreenBench, TheOpenFieldsSetUpScattersItsObjects) {
    TKesh& screen = Start(4);
    TKesh_Fight& fight = the<TKesh_Fight>();
    // A table whose every byte is 0: every band cell of an object line passes the draw and gets rough ground.
    const std::vector<uint8_t> table(65536, 0);
    fight.randomTable = &table;
    fight.highestCell = 40;
    for (int32_t r = 0; r <= 40; ++r)
        for (int32_t c = 0; c <= 40; ++c) *fight.Deploy(r, c) = {1, 0, 0, 1};
    fight.setup.mode = 4;
    screen.setUpPending = screen.battleInfoReady = true;
    screen.BattleSetUpScene();
    EXPECT_EQ(fight.Cell(20, 24).objectKind, 1);
    EXPECT_EQ(fight.Deploy(20, 24)->moveCost, 2);
    EXPECT_EQ(fight.Cell(22, 24).objectKind, 0);
    fight.randomTable = nullptr;
}

}  // namespace
