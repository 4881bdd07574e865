/*
 * Runs a turn-based battle that several clients share, with the server keeping cells, lives and
 * the turn. A client's message enters through TakePlayMessage, is decoded and checked by one of
 * the ReadPlay functions, and is applied by PracticePlay::Take, which returns messages with their
 * receivers. Post puts these into one outbox per client, and TakePlayOutbox hands a box over and
 * empties it. OpenPlay has to register a battle before messages for it are taken, and WatchPlay
 * adds a client to one that is running. Fighters and watchers of a battle hold the same
 * PracticePlay object, so a change made for one is seen by all.
 */
#include "devserver/practice_battle_play.h"

#include <algorithm>
#include <cstdlib>

#include "base/bytes.h"
#include "devserver/practice_emotes.h"

namespace {

// Ids from here up are units computed by the server or a host; fighters lie between 1 and
// 99999999.
constexpr int32_t PpFirstUnitId = 100000000;

// The check byte: the bytes before it and the link's check value, summed mod 256.
bool PpCheckAt(const std::string& m, size_t at, uint32_t seed) {
    // A message that ends before its check byte fails instead of being read past its end.
    if (at >= m.size()) return false;
    uint8_t sum = static_cast<uint8_t>(seed);
    for (size_t i = 0; i < at; ++i) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(m[i]));
    return static_cast<uint8_t>(m[at]) == sum;
}

// With 0 cells the size is not known yet and any value passes; with 12 the values 0..11 do.
bool PpOnField(uint8_t v, const PracticeBattleReader& r) { return r.cells == 0 || v < r.cells; }

// One record of the short roster (20 bytes).
void PpPutRecord(std::string& m, const PlayCombatant& c) {
    // The order and widths must match PpReadRoster: 12 bytes of id, camp, cell, facing and life,
    // then the 8 bytes it skips.
    bytes::PutI32(m, c.id);
    bytes::PutU8(m, c.camp);
    bytes::PutU8(m, c.row);
    bytes::PutU8(m, c.column);
    bytes::PutU8(m, c.facing);
    bytes::PutI32(m, c.life);
    bytes::PutU16(m, 0);  // label number
    bytes::PutU8(m, 0);   // status mask
    bytes::PutU8(m, 0);   // not aboard
    bytes::PutI32(m, 0);  // no owner
}

// The short roster (220) as the practice battles send it; nothing for another message or a cut one.
std::optional<std::vector<PlayCombatant>> PpReadRoster(const std::string& m) {
    bytes::Cursor in(m);
    const uint8_t type = in.U8();
    const uint16_t count = in.U16();
    // The overrun test comes first, as the count means nothing in a cut message. The length must
    // then fit exactly: two records need 3 + 40 = 43 bytes.
    if (in.Overrun() || type != 220 || m.size() != 3 + size_t(count) * 20) return std::nullopt;
    std::vector<PlayCombatant> out;
    for (uint16_t i = 0; i < count; ++i) {
        PlayCombatant c;
        c.id = in.I32();
        c.camp = in.U8();
        c.row = in.U8();
        c.column = in.U8();
        c.facing = in.U8();
        c.life = in.I32();
        // Label, status mask, aboard byte and owner are not kept, which is why PpPutRecord writes
        // zeros for them.
        in.Skip(8);
        out.push_back(c);
    }
    if (in.Overrun()) return std::nullopt;
    return out;
}

}  // namespace

// ---- the readers ----

std::optional<PlayMove> ReadPlayMove(const std::string& m, const PracticeBattleReader& r) {
    // type, row, column, check, the client's milliseconds (4), the arc kind when it has one.
    if ((m.size() != 8 && m.size() != 9) || static_cast<uint8_t>(m[0]) != 211) return std::nullopt;
    PlayMove v;
    v.row = static_cast<uint8_t>(m[1]);
    v.column = static_cast<uint8_t>(m[2]);
    // The check covers type, row and column alone; the milliseconds and the arc lie behind it.
    if (!PpCheckAt(m, 3, r.checkSeed) || !PpOnField(v.row, r) || !PpOnField(v.column, r)) return std::nullopt;
    v.tick = bytes::GetU32(m, 4);
    if (m.size() == 9) {
        v.arc = static_cast<uint8_t>(m[8]);
        // A 9-byte move must carry arc 1 or 2, so a 0 can stand for no arc when the move is
        // relayed.
        if (v.arc != 1 && v.arc != 2) return std::nullopt;
    }
    return v;
}

