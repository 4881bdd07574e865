// Firing events: the road to the server, the reports while a battle outcome is awaited, the queue, and
// the server's answer with its continuation.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "devserver/practice_events.h"
#include "features/events/vosk_event.h"
#include "handlers/events.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/event_writer.h"
#include "support/wire_fake_socket.h"
#include "world/zor_scene.h"

using namespace fixtures;

namespace {

// The brace form builds a two-character string, so the zero byte stays part of the condition
// record.
std::string ConditionKind9() { return std::string{char(9), char(0)}; }

class EventFiring : public ::testing::Test {
protected:
    WireFakeLink link;
    std::unique_ptr<Tzor_CommuteTestView> wire;
    TVosk_EventPack* pack = nullptr;
    Tzor_SceneCtrl* scene = nullptr;
    // Only the address of this int matters: it is passed as the object an event belongs to and
    // compared as a pointer, never as a real Tzor_Object.
    int npc = 0;

    // FrameTick is set first because the message sender is constructed with it. Events 0 and 1
    // list the same two effects in opposite order, which lets the tests tell whose order the queue
    // follows.
    void SetUp() override {
        FrameTick = 100'000;
        wire = std::make_unique<Tzor_CommuteTestView>(make<Tzor_Commute>(link.Factory()));
        make<Tzor_MsgSender>(FrameTick);
        pack = &make<TVosk_EventPack>(TVosk_EventPack::NoArchives{});
        scene = &make<Tzor_SceneCtrl>();
        // Events: 0 asks the server (one condition), 1 has no conditions, 2 is off, 3 asks too.
        ASSERT_TRUE(pack->ReadTables(EventTables(
            {EventRecord(1, {0}, {0, 1}), EventRecord(1, {}, {1, 0}), EventRecord(0, {}, {0}), EventRecord(1, {0}, {1})},
            {ConditionKind9()}, {EffectNumber(10, 5), EffectNumber(14, 6)})));
    }
    void TearDown() override {
        destroy<Tzor_SceneCtrl>();
        destroy<TVosk_EventPack>();
        destroy<Tzor_MsgSender>();
        // The view was built from the Tzor_Commute, so it is released before that object is
        // destroyed.
        wire.reset();
        destroy<Tzor_Commute>();
    }
    // Gives the first byte of each message in sending order; an empty message counts as 0, so the
    // size still equals the number sent.
    std::vector<uint8_t> SentTypes() const {
        std::vector<uint8_t> out;
        for (const auto& m : wire->Outgoing()) out.push_back(m.empty() ? 0 : uint8_t(m[0]));
        return out;
    }
    std::vector<uint8_t> Kinds() const {
        std::vector<uint8_t> out;
        for (const auto& e : scene->Effects) out.push_back(e->kind);
        return out;
    }
};

// Builds the answer's body without a type byte: a 32-bit event number, then 16 bits per effect.
// The effects are indexes into the effect table, so {1, 0} means kinds 14 and 10, and that body is
// 8 bytes long.
std::string Answer(uint32_t event, std::vector<uint16_t> effects) {
    std::string b;
    bytes::PutU32(b, event);
    for (uint16_t e : effects) bytes::PutU16(b, e);
    return b;
}

}  // namespace

TEST_F(EventFiring, EventWithoutConditionsIsQueuedInItsOrder) {
    EXPECT_TRUE(pack->Happen1(1, &npc));
    EXPECT_TRUE(pack->FFired);
    // Event 1 lists effects {1, 0}; entry 1 is kind 14 and entry 0 is kind 10.
    EXPECT_EQ(Kinds(), (std::vector<uint8_t>{14, 10}));
    EXPECT_EQ(scene->EffectNpcs[0], reinterpret_cast<Tzor_Object*>(&npc));
    EXPECT_EQ(scene->Effects[0]->eventIndex, 1);
    EXPECT_FALSE(pack->Happen1(2, &npc));  // off
    EXPECT_TRUE(pack->RunEvent(2, &npc));  // runs even when off
    EXPECT_FALSE(pack->Happen1(-1, &npc));
}

TEST_F(EventFiring, ConditionsTakeTheRoadToTheServerAndTheAnswerQueues) {
    EXPECT_TRUE(pack->Happen1(0, &npc));
    EXPECT_TRUE(pack->FWaitAnswer);
    EXPECT_TRUE(pack->FRequestLock);
    EXPECT_TRUE(scene->Effects.empty());
    const auto types = SentTypes();
    // Searches for the request by type, leaving open which other messages go out with it.
    EXPECT_NE(std::find(types.begin(), types.end(), 107), types.end());
    HandleEventAnswer(Answer(0, {1, 0}));  // the server's order, not the event's
    EXPECT_EQ(Kinds(), (std::vector<uint8_t>{14, 10}));
    EXPECT_FALSE(pack->FWaitAnswer);
    EXPECT_FALSE(pack->FRequestLock);
}

