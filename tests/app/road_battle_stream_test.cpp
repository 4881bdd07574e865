// The practice server's scripted battle stream: the server streams it frame by frame and saves what it
// sent as a replay file; the committed replay of that stream plays through the real client (its receive
// path and its battle dispatcher) twice alike, and each frame's table hash and notices match the
// committed transcript.
//
// After a change of the battle handlers the transcript is rewritten with QL_WRITE_TRANSCRIPT=1 (and the
// replay file with it, when the server's script changed); the diff shows what the change did.
#include <gtest/gtest.h>

#include "stream_road.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "base/bytes.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "devserver/practice_battle_script.h"
#include "devserver/practice_catalogue.h"
#include "player/zor_role.h"
#include "support/battle_replay.h"
#include "world/interior.h"
#include "world/zor_scene.h"

namespace {

TEST(PracticeBattleStream, TheServerStreamsItsScriptAndSavesWhatItSent) {
    TempDir dir;
    const StreamedBattle streamed = StreamOnServer(7, (dir / "replays" / "stream.qlr").string());
    const PracticeStream script = PracticeScriptedStream(7, StreamHall, StreamX, StreamY);
    EXPECT_EQ(streamed.sent, script);  // each frame on its 20 ms step
    EXPECT_EQ(streamed.file, PracticeReplayFile(script));
    EXPECT_EQ(streamed.endsAt, -1);  // no second scene entry after the stream's own

    // Every message the list names is in the stream, the roster and the joins in both forms.
    std::map<uint8_t, std::set<size_t>> sizes;
    for (const PracticeStreamFrame& f : script)
        for (const std::string& m : f.messages) sizes[uint8_t(m[0])].insert(m.size());
    for (uint8_t type : {198, 211, 212, 213, 214, 215, 216, 219, 220, 222, 223, 224, 225, 227, 231})
        EXPECT_TRUE(sizes.count(type)) << int(type);
    EXPECT_TRUE(sizes[219].count(2 + 12) && sizes[219].count(2 + 2 * 13));
    EXPECT_TRUE(sizes[220].count(3 + 2 * 20) && sizes[220].count(3 + 26));
    EXPECT_TRUE(sizes[211].count(1 + 6) && sizes[211].count(1 + 7));

    // A stream's start that no roster follows sets nothing going.
    PracticeBattle lone;
    lone.replayPath = (dir / "lone.qlr").string();
    NotePracticeBattle(lone, PracticeBattleStart(PracticeBattleKind::Scripted, 7, StreamHall)[0], 0, StreamHall, 1, 1);
    NotePracticeBattle(lone, std::string(1, char(49)), 0, StreamHall, 1, 1);
    EXPECT_TRUE(DuePracticeBattle(lone, 100000).empty());
    EXPECT_FALSE(std::filesystem::exists(lone.replayPath));

    // The replay reader takes the file back frame for frame and refuses it cut anywhere or with a byte more.
    const std::optional<std::vector<replay::Frame>> frames = replay::ReadReplayFile(streamed.file);
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->size(), size_t(script.back().frame) + 1);
    for (const PracticeStreamFrame& f : script) EXPECT_EQ((*frames)[f.frame].messages, f.messages);
    for (size_t cut = 0; cut < streamed.file.size(); cut += 7)
        EXPECT_FALSE(replay::ReadReplayFile(std::string_view(streamed.file).substr(0, cut))) << cut;
    EXPECT_FALSE(replay::ReadReplayFile(streamed.file + '\0'));
    std::string falling = PracticeReplayFile({{5, {"\xC6"}}, {5, {"\xC6"}}});
    EXPECT_FALSE(replay::ReadReplayFile(falling));
    EXPECT_FALSE(replay::ReadReplayFile(PracticeReplayFile({{replay::MaxReplayFrames, {"\xC6"}}})));
    EXPECT_TRUE(replay::ReadReplayFile(PracticeReplayFile({{replay::MaxReplayFrames - 1, {"\xC6"}}})));

    // The server's log names each answer the client gives the stream by its codes.
    const PracticeCatalogue catalogue = MakePracticeCatalogue();
    const std::pair<std::string, std::string> answers[] = {{{char(49), char(28), char(5)}, "type 49/28, 3 bytes"},
                                                           {{char(155), char(27)}, "type 155/27, 2 bytes"},
                                                           {{char(155), char(17)}, "type 155/17, 2 bytes"}};
    for (const auto& [answer, line] : answers) {
        const CatalogueVerdict v = catalogue.Decode(answer, false);
        EXPECT_EQ(v.kind, CatalogueVerdict::Kind::Taken);
        EXPECT_EQ(v.Describe(), line);
    }
}

