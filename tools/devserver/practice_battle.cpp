#include "devserver/practice_battle.h"

#include "devserver/practice_battle_play.h"
#include "devserver/practice_emotes.h"

#include "base/bytes.h"
#include "media/zor_file.h"

#include <algorithm>
#include <utility>

namespace {
constexpr uint16_t PbHall = 103, PbSideRoom = 104;
constexpr uint16_t PbWolf = 0;
// The wolf's NPC number (the data kit's roaming monster); the battle is numbered after it.
constexpr uint32_t PbWolfNumber = 1000;
// The side room's event battle: its number and the event object that names it, and its two NPCs.
constexpr uint32_t PbEventNumber = 1001;
constexpr uint16_t PbEventObject = 1;
// The two fighters the watcher looks on at, and where in the watcher's scene they stand.
constexpr int32_t PbWatchedA = 900001, PbWatchedB = 900002;
constexpr uint16_t PbWatchedX = 12, PbWatchedY = 10;
// A unit's id names its units-table slot: 100,000,000 + slot x 100,000 + the NPC number.
constexpr int32_t PbUnitId(int32_t slot, int32_t npc) { return 100000000 + slot * 100000 + npc; }

// One record of the short roster form (20 bytes).
struct PbRosterEntry {
    int32_t id = 0;
    uint8_t camp = 0, row = 0, column = 0, facing = 0;
    int32_t life = 0;
};

std::string PbRoster(const std::vector<PbRosterEntry>& entries) {
    std::string m(1, char(220));
    bytes::PutU16(m, static_cast<uint16_t>(entries.size()));
    for (const PbRosterEntry& e : entries) {
        bytes::PutI32(m, e.id);
        m.push_back(static_cast<char>(e.camp));
        m.push_back(static_cast<char>(e.row));
        m.push_back(static_cast<char>(e.column));
        m.push_back(static_cast<char>(e.facing));
        bytes::PutI32(m, e.life);
        bytes::PutU16(m, 0);  // label number
        m.push_back(0);       // status mask
        m.push_back(0);       // not aboard
        bytes::PutI32(m, 0);  // no owner
    }
    return m;
}

std::string PbStart(uint16_t entryCode, uint32_t number, uint8_t sideByte, uint8_t participation, uint16_t scene,
                    uint16_t eventObject) {
    std::string m(1, char(209));
    bytes::PutU16(m, entryCode);
    bytes::PutU32(m, number);
    m.push_back(1);  // started by the server
    m.push_back(1);  // own side
    m.push_back(static_cast<char>(sideByte));
    m.push_back(1);  // mode 1, a battle in an interior
    m.push_back(0);  // camp option
    m.push_back(static_cast<char>(participation));
    bytes::PutU32(m, static_cast<uint32_t>(scene) * 100);  // battleground: map number x 100 in an interior
    bytes::PutU32(m, 0);
    bytes::PutU16(m, eventObject);
    bytes::PutU16(m, 0);  // no enemy object
    return m;
}

std::string PbHost(bool drives) { return std::string{char(235), char(drives ? 1 : 0)}; }

// The pace list (213) a server sends with a battle's roster: without an action interval no gauge fills,
// and a fighter whose gauge never fills is never offered a command.
constexpr uint8_t PbFighterInterval = 20, PbFighterRange = 6, PbUnitInterval = 20, PbUnitRange = 4;
std::string PbPace(const std::vector<PbRosterEntry>& entries) {
    std::string m(1, char(213));
    bytes::PutU16(m, static_cast<uint16_t>(entries.size()));
    for (const PbRosterEntry& e : entries) {
        const bool unit = e.id >= 100000000;
        bytes::PutI32(m, e.id);
        m.push_back(static_cast<char>(unit ? PbUnitInterval : PbFighterInterval));
        m.push_back(static_cast<char>(unit ? PbUnitRange : PbFighterRange));
    }
    return m;
}

}  // namespace

