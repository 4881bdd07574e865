// Firing events: the road to the server, the reports while a battle outcome is awaited, the queue, and
// the server's answer with its continuation.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "devserver/practice_events.h"
#include "handlers/events.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/event_writer.h"
#include "support/scripted_notices.h"
#include "support/wire_fake_socket.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_scene.h"

using namespace fixtures;

namespace {

// The braces build a string of exactly two bytes, the second a real zero. Events that carry this
// condition are put to the server instead of being queued at once.
std::string ConditionKind9() { return std::string{char(9), char(0)}; }

// Runs the event pack against a fake socket, so a test can read what the client sent and then play
// the server by calling the answer handlers itself.
class EventFiring : public ::testing::Test {
protected:
    WireFakeLink link;
    std::unique_ptr<Tzor_CommuteTestView> wire;
    TVosk_EventPack* pack = nullptr;
    Tzor_SceneCtrl* scene = nullptr;
    TVosk_Object npc;  // the object the events fire for
    // Kept after loading so that the practice server's reader can be given the same bytes as the
    // client.
    std::string tables;

    // The tick is set first because the message sender takes it when it is made, and the
    // connection is there before the sender and the pack that send over it.
    void SetUp() override {
        FrameTick = 100'000;
        wire = std::make_unique<Tzor_CommuteTestView>(make<Tzor_Commute>(link.Factory()));
        make<Tzor_MsgSender>(FrameTick);
        pack = &make<TVosk_EventPack>(TVosk_EventPack::NoArchives{});
        scene = &make<Tzor_SceneCtrl>();
        // Events: 0 asks the server (one condition), 1 has no conditions, 2 is off, 3 asks too.
        tables = EventTables(
            {EventRecord(1, {0}, {0, 1}), EventRecord(1, {}, {1, 0}), EventRecord(0, {}, {0}), EventRecord(1, {0}, {1})},
            {ConditionKind9()}, {EffectNumber(10, 5), EffectNumber(14, 6)});
        ASSERT_TRUE(pack->ReadTables(tables));
    }
    // Takes things down in reverse order. The view in `wire` is built on the connection, so it is
    // released before the connection is destroyed.
    void TearDown() override {
        destroy<Tzor_SceneCtrl>();
        destroy<TVosk_EventPack>();
        destroy<Tzor_MsgSender>();
        wire.reset();
        destroy<Tzor_Commute>();
    }
    // The first byte of a message is its type. The cast keeps types above 127 from turning
    // negative, and an empty message is listed as 0.
    std::vector<uint8_t> SentTypes() const {
        std::vector<uint8_t> out;
        for (const auto& m : wire->Outgoing()) out.push_back(m.empty() ? 0 : uint8_t(m[0]));
        return out;
    }
    // The kinds in queue order, which is the order in which the effects will run.
    std::vector<uint8_t> Kinds() const {
        std::vector<uint8_t> out;
        for (const auto& e : scene->Effects) out.push_back(e->kind);
        return out;
    }
};

// Builds the body of a server answer: the event number in four bytes, then two bytes for each
// effect. Answer(0, {1, 0}) is 8 bytes long. The message type is not part of it.
std::string Answer(uint32_t event, std::vector<uint16_t> effects) {
    std::string b;
    bytes::PutU32(b, event);
    for (uint16_t e : effects) bytes::PutU16(b, e);
    return b;
}

}  // namespace

// Event 1 lists its effects as {1, 0}, so effect 1 (kind 14) has to be queued before effect 0
// (kind 10). Happen1 heeds the event's on/off flag, while RunEvent does not.
TEST_F(EventFiring, EventWithoutConditionsIsQueuedInItsOrder) {
    EXPECT_TRUE(pack->Happen1(1, &npc));
    EXPECT_TRUE(pack->FFired);
    EXPECT_EQ(Kinds(), (std::vector<uint8_t>{14, 10}));
    // EffectNpcs runs parallel to Effects: the same index gives the object an effect was fired
    // for.
    EXPECT_EQ(scene->EffectNpcs[0], static_cast<Tzor_Object*>(&npc));
    EXPECT_EQ(scene->Effects[0]->eventIndex, 1);
    EXPECT_FALSE(pack->Happen1(2, &npc));  // off
    EXPECT_TRUE(pack->RunEvent(2, &npc));  // runs even when off
    EXPECT_FALSE(pack->Happen1(-1, &npc));
}