// The fields fill bytes 0 to 27 and the check byte is the 29th. Their order below is the wire
// order and cannot be changed by itself.
std::optional<PlayAction> ReadPlayAction(const std::string& m, const PracticeBattleReader& r) {
    if (m.size() != 29 || static_cast<uint8_t>(m[0]) != 215 || !PpCheckAt(m, 28, r.checkSeed)) return std::nullopt;
    bytes::Cursor in(m, 1);
    PlayAction a;
    a.id = in.I32();
    a.state = in.U8();
    a.phase = in.U8();
    a.action = in.I32();
    a.effect = in.U8();
    a.targetRow = in.U8();
    a.targetColumn = in.U8();
    // The selected cell comes masked, the target cell plain. It is unmasked here so that the range
    // check and the relay work with real cells.
    a.selectedRow = r.masks.Cell(in.U8());
    a.selectedColumn = r.masks.Cell(in.U8());
    a.facing = in.U8();
    a.item = in.U16();
    a.itemValue = in.U16();
    a.uses = in.U8();
    a.sequence = in.U32();
    a.level = in.U16();
    if (in.Overrun() || a.facing > 7) return std::nullopt;
    for (uint8_t v : {a.targetRow, a.targetColumn, a.selectedRow, a.selectedColumn})
        if (!PpOnField(v, r)) return std::nullopt;
    return a;
}

std::optional<PlayHitList> ReadPlayHitList(const std::string& m, const PracticeBattleReader& r) {
    // type, acting id, count, 4 per id, sequence value, check byte.
    if (m.size() < 11 || (m.size() - 11) % 4 != 0) return std::nullopt;
    const auto type = static_cast<uint8_t>(m[0]);
    if ((type != 216 && type != 223) || !PpCheckAt(m, m.size() - 1, r.checkSeed)) return std::nullopt;
    // The fixed part is 1 + 4 + 1 + 4 + 1 = 11 bytes, so 19 bytes hold two ids.
    const size_t listed = (m.size() - 11) / 4;
    PlayHitList h;
    h.type = type;
    h.acting = r.masks.Id(bytes::GetI32(m, 1));
    // The count is sent masked as well, and must agree with the number the length allows.
    if (r.masks.Count(static_cast<uint8_t>(m[5])) != listed) return std::nullopt;
    for (size_t i = 0; i < listed; ++i) h.hit.push_back(r.masks.Id(bytes::GetI32(m, 6 + 4 * i)));
    // The sequence value starts right behind the ids: at byte 14 for two of them.
    h.sequence = bytes::GetU32(m, 6 + 4 * listed);
    return h;
}

std::optional<PlayOutcome> ReadPlayOutcome(const std::string& m, const PracticeBattleReader& r) {
    if (m.size() != 7) return std::nullopt;
    PlayOutcome o;
    o.type = static_cast<uint8_t>(m[0]);
    if ((o.type != 229 && o.type != 230) || !PpCheckAt(m, 6, r.checkSeed)) return std::nullopt;
    // The range 0..7 holds for the unmasked result, so the mask has to come off before the test.
    o.result = r.masks.Result(static_cast<uint8_t>(m[1]));
    if (o.result > 7) return std::nullopt;
    o.sequence = bytes::GetU32(m, 2);
    return o;
}

// ---- the battle played ----

uint8_t PlayFacing(uint8_t fromRow, uint8_t fromColumn, uint8_t toRow, uint8_t toColumn, uint8_t current) {
    // Widened to int, as the differences can be negative. Rising columns give 6, falling ones 2,
    // rising rows 4 and falling rows 0. The longer way decides and a tie goes to the column: from
    // 6,4 to 8,7 is 2 rows and 3 columns, so 6.
    const int dr = int{toRow} - fromRow, dc = int{toColumn} - fromColumn;
    if (dr == 0 && dc == 0) return current;
    if (std::abs(dc) >= std::abs(dr)) return dc > 0 ? 6 : 2;
    return dr > 0 ? 4 : 0;
}

// The start message is kept whole because Watch sends a changed copy of it to each newcomer.
PracticePlay::PracticePlay(std::string start, std::vector<PlayCombatant> roster)
    : start_(std::move(start)), roster_(std::move(roster)) {}

