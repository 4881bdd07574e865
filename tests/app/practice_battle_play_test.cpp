// The practice server's play of a battle: its readers of the client's 211, 215, 216/223 and 229/230, and a
// duel played by two clients (a fighter and a watcher who enters it running) from the first turn to the
// outcome, through the wire server's per-client battle as the server's tick drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_battle.h"
#include "devserver/practice_battle_play.h"
#include "net/battle_mask.h"

namespace {

constexpr uint32_t Seed = 0x5A;
constexpr int32_t Fighter = 4711, Watcher = 4712;
constexpr int32_t Wolf = 100000000 + 1000;

PracticeBattleReader ReaderOf(int32_t id, uint16_t cells = 20) {
    PracticeBattleReader r;
    r.checkSeed = Seed;
    r.masks = MakeBattleMasks(id, 0);
    r.cells = cells;
    return r;
}

void Checked(std::string& m) {
    uint8_t sum = static_cast<uint8_t>(Seed);
    for (char c : m) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    m.push_back(static_cast<char>(sum));
}

std::string Move(uint8_t row, uint8_t column, int arc = 0) {
    std::string m{static_cast<char>(211), static_cast<char>(row), static_cast<char>(column)};
    Checked(m);
    bytes::PutU32(m, 123456);
    if (arc) m.push_back(static_cast<char>(arc));
    return m;
}

std::string Action(int32_t from, int32_t id, uint8_t row, uint8_t column, uint8_t facing = 6) {
    const BattleMasks masks = MakeBattleMasks(from, 0);
    std::string m(1, static_cast<char>(215));
    bytes::PutI32(m, id);
    bytes::PutU8(m, 2);  // state
    bytes::PutU8(m, 1);  // phase
    bytes::PutI32(m, 800101);
    bytes::PutU8(m, 0);
    bytes::PutU8(m, row);
    bytes::PutU8(m, column);
    bytes::PutU8(m, masks.Cell(row));
    bytes::PutU8(m, masks.Cell(column));
    bytes::PutU8(m, facing);
    bytes::PutU16(m, 0);
    bytes::PutU16(m, 0);
    bytes::PutU8(m, 0);
    bytes::PutU32(m, 7);  // sequence
    bytes::PutU16(m, 3);  // level
    Checked(m);
    return m;
}

std::string Hits(int32_t from, uint8_t type, int32_t acting, const std::vector<int32_t>& ids, int countDelta = 0) {
    const BattleMasks masks = MakeBattleMasks(from, 0);
    std::string m(1, static_cast<char>(type));
    bytes::PutI32(m, masks.Id(acting));
    bytes::PutU8(m, masks.Count(static_cast<uint8_t>(ids.size() + countDelta)));
    for (int32_t id : ids) bytes::PutI32(m, masks.Id(id));
    bytes::PutU32(m, 9);
    Checked(m);
    return m;
}

std::string Outcome(int32_t from, uint8_t type, uint8_t result) {
    std::string m{static_cast<char>(type), static_cast<char>(MakeBattleMasks(from, 0).Result(result))};
    bytes::PutU32(m, 11);
    Checked(m);
    return m;
}

std::string Broken(std::string m, size_t at) {
    m[at] = static_cast<char>(m[at] ^ 0x40);
    return m;
}

TEST(PracticePlayReaders, EachReaderTakesItsLayoutAndRefusesAMalformedMessage) {
    const PracticeBattleReader r = ReaderOf(Fighter);
    const auto move = ReadPlayMove(Move(5, 6, 2), r);
    ASSERT_TRUE(move);
    EXPECT_EQ(std::tuple(move->row, move->column, move->tick, move->arc), std::tuple(5, 6, 123456u, 2));
    const auto action = ReadPlayAction(Action(Fighter, Fighter, 4, 9), r);
    ASSERT_TRUE(action);
    EXPECT_EQ(std::tuple(action->id, action->action, action->selectedRow, action->selectedColumn, action->level),
              std::tuple(Fighter, 800101, 4, 9, 3));
    const auto hits = ReadPlayHitList(Hits(Fighter, 223, Fighter, {Wolf, 5}), r);
    ASSERT_TRUE(hits);
    EXPECT_EQ(hits->acting, Fighter);
    EXPECT_EQ(hits->hit, (std::vector<int32_t>{Wolf, 5}));
    const auto outcome = ReadPlayOutcome(Outcome(Fighter, 229, 1), r);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(std::tuple(outcome->type, outcome->result), std::tuple(229, 1));

    struct Case {
        const char* name;
        std::string message;
    };
    const Case refused[] = {
        {"211 check byte wrong", Broken(Move(5, 6), 3)},
        {"211 cut short", Move(5, 6).substr(0, 7)},
        {"211 arc kind 3", Move(5, 6, 3)},
        {"211 row off the field", Move(20, 6)},
        {"215 one byte short", Action(Fighter, Fighter, 4, 9).substr(0, 28)},
        {"215 target row off the field", Action(Fighter, Fighter, 30, 9)},
        {"215 facing 9", Action(Fighter, Fighter, 4, 9, 9)},
        {"216 count says one more", Hits(Fighter, 216, Fighter, {Wolf}, 1)},
        {"223 a partial id", Hits(Fighter, 223, Fighter, {Wolf}) + "x"},
        {"229 result 9", Outcome(Fighter, 229, 9)},
        {"230 check byte wrong", Broken(Outcome(Fighter, 230, 1), 6)},
        {"230 a byte too many", Outcome(Fighter, 230, 1) + "x"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const std::string& m = c.message;
        const bool taken = ReadPlayMove(m, r) || ReadPlayAction(m, r) || ReadPlayHitList(m, r) || ReadPlayOutcome(m, r);
        EXPECT_FALSE(taken);
    }
}

// A duel of the practice server: the fighter is caught by the wolf, a second client enters as a watcher.
struct PracticeDuel : ::testing::Test {
    PracticeBattle fighter, watcher;
    int64_t now = 1000;
    void SetUp() override { ThePracticePlays() = PracticePlays{}; }
    void TearDown() override { ThePracticePlays() = PracticePlays{}; }
    std::vector<std::string> Start(PracticeBattle& b, const std::vector<std::string>& start) {
        for (const std::string& m : start) NotePracticeBattle(b, m, now, 103, 5, 5);
        return start;
    }
    std::string Send(PracticeBattle& b, int32_t id, const std::string& m) {
        return NoteBattleMessage(b, m, Seed, id);
    }
    std::vector<std::string> Due(PracticeBattle& b) { return DuePracticeBattle(b, now); }
    static std::vector<uint8_t> Types(const std::vector<std::string>& ms) {
        std::vector<uint8_t> t;
        for (const std::string& m : ms) t.push_back(static_cast<uint8_t>(m[0]));
        return t;
    }
};

TEST_F(PracticeDuel, ItIsPlayedFromTheFirstTurnToTheOutcomeAndTheWatcherSeesIt) {
    Start(fighter, PracticeBattleStart(PracticeBattleKind::Played, Fighter, 103));
    ASSERT_EQ(fighter.endsAt, now + PracticePlayLimitMs) << "a played duel waits for its outcome";
    // The fighter's set-up: its first message opens the turns.
    Send(fighter, Fighter, std::string{static_cast<char>(219), 0});
    EXPECT_EQ(Types(Due(fighter)), std::vector<uint8_t>{198});

    // A watcher enters while the duel runs (the side room's monster 1).
    const std::vector<std::string> watch = AnswerWolfCatch(Watcher, 104, std::string{static_cast<char>(130), 1, 0});
    ASSERT_EQ(Types(watch), (std::vector<uint8_t>{209, 235, 220}));
    EXPECT_EQ(static_cast<uint8_t>(watch[0][12]), 6);
    Start(watcher, watch);
    EXPECT_EQ(watcher.endsAt, now + PracticePlayLimitMs);
    std::string spectator{static_cast<char>(238)};
    Checked(spectator);
    Send(watcher, Watcher, spectator);

    // The fighter moves and acts in its turns; the watcher is told of each, and the turn comes back.
    EXPECT_NE(Send(fighter, Fighter, Move(6, 7)).find("passed on"), std::string::npos);
    EXPECT_NE(Send(watcher, Watcher, Move(6, 8)).find("out of turn"), std::string::npos) << "a watcher has no turn";
    EXPECT_EQ(Types(Due(fighter)), std::vector<uint8_t>{198});
    const std::vector<std::string> seen = Due(watcher);
    ASSERT_EQ(Types(seen), std::vector<uint8_t>{211});
    EXPECT_EQ(bytes::GetI32(seen[0], 1), Fighter);
    EXPECT_EQ(seen[0].substr(5), (std::string{6, 7}));
    Send(fighter, Fighter, Action(Fighter, Fighter, 6, 9));
    EXPECT_EQ(Types(Due(watcher)), std::vector<uint8_t>{215});
    EXPECT_EQ(Types(Due(fighter)), std::vector<uint8_t>{198});

    // Three hits bring the wolf (60) to 0; each is answered to both with the life list.
    for (int i = 0; i < 3; ++i) Send(fighter, Fighter, Hits(Fighter, i == 1 ? 223 : 216, Fighter, {Wolf}));
    const std::vector<std::string> lives = Due(fighter);
    ASSERT_EQ(Types(lives), (std::vector<uint8_t>{216, 216, 216}));
    EXPECT_EQ(bytes::GetI32(lives[2], 2), Wolf);
    EXPECT_EQ(bytes::GetI32(lives[2], 6), 0);
    EXPECT_EQ(Due(watcher).size(), 3u);
    EXPECT_NE(Send(watcher, Watcher, Hits(Watcher, 216, Watcher, {Wolf})).find("refused"), std::string::npos);

    // The fighter reports its outcome: the battle ends for both with the next ticks.
    EXPECT_NE(Send(fighter, Fighter, Outcome(Fighter, 230, 0)).find("the battle ends"), std::string::npos);
    Due(fighter);
    Due(watcher);
    EXPECT_EQ(Types(EndPracticeBattle(fighter, now)), (std::vector<uint8_t>{8, 49}));
    EXPECT_EQ(Types(EndPracticeBattle(watcher, now)), (std::vector<uint8_t>{8, 49}));
    EXPECT_TRUE(ThePracticePlays().byClient.empty());
}

TEST_F(PracticeDuel, AWatcherLeavesAloneAndNoPlayMeansTheOldWatchedBattle) {
    EXPECT_EQ(static_cast<uint8_t>(AnswerWolfCatch(Watcher, 104, std::string{static_cast<char>(130), 1, 0})[0][0]), 209);
    EXPECT_TRUE(ThePracticePlays().byClient.empty()) << "no duel runs: the watched strangers";
    Start(fighter, PracticeBattleStart(PracticeBattleKind::Played, Fighter, 103));
    Send(fighter, Fighter, std::string{static_cast<char>(219), 0});
    Start(watcher, AnswerWolfCatch(Watcher, 104, std::string{static_cast<char>(130), 1, 0}));
    std::string spectator{static_cast<char>(238)};
    Checked(spectator);
    Send(watcher, Watcher, spectator);
    Send(watcher, Watcher, Outcome(Watcher, 230, 3));
    Due(watcher);
    EXPECT_EQ(Types(EndPracticeBattle(watcher, now)), (std::vector<uint8_t>{8, 49}));
    Due(fighter);
    EXPECT_TRUE(EndPracticeBattle(fighter, now).empty()) << "the duel goes on";
}

}  // namespace