TEST_F(EventFiring, ConditionsTakeTheRoadToTheServerAndTheAnswerQueues) {
    // True means only that the event was taken up. Nothing is queued yet; the wait and the request
    // lock hold until the answer comes.
    EXPECT_TRUE(pack->Happen1(0, &npc));
    EXPECT_TRUE(pack->FWaitAnswer);
    EXPECT_TRUE(pack->FRequestLock);
    EXPECT_TRUE(scene->Effects.empty());
    const auto types = SentTypes();
    // Looks for type 107 anywhere in the list, so other messages may go out beside the request.
    EXPECT_NE(std::find(types.begin(), types.end(), 107), types.end());
    HandleEventAnswer(Answer(0, {1, 0}));  // the server's order, not the event's
    // Event 0 itself lists {0, 1}, which would give 10, 14. Getting 14, 10 shows that the queue
    // follows the answer and not the client's table.
    EXPECT_EQ(Kinds(), (std::vector<uint8_t>{14, 10}));
    EXPECT_FALSE(pack->FWaitAnswer);
    EXPECT_FALSE(pack->FRequestLock);
}

TEST_F(EventFiring, FailedConditionSendsNothing) {
    // A pet condition, with no own character on record to hold it.
    ASSERT_TRUE(pack->ReadTables(EventTables({EventRecord(1, {0}, {0})}, {std::string{char(20), 0, 0, 0, 0}}, {EffectNumber(10, 5)})));
    // The client tests this condition itself, before it sets the wait or writes a message, so a
    // failure leaves no state to undo.
    EXPECT_FALSE(pack->Happen1(0, &npc));
    EXPECT_FALSE(pack->FWaitAnswer);
    EXPECT_TRUE(wire->Outgoing().empty());
}

// An empty answer is a refusal of the event asked about. The pack then goes on from
// pendingPosition 0 to position 1, event 1, which has no conditions and is queued at once for the
// same object.
TEST_F(EventFiring, EmptyAnswerFiresTheObjectsNextEvent) {
    pack->pending = {0, 1};
    ASSERT_TRUE(pack->FirePending(0, &npc));
    EXPECT_EQ(pack->pendingPosition, 0);
    HandleEventAnswer("");
    EXPECT_EQ(Kinds(), (std::vector<uint8_t>{14, 10}));
    EXPECT_EQ(scene->EffectNpcs[0], static_cast<Tzor_Object*>(&npc));
    EXPECT_FALSE(pack->FWaitAnswer);

    // An event number beyond 16 bits only ends the wait.
    pack->FWaitAnswer = true;
    // 70000 is above 65535, so the answer names no event that can be run. The two effects counted
    // below are still those of event 1.
    HandleEventAnswer(Answer(70000, {0}));
    EXPECT_FALSE(pack->FWaitAnswer);
    EXPECT_EQ(scene->Effects.size(), 2u);
}

// While a battle's outcome is awaited, an event's effects are reported to the server one message
// each and do not enter the queue: event 1 has two effects, hence two messages of type 111.
TEST_F(EventFiring, AwaitedBattleOutcomeReportsEffectsAndQueuesNothing) {
    pack->FWaitResult = true;
    EXPECT_TRUE(pack->Happen1(1, &npc));
    EXPECT_TRUE(scene->Effects.empty());
    EXPECT_EQ(SentTypes(), (std::vector<uint8_t>{111, 111}));

    // The outcome event runs while the wait is still set, so it is reported too; then the wait ends.
    pack->outcomeYes = 1;
    HandleEventOutcome(std::string(1, char(1)));
    EXPECT_FALSE(pack->FWaitResult);
    EXPECT_EQ(SentTypes().size(), 4u);
    // The wait is over by now, and an outcome byte of 2 must not put anything in the queue.
    HandleEventOutcome(std::string(1, char(2)));
    EXPECT_TRUE(scene->Effects.empty());
}

TEST_F(EventFiring, TooLittleMemoryForABattleUndoesTheRequest) {
    // Kind 2 is the battle effect. Its 31 zero bytes are the fixed fields and three list counts of
    // 0, so the entry is complete with all lists empty.
    ASSERT_TRUE(pack->ReadTables(EventTables({EventRecord(1, {0}, {0})}, {ConditionKind9()}, {std::string(1, char(2)) + std::string(31, '\0')})));
    TheEventWorldHooks().battleMemoryShort = [] { return true; };
    EXPECT_FALSE(pack->Happen1(0, &npc));
    // The fixture's TearDown does not empty these hooks, so the test takes its own one out before
    // it goes on to the checks.
    TheEventWorldHooks().battleMemoryShort = nullptr;
    EXPECT_FALSE(pack->FWaitAnswer);
    EXPECT_FALSE(pack->FRequestLock);
}

