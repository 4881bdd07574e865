#pragma once
// The practice server's headquarters siege: a battle of mode 5 (number PracticeSiegeNumber) on the
// headquarters layout PracticeSiegePieces, which the client holds as its stored layout
// PracticeSiegeLayoutNumber. The server gives the siege slot (241) and the building list (240), this
// client drives the towers and trigger pieces (235) and a camp mate walks onto the trigger piece (211).
// The server answers what the client reports: a tower's shot (243) flies on this client, and where it
// lands the client reports whom it hit (241), answered with that fighter's life (216, never below 1); a
// trigger piece firing on a fighter (241) is answered with the piece's capture (242). From
// PracticeSiegeBatterMs on the attackers batter the pieces (242) until every one has fallen; then, or when
// PracticeSiegeLimitMs has passed, the siege is over: the other fighters leave (230) and a lag probe (237)
// goes out behind the last hits. PracticeSiegeLeaveMs after the client's answer to it, the scene entry
// (8 and 49) takes the character out of the battle: the leave follows what the client has taken, not the
// server's clock, so the client always holds the fallen buildings for a while before it leaves. A client
// that never answers is taken out by the battle's own limit.
//
// The server reads the client's 243 and 241 with readers of its own, written from the message layouts,
// against what it knows of the siege: a tower or trigger piece of the layout, standing, its id as the
// list gave it, a target cell where a fighter of the other camp stands, the check byte.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr uint32_t PracticeSiegeNumber = 9604;
constexpr int32_t PracticeSiegeLayoutNumber = 8;  // (battle number mod 100) x 2
constexpr uint8_t PracticeSiegeHolder = 2;         // the camp holding the headquarters
constexpr uint16_t PracticeSiegeSlot = 0;
constexpr int32_t PracticeSiegeMate = 900031, PracticeSiegeDefender = 900032;
constexpr int64_t PracticeSiegeListMs = 200, PracticeSiegeWalkMs = 600, PracticeSiegeBatterMs = 2400,
                  PracticeSiegeBatterStepMs = 300, PracticeSiegeLimitMs = 8000, PracticeSiegeLeaveMs = 400;
constexpr uint8_t PracticeSiegeBatterHits = 12;
constexpr int32_t PracticeSiegeLife = 500, PracticeSiegeShotDamage = 5;

// One placed piece of the siege's layout: kind, code (non-zero), anchor cell (the footprint's largest row
// and column) and the footprint's size.
struct PracticeSiegePiece {
    uint16_t kind = 0, code = 0;
    uint16_t row = 0, column = 0;
    int32_t rows = 1, columns = 1;
};
// Two towers (45006, 45023), a trigger piece (46001) and two walls (45001, 45002) on a field of 7 cells a side.
std::vector<PracticeSiegePiece> PracticeSiegePieces();
// Where the fighters stand: the own fighter and its mate (camp 1), the defender (camp 2); and the cell the
// mate walks to, the trigger piece's.
struct PracticeSiegeCell {
    uint8_t row = 0, column = 0;
};
constexpr PracticeSiegeCell PracticeSiegeOwnCell{1, 1}, PracticeSiegeMateCell{1, 3}, PracticeSiegeDefenderCell{6, 6},
    PracticeSiegeTriggerCell{2, 3};
// A piece's id: 200,000,000 + slot x 100,000 + its code.
int32_t PracticeSiegeId(size_t slot);

// ---- the readers of the client's reports ----
struct PracticeSiegeContext {
    uint32_t checkSeed = 0;
    int32_t ownId = 0;
    std::vector<uint8_t> fallen;  // by slot: 1 once the piece has fallen
};
struct PracticeSiegeReport {
    uint8_t type = 0;      // 243 a tower's shot, 241 a trigger piece firing
    size_t slot = 0;
    uint8_t activity = 0;  // 243
    uint8_t row = 0, column = 0;
    int32_t hit = 0;       // 241: the fighter on the piece, 0 none
    uint32_t sequence = 0;
    std::string bytes;
    bool operator==(const PracticeSiegeReport&) const = default;
};
// Reads a 243 (8 bytes: a tower's id, activity 2, target cell where a fighter of camp 1 stands; no check
// byte) or a 241 (10 or 14 bytes: a tower's or trigger piece's id, sequence, check byte, perhaps the id of
// a fighter of camp 1); nothing for any other message or a fault, `why` then says which.
std::optional<PracticeSiegeReport> ReadSiegeReport(const std::string& message, const PracticeSiegeContext& context,
                                                   std::string* why = nullptr);

// ---- the siege run for one client ----
struct PracticeSiege {
    bool running = false;
    int64_t startedAt = 0, nextBatter = 0, overAt = -1;
    bool listed = false, walked = false, over = false, fellAll = false;
    bool clientSetUp = false;      // the client reported its field set up (219): the list may come
    bool probed = false, probeAnswered = false;  // the lag probe behind the last hits, and its answer
    int64_t answeredAt = -1;
    std::vector<int32_t> hits;     // by slot
    std::vector<uint8_t> fallen;   // by slot
    std::vector<std::string> outbox;
    std::vector<PracticeSiegeReport> reports;  // read, in order
    size_t refused = 0, shots = 0;
    int32_t ownLife = PracticeSiegeLife, mateLife = PracticeSiegeLife;
};
// The opening messages of the siege for the character `ownId` standing in `scene`: the mate in view
// (48), start (209), host flag (235) and roster (220).
std::vector<std::string> PracticeSiegeStart(int32_t ownId, uint16_t scene);
// The server sent `sent` at `now`: a siege roster (after the siege's start) sets the siege going.
// Returns true when the message started a siege.
bool NotePracticeSiege(PracticeSiege& siege, const std::string& lastStart, const std::string& sent, int64_t now);
// A message of the client while the siege runs: a report is read and answered (the answer waits in the
// outbox); the client's set-up report (219) lets the list go out; its answer to the lag probe (237) lets
// the leave go out; the log line, empty when the message is no report or no siege runs.
std::string TakeSiegeReport(PracticeSiege& siege, const std::string& message, uint32_t checkSeed, int32_t ownId);
// What the siege sends at `now`: the list, the walk, the answers waiting, the battering, the end. `ended`
// is set once the character has been sent out of the battle.
std::vector<std::string> DuePracticeSiege(PracticeSiege& siege, int64_t now, bool& ended);