std::vector<std::string> PracticeBattleStart(PracticeBattleKind kind, int32_t ownId, uint16_t scene) {
    const auto entryCode = static_cast<uint16_t>(ownId & 0xFFFF);
    switch (kind) {
        case PracticeBattleKind::Computed: {
            // The side byte 0 sets the fight against the NPC the battle is numbered after; the roster names
            // the wolf by the units-table slot the battle's set-up gives it.
            const std::vector<PbRosterEntry> roster = {{ownId, 1, 6, 4, 6, 100}, {PbUnitId(0, PbWolfNumber), 2, 6, 9, 2, 60}};
            return {PbStart(entryCode, PbWolfNumber, 0, 0, scene, 0), PbHost(true), PbRoster(roster), PbPace(roster)};
        }
        case PracticeBattleKind::Event: {
            const std::vector<PbRosterEntry> roster = {{ownId, 1, 7, 3, 6, 100},
                                                       {PbUnitId(0, PbEventNumber), 2, 5, 9, 2, 40},
                                                       {PbUnitId(1, PbEventNumber), 2, 9, 9, 2, 40}};
            return {PbStart(entryCode, PbEventNumber, 0, 0, scene, PbEventObject), PbHost(true), PbRoster(roster),
                    PbPace(roster)};
        }
        case PracticeBattleKind::Watched:
            // A watcher (participation kind 6) is on no side and in no roster; another client computes.
            // The roster's players are resolved against the watcher's scene: the server shows the two
            // fighters there first, or the watcher would rightly take them for strangers of life 0.
            return {PracticePlayerInView(PbWatchedA, scene, PbWatchedX, PbWatchedY),
                    PracticePlayerInView(PbWatchedB, scene, PbWatchedX + 2, PbWatchedY),
                    PbStart(entryCode, PbEventNumber + 1, 1, 6, scene, 0), PbHost(false),
                    PbRoster({{PbWatchedA, 1, 6, 4, 6, 100}, {PbWatchedB, 2, 6, 9, 2, 100}})};
        case PracticeBattleKind::Scripted: return PracticeScriptedStream(ownId, scene, 0, 0).front().messages;
        case PracticeBattleKind::Played:
            // Side byte 1: the wolf comes by the roster alone, whatever the duel's number names. The server
            // plays the wolf, so no client drives it.
            return {PbStart(entryCode, PracticePlayNumber, 1, 0, scene, 0), PbHost(false),
                    PbRoster({{ownId, 1, 6, 4, 6, 100}, {PbUnitId(0, PbWolfNumber), 2, 6, 9, 2, 60}})};
        // --- the battlefield stream ---
        case PracticeBattleKind::Field: return PracticeFieldStream(ownId, scene, 0, 0).front().messages;
        // --- end of the battlefield stream ---
        // --- the headquarters siege ---
        case PracticeBattleKind::Siege: return PracticeSiegeStart(ownId, scene);
        case PracticeBattleKind::HallWolf:
            // The pace comes from the play once the client has deployed, with its first turn.
            return {PbStart(entryCode, PbWolfNumber, 0, 0, scene, 0), PbHost(false),
                    PbRoster({{ownId, 1, 6, 4, 6, 100}, {PbUnitId(0, PbWolfNumber), 2, 6, 9, 2, 60}})};
    }
    return {};
}

namespace {
// The duel layer's camps: camp 1 on rows 22..24, columns 22..25; camp 2 on rows 15..17, columns 15..18.
constexpr uint8_t PbAskerRow = 23, PbAskerColumn = 23, PbOtherRow = 16, PbOtherColumn = 16;
constexpr int32_t PbPlayerLife = 100;
constexpr uint8_t PbWatcher = 6;

std::vector<PbRosterEntry> PbDuelRoster(int32_t asker, int32_t other) {
    return {{asker, 1, PbAskerRow, PbAskerColumn, 6, PbPlayerLife}, {other, 2, PbOtherRow, PbOtherColumn, 2, PbPlayerLife}};
}
}  // namespace

std::optional<PracticePlayerRequest> ReadPlayerBattleRequest(const std::string& message) {
    bytes::Cursor c(message);
    const uint8_t type = c.U8();
    const int32_t target = c.I32();
    for (int i = 0; i < 5; ++i) c.U8();  // kind, options A and B, ground kind, option C
    const uint8_t option = c.U8();
    c.U32();  // battleground
    c.U32();  // seed
    const uint16_t object = c.U16();
    if (c.Overrun() || type != 48 || object != 0 || target <= 0 || target >= 100000000) return std::nullopt;
    return PracticePlayerRequest{target, option};
}

