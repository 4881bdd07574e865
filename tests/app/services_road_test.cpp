// The practice server's side of the services and the battle start it answers an event battle with: the
// client's request goes out, the 209 comes back, and the war record's enemies and camps end in the set-up.
#include <gtest/gtest.h>

#include <string>

#include "app/services_wiring.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "battle/battle_prep.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_catalogue.h"
#include "devserver/practice_services.h"
#include "featurewin/npc_services.h"
#include "battle/handlers/battle_start.h"
#include "handlers/routing.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/scoped_window_openers.h"
#include "support/wire_fake_socket.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// A whole request is eight bytes: the type 155, the sub-type and six bytes of payload.
std::string Teleport(uint8_t sub) { return std::string{char(155), static_cast<char>(sub), 1, 2, 3, 4, 5, 6}; }

// The second argument of Decode is the game master grant. Sub-type 57 is refused without it, and a
// request cut to six bytes is dropped even with it. Sub-type 41 needs neither the grant nor a
// payload.
TEST(PracticeServices, TeleportOnlyForGrantedGameMasters) {
    const PracticeCatalogue catalogue = MakePracticeCatalogue();
    EXPECT_EQ(catalogue.Decode(Teleport(57), false).kind, CatalogueVerdict::Kind::Refused);
    EXPECT_EQ(catalogue.Decode(Teleport(57), true).kind, CatalogueVerdict::Kind::Taken);
    EXPECT_EQ(catalogue.Decode(Teleport(57).substr(0, 6), true).kind, CatalogueVerdict::Kind::Dropped);
    EXPECT_EQ(catalogue.Decode(Teleport(41).substr(0, 2), false).kind, CatalogueVerdict::Kind::Taken);
}

// Members are built in this order and destroyed in reverse: the link must exist before the commute
// that takes its factory, and the commute before the view that refers to it.
struct RoadBench : ::testing::Test {
    ScopedWindowOpeners openers;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender{5000u};
    Made<Tzor_Role> role;
    Made<Tzor_SceneCtrl> scene;
    Made<TVosk_EventPack> pack;
    void SetUp() override {
        FrameTick = 10'000;
        WireServices();
        // Effect 5 is the event battle the tests ask for; its index travels in the request and
        // selects this record again when the answer is handled.
        TVosk_War& w = pack->effects[5].war;
        w.battleNumber = 480200;
        w.sideByte = 1;
        w.enemies = {{301, "a", 2, 3, 2}, {302, "b", 4, 5, 3}};
        w.status.settings = {{1, 21, 0, 0, 0}};
        role->StoreAttr(43, 100000);  // enough experience for every enemy
    }
    void TearDown() override {
        // The hooks are global and outlive the fixture, so they go back to empty here. The fight
        // is made by the battle start and not by a member, so it has to be destroyed by hand, if
        // the test got that far.
        TheBattlePrepHooks() = BattlePrepHooks{};
        TheServiceHooks() = ServiceHooks{};
        if (find<TKesh_Fight>()) destroy<TKesh_Fight>();
    }
    // The client's battle request for the effect, as the server receives it.
    std::string Request(uint16_t effect) {
        // Builds the request through the real sender and takes the bytes off the fake link, so
        // client encoding and server decoding are tested against each other.
        Tzor_MsgSender::BattleSetup s;
        s.kind = 1;
        s.optionA = 1;
        s.mode = 14;
        s.battlegroundId = 480200;
        sender->SendBattleRequest(0, s, effect, 0);
        return state.LastOutgoing();
    }
};

TEST_F(RoadBench, EventBattleAnsweredWith209LeavesTheWarRecordInTheSetUp) {
    const auto answer = AnswerBattleRequest(Request(5), 3313);
    ASSERT_EQ(answer.size(), 1u);
    ASSERT_EQ(uint8_t(answer[0][0]), 209);
    // The first byte is the message type, which the router takes separately; the body starts after
    // it.
    RouteMessage(209, answer[0].substr(1));
    EXPECT_EQ(scene->sceneKind, 2);
    ASSERT_NE(find<TKesh_Fight>(), nullptr);
    const KeshSetup& k = the<TKesh_Fight>().setup;
    EXPECT_EQ(k.eventObject, 5);
    EXPECT_EQ(k.battleNumber, 480200);
    EXPECT_EQ(k.map, 3313);
    EXPECT_EQ(k.enemyCount, 2);
    // The last numbers of the two enemy records, 2 and 3, add up to this total, while enemyCount
    // counts the records.
    EXPECT_EQ(k.enemyTotal, 5);
    ASSERT_GE(k.enemies.size(), 2u);
    EXPECT_EQ(k.enemies[1].name, "b");
    EXPECT_EQ(k.mode, 1);
    // The setting {1, 21, ...} lands in camp 1 with 21 as its first value.
    EXPECT_EQ(k.camps[1].value1, 21);
}

