// The effect runner's own kinds.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "base/random.h"
#include "support/event_writer.h"
#include "support/scripted_notices.h"
#include "world/scene_events/vosk_event.h"
#include "world/trade_services.h"
#include "world/zor_scene.h"

using namespace fixtures;

namespace {

// A kind byte and two 32-bit numbers, 9 bytes in all. For kind 34 they are the text and the event
// of one answer.
std::string EffectPair(uint8_t kind, int32_t a, int32_t b) {
    std::string e(1, char(kind));
    bytes::PutI32(e, a);
    bytes::PutI32(e, b);
    return e;
}

class EffectRunner : public ::testing::Test {
protected:
    TVosk_EventPack* pack = nullptr;
    Tzor_SceneCtrl* scene = nullptr;
    std::vector<std::string> notices;
    ScriptedNotices said;

    void SetUp() override {
        pack = &make<TVosk_EventPack>(TVosk_EventPack::NoArchives{});
        scene = &make<Tzor_SceneCtrl>();
        said.notice = [this](const std::string& t, uint8_t) { notices.push_back(t); };
        // A fixed seed keeps the random-event effect's choice the same from run to run.
        SeedClientRandom(1);
        // Event 0 queues a notice; event 1 queues two answer collectors.
        ASSERT_TRUE(pack->ReadTables(EventTables(
            {EventRecord(1, {}, {0}), EventRecord(1, {}, {1, 2})}, {},
            {EffectNumber(14, 99), EffectPair(34, 5, 50), EffectPair(34, 6, 60)})));
    }
    void TearDown() override {
        destroy<Tzor_SceneCtrl>();
        destroy<TVosk_EventPack>();
    }
    // Returns the effect inside the queue and not a copy, so a test can fill in its other fields
    // before RunEffect reads them.
    TVosk_Effect& Queue(uint8_t kind) {
        TVosk_Effect& e = scene->AddEffect(nullptr);
        e.kind = kind;
        return e;
    }
};

}  // namespace

TEST_F(EffectRunner, RunEventAndRandomEventQueueTheEventsEffects) {
    // For kind 11 the parameter is the number of the event to run; event 0 brings in a notice of
    // kind 14.
    Queue(11).parameter = 0;
    scene->RunEffect();
    ASSERT_EQ(scene->Effects.size(), 1u);  // the run-event effect ended, the notice came in
    EXPECT_EQ(scene->Effects[0]->kind, 14);
    // The notice is only queued, not started; it takes another RunEffect to run it.
    EXPECT_FALSE(scene->effectRunning);

    scene->ClearEffects();
    Queue(16);  // an empty event list runs nothing
    scene->RunEffect();
    EXPECT_TRUE(scene->Effects.empty());
    // With a single event in the list the draw has one possible result, so the outcome is certain.
    Queue(16).events = {0};
    scene->RunEffect();
    ASSERT_EQ(scene->Effects.size(), 1u);
    EXPECT_EQ(scene->Effects[0]->kind, 14);
}

// A kind that can do nothing must still leave the queue, or the effects behind it would never get
// their turn.
TEST_F(EffectRunner, UnknownAndUnbuiltKindsEndAtOnce) {
    for (uint8_t kind : {0, 6, 36, 200, 3, 27}) {
        Queue(kind);
        scene->RunEffect();
        EXPECT_TRUE(scene->Effects.empty()) << int(kind);
        EXPECT_FALSE(scene->effectRunning) << int(kind);
    }
}

TEST_F(EffectRunner, ShopHoldsTheQueueUntilItsWindowEnds) {
    struct Shop final : TradeServices {
        int opened = 0;
        void PrepareNpcShop() override { ++opened; }
    } trade;
    // The services are a local object, so the slot is cleared again before the test ends.
    TradeServicesSlot().Install(&trade);
    const int& opened = trade.opened;
    Queue(10);
    Queue(14);
    scene->RunEffect();
    EXPECT_TRUE(scene->effectRunning);
    EXPECT_EQ(scene->Effects.size(), 2u);
    EXPECT_EQ(opened, 1);
    // Ending the shop removes the head alone; the kind 14 effect queued behind it stays.
    scene->EndEffect();
    EXPECT_EQ(scene->Effects.size(), 1u);
    TradeServicesSlot().Install(nullptr);
}

TEST_F(EffectRunner, CollectedDialogueGathersAnswersAndWaits) {
    TVosk_Effect& head = Queue(32);
    head.number = 54186;
    // Event 1 puts its two collectors into the queue while the head is still running, which makes
    // three effects.
    head.events = {1};
    scene->RunEffect();
    EXPECT_TRUE(scene->effectRunning);  // the collected dialogue is ended by its window
    EXPECT_EQ(pack->collecting.number, 54186);
    ASSERT_EQ(scene->Effects.size(), 3u);
    // The collectors wait behind the head; each runs when the one before it ends.
    scene->EndEffect();
    scene->RunEffect();
    // Only the first collector has run, so {6, 60} is not among the answers yet.
    EXPECT_EQ(pack->collecting.answers, (std::vector<TextEvent>{{5, 50}}));
    EXPECT_TRUE(scene->effectRunning);
}

// The choice is an index into the answers on show. Of {{1, 1}, {2, 0}}, choice 1 is text 2 with
// event 0, whose notice lands at the back of the queue. With nothing queued, or an index past the
// last answer, the call throws.
TEST_F(EffectRunner, TalkChoiceRunsTheShownAnswersEvent) {
    EXPECT_THROW(scene->AnswerTalkChoice(0), RangeError);
    Queue(9).answers = {{1, 1}, {2, 0}};
    EXPECT_THROW(scene->AnswerTalkChoice(2), RangeError);
    EXPECT_TRUE(scene->AnswerTalkChoice(1));
    EXPECT_EQ(scene->Effects.back()->kind, 14);

    scene->ClearEffects();
    Queue(32);
    // For a collected dialogue the answers come from the pack's collection and not from the
    // effect's own list, which is empty here.
    pack->collecting.answers = {{7, 0}};
    EXPECT_TRUE(scene->AnswerTalkChoice(0));
    EXPECT_EQ(scene->Effects.back()->kind, 14);
}