std::vector<std::string> PracticePlayerDuelStart(int32_t ownId, int32_t asker, int32_t other, uint16_t scene) {
    const std::vector<PbRosterEntry> roster = PbDuelRoster(asker, other);
    return {PbStart(static_cast<uint16_t>(ownId & 0xFFFF), PracticePlayerDuelNumber, 1, 0, scene, 0), PbHost(false),
            PbRoster(roster), PbPace(roster)};
}

std::vector<std::string> PracticePlayerWatchStart(int32_t ownId, int32_t asker, int32_t other, uint16_t scene) {
    return {PbStart(static_cast<uint16_t>(ownId & 0xFFFF), PracticePlayerDuelNumber, 1, PbWatcher, scene, 0),
            PbHost(false), PbRoster(PbDuelRoster(asker, other))};
}

std::vector<std::string> AnswerWolfCatch(int32_t ownId, uint16_t scene, const std::string& message) {
    bytes::Cursor in(message);
    const uint8_t type = in.U8();
    const uint16_t id = in.U16();
    if (in.Overrun() || type != 130) return {};
    if (scene == PbHall && id == PbWolf) return PracticeBattleStart(PracticeBattleKind::HallWolf, ownId, scene);
    if (scene == PbSideRoom && id == 0) return PracticeBattleStart(PracticeBattleKind::Event, ownId, scene);
    if (scene == PbSideRoom && id == 1) {
        // While a practice duel is played, the watcher enters it; otherwise it watches two strangers.
        if (std::vector<std::string> play = WatchPlay(ownId, scene); !play.empty()) return play;
        return PracticeBattleStart(PracticeBattleKind::Watched, ownId, scene);
    }
    if (scene == PbSideRoom && id == 2) return PracticeBattleStart(PracticeBattleKind::Scripted, ownId, scene);
    // The side room's fourth monster fights the practice duel that the server plays out to its end.
    if (scene == PbSideRoom && id == 3) return PracticeBattleStart(PracticeBattleKind::Played, ownId, scene);
    // --- the battlefield stream: the side room's fifth monster ---
    if (scene == PbSideRoom && id == 4) return PracticeBattleStart(PracticeBattleKind::Field, ownId, scene);
    // --- the headquarters siege: the side room's sixth monster ---
    if (scene == PbSideRoom && id == 5) return PracticeBattleStart(PracticeBattleKind::Siege, ownId, scene);
    return {};
}

std::optional<PracticeBattleOpening> ReadBattleOpening(const std::string& message) {
    bytes::Cursor in(message);
    PracticeBattleOpening o;
    o.type = in.U8();
    switch (o.type) {
        case 217: {
            o.entryCode = in.U16();
            in.U8();  // check byte
            if (in.Overrun()) return std::nullopt;
            const size_t cellBytes = message.size() - 4;
            // y and x of each cell: an odd tail or more cells than a battlefield has is no exit list.
            if (cellBytes % 2 != 0 || cellBytes / 2 > 251u * 251u) return std::nullopt;
            o.cells = static_cast<uint16_t>(cellBytes / 2 > 0xFFFF ? 0xFFFF : cellBytes / 2);
            break;
        }
        case 210:
            o.entryCode = in.U32();
            o.cells = in.U8();
            if (in.Overrun() || message.size() != 6) return std::nullopt;
            break;
        case 218: {
            const uint32_t sum = in.U32();
            o.units = in.U8();
            in.U8();  // check byte
            // An entry is id, camp, row, column, tag and the 16-bit entry value: ten bytes, though the
            // layout's total says nine; either whole size is taken.
            const size_t entries = message.size() - 7;
            if (in.Overrun() || (entries != size_t(o.units) * 9 && entries != size_t(o.units) * 10))
                return std::nullopt;
            uint32_t counted = 0;
            for (size_t i = 5; i < message.size(); ++i) counted += static_cast<uint8_t>(message[i]);
            if (counted != sum) return std::nullopt;
            break;
        }
        case 219:
            o.openingByte = in.U8();
            if (in.Overrun() || message.size() != 2) return std::nullopt;
            break;
        case 238:
            in.U8();  // check byte
            if (in.Overrun() || message.size() != 2) return std::nullopt;
            break;
        default: return std::nullopt;
    }
    return o;
}

std::string PracticeReplayPath() { return ProgramRoot() + "/replays/practice_battle.qlr"; }

