// The scene's event objects: loading, hit tests, the objects under the own character and the pointer,
// the NPC and monster lists, and NPCs the server adds.
#include "world/scene_events/vosk_objects.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "media/lzss.h"
#include "media/zor_file.h"
#include "platform/msgbox.h"
#include "player/zor_role.h"
#include "world/housing_services.h"
#include "world/scene_events/vosk_event.h"

namespace {

// Pixels per cell: 20 while the pack's interior is set, 48 otherwise, also when no pack exists.
// HitTest multiplies an object's x and y, which are cells, by this before comparing them with
// pixel positions.
int32_t ObjCellSize() {
    const auto* pack = find<TVosk_EventPack>();
    return pack && pack->interior ? 20 : 48;
}

// Without a role this is false. While it is true, HitTest finds doors (objType 0) only, and
// CanTrigger refuses.
bool ObjWearsDisguise() {
    auto* role = find<Tzor_Role>();
    if (!role) return false;
    const uint16_t item = role->Equipment(8).item;
    return item == 23045 || item == 23046;
}

// A hook that was not set answers with its type's zero value, so the callers here read map 0, id 0
// or no animation instead of calling an empty function.
template <class F> auto ObjAsk(const F& hook) -> decltype(hook()) {
    return hook ? hook() : decltype(hook()){};
}

// The short string of a fixed-width field: a length byte and the text, cut to what the field holds.
std::string ObjShortString(std::string_view field, size_t keep) {
    if (field.empty()) return {};
    // The smallest of three limits wins, so a wrong length byte can't read past the field. With a
    // 30-byte field, keep 29 and a length byte of 200, n is 29; a 20-byte name field yields at
    // most 19 characters.
    const size_t n = std::min<size_t>({uint8_t(field[0]), field.size() - 1, keep});
    return std::string(field.substr(1, n));
}

void ObjFillListEntry(NpcListEntry& e, const TVosk_Object& o) {
    e = NpcListEntry{};
    e.slot = uint16_t(o.slot);
    e.npcNumber = uint16_t(o.npcNumber);
    e.name = o.name;
    e.x = o.x;
    e.y = o.y;
    e.display = o.display;
    // An object with x -1 is listed with flag and npcByte at 0, whatever its record holds; HitTest
    // never finds such an object either.
    e.flag = o.x == -1 ? 0 : (o.flag ? 1 : 0);
    e.npcByte = o.x == -1 ? 0 : o.npcByte;
    e.npcValue1 = o.npcValue1;
    e.npcValue2 = o.npcValue2;
    std::copy(std::begin(o.npcBytesA), std::end(o.npcBytesA), e.npcBytesA);
    std::copy(std::begin(o.npcBytesB), std::end(o.npcBytesB), e.npcBytesB);
}

}  // namespace

EventWorldHooks& TheEventWorldHooks() {
    static EventWorldHooks hooks;
    return hooks;
}

// Pads to four digits and leaves longer numbers whole: 21 becomes "0021", 21005 stays "21005".
// LoadScene uses the same key for the archive entry and for the pack.
std::string SceneKey(int32_t map) {
    char key[16];
    std::snprintf(key, sizeof key, "%04d", map);
    return key;
}

// Wider than the id test in CanTrigger, which starts at 90: ids 71 to 89 count here, yet can still
// trigger monsters.
bool IsGameMasterId(int32_t id) { return id >= 71 && id <= 400; }
bool IsMerchantFigure(int32_t f) { return (f >= 11 && f <= 18) || (f >= 138 && f <= 145); }

void TVosk_Object::Assign(const TVosk_Object& s) {
    x = s.x;
    y = s.y;
    display = s.display;
    npcNumber = s.npcNumber;
    name = s.name;
    slot = s.slot;
    secondNumber = s.secondNumber;
    objType = s.objType;
    width = s.width;
    height = s.height;
    npcByte = s.npcByte;
    flag = s.flag;
    events = s.events;
    requirement[0] = s.requirement[0];
    requirement[1] = s.requirement[1];
}

