// The battlefield stream's replay on the real client: the server streams the stream as its Tick does and
// saves what it sent; the committed replay of that stream plays through the client's receive path and
// battle dispatcher twice with the same records, and each frame's table hash, notices and answers (as the
// server's own readers take them) match the committed transcript.
//
// After a change of the battle handlers the transcript is rewritten with QL_WRITE_TRANSCRIPT=1 (and the
// replay file with it, when the server's script changed); the diff shows what the change did.
#include <gtest/gtest.h>

#include "field_road.h"
#include "stream_road.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/random.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "devserver/practice_battle_field_script.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/battle_replay.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t FieldHall = fieldroad::Hall, FieldX = fieldroad::X, FieldY = fieldroad::Y;
const char* const ReplayName = "practice_battle_field.qlr";
const char* const TranscriptName = "practice_battle_field.transcript";

// The server's side of the stream as its Tick runs it, on 20 ms steps: what it sent, by frame, and the
// replay file it saved.
struct FieldStreamed {
    PracticeStream sent;
    std::string file;
    int64_t endsAt = 0;
};
FieldStreamed StreamFieldOnServer(int32_t ownId, const std::string& replayPath) {
    PracticeBattle battle;
    battle.fieldReplayPath = replayPath;
    int64_t now = 1000;
    FieldStreamed out;
    const auto send = [&](const std::vector<std::string>& messages) {
        for (const std::string& m : messages) {
            NotePracticeBattle(battle, m, now, FieldHall, FieldX, FieldY);
            const auto frame = static_cast<uint32_t>((now - 1000) / PracticeFrameMs);
            if (out.sent.empty() || out.sent.back().frame != frame) out.sent.push_back({frame, {}});
            out.sent.back().messages.push_back(m);
        }
    };
    send(PracticeBattleStart(PracticeBattleKind::Field, ownId, FieldHall));
    for (int i = 0; i < 400 && battle.streamAt >= 0; ++i) {
        now += PracticeFrameMs;
        EXPECT_TRUE(EndPracticeBattle(battle, now).empty()) << "the stream ends its own battles";
        send(DuePracticeBattle(battle, now));
    }
    out.file = StreamReadFile(replayPath);
    out.endsAt = battle.endsAt;
    return out;
}

struct FieldReplayRoad : FieldRoadBase {
    // The committed replay (rewritten on request from what the server streams), played with a few quiet
    // frames after it.
    std::vector<replay::Record> PlayCommitted() {
        const std::string path = StreamDataPath(ReplayName);
        if (StreamRewrite())
            std::ofstream(path, std::ios::binary) << StreamFieldOnServer(Own(), (dir / "w.qlr").string()).file;
        std::optional<std::vector<replay::Frame>> frames = replay::ReadReplayFile(StreamReadFile(path));
        EXPECT_TRUE(frames.has_value()) << path;
        if (!frames) return {};
        frames->resize(frames->size() + 10);
        // The link's sequence value runs on from play to play, by random steps: each play starts it where
        // the first found it, with the client's generator seeded alike.
        Tzor_MsgSender& sender = the<Tzor_MsgSender>();
        if (!sequenceBefore) sequenceBefore = sender.GetSequence();
        sender.SetSequence(*sequenceBefore);
        SeedClientRandom(20261215);
        replay::BattleReplay r(
            [this] {
                clock.Advance(20);
                form->DXTimer1Timer();
            },
            [this](const platform::InputEvent& e) { form->HandleInput(e); }, tap);
        return r.Play(20261215, *frames);
    }
    std::optional<uint32_t> sequenceBefore;

    // What the server knows when it reads the answers; the masks are the own id's (the stream's battles
    // carry no random offset).
    PracticeFieldContext Context() {
        PracticeFieldContext c;
        c.checkSeed = the<Tzor_Commute>().CheckValues().Seed();
        c.masks = MakeBattleMasks(Own(), 0);
        c.ownId = Own();
        c.units = {PracticeFieldUnit, PracticeFieldCart};
        return c;
    }

    // Per frame: the tables' hash, the notices, and each answer as the server reads it (its fields, not
    // its bytes: the check byte follows the link's check value, which differs from login to login).
    std::string Transcript(const std::vector<replay::Record>& records) {
        const PracticeFieldContext context = Context();
        std::string out = "# frame, the battle tables' hash, then the frame's notices (GBK, in hex) and answers\n";
        for (size_t i = 0; i < records.size(); ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "%zu %016llx\n", i, static_cast<unsigned long long>(records[i].tables));
            out += line;
            for (const std::string& n : records[i].notices) out += "  notice " + bytes::Hex(n, 256) + "\n";
            for (const std::string& m : records[i].sent) {
                std::string why;
                const std::optional<PracticeFieldAnswer> a = ReadFieldAnswer(m, context, &why);
                if (a) {
                    const std::string d = DescribeFieldAnswer(*a);
                    out += "  " + d.substr(0, d.find(" [")) + "\n";
                } else if (!m.empty() && why.find("no answer") == std::string::npos) {
                    out += "  refused " + why + "\n";
                }
            }
        }
        return out;
    }
};

TEST_F(FieldReplayRoad, TheRecordedStreamReplaysToItsTranscript) {
    EnterHall();
    if (HasFatalFailure()) return;
    // The committed replay is the one the server streams to this character.
    EXPECT_EQ(StreamFieldOnServer(Own(), (dir / "check.qlr").string()).file,
              StreamReadFile(StreamDataPath(ReplayName)))
        << "the server's script changed: rewrite with QL_WRITE_TRANSCRIPT=1";

    const std::vector<replay::Record> first = PlayCommitted();
    const std::vector<replay::Record> second = PlayCommitted();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "frame " << i << "\nfirst:\n" << replay::Describe(first[i]) << "second:\n"
                                       << replay::Describe(second[i]);
    EXPECT_NE(first[1].tables, 0u);
    EXPECT_EQ(first.back().tables, 0u);
    EXPECT_EQ(find<TKesh_Fight>(), nullptr);
    EXPECT_EQ(the<Tzor_SceneCtrl>().sceneNumber, FieldHall);

    const std::string transcript = Transcript(first);
    EXPECT_EQ(transcript.find("refused"), std::string::npos) << transcript;
    const std::string path = StreamDataPath(TranscriptName);
    if (StreamRewrite()) std::ofstream(path, std::ios::binary) << transcript;
    EXPECT_EQ(transcript, StreamReadFile(path)) << "rewrite with QL_WRITE_TRANSCRIPT=1 after a handler change";
}

}  // namespace
