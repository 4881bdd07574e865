// The practice server's battlefield stream on the road: played through the real client (its receive
// path and its battle dispatcher), the client's answers to it are read by the server's own readers and
// must be, byte for byte, what the message layouts ask; and the live server streams it and saves its
// replay.
#include <gtest/gtest.h>

#include "field_road.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "devserver/practice_battle_field_script.h"
#include "net/zor_comm.h"
#include "support/battle_replay.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t FieldHall = fieldroad::Hall, FieldX = fieldroad::X, FieldY = fieldroad::Y;

struct FieldRoad : FieldRoadBase {

    // The stream for this client's character, played up to frame `lastFrame` (all of it and a few quiet
    // frames after it by default).
    std::vector<replay::Record> Play(size_t lastFrame = 100000) {
        const PracticeStream stream = PracticeFieldStream(Own(), FieldHall, FieldX, FieldY);
        std::vector<replay::Frame> frames(stream.back().frame + 11);
        for (const PracticeStreamFrame& f : stream) frames[f.frame].messages = f.messages;
        if (lastFrame < frames.size()) frames.resize(lastFrame + 1);
        replay::BattleReplay r(
            [this] {
                clock.Advance(20);
                form->DXTimer1Timer();
            },
            [this](const platform::InputEvent& e) { form->HandleInput(e); }, tap);
        return r.Play(20261215, frames);
    }

    // What the server knows when it reads this client's answers.
    PracticeFieldContext Context() {
        PracticeFieldContext c;
        c.checkSeed = the<Tzor_Commute>().CheckValues().Seed();
        const TKesh_Fight* fight = find<TKesh_Fight>();
        c.masks = MakeBattleMasks(Own(), fight ? fight->randomOffset : 0);
        c.ownId = Own();
        c.units = {PracticeFieldUnit, PracticeFieldCart};
        return c;
    }
    std::string WithCheck(std::string m) {
        uint8_t sum = static_cast<uint8_t>(the<Tzor_Commute>().CheckValues().Seed());
        for (char c : m) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
        m.push_back(static_cast<char>(sum));
        return m;
    }

    // The answers among the client's sends, frame by frame.
    static std::vector<std::pair<size_t, std::string>> Answers(const std::vector<replay::Record>& records) {
        std::vector<std::pair<size_t, std::string>> out;
        for (size_t i = 0; i < records.size(); ++i)
            for (const std::string& m : records[i].sent)
                if (!m.empty() && (uint8_t(m[0]) == 227 || uint8_t(m[0]) == 236 || uint8_t(m[0]) == 237 ||
                                   uint8_t(m[0]) == 222 || uint8_t(m[0]) == 231))
                    out.push_back({i, m});
        return out;
    }
};

std::string Le32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

// The live server: the stream goes out frame by frame, the client goes through its three battles and
// stands in the hall again, and the server saves what it sent as the battlefield stream's replay.
TEST_F(FieldRoad, ThePracticeServerStreamsTheBattlefieldLiveAndSavesItsReplay) {
    EnterHall();
    if (HasFatalFailure()) return;
    const std::string saved = PracticeFieldReplayPath();
    ASSERT_EQ(saved.rfind(ProgramRoot(), 0), 0u);
    ASSERT_EQ(server.StartPracticeBattle(PracticeBattleKind::Field), 1);
    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() != nullptr; }, 100));
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(saved); }, 600));
    std::ifstream in(saved, std::ios::binary);
    std::ostringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str(), PracticeReplayFile(PracticeFieldStream(Own(), FieldHall, FieldX, FieldY)));
    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() == nullptr && the<Tzor_SceneCtrl>().sceneNumber == FieldHall; },
                         100));
    EXPECT_GE(Routed(209), 3u);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

