/*
 * Builds a fixed run of server messages, grouped by frame, and reads the replies a client sends to
 * it. The Pf builders each return one message that begins with its type byte, and
 * PracticeFieldStream sets them out as three battles that each end with a scene entry. In the
 * other direction NoteFieldAnswer gathers what the running battle knows into a context,
 * ReadFieldAnswer checks a reply against it, and the result is stored in the battle or counted as
 * refused. The two halves meet in the ids: a unit the stream lets join must also stand in the
 * context's unit list, or its reports are refused.
 */
#include "devserver/practice_battle_field_script.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/bytes.h"
#include "devserver/practice_battle_bodies.h"
#include "devserver/practice_battle.h"
#include "media/zor_file.h"

namespace {

// The siege's defence unit (kind 44010, units-table slot 3). The list would bind it to a building of a
// defence kind; the data kit's ring holds none, so it stands in the siege as the other camp's unit.
constexpr int32_t PfGuard = 100000000 + 1 * 100000 + 1000;
// Works out to 100344010. Ids from 100000000 up are read as units by ReadFieldAnswer, so the base
// must stay.
constexpr int32_t PfDefenceUnit = 100000000 + 3 * 100000 + 44010;
// The siege slot the server gives the headquarters, and the field objects of the siege (slots 1 and 2).
constexpr uint16_t PfSiegeSlotNumber = 3;
// PfObject(1, 1000) is 200101000. Siege building ids use the same base and slot step, so the last
// part has to differ: building slot 1 is 200100002.
constexpr int32_t PfObject(int32_t slot, int32_t kind) { return 200000000 + slot * 100000 + kind; }
constexpr uint16_t PfGuardianItem = 40421, PfGuardianShard = 33731;

// Pointers to the shared builders, so a change in one of those reaches the messages made here.
const auto PfMessage = &PracticeBody;
const auto PfByte = &PracticePutByte;
const auto PfSceneEntry = &PracticeSceneEntry;
const auto PfBattleStart = &PracticeServerBattleStart;
const auto PfHost = &PracticeHostFlag;
using PfPlaced = PracticePlaced;
// 220 in its short form: 20-byte records.
std::string PfRoster(const std::vector<PfPlaced>& entries) { return PracticeRoster(entries, false); }

// 210 with its sub-type and the sub-type's bytes.
std::string PfMarkers(uint8_t sub, const std::vector<uint8_t>& fields) {
    // With an empty field list this is just type and sub-type, which PfMarkerValues and PfMaxLife
    // use as a header for their 32-bit values.
    std::string m = PfMessage(210);
    PfByte(m, sub);
    for (uint8_t b : fields) PfByte(m, b);
    return m;
}
// Sub-type 4 with 32-bit values and no count: four values make a message of 2 + 16 = 18 bytes.
std::string PfMarkerValues(const std::vector<int32_t>& values) {
    std::string m = PfMarkers(4, {});
    for (int32_t v : values) bytes::PutI32(m, v);
    return m;
}
// Sub-type 5 is of fixed size: the id, then the new maximum, 10 bytes with the header.
std::string PfMaxLife(int32_t id, int32_t maxLife) {
    std::string m = PfMarkers(5, {});
    bytes::PutI32(m, id);
    bytes::PutI32(m, maxLife);
    return m;
}

// 226: formation records (id, pattern, place, formation byte).
std::string PfFormationStates(const std::vector<std::array<int32_t, 4>>& records) {
    // No count is written, so the number of records follows from the length, at 7 bytes a record.
    // The last three values are ints just to share an array with the id; PfByte keeps their low 8
    // bits, so they must lie in 0..255.
    std::string m = PfMessage(226);
    for (const auto& r : records) {
        bytes::PutI32(m, r[0]);
        PfByte(m, static_cast<uint32_t>(r[1]));
        PfByte(m, static_cast<uint32_t>(r[2]));
        PfByte(m, static_cast<uint32_t>(r[3]));
    }
    return m;
}

// 228: items on cells (row, column, item; item 0 clears the cell).
std::string PfCellItems(const std::vector<std::array<uint16_t, 3>>& records) {
    // Row and column are cut to a byte while the item keeps 16 bits, which gives 4 bytes a record.
    std::string m = PfMessage(228);
    for (const auto& r : records) {
        PfByte(m, r[0]);
        PfByte(m, r[1]);
        bytes::PutU16(m, r[2]);
    }
    return m;
}

// The message names the cell and not the item, so it depends on an earlier 228 having put
// something there.
std::string PfPickUp(int32_t id, uint8_t row, uint8_t column) {
    std::string m = PfMessage(232);
    bytes::PutI32(m, id);
    PfByte(m, row);
    PfByte(m, column);
    return m;
}

// The skill takes 16 bits and the two bytes after it are passed as given, 9 bytes in all with the
// type.
std::string PfJointSkill(int32_t id, uint16_t skill, uint8_t b1, uint8_t b2) {
    std::string m = PfMessage(229);
    bytes::PutI32(m, id);
    bytes::PutU16(m, skill);
    PfByte(m, b1);
    PfByte(m, b2);
    return m;
}

// 233: an NPC unit joins; row 0 and column 0 leave its cell to the client.
std::string PfUnitJoins(int32_t id, uint8_t camp, uint8_t row, uint8_t column, uint8_t facing, uint8_t interval,
                        uint8_t range, int32_t owner, int32_t life) {
    // The order of these writes is the wire layout: one id, six single bytes, then owner and life,
    // 19 bytes with the type.
    std::string m = PfMessage(233);
    bytes::PutI32(m, id);
    PfByte(m, camp);
    PfByte(m, row);
    PfByte(m, column);
    PfByte(m, facing);
    PfByte(m, interval);
    PfByte(m, range);
    bytes::PutI32(m, owner);
    bytes::PutI32(m, life);
    return m;
}

// 234: a player's cart joins.
std::string PfCartJoins(int32_t id, uint8_t interval, uint8_t range, int32_t owner, uint16_t grade, int32_t life,
                        uint8_t mode) {
    // Unlike 233 this has no camp, cell or facing, and it adds a 16-bit grade and a closing mode
    // byte.
    std::string m = PfMessage(234);
    bytes::PutI32(m, id);
    PfByte(m, interval);
    PfByte(m, range);
    bytes::PutI32(m, owner);
    bytes::PutU16(m, grade);
    bytes::PutI32(m, life);
    PfByte(m, mode);
    return m;
}

// One unit per message; 248 is the list form, with a 16-bit value between id and byte.
std::string PfBehaviour(int32_t id, uint8_t mode) {
    std::string m = PfMessage(247);
    bytes::PutI32(m, id);
    PfByte(m, mode);
    return m;
}

// Seven bytes a record without a count. The middle value is cut to 16 bits and the last to 8.
std::string PfCarts(const std::vector<std::array<int32_t, 3>>& records) {
    std::string m = PfMessage(248);
    for (const auto& r : records) {
        bytes::PutI32(m, r[0]);
        bytes::PutU16(m, static_cast<uint16_t>(r[1]));
        PfByte(m, static_cast<uint32_t>(r[2]));
    }
    return m;
}

// 236: formations chosen (id, formation number).
std::string PfFormations(const std::vector<std::pair<int32_t, int32_t>>& records) {
    // Both values are 32 bits, 8 bytes a record. The client's own 236 is laid out differently: one
    // formation number and a check byte, with no id.
    std::string m = PfMessage(236);
    for (const auto& [id, formation] : records) {
        bytes::PutI32(m, id);
        bytes::PutI32(m, formation);
    }
    return m;
}

// 238: formation values in force (id, values A..D, formation code).
std::string PfFormationValues(int32_t id, std::array<uint16_t, 4> values, uint16_t code) {
    // The formation code is 16 bits here, while 236 carries a 32-bit formation number. The message
    // is 15 bytes long.
    std::string m = PfMessage(238);
    bytes::PutI32(m, id);
    for (uint16_t v : values) bytes::PutU16(m, v);
    bytes::PutU16(m, code);
    return m;
}

// Count-free records of an id and one byte (239, 251) or of an id alone (245).
const auto PfIdBytes = &PracticeIdBytes;

// The length tells the two forms apart: 4 bytes after the type remove the combatant, a fifth keeps
// it as a watcher.
std::string PfRemoval(int32_t id, bool staysWatching) {
    std::string m = PfMessage(230);
    bytes::PutI32(m, id);
    if (staysWatching) PfByte(m, 0);
    return m;
}

// Braces choose the initializer-list constructor, so a value of 0 stays in the string as its
// second byte. Parentheses would mean a repeat count and a character.
std::string PfTypeByte(uint8_t type, uint8_t value) { return {static_cast<char>(type), static_cast<char>(value)}; }

std::string PfTally(int32_t id) {
    std::string m = PfMessage(245);
    bytes::PutI32(m, id);
    return m;
}

// 240: the holding camp, then (building id, hits) for the listed slots.
std::string PfSiegeList(uint8_t camp, const std::vector<std::pair<size_t, uint8_t>>& hits) {
    // Callers give slots and the ids are derived here, so list, hits and target name a building
    // alike. A slot left out of `hits` is simply not in the message.
    std::string m = PfMessage(240);
    PfByte(m, camp);
    for (const auto& [slot, h] : hits) {
        bytes::PutI32(m, PracticeSiegeBuildingId(slot));
        PfByte(m, h);
    }
    return m;
}

// The records of 240 without the camp byte in front. The number is the count that remains, not the
// loss: the stream takes slot 5 from 35 to 13.
std::string PfSiegeHits(const std::vector<std::pair<size_t, uint8_t>>& hits) {
    std::string m = PfMessage(242);
    for (const auto& [slot, h] : hits) {
        bytes::PutI32(m, PracticeSiegeBuildingId(slot));
        PfByte(m, h);
    }
    return m;
}

// Carries a bare slot number, not a building id as 240, 242 and 243 do.
std::string PfSiegeSlot(uint16_t slot) {
    std::string m = PfMessage(241);
    bytes::PutU16(m, slot);
    return m;
}

// The building comes as a slot and goes out as an id; the cell closes the message, row before
// column.
std::string PfSiegeTarget(size_t slot, uint8_t activity, uint8_t row, uint8_t column) {
    std::string m = PfMessage(243);
    bytes::PutI32(m, PracticeSiegeBuildingId(slot));
    PfByte(m, activity);
    PfByte(m, row);
    PfByte(m, column);
    return m;
}

// Six bytes a record. The ids come from PfObject, not from the building layout.
std::string PfObjects(const std::vector<std::array<int32_t, 3>>& records) {
    std::string m = PfMessage(250);
    for (const auto& r : records) {
        bytes::PutI32(m, r[0]);
        PfByte(m, static_cast<uint32_t>(r[1]));
        PfByte(m, static_cast<uint32_t>(r[2]));
    }
    return m;
}

}  // namespace