// Takes pixels and knows two shapes. A door (objType 0) is a rectangle starting at its cell's
// corner, the others a box centred on that corner. With 48-pixel cells, x 10 and width 96, a door
// covers 480 to 575 across, another object 433 to 527.
bool TVosk_Object::HitTest(int32_t px, int32_t py) const {
    if (x == -1) return false;
    // The 64-bit cell size makes the products below 64-bit too, so a large cell number from a
    // scene entry can't overflow.
    const int64_t c = ObjCellSize();
    const int64_t dx = px - x * c, dy = py - y * c;
    if (objType == 0) {
        if (!(dx >= 0 && dx < width && dy >= 0 && dy < height)) return false;
        auto* pack = find<TVosk_EventPack>();
        auto& hooks = TheEventWorldHooks();
        const int32_t ownMap = ObjAsk(hooks.ownMap);
        if (pack && pack->interior && (ownMap / 1000 == 21 || ownMap / 1000 == 22)) {
            // Housing maps: the door remembers where it leads, and a closed house is no door.
            if (events.empty()) throw RangeError();
            // Only the first event decides where the door leads. SetHouseDoor runs before the
            // entry test, so a refused house is remembered as well. FindObjects tests both the
            // pointer and the own character, so merely pointing at a door sets it too.
            const int32_t m = pack->GetDoorTarget(events.front());
            TheHousingServices().SetHouseDoor(m);
            // Only targets from 23000 to 24999 that are no multiple of 100 ask for permission:
            // 23001 is asked about, 23100 passes at once.
            if (m % 100 != 0 && m >= 23000 && m <= 24999 && !TheHousingServices().MayEnterHouse(m))
                return false;
        }
        return true;
    }
    if (ObjWearsDisguise() || ObjAsk(TheEventWorldHooks().actionAnimation)) return false;
    // The halves are whole numbers and the comparison is strict: width 48 reaches 23 pixels to
    // either side, and a width below 2 is never hit.
    return (dx < 0 ? -dx : dx) < width / 2 && (dy < 0 ? -dy : dy) < height / 2;
}

bool TVosk_Object::CanTrigger() const {
    // Monsters leave the staff ids alone, from 90 on: the encounter areas draw the same line.
    const int32_t id = ObjAsk(TheEventWorldHooks().ownId);
    if (id >= 90 && id <= 400) return false;
    if (ObjWearsDisguise() || ObjAsk(TheEventWorldHooks().actionAnimation)) return false;
    // A requirement with code 0 asks nothing. Any other needs a role to compare with, so without
    // one the object can't trigger.
    auto* role = find<Tzor_Role>();
    for (const AccessRequirement& r : requirement)
        if (r.code != 0 && !(role && role->CompareAttribute(r.code, r.comparison, r.value))) return false;
    return true;
}

// Builds the slots without opening an archive; LoadScene then finds no entry and leaves the scene
// empty.
TVosk_objArray::TVosk_objArray(NoArchives) : items_(Capacity) {}

TVosk_objArray::TVosk_objArray() : TVosk_objArray(NoArchives{}) {
    npc2_ = std::make_unique<Tzor_MrgFile>("pic\\NpcMrg2.mrg");
    npc3_ = std::make_unique<Tzor_MrgFile>("pic\\NpcMrg3.mrg");
}

TVosk_objArray::~TVosk_objArray() = default;

// The caller may fill the slot through this reference, so it is marked beforehand. A filled slot
// without its mark would be skipped by FindObjects; a mark on a free slot only costs one extra
// look. Code that just reads should use the const overload, which marks nothing.
TVosk_Object& TVosk_objArray::At(int32_t slot) {
    if (slot < 0 || slot >= Capacity) throw RangeError();
    NoteMaybeTaken(slot);
    return items_[size_t(slot)];
}

const TVosk_Object& TVosk_objArray::At(int32_t slot) const {
    if (slot < 0 || slot >= Capacity) throw RangeError();
    return items_[size_t(slot)];
}