TEST_F(EventFiring, PracticeServerAnswersAGenuineRequestOnly) {
    constexpr uint32_t Seed = 0x1234ABCD;
    // Rekeying comes before the event fires, because the request carries a check byte that the
    // server works out from the same seed.
    the<Tzor_Commute>().Rekey(Seed);
    ASSERT_TRUE(pack->Happen1(0, &npc));
    std::string request;
    for (const auto& m : wire->Outgoing())
        if (!m.empty() && uint8_t(m[0]) == 107) request = m;
    ASSERT_FALSE(request.empty());
    // The server reads the same entry with its own reader.
    PracticeEventScripts scripts;
    ASSERT_TRUE(scripts.Read(tables));
    PracticeEventState state;
    // A bare type byte 125 is the refusal. The wrong seed is tried first, on the same state, to
    // show that a refused request is not remembered as used: the right seed still gets its answer
    // next.
    EXPECT_EQ(AnswerEventReport(request, scripts, Seed + 1, state), std::string(1, char(125)));  // another check byte
    EXPECT_EQ(AnswerEventReport(request, scripts, Seed, state), std::string(1, char(125)) + Answer(0, {0, 1}));
    EXPECT_EQ(AnswerEventReport(request, scripts, Seed, state), std::string(1, char(125)));  // replayed
    // A fresh state forgets the accepted request, so the tampered copy below is refused for its
    // changed byte and not as a replay.
    state = {};
    std::string tampered = request;
    tampered[tampered.size() - 1] ^= 1;  // another effect number, the byte sum no longer matches
    EXPECT_EQ(AnswerEventReport(tampered, scripts, Seed, state), std::string(1, char(125)));
    // The handler gets the body alone, without the type byte 125 that the server's reply starts
    // with.
    HandleEventAnswer(Answer(0, {0, 1}));
    EXPECT_EQ(Kinds(), (std::vector<uint8_t>{10, 14}));
}

// The practice server reads the scripts with its own reader: over every kind whose fields make up the
// integrity value, and conditions of every body shape, it takes what the client takes and computes the
// same value; an entry cut anywhere is refused whole.
TEST(PracticeEventScripts, ReadsWhatTheClientReadsAndAgreesOnTheIntegrityValue) {
    // Joins a kind byte and its fields. A zero byte has to come in as std::string(1, char(0)),
    // since a literal turned into a string ends before its first zero.
    auto record = [](uint8_t kind, std::initializer_list<std::string> parts) {
        std::string r(1, char(kind));
        for (const std::string& p : parts) r += p;
        return r;
    };
    auto i32 = [](int32_t v) { std::string o; bytes::PutI32(o, v); return o; };
    auto u32 = [](uint32_t v) { std::string o; bytes::PutU32(o, v); return o; };
    // `n` list entries of `width` bytes, filled with 3 and not 0 so that an entry left out can
    // change the computed value.
    auto entries = [](size_t n, size_t width) { return std::string(n * width, char(3)); };
    // A list is its count in four bytes followed by the entries. The kind 8 condition, for
    // example, is 1 + 1 + 4 + 2 * 6 = 18 bytes.
    const std::vector<std::string> conditions = {
        record(1, {"\x01", std::string(1, char(0)), u32(2), entries(2, 6), "\x07", "\x01", u32(1), entries(1, 10), "\xFF"}),
        record(5, {std::string(19, char(1))}),
        record(6, {std::string(10, char(2))}),
        record(7, {std::string(24, char(4))}),
        record(8, {"\x01", u32(2), entries(2, 6)}),
        record(15, {std::string(12, char(5))}),
        record(17, {std::string(8, char(5))}),
        record(24, {u32(1), entries(1, 6)}),
        record(32, {std::string(20, char(6))}),
        record(30, {}),
    };
    // Negative numbers and 70000 are among the fields so that a reader with the wrong sign or only
    // 16 bits would differ. The order counts: event 1 below picks entries 13 (kind 32) and 3 (kind
    // 4) by index.
    const std::vector<std::string> effects = {
        EffectTexts(1, {4, 5, 6}),
        record(2, {i32(7), i32(1), i32(2), "\x01\x02", u32(1), entries(1, 26), "\x01", i32(9), u32(2), entries(2, 15), u32(0)}),
        EffectSceneChange(103, 7, 25, 1),
        record(4, {"\x01\x02", "\x02", u32(3), entries(3, 6), std::string(1, char(0)), u32(1), entries(1, 6), "\x02", u32(2), entries(2, 6), "\xFF"}),
        EffectAnswers(44, {{1, 2}, {3, 4}}),
        EffectNumber(14, 800),
        record(11, {i32(-9)}),
        record(13, {i32(1), i32(2), std::string(1, char(0))}),
        record(16, {u32(2), i32(1), i32(0)}),
        record(26, {i32(60), i32(1), i32(-1)}),
        record(27, {i32(35), i32(70000)}),
        record(28, {u32(2), entries(2, 6)}),
        record(29, {i32(3), i32(-4)}),
        record(32, {i32(12), u32(3), i32(0), i32(1), i32(2)}),
        record(40, {}),
    };
    std::vector<int32_t> all;
    for (int32_t e = 0; e < int32_t(effects.size()); ++e) all.push_back(e);
    // Event 0 refers to every condition and every effect, so its value covers all of them; event 1
    // has no conditions and lists its effects out of table order.
    const std::string tables = EventTables({EventRecord(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, all), EventRecord(1, {}, {13, 3})},
                                           conditions, effects);
    TVosk_EventPack client{TVosk_EventPack::NoArchives{}};
    ASSERT_TRUE(client.ReadTables(tables));
    PracticeEventScripts server;
    ASSERT_TRUE(server.Read(tables));
    ASSERT_EQ(server.events.size(), 2u);
    ASSERT_EQ(server.effects.size(), effects.size());
    EXPECT_EQ(server.conditionCount, conditions.size());
    for (int32_t n = 0; n < 2; ++n) {
        const auto& ev = server.events[size_t(n)];
        EXPECT_EQ(ev.conditions, client.events[size_t(n)].conditions);
        EXPECT_EQ(ev.effects, client.events[size_t(n)].effects);
        int32_t value = 0;
        ASSERT_TRUE(server.IntegrityValue(ev.conditions, ev.effects, value));
        EXPECT_EQ(value, client.IntegrityValue(ev.conditions, ev.effects)) << "event " << n;
    }
    // Each effect's share on its own: a reader that drops one list or field shows here.
    for (int32_t e = 0; e < int32_t(effects.size()); ++e) {
        int32_t value = 0;
        ASSERT_TRUE(server.IntegrityValue({}, {e}, value));
        EXPECT_EQ(value, client.IntegrityValue({}, {e})) << "effect " << e << " of kind " << int(server.effects[size_t(e)].kind);
    }
    int32_t unused = 0;
    // The index is one past the last effect, and the reader must report failure instead of reading
    // beyond its table.
    EXPECT_FALSE(server.IntegrityValue({}, {int32_t(effects.size())}, unused));
    // The same reader is used throughout and still holds the full tables when the first cut is
    // read, so the check for emptiness also shows that a failed read drops what was loaded before.
    for (size_t cut = 0; cut < tables.size(); ++cut) {
        EXPECT_FALSE(server.Read(std::string_view(tables).substr(0, cut))) << "cut at " << cut;
        EXPECT_TRUE(server.events.empty() && server.effects.empty());
    }
}

