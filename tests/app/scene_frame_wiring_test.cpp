// The scene controller's frame as the client runs it against the practice server: the overnight rest
// and its finished request, the pointer's timed actions, the event pointer over a door and the team
// follower that fires no objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "road_fixture.h"

#include "account/zor_dialogs.h"
#include "app/mouse_routing.h"
#include "base/frametick.h"
#include "handlers/routing.h"
#include "hud/zor_commandform.h"
#include "player/zor_role.h"
#include "support/event_writer.h"
#include "ui/zor_cursor.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

struct SceneFrameRoad : GameRoad {
    std::vector<std::string> serverLines;
    std::unique_ptr<Made<Tzor_Cursor>> cursor;

    void EnterGame() {
        server.log = [this](const std::string& line) { serverLines.push_back(line); };
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
        cursor = std::make_unique<Made<Tzor_Cursor>>();
        WirePointerHooks(**cursor);
    }
    void TearDown() override {
        cursor.reset();
        GameRoad::TearDown();
    }
    size_t ServerSaw(const std::string& what) const {
        return size_t(std::count_if(serverLines.begin(), serverLines.end(),
                                    [&](const std::string& l) { return l.find(what) != std::string::npos; }));
    }
    // A trigger area in the scene's event objects at the 48-pixel cell, whose one event starts a
    // practice at the spot (an effect that stays running).
    void AddShrine(int32_t cellX, int32_t cellY) {
        using namespace fixtures;
        ASSERT_TRUE(the<TVosk_EventPack>().ReadTables(
            EventTables({EventRecord(1, {}, {0})}, {}, {EffectNumber(20, 1)})));
        auto& objects = the<TVosk_objArray>();
        objects.ClearAll();
        ASSERT_TRUE(objects.ReadObjects(ObjectEntry(
            "WorldMap", {{.slot = 9, .x = cellX, .y = cellY, .npcNumber = 1, .name = "Shrine", .type = 0, .events = {0}}})));
    }
    // One frame after the clock jumped (the manual clock stands still between frames otherwise).
    void FrameAfter(uint32_t ms) {
        clock.Advance(ms);
        Frame();
    }
};

TEST_F(SceneFrameRoad, OvernightRestFillsTheVitalsEarlyAndReportsItsEndOnce) {
    EnterGame();
    Tzor_Role& role = the<Tzor_Role>();
    role.StoreAttr(21, 3000);
    role.StoreAttr(22, 100);
    role.StoreAttr(23, 3000);
    role.StoreAttr(24, 100);
    // The server's rest message (95, kind 1) through the routing table, as it arrives.
    ASSERT_TRUE(DispatchGuarded(95, std::string{char(1), char(1)}));
    ASSERT_TRUE(RestActive && RestRegenActive);
    // The gain grows with the time since the rest began: full a good while before the 15 s are up.
    for (int i = 0; i < 20; ++i) FrameAfter(300);
    EXPECT_LT(FrameTick - the<Tzor_SceneCtrl>().restStartTick, 7000u);
    EXPECT_EQ(role.Attr(22), 3000);
    EXPECT_EQ(role.Attr(24), 3000);
    EXPECT_TRUE(RestRegenActive);
    EXPECT_EQ(ServerSaw("type 87/2"), 0u);
    FrameAfter(9000);
    EXPECT_FALSE(RestRegenActive);
    RunUntil([] { return false; }, 10);
    EXPECT_EQ(ServerSaw("type 87/2"), 1u);  // the rest-finished request, once
}