// Returns the first marked slot at or after the given one, or Capacity when there is none. A mark
// is only a hint, so callers still ask InUse.
int32_t TVosk_objArray::NextMaybeTaken(int32_t slot) const {
    if (slot < 0) slot = 0;
    for (size_t w = size_t(slot) / 64; slot < Capacity; slot = int32_t(++w * 64)) {
        // The shift hides the bits below the starting slot: from slot 70 it is word 1 with bits 0
        // to 5 hidden, and bit 9 gives slot 73. Later words start at a multiple of 64, so nothing
        // of them is hidden.
        const uint64_t bits = maybeTaken_[w] & (~uint64_t{0} << (slot % 64));
        if (bits != 0) return std::min(int32_t(w * 64) + __builtin_ctzll(bits), Capacity);
    }
    return Capacity;
}

void TVosk_objArray::ClearSlot(int32_t slot) {
    if (slot < 0 || slot >= Capacity) throw RangeError();
    TVosk_Object& o = items_[size_t(slot)];
    maybeTaken_[size_t(slot) / 64] &= ~(uint64_t{1} << (slot % 64));
    // This -1 is what FindFreeSlot takes for a free slot.
    o.npcNumber = -1;
    o.name.clear();
    o.x = o.y = 0;
    o.display = 0;
    o.objType = 0;
    o.slot = 0;
    o.requirement[0] = o.requirement[1] = AccessRequirement{};
    o.events.clear();
}

void TVosk_objArray::ClearAll() {
    for (int32_t i = 0; i < Capacity; ++i) ClearSlot(i);
    count = 0;
}

int32_t TVosk_objArray::FindFreeSlot() const {
    for (int32_t i = 0; i < Capacity; ++i)
        if (items_[size_t(i)].npcNumber == -1) return i;
    return -1;
}

// Returns false as soon as the data stops making sense; records read before that stay in their
// slots.
bool TVosk_objArray::ReadObjects(std::string_view unpacked) {
    bytes::Cursor c(unpacked);
    const std::string header = ObjShortString(c.Bytes(30), 29);
    const std::string tail = header.size() >= 3 ? header.substr(header.size() - 3) : header;
    if (auto* pack = find<TVosk_EventPack>()) pack->interior = (tail == "Map" || tail == "map") ? 0 : 1;
    const uint32_t n = c.U32();
    if (c.Overrun()) return false;
    count = int32_t(std::min<uint32_t>(n, Capacity));
    // A record is at least 63 bytes: a count beyond what the entry holds is refused before any record.
    if (n > c.Remaining() / 63) {
        count = 0;
        return false;
    }
    for (uint32_t i = 0; i < n; ++i) {
        // Each record names its own slot, so records may come in any order, and a repeated slot
        // overwrites the earlier record.
        const uint16_t slot = c.U16();
        if (c.Overrun() || slot >= Capacity) return false;
        TVosk_Object& o = items_[slot];
        // The slot was reached through items_ and not through At, so the mark has to be set by
        // hand.
        NoteMaybeTaken(slot);
        o.slot = slot;
        o.x = c.I32();
        o.y = c.I32();
        o.display = c.U8();
        o.npcNumber = c.U16();
        o.name = ObjShortString(c.Bytes(20), 20);
        o.secondNumber = c.U16();
        o.objType = c.U8();
        o.width = c.I32();
        o.height = c.I32();
        o.npcByte = c.U8();
        o.npcValue1 = c.I32();
        o.npcValue2 = c.I32();
        o.encounterRate = c.U8();
        o.extraValue = c.I32();
        for (auto& b : o.npcBytesA) b = c.U8();
        for (auto& b : o.npcBytesB) b = c.U8();
        o.flag = c.U8() == 1 ? 1 : 0;
        const uint32_t events = c.U32();
        // Tested before the resize, so a damaged number can't ask for a huge list: with 40 bytes
        // left, at most 10 events pass.
        if (c.Overrun() || events > c.Remaining() / 4) return false;
        o.events.resize(events);
        for (auto& e : o.events) e = c.I32();
        o.requirement[0] = o.requirement[1] = AccessRequirement{};
        // Only objType 3 records carry these two requirements of six bytes each. Reading them for
        // another type would shift every following record.
        if (o.objType == 3)
            for (auto& r : o.requirement) {
                r.code = c.U8();
                r.comparison = c.U8();
                r.value = c.I32();
            }
        if (c.Overrun()) return false;
    }
    return true;
}

