#pragma once
// The practice server's contest messages (type 169), built from the message layouts with writers of its
// own (nothing shared with the client's readers).
//
// In battle: the event battle, a mode-11 battle of number PracticeContestBattleNumber (the headquarters
// layout the siege uses, so the falling buildings name pieces the client holds), scripted frame by frame
// (20 ms frames from its start, PracticeFrameMs): the two guardian items on their cells (228), the cell
// marks (25, 26), status captions and labels
// (31, 43, 45, 191), event counters (32, 130, 152, 200) and the buildings' list and fall (72, 73). The
// server's usual battle end (PracticeBattleMs after the start) takes the character out of it.
//
// Outside battle: the sign-up (1: a match account and password of ten bytes each), rewards (44, 175),
// the NPC switches (99, 100) and a horse race (81..86).
//
// Both are pulled by a line the character says (any chat request ending in the command text):
// PracticeContestBattleCommand starts the event battle, PracticeContestCommand sends the rest.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char PracticeContestCommand[] = "#contest";
inline constexpr char PracticeContestBattleCommand[] = "#contestbattle";

constexpr uint32_t PracticeContestBattleNumber = 9604;
constexpr int32_t PracticeContestMate = 900041, PracticeContestRival = 900042;
// The race's server horses (ids above every player's).
constexpr int32_t PracticeContestHorse = 100000001;

// Where the event battle's fighters stand, and the cells it marks (row, column).
struct PracticeContestCell {
    uint8_t row = 0, column = 0;
};
constexpr PracticeContestCell PracticeContestOwnCell{6, 4}, PracticeContestMateCell{8, 4},
    PracticeContestRivalCell{6, 9};
std::vector<PracticeContestCell> PracticeContestMarks();
// The cell the one-cell mark (26, put) adds to them.
constexpr PracticeContestCell PracticeContestAddedMark{9, 7};
// Where the battle's two guardian items lie (228): the cells a mode-11 battle marks with its marker.
constexpr uint16_t PracticeContestGuardianOne = 40421, PracticeContestGuardianTwo = 40422;
constexpr PracticeContestCell PracticeContestGuardianOneCell{9, 9}, PracticeContestGuardianTwoCell{5, 10};
// What the event battle sets: the camps' scores (32), the two event bytes (130), the kill count (152),
// the pick count (200), the building that falls (its slot in the siege's layout).
constexpr int32_t PracticeContestScoreOwn = 7, PracticeContestScoreOther = 3;
constexpr uint8_t PracticeContestEventBytes[2] = {2, 5};
constexpr uint16_t PracticeContestKills = 12, PracticeContestPicks = 4;
constexpr size_t PracticeContestFallenSlot = 3;
// The status label (191, 1-based) shown on the own fighter and on the rival.
constexpr uint8_t PracticeContestOwnLabel = 1, PracticeContestRivalLabel = 5;

struct PracticeContestFrame {
    uint32_t frame = 0;
    std::vector<std::string> messages;  // type byte first
};
// The event battle for the character `ownId` standing in `scene`; frame 0 shows the other two fighters
// in the scene (48), then the battle's start, host flag and roster; frame 1 the pace list (213). Every frame lies before the server's battle end.
std::vector<PracticeContestFrame> PracticeContestBattle(int32_t ownId, uint16_t scene);

// What the sign-up gives the character: its match account and password (ten bytes each).
std::string PracticeContestAccount(int32_t ownId);
std::string PracticeContestPassword(int32_t ownId);
// The outside-battle messages, in order. The reward of 44 and the prizes of 175:
constexpr int32_t PracticeContestMoney = 5000, PracticeContestBank = 200;
struct PracticeContestPrize {
    uint16_t item = 0, count = 0;
};
std::vector<PracticeContestPrize> PracticeContestPrizes();
// The race: the own runner in lane PracticeContestLane beside six server horses, its energy, and the
// sprint speed it takes.
constexpr uint8_t PracticeContestLane = 3, PracticeContestEnergy = 40, PracticeContestSpeed = 2,
                  PracticeContestSprint = 5;
// The city event of 100: side, phase and state.
constexpr uint8_t PracticeContestCitySide = 1, PracticeContestCityPhase = 2, PracticeContestCityState = 1;
std::vector<std::string> PracticeContestMessages(int32_t ownId);
// The reward of 44 alone: what the duel event's fighter is paid when its event battle ends.
std::string PracticeContestReward();

// Which script a chat request asks for: 2 the event battle, 1 the rest, 0 none.
int PracticeContestRequest(std::string_view chatRequest);

// The duel event's character choice ([155][26], type byte first): a character 1..21 of side 1 or 2 with a
// 1 after it, or a suitor (41, 42) with 1 and 2; what was chosen as a log line, nothing for any other
// message. The choice is how a player joins the event battle.
std::optional<std::string> ReadPracticeDuelChoice(std::string_view message);

// One client's running event battle: its frames, when frame 0 went out.
struct PracticeContestRun {
    std::vector<PracticeContestFrame> frames;
    size_t next = 0;
    int64_t startedAt = -1;
};
// Starts the event battle at `now`: frame 0's messages (the rest follow from PracticeContestDue).
std::vector<std::string> StartPracticeContest(PracticeContestRun& run, int32_t ownId, uint16_t scene, int64_t now);
// The frames whose time has come.
std::vector<std::string> PracticeContestDue(PracticeContestRun& run, int64_t now);