// Life is not asked: a fallen fighter still belongs to the battle and still receives its messages.
bool PracticePlay::IsFighter(int32_t id) const {
    return id > 0 && id < PpFirstUnitId &&
           std::any_of(roster_.begin(), roster_.end(), [id](const PlayCombatant& c) { return c.id == id; });
}

bool PracticePlay::IsWatcher(int32_t id) const {
    return std::find(watchers_.begin(), watchers_.end(), id) != watchers_.end();
}

// Finds units as well as fighters. The pointer leads into roster_ and is good only until that
// vector changes its size.
PlayCombatant* PracticePlay::Find(int32_t id) {
    for (PlayCombatant& c : roster_)
        if (c.id == id) return &c;
    return nullptr;
}

// An unknown id gives 0 too, the same as a fallen combatant.
int32_t PracticePlay::LifeOf(int32_t id) const {
    for (const PlayCombatant& c : roster_)
        if (c.id == id) return c.life;
    return 0;
}

// Units are passed over because no client stands behind their ids. Fallen fighters and watchers do
// get the message.
std::vector<PlayOut> PracticePlay::ToOthers(int32_t from, const std::string& message) const {
    std::vector<PlayOut> out;
    for (const PlayCombatant& c : roster_)
        if (c.id != from && c.id > 0 && c.id < PpFirstUnitId) out.push_back({c.id, message});
    for (int32_t w : watchers_)
        if (w != from) out.push_back({w, message});
    return out;
}

// No fighter or watcher has id 0, so leaving out 0 leaves out nobody.
std::vector<PlayOut> PracticePlay::ToAll(const std::string& message) const { return ToOthers(0, message); }

std::vector<PlayOut> PracticePlay::Watch(int32_t id) {
    // Bytes up to index 12 are overwritten below, hence the least size of 13. An empty result
    // tells the caller that this client cannot watch.
    if (ended_ || id <= 0 || IsFighter(id) || IsWatcher(id) || start_.size() < 13) return {};
    watchers_.push_back(id);
    std::string start = start_;
    // The low 16 bits of the id, low byte first: 900021 gives 181 and then 187.
    start[1] = static_cast<char>(id & 0xFF);  // the entry code: the watcher's own
    start[2] = static_cast<char>((id >> 8) & 0xFF);
    start[9] = 1;   // side byte: no NPC of the battle's number
    start[12] = 6;  // participation: a watcher
    std::string roster(1, static_cast<char>(220));
    // Built from the present roster, not the one the battle opened with, so a late watcher gets
    // the current cells and lives.
    bytes::PutU16(roster, static_cast<uint16_t>(roster_.size()));
    for (const PlayCombatant& c : roster_) PpPutRecord(roster, c);
    // Another client computes the units.
    return {{id, start}, {id, std::string{static_cast<char>(235), 0}}, {id, roster}, {id, PaceList()}};
}

// Counts the camps that still have someone standing, units included. Fewer than two decides the
// battle, and so an empty roster counts as decided.
bool PracticePlay::Decided() const {
    std::vector<uint8_t> camps;
    for (const PlayCombatant& c : roster_)
        if (c.life > 0 && std::find(camps.begin(), camps.end(), c.camp) == camps.end()) camps.push_back(c.camp);
    return camps.size() < 2;
}

// Six bytes a combatant after a 16-bit count. The fallen stay listed, so the count is the roster's
// size.
std::string PracticePlay::PaceList() const {
    std::string m(1, static_cast<char>(213));
    bytes::PutU16(m, static_cast<uint16_t>(roster_.size()));
    for (const PlayCombatant& c : roster_) {
        const bool unit = c.id >= PpFirstUnitId;
        bytes::PutI32(m, c.id);
        bytes::PutU8(m, unit ? UnitInterval : FighterInterval);
        bytes::PutU8(m, unit ? UnitMoveRange : FighterMoveRange);
    }
    return m;
}

// The fallen do not block a cell.
bool PracticePlay::Occupied(uint8_t row, uint8_t column) const {
    return std::any_of(roster_.begin(), roster_.end(),
                       [&](const PlayCombatant& c) { return c.life > 0 && c.row == row && c.column == column; });
}