void TVosk_objArray::LoadScene(int32_t map) {
    const std::string key = SceneKey(map);
    // The old scene is dropped before the archives are searched, so a map without an entry ends up
    // empty and doesn't keep the previous objects.
    ClearAll();
    auto* pack = find<TVosk_EventPack>();
    if (pack) {
        pack->ClearTables();
        pack->eventCount = pack->conditionCount = pack->effectCount = 0;
    }
    Tzor_MrgFile* archive = nullptr;
    int32_t entry = -1;
    // NpcMrg3 is asked first, so its entry wins when both archives hold the key.
    if (npc3_ && (entry = npc3_->IndexOf(key)) >= 0) archive = npc3_.get();
    else if (npc2_ && (entry = npc2_->IndexOf(key)) >= 0) archive = npc2_.get();
    if (!archive) {
        if (pack) pack->BuildNpcLists();
        return;
    }
    std::string unpacked;
    // A pack that unpacks to another length than it announces is said so, and read as far as it goes.
    if (!UnpackAnnounced(archive->ReadEntry(entry), unpacked))
        platform::ShowMessageBox("NpC express error", "", platform::MessageButtons::Ok);
    if (!ReadObjects(unpacked)) LogError("objects of scene " + key + " read only in part");
    if (pack) pack->LoadScene(key);
}

// ---- the pack's side: lists, objects under the own character, server NPCs ----

bool TVosk_EventPack::AddListEntry(int32_t slot) {
    // False tells BuildNpcLists to stop: there is no table, or a list is full. Free slots and
    // objects of other types return true, and the walk goes on.
    auto* objects = find<TVosk_objArray>();
    if (!objects) return false;
    // Read through the const table: building the lists walks every slot and takes none of them.
    const TVosk_Object& o = std::as_const(*objects).At(slot);
    if (!o.InUse()) return true;
    if (o.objType == 2) {
        NpcListEntry& e = npcList[size_t(npcCount)];
        ObjFillListEntry(e, o);
        if (!o.events.empty() && o.events.front() >= 0 && o.events.front() < eventCount) {
            // An idle NPC's one text effect gives the lines it says by itself.
            const TVosk_Event& ev = events[size_t(o.events.front())];
            // Status 1 is what Happen1 requires, so idle lines are taken only from an event it
            // would refuse, and only if that event has no conditions and a single effect of kind
            // 1.
            if (ev.status != 1 && ev.conditions.empty() && ev.effects.size() == 1 && ev.effects[0] >= 0 &&
                ev.effects[0] < effectCount && effects[size_t(ev.effects[0])].kind == 1) {
                const auto& texts = effects[size_t(ev.effects[0])].texts;
                for (size_t i = 0; i < 9 && i < texts.size(); ++i)
                    if (texts[i] >= 0) e.idleTexts[i] = texts[i];
            }
        }
        // An entry is written at index NpcListCapacity before the count is pulled back, so the
        // array must hold one entry more than that constant. Ending the walk here also leaves out
        // monsters in later slots.
        if (++npcCount >= NpcListCapacity + 1) {
            npcCount = NpcListCapacity;
            return false;
        }
    } else if (o.objType == 3) {
        MonsterListEntry& m = monsterList[size_t(monsterCount)];
        NpcListEntry e;
        ObjFillListEntry(e, o);
        m.slot = e.slot;
        m.npcNumber = e.npcNumber;
        m.name = e.name;
        m.x = e.x;
        m.y = e.y;
        m.display = e.display;
        // Taken from the object and not from the entry, so unlike a listed NPC a monster with x -1
        // keeps its flag.
        m.flag = o.flag ? 1 : 0;
        std::copy(std::begin(e.npcBytesA), std::end(e.npcBytesA), m.npcBytesA);
        std::copy(std::begin(e.npcBytesB), std::end(e.npcBytesB), m.npcBytesB);
        if (++monsterCount >= MonsterListCapacity + 1) {
            monsterCount = MonsterListCapacity;
            return false;
        }
    }
    return true;
}