namespace {

// The scripted stream's frames sent so far (the whole stream, frame 0 included, goes into the replay).
void PbKeepSent(PracticeBattle& battle, const std::string& sent, int64_t now) {
    size_t kept = 0;
    for (const PracticeStreamFrame& f : battle.sent) kept += f.messages.size();
    // Whatever else goes out while the stream runs is kept too, up to a bound.
    if (kept >= PracticeBattle::TranscriptCap) return;
    const auto frame = static_cast<uint32_t>((now - battle.streamAt) / PracticeFrameMs);
    if (battle.sent.empty() || battle.sent.back().frame != frame) battle.sent.push_back({frame, {}});
    battle.sent.back().messages.push_back(sent);
}

// The first record's id of a roster (220): the own character in the scripted stream's rosters.
std::optional<int32_t> PbRosterFirstId(const std::string& sent) {
    bytes::Cursor in(sent);
    const uint8_t type = in.U8();
    const uint16_t count = in.U16();
    const int32_t id = in.I32();
    if (in.Overrun() || type != 220 || count == 0) return std::nullopt;
    return id;
}

}  // namespace

void NotePracticeBattle(PracticeBattle& battle, const std::string& sent, int64_t now, uint16_t scene, uint16_t x,
                        uint16_t y) {
    // --- the headquarters siege: its roster sets it going; it ends itself, the limit is a backstop ---
    if (NotePracticeSiege(battle.siege, battle.lastStart, sent, now))
        battle.endsAt = now + PracticeSiegeLimitMs + PracticeSiegeLeaveMs + PracticeBattleMs;
    if (battle.streamAt >= 0) PbKeepSent(battle, sent, now);
    if (sent.size() >= 2 && static_cast<uint8_t>(sent[0]) == 235) battle.clientDrives = sent[1] != 0;
    // A played battle lasts until it is decided (or at the latest the limit); one whose client drives
    // the units is the client's to compute and keeps its scripted time.
    if (!sent.empty() && static_cast<uint8_t>(sent[0]) == 220 && !battle.clientDrives && battle.lastStart.size() >= 7 &&
        IsPlayedBattleNumber(bytes::GetU32(battle.lastStart, 3)))
        if (const std::optional<int32_t> own = PbRosterFirstId(sent)) {
            OpenPlay(*own, battle.lastStart, sent);
            if (battle.streamAt < 0) battle.endsAt = now + PracticePlayLimitMs;
        }
    if (battle.streamArmed) {
        // Only the host flag comes between the stream's start and its roster: anything else, and the
        // stream is given up.
        const bool hostFlag = !sent.empty() && static_cast<uint8_t>(sent[0]) == 235;
        if (const std::optional<int32_t> own = PbRosterFirstId(sent)) {
            battle.streamArmed = false;
            battle.stream = battle.fieldStream ? PracticeFieldStream(*own, battle.scene, battle.x, battle.y)
                                               : PracticeScriptedStream(*own, battle.scene, battle.x, battle.y);
            battle.streamNext = 1;  // frame 0 went out with this roster
            battle.endsAt = battle.streamAt + int64_t(battle.stream.back().frame) * PracticeFrameMs + PracticeBattleMs;
        } else if (!hostFlag) {
            battle.streamArmed = false;
            battle.streamAt = -1;
            battle.sent.clear();
        }
    }
    if (sent.empty() || static_cast<uint8_t>(sent[0]) != 209) return;
    const bool streaming = battle.streamAt >= 0;
    // The stream's later battles end inside it: they keep the place the stream returns to.
    if (!streaming) {
        battle.scene = scene;
        battle.x = x;
        battle.y = y;
    }
    battle.lastStart = sent;
    battle.clientDrives = false;
    battle.endsAt = now + PracticeBattleMs;
    // The practice duel is played out, by its fighters and its watchers alike: it ends with its outcome,
    // or at the latest after the limit.
    if (!streaming && sent.size() >= 7 && bytes::GetU32(sent, 3) == PracticePlayNumber)
        battle.endsAt = now + PracticePlayLimitMs;
    if (!streaming && sent.size() >= 7 && bytes::GetU32(sent, 3) == PracticePlayerDuelNumber)
        battle.endsAt = now + PracticePlayerDuelMs;
    else battle.duelAsker = battle.duelOther = 0;
    if (streaming && !battle.streamArmed)
        battle.endsAt = battle.streamAt + int64_t(battle.stream.back().frame) * PracticeFrameMs + PracticeBattleMs;
    battle.openings.clear();
    battle.cells = 0;
    battle.transcript.clear();
    battle.refused = battle.beyondCap = 0;
    // --- the battlefield stream: its start arms it like the first stream's ---
    const bool fieldStart = sent.size() >= 7 && bytes::GetU32(sent, 3) == PracticeFieldNumber;
    if (!streaming && fieldStart) {
        battle.fieldAnswers.clear();
        battle.fieldRefused = 0;
        if (battle.fieldReplayPath.empty()) battle.fieldReplayPath = PracticeFieldReplayPath();
    }
    if (!streaming) battle.fieldStream = fieldStart;
    // --- end of the battlefield stream ---
    if (!streaming && sent.size() >= 7 && (bytes::GetU32(sent, 3) == PracticeScriptNumber || fieldStart)) {
        battle.streamArmed = true;
        battle.streamAt = now;
        battle.stream.clear();
        battle.sent.clear();
        if (battle.replayPath.empty()) battle.replayPath = PracticeReplayPath();
        PbKeepSent(battle, sent, now);
    }
}