std::string Transcript(const std::vector<replay::Record>& records) {
    std::string out = "# frame, the battle tables' hash, then the frame's notices (GBK, in hex)\n";
    for (size_t i = 0; i < records.size(); ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%zu %016llx\n", i, static_cast<unsigned long long>(records[i].tables));
        out += line;
        for (const std::string& n : records[i].notices) out += "  notice " + bytes::Hex(n, 256) + "\n";
    }
    return out;
}

TEST_F(StreamRoad, TheServersStreamReplaysAlikeTwiceAndAsTranscribed) {
    EnterHall();
    if (HasFatalFailure()) return;
    // The committed replay is the one the server streams to this character.
    const StreamedBattle streamed = StreamOnServer(Stage().ownCharacterId, (dir / "check.qlr").string());
    EXPECT_EQ(streamed.file, StreamReadFile(StreamDataPath("practice_battle_stream.qlr")))
        << "the server's script changed: rewrite with QL_WRITE_TRANSCRIPT=1";

    const std::vector<replay::Record> first = PlayCommitted();
    const std::vector<replay::Record> second = PlayCommitted();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "frame " << i << "\nfirst:\n" << replay::Describe(first[i]) << "second:\n"
                                       << replay::Describe(second[i]);
    // The battles stand while the stream runs; its last scene entry ends the last and puts the character back.
    EXPECT_NE(first[1].tables, 0u);
    EXPECT_EQ(first.back().tables, 0u);
    EXPECT_EQ(find<TKesh_Fight>(), nullptr);
    EXPECT_EQ(the<Tzor_SceneCtrl>().sceneNumber, StreamHall);

    const std::string path = StreamDataPath("practice_battle_stream.transcript");
    if (StreamRewrite()) std::ofstream(path, std::ios::binary) << Transcript(first);
    EXPECT_EQ(Transcript(first), StreamReadFile(path)) << "rewrite with QL_WRITE_TRANSCRIPT=1 after a handler change";
}

// The practice server streams the scripted battle to a client that stands in the hall, live, and saves
// what it sent under the program folder: the very replay that is committed.
TEST_F(StreamRoad, ThePracticeServerStreamsTheBattleLiveAndSavesTheCommittedReplay) {
    EnterHall();
    if (HasFatalFailure()) return;
    const std::string saved = PracticeReplayPath();
    ASSERT_EQ(saved.rfind(ProgramRoot(), 0), 0u);
    ASSERT_EQ(server.StartPracticeBattle(PracticeBattleKind::Scripted), 1);
    // The later battles are fought in the supply field.
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_SceneCtrl>().sceneNumber == PracticeSupplyField; }, 100));
    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() != nullptr; }, 100));
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(saved); }, 400));
    EXPECT_EQ(StreamReadFile(saved), StreamReadFile(StreamDataPath("practice_battle_stream.qlr")));
    // The client went through the three battles and is back where it stood.
    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() == nullptr && the<Tzor_SceneCtrl>().sceneNumber == StreamHall; },
                         100));
    EXPECT_GE(Routed(209), 3u);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

// The answers the client sends to the stream, byte for byte: the escape line of battle 9601 (155/27)
// and the supply-field portal at each walk that finds the own fighter on it (49/28/5, twice).
TEST_F(StreamRoad, TheClientAnswersTheStreamByteForByte) {
    EnterHall();
    if (HasFatalFailure()) return;
    const std::vector<replay::Record> records = PlayCommitted();
    std::vector<std::string> answers;
    for (const replay::Record& r : records)
        for (const std::string& m : r.sent)
            if (!m.empty() && (uint8_t(m[0]) == 49 || uint8_t(m[0]) == 155 || uint8_t(m[0]) == 214))
                answers.push_back(m);
    const std::vector<std::string> expected = {std::string{char(155), char(27)}, std::string{char(49), char(28), char(5)},
                                               std::string{char(49), char(28), char(5)}};
    EXPECT_EQ(answers, expected);
}

// The guardian brought home in mode 11 (155/17): the stream lays the guardian item and puts the own
// fighter on it, but the client learns the guardian's holder from the contest message (169), which the
// stream does not send yet. Enabled once the holder is sent.
TEST_F(StreamRoad, DISABLED_TheGuardianBroughtHomeAnswers15517) {
    EnterHall();
    if (HasFatalFailure()) return;
    const std::vector<replay::Record> records = PlayCommitted();
    size_t guardian = 0;
    for (const replay::Record& r : records)
        for (const std::string& m : r.sent) guardian += m == std::string{char(155), char(17)};
    EXPECT_EQ(guardian, 1u);
}

}  // namespace