TEST_F(EventFiring, FailedConditionSendsNothing) {
    // Event 0 has one condition, so a hook that refuses everything must stop it before a message
    // is sent or a wait begins.
    pack->checkCondition = [](const TVosk_Condition&) { return false; };
    EXPECT_FALSE(pack->Happen1(0, &npc));
    EXPECT_FALSE(pack->FWaitAnswer);
    EXPECT_TRUE(wire->Outgoing().empty());
}

TEST_F(EventFiring, EmptyAnswerFiresTheObjectsNextEvent) {
    pack->pending = {0, 1};
    ASSERT_TRUE(pack->FirePending(0, &npc));
    EXPECT_EQ(pack->pendingPosition, 0);
    // Event 0 yields nothing, so the pack moves on to pending event 1, which has no conditions and
    // queues at once. The answer carries no object, so the one given to FirePending has to be
    // remembered.
    HandleEventAnswer("");
    EXPECT_EQ(Kinds(), (std::vector<uint8_t>{14, 10}));
    EXPECT_EQ(scene->EffectNpcs[0], reinterpret_cast<Tzor_Object*>(&npc));
    EXPECT_FALSE(pack->FWaitAnswer);

    // An event number beyond 16 bits only ends the wait.
    pack->FWaitAnswer = true;
    HandleEventAnswer(Answer(70000, {0}));
    EXPECT_FALSE(pack->FWaitAnswer);
    // Still the two effects queued by event 1 above; cut to 16 bits, 70000 would have become event
    // 4464.
    EXPECT_EQ(scene->Effects.size(), 2u);
}

TEST_F(EventFiring, AwaitedBattleOutcomeReportsEffectsAndQueuesNothing) {
    pack->FWaitResult = true;
    EXPECT_TRUE(pack->Happen1(1, &npc));
    EXPECT_TRUE(scene->Effects.empty());
    // One report of type 111 for each of event 1's two effects.
    EXPECT_EQ(SentTypes(), (std::vector<uint8_t>{111, 111}));

    // The outcome event runs while the wait is still set, so it is reported too; then the wait ends.
    pack->outcomeYes = 1;
    HandleEventOutcome(std::string(1, char(1)));
    EXPECT_FALSE(pack->FWaitResult);
    // Two earlier reports plus two from the outcome event. Ending the wait first would have queued
    // those effects and left the count at 2.
    EXPECT_EQ(SentTypes().size(), 4u);
    HandleEventOutcome(std::string(1, char(2)));
    EXPECT_TRUE(scene->Effects.empty());
}

TEST_F(EventFiring, TooLittleMemoryForABattleUndoesTheRequest) {
    // Replaces the fixture's tables: event 0 now has a single effect, a 32-byte record of kind 2.
    ASSERT_TRUE(pack->ReadTables(EventTables({EventRecord(1, {0}, {0})}, {ConditionKind9()}, {std::string(1, char(2)) + std::string(31, '\0')})));
    pack->tooLittleMemory = [] { return true; };
    EXPECT_FALSE(pack->Happen1(0, &npc));
    // Both flags must be clear after the failure, or the pack would go on waiting for an answer.
    EXPECT_FALSE(pack->FWaitAnswer);
    EXPECT_FALSE(pack->FRequestLock);
}

TEST_F(EventFiring, PracticeServerAnswersAGenuineRequestOnly) {
    ASSERT_TRUE(pack->Happen1(0, &npc));
    std::string request;
    for (const auto& m : wire->Outgoing())
        if (!m.empty() && uint8_t(m[0]) == 107) request = m;
    ASSERT_FALSE(request.empty());
    PracticeEventState state;
    // The reply is type byte 125 followed by the same body that HandleEventAnswer takes.
    EXPECT_EQ(AnswerEventReport(request, *pack, state), std::string(1, char(125)) + Answer(0, {0, 1}));
    EXPECT_EQ(AnswerEventReport(request, *pack, state), std::string(1, char(125)));  // replayed
    // A fresh state rules out the replay check, so the refusal below comes from the altered byte
    // alone.
    state = {};
    std::string tampered = request;
    tampered[tampered.size() - 1] ^= 1;  // another effect number, the byte sum no longer matches
    EXPECT_EQ(AnswerEventReport(tampered, *pack, state), std::string(1, char(125)));
    HandleEventAnswer(Answer(0, {0, 1}));
    EXPECT_EQ(Kinds(), (std::vector<uint8_t>{10, 14}));
}
