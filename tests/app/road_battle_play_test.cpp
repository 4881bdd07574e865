// The practice duel replayed on the real client: the server's start, host flag and roster of the duel
// against the wolf (mode 1), then the player's inputs, each on the manual clock; what the client sends is
// compared with the bytes written out by hand from the message layouts (the link's check byte and the
// battle's masks applied as the server's reader undoes them).
#include <gtest/gtest.h>

#include "replay_road.h"

#include <string>
#include <vector>

#include "app/key_routing.h"
#include "app/rald_phcamera.h"
#include "base/bytes.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "devserver/practice_battle_play.h"
#include "devserver/practice_events.h"
#include "devserver/practice_walkers.h"
#include "net/battle_mask.h"
#include "net/zor_comm.h"
#include "platform/files.h"
#include "shell/zor_stagectrl.h"
#include "support/battle_replay.h"

namespace {

using replay::Record;

constexpr uint16_t PlayHall = 103;
constexpr int32_t PlayWolf = 100000000 + 1000;

std::string PlayU8(int v) { return std::string(1, static_cast<char>(v)); }
std::string PlayLe(uint32_t v, int width) {
    std::string s;
    for (int i = 0; i < width; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

constexpr int32_t PlaySide = 21;  // cells 0..20
constexpr int32_t PlayOwnLine = 3, PlayWolfLine = 17, PlayFirstColumn = 4, PlayLastColumn = 7;

// The duel's field: the battle number 1004 names scene 10, layer 4 (the same area on each layer): open
// ground between the camps' lines, camp 1 on row 3, camp 2 on row 17.
std::string PlayField() {
    fixtures::WsgSceneSpec hall = fixtures::PracticeHallSpec();
    fixtures::WsgAreaSpec area;
    area.farX = 220;
    area.farY = 220;
    area.size = PlaySide;
    area.cells.assign(PlaySide * PlaySide * 4, 0);
    auto cell = [](int32_t row, int32_t column) { return static_cast<size_t>(column * PlaySide + row) * 4; };
    for (int32_t r = PlayOwnLine; r <= PlayWolfLine; ++r)
        for (int32_t c = 0; c < PlaySide; ++c) area.cells[cell(r, c)] = 1;
    for (int32_t c = PlayFirstColumn; c <= PlayLastColumn; ++c)
        for (auto [row, camp] : {std::pair{PlayOwnLine, 1}, std::pair{PlayWolfLine, 2}})
            area.cells[cell(row, c) + 1] = static_cast<uint8_t>(camp);
    hall.areas.assign(5, area);
    return fixtures::BuildWsgScene(hall);
}

// The replay road (replay_road.h) on a hall that holds the duel's field.
struct PlayRoad : ReplayRoad {
    void SetUp() override {
        oldData = DataRoot();
        oldProgram = ProgramRoot();
        fixtures::WriteMrg(dir / "dat" / "WSG.dat", {{"0103", fixtures::BuildWsgScene(fixtures::PracticeHallSpec())},
                                                     {"0010", PlayField()}});
        SetRoots(dir.path(), dir.path());
        if (find<TQuen_SceneHandle>()) destroy<TQuen_SceneHandle>();
        make<Tzor_Commute>(tap.Factory());
        GameRoad::SetUp();
        if (TsoundForm& sound = make<TsoundForm>(std::array<std::string, SoundArchiveCount>{}, nullptr); !sound.MusicOn())
            sound.ToggleMusic();
    }
    std::vector<Record> Play(const std::vector<replay::Frame>& script, uint32_t seed = 20261215) {
        replay::BattleReplay r(
            [this] {
                clock.Advance(20);
                form->DXTimer1Timer();
            },
            [this](const platform::InputEvent& e) { form->HandleInput(e); }, tap);
        return r.Play(seed, script);
    }
    int32_t Own() { return Stage().ownCharacterId; }
    // The duel's opening from the server, then `quiet` frames.
    std::vector<replay::Frame> Opening(size_t quiet) {
        std::vector<replay::Frame> script(1 + quiet);
        script[0].messages = PracticeBattleStart(PracticeBattleKind::Played, Own(), PlayHall);
        return script;
    }
    // The check byte of the link: the bytes before it and the link's check value, summed.
    std::string Checked(std::string m) {
        m += PlayU8(PracticeCheckByte(m, the<Tzor_Commute>().CheckValues().Seed()));
        return m;
    }
    BattleMasks Masks() {
        const TKesh_Fight* f = find<TKesh_Fight>();
        return MakeBattleMasks(Own(), f ? f->randomOffset : 0);
    }
};

platform::InputEvent PlayKey(platform::InputEvent::Kind kind, uint16_t key) {
    platform::InputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

std::vector<std::string> Sent(const std::vector<Record>& records, std::initializer_list<int> types = {}) {
    std::vector<std::string> out;
    for (const Record& r : records)
        for (const std::string& m : r.sent) {
            if (m.empty()) continue;
            bool keep = types.size() == 0;
            for (int t : types) keep = keep || static_cast<uint8_t>(m[0]) == t;
            if (keep) out.push_back(m);
        }
    return out;
}

// The one message of `type` the client sent in these frames, with the frame it went out in.
std::pair<std::string, size_t> PlayOne(const std::vector<Record>& records, uint8_t type) {
    std::pair<std::string, size_t> found{{}, records.size()};
    size_t count = 0;
    for (size_t f = 0; f < records.size(); ++f)
        for (const std::string& m : records[f].sent)
            if (!m.empty() && static_cast<uint8_t>(m[0]) == type && count++ == 0) found = {m, f};
    EXPECT_EQ(count, 1u) << "messages of type " << int(type);
    return found;
}

// An outcome report as the layout gives it: the result value masked, the sequence value (the sender's
// counter steps by a random amount, so it is taken from the message), the check byte.
std::string PlayOutcome(PlayRoad& road, uint8_t type, uint8_t value, const std::string& sent) {
    std::string m = PlayU8(type) + PlayU8(road.Masks().Result(value));
    m += sent.size() >= 6 ? sent.substr(2, 4) : std::string(4, '\0');
    return road.Checked(m);
}

TEST_F(PlayRoad, TheDuelSetsUpInModeOne) {
    EnterHall();
    if (HasFatalFailure()) return;
    const std::vector<Record> records = Play(Opening(20));
    const TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->battleKind, 1);
    EXPECT_EQ(fight->highestCell, PlaySide - 1);
    EXPECT_FALSE(fight->computingClient);  // the server plays the wolf: no 217, 210, 218, 219
    EXPECT_TRUE(Sent(records, {217, 210, 218, 219, 238}).empty());
    // The own fighter stands on its camp's line; its start cell goes to the server: id, row, column,
    // facing, check byte.
    const Human& own = fight->fighters[0];
    EXPECT_EQ(own.row, PlayOwnLine);
    EXPECT_EQ(fight->units[0].id, PlayWolf);
    EXPECT_EQ(fight->units[0].life, 60);
    const auto [start, frame] = PlayOne(records, 227);
    EXPECT_EQ(bytes::Hex(start),
              bytes::Hex(Checked(PlayU8(227) + PlayLe(Own(), 4) + PlayU8(own.row) + PlayU8(own.column) + PlayU8(own.facing))));
}

TEST_F(PlayRoad, AStraightMoveGoesOut) {
    EnterHall();
    if (HasFatalFailure()) return;
    Play(Opening(10));
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    const uint8_t row = fight->fighters[0].row, column = fight->fighters[0].column;
    // The server hands the own fighter its turn; the player's click on the cell two rows on reaches the
    // move (the practice roster's short records give no move range to mark, so the click's end is called).
    std::vector<replay::Frame> turn(2);
    turn[0].messages = {std::string(1, char(198))};
    Play(turn);
    fight->MoveToCell(static_cast<uint8_t>(row + 2), column);
    const std::vector<Record> records = Play(std::vector<replay::Frame>(2));
    const auto [move, frame] = PlayOne(records, 211);
    // Destination row, column, check byte, the milliseconds of the system timer (taken from the message),
    // no arc byte.
    ASSERT_EQ(move.size(), 8u);
    EXPECT_EQ(bytes::Hex(move), bytes::Hex(Checked(PlayU8(211) + PlayU8(row + 2) + PlayU8(column)) + move.substr(4, 4)));
    // No turn gate in mode 1: the role's server-started flag is set only for battle kinds 5, 15 and 19,
    // so the next move goes out too, turn or not.
    fight->MoveToCell(static_cast<uint8_t>(row + 3), column);
    EXPECT_EQ(Sent(Play(std::vector<replay::Frame>(2)), {211}).size(), 1u);
}

// The server's life list (216): id and life of each combatant struck.
std::string PlayLives(int32_t id, int32_t life) {
    std::string m{static_cast<char>(216), 0};
    bytes::PutI32(m, id);
    bytes::PutI32(m, life);
    return m;
}

// The wolf's life drops to 0: with the war record's annihilation-victory flag (set at battle start by the
// scene controller; the practice duel has no war record, so the test sets it) the own side won, code 22.
// Reported after the 15 s countdown: alone in the fighters table, with the solo report 229 (value 1);
// beside a second fighter of the own camp with 230 (value 0). Either way the code becomes 1022.
TEST_F(PlayRoad, TheWolfFallsAndTheOutcomeGoesAfterTheCountdown) {
    EnterHall();
    if (HasFatalFailure()) return;
    for (const bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "alone" : "beside a friend");
        std::vector<replay::Frame> script = Opening(4);
        if (!alone) {
            std::string& roster = script[0].messages[2];
            roster[1] = 3;  // three records
            std::string friendRecord = PlayLe(900001, 4) + PlayU8(1) + PlayU8(6) + PlayU8(5) + PlayU8(6) + PlayLe(100, 4) +
                                       std::string(8, '\0');
            roster += friendRecord;
        }
        Play(script);
        TKesh_Fight* fight = find<TKesh_Fight>();
        ASSERT_NE(fight, nullptr);
        fight->endConditions[0][25] = 1;
        std::vector<replay::Frame> fall(2);
        fall[0].messages = {PlayLives(PlayWolf, 0)};
        Play(fall);
        EXPECT_EQ(fight->units[0].defeated, 1);
        EXPECT_EQ(fight->resultCode, 22);
        // Nothing before the countdown has run out; the report once it has.
        EXPECT_TRUE(Sent(Play(std::vector<replay::Frame>(740)), {229, 230}).empty());
        const std::vector<Record> records = Play(std::vector<replay::Frame>(30));
        const uint8_t type = alone ? 229 : 230;
        const auto [report, frame] = PlayOne(records, type);
        EXPECT_EQ(bytes::Hex(report), bytes::Hex(PlayOutcome(*this, type, alone ? 1 : 0, report)));
        EXPECT_TRUE(Sent(records, {alone ? 230 : 229}).empty());
        EXPECT_EQ(fight->resultCode, 1022);
        // The player leaves with a key; the next battle starts afresh.
        std::string entry(1, char(8));
        bytes::PutU16(entry, PlayHall);
        bytes::PutU16(entry, 150);
        bytes::PutU16(entry, 300);
        bytes::PutU8(entry, 4);
        std::vector<replay::Frame> back(10);
        back[0].messages = {entry, std::string(1, char(49))};
        Play(back);
        ASSERT_EQ(find<TKesh_Fight>(), nullptr);
    }
}

// An attack: the server walks the wolf (a unit: 212) next to the own fighter and hands it its turn; the
// player chooses the attack (Ctrl+A), points at the wolf and clicks. The command goes out (215: own id,
// state 2, phase, the plain attack without a weapon 801201, effect, the wolf's cell, the selected cell
// masked, facing, no hidden weapon, sequence, level, check byte), then the hit list when the action lands
// (216: own id, count 1 and the wolf's id, each masked, sequence, check byte). A plain attack outside the
// zone battles reports no action end (223 goes out there only for a skill, state 3). The frames are the
// headless window's, which draws nothing: the strip still reopens once the gauge is full, or Ctrl+A would
// find no command entry open.
TEST_F(PlayRoad, AnAttackSendsItsCommandThenItsHitList) {
    EnterHall();
    if (HasFatalFailure()) return;
    Play(Opening(10));
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    const Human& own = fight->fighters[0];
    std::string walk(1, static_cast<char>(212));
    bytes::PutI32(walk, PlayWolf);
    bytes::PutU8(walk, static_cast<uint8_t>(own.row + 1));
    bytes::PutU8(walk, own.column);
    std::vector<replay::Frame> script(61);
    script[0].messages = {walk, std::string(1, char(198))};
    script[60].inputs = {PlayKey(platform::InputEvent::Kind::KeyDown, 17), PlayKey(platform::InputEvent::Kind::KeyDown, 'A'),
                         PlayKey(platform::InputEvent::Kind::KeyUp, 'A'), PlayKey(platform::InputEvent::Kind::KeyUp, 17)};
    std::vector<Record> records = Play(script);
    const Human& wolf = fight->units[0];
    ASSERT_EQ(wolf.row, own.row + 1);
    ASSERT_EQ(wolf.column, own.column);
    EXPECT_EQ(fight->entryState, 1);
    EXPECT_EQ(fight->validatingCommand, 2);
    EXPECT_EQ(own.attackReach, 2);
    // The pointer on the wolf's cell, then the click.
    fight->hoverRow = wolf.row;
    fight->hoverColumn = wolf.column;
    fight->clickHeld = true;
    fight->clickButton = 0;
    fight->ActOnHoveredCell();
    fight->clickHeld = false;
    for (Record& r : Play(std::vector<replay::Frame>(140))) records.push_back(std::move(r));
    const BattleMasks masks = Masks();
    const auto [command, commandFrame] = PlayOne(records, 215);
    ASSERT_EQ(command.size(), 29u);
    std::string expected = PlayU8(215) + PlayLe(Own(), 4) + PlayU8(2) + command.substr(6, 1) + PlayLe(801201, 4) +
                           command.substr(11, 1) + PlayU8(wolf.row) + PlayU8(wolf.column) + PlayU8(masks.Cell(wolf.row)) +
                           PlayU8(masks.Cell(wolf.column)) + command.substr(16, 1) + PlayLe(0, 2) + PlayLe(0, 2) + PlayU8(0) +
                           command.substr(22, 6);
    EXPECT_EQ(bytes::Hex(command), bytes::Hex(Checked(expected)));
    const auto [hits, frame] = PlayOne(records, 216);
    EXPECT_GT(frame, commandFrame);
    ASSERT_EQ(hits.size(), 15u);
    const std::string list = PlayU8(216) + PlayLe(masks.Id(static_cast<uint32_t>(Own())), 4) + PlayU8(masks.Count(1)) +
                             PlayLe(masks.Id(static_cast<uint32_t>(PlayWolf)), 4) + hits.substr(10, 4);
    EXPECT_EQ(bytes::Hex(hits), bytes::Hex(Checked(list)));
    EXPECT_TRUE(Sent(records, {223}).empty());
}

// The server tells a client of the characters standing in its scene (48: id, map, the view entry each),
// as it tells it of every player around it.
std::string PlayInView(const std::vector<int32_t>& ids) {
    std::string m(1, static_cast<char>(48));
    uint16_t x = 180;
    for (const int32_t id : ids) {
        bytes::PutI32(m, id);
        bytes::PutU16(m, PlayHall);
        m += ViewEntryBytes(x, 300, 4, "watched", 1, 20);
        x = static_cast<uint16_t>(x + 40);
    }
    return m;
}

// A spectator presses F11 once the battle's first 5 s are over: code 33, reported at once with 230
// (33 modulo 10 is 3: value 0). The two players it watches stand in its scene, so the server has told it
// of them before: a player the scene does not know would join the battle already down (life 0 outside
// mode 12), and with both camps empty the battle would be over before the key.
TEST_F(PlayRoad, ASpectatorLeavesWithF11AndReportsAtOnce) {
    EnterHall();
    if (HasFatalFailure()) return;
    std::vector<replay::Frame> script(300);
    script[0].messages = {PlayInView({900001, 900002})};
    for (std::string& m : PracticeBattleStart(PracticeBattleKind::Watched, Own(), PlayHall)) script[1].messages.push_back(m);
    script[280].inputs = {PlayKey(platform::InputEvent::Kind::KeyDown, 122), PlayKey(platform::InputEvent::Kind::KeyUp, 122)};
    const std::vector<Record> records = Play(script);
    const TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->fighters[1].defeated, 0);
    EXPECT_EQ(fight->fighters[2].defeated, 0);
    const auto [report, frame] = PlayOne(records, 230);
    EXPECT_EQ(frame, 280u);
    EXPECT_EQ(bytes::Hex(report), bytes::Hex(PlayOutcome(*this, 230, 0, report)));
    EXPECT_EQ(fight->resultCode, 1033);
}

// Mode 25: the own fighter falls and its camp is empty: code 11, then (the next check) the leave-now flag
// and 111, reported with 230 (value 2: 111 modulo 10 is 1, the battle's event flag is not 1) by the first
// check more than 1 s after the result was set.
TEST_F(PlayRoad, AFallInModeTwentyFiveReportsAfterOneSecond) {
    EnterHall();
    if (HasFatalFailure()) return;
    std::vector<replay::Frame> script = Opening(300);
    script[0].messages[0][10] = 25;  // the battle start's mode byte
    script[280].messages = {PlayLives(Own(), 0)};
    std::vector<Record> records = Play(script);
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->battleKind, 25);
    EXPECT_EQ(fight->fighters[0].defeated, 1);
    EXPECT_EQ(fight->resultCode, 11);
    EXPECT_TRUE(Sent(records, {229, 230}).empty());
    // The next check (the player presses a key while the result is pending) sets the leave-now flag and
    // makes it 111; it goes out once more than 1 s passed since the result was set.
    EXPECT_TRUE(Sent(Play(std::vector<replay::Frame>(45)), {229, 230}).empty());  // 0.9 s
    std::vector<replay::Frame> key(5);
    key[2].inputs = {PlayKey(platform::InputEvent::Kind::KeyDown, 'X'), PlayKey(platform::InputEvent::Kind::KeyUp, 'X')};
    records = Play(key);
    const auto [report, frame] = PlayOne(records, 230);
    EXPECT_EQ(frame, 2u);
    EXPECT_EQ(bytes::Hex(report), bytes::Hex(PlayOutcome(*this, 230, 2, report)));
    EXPECT_EQ(fight->resultCode, 1111);
    EXPECT_EQ(fight->leaveNow, 0);
}

