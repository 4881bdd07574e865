// The practice server's play of a battle: its readers of the client's 211, 215, 216/223 and 229/230, and a
// duel played by two clients (a fighter and a watcher who enters it running) from the first turn to the
// outcome, through the wire server's per-client battle as the server's tick drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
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

// The pace list: a 16-bit count, then per combatant its id, action interval and move range.
std::string PaceOf(const std::vector<std::tuple<int32_t, uint8_t, uint8_t>>& entries) {
    std::string m(1, static_cast<char>(213));
    bytes::PutU16(m, static_cast<uint16_t>(entries.size()));
    for (auto [id, interval, range] : entries) {
        bytes::PutI32(m, id);
        m.push_back(static_cast<char>(interval));
        m.push_back(static_cast<char>(range));
    }
    return m;
}

std::string Walk(uint8_t type, int32_t id, uint8_t row, uint8_t column) {
    std::string m(1, static_cast<char>(type));
    bytes::PutI32(m, id);
    m.push_back(static_cast<char>(row));
    m.push_back(static_cast<char>(column));
    return m;
}

std::string Strike(int32_t unit, uint8_t row, uint8_t column, uint8_t facing) {
    std::string m(1, static_cast<char>(215));
    bytes::PutI32(m, unit);
    m.push_back(static_cast<char>(PracticePlay::UnitActionKind));
    m.push_back(static_cast<char>(PracticePlay::UnitActionByte));
    bytes::PutI32(m, PracticePlay::UnitSkill);
    m += std::string{0, static_cast<char>(row), static_cast<char>(column), static_cast<char>(row),
                     static_cast<char>(column), static_cast<char>(facing)};
    return m;
}

std::string Lives(int32_t id, int32_t life) {
    std::string m{static_cast<char>(216), 0};
    bytes::PutI32(m, id);
    bytes::PutI32(m, life);
    return m;
}

TEST_F(PracticeDuel, ItIsPlayedFromTheFirstTurnToTheOutcomeAndTheWatcherSeesIt) {
    Start(fighter, PracticeBattleStart(PracticeBattleKind::Played, Fighter, 103));
    ASSERT_EQ(fighter.endsAt, now + PracticePlayLimitMs) << "a played duel waits for its outcome";
    // The fighter's set-up: its first message opens the turns, after the pace of both combatants.
    Send(fighter, Fighter, std::string{static_cast<char>(219), 0});
    const std::string pace = PaceOf({{Fighter, 20, 6}, {Wolf, 20, 4}});
    EXPECT_EQ(Due(fighter), (std::vector<std::string>{pace, std::string(1, static_cast<char>(198))}));

    // A watcher enters while the duel runs (the side room's monster 1): the fighter is shown in the
    // watcher's scene before the roster that names it.
    const std::vector<std::string> watch = AnswerWolfCatch(Watcher, 104, std::string{static_cast<char>(130), 1, 0});
    ASSERT_EQ(Types(watch), (std::vector<uint8_t>{48, 209, 235, 220, 213}));
    EXPECT_EQ(bytes::GetI32(watch[0], 1), Fighter);
    EXPECT_EQ(bytes::GetU16(watch[0], 5), 104);
    EXPECT_EQ(static_cast<uint8_t>(watch[1][12]), 6);
    EXPECT_EQ(bytes::GetI32(watch[3], 3), Fighter);
    EXPECT_EQ(bytes::GetI32(watch[3], 23), Wolf);
    EXPECT_EQ(watch[4], pace);
    Start(watcher, watch);
    EXPECT_EQ(watcher.endsAt, now + PracticePlayLimitMs);
    std::string spectator{static_cast<char>(238)};
    Checked(spectator);
    Send(watcher, Watcher, spectator);

    // The fighter (6,4) walks to (6,7); the wolf (6,9) answers on its turn: one step to (6,8), next to the
    // fighter, and a strike facing it. Everyone is told; the turn comes back.
    EXPECT_NE(Send(fighter, Fighter, Move(6, 7)).find("passed on"), std::string::npos);
    EXPECT_NE(Send(watcher, Watcher, Move(6, 8)).find("out of turn"), std::string::npos) << "a watcher has no turn";
    const std::vector<std::string> wolfTurn = {Walk(212, Wolf, 6, 8), Strike(Wolf, 6, 7, 2), Lives(Fighter, 90)};
    std::vector<std::string> toFighter = wolfTurn;
    toFighter.push_back(std::string(1, static_cast<char>(198)));
    EXPECT_EQ(Due(fighter), toFighter);
    std::vector<std::string> toWatcher = {Walk(211, Fighter, 6, 7)};
    toWatcher.insert(toWatcher.end(), wolfTurn.begin(), wolfTurn.end());
    EXPECT_EQ(Due(watcher), toWatcher);

    // The fighter strikes back: its command goes to the watcher, the wolf strikes again where it stands.
    Send(fighter, Fighter, Action(Fighter, Fighter, 6, 8));
    EXPECT_EQ(Types(Due(watcher)), (std::vector<uint8_t>{215, 215, 216}));
    EXPECT_EQ(Due(fighter), (std::vector<std::string>{Strike(Wolf, 6, 7, 2), Lives(Fighter, 80),
                                                      std::string(1, static_cast<char>(198))}));

    // Three hits bring the wolf (60) to 0; each is answered to both with the life list, and the duel is
    // decided: no turn is handed out any more.
    for (int i = 0; i < 3; ++i) Send(fighter, Fighter, Hits(Fighter, i == 1 ? 223 : 216, Fighter, {Wolf}));
    EXPECT_EQ(Due(fighter), (std::vector<std::string>{Lives(Wolf, 35), Lives(Wolf, 10), Lives(Wolf, 0)}));
    EXPECT_EQ(Due(watcher).size(), 3u);
    EXPECT_NE(Send(watcher, Watcher, Hits(Watcher, 216, Watcher, {Wolf})).find("refused"), std::string::npos);
    Send(fighter, Fighter, Move(5, 7));
    EXPECT_EQ(Types(Due(fighter)), std::vector<uint8_t>{}) << "a fallen wolf has no turn, a decided duel none";

    // The fighter reports its outcome (the client's 230 after its countdown): the battle ends for both with
    // the next ticks.
    EXPECT_NE(Send(fighter, Fighter, Outcome(Fighter, 230, 0)).find("the battle ends"), std::string::npos);
    Due(fighter);
    Due(watcher);
    EXPECT_EQ(Types(EndPracticeBattle(fighter, now)), (std::vector<uint8_t>{8, 49}));
    EXPECT_EQ(Types(EndPracticeBattle(watcher, now)), (std::vector<uint8_t>{8, 49}));
    EXPECT_TRUE(ThePracticePlays().byClient.empty());
}