// Units act in roster order and change the roster at once, so a later unit sees the cells and
// lives an earlier one left behind.
std::vector<PlayOut> PracticePlay::UnitsTurn() {
    std::vector<PlayOut> out;
    // Rows plus columns, so 1 means sharing an edge; a diagonal neighbour is at 2 and cannot be
    // struck.
    const auto distance = [](const PlayCombatant& a, const PlayCombatant& b) {
        return std::abs(int{a.row} - b.row) + std::abs(int{a.column} - b.column);
    };
    for (PlayCombatant& u : roster_) {
        if (u.id < PpFirstUnitId || u.life <= 0) continue;
        PlayCombatant* foe = nullptr;
        // Looks for the nearest standing fighter of another camp. The strict comparison keeps the
        // earlier one in the roster when two are equally near.
        for (PlayCombatant& c : roster_)
            if (c.id > 0 && c.id < PpFirstUnitId && c.life > 0 && c.camp != u.camp &&
                (!foe || distance(u, c) < distance(u, *foe)))
                foe = &c;
        if (!foe) continue;
        // The walk: one cell at a time along the longer way first, never onto a standing combatant, until
        // next to the foe or out of range.
        const uint8_t fromRow = u.row, fromColumn = u.column;
        // A fighter that walked onto the unit's cell: the unit steps aside to a free neighbouring cell.
        if (distance(u, *foe) == 0)
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}}) {
                // Worked in int so that stepping off row or column 0 shows as -1 and does not wrap
                // to 255. If all four neighbours are taken the unit stays, and at distance 0 it
                // neither walks nor strikes.
                const int r = u.row + dr, c = u.column + dc;
                if (r < 0 || c < 0 || r > 250 || c > 250 || Occupied(static_cast<uint8_t>(r), static_cast<uint8_t>(c)))
                    continue;
                u.row = static_cast<uint8_t>(r);
                u.column = static_cast<uint8_t>(c);
                break;
            }
        // Ends next to the foe even when steps are left over.
        for (int step = 0; step < UnitMoveRange && distance(u, *foe) > 1; ++step) {
            const int dr = int{foe->row} - u.row, dc = int{foe->column} - u.column;
            const auto toward = [](int d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
            const std::pair<int, int> byRow{u.row + toward(dr), u.column}, byColumn{u.row, u.column + toward(dc)};
            std::vector<std::pair<int, int>> tries;
            // Equal distances go by row first. A unit on 9,9 with its foe on 6,4 is 3 rows and 5
            // columns away, so it tries 9,8 before 8,9.
            if (std::abs(dr) >= std::abs(dc)) tries = {byRow, byColumn};
            else tries = {byColumn, byRow};
            bool moved = false;
            for (auto [r, c] : tries) {
                // An axis without a difference yields the unit's own cell and is passed over.
                // Steps lead toward the foe's coordinate, so the casts cannot wrap.
                if ((r == u.row && c == u.column) || Occupied(static_cast<uint8_t>(r), static_cast<uint8_t>(c))) continue;
                u.row = static_cast<uint8_t>(r);
                u.column = static_cast<uint8_t>(c);
                moved = true;
                break;
            }
            // Blocked on both axes, the unit stops; it looks for no way round.
            if (!moved) break;
        }
        // The whole walk becomes one message with the last cell. The facing is taken from the
        // first cell to the last, not from the final step.
        if (u.row != fromRow || u.column != fromColumn) {
            u.facing = PlayFacing(fromRow, fromColumn, u.row, u.column, u.facing);
            // A unit walks with 212: its id names its units-table slot.
            std::string walk(1, static_cast<char>(212));
            bytes::PutI32(walk, u.id);
            bytes::PutU8(walk, u.row);
            bytes::PutU8(walk, u.column);
            for (PlayOut& o : ToAll(walk)) out.push_back(std::move(o));
        }
        // A unit still too far away, or on the foe's own cell, ends its part here.
        if (distance(u, *foe) != 1) continue;
        u.facing = PlayFacing(u.row, u.column, foe->row, foe->column, u.facing);
        // The fields follow the order of the command relay in Take, because clients get both as
        // 215. The foe's cell fills both the target and the selected place.
        std::string strike(1, static_cast<char>(215));
        bytes::PutI32(strike, u.id);
        bytes::PutU8(strike, UnitActionKind);
        bytes::PutU8(strike, UnitActionByte);
        bytes::PutI32(strike, UnitSkill);
        bytes::PutU8(strike, 0);  // a single cell
        bytes::PutU8(strike, foe->row);
        bytes::PutU8(strike, foe->column);
        bytes::PutU8(strike, foe->row);
        bytes::PutU8(strike, foe->column);
        bytes::PutU8(strike, u.facing);
        // Lives stop at 0. The new value counts at once, so a foe that falls here is no longer
        // chosen by the units after this one.
        foe->life = std::max(0, foe->life - UnitDamage);
        // Holds the life that remains, not the damage. The second byte is a plain 0 ahead of the
        // id and life pairs.
        std::string lives{static_cast<char>(216), 0};
        bytes::PutI32(lives, foe->id);
        bytes::PutI32(lives, foe->life);
        // The strike goes out ahead of its result.
        for (PlayOut& o : ToAll(strike)) out.push_back(std::move(o));
        for (PlayOut& o : ToAll(lives)) out.push_back(std::move(o));
    }
    return out;
}