// The position in the vector is the siege slot, so the order matters. The braces fill kind, code,
// column and row, with column before row. For i = 5 that gives code 6, column 35 and row 30 + 5 =
// 35.
std::vector<PracticeSiegeBuilding> PracticeSiegeLayout() {
    std::vector<PracticeSiegeBuilding> out;
    for (uint16_t i = 0; i < 12; ++i)
        out.push_back({2, static_cast<uint16_t>(i + 1), static_cast<uint8_t>(20 + i * 3),
                       static_cast<uint8_t>(30 + (i % 4) * 5)});
    return out;
}

// Slot 3 has code 4 and so id 200300004. A slot past the layout takes code 0 instead of reading
// outside the vector: slot 12 gives 201200000.
int32_t PracticeSiegeBuildingId(size_t slot) {
    const std::vector<PracticeSiegeBuilding> layout = PracticeSiegeLayout();
    const uint16_t code = slot < layout.size() ? layout[slot].code : 0;
    return 200000000 + static_cast<int32_t>(slot) * 100000 + code;
}

// The result depends on nothing but the arguments and the constants, so the same character and
// place give the same stream.
PracticeStream PracticeFieldStream(int32_t ownId, uint16_t scene, uint16_t x, uint16_t y) {
    PracticeStream s;
    // Entries are kept in the order of the calls and nothing here sorts them, so the frames must
    // be written in rising order.
    const auto at = [&s](uint32_t frame, std::vector<std::string> messages) {
        s.push_back({frame, std::move(messages)});
    };
    constexpr int32_t Mate = PracticeFieldMate, Rival = PracticeFieldRival, Unit = PracticeFieldUnit,
                      Cart = PracticeFieldCart;

    // 1. The battlefield of battle PracticeFieldNumber, with this client as the units' host.
    // The guard (an NPC unit of the other camp) keeps a mode-1 battle from being won before it starts.
    at(0, {PfBattleStart(ownId, 1, PracticeFieldNumber, scene), PfHost(true),
           PfRoster({{ownId, 1, 6, 4, 6, 100}, {Mate, 1, 8, 4, 6, 100}, {Rival, 2, 6, 9, 2, 100},
                     {PfGuard, 2, 9, 9, 2, 60}})});
    at(3, {PfMarkers(0, {}), PfMarkers(1, {32, 35}), PfMarkers(1, {5, 6})});
    at(4, {PfMarkers(2, {2, 3, 6, 7}), PfMarkers(3, {5, 6, 1, 5, 6, 0, 7, 7, 1})});
    // Sub-type 4 goes out twice, first with 16 bytes of values and then with 6 bytes, which is no
    // whole number of 32-bit values. The mate's new maximum of 150 lies above its roster life of
    // 100.
    at(5, {PfMarkerValues({ownId, Mate, 0, Rival}), PfMarkers(4, {1, 2, 3, 4, 5, 6}), PfMaxLife(Mate, 150)});
    at(7, {PfFormationStates({{ownId, 1, 0, 0}, {Mate, 1, 9, 1}, {Rival, 2, 0, 0}})});
    // Takes the own fighter from pattern 1 back to 0 and leaves the other two as frame 7 set them.
    at(9, {PfFormationStates({{ownId, 0, 0, 0}})});
    // Cell 8,4 gets the item that the rival picks up at frame 13, so this has to come first. The
    // record for 3,3 clears a cell the stream never filled.
    at(11, {PfCellItems({{8, 4, PfGuardianItem}, {9, 5, PfGuardianShard}, {3, 3, 0}})});
    at(13, {PfPickUp(Rival, 8, 4), PfJointSkill(Mate, 4127, 1, 2)});
    // The unit and the cart are left to find their start cells: the client reports each (227 form 1).
    at(15, {PfUnitJoins(Unit, 2, 0, 0, 2, 40, 3, 0, 0)});
    at(17, {PfCartJoins(Cart, 30, 3, ownId, 4, 300, 1)});
    // Both ids must have joined by now, the unit at frame 15 and the cart at frame 17.
    at(19, {PfBehaviour(Unit, 2), PfCarts({{Cart, 5, 0}})});
    // The host flag once more: the one at frame 0 came before the unit and the cart were there.
    at(21, {PfHost(true)});
    at(23, {PfFormations({{ownId, PracticeFieldFormation}, {Mate, 412801}})});
    // The code in force is not that of the formation chosen for the own fighter at frame 23, which
    // is the differing case that makes the client cancel.
    at(25, {PfFormationValues(ownId, {10, 20, 30, 3800}, PracticeFieldForceCode)});
    at(27, {PfIdBytes(239, {{Rival, 1},
                            {Mate, 47},
                            {Rival, 48},
                            {Mate, 70},
                            {Mate, 71},
                            {ownId, 44},
                            {Rival, 17},
                            {Rival, 18},
                            {Mate, 20},
                            {Mate, 34},
                            {Mate, 73},
                            {Unit, 19},
                            {Unit, 0}})});
    // Code 11 turns the unit toward the combatant whose id follows it; the client that drives the units
    // answers with the own fighter's facing report (231 with the own id).
    at(29, {PfIdBytes(239, {{Unit, 11}, {ownId, 0}})});
    // Removals follow the effects, because frames 27 and 29 still name both the rival and the
    // unit.
    at(31, {PfRemoval(Rival, false), PfRemoval(Unit, false)});
    at(33, {PfRemoval(Mate, true)});
    at(35, {PfTypeByte(244, 2), PfTally(ownId)});
    at(36, {PfTypeByte(244, 3)});
    at(37, {PfTypeByte(246, 0), PfTypeByte(246, 1), PfTypeByte(246, 2), PfTypeByte(246, 3), PfTypeByte(246, 4),
            PfTypeByte(246, 5), PfTypeByte(246, 6)});
    // The probe is a bare type byte. The client's 237 adds one byte, hence length 2 in the reader.
    at(39, {PfMessage(237)});
    // The own fighter handed its turn and set defending (action phase 7): the failed escape then makes
    // the client report its action (222).
    at(40, {PfMessage(198), PfIdBytes(222, {{ownId, 7}})});
    at(41, {PfTypeByte(249, 0)});
    // The successful escape leaves 15 frames before the scene entry at frame 60.
    at(45, {PfTypeByte(249, 1)});
    at(60, PfSceneEntry(scene, x, y));

    // 2. The siege: the slot before the list (the list binds the defence unit to it), then hits that
    // destroy buildings 0, 2 and 4 and damage others, a target, field objects set and damaged.
    at(70, {PfBattleStart(ownId, 5, PracticeFieldSiegeNumber, scene), PfHost(true),
            PfRoster({{ownId, 1, 6, 4, 6, 100}, {Rival, 2, 6, 9, 2, 100}, {PfDefenceUnit, 2, 9, 9, 2, 500}})});
    at(72, {PfSiegeSlot(PfSiegeSlotNumber)});
    // Eleven of the twelve slots: slot 4 is missing and is first named by the hits at frame 76,
    // while slot 2 is listed with 0 from the start.
    at(74, {PfSiegeList(2, {{0, 35}, {1, 35}, {2, 0}, {3, 12}, {5, 35}, {6, 35}, {7, 35}, {8, 35}, {9, 35},
                            {10, 35}, {11, 35}})});
    // Slots 4 and 0 drop to 0, slot 5 goes from 35 to 13 and slot 3 from 12 to 1.
    at(76, {PfSiegeHits({{4, 0}, {5, 13}, {0, 0}, {3, 1}})});
    // Slot 1 still has its 35 hits, and 9,9 is the cell where the roster put the defence unit.
    at(78, {PfSiegeTarget(1, 1, 9, 9)});
    at(80, {PfObjects({{PfObject(1, 1000), 1, 9}, {PfObject(2, 1000), 0, 0}})});
    // The same object twice in one message, 4 and then 0, so the order of the records counts.
    // Object 2 is left alone.
    at(82, {PfIdBytes(251, {{PfObject(1, 1000), 4}, {PfObject(1, 1000), 0}})});
    at(84, {PfTypeByte(244, 1)});
    at(100, PfSceneEntry(scene, x, y));

    // 3. The own fighter leaves a mode-6 battle and stays as a watcher: the client returns to its scene.
    at(110, {PfBattleStart(ownId, 6, PracticeFieldNumber + 1, scene), PfHost(false),
             PfRoster({{ownId, 1, 6, 4, 6, 100}, {Rival, 2, 6, 9, 2, 100}})});
    // The 12 frames up to the server's scene entry give the client time to return by itself.
    at(113, {PfRemoval(ownId, true)});
    at(125, PfSceneEntry(scene, x, y));
    return s;
}