TEST_F(PracticeDuel, AFallenFighterEndsTheDuelAfterTheGraceWhenNoOutcomeIsReported) {
    Start(fighter, PracticeBattleStart(PracticeBattleKind::Played, Fighter, 103));
    Send(fighter, Fighter, std::string{static_cast<char>(219), 0});
    Due(fighter);
    // The fighter stands still next to the wolf's path; the wolf strikes once a turn, 10 of the 100 each.
    for (int turn = 0; turn < 10; ++turn) Send(fighter, Fighter, Move(6, 7));
    const std::vector<std::string> out = Due(fighter);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), Lives(Fighter, 0)) << "no turn for a fallen fighter";
    EXPECT_EQ(std::count(out.begin(), out.end(), std::string(1, static_cast<char>(198))), 9);
    EXPECT_EQ(fighter.endsAt, now + PracticePlayGraceMs);
    now += PracticePlayGraceMs - 1;
    Due(fighter);
    EXPECT_TRUE(EndPracticeBattle(fighter, now).empty()) << "the grace is not pushed on by later ticks";
    now += 1;
    EXPECT_EQ(Types(EndPracticeBattle(fighter, now)), (std::vector<uint8_t>{8, 49}));
}

// The units' turn on its own: a unit walks at most its range toward the nearest fighter of another camp,
// along the longer way first, and strikes only from a neighbouring cell.
TEST(PracticePlayUnits, TheWolfWalksItsRangeTowardTheNearestFighterAndStrikesFromNextToIt) {
    constexpr int32_t Other = 4799;  // a second fighter, standing at (15,15)
    struct Case {
        const char* name;
        uint8_t wolfRow, wolfColumn;
        uint8_t endRow, endColumn;
        int32_t struck;  // 0: nobody
    };
    const Case cases[] = {
        {"far on the row: four cells, no strike", 3, 12, 3, 8, 0},
        {"diagonal: row and column in turn", 7, 7, 5, 5, 0},
        {"already next to it: no walk", 3, 4, 3, 4, Fighter},
        {"two rows away: one step and a strike", 5, 3, 4, 3, Fighter},
        {"the other fighter is nearer", 15, 17, 15, 16, Other},
        {"the fighter on the wolf's cell: a step aside", 3, 3, 3, 4, Fighter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PracticePlay play(std::string(13, '\0'), {{Fighter, 1, 3, 3, 6, 100},
                                                  {Other, 1, 15, 15, 6, 100},
                                                  {Wolf, 2, c.wolfRow, c.wolfColumn, 2, 60}});
        play.Begin();
        std::string line;
        const std::vector<PlayOut> out = play.Take(Fighter, Action(Fighter, Fighter, 3, 4), ReaderOf(Fighter), line);
        const PlayCombatant& wolf = play.Roster()[2];
        EXPECT_EQ(std::pair(wolf.row, wolf.column), std::pair(c.endRow, c.endColumn));
        const bool walked = std::any_of(out.begin(), out.end(), [&](const PlayOut& o) {
            return o.to == Fighter && o.message == Walk(212, Wolf, c.endRow, c.endColumn);
        });
        EXPECT_EQ(walked, c.wolfRow != c.endRow || c.wolfColumn != c.endColumn);
        EXPECT_EQ(play.LifeOf(Fighter), c.struck == Fighter ? 90 : 100);
        EXPECT_EQ(play.LifeOf(Other), c.struck == Other ? 90 : 100);
    }
}

TEST_F(PracticeDuel, AWatcherLeavesAloneAndNoPlayMeansTheOldWatchedBattle) {
    // No duel runs: the watched fighters are shown in the watcher's scene before the roster names them.
    const std::vector<std::string> strangers = AnswerWolfCatch(Watcher, 104, std::string{static_cast<char>(130), 1, 0});
    ASSERT_EQ(Types(strangers), (std::vector<uint8_t>{48, 48, 209, 235, 220}));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(bytes::GetI32(strangers[i], 1), bytes::GetI32(strangers[4], 3 + 20 * i));
        EXPECT_EQ(bytes::GetU16(strangers[i], 5), 104);
    }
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