TEST_F(RoadBench, OnlyEventBattlesAreAnswered) {
    // Effect 0 names no event battle. The second request is cut to 18 bytes, before the effect
    // index at byte 19.
    EXPECT_TRUE(AnswerBattleRequest(Request(0), 3313).empty());
    EXPECT_TRUE(AnswerBattleRequest(Request(5).substr(0, 18), 3313).empty());
}

TEST_F(RoadBench, BattleStartThatDoesNotFitIsDroppedBeforeAnythingIsWritten) {
    std::string body = AnswerBattleRequest(Request(5), 3313)[0].substr(1);
    // Low byte first: 0x0C80 is 3200, an index that the handler rejects with a RangeError.
    body[20] = char(0x80), body[21] = char(0x0C);  // event object 3200
    EXPECT_THROW(HandleBattleStart(body), RangeError);
    EXPECT_THROW(HandleBattleStart(body.substr(0, 10)), RangeError);
    // Neither rejected body may leave traces: no fight exists and the scene kind is unchanged, so
    // the checks have to run before the first write.
    EXPECT_EQ(find<TKesh_Fight>(), nullptr);
    EXPECT_EQ(scene->sceneKind, 0);
}

}  // namespace

namespace {

// The requests the service rows send are the ones the practice server takes.
TEST_F(RoadBench, ServiceRequestsAreTakenByThePracticeServer) {
    const PracticeCatalogue catalogue = MakePracticeCatalogue();
    // Replaces only the fact hook that SetUp wired, giving the services fixed answers that let
    // them get as far as sending; facts not named read 0.
    TheServiceHooks().fact = [](ServiceFact f) -> int64_t {
        switch (f) {
            case ServiceFact::OnlineUnits: return 1200;
            case ServiceFact::NpcNumber: return 59010;
            case ServiceFact::HasMount: return 1;
            default: return 0;
        }
    };
    role->StoreAttr(60, 5'000'000);
    for (int32_t service : {29, 39, 49, 50, 68, 81, 85, 110, 115, 117, 121, 126, 129, 141, 145, 157, 158, 178, 193,
                            200, 204, 220, 225, 229, 233, 236, 124, 112, 197}) {
        SCOPED_TRACE(service);
        // Without this, requests of the previous service would be checked again under this one's
        // trace.
        commute->ClearSendLists();
        RunNpcService(service);
        const auto sent = state.Outgoing();
        // A service that sent nothing would otherwise pass, since the loop below would have
        // nothing to check.
        ASSERT_FALSE(sent.empty());
        for (const std::string& m : sent) {
            const CatalogueVerdict v = catalogue.Decode(m, false);
            EXPECT_EQ(v.kind, CatalogueVerdict::Kind::Taken) << v.Describe();
        }
    }
}

}  // namespace

namespace {

// What the server said of the own character reaches the services' checks: a spouse known only by name
// (174/14) counts as married, and the meridian mark of the own id (188/63) as relaxed.
TEST_F(RoadBench, ServiceChecksReadWhatTheServerSaidOfTheOwnCharacter) {
    Made<Tzor_ManManager> men;
    men->ownId = 4321;
    // Manager and role must agree on the own id, which the meridian message names.
    role->id = 4321;
    CapturedNotices notices{CapturedNotices::Keep::Utf8};
    struct Case {
        const char* what;
        std::string message;
        int32_t service;
        const char* notice;
    };
    // 4321 is 0x10E1, sent low byte first; the braces keep the two zero bytes in the string.
    const std::string ownId{char(0xE1), char(0x10), 0, 0};
    for (const Case& c : {Case{"spouse named", std::string{char(174), 14} + "Bob", 20, "你已婚"},
                          Case{"spouse named, wedding", std::string{char(174), 14} + "Bob", 28, "已婚者不能预约婚礼"},
                          Case{"meridians", std::string{char(188), 63} + ownId, 118, "你已经是舒精活脉状态 还来找我做什么"}}) {
        SCOPED_TRACE(c.what);
        // Money is refilled for each case so that a service ends for the reason under test and not
        // for lack of funds.
        role->StoreAttr(60, 5'000'000);
        RouteMessage(uint8_t(c.message[0]), c.message.substr(1));
        // Cleared after the message is routed, so only the notices of the service itself are
        // compared.
        notices.texts.clear();
        commute->ClearSendLists();
        EXPECT_EQ(RunNpcService(c.service), ServiceResult::Ended);
        EXPECT_EQ(notices.texts, std::vector<std::string>{c.notice});
        EXPECT_TRUE(state.Outgoing().empty());
    }
    // A blank name is no spouse: the proposal goes on to the pick of a partner.
    RouteMessage(174, std::string{14} + "  ");
    // The blank name has replaced "Bob" from the cases above, so service 20, which ended there,
    // now goes on.
    notices.texts.clear();
    RunNpcService(20);
    EXPECT_EQ(notices.texts, std::vector<std::string>{"请慎重点选你的结婚对象"});
}

}  // namespace
