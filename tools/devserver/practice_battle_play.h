#pragma once
// The practice server plays a battle to its end between the clients in it. It tells every client the
// combatants' pace (213: action interval and move range) once the fighters' clients are in, hands the
// fighters their turns (198), passes each fighter's moves (211) and actions (215) on to the other clients
// of the battle as the server's own 211 and 215, and answers a hit list (216, 223) with the life values of
// those it hit (216). Between two turns of a fighter the server plays the units: a unit walks toward the
// nearest living fighter of another camp (212) and, once next to it, strikes it (215 and the life list
// 216). The battle ends for everyone when a fighter's client reports its outcome (229, 230), or, when a
// whole side has fallen and no report comes, PracticePlayGraceMs later. A second client may enter the
// running battle as a watcher: it is sent the battle start, the roster as it stands, the pace list and,
// from then on, everything the fighters and units do.
//
// The server reads what the clients send with readers of its own, written from the message layouts (it
// shares no code with the client's builders), so a fault of the client's shows here as a refusal.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/practice_battle.h"

// ---- the readers of the client's messages ----

// 211, the own move: the destination cell, the client's milliseconds and the arc kind (0 none, 1, 2).
struct PlayMove {
    uint8_t row = 0, column = 0;
    uint32_t tick = 0;
    uint8_t arc = 0;
};
// 215, a command: the 28 bytes of its fields (the selected cell unmasked).
struct PlayAction {
    int32_t id = 0;
    uint8_t state = 0, phase = 0;
    int32_t action = 0;
    uint8_t effect = 0, targetRow = 0, targetColumn = 0, selectedRow = 0, selectedColumn = 0, facing = 0;
    uint16_t item = 0, itemValue = 0;
    uint8_t uses = 0;
    uint32_t sequence = 0;
    uint16_t level = 0;
};
// 216 and 223, a hit list: the acting id and the ids hit, unmasked.
struct PlayHitList {
    uint8_t type = 0;
    int32_t acting = 0;
    std::vector<int32_t> hit;
    uint32_t sequence = 0;
};
// 229 and 230, an outcome report: its result value unmasked (0..7).
struct PlayOutcome {
    uint8_t type = 0, result = 0;
    uint32_t sequence = 0;
};
// Each reader takes the one message type (or pair) it names, whole, with its check byte right and its
// masked values inside their ranges (a cell inside the field once the field's size is known); anything
// else is nothing.
std::optional<PlayMove> ReadPlayMove(const std::string& m, const PracticeBattleReader& reader);
std::optional<PlayAction> ReadPlayAction(const std::string& m, const PracticeBattleReader& reader);
std::optional<PlayHitList> ReadPlayHitList(const std::string& m, const PracticeBattleReader& reader);
std::optional<PlayOutcome> ReadPlayOutcome(const std::string& m, const PracticeBattleReader& reader);

// ---- the battle played ----

// One combatant: a client's fighter (its character id, below 100,000,000) or a unit.
struct PlayCombatant {
    int32_t id = 0;
    uint8_t camp = 0, row = 0, column = 0, facing = 0;
    int32_t life = 0;
};
// Facing toward a neighbouring direction, as the practice rosters face (6 toward higher columns, 2 toward
// lower ones, 4 toward higher rows, 0 toward lower ones); the current facing when both cells are one.
uint8_t PlayFacing(uint8_t fromRow, uint8_t fromColumn, uint8_t toRow, uint8_t toColumn, uint8_t current);
// A message for one client of the battle.
struct PlayOut {
    int32_t to = 0;
    std::string message;
    bool operator==(const PlayOut&) const = default;
};

class PracticePlay {
public:
    // The damage one hit does (the practice battle has no damage rules of its own), and one of a unit's
    // strikes.
    static constexpr int32_t HitDamage = 25;
    static constexpr int32_t UnitDamage = 10;
    // The pace every combatant is given: milliseconds per gauge point and cells per move.
    static constexpr uint8_t FighterInterval = 20, FighterMoveRange = 6;
    static constexpr uint8_t UnitInterval = 20, UnitMoveRange = 4;
    // A unit's strike: the plain attack, aimed at the cell of the one it strikes.
    static constexpr uint8_t UnitActionKind = 2, UnitActionByte = 1;
    static constexpr int32_t UnitSkill = 801201;
    // The battle as its roster (220) stood at its start; `start` is the battle start (209) it was
    // opened with, kept for the watchers.
    PracticePlay(std::string start, std::vector<PlayCombatant> roster);

