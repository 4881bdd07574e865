#pragma once
// The practice battles. The server scripts three: the hall's wolf catches the character that it was sent
// after (a mode-1 battle that this client computes), the first monster of the side room catches it (an
// event battle, named by an event object), and the side room's second monster puts it among the watchers
// of two other fighters (participation kind 6). Each starts with the battle start (209), the host flag
// (235: whether this client drives the NPC units) and the positioned roster (220); the two this client
// fights bring the pace list (213) that sets its fighters' gauges going. Every battle the
// practice server starts it also ends, as a server does, by putting the character back into its scene
// (8 and 49) after a short scripted time, so that a client without the battle messages is never left
// inside a battle.
//
// A fourth, the scripted stream (practice_battle_script.h; started by the side room's third monster, or like
// the others for every player in the world, PracticeBattleKind::Scripted), walks a client through the battle messages of three running battles
// in about two and a half seconds and ends them itself; what the server sent of it is saved as a replay
// file, replays/practice_battle.qlr under the program folder (--root).
//
// The server reads the opening messages that the client answers a battle's set-up with (217, 210, 218,
// 219 and the watcher's 238) with its own reader: it shares no code with the client's builders.
#include <cstdint>
#include <optional>
#include "net/battle_mask.h"
#include <string>
#include <vector>

#include "devserver/practice_battle_script.h"
#include "devserver/practice_battle_field_script.h"
#include "devserver/practice_battle_siege.h"

constexpr int64_t PracticeBattleMs = 3000;
// The time a catching monster takes from spotting the character to catching it.
constexpr int64_t PracticeWolfCatchMs = 8000;

// Played: the practice duel against the wolf that the server plays out with its clients until one reports
// the outcome (practice_battle_play.h); the side room's monster 3 starts it, and a second client watches it
// through the side room's monster 1.
// HallWolf: the hall wolf's battle as the server runs it when the wolf catches the character: the same
// fighters as Computed, but the server plays the wolf and hands out the turns as in the duel, and the
// battle lasts until it is decided (Computed is the same battle with this client driving the wolf).
enum class PracticeBattleKind { Computed, Event, Watched, Scripted, Played, Field, Siege, HallWolf };
// --- the headquarters siege ---
// Siege: the practice siege (practice_battle_siege.h), started by the side room's sixth monster.
// --- end of the headquarters siege ---
// --- the battlefield stream ---
// Field: the second scripted stream (practice_battle_field_script.h), started by the side room's fifth
// monster; its replay goes to replays/practice_battle_field.qlr under the program folder.
// --- end of the battlefield stream ---

// The battle's opening messages from the server: start (209), host flag (235), roster (220) and pace (213) of the
// practice battle of that kind for the character `ownId` standing in `scene` (for the watched battle after
// the two watched players shown in that scene, 48). For the scripted stream these
// are its first frame: noting its battle start (NotePracticeBattle) sets the rest going.
std::vector<std::string> PracticeBattleStart(PracticeBattleKind kind, int32_t ownId, uint16_t scene);

// A monster spotted the character `ownId` ([130] with the monster's number): the battle that the server
// starts when it catches the character — the hall's wolf (scene 103, monster 0) the computed battle, the
// side room's (104) monsters 0, 1, 2 and 3 the event battle, the watched one (the practice duel's watcher while
// a duel is played), the scripted stream and the practice duel. Empty for
// anything else.
std::vector<std::string> AnswerWolfCatch(int32_t ownId, uint16_t scene, const std::string& message);

// --- battles between players ---
// A battle request (48) that names a player rather than a scene object: its target and option D (1 the
// attack, 2 the challenge, 5 and 8 the joins, 6 the watch). Nothing for a request cut short, one naming a
// scene object, or a target that is no player id (0, negative or a unit's).
struct PracticePlayerRequest {
    int32_t target = 0;
    uint8_t option = 0;
};
std::optional<PracticePlayerRequest> ReadPlayerBattleRequest(const std::string& message);
// The players' duel: battle 1003 (layer 3 of the practice battlefield, both camps in view), mode 1 with
// side byte 1, so no NPC is fought, and no units, so no client drives any. It lasts PracticePlayerDuelMs.
constexpr uint32_t PracticePlayerDuelNumber = 1003;
constexpr int64_t PracticePlayerDuelMs = 10000;
// The duel of `asker` (camp 1) against `other` (camp 2) as the client of the fighter `ownId` gets it:
// the start, the host flag, the roster of both on their camps' cells and the pace list.
std::vector<std::string> PracticePlayerDuelStart(int32_t ownId, int32_t asker, int32_t other, uint16_t scene);
// The same duel for the watcher `ownId` (participation kind 6): start, host flag and the roster.
std::vector<std::string> PracticePlayerWatchStart(int32_t ownId, int32_t asker, int32_t other, uint16_t scene);
// --- end of battles between players ---

// What the server read of one opening message of the client.
struct PracticeBattleOpening {
    uint8_t type = 0;
    uint32_t entryCode = 0;   // 217 (16 bits) and 210 (32 bits)
    uint16_t cells = 0;       // 217: exit cells listed; 210: cells per side
    uint8_t units = 0;        // 218: units listed
    uint8_t openingByte = 0;  // 219
};
// Reads a client's 217, 210, 218, 219 or 238; nothing for another type, a message cut short or a 217
// whose cell list is not whole pairs, a 218 whose count or sum does not match its entries (of 9 or 10
// bytes each).
std::optional<PracticeBattleOpening> ReadBattleOpening(const std::string& message);

