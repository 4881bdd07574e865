/*
 * Holds the children in a table of slots and applies the server's reports to them. The table owns
 * each child, while ownChild only points into it and is cleared when that child is removed. Freed
 * slots are used again, so the table may have gaps below slotCount. Lists, the own child's block
 * and state changes find or create a child by id, then bring its parent's flag and the travel
 * records into line. A child's id is its parent's id plus IdOffset.
 */
#include "world/children/child_manager.h"

#include <cstdio>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "world/children/child_services.h"
#include "world/children/kid_manager.h"
#include "world/man_util.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

// Created on the first call and shared from then on, so hooks set anywhere are seen by every
// child.
ChildHooks& TheChildHooks() {
    static ChildHooks hooks;
    return hooks;
}

namespace {

Tzor_Man* ParentOf(int32_t childId) {
    auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(childId - TDask_ChildMan::IdOffset) : nullptr;
}

Tzor_Man* OwnCharacter() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

uint16_t SceneMap() {
    const Tzor_Man* own = OwnCharacter();
    return own ? own->mapNumber : 0;
}

void MarkParent(int32_t childId, bool mark) { kidsvc::MarkParent(childId - TDask_ChildMan::IdOffset, mark); }

void SetTravelState(int32_t childId, uint8_t state) {
    if (auto* t = kidsvc::Travels()) t->SetState(childId, state);
}

// The has-child flag of a parent standing on the scene.
void FlagParent(int32_t childId) {
    if (Tzor_Man* p = ParentOf(childId)) p->hasChild = 1;
}

// When the search finds no free spot the wanted point itself is used, so a child may stand on an
// occupied place but is never left without one.
std::pair<int32_t, int32_t> FreeSpotOr(int32_t x, int32_t y, int32_t radius, uint8_t direction) {
    int32_t fx = x, fy = y;
    if (!FindFreeSpotAround(x, y, radius, direction, fx, fy)) return {x, y};
    return {fx, fy};
}

}  // namespace

TDask_ChildManager::TDask_ChildManager() {
    finder_.SetMaxPathLength(51 * 39);
    diamond_.SetSize(28, 28);
    diamond_.SetMaxPathLength(28 * 28);
    // 785 places, one more than the path limit of 28 * 28 = 784 set above.
    waypoints_.reserve(28 * 28 + 1);
    visible_.reserve(Capacity);
}

TDask_ChildManager::~TDask_ChildManager() = default;

