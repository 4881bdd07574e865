// The pointer's skill work and the automatic-work copy as the client wires them: the held tool is
// checked against the bag before each start, the work-step reports go to the server, the tool's
// gathering kind sets the step time, and the stage keeps (and drops) the role's automatic work.
#include <gtest/gtest.h>

#include "app/role_host.h"
#include "app/scene_host.h"
#include "crafts/gathering_work.h"
#include "base/gbk.h"
#include "player/zor_items.h"
#include "routing_fixture.h"
#include "support/table_writer.h"
#include "world/scene_change_effect.h"

#include "app/helper_host.h"
#include "app/resume_activity.h"
#include "app/itemuse_wiring.h"
#include "app/scene_wiring.h"
#include "base/bytes.h"
#include "features/stalls/vosk_work.h"
#include "player/item_use_frame.h"
#include "handlers/helpers.h"
#include "handlers/routing.h"
#include "handlers/scene.h"
#include "support/test_stage_host.h"
#include "support/worldmap_writer.h"
#include "world/vosk_draw.h"
#include "world/zor_directory.h"

namespace routing {
namespace {

struct GatheringPointer : RoutingBench {
    void SetUp() override {
        RoutingBench::SetUp();
        InstallRoleHost();
        InstallSceneHost();
        WirePointerHooks(*cursor);
        WireGatheringPointer(*cursor);
        role->attrs[22] = 100;
        // The tools are kept on the tools' bag page (kind 20).
        Tzor_ItemTable& table = make<Tzor_ItemTable>();
        int32_t row = 1;
        for (uint16_t item : {45001, 45007, 45010, 45014})
            table.SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(item, "tool", 20, 10, 1)));
    }
    void TearDown() override {
        UninstallSceneHost();
        UninstallRoleHost();
        destroy<Tzor_ItemTable>();
        RoutingBench::TearDown();
    }
    void ToolInBag(uint16_t item, uint16_t value, uint8_t uses) {
        ASSERT_EQ(role->PageOfItem(item), 3);
        BagPage& page = role->Page(3);
        page.length = 1;
        page.slots[0] = InventorySlot{};
        page.slots[0].item = item;
        page.slots[0].value = value;
        page.slots[0].uses = uses;
        page.slots[0].present = 1;
    }
    // The work requests (160, sub-code 32) sent so far: action, mode, value, item, uses.
    std::vector<std::string> WorkReports() {
        std::vector<std::string> out;
        for (const std::string& m : Sent()) {
            if (m.size() < 16 || uint8_t(m[0]) != 160 || uint8_t(m[1]) != 32) continue;
            auto word = [&](size_t at) { return std::to_string(uint8_t(m[at]) | uint8_t(m[at + 1]) << 8); };
            out.push_back(std::to_string(uint8_t(m[6])) + " " + std::to_string(uint8_t(m[7])) + " " + word(10) +
                          " " + word(12) + " " + std::to_string(uint8_t(m[14])));
        }
        return out;
    }
    bool Noticed(const std::string& text) const {
        for (const auto& n : notes->notices)
            if (n.text == text) return true;
        return false;
    }
};

TEST_F(GatheringPointer, AToolStillInTheBagStartsWorkWithItsBagValues) {
    ToolInBag(45010, 77, 9);
    role->workTool = 45010;
    role->workToolValue = 1, role->workToolUses = 1;  // stale: the bag's slot decides
    ASSERT_TRUE(cursor->StartSkillWork(1));
    EXPECT_EQ(cursor->mode, 22);
    EXPECT_EQ(role->workToolValue, 77);
    EXPECT_EQ(role->workToolUses, 9);
    ASSERT_EQ(WorkReports().size(), 1u);
    EXPECT_EQ(WorkReports()[0].substr(0, 2), "1 ");
    EXPECT_NE(WorkReports()[0].find("77 45010 9"), std::string::npos) << WorkReports()[0];
}

TEST_F(GatheringPointer, AToolGoneFromTheBagReportsTheStopAndClearsThePointersWork) {
    role->workTool = 45001;
    cursor->workKind = 2;
    cursor->toolSubKind = 2;
    EXPECT_FALSE(cursor->StartSkillWork(1));
    EXPECT_TRUE(Noticed("取消做技能"_gbk));
    ASSERT_EQ(WorkReports().size(), 1u);
    EXPECT_EQ(WorkReports()[0].substr(0, 2), "3 ");
    EXPECT_EQ(cursor->workKind, 0);
    EXPECT_EQ(cursor->toolSubKind, 0);
}