bool NoteBattleOpening(PracticeBattle& battle, const std::string& message) {
    if (battle.endsAt < 0) return false;
    const std::optional<PracticeBattleOpening> o = ReadBattleOpening(message);
    if (!o) return false;
    // A client that repeats its opening gains nothing: the list stays as short as one opening.
    if (battle.openings.size() < 8) battle.openings.push_back(o->type);
    return true;
}

std::vector<std::string> EndPracticeBattle(PracticeBattle& battle, int64_t now) {
    if (battle.endsAt < 0 || now < battle.endsAt) return {};
    battle.endsAt = -1;
    battle.duelAsker = battle.duelOther = 0;
    if (battle.playId != 0) ThePracticePlays().Forget(std::exchange(battle.playId, 0));
    std::string entry(1, char(8));
    bytes::PutU16(entry, battle.scene);
    bytes::PutU16(entry, battle.x);
    bytes::PutU16(entry, battle.y);
    bytes::PutU8(entry, 4);  // facing down
    return {entry, std::string(1, char(49))};
}

void SchedulePracticeBattle(PracticeBattle& battle, std::vector<std::string> start, int64_t at) {
    // The first monster to catch the character fights it: the others that spot it meanwhile, or while
    // its battle runs, catch nobody.
    if (battle.startsAt >= 0 || battle.endsAt >= 0) return;
    battle.start = std::move(start);
    battle.startsAt = at;
}

std::vector<std::string> DuePracticeBattle(PracticeBattle& battle, int64_t now) {
    std::vector<std::string> out;
    if (battle.startsAt >= 0 && now >= battle.startsAt) {
        battle.startsAt = -1;
        out = std::exchange(battle.start, {});
    }
    if (battle.playId != 0) {
        for (std::string& m : TakePlayOutbox(battle.playId)) out.push_back(std::move(m));
        // The play has ended for this client: the scene entry follows with the next call. A decided play
        // whose outcome no client reports ends a while after the fall.
        if (PlayEnded(battle.playId) && battle.endsAt > now) battle.endsAt = now;
        else if (PlayDecided(battle.playId)) battle.endsAt = std::min(battle.endsAt, now + PracticePlayGraceMs);
    }
    // --- the headquarters siege ---
    bool siegeEnded = false;
    for (std::string& m : DuePracticeSiege(battle.siege, now, siegeEnded)) out.push_back(std::move(m));
    if (siegeEnded && battle.endsAt > now) battle.endsAt = now;
    // --- end of the headquarters siege ---
    if (battle.streamAt < 0 || battle.streamArmed) return out;
    if (battle.streamNext >= battle.stream.size()) {
        // The last frame went out with the previous call: the stream is over, its last scene entry ended
        // its battle, and what was sent is saved.
        const std::string& path = battle.fieldStream ? battle.fieldReplayPath : battle.replayPath;
        if (!path.empty()) WritePracticeReplayFile(path, battle.sent);
        battle.streamAt = -1;
        battle.endsAt = -1;
        battle.stream.clear();
        return out;
    }
    while (battle.streamNext < battle.stream.size() &&
           now >= battle.streamAt + int64_t(battle.stream[battle.streamNext].frame) * PracticeFrameMs) {
        const PracticeStreamFrame& f = battle.stream[battle.streamNext++];
        out.insert(out.end(), f.messages.begin(), f.messages.end());
    }
    return out;
}