int32_t TDask_ChildManager::OwnId() const {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

int32_t TDask_ChildManager::IndexOfChild(int32_t id) const {
    // Slots below slotCount can be empty, so the pointer is tested before the id.
    for (int32_t i = 0; i < slotCount; ++i)
        if (children_[static_cast<size_t>(i)] && children_[static_cast<size_t>(i)]->id == id) return i;
    return -1;
}

TDask_ChildMan* TDask_ChildManager::GetChild(int32_t n) const {
    // A negative n is allowed, so the -1 from IndexOfChild can be passed straight in and gives
    // null.
    if (n < 0 || n >= slotCount) return nullptr;
    return children_[static_cast<size_t>(n)].get();
}

// Searches the whole table, not just up to slotCount, and returns Capacity when it is full.
int32_t TDask_ChildManager::FindFreeSlot() const {
    for (int32_t i = 0; i < Capacity; ++i)
        if (!children_[static_cast<size_t>(i)]) return i;
    return Capacity;
}

// Returns -1 both for an id already present and for a full table. Callers that need to tell these
// apart look the id up afterwards.
int32_t TDask_ChildManager::AddChild(int32_t id) {
    if (IndexOfChild(id) != -1) return -1;
    const int32_t slot = FindFreeSlot();
    if (slot >= Capacity) {
        LogError("child table full: child " + std::to_string(id) + " refused");
        return -1;
    }
    // Only a slot at the end lengthens the used range; filling a gap leaves slotCount as it is.
    if (slot == slotCount) ++slotCount;
    auto& c = children_[static_cast<size_t>(slot)];
    c = std::make_unique<TDask_ChildMan>();
    c->SetId(id);
    if (id == OwnId() + TDask_ChildMan::IdOffset) ownChild = c.get();
    return slot;
}

void TDask_ChildManager::RemoveChild(int32_t id) {
    const int32_t slot = IndexOfChild(id);
    if (slot < 0) return;
    // Compared before the reset, since afterwards the slot no longer holds the pointer.
    const bool own = children_[static_cast<size_t>(slot)].get() == ownChild;
    children_[static_cast<size_t>(slot)].reset();
    while (slotCount > 0 && !children_[static_cast<size_t>(slotCount - 1)]) --slotCount;
    if (own) {
        ClearItems();
        ownChild = nullptr;
    }
}

void TDask_ChildManager::RemoveOthers() {
    int32_t ownSlot = -1;
    for (int32_t i = 0; i < slotCount; ++i) {
        auto& c = children_[static_cast<size_t>(i)];
        if (!c) continue;
        if (c.get() == ownChild) ownSlot = i;
        else c.reset();
    }
    // The own child keeps its slot, so the range must reach it: in slot 3 it gives 4. Without an
    // own child, -1 + 1 makes the table empty.
    slotCount = ownSlot + 1;
}

void TDask_ChildManager::ClearItems() {
    for (auto& g : itemGroups) g.fill(ChildItemSlot{});
}

void TDask_ChildManager::ReadChildEntry(std::string_view entry) {
    if (entry.size() < TDask_ChildMan::EntryBytes) return;
    const int32_t id = static_cast<int32_t>(bytes::GetLE(entry, 0, 4));
    const int32_t slot = AddChild(id);
    // A known child gets only its state and looks refreshed and keeps its place and name. With a
    // full table the lookup finds nothing and the entry has no effect on the children, though the
    // parent is flagged all the same.
    if (slot == -1) {
        if (TDask_ChildMan* c = FindChild(id)) {
            c->state = bytes::At(entry, 29);
            c->figure = bytes::At(entry, 4);
            c->face = bytes::At(entry, 5);
        }
    } else if (TDask_ChildMan* c = GetChild(slot)) {
        c->ReadEntry(entry);
        c->SetAction(TDask_ChildMan::Standing, 0, 100, 8);
    }
    FlagParent(id);
}

// Entries follow each other without a header, 39 bytes each. A payload of 80 bytes gives two
// entries, and the 2 bytes left are logged and ignored.
void TDask_ChildManager::ReadChildList(std::string_view payload) {
    auto* travels = kidsvc::Travels();
    const size_t n = TDask_ChildMan::EntryBytes;
    for (size_t at = 0; at + n <= payload.size(); at += n) {
        const std::string_view entry = payload.substr(at, n);
        const uint8_t state = bytes::At(entry, 29);
        // Travelling children are passed over completely: they are neither put on the map nor
        // stored in the travel records from here.
        if (state == 5 || state == 6) continue;
        ReadChildEntry(entry);
        if (travels) travels->StoreEntry(entry);
        const int32_t id = static_cast<int32_t>(bytes::GetLE(entry, 0, 4));
        MarkParent(id, true);
        if (state == 4)
            if (TDask_ChildMan* c = FindChild(id)) {
                // Item and area must be in place before StartWork, which hands both to the
                // planting hook.
                c->workItem = static_cast<uint16_t>(bytes::GetLE(entry, 30, 2));
                c->workArea = bytes::At(entry, 32);
                c->StartWork();
            }
    }
    if (payload.size() % n != 0)
        LogError("child list: " + std::to_string(payload.size() % n) + " bytes of a cut entry ignored");
}

namespace {
std::string ShortText(bytes::Cursor& c) {
    const uint8_t length = c.U8();
    // Reads all 16 bytes even for a short text, so each call consumes 17 bytes and the next field
    // stays aligned. A length above 16 is cut to 16.
    const std::string_view text = c.Bytes(16);
    return std::string(text.substr(0, length < 16 ? length : 16));
}
}  // namespace

// False means only that the block was too short, in which case nothing has been changed. A full
// child table still returns true, with the parents, equipment and skills already taken over.
bool TDask_ChildManager::ReadOwnChild(std::string_view payload) {
    if (payload.size() < OwnBlockBytes) {
        LogError("own child block of " + std::to_string(payload.size()) + " bytes ignored");
        return false;
    }
    bytes::Cursor c(payload);
    c.Seek(11);
    const int32_t id = c.I32();
    motherId = c.I32();
    fatherId = c.I32();
    guardianId = c.I32();
    c.Seek(28);
    const uint8_t figure = c.U8(), face = c.U8();
    c.Seek(38);
    const int32_t bx = c.U16(), by = c.U16();
    const uint16_t map = c.U16();
    const std::string name = ShortText(c);
    fatherName = ShortText(c);
    motherName = ShortText(c);
    birthday = c.I32();
    for (ChildWornItem& e : equipment) {
        e.item = c.U16();
        e.value = c.I16();
        e.uses = c.U8();
    }
    // All entries are read into a flat list first; LoadItems then sorts them into groups by item
    // kind, so their position in the block does not choose the group.
    std::array<ChildItemSlot, 308> entries{};
    for (ChildItemSlot& e : entries) {
        e.item = c.U16();
        e.value = c.I16();
        e.uses = c.U8();
    }
    for (uint8_t& b : ordinarySkills) b = c.U8();
    for (uint16_t& v : keepList) v = c.U16();
    for (uint16_t& v : pickList) v = c.U16();
    keepAll = c.U8();
    pickAll = c.U8();
    qiThreshold = c.I32();
    innerForceThreshold = c.I32();

    // A repeated block refreshes the child's name, looks, equipment and items but not its place.
    int32_t slot = AddChild(id);
    const bool fresh = slot != -1;
    // AddChild gave -1, normally because the child is known already. If the table was full
    // instead, this lookup fails too and GetChild returns null below.
    if (!fresh) slot = IndexOfChild(id);
    TDask_ChildMan* child = GetChild(slot);
    if (!child) return true;
    child->SetName(name);
    child->figure = figure;
    child->face = face;
    LoadItems(entries.data(), static_cast<int32_t>(entries.size()) - 1);
    // Indexes 0, 2 and 5 are equipment slots 1, 3 and 6, the order ShownIndex uses.
    child->shownEquipment = {equipment[0], equipment[2], equipment[5]};
    if (fresh) {
        child->map = map;
        if (const Tzor_Man* own = OwnCharacter()) child->speed = own->speed;
        const auto [px, py] = FreeSpotOr(bx, by, 60, 4);
        // Place, target and start are set alike, so no walk is left to finish.
        child->x = child->destX = child->startX = px;
        child->y = child->destY = child->startY = py;
        child->direction = 4;
    }
    ownChild = child;
    if (Tzor_Man* own = OwnCharacter()) own->hasChild = 1;
    return true;
}

void TDask_ChildManager::RenameChild(int32_t id, std::string_view text) {
    if (TDask_ChildMan* c = FindChild(id)) c->SetName(text);
}

void TDask_ChildManager::StopWorking(TDask_ChildMan& c) { c.StopWork(); }

void TDask_ChildManager::SetChildState(int32_t id, uint8_t state) {
    // The travel records learn the state even when the child is not on the map, so this comes
    // before the lookup.
    SetTravelState(id, state);
    const int32_t slot = IndexOfChild(id);
    TDask_ChildMan* c = GetChild(slot);
    if (!c) return;
    c->state = state;
    // Setting out on a journey starts fade mode 1; ChildReturned uses mode 2. Work is started here
    // only for the own child.
    if (state == 5 || state == 6) StartFade(slot, 1);
    else if (state == 4 && c == ownChild) c->StartWork();
}

void TDask_ChildManager::ChildReturned(int32_t id) {
    SetTravelState(id, 0);
    int32_t slot = IndexOfChild(id);
    if (slot < 0) {
        // A child not in the table is first brought back through the travel records, and may still
        // be missing afterwards.
        slot = PlaceNearParent(id, -1);
        if (TDask_ChildMan* c = GetChild(slot)) {
            if (c->Travelling()) StartFade(slot, 2);
            else if (c->state == 4) StopWorking(*c);
            c->state = 0;
        }
    } else if (TDask_ChildMan* c = GetChild(slot)) {
        // The old state decides between fading in place and ending work, so it is set to 0 only
        // after these tests.
        if (c->Travelling()) {
            StartFade(slot, 2);
            PlaceNearParent(id, slot);
        } else if (c->state == 4) {
            StopWorking(*c);
        }
        c->state = 0;
    }
    FlagParent(id);
}

void TDask_ChildManager::ChildRemoved(int32_t id) {
    RemoveChild(id);
    MarkParent(id, false);
}

void TDask_ChildManager::ChildStopped(int32_t id) {
    if (TDask_ChildMan* c = FindChild(id)) {
        // Work is ended before the state changes to 7, which releases the plot. The notice appears
        // only for the own child.
        if (c->state == 4) StopWorking(*c);
        c->state = 7;
        kidsvc::ClearWorkPick();
        workKind = 0;
        if (c == ownChild) kidsvc::Notice("工具或种子用完，小孩停止做技能"_gbk);
    }
    SetTravelState(id, 7);
}

void TDask_ChildManager::SetOwnState(uint8_t state) {
    if (!ownChild) return;
    ownChild->state = state;
    SetTravelState(ownChild->id, 7);
}

void TDask_ChildManager::SetChildMount(int32_t childId, uint16_t looks) {
    TDask_ChildMan* c = FindChild(childId);
    if (!c) return;
    c->mountLooks = looks;
    // Looks 0 means dismounted, so both fields always change together.
    c->riding = looks != 0 ? 1 : 0;
}

// With slot -1 the child is looked up by id. The result is its slot, or -1 if it could not be
// brought onto the map.
int32_t TDask_ChildManager::PlaceNearParent(int32_t id, int32_t slot) {
    if (slot == -1) {
        slot = IndexOfChild(id);
        // A child not on the map comes back through the travel records, which place it beside its
        // parent (in the parent's cart or boat) themselves.
        if (slot == -1) {
            if (auto* t = kidsvc::Travels()) t->ShowChildOfMan(id - TDask_ChildMan::IdOffset);
            return IndexOfChild(id);
        }
    }
    TDask_ChildMan* c = GetChild(slot);
    if (!c) return slot;
    if (const Tzor_Man* p = ParentOf(id)) {
        // The search runs from the parent's place in the parent's direction, but the child keeps
        // the way it was facing.
        const auto [px, py] = FreeSpotOr(p->x, p->y, 60, p->direction);
        c->PlaceAt(px, py, c->direction);
        if (p->cart != 0) BoardCart(*p, -1);
        else if (p->ship != 0) {
            c->boat = p->ship;
            c->boatX = p->x;
            c->boatY = p->y;
        }
    }
    // Set even when the parent is not on the scene, in which case the child's place stays as it
    // was.
    c->map = SceneMap();
    return slot;
}

void TDask_ChildManager::SetChildSpeed(int32_t parentId, int32_t speed) {
    TDask_ChildMan* c = ChildOfParent(parentId);
    // A travelling child keeps its own pace and does not take over its parent's.
    if (c && !c->Travelling()) c->speed = speed;
}

void TDask_ChildManager::EnterScene(int32_t x, int32_t y, uint8_t d, uint16_t m) {
    RemoveOthers();
    pathStep = -1;
    // Only an own child in state 0 is placed beside the player; in any other state it stays in the
    // table with its old place and map.
    if (ownChild && ownChild->state == 0) {
        const auto [px, py] = FreeSpotOr(x, y, 90, d);
        ownChild->PlaceAt(px, py, d);
        ownChild->map = m;
        if (const Tzor_Man* own = OwnCharacter()) ownChild->speed = own->speed;
    }
    // Comes after RemoveOthers, which would otherwise drop the children shown here.
    if (auto* t = kidsvc::Travels()) t->ShowTravellers();
}