TEST_F(GatheringPointer, TheCombinePointerLightsUpOnlyOverTheNpcKindsItsItemIsMadeAt) {
    const struct {
        uint16_t item, npc;  // npc 0: a character, not an NPC, under the pointer
        int32_t mode;
    } table[] = {{45003, 41010, 24}, {45003, 41055, 24}, {45003, 41001, 23}, {45013, 41026, 24},
                 {45013, 41037, 23}, {45012, 41037, 24}, {45022, 41029, 24}, {45003, 0, 23}};
    for (auto row : table) {
        role->BeginCombineTargeting(row.item, 7, 30);
        ASSERT_EQ(cursor->mode, 23) << row.item;
        RecObject under(row.npc ? Tzor_MapObject::Kind::Npc : Tzor_MapObject::Kind::Character);
        under.npcKind = row.npc;
        windows->SetUnderPointer(&under);
        cursor->Tick();
        EXPECT_EQ(cursor->mode, row.mode) << row.item << " over " << row.npc;
        // Moving off the NPC dims it again.
        windows->SetUnderPointer(nullptr);
        cursor->Tick();
        EXPECT_EQ(cursor->mode, 23) << row.item;
        cursor->CancelAction();
        role->combineItem = 0;
    }
}

TEST_F(GatheringPointer, ABookIsReadAgainOnlyFiveSecondsAfterTheReadingPointerShowed) {
    const ItemUseHooks before = Tzor_ItemUse::Hooks();
    WireItemUse();
    Tzor_ItemUse::State() = ItemUseState{};
    the<Tzor_ItemTable>().SetRecord(9, fixtures::ItemRecordBytes(fixtures::MakeItem(35041, "book", 25, 10, 1)));
    role->StoreAttr(26, 30);  // spirit enough to read
    ASSERT_EQ(role->PageOfItem(35041), 3);
    role->AddItem(35041, 0, 0, 1);
    auto studies = [&] {  // study requests (96) sent so far
        const std::vector<std::string> sent = Sent();
        return std::count_if(sent.begin(), sent.end(), [](const std::string& m) { return !m.empty() && uint8_t(m[0]) == 96; });
    };
    auto reads = [&] {
        const auto before = studies();
        Tzor_ItemUse::UseBagItem(*role, 3, 0);
        return studies() - before;
    };
    FrameTick = 100000;
    EXPECT_EQ(reads(), 1);  // the first book of the run
    FrameTick = 104000;
    EXPECT_EQ(reads(), 0);  // the reading pointer showed 4 s ago
    FrameTick = 105001;
    EXPECT_EQ(reads(), 1);
    Tzor_ItemUse::Hooks() = before;
    Tzor_ItemUse::State() = ItemUseState{};
}

TEST_F(GatheringPointer, TheTakenToolsKindSetsTheWorkStepTime) {
    const struct {
        uint16_t tool;
        int32_t subKind;
        uint32_t limit;
    } table[] = {{45001, 2, 8000}, {45010, 1, 5000}, {45007, 3, 5000}, {45014, 5, 5000}};
    for (auto row : table) {
        ToolInBag(row.tool, 1, 5);
        role->BeginToolWork(row.tool, 1, 5);
        const int32_t subKind = TheSceneHost().PointerToolSubKind();
        EXPECT_EQ(subKind, row.subKind) << row.tool;
        EXPECT_EQ(Tzor_SceneCtrl::TimedActionLimit(22, subKind, false), row.limit) << row.tool;
        role->CancelToolWork();
    }
}