// ---- the server's reader of every battle message ----

namespace {

constexpr int32_t PbFirstUnitId = 100000000;

uint8_t PbCheck(std::string_view before, uint32_t seed) {
    uint8_t sum = static_cast<uint8_t>(seed);
    for (char c : before) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    return sum;
}

// One read: fields are taken in order from a cursor; the first fault names the refusal.
class PbRead {
public:
    PbRead(const std::string& message, const PracticeBattleReader& reader)
        : m_(message), r_(reader), in_(message, 1) {}

    bool Failed() const { return !why_.empty(); }
    void Refuse(const std::string& why) {
        if (why_.empty()) why_ = why;
    }
    void Length(size_t n) {
        if (m_.size() != n) Refuse("length " + std::to_string(m_.size()) + ", not " + std::to_string(n));
    }
    void LengthIn(size_t low, size_t high) {
        if (m_.size() < low || m_.size() > high)
            Refuse("length " + std::to_string(m_.size()) + " outside " + std::to_string(low) + ".." +
                   std::to_string(high));
    }
    // The message's length is `fixed` plus whole `step`-byte items.
    void LengthSteps(size_t fixed, size_t step) {
        if (m_.size() < fixed || (m_.size() - fixed) % step != 0)
            Refuse("length " + std::to_string(m_.size()) + " is not " + std::to_string(fixed) + " + " +
                   std::to_string(step) + " per item");
    }
    uint8_t U8(const char* name) { return Field(name, in_.U8()); }
    uint16_t U16(const char* name) { return Field(name, in_.U16()); }
    int32_t I32(const char* name) { return Field(name, in_.I32()); }
    uint32_t Seq() { return in_.U32(); }
    uint8_t RawU8() { return in_.U8(); }
    int32_t RawI32() { return in_.I32(); }
    void Skip(size_t n) { in_.Skip(n); }
    // A masked cell coordinate: unmasked, and inside the battlefield once its size is known.
    uint8_t Cell(const char* name, bool masked) {
        uint8_t v = in_.U8();
        if (masked) v = r_.masks.Cell(v);
        if (r_.cells != 0 && v >= r_.cells) Refuse(std::string(name) + " " + std::to_string(v) + " off the field");
        return Field(name, v);
    }
    int32_t UnitId(const char* name) {
        const int32_t id = in_.I32();
        if (id < PbFirstUnitId) Refuse(std::string(name) + " " + std::to_string(id) + " is no unit");
        return Field(name, id);
    }
    // The check byte at the cursor, over everything before it (`zeroed` bytes from offset 1 taken as 0).
    void Check(size_t zeroed = 0) {
        const size_t at = Offset();
        const uint8_t got = in_.U8();
        if (in_.Overrun()) return;
        std::string before = m_.substr(0, at);
        for (size_t i = 1; i <= zeroed && i < before.size(); ++i) before[i] = 0;
        if (got != PbCheck(before, r_.checkSeed)) Refuse("check byte at " + std::to_string(at) + " wrong");
    }
    // A move's arc kind, when the message carries one: 1 or 2.
    void OptionalArc(size_t withoutArc) {
        if (m_.size() == withoutArc) return;
        const uint8_t arc = in_.U8();
        if (arc != 1 && arc != 2) Refuse("arc kind " + std::to_string(arc));
        Field("arc", arc);
    }
    void Note(const std::string& text) { text_ += " " + text; }
    size_t Offset() const { return m_.size() - in_.Remaining(); }
    size_t Remaining() const { return in_.Remaining(); }
    bool Overrun() const { return in_.Overrun(); }
    const PracticeBattleReader& Reader() const { return r_; }