// The name has no character in it, so a replay saved for another character goes to the same path.
std::string PracticeFieldReplayPath() { return ProgramRoot() + "/replays/practice_battle_field.qlr"; }

// ---- the readers ----

namespace {

// Callers write `PfRefuse(...), std::nullopt`: the comma drops the false and returns the empty
// optional. `why` may be null.
bool PfRefuse(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

// Only the low 8 bits of the seed count, and the sum wraps: seed 250 with bytes 4 and 10 gives 264
// - 256 = 8.
uint8_t PfCheck(std::string_view before, uint32_t seed) {
    uint8_t sum = static_cast<uint8_t>(seed);
    for (char c : before) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    return sum;
}

bool PfKnownUnit(const PracticeFieldContext& c, int32_t id) {
    return std::find(c.units.begin(), c.units.end(), id) != c.units.end();
}

}  // namespace

std::optional<PracticeFieldAnswer> ReadFieldAnswer(const std::string& message, const PracticeFieldContext& context,
                                                   std::string* why) {
    if (message.empty()) return PfRefuse(why, "empty"), std::nullopt;
    PracticeFieldAnswer a;
    a.type = static_cast<uint8_t>(message[0]);
    a.bytes = message;
    size_t length = 0, checkAt = 0;  // checkAt 0: no check byte
    switch (a.type) {
        // The check byte is the last one where there is one. For 227 that is type, id (4), row,
        // column, facing, check: 9 bytes with the check at 8. 237 and 231 have none.
        case 227: length = 9, checkAt = 8; break;
        case 236: length = 6, checkAt = 5; break;
        case 237: length = 2; break;
        case 222: length = 11, checkAt = 10; break;
        case 231: length = 6; break;
        default: return PfRefuse(why, "type " + std::to_string(a.type) + " is no answer to the stream"), std::nullopt;
    }
    // The exact length is settled before anything is indexed, so the check byte and the cursor
    // reads below stay inside the message.
    if (message.size() != length)
        return PfRefuse(why, "length " + std::to_string(message.size()) + ", not " + std::to_string(length)),
               std::nullopt;
    if (checkAt != 0 && static_cast<uint8_t>(message[checkAt]) != PfCheck(std::string_view(message).substr(0, checkAt),
                                                                          context.checkSeed))
        return PfRefuse(why, "check byte wrong"), std::nullopt;
    bytes::Cursor in(message, 1);
    switch (a.type) {
        case 227: {
            a.id = in.I32();
            // The two reads run left to right, so row is taken before column as on the wire.
            const uint8_t row = in.U8(), column = in.U8();
            a.facing = in.U8();
            // A unit's cell comes masked, the own fighter's plain.
            const bool unit = a.id >= 100000000;
            if (unit && !PfKnownUnit(context, a.id))
                return PfRefuse(why, "unit " + std::to_string(a.id) + " never joined"), std::nullopt;
            if (!unit && a.id != context.ownId)
                return PfRefuse(why, "fighter " + std::to_string(a.id) + " is not this client's"), std::nullopt;
            a.row = unit ? context.masks.Cell(row) : row;
            a.column = unit ? context.masks.Cell(column) : column;
            // Comes after the unmasking, since a masked byte says nothing about the cell. With 10
            // cells the values 0..9 pass.
            if (context.cells != 0 && (a.row >= context.cells || a.column >= context.cells))
                return PfRefuse(why, "cell " + std::to_string(a.row) + "," + std::to_string(a.column) + " off the field"),
                       std::nullopt;
            break;
        }
        case 236:
            a.formation = in.I32();
            break;
        case 237: a.maximum = in.U8(); break;
        case 222:
            a.id = in.I32();
            a.action = in.U8();
            a.sequence = in.U32();
            // Only the id is judged; action and sequence are kept as they came.
            if (a.id != context.ownId)
                return PfRefuse(why, "action report of " + std::to_string(a.id) + ", not of this client"), std::nullopt;
            break;
        case 231:
            a.id = in.I32();
            a.facing = in.U8();
            if (a.id != context.ownId && !PfKnownUnit(context, a.id))
                return PfRefuse(why, "facing of " + std::to_string(a.id) + ", whom the stream never named"),
                       std::nullopt;
            break;
    }
    // Shared by the two types with a facing.
    if ((a.type == 227 || a.type == 231) && a.facing > 7)
        return PfRefuse(why, "facing " + std::to_string(a.facing)), std::nullopt;
    return a;
}

std::string DescribeFieldAnswer(const PracticeFieldAnswer& a) {
    std::string out = "field answer " + std::to_string(a.type) + ":";
    switch (a.type) {
        case 227:
            out += " id " + std::to_string(a.id) + " cell " + std::to_string(a.row) + "," + std::to_string(a.column) +
                   " facing " + std::to_string(a.facing);
            break;
        case 236: out += " formation " + std::to_string(a.formation); break;
        case 237: out += " largest tick lag " + std::to_string(a.maximum); break;
        case 222: out += " id " + std::to_string(a.id) + " action " + std::to_string(a.action); break;
        case 231: out += " id " + std::to_string(a.id) + " facing " + std::to_string(a.facing); break;
        default: break;
    }
    // The bytes are added in full, so what the text omits, such as the sequence of 222, can still
    // be read in the log.
    return out + " [" + bytes::Hex(a.bytes) + "]";
}

// ---- the answers noted in a running battle (practice_battle.h) ----

std::string NoteFieldAnswer(PracticeBattle& battle, const std::string& message, const PracticeBattleReader& reader,
                            int32_t ownId) {
    // An empty result means there is nothing to log: no field stream, no running battle or no
    // message.
    if (!battle.fieldStream || battle.endsAt < 0 || message.empty()) return {};
    const auto type = static_cast<uint8_t>(message[0]);
    // Other types pass without being counted as refused. The list must match the types in
    // ReadFieldAnswer, or a new answer never gets there.
    if (type != 227 && type != 236 && type != 237 && type != 222 && type != 231) return {};
    PracticeFieldContext context;
    context.checkSeed = reader.checkSeed;
    context.masks = reader.masks;
    context.cells = reader.cells;
    context.ownId = ownId;
    // Both ids are known throughout, before they join and after the unit's removal at frame 31, so
    // a late report still reads. The guard is not among them, and a 227 for it is refused.
    context.units = {PracticeFieldUnit, PracticeFieldCart};
    std::string why;
    const std::optional<PracticeFieldAnswer> a = ReadFieldAnswer(message, context, &why);
    if (!a) {
        ++battle.fieldRefused;
        return "field answer " + std::to_string(type) + " refused: " + why;
    }
    // Once the list is full an answer that read well adds to the refused count, yet its line is
    // still returned.
    if (battle.fieldAnswers.size() < PracticeBattle::TranscriptCap) battle.fieldAnswers.push_back(*a);
    else ++battle.fieldRefused;
    return DescribeFieldAnswer(*a);
}