std::vector<PlayOut> PracticePlay::NextTurn(int32_t after) {
    if (Decided()) return {};
    // Standing fighters in roster order form the round, so the fallen lose their turn without
    // further bookkeeping.
    std::vector<int32_t> fighters;
    for (const PlayCombatant& c : roster_)
        if (c.id > 0 && c.id < PpFirstUnitId && c.life > 0) fighters.push_back(c.id);
    if (fighters.empty() || ended_) return {};
    auto at = std::find(fighters.begin(), fighters.end(), after);
    // With fighters 7, 8 and 9 the turn goes from 8 to 9 and from 9 back to 7. The increment runs
    // only when `after` was found; an id not in the list, such as 0 or one that has just fallen,
    // leads to the first fighter.
    turn_ = (at == fighters.end() || ++at == fighters.end()) ? fighters.front() : *at;
    return {{turn_, std::string(1, static_cast<char>(198))}};
}

std::vector<PlayOut> PracticePlay::Begin() {
    // TakePlayMessage calls this for each message of a fighter, so a turn_ other than 0 must make
    // it do nothing.
    if (turn_ != 0 || ended_) return {};
    std::vector<PlayOut> out = ToAll(PaceList());
    for (PlayOut& o : NextTurn(0)) out.push_back(std::move(o));
    // A battle decided from its start gives no turn: nothing more will begin it.
    if (turn_ == 0) turn_ = -1;
    return out;
}