    PracticeBattleRead Finish() {
        PracticeBattleRead out;
        out.type = static_cast<uint8_t>(m_[0]);
        if (in_.Overrun()) Refuse("cut short");
        if (!Failed() && in_.Remaining() != 0) Refuse(std::to_string(in_.Remaining()) + " bytes too many");
        out.ok = !Failed();
        out.line = "battle " + std::to_string(out.type) +
                   (out.ok ? " taken:" + text_ + " [" + bytes::Hex(m_) + "]" : " refused: " + why_);
        return out;
    }

private:
    template <class T> T Field(const char* name, T v) {
        if (!in_.Overrun()) text_ += std::string(" ") + name + " " + std::to_string(v);
        return v;
    }
    const std::string& m_;
    const PracticeBattleReader& r_;
    bytes::Cursor in_;
    std::string why_, text_;
};

// A hit list (216, 223): the acting id, the count and the ids masked, then a sequence value and the check.
void PbHitList(PbRead& r) {
    r.LengthSteps(11, 4);
    if (r.Failed()) return;
    const BattleMasks& masks = r.Reader().masks;
    const size_t listed = (r.Remaining() - 10) / 4;
    r.Note("acting " + std::to_string(masks.Id(r.RawI32())));
    const uint8_t count = masks.Count(r.RawU8());
    if (count != listed) r.Refuse("count " + std::to_string(count) + " for " + std::to_string(listed) + " ids");
    for (size_t i = 0; i < listed; ++i) r.Note("hit " + std::to_string(masks.Id(r.RawI32())));
    r.Seq();
    r.Check();
}

// The unit list (218). Its entries are the ten bytes of their fields (id 4, camp, row, column, tag,
// entry value 2), whatever a count of nine per entry would suggest.
void PbUnitList(PbRead& r, const std::string& m) {
    r.LengthSteps(7, 10);
    if (r.Failed()) return;
    const uint32_t sum = static_cast<uint32_t>(r.I32("sum"));
    uint32_t counted = 0;
    for (size_t i = 5; i < m.size(); ++i) counted += static_cast<uint8_t>(m[i]);
    if (counted != sum) r.Refuse("sum " + std::to_string(sum) + ", bytes add up to " + std::to_string(counted));
    const uint8_t count = r.U8("units");
    if (count != (m.size() - 7) / 10)
        r.Refuse("count " + std::to_string(count) + " for " + std::to_string((m.size() - 7) / 10));
    r.Check(4);
    for (uint8_t i = 0; i < count && !r.Failed(); ++i) {
        const int32_t id = r.UnitId("id");
        r.U8("camp");
        r.Cell("row", true);
        r.Cell("column", true);
        const uint8_t tag = r.U8("tag");
        if (tag != r.Reader().masks.Tag(id)) r.Refuse("tag of unit " + std::to_string(id) + " wrong");
        r.U16("value");
    }
}

}  // namespace