// What the server knows when it reads a battle message of the client: the link's check value, the
// battle's masks (from the character's id and the battle's random offset) and the cells per side of the
// battlefield once the client has said it (210; 0 until then, when cells are not range-checked).
struct PracticeBattleReader {
    uint32_t checkSeed = 0;
    BattleMasks masks;
    uint16_t cells = 0;
};
// One battle message as the server read it: taken or refused, and the log line that says what it held
// (its fields unmasked, then its bytes) or why it was refused.
struct PracticeBattleRead {
    bool ok = false;
    uint8_t type = 0;
    uint16_t cells = 0;  // 210: the cells per side
    std::string line;
};
// Reads any message of types 210..249 against the layout of its type: its length, its check byte
// (the sum of the bytes before it and the check value, mod 256; in 218 with the sum's place taken as
// zeros), its masked fields (cells inside the battlefield, the unit list's tags, a hit list's count,
// an outcome's result value) and its ids (units at and above 100,000,000). The types the client never
// sends are refused.
PracticeBattleRead ReadBattleMessage(const std::string& message, const PracticeBattleReader& reader);

// A running practice battle of one link: when it starts and ends, where the character goes back to, and
// the opening messages the client sent for it.
struct PracticeBattle {
    int64_t startsAt = -1;  // a battle start waiting for the monster's catch
    std::vector<std::string> start;
    int64_t endsAt = -1;
    uint16_t scene = 0, x = 0, y = 0;
    std::vector<uint8_t> openings;  // types of the opening messages read, in order
    // The random offset of the battle: the seed of the battle request that started it (0 for one the
    // server started unasked); the client's masks derive from it and the own id.
    int32_t randomOffset = 0;
    uint16_t cells = 0;  // cells per side, from the client's 210
    // The log lines of the battle messages taken, in order (at most TranscriptCap; the rest are counted).
    static constexpr size_t TranscriptCap = 4096;
    std::vector<std::string> transcript;
    size_t refused = 0, beyondCap = 0;
    // The scripted stream: its frames, the next one to send and when frame 0 went out (-1: none runs);
    // until the first roster names the own character the rest of the stream waits (`streamArmed`).
    PracticeStream stream;
    size_t streamNext = 0;
    int64_t streamAt = -1;
    bool streamArmed = false;
    // What was sent of the stream, by frame, and where its replay file goes (empty: nowhere).
    PracticeStream sent;
    std::string replayPath;
    // The practice duel is played between its clients (practice_battle_play.h): the last battle start
    // sent, and the character id the play knows this client by once its first battle message came (0 none).
    std::string lastStart;
    int32_t playId = 0;
    // The host flag (235) sent after the last battle start: a battle whose client drives its units is
    // not played by the server.
    bool clientDrives = false;
    // --- the battlefield stream ---
    // Whether the running stream is the battlefield stream, where its replay goes (empty: the program
    // folder's), and the client's answers to it as read, in order (at most TranscriptCap; refusals counted).
    bool fieldStream = false;
    std::string fieldReplayPath;
    std::vector<PracticeFieldAnswer> fieldAnswers;
    size_t fieldRefused = 0;
    // --- end of the battlefield stream ---
    // The two players of a players' duel that runs (0: none): a watch request naming either finds it.
    int32_t duelAsker = 0, duelOther = 0;
    // --- the headquarters siege (practice_battle_siege.h) ---
    PracticeSiege siege;
    // --- end of the headquarters siege ---
};
// Where the practice server saves the replay of a scripted stream, under the program folder.
std::string PracticeReplayPath();
// The battle start is sent at `at`, unless a start already waits or a battle runs: then a monster's
// spotting changes nothing.
void SchedulePracticeBattle(PracticeBattle& battle, std::vector<std::string> start, int64_t at);
// The battle start whose time has come (once), or the frames of a running scripted stream whose time has
// come; empty otherwise. Once the stream's last frame has gone out, the next call writes its replay file.
std::vector<std::string> DuePracticeBattle(PracticeBattle& battle, int64_t now);
// Notes a battle start among messages just sent (type 209): the battle ends PracticeBattleMs later in the
// scene and at the place the character stood, and its opening messages are counted afresh. The start of
// the scripted stream arms it; the roster after it (naming the own character first) sets it going.
// While a stream runs every message sent is kept for its replay, and its battles last as long as it.
void NotePracticeBattle(PracticeBattle& battle, const std::string& sent, int64_t now, uint16_t scene, uint16_t x,
                        uint16_t y);
// Notes an opening message of the client (only while a battle runs); false when it is not one or does
// not read.
bool NoteBattleOpening(PracticeBattle& battle, const std::string& message);
// Reads a battle message of the client `ownId` (types 210..249) with the server's own reader, notes it
// in the battle's transcript (only while a battle runs) and its openings; returns the log line.
std::string NoteBattleMessage(PracticeBattle& battle, const std::string& message, uint32_t checkSeed, int32_t ownId);
// The scene entry that ends a battle whose time has come (and the battle forgotten); empty otherwise.
std::vector<std::string> EndPracticeBattle(PracticeBattle& battle, int64_t now);
// --- the battlefield stream ---
// Reads a client's message as an answer to the battlefield stream while that stream's battle runs (types
// 227, 236, 237, 222, 231; others are left to the battle reader): records what it read in the battle's
// `fieldAnswers` and returns the log line; empty when the message is no answer or no such stream runs.
std::string NoteFieldAnswer(PracticeBattle& battle, const std::string& message, const PracticeBattleReader& reader,
                            int32_t ownId);
// --- end of the battlefield stream ---
