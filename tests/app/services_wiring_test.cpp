// Services through the app's wiring. An event battle: the app's wiring: the request names the roaming monster that met the player,
// the battle start hands the war record's outcome events to the event engine, and the server's outcome
// answers them.
#include <gtest/gtest.h>

#include <string>

#include "app/event_wiring.h"
#include "app/services_wiring.h"
#include "base/frametick.h"
#include "base/global.h"
#include "battle/battle_prep.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_services.h"
#include "featurewin/npc_services.h"
#include "handlers/routing.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "support/scoped_window_openers.h"
#include "support/wire_fake_socket.h"
#include "world/monsters.h"
#include "world/scene_events/vosk_effects.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

struct BattlePrepBench : ::testing::Test {
    ScopedWindowOpeners openers;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender{5000u};
    Made<Tzor_Role> role;
    Made<Tzor_SceneCtrl> scene;
    Made<TVosk_EventPack> pack;
    Made<TVosk_objArray> objects{TVosk_objArray::NoArchives{}};
    Made<Tzor_HunterManager> hunters;
    void SetUp() override {
        FrameTick = 10'000;
        WireServices();
        TVosk_War& w = pack->effects[5].war;
        w.battleNumber = 0;
        w.enemies = {{301, "a", 2, 3, 1}};
        w.outcome1Event = 11;
        w.outcome0Event = 12;
        role->StoreAttr(43, 100000);
        TVosk_Object& monster = objects->At(7);
        monster.npcNumber = 60001;
        monster.objType = 3;
        monster.name = "wolf";
    }
    void TearDown() override {
        TheBattlePrepHooks() = BattlePrepHooks{};
        TheServiceHooks() = ServiceHooks{};
        if (find<TKesh_Fight>()) destroy<TKesh_Fight>();
    }
};

TEST_F(BattlePrepBench, MonsterBattleRequestNamesTheMonsterThatMetThePlayer) {
    hunters->FCurrentId = 42;
    scene->RequestEventBattle(5, 7);
    EXPECT_EQ(TKesh::Request().optionA, 2);
    const std::string sent = state.LastOutgoing();
    // [48], target, six option bytes, battleground, seed, effect index, then the item value.
    ASSERT_GE(sent.size(), 23u);
    EXPECT_EQ(uint8_t(sent[0]), 48);
    EXPECT_EQ(uint8_t(sent[19]), 5);
    EXPECT_EQ(uint8_t(sent[21]), 42);
    EXPECT_EQ(uint8_t(sent[22]), 0);

    // A plain trigger object asks without the monster flag.
    objects->At(8).npcNumber = 1;
    objects->At(8).objType = 0;
    scene->RequestEventBattle(5, 8);
    EXPECT_EQ(TKesh::Request().optionA, 0);
}

TEST_F(BattlePrepBench, OutcomeEventsOfTheWarRecordRunOnTheServersOutcome) {
    scene->RequestEventBattle(5, 7);
    const auto answer = AnswerBattleRequest(state.LastOutgoing(), 3313);
    ASSERT_EQ(answer.size(), 1u);
    RouteMessage(209, answer[0].substr(1));
    EXPECT_EQ(pack->outcomeYes, 11);
    EXPECT_EQ(pack->outcomeNo, 12);
    EXPECT_TRUE(pack->FWaitResult);
    // Outcome 1 (won) runs the first event and ends the wait.
    ASSERT_GE(pack->events.size(), 13u);
    pack->eventCount = 13;
    RouteMessage(129, std::string(1, char(1)));
    EXPECT_FALSE(pack->FWaitResult);
}

TEST_F(BattlePrepBench, WarWithoutOutcomeEventsDoesNotWait) {
    pack->effects[5].war.outcome1Event = -1;
    pack->effects[5].war.outcome0Event = -1;
    scene->RequestEventBattle(5, 7);
    RouteMessage(209, AnswerBattleRequest(state.LastOutgoing(), 3313).at(0).substr(1));
    EXPECT_FALSE(pack->FWaitResult);
    EXPECT_EQ(pack->outcomeYes, -1);
}

// The stable keeps or gives a horse by what walks with the own character.
TEST_F(BattlePrepBench, StableServicesFollowTheOwnCharactersMount) {
    Made<Tzor_ManManager> men;
    men->ownId = 1;
    men->AddMan(1);
    const auto sentAfter = [&](int32_t service) {
        commute->ClearSendLists();
        RunNpcService(service);
        const auto out = state.Outgoing();
        return out.empty() ? std::string() : out.back().substr(0, 2);
    };
    EXPECT_EQ(sentAfter(68), "");  // no horse to stable
    EXPECT_EQ(sentAfter(67), std::string({char(159), char(3)}));
    men->FindMan(1)->SetHorse(1);
    EXPECT_EQ(sentAfter(67), "");  // a horse already follows
    EXPECT_EQ(sentAfter(68), std::string({char(159), char(4)}));
}

// The famous-fighter service's fifth choice cancels the step the script queued behind it; the one after
// that still runs.
TEST_F(BattlePrepBench, FifthFighterChoiceDropsTheNextEffectToo) {
    Tzor_StageCtrl stage;
    WireEventEngine(stage);
    for (int32_t number : {37, 1, 2}) {
        TVosk_Effect& e = scene->AddEffect(nullptr);
        e.kind = 27;
        e.number = number;
        e.parameter = number == 37 ? 5 : 99;
    }
    scene->RunEffect();
    ASSERT_EQ(scene->Effects.size(), 1u);
    EXPECT_EQ(scene->Effects[0]->number, 2);
    EXPECT_FALSE(scene->effectRunning);
    TheEffectHooks() = EffectHooks{};
}

}  // namespace