void TVosk_EventPack::BuildNpcLists() {
    for (auto& e : npcList) e = NpcListEntry{};
    npcCount = monsterCount = 0;
    if (!find<TVosk_objArray>()) return;
    for (int32_t slot = 0; slot < TVosk_objArray::Capacity; ++slot)
        if (!AddListEntry(slot)) break;
}

// Fills hits with the slots under the own position and returns 1 when the pointer is over a door,
// else -1. Positions are in pixels. Mind the order: ownX comes before ownY, but pointerY before
// pointerX.
int32_t TVosk_EventPack::FindObjects(int32_t ownX, int32_t ownY, std::vector<int32_t>& hits, int32_t pointerY,
                                     int32_t pointerX) {
    hits.clear();
    auto* objects = find<TVosk_objArray>();
    if (!objects) return -1;
    auto& hooks = TheEventWorldHooks();
    int32_t result = -1;
    bool pointerTest = false;
    if (!interior) {
        const int32_t map = ObjAsk(hooks.ownMap);
        auto* role = find<Tzor_Role>();
        // Sea maps are 9800 to 9899, and the role must also have a ship.
        const bool sailing = map / 100 == 98 && role && role->shipId != 0;
        // Aboard on a sea map the pointer off the sea finds doors; anywhere else an open walk cell does.
        if (sailing && !(hooks.seaAt && hooks.seaAt(pointerX, pointerY))) pointerTest = true;
        else if (!(hooks.cellBlocked && hooks.cellBlocked(pointerX / 16, pointerY / 16))) pointerTest = true;
    } else if (!(hooks.interiorBlocked && hooks.interiorBlocked(pointerY / 20, pointerX / 20))) {
        pointerTest = true;
    }
    // One walk over the slots serves both tests, and it visits only the slots that may be in use: the
    // table holds thousands of mostly free slots, and this runs every tick.
    const TVosk_objArray& table = *objects;
    for (int32_t slot = table.NextMaybeTaken(0); slot < TVosk_objArray::Capacity; slot = table.NextMaybeTaken(slot + 1)) {
        const TVosk_Object& o = table.At(slot);
        if (!o.InUse()) continue;
        if (pointerTest && o.objType == 0 && o.HitTest(pointerX, pointerY)) result = 1;
        if (o.HitTest(ownX, ownY)) hits.push_back(slot);
    }
    return result;
}

void TVosk_EventPack::ReadServerNpc(uint8_t subCode, std::string_view body) {
    bytes::Cursor c(body);
    c.U8();
    if (subCode != 41) return;
    auto* objects = find<TVosk_objArray>();
    if (!objects) return;
    TVosk_Object& s = objects->spare;
    s.objType = 2;
    c.U16();
    s.npcNumber = c.U16();
    s.x = c.U16();
    s.y = c.U16();
    s.display = c.U8();
    s.slot = c.U16();
    const uint8_t n = c.U8();
    // All n bytes are consumed even when the name is cut to 20, so the event count after it is
    // read from the right place.
    s.name = std::string(c.Bytes(n)).substr(0, 20);
    const uint8_t events = c.U8();
    s.events.clear();
    for (uint8_t i = 0; i < events && !c.Overrun(); ++i) s.events.push_back(c.U16());
    c.Require();
    AddServerNpc();
}

void TVosk_EventPack::AddServerNpc() {
    auto* objects = find<TVosk_objArray>();
    if (!objects) return;
    const int32_t slot = objects->FindFreeSlot();
    if (slot < 0 || objects->count + 1 > TVosk_objArray::Capacity) return;
    // The NPC list is placed by slot: a slot past the list's end is refused before anything changes.
    if (slot > NpcListCapacity) throw RangeError();
    TVosk_Object& spare = objects->spare;
    // The free slot replaces the slot number read from the message, and Assign then copies it into
    // the table.
    spare.slot = slot;
    // The mutable At marks the slot, which is what lets FindObjects visit the new NPC.
    TVosk_Object& o = objects->At(slot);
    o.Assign(spare);
    ++objects->count;
    ObjFillListEntry(npcList[size_t(slot)], o);
    npcCount = slot + 1;
    // Called last, when the slot and its list entry are already filled for the hook to read.
    if (TheEventWorldHooks().makeNpc) TheEventWorldHooks().makeNpc(slot);
}