// Automatic work started by a click at a tree is kept by the stage when the link ends (automatic
// reconnection on) and taken up by the next login's scene-ready message: the role gets its work back
// and the work request goes out again for the same tree; a stop of the work forgets it.
struct SavedGathering : GatheringPointer {
    TestStageHost host;
    Made<Tzor_PlayerManager> players;
    Made<TVosk_Work> work;
    TVosk_Draw* terrain = nullptr;
    bool closed = false;
    void SetUp() override {
        GatheringPointer::SetUp();
        // A terrain of the bench's data folder with the map catalogue only.
        const fixtures::CatalogueFiles catalogue = fixtures::Catalogue({});
        fixtures::WriteWorldMapBase(dir.path(), {{"pic/Comt2.Pos", catalogue.positions}, {"pic/S02.pak", catalogue.records}});
        terrain = &make<TVosk_Draw>();
        host.autoReconnectOn = [] { return true; };
        host.captureAutoActivity = [] { return SaveActivity(); };
        host.closeMainWindow = [this] { closed = true; };
        InstallHelperHost(nullptr);
        WireSceneHandlers(*stage);
        OwnAtTheTree();
        the<Tzor_MapCtrl>().viewX = 7200, the<Tzor_MapCtrl>().viewY = 2500;
    }
    void TearDown() override {
        SceneHooks() = {};
        TheSceneChangeEffectHooks() = {};
        UninstallHelperHost();
        HelperState() = {};
        destroy<TVosk_Draw>();
        GatheringPointer::TearDown();
    }
    // Map 1000's first tree area holds (7600, 2800); the own character stands beside it.
    void OwnAtTheTree() {
        men->ownId = role->id;
        Tzor_Man* own = men->GetMan(men->AddMan(role->id));
        own->mapNumber = 1000;
        own->x = 7600, own->y = 2760;
        if (players->IndexOfId(role->id) < 0) players->AddPlayer(role->id);
    }
    // The work requests (type 90) sent so far: action, kind, area and tool.
    std::vector<std::string> Gathers() {
        std::vector<std::string> out;
        for (const std::string& m : Sent())
            if (m.size() >= 10 && uint8_t(m[0]) == 90)
                out.push_back(std::to_string(uint8_t(m[5])) + " " + std::to_string(uint8_t(m[6])) + " " +
                              std::to_string(uint8_t(m[7])) + " " + std::to_string(uint8_t(m[8]) | uint8_t(m[9]) << 8));
        return out;
    }
    void StartAtTheTree() {
        ToolInBag(45010, 77, 9);
        role->BeginToolWork(45010, 77, 9);  // the tool taken from the bag
        ASSERT_TRUE(terrain->workPickMode) << "an armed tool has the terrain pick the work area";
        // What the terrain's pick and the pointer leave with the pointer over the tree.
        terrain->pickedWorkKind = 1;
        cursor->SetMode(21);
        windows->MouseDown(0, 0, 400, 300);
        ASSERT_EQ(role->autoWorkKind, 4);
        std::string working;
        bytes::PutI32(working, role->id);
        working += std::string{char(5), char(0)};
        RouteMessage(130, working);  // the character is seen working
    }
};

TEST_F(SavedGathering, WorkSavedWhenTheLinkEndsGoesOnWhenTheNextSceneIsReady) {
    StartAtTheTree();
    EXPECT_EQ(Gathers(), std::vector<std::string>{"1 1 1 45010"});
    stage->OnLinkDisconnect();
    EXPECT_TRUE(closed);
    EXPECT_EQ(HelperState().resumeKind, 2);
    EXPECT_EQ(HelperState().resumeItem, 45010);

    // The next login: a new role with its bag, a new link, the scene loading.
    destroy<Tzor_Role>();
    role = &make<Tzor_Role>();
    role->id = 5001;
    role->attrs[22] = 100;
    destroy<Tzor_MsgSender>();
    destroy<Tzor_Commute>();
    make<Tzor_Commute>(link.Factory());
    make<Tzor_MsgSender>(FrameTick);
    ToolInBag(45010, 77, 9);
    terrain->pickedWorkKind = -1;
    scene->ChangeScene(1000);
    RouteMessage(49, "");
    EXPECT_EQ(std::tuple(role->autoWorkKind, role->autoMode, role->areaKind, role->targetX, role->targetY, role->autoTool),
              std::tuple(4, 2, 1, 7600, 2800, 45010));
    EXPECT_EQ(Gathers(), std::vector<std::string>{"1 1 1 45010"});
    EXPECT_EQ(cursor->mode, 22);
}

TEST_F(SavedGathering, AStopForgetsTheSavedWork) {
    StartAtTheTree();
    ASSERT_EQ(HelperState().resumeItem, 45010);
    role->ContinueOrStopAutoWork(false);  // the player's own click
    EXPECT_EQ(HelperState().savedWork, Tzor_Role::AutoWork{});
    EXPECT_EQ(HelperState().resumeItem, 0);
    // Still seen working when the link ends: the gathering is saved, the stopped automatic work is not.
    stage->OnLinkDisconnect();
    EXPECT_EQ(HelperState().resumeKind, 2);
    EXPECT_EQ(HelperState().savedWork, Tzor_Role::AutoWork{});
}

TEST_F(SavedGathering, ADoorTakenWhileWorkingForgetsTheSavedWork) {
    StartAtTheTree();
    ASSERT_NE(HelperState().savedWork, Tzor_Role::AutoWork{});
    TVosk_Effect door;
    door.kind = 3;
    door.targetMap = 2000;
    door.cellX = 2, door.cellY = 3;
    scene->AddEffect(nullptr) = door;
    scene->RunEffect();
    EXPECT_EQ(HelperState().savedWork, Tzor_Role::AutoWork{});
    EXPECT_EQ(HelperState().resumeItem, 0);
}

}  // namespace
}  // namespace routing
