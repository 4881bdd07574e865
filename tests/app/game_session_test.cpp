// The game session: it alone makes the game stage's scene controller and managers, once each, frees
// them in the freeing order, and goes with the stage however the stage ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "housing/mirv_homehandle.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "support/test_stage_host.h"
#include "support/test_stage_host.h"
#include "support/wire_fake_socket.h"
#include "world/flash_drawers.h"
#include "world/monsters.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/vosk_draw.h"
#include "world/world_terrain.h"
#include "world/zor_body.h"
#include "world/zor_controlform_events.h"
#include "world/zor_directory.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

std::vector<std::string> Names(const std::vector<const char*>& names) { return {names.begin(), names.end()}; }

// Whether every session-owned global is there (or, with false, none is).
void ExpectManagers(bool there) {
    const bool found[] = {
        find<Tzor_SceneCtrl>() != nullptr,     find<WalkFinders>() != nullptr,       find<TFlashPicManager>() != nullptr,
        find<Tzor_PlayerManager>() != nullptr, find<Tzor_FactionManager>() != nullptr, find<Tzor_OrgManager>() != nullptr,
        find<Tzor_PartyManager>() != nullptr,  find<Tzor_ManManager>() != nullptr,   find<Tzor_Role>() != nullptr,
        find<Tzor_NPCManager>() != nullptr,    find<Tzor_ControlEvents>() != nullptr, find<Tzor_HunterManager>() != nullptr,
        find<Tzor_GroupManager>() != nullptr,  find<Tzor_MapCtrl>() != nullptr,      find<TVosk_objArray>() != nullptr,
        find<TVosk_EventPack>() != nullptr,    find<Tzor_GdItemManager>() != nullptr, find<Tzor_BodyManager>() != nullptr,
        find<Tmirv_homeHandle>() != nullptr,   find<Tmirv_HighLevelSkill>() != nullptr,
    };
    for (size_t i = 0; i < std::size(found); ++i) EXPECT_EQ(found[i], there) << "global " << i;
}

TEST(GameSessionLife, MakesEachManagerOnceAndFreesThemAllInTheFreeingOrder) {
    const std::vector<std::string> order = Names(GameSession::FreeingOrder());
    {
        GameSession session(std::optional<int32_t>(77));
        ExpectManagers(true);
        // The own character heads the list and the role carries its id.
        Tzor_ManManager& men = the<Tzor_ManManager>();
        ASSERT_NE(men.OwnCharacter(), nullptr);
        EXPECT_EQ(men.OwnCharacter()->id, 77);
        EXPECT_EQ(men.UsedCount(), 1);
        EXPECT_EQ(the<Tzor_Role>().id, 77);

        // What it owns comes in the freeing order: the scene controller last, the characters and the
        // role before the directories they name. Without the component catalogue or a data folder the
        // terrain and the interior handler may be missing; everything else is there.
        const auto at = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
        const std::vector<std::string> owned = Names(session.Owned());
        std::vector<long> places;
        for (const std::string& name : owned) places.push_back(at(name));
        EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
        for (const std::string& name : order) {
            if (name == "TVosk_Draw" || name == "TQuen_SceneHandle") continue;
            EXPECT_NE(std::find(owned.begin(), owned.end(), name), owned.end()) << name;
        }
        EXPECT_EQ(owned.back(), "Tzor_SceneCtrl");
        EXPECT_LT(at("Tzor_ManManager"), at("Tzor_PlayerManager"));
        EXPECT_LT(at("Tzor_Role"), at("Tzor_ManManager"));
        EXPECT_LT(at("Tzor_BodyManager"), at("Tzor_PlayerManager"));
    }
    ExpectManagers(false);
    EXPECT_EQ(find<TVosk_Draw>(), nullptr);

    // A bench that places the own character itself gets an empty list.
    GameSession bench(std::nullopt);
    EXPECT_EQ(the<Tzor_ManManager>().UsedCount(), 0);
}

// The stage wiring's ends over a stage controller with fake sockets.
struct SessionStage : ::testing::Test {
    WireFakeLink link;
    TestStageHost host;
    Tzor_StageCtrl* stage = nullptr;
    void SetUp() override {
        make<Tzor_Commute>(link.Factory());
        host.makeScene = StartGameSession;
        host.freeScene = EndGameSession;
        stage = &make<Tzor_StageCtrl>();
        stage->LeaveStage();  // login
        stage->ownCharacterId = 4242;
        stage->nextStage = Tzor_StageCtrl::Game;
    }
    void TearDown() override {
        destroy<Tzor_StageCtrl>();
        EndGameSession();
    }
};

TEST_F(SessionStage, EachGameStageHasItsOwnSessionAndShutdownEndsIt) {
    stage->LeaveStage();
    ASSERT_NE(find<GameSession>(), nullptr);
    EXPECT_EQ(the<Tzor_Role>().id, 4242);
    EXPECT_EQ(the<Tzor_ManManager>().OwnCharacter()->id, 4242);

    // The hand-over's re-entry ends the session and starts the next one: one role, fresh.
    the<Tzor_Role>().quizEventFlag = 1;
    stage->nextStage = Tzor_StageCtrl::Game;
    stage->LeaveStage();
    EXPECT_EQ(the<Tzor_Role>().quizEventFlag, 0);
    EXPECT_EQ(the<Tzor_ManManager>().UsedCount(), 1);

    // Leaving for the exit stage frees it.
    stage->LeaveStage();
    EXPECT_EQ(find<GameSession>(), nullptr);
    ExpectManagers(false);

    // So does the controller going while the game stage runs (shutdown), with the builder.
    destroy<Tzor_StageCtrl>();
    make<Tzor_Commute>(link.Factory());
    stage = &make<Tzor_StageCtrl>();
    stage->LeaveStage();
    stage->nextStage = Tzor_StageCtrl::Game;
    stage->LeaveStage();
    ASSERT_NE(find<GameSession>(), nullptr);
    destroy<Tzor_StageCtrl>();
    EXPECT_EQ(find<GameSession>(), nullptr);
    EXPECT_EQ(find<Tzor_MsgSender>(), nullptr);
    ExpectManagers(false);
}

}  // namespace
