/*
 * Keeps two grids in step with the items reported for the pet: Add, Remove and SetUses apply each
 * change to the errand list and the pack store alike, while count follows the store only. Wire
 * entries are read and packed in one 5-byte layout, and a separate trade rule decides by item
 * class.
 */
#include "player/pet_items.h"

#include "base/bytes.h"
#include "base/global.h"
#include "player/zor_items.h"

bool ReadPetWireItems(std::string_view list, std::vector<PetWireItem>& out) {
    bytes::Cursor in(list);
    // Appends to out without clearing it. 12 bytes give two entries and leave 2 over, so the
    // result is false.
    while (in.Remaining() >= PetWireItemSize) {
        PetWireItem e;
        e.item = in.U16();
        e.value = in.U16();
        e.uses = in.U8();
        out.push_back(e);
    }
    return in.AtEnd();
}

std::string PackPetWireItem(const PetWireItem& e) {
    std::string out;
    bytes::PutU16(out, e.item);
    bytes::PutU16(out, e.value);
    bytes::PutU8(out, e.uses);
    return out;
}

namespace {

template <class Grid>
void Put(Grid& g, const PetWireItem& e) {
    if (Rfyx_ItemType* c = g.FirstEmpty()) {
        *c = {};
        c->item = e.item;
        c->value = e.value;
        c->uses = e.uses;
    }
}

template <class Grid>
void SetGridUses(Grid& g, const PetWireItem& e) {
    for (size_t r = 0; r < Grid::EntryCount; ++r)
        for (size_t b = 0; b < Grid::BlockCount; ++b) {
            Rfyx_ItemType& c = g.cells[b][r];
            // Uses are not compared, as e.uses is the new value; of two like entries only the
            // first, row by row, changes.
            if (!c.Empty() && c.item == e.item && c.value == e.value) {
                c.uses = e.uses;
                return;
            }
        }
}

}  // namespace

void PetItemStore::Clear() {
    store.Clear();
    list.Clear();
    weight = 0;
    count = 0;
}

void PetItemStore::Add(const PetWireItem& e) {
    Put(list, e);
    Put(store, e);
    count = store.Count();
}

void PetItemStore::Remove(const PetWireItem& e) {
    // Each grid is searched on its own, since the same item can lie at different places in them.
    if (Rfyx_ItemType* c = list.Find(e.item, e.value, e.uses)) *c = {};
    if (Rfyx_ItemType* c = store.Find(e.item, e.value, e.uses)) *c = {};
    count = store.Count();
}

void PetItemStore::SetUses(const PetWireItem& e) {
    SetGridUses(list, e);
    SetGridUses(store, e);
}

PetItemStore& ThePetItemStore() {
    static PetItemStore store;
    return store;
}

bool IsItemAuctionable(uint16_t item, int32_t mode) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return true;
    const int32_t row = table->GetItemRecordIndex(item);
    // An item without a record gets class 0 and passes, as every item does without a table.
    const uint8_t tradeClass = row > 0 ? table->ClassAt(row) : 0;
    switch (tradeClass) {
        case 4:
        case 5:
        case 8:
        case 12: return false;
        case 9: return mode != 0;
        default: return true;
    }
}