std::vector<PlayOut> PracticePlay::Take(int32_t from, const std::string& message, const PracticeBattleReader& reader,
                                        std::string& line) {
    const uint8_t type = message.empty() ? 0 : static_cast<uint8_t>(message[0]);
    const bool fighter = IsFighter(from);
    // Sets the log line and returns no messages; it is called before the battle has been changed.
    auto refuse = [&](const std::string& why) {
        line = "play: " + std::to_string(type) + " refused: " + why;
        return std::vector<PlayOut>{};
    };
    if (ended_) return refuse("the battle has ended");
    if (!fighter && !IsWatcher(from)) return refuse("not in this battle");
    switch (type) {
        case 211: {
            const auto move = ReadPlayMove(message, reader);
            if (!move) return refuse("unreadable move");
            if (!fighter || from != turn_) return refuse("a move out of turn");
            // Cannot be null, because `fighter` already found this id in the roster.
            PlayCombatant* c = Find(from);
            c->row = move->row;
            c->column = move->column;
            std::string relay(1, static_cast<char>(211));
            bytes::PutI32(relay, from);
            bytes::PutU8(relay, move->row);
            bytes::PutU8(relay, move->column);
            // Without an arc the byte is left out, so the relay is 7 or 8 bytes long.
            if (move->arc != 0) bytes::PutU8(relay, move->arc);
            line = "play: move of " + std::to_string(from) + " to " + std::to_string(move->row) + "," +
                   std::to_string(move->column) + " passed on";
            // The order is what the clients see: the move, then the units' replies to it, then the
            // next turn.
            std::vector<PlayOut> out = ToOthers(from, relay);
            for (PlayOut& o : UnitsTurn()) out.push_back(std::move(o));
            for (PlayOut& o : NextTurn(from)) out.push_back(std::move(o));
            return out;
        }
        case 215: {
            const auto action = ReadPlayAction(message, reader);
            if (!action) return refuse("unreadable command");
            if (!fighter || from != turn_) return refuse("a command out of turn");
            // The own fighter's command names the own id; a host's unit command names the unit.
            if (action->id != from && (action->id < PpFirstUnitId || !Find(action->id)))
                return refuse("a command for " + std::to_string(action->id));
            // Item, uses, sequence and level are not passed on, and the selected cell goes out
            // unmasked.
            std::string relay(1, static_cast<char>(215));
            bytes::PutI32(relay, action->id);
            bytes::PutU8(relay, action->state);
            bytes::PutU8(relay, action->phase);
            bytes::PutI32(relay, action->action);
            bytes::PutU8(relay, action->effect);
            bytes::PutU8(relay, action->targetRow);
            bytes::PutU8(relay, action->targetColumn);
            bytes::PutU8(relay, action->selectedRow);
            bytes::PutU8(relay, action->selectedColumn);
            bytes::PutU8(relay, action->facing);
            line = "play: command " + std::to_string(action->action) + " of " + std::to_string(action->id) +
                   " passed on";
            std::vector<PlayOut> out = ToOthers(from, relay);
            // A host's command for a unit is only relayed; the turn stays until the fighter gives
            // its own.
            if (action->id == from) {
                for (PlayOut& o : UnitsTurn()) out.push_back(std::move(o));
                for (PlayOut& o : NextTurn(from)) out.push_back(std::move(o));
            }
            return out;
        }
        case 216:
        case 223: {
            const auto hits = ReadPlayHitList(message, reader);
            if (!hits) return refuse("unreadable hit list");
            if (!fighter) return refuse("a watcher hits nothing");
            // The acting id is the sender or a unit in the roster. The turn is not asked here,
            // since an own command has already moved it on.
            if (hits->acting != from && (hits->acting < PpFirstUnitId || !Find(hits->acting)))
                return refuse("a hit list acted by " + std::to_string(hits->acting));
            std::string lives{static_cast<char>(216), 0};
            size_t struck = 0;
            for (int32_t id : hits->hit) {
                PlayCombatant* c = Find(id);
                // Unknown and fallen ids are skipped without refusing the list. An id listed twice
                // is struck twice while it stands, with one record for each blow.
                if (!c || c->life <= 0) continue;
                c->life = std::max(0, c->life - HitDamage);
                bytes::PutI32(lives, c->id);
                bytes::PutI32(lives, c->life);
                ++struck;
            }
            line = "play: hit list " + std::to_string(type) + " of " + std::to_string(hits->acting) + ", " +
                   std::to_string(struck) + " of " + std::to_string(hits->hit.size()) + " struck";
            // The sender is told as well, because the lives are worked out here. With nobody
            // struck no empty list is sent.
            return struck == 0 ? std::vector<PlayOut>{} : ToAll(lives);
        }
        case 229:
        case 230: {
            const auto outcome = ReadPlayOutcome(message, reader);
            if (!outcome) return refuse("unreadable outcome");
            line = "play: outcome " + std::to_string(type) + " result " + std::to_string(outcome->result) + " of " +
                   std::to_string(from);
            if (!fighter) {
                // A watcher leaves; the battle goes on without it.
                watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), from), watchers_.end());
                // Remembered because the id is no longer among the watchers: PlayEnded asks
                // HasLeft and so ends the battle for this client alone.
                left_.push_back(from);
                line += ", the watcher left";
                return {};
            }
            // One fighter's outcome ends the battle for all. Nothing is sent from here; the
            // others' state shows in PlayEnded.
            ended_ = true;
            line += ", the battle ends";
            return {};
        }
        default: line = "play: " + std::to_string(type) + " noted"; return {};
    }
}

// ---- the plays running ----

PracticePlays& ThePracticePlays() {
    // Made at the first call and shared by all callers.
    static PracticePlays plays;
    return plays;
}

void PracticePlays::Post(const std::vector<PlayOut>& out) {
    for (const PlayOut& o : out) {
        // Creates the box when the receiver has none yet. At the cap the oldest messages stay and
        // new ones are dropped.
        std::vector<std::string>& box = outbox[o.to];
        // A client that never takes its messages does not make the server keep them all.
        if (box.size() < PracticeBattle::TranscriptCap) box.push_back(o.message);
    }
}

std::shared_ptr<PracticePlay> PracticePlays::Joinable() const {
    // Goes backwards by client id, so the highest id with a running battle wins, not the battle
    // opened last.
    for (auto it = byClient.rbegin(); it != byClient.rend(); ++it)
        if (it->second && !it->second->Ended()) return it->second;
    return nullptr;
}