// The paid rest's question (139) answered yes: the acceptance goes out once; a shop opened from the
// headquarters dialogue is reported before it, once.
TEST_F(SceneFrameRoad, APaidRestAcceptedSendsTheAcceptanceAfterThePendingShop) {
    EnterGame();
    // The shared confirmation dialog the question is asked in.
    const bool madeAsk = !find<Tzor_OKCancelForm>();
    if (madeAsk) windows->AddForm(&make<Tzor_OKCancelForm>());
    ASSERT_TRUE(DispatchGuarded(139, std::string{char(60), 0, 0, 0}));
    the<Tzor_OKCancelForm>().OKClick();
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(ServerSaw("type 87/1"), 1u);
    EXPECT_EQ(ServerSaw("type 163/15"), 0u);

    Tzor_CommandForm& panel = the<Tzor_CommandForm>();
    panel.pendingItem = 58204;
    panel.pendingItemUses = 3;
    ASSERT_TRUE(DispatchGuarded(139, std::string{char(60), 0, 0, 0}));
    the<Tzor_OKCancelForm>().OKClick();
    RunUntil([this] { return ServerSaw("type 87/1") == 2u; }, 100);
    EXPECT_EQ(ServerSaw("type 163/15"), 1u);
    EXPECT_EQ(ServerSaw("type 87/1"), 2u);
    EXPECT_EQ(panel.pendingItem, 0);
    const auto shop = std::find_if(serverLines.begin(), serverLines.end(),
                                   [](const std::string& l) { return l.find("type 163/15") != std::string::npos; });
    const auto rest = std::find_if(shop, serverLines.end(),
                                   [](const std::string& l) { return l.find("type 87/1") != std::string::npos; });
    EXPECT_NE(rest, serverLines.end()) << "the acceptance follows the shop's report";
    if (madeAsk) windows->RemoveForm(find<Tzor_OKCancelForm>()), destroy<Tzor_OKCancelForm>();
}

TEST_F(SceneFrameRoad, ATimedPracticeEndsAtItsLimitAndTellsTheServer) {
    EnterGame();
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    // Mode 47 (practice at the pointer) runs 360 s, started as the pointer starts it.
    (*cursor)->LoadModeCursor(2, 47, "cursor\\cur001.ani");
    ASSERT_TRUE(scene.actionFlag);
    FrameAfter(359'000);
    EXPECT_TRUE(scene.actionFlag);
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(ServerSaw("type 152/6"), 0u);
    FrameAfter(2000);
    EXPECT_FALSE(scene.actionFlag);
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(ServerSaw("type 152/6"), 1u);
}

TEST_F(SceneFrameRoad, RestingAtThePointerRestoresTheVitalsOverItsLimit) {
    EnterGame();
    Tzor_Role& role = the<Tzor_Role>();
    role.StoreAttr(21, 1500);
    role.StoreAttr(22, 0);
    (*cursor)->LoadModeCursor(2, 60, "cursor\\cur001.ani");
    FrameAfter(980);  // a frame is 20 ms: 1000 ms since the start, 1500 × 1000 / 15000
    EXPECT_EQ(role.Attr(22), 100);
    FrameAfter(980);
    EXPECT_EQ(role.Attr(22), 300);
}

TEST_F(SceneFrameRoad, ThePointerShowsTheEventPictureOverATriggerAreaOnly) {
    EnterGame();
    AddShrine(20, 20);
    auto& windows = the<Tzor_MenuHandler>();
    const auto& map = the<Tzor_MapCtrl>();
    windows.pointerX = 20 * 48 + 8 - map.viewX;
    windows.pointerY = 20 * 48 + 8 - map.viewY;
    Frame();
    EXPECT_TRUE(the<Tzor_SceneCtrl>().eventPointer);
    EXPECT_EQ((*cursor)->mode, 4);
    windows.pointerX -= 200;
    Frame();
    EXPECT_EQ((*cursor)->mode, 0);
    EXPECT_FALSE(the<Tzor_SceneCtrl>().practiceFlag);  // the own character stands elsewhere
}

TEST_F(SceneFrameRoad, ATeamFollowerFiresNoObjectsItStandsOn) {
    EnterGame();
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    Tzor_Man& own = *the<Tzor_ManManager>().OwnCharacter();
    Tzor_Player* record = own.Player();
    ASSERT_NE(record, nullptr);
    // In a party that another character leads, standing on a shrine.
    record->partyId = 7;
    auto& parties = the<Tzor_PartyManager>();
    parties.GetParty(parties.AddParty(7))->leaderId = own.id + 1;
    AddShrine(own.x / 48, own.y / 48);
    RunUntil([] { return false; }, 5);
    EXPECT_FALSE(scene.practiceFlag);
    EXPECT_EQ(scene.queuedEffects, 0u);
    // Leading it, the shrine's practice starts.
    parties.GetParty(parties.IndexOfParty(7))->leaderId = own.id;
    EXPECT_TRUE(RunUntil([&] { return scene.practiceFlag; }, 5));
}

}  // namespace
