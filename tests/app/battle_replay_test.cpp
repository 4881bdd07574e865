// Replays of the practice battles on the real client: the client logs in to the practice server and
// walks into the hall, then the replay speaks as the server. Each practice battle's set-up (the server's
// start, host flag and roster, an arrow key held, later the scene entry that ends it) plays twice with
// the same battle seed, and the two plays record the same frames.
#include <gtest/gtest.h>

#include "replay_road.h"

#include "base/bytes.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "world/interior.h"
#include "support/battle_replay.h"
#include "world/zor_scene.h"

namespace {

using replay::Asked;
using replay::Record;

struct BattleReplayRoad : ReplayRoad {
    std::vector<Record> Play(const std::vector<replay::Frame>& script, uint32_t seed = 20261215) {
        replay::BattleReplay r(
            [this] {
                clock.Advance(20);
                form->DXTimer1Timer();
            },
            [this](const platform::InputEvent& e) { form->HandleInput(e); }, tap);
        return r.Play(seed, script);
    }
    // The battle's start, then quiet frames, then the scene entry back into the hall that ends it.
    std::vector<replay::Frame> Script(PracticeBattleKind kind) {
        std::vector<replay::Frame> script(24);
        script[0].messages = PracticeBattleStart(kind, Stage().ownCharacterId, 103);
        std::string entry(1, char(8));
        bytes::PutU16(entry, 103);
        bytes::PutU16(entry, 150);
        bytes::PutU16(entry, 300);
        bytes::PutU8(entry, 4);
        script[12].messages = {entry, std::string(1, char(49))};
        // The player holds the view's left arrow for a few frames meanwhile.
        platform::InputEvent left;
        left.kind = platform::InputEvent::Kind::KeyDown;
        left.key = 37;
        script[4].inputs = {left};
        left.kind = platform::InputEvent::Kind::KeyUp;
        script[8].inputs = {left};
        return script;
    }
};

std::vector<Asked> AllAsked(const std::vector<Record>& records) {
    std::vector<Asked> out;
    for (const Record& r : records) out.insert(out.end(), r.asked.begin(), r.asked.end());
    return out;
}

void ExpectAlike(const std::vector<Record>& a, const std::vector<Record>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], b[i]) << "frame " << i << "\nfirst:\n" << replay::Describe(a[i]) << "second:\n"
                              << replay::Describe(b[i]);
}

TEST_F(BattleReplayRoad, EachPracticeBattleSetsUpAlikeTwice) {
    EnterHall();
    if (HasFatalFailure()) return;
    struct Case {
        PracticeBattleKind kind;
        const char* name;
    };
    for (const Case c : {Case{PracticeBattleKind::Computed, "computed"}, Case{PracticeBattleKind::Event, "event"},
                         Case{PracticeBattleKind::Watched, "watched"}}) {
        SCOPED_TRACE(c.name);
        const std::vector<replay::Frame> script = Script(c.kind);
        const std::vector<Record> first = Play(script);
        const std::vector<Record> second = Play(script);
        ExpectAlike(first, second);

        // The battle stands from the start's frame until the scene entry; its tables are hashed meanwhile.
        EXPECT_NE(first[0].tables, 0u);
        EXPECT_NE(first[11].tables, 0u);
        EXPECT_EQ(first.back().tables, 0u);
        EXPECT_EQ(find<TKesh_Fight>(), nullptr);
        EXPECT_EQ(the<Tzor_SceneCtrl>().sceneNumber, 103);

        // The roster releases the set-up: a watcher opens with 238 and no exit list; a fighter never
        // says 238, and what it opens with (217, 210, 218, 219) follows its computing-client flag.
        const std::vector<Asked> asked = AllAsked(first);
        const bool watches = c.kind == PracticeBattleKind::Watched;
        const auto has = [&](uint8_t selector) {
            return std::any_of(asked.begin(), asked.end(), [&](const Asked& a) { return a.selector == selector; });
        };
        EXPECT_EQ(has(238), watches);
        if (watches) { EXPECT_FALSE(has(217)); }
    }
    // The seed is the replay's only while it plays; the server heard none of the replayed battles.
    EXPECT_FALSE(the<TKesh>().battleSeed.has_value());
    EXPECT_TRUE(server.BattleOpenings().empty());
}

}  // namespace