void PracticePlays::Forget(int32_t id) {
    // Lets go of this client's share only; the battle lives on while another client still holds
    // it.
    byClient.erase(id);
    outbox.erase(id);
}

bool IsPlayedBattleNumber(uint32_t number) { return number == PracticePlayNumber || number == PracticeWolfNumber; }

void OpenPlay(int32_t ownId, const std::string& start, const std::string& roster) {
    // The size test comes first because bytes 3 and 12 are read after it. Byte 12 is the
    // participation: 0 opens a battle, while the copy made for a watcher has 6.
    if (start.size() < 13 || static_cast<uint8_t>(start[0]) != 209 || !IsPlayedBattleNumber(bytes::GetU32(start, 3)) ||
        start[12] != 0)
        return;
    std::optional<std::vector<PlayCombatant>> combatants = PpReadRoster(roster);
    // The own fighter must be the first record of the roster.
    if (!combatants || combatants->empty() || combatants->front().id != ownId) return;
    auto play = std::make_shared<PracticePlay>(start, std::move(*combatants));
    if (!play->IsFighter(ownId)) return;
    PracticePlays& plays = ThePracticePlays();
    // Messages left from an earlier battle would otherwise reach the client in the new one.
    plays.outbox.erase(ownId);
    plays.byClient[ownId] = std::move(play);
}

bool TakePlayMessage(int32_t ownId, const std::string& message, const PracticeBattleReader& reader,
                     std::string& line) {
    PracticePlays& plays = ThePracticePlays();
    const auto it = plays.byClient.find(ownId);
    // False means the message belongs to no play. A refused message still gives true, with the
    // reason in `line`.
    if (it == plays.byClient.end() || !it->second) return false;
    PracticePlay& play = *it->second;
    // The first message of a fighter's set-up says its client is in the battle: the turns begin.
    if (play.IsFighter(ownId)) plays.Post(play.Begin());
    // Posted after the opening messages, so the pace list and the first turn stand ahead of
    // whatever this message causes.
    plays.Post(play.Take(ownId, message, reader, line));
    return true;
}

std::vector<std::string> TakePlayOutbox(int32_t ownId) {
    PracticePlays& plays = ThePracticePlays();
    const auto it = plays.outbox.find(ownId);
    if (it == plays.outbox.end()) return {};
    // Moved out before the entry is erased, so each message is handed over once and in the order
    // it was posted.
    std::vector<std::string> out = std::move(it->second);
    plays.outbox.erase(it);
    return out;
}

bool PlayDecided(int32_t ownId) {
    const PracticePlays& plays = ThePracticePlays();
    const auto it = plays.byClient.find(ownId);
    // Without a play the answer is false, while PlayEnded answers true.
    return it != plays.byClient.end() && it->second && it->second->Decided();
}

bool PlayEnded(int32_t ownId) {
    const PracticePlays& plays = ThePracticePlays();
    const auto it = plays.byClient.find(ownId);
    if (it == plays.byClient.end() || !it->second) return true;
    return it->second->Ended() || it->second->HasLeft(ownId);
}

std::vector<std::string> WatchPlay(int32_t ownId, uint16_t scene) {
    PracticePlays& plays = ThePracticePlays();
    const std::shared_ptr<PracticePlay> play = plays.Joinable();
    // A client already tied to a play, even an ended one, gets nothing until it is forgotten.
    if (!play || plays.byClient.count(ownId)) return {};
    const std::vector<PlayOut> watch = play->Watch(ownId);
    if (watch.empty()) return {};
    // The roster's players are looked up among the watcher's scene characters: the server shows them
    // there first, side by side, so that the watcher sees them with their life and not as strangers.
    std::vector<std::string> out;
    // The players stand at x 12, 14, 16 and so on, all at y 10.
    uint16_t x = 12;
    for (const PlayCombatant& c : play->Roster())
        if (c.id > 0 && c.id < PpFirstUnitId && c.id != ownId) {
            out.push_back(PracticePlayerInView(c.id, scene, x, 10));
            x = static_cast<uint16_t>(x + 2);
        }
    for (const PlayOut& o : watch) out.push_back(o.message);
    if (!out.empty()) {
        plays.outbox.erase(ownId);
        // The watcher shares the fighters' object, so its later messages reach the same battle
        // through TakePlayMessage.
        plays.byClient[ownId] = play;
    }
    return out;
}