// RunEvent checks the figure before it queues the merchant service, while Happen1 queues it
// without that check.
TEST(EventFiringMerchant, TheMerchantServiceRunsByAnEffectForMerchantsOnly) {
    FrameTick = 100'000;
    Made<TVosk_EventPack> pack(TVosk_EventPack::NoArchives{});
    Made<Tzor_SceneCtrl> scene;
    // Event 0 runs the merchant service (kind 27, number 35), event 1 a plain notice before it.
    ASSERT_TRUE(pack->ReadTables(EventTables({EventRecord(1, {}, {0}), EventRecord(1, {}, {1, 0})}, {},
                                             {EffectNumber(27, 35), EffectNumber(14, 6)})));
    ScriptedNotices said;
    std::vector<std::string> notices;
    said.notice = [&](const std::string& text, uint8_t) { notices.push_back(text); };
    int32_t figure = 3;
    TheEventWorldHooks().ownFigure = [&] { return figure; };
    TVosk_Object npc;  // the object the events fire for
    EXPECT_FALSE(pack->RunEvent(0, &npc));
    EXPECT_EQ(notices, std::vector<std::string>{"你不是商人"_gbk});
    EXPECT_TRUE(scene->Effects.empty());
    // The effects before it stay queued.
    EXPECT_FALSE(pack->RunEvent(1, &npc));
    // Event 1 lists the notice before the merchant service, so the notice is already in the queue
    // when the service is refused, and it is not taken back.
    EXPECT_EQ(scene->Effects.size(), 1u);
    scene->ClearEffects();
    // An object's own event leaves the check to the server.
    EXPECT_TRUE(pack->Happen1(0, &npc));
    scene->ClearEffects();
    for (int32_t merchant : {11, 18, 138, 145}) {
        figure = merchant;
        EXPECT_TRUE(pack->RunEvent(0, &npc)) << merchant;
    }
    // Each of the four merchant figures queued one effect; the queue was cleared just before the
    // loop.
    EXPECT_EQ(scene->Effects.size(), 4u);
    // There is no fixture here to empty the hooks, and the lambda refers to the local `figure`, so
    // it must not outlive the test.
    TheEventWorldHooks().ownFigure = nullptr;
}