    // The clients' fighters: the combatants below 100,000,000.
    bool IsFighter(int32_t id) const;
    bool IsWatcher(int32_t id) const;
    // A client enters as a watcher: its battle start (participation kind 6, the host flag 0), the roster
    // as it stands and the pace list. Nothing for a fighter, a watcher already in or an ended battle.
    std::vector<PlayOut> Watch(int32_t id);
    // The pace list (213) of every combatant.
    std::string PaceList() const;
    // The pace list to every fighter and the first turn to the first fighter; nothing once given.
    std::vector<PlayOut> Begin();
    // Every fighter or every unit has fallen: the battle is decided, whether or not a client reported it.
    bool Decided() const;
    // The client `from` sent `message` (read with the masks of `from`); what goes to whom, and the log
    // line of what was taken or why it was refused.
    std::vector<PlayOut> Take(int32_t from, const std::string& message, const PracticeBattleReader& reader,
                              std::string& line);
    bool Ended() const { return ended_; }
    // A watcher that reported its leaving.
    bool HasLeft(int32_t id) const { return std::find(left_.begin(), left_.end(), id) != left_.end(); }
    int32_t LifeOf(int32_t id) const;
    const std::vector<PlayCombatant>& Roster() const { return roster_; }

private:
    std::vector<PlayOut> ToOthers(int32_t from, const std::string& message) const;
    std::vector<PlayOut> ToAll(const std::string& message) const;
    std::vector<PlayOut> NextTurn(int32_t after);
    // The units' turn: each living unit walks toward its nearest foe and strikes it when next to it.
    std::vector<PlayOut> UnitsTurn();
    bool Occupied(uint8_t row, uint8_t column) const;
    PlayCombatant* Find(int32_t id);

    std::string start_;
    std::vector<PlayCombatant> roster_;
    std::vector<int32_t> watchers_, left_;
    int32_t turn_ = 0;  // the fighter whose turn it is (0 none given yet)
    bool ended_ = false;
};

// The plays running, by the character ids of their clients (fighters and watchers). A practice battle
// with clients in a play keeps it here; the wire server's per-client battle finds it by its id.
struct PracticePlays {
    std::map<int32_t, std::shared_ptr<PracticePlay>> byClient;
    // What waits for each client (taken by its next tick).
    std::map<int32_t, std::vector<std::string>> outbox;
    void Post(const std::vector<PlayOut>& out);
    // The running play a watcher may enter (the newest not ended), or null.
    std::shared_ptr<PracticePlay> Joinable() const;
    void Forget(int32_t id);
};
PracticePlays& ThePracticePlays();

// Hand-overs from the practice battle: a fighter's battle start (participation 0) and the roster after it,
// naming `ownId` first, open a play when the battle is the practice duel (PracticePlayNumber); a battle
// message of `ownId` goes to its play (true
// when it had one: the line then says what the play made of it); the messages waiting for `ownId`,
// and whether its play has ended.
constexpr uint32_t PracticePlayNumber = 1004;
// The hall wolf's battle, numbered after the wolf's NPC, is played the same way when the server drives
// the wolf (PracticeBattleKind::HallWolf).
constexpr uint32_t PracticeWolfNumber = 1000;
bool IsPlayedBattleNumber(uint32_t number);
// A played battle lasts at most this long (a client that never reports its outcome).
constexpr int64_t PracticePlayLimitMs = 600000;
// A decided battle waits this long for the outcome report (a client reports 15 s after the fall) before
// the server ends it itself.
constexpr int64_t PracticePlayGraceMs = 30000;
void OpenPlay(int32_t ownId, const std::string& start, const std::string& roster);
bool TakePlayMessage(int32_t ownId, const std::string& message, const PracticeBattleReader& reader,
                     std::string& line);
std::vector<std::string> TakePlayOutbox(int32_t ownId);
bool PlayEnded(int32_t ownId);
bool PlayDecided(int32_t ownId);
// A client in `scene` asks to watch (the side room's watched battle): the fighters of the running play put
// into the watcher's scene (48: its roster is resolved against the scene's characters), then the play's
// start, host flag, roster and pace list for it; empty when no play runs.
std::vector<std::string> WatchPlay(int32_t ownId, uint16_t scene);