// Alt+P in the duel: the companion beside the picture lists the battle's combatants, the own fighter in
// record 4 with its cell and the wolf after it, each by its id and cell, not the figures of the map.
TEST_F(PlayRoad, AShotInTheDuelListsTheCombatantsInTheCompanion) {
    EnterHall();
    if (HasFatalFailure()) return;
    Play(Opening(20));
    const TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    const Human& own = fight->fighters[0];
    const Human& wolf = fight->units[0];
    ASSERT_EQ(wolf.id, PlayWolf);
    TempDir shots;
    Stage().dataRoot = shots.path();
    uint16_t key = 'P';
    RouteKeyDown(key, 2);  // Alt
    std::string file;
    ASSERT_TRUE(platform::ReadWholeFile(shots.path() / "bmp10001.psf", file));
    ASSERT_EQ(file.size(), 9472u);
    auto value = [&](size_t record, int k) {
        const size_t at = record * 37 + size_t(4 * k);
        return uint32_t(uint8_t(file[at])) | uint32_t(uint8_t(file[at + 1])) << 8 |
               uint32_t(uint8_t(file[at + 2])) << 16 | uint32_t(uint8_t(file[at + 3])) << 24;
    };
    const uint32_t salt = RALD_PhCamera::SaltOf(value(0, 0));
    using F = RALD_PhCamera::Field;
    EXPECT_EQ(RALD_PhCamera::Unmix(F::Id, value(4, 0), salt), Own());
    EXPECT_EQ(RALD_PhCamera::Unmix(F::X, value(4, 1), salt), own.column);
    EXPECT_EQ(RALD_PhCamera::Unmix(F::Y, value(4, 2), salt), own.row);
    EXPECT_EQ(RALD_PhCamera::Unmix(F::Id, value(5, 0), salt), PlayWolf);
    EXPECT_EQ(RALD_PhCamera::Unmix(F::X, value(5, 1), salt), wolf.column);
    EXPECT_EQ(RALD_PhCamera::Unmix(F::Y, value(5, 2), salt), wolf.row);
    EXPECT_EQ(value(6, 0), 0u);  // nothing after the combatants
}

}  // namespace