PracticeBattleRead ReadBattleMessage(const std::string& message, const PracticeBattleReader& reader) {
    if (message.empty()) return {false, 0, 0, "battle message empty"};
    PbRead r(message, reader);
    const auto type = static_cast<uint8_t>(message[0]);
    uint16_t cells = 0;
    switch (type) {
        case 210:
            r.Length(6);
            r.I32("entry");
            cells = r.U8("cells");
            if (cells == 0 || cells > 251) r.Refuse("cells per side " + std::to_string(cells));
            break;
        case 211:
            r.LengthIn(8, 9);
            r.Cell("row", false);
            r.Cell("column", false);
            r.Check();
            r.Seq();  // the client's milliseconds
            r.OptionalArc(8);
            break;
        case 212:
            r.LengthIn(12, 13);
            r.UnitId("unit");
            r.Cell("row", true);
            r.Cell("column", true);
            r.Check();
            r.Seq();
            r.OptionalArc(12);
            break;
        case 214:
            r.Length(7);
            r.I32("id");
            r.U8("camp");
            r.Check();
            break;
        case 215:
            r.Length(29);
            r.I32("id");
            r.U8("state");
            r.Skip(22);  // the command's fields up to its check byte
            r.Check();
            break;
        case 216: case 223: PbHitList(r); break;
        case 217: {
            r.LengthSteps(4, 2);
            r.U16("entry");
            r.Check();
            size_t exits = 0;
            while (!r.Failed() && !r.Overrun() && r.Remaining() >= 2) {
                r.Cell("y", false);
                r.Cell("x", false);
                ++exits;
            }
            r.Note("exits " + std::to_string(exits));
            break;
        }
        case 218: PbUnitList(r, message); break;
        case 219:
            r.Length(2);
            r.U8("opening");
            break;
        case 222:
            r.Length(11);
            r.I32("id");
            r.U8("action");
            r.Seq();
            r.Check();
            break;
        case 226: case 249: r.Length(1); break;
        case 227: {
            r.Length(9);
            const int32_t id = r.I32("id");
            r.Cell("row", id >= PbFirstUnitId);
            r.Cell("column", id >= PbFirstUnitId);
            r.U8("facing");
            r.Check();
            break;
        }
        case 228:
            r.Length(3);
            r.Cell("row", false);
            r.Cell("column", false);
            break;
        case 229: case 230: {
            r.Length(7);
            const uint8_t result = reader.masks.Result(r.RawU8());
            if (result > 7) r.Refuse("result " + std::to_string(result));
            r.Note("result " + std::to_string(result));
            r.Seq();
            r.Check();
            break;
        }
        case 231:
            r.Length(6);
            r.I32("id");
            r.U8("facing");
            break;
        case 232: {
            r.LengthSteps(3, 4);
            const uint8_t form = r.U8("form");
            if (form > 1 || (form == 0 && message.size() != 3)) r.Refuse("form " + std::to_string(form));
            r.Check();
            while (!r.Failed() && !r.Overrun() && r.Remaining() >= 4) r.I32("member");
            break;
        }
        case 236:
            r.Length(6);
            r.I32("formation");
            r.Check();
            break;
        case 237:
            r.Length(2);
            r.U8("maximum");
            break;
        case 238:
            r.Length(2);
            r.Check();
            break;
        case 241:
            if (message.size() != 10) r.Length(14);
            r.I32("zone");
            r.Seq();
            r.Check();
            if (!r.Failed() && r.Remaining() == 4) r.I32("hit");
            break;
        case 242:
            r.LengthSteps(10, 4);
            r.I32("id");
            r.Seq();
            r.Check();
            while (!r.Failed() && !r.Overrun() && r.Remaining() >= 4) r.I32("target");
            break;
        case 243:
            if (message.size() == 1) break;
            r.Length(8);
            r.I32("zone");
            r.U8("kind");
            r.Cell("row", false);
            r.Cell("column", false);
            break;
        case 246:
            r.LengthSteps(10, 4);
            if (message.size() < 14 || message.size() > 34) r.Refuse("not 1 to 6 objects");
            r.I32("id");
            r.Seq();
            r.Check();
            while (!r.Failed() && !r.Overrun() && r.Remaining() >= 4) r.I32("object");
            break;
        default:
            r.Refuse("no battle message of the client");
            break;
    }
    PracticeBattleRead out = r.Finish();
    if (out.ok) out.cells = cells;
    return out;
}

std::string NoteBattleMessage(PracticeBattle& battle, const std::string& message, uint32_t checkSeed, int32_t ownId) {
    PracticeBattleReader reader;
    reader.checkSeed = checkSeed;
    reader.masks = MakeBattleMasks(ownId, battle.randomOffset);
    reader.cells = battle.cells;
    const PracticeBattleRead read = ReadBattleMessage(message, reader);
    if (battle.endsAt < 0) return read.line + " (no battle runs)";
    // --- the battlefield stream: its answers are read again against what the stream said ---
    const std::string answer = NoteFieldAnswer(battle, message, reader, ownId);
    std::string answerTail = answer.empty() ? std::string() : "; " + answer;
    // --- end of the battlefield stream ---
    // --- the headquarters siege: its reports are read and answered ---
    if (const std::string siege = TakeSiegeReport(battle.siege, message, checkSeed, ownId); !siege.empty())
        answerTail += "; " + siege;
    if (!read.ok) {
        ++battle.refused;
        return read.line + answerTail;
    }
    // A client of a played battle: the play takes the message too, with a reader of its own.
    std::string played;
    if (TakePlayMessage(ownId, message, reader, played)) {
        battle.playId = ownId;
        if (!played.empty()) played = "; " + played;
    }
    if (read.type == 210) battle.cells = read.cells;
    NoteBattleOpening(battle, message);
    if (battle.transcript.size() < PracticeBattle::TranscriptCap) battle.transcript.push_back(read.line);
    else ++battle.beyondCap;
    return read.line + played + answerTail;
}