// The unit that joins with no cell (233) and the own cart (234) find their start cells, the first of
// their camp's line (the unit's camp 2, the cart its owner's camp 1), rows outer: the client reports
// each, once, with its id, its cell masked, its facing and the check byte. The own fighter's report of
// its own start cell (227 form 0, cell plain) reads as well.
TEST_F(FieldRoad, TheJoiningUnitAndTheOwnCartReportTheirCells) {
    EnterHall();
    if (HasFatalFailure()) return;
    const std::vector<replay::Record> records = Play(18);
    const TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    const PracticeFieldContext context = Context();
    std::vector<std::string> expected;
    struct Joined {
        int32_t id;
        uint8_t row, column;
    };
    for (const Joined j : {Joined{PracticeFieldUnit, fieldroad::OtherLine, fieldroad::FirstColumn},
                           Joined{PracticeFieldCart, fieldroad::OwnLine, fieldroad::FirstColumn}}) {
        const Human& u = fight->units[static_cast<size_t>((j.id % 100000000) / 100000)];
        ASSERT_EQ(u.id, j.id);
        EXPECT_EQ(u.row, j.row) << j.id;
        EXPECT_EQ(u.column, j.column) << j.id;
        expected.push_back(WithCheck("\xE3" + Le32(j.id) + char(context.masks.Cell(j.row)) +
                                     char(context.masks.Cell(j.column)) + char(u.facing)));
    }
    std::vector<std::string> units;
    size_t own = 0;
    for (const auto& [frame, m] : Answers(records)) {
        std::string why;
        const std::optional<PracticeFieldAnswer> a = ReadFieldAnswer(m, context, &why);
        EXPECT_TRUE(a) << "frame " << frame << ": " << why;
        if (!a) continue;
        if (a->type == 227 && a->id == Own()) {
            ++own;
            EXPECT_EQ(a->row, fight->fighters[0].row);
            EXPECT_EQ(a->column, fight->fighters[0].column);
        } else {
            units.push_back(m);
        }
    }
    EXPECT_LE(own, 1u);
    EXPECT_EQ(units, expected);
}

// Over the whole stream: the own formation is cancelled once (by the room check of 236 or by the
// differing 238, whichever comes first), the lag probe is answered once, the unit turned by code 11
// while this client drives the units reports the unit's own facing (231 with the unit's id), the failed
// escape of the defending own fighter reports its action (222), and every answer reads with the server's
// readers. The client is back in its scene at the end, out of every battle.
TEST_F(FieldRoad, TheClientAnswersTheStreamByteForByte) {
    EnterHall();
    if (HasFatalFailure()) return;
    const std::vector<replay::Record> records = Play();
    const PracticeFieldContext context = Context();
    std::vector<std::string> formations, probes, facings, actions;
    for (const auto& [frame, m] : Answers(records)) {
        std::string why;
        EXPECT_TRUE(ReadFieldAnswer(m, context, &why)) << "frame " << frame << ": " << why;
        switch (uint8_t(m[0])) {
            case 236: formations.push_back(m); break;
            case 237: probes.push_back(m); break;
            case 231: facings.push_back(m); break;
            case 222: actions.push_back(m); break;
            default: break;
        }
    }
    EXPECT_EQ(formations, std::vector<std::string>{WithCheck("\xEC" + Le32(0))});
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].size(), 2u);
    // A unit turns only toward a unit of the id that follows it; the own id names none, so the unit
    // keeps the facing it joined with, and the client that drives the units answers the turn with the own
    // fighter's facing report (the own id and its facing, 3).
    EXPECT_EQ(facings, std::vector<std::string>{"\xE7" + Le32(Own()) + char(3)});
    ASSERT_EQ(actions.size(), 1u);
    const std::optional<PracticeFieldAnswer> action = ReadFieldAnswer(actions[0], context);
    ASSERT_TRUE(action.has_value());
    EXPECT_EQ(action->id, Own());
    // The report carries the own pending action, not the phase the server's 222 set: the stream chose
    // no command for the own fighter.
    EXPECT_EQ(action->action, 0);
    EXPECT_EQ(find<TKesh_Fight>(), nullptr);
    EXPECT_EQ(the<Tzor_SceneCtrl>().sceneNumber, FieldHall);
}

}  // namespace
