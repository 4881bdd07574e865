// Services through the app's wiring. An event battle: the app's wiring: the request names the roaming monster that met the player,
// the battle start hands the war record's outcome events to the event engine, and the server's outcome
// answers them.
#include <gtest/gtest.h>

#include <string>

#include "../ui/ui_fixture.h"
#include "app/event_wiring.h"
#include "app/services_wiring.h"
#include "base/bytes.h"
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
#include "trade/windows/vosk_zonestoreresform.h"
#include "ui/form_instance.h"
#include "support/captured_notices.h"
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
    RequestEventBattle(*scene, 5, 7);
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
    RequestEventBattle(*scene, 5, 8);
    EXPECT_EQ(TKesh::Request().optionA, 0);
}

TEST_F(BattlePrepBench, OutcomeEventsOfTheWarRecordRunOnTheServersOutcome) {
    RequestEventBattle(*scene, 5, 7);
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
    RequestEventBattle(*scene, 5, 7);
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
    WireEventEngine();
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

// The headquarters NPC's materials service (37) through the scene effect and the app's window openers:
// the window's buttons set the four quantities, the buy button checks the money and sends one request,
// and either button ends the effect that the window held.
struct HqMaterialsBench : uitest::UiBench {
    ScopedWindowOpeners openers;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender{5000u};
    Made<Tzor_Role> role;
    Made<Tzor_SceneCtrl> scene;
    Made<TVosk_EventPack> pack;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    Tzor_StageCtrl stage;
    HqMaterialsBench() {
        WireServices();
        WireEventEngine();
    }
    ~HqMaterialsBench() override {
        if (auto* w = find<TVosk_ZoneStoreResForm>()) CloseFormLater(w);
        manager->ProcessQueues();
        TheEffectHooks() = EffectHooks{};
        TheServiceHooks() = ServiceHooks{};
    }
    // The NPC's effect: service 37 of the scene-effect runner.
    void RunService() {
        TVosk_Effect& e = scene->AddEffect(nullptr);
        e.kind = 19;
        e.number = 37;
        scene->RunEffect();
    }
    // A press and release on the window's control at (x, y) of its client area.
    void Press(int32_t x, int32_t y) {
        const int32_t sx = 290 + 8 + x, sy = 85 + 8 + y;
        Advance(300);
        Frame(sx, sy);
        manager->MouseDown(0, LeftButton, sx, sy);
        manager->MouseUp(0, LeftButton, sx, sy);
        manager->ProcessQueues();
    }
    void Raise(int32_t row) { Press(126, 40 + 20 * row - 1); }
    void Lower(int32_t row) { Press(206, 40 + 20 * row - 1); }
    void BuyButton() { Press(130, 295); }
    void CloseButton() { Press(231, 13); }
    std::vector<std::string> Sent() {
        auto out = state.Outgoing();
        commute->ClearSendLists();
        return out;
    }
};

TEST_F(HqMaterialsBench, TheServiceOpensTheWindowWhoseButtonsBuyInStepsAndEndTheEffect) {
    Tzor_Form* other = ShownWindow(0, 0, 40, 40);
    RunService();
    auto* w = find<TVosk_ZoneStoreResForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible);
    EXPECT_TRUE(manager->IsOutsideModal(other));  // modal: the rest of the screen takes no press
    EXPECT_FALSE(manager->IsOutsideModal(w));
    EXPECT_TRUE(scene->effectRunning);  // held until a button ends it
    Lower(0);  // a quantity of 0 stays 0
    EXPECT_EQ(w->quantities[0], 0);
    Raise(0);
    Raise(0);
    Raise(2);
    Raise(3);
    Lower(3);
    EXPECT_EQ(w->quantities, (std::array<int32_t, 4>{20000, 0, 10000, 0}));
    EXPECT_EQ(w->total, 30000);
    // One unit of money short: refused, the window and the effect stay.
    role->StoreAttr(60, 29999);
    BuyButton();
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"金钱不足"}));
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(find<TVosk_ZoneStoreResForm>(), w);
    EXPECT_TRUE(scene->effectRunning);
    // Enough: stone (2) and steel (3) with their quantities in one request; the window goes.
    role->StoreAttr(60, 30000);
    BuyButton();
    std::string expected{char(147), char(15), char(2)};
    bytes::PutI32(expected, 20000);
    expected.push_back(char(3));
    bytes::PutI32(expected, 10000);
    EXPECT_EQ(Sent(), (std::vector<std::string>{expected}));
    EXPECT_EQ(find<TVosk_ZoneStoreResForm>(), nullptr);
    EXPECT_FALSE(scene->effectRunning);
    EXPECT_FALSE(manager->IsOutsideModal(other));

    // A new visit starts from zero; the close button sends nothing, buying nothing sends the bare request.
    RunService();
    ASSERT_NE(find<TVosk_ZoneStoreResForm>(), nullptr);
    EXPECT_EQ(the<TVosk_ZoneStoreResForm>().total, 0);
    CloseButton();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<TVosk_ZoneStoreResForm>(), nullptr);
    EXPECT_FALSE(scene->effectRunning);
    RunService();
    BuyButton();
    EXPECT_EQ(Sent(), (std::vector<std::string>{std::string{char(147), char(15)}}));
    EXPECT_FALSE(scene->effectRunning);
}

}  // namespace
