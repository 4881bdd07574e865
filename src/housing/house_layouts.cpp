/*
 * Holds what stands in each interior as fixed-length arrays of records, where Kind 0 marks a free
 * place. The owner's scene callback picks the current layout; a stored record goes there and to
 * the same index of layout 0, so SetItemState can later update both by one number. Editing runs
 * apart from this on the working layout: CopySpareLayout before a change lets SwapLayouts take it
 * back. Storing and removing leave the module flags alone, so UpdateModuleFlags has to run after
 * the current layout changes.
 */
#include "housing/house_layouts.h"

#include <algorithm>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/notices.h"
#include "housing/house_kinds.h"

namespace {

// These kinds get layer 0 in the house working layout and leave their module inactive, so they
// neither block nor answer the pointer.
bool IsHouseFloorCoverKind(uint16_t kind) { return kind >= 69 && kind <= 74; }

// A row covers the kinds first..last, both ends included. A code of 0 is a valid entry, not a
// missing one.
struct HqUnitRow {
    uint16_t first, last, code;
    int32_t height;
};

// The battle unit code and height allowance of the headquarters kinds 1..162.
constexpr HqUnitRow HqUnitRows[] = {
    {1, 1, 45001, 6},     {2, 2, 45002, 6},     {3, 3, 45004, 0},     {35, 35, 45004, 0},   {4, 5, 45005, 0},
    {29, 30, 45005, 0},   {46, 49, 45005, 0},   {6, 8, 45012, 0},     {38, 39, 45012, 0},   {50, 58, 45012, 0},
    {91, 91, 45012, 0},   {9, 11, 0, 0},        {88, 90, 0, 0},       {105, 154, 0, 0},     {157, 159, 0, 0},
    {12, 12, 45006, 9},   {13, 13, 45007, 12},  {14, 25, 45008, 0},   {26, 28, 45009, 0},   {31, 32, 45006, 0},
    {33, 34, 45003, 0},   {36, 37, 45015, 5},   {40, 41, 45016, 0},   {66, 66, 45016, 0},   {68, 71, 45016, 0},
    {42, 43, 45010, 5},   {44, 45, 45011, 0},   {59, 62, 45013, 0},   {63, 64, 45014, 0},   {65, 65, 45015, 0},
    {67, 67, 45015, 0},   {92, 92, 45015, 0},   {72, 72, 45017, 0},   {73, 74, 45018, 0},   {75, 76, 45019, 11},
    {77, 78, 45020, 15},  {79, 79, 46001, 1},   {80, 80, 45017, 1},   {81, 84, 0, 1},       {86, 86, 0, 1},
    {85, 85, 46002, 1},   {87, 87, 46003, 0},   {93, 93, 44003, 7},   {94, 94, 44004, 8},   {95, 95, 44005, 7},
    {96, 96, 44006, 8},   {97, 97, 44007, 7},   {98, 98, 45028, 0},   {155, 155, 45028, 0}, {99, 99, 45029, 0},
    {156, 156, 45029, 0}, {100, 100, 45025, 0}, {101, 101, 45026, 0}, {102, 102, 45027, 0}, {103, 103, 45023, 0},
    {104, 104, 45024, 0}, {160, 160, 41391, 8}, {161, 161, 41392, 7}, {162, 162, 41393, 7}};

// The rows are grouped by code and not sorted by kind, so the search is linear. Kind 30 falls in
// row {29, 30} and gives code 45005 with height 0. The ranges do not overlap, so the order of rows
// does not matter.
const HqUnitRow& HqUnitRowOf(int32_t kind) {
    if (kind >= 1 && kind <= 162)
        for (const HqUnitRow& row : HqUnitRows)
            if (kind >= row.first && kind <= row.last) return row;
    throw RangeError("headquarters kind " + std::to_string(kind) + " has no unit code");
}

}  // namespace

// Only the outer list gets its full size here; the records of a layout are made by Records when
// first asked for.
KLayoutStore::KLayoutStore(InteriorKind kind) : kind_(kind) {
    const int32_t layouts = LayoutTotal();
    layouts_.resize(static_cast<size_t>(layouts));
    counts_.assign(static_cast<size_t>(layouts), 0);
    // Module i stays tied to record i for the life of the store; later only its Active flag
    // changes.
    for (int32_t i = 0; i < HouseRecords; ++i) Modules[static_cast<size_t>(i)].RecordIndex = static_cast<int16_t>(i);
    if (kind_ == InteriorKind::Headquarters)
        for (uint16_t k : {3, 33, 34, 35, 72, 73, 74, 80, 93, 94, 95, 96, 97, 160, 161, 162}) HqModules.push_back({k});
    HitList.fill(-1);
}

// Being const, this can still create the blank records, which is why layouts_ is mutable. The
// outer vector keeps its size after construction, so a returned reference stays valid, though
// SwapLayouts changes what it holds.
std::vector<KLayoutRecord>& KLayoutStore::Records(int32_t index) const {
    std::vector<KLayoutRecord>& records = layouts_.at(static_cast<size_t>(index));
    if (records.empty()) records.resize(static_cast<size_t>(RecordLimit()));
    return records;
}

// House map 23007 gives 14 and 24007 gives 15; 24059 gives 119, the last one allowed, and 23060
// would give 120 and is refused. A map of neither family keeps index 0, so it uses layout 0 as its
// current layout.
int32_t KLayoutStore::LayoutIndexForMap(InteriorKind kind, const KSceneRef& scene) {
    int32_t index = 0;
    if (kind == InteriorKind::House) {
        if (scene.map / 1000 == 23) index = 2 * (scene.map % 100);
        else if (scene.map / 1000 == 24) index = 2 * (scene.map % 100) + 1;
        // Rooms 60 and 61 would land on the working, spare and reload layouts, higher rooms past the store.
        return index < 120 ? index : -1;
    }
    // During a siege the battleground decides and the map is not looked at: battleground 9603
    // gives layout 6. Without one, map 9713 gives 27, while 9714 would give 29, the spare layout,
    // and is refused.
    const bool siege = scene.battleRunning &&
                       (scene.battleKind == 11 || scene.battleKind == 13 || scene.battleKind == 15 ||
                        (scene.battleKind == 12 && scene.battleground >= 9601 && scene.battleground <= 9603));
    if (siege) index = 2 * (scene.battleground % 100);
    else if (scene.map / 100 == 96) index = 2 * (scene.map % 100);
    else if (scene.map / 100 == 97) index = 2 * (scene.map % 100) + 1;
    // Headquarters 14 and above would reach the working and spare layouts or pass the store.
    return index >= 0 && index < 28 ? index : -1;
}

uint16_t KLayoutStore::UnitCodeOf(int32_t kind) { return HqUnitRowOf(kind).code; }
int32_t KLayoutStore::ExtraHeightOf(int32_t kind) { return HqUnitRowOf(kind).height; }

int32_t KLayoutStore::StoreLayoutRecord(uint16_t kind, uint16_t col, uint16_t row, uint8_t layer, int32_t width,
                                        int32_t depth) {
    const int32_t current = CurrentIndex();
    if (current < 0) {
        LogError("interior layout: the map has no layout; record of kind " + std::to_string(kind) + " not stored");
        return 0;
    }
    std::vector<KLayoutRecord>& records = Layout(current);
    // Removed records leave gaps, so the first free place may lie before records still in use.
    const auto free = std::find_if(records.begin(), records.end(), [](const KLayoutRecord& r) { return r.Kind == 0; });
    if (free == records.end()) return 0;
    KLayoutRecord record{0, kind, col, row, layer, 0, width, depth, 0};
    if (kind_ == InteriorKind::Headquarters) {
        // The unit code lookup throws for an unknown kind. It runs before anything is written, so
        // a failure leaves both layouts and their counts as they were.
        record.UnitCode = UnitCodeOf(kind);
        record.ExtraHeight = ExtraHeightOf(kind);
    }
    const auto index = static_cast<size_t>(free - records.begin());
    *free = record;
    // The footprint is changed after the current layout got its record, so there the passed width
    // and depth remain. If layout 0 is itself the current layout, the write below replaces that
    // record with the fixed footprint.
    if (kind_ == InteriorKind::Headquarters) {
        // The siege copy gives the beasts their fixed footprints.
        if (kind == 93 || kind == 95 || kind == 97 || kind == 161 || kind == 162) record.Width = 3, record.Depth = 2;
        else if (kind == 94) record.Width = 1, record.Depth = 1;
        else if (kind == 96 || kind == 160) record.Width = 2, record.Depth = 2;
    }
    Layout(0)[index] = record;
    ++Count(current);
    // When layout 0 is the current layout, the line above has already counted the record.
    if (current != 0) ++Count(0);
    return static_cast<int32_t>(index);
}

int32_t KLayoutStore::AddWorkingRecord(uint16_t kind, uint16_t col, uint16_t row, uint8_t layer, int32_t width,
                                       int32_t depth) {
    std::vector<KLayoutRecord>& records = Layout(WorkingIndex());
    // Headquarters layouts have 1500 records, but editing fills just the first 1400.
    const int32_t limit = kind_ == InteriorKind::House ? HouseRecords : HqWorkingLimit;
    for (int32_t i = 0; i < limit; ++i) {
        KLayoutRecord& r = records[static_cast<size_t>(i)];
        if (r.Kind != 0) continue;
        r = KLayoutRecord{0, kind, col, row, layer, 0, width, depth, 0};
        // For houses the passed layer is replaced by one derived from the kind: 70 gives 0, 17
        // gives 1.
        if (kind_ == InteriorKind::House) r.Layer = IsHouseFloorCoverKind(kind) ? 0 : 1;
        else r.UnitCode = UnitCodeOf(kind);
        ++Count(WorkingIndex());
        return i;
    }
    notices::ChatLine(kind_ == InteriorKind::House ? "布置物不能超过120件物品"_gbk : "布置物不能超过1400个物品"_gbk, 0);
    return -1;
}

// Kind is cleared last because the stall callback and the category lookup both need it. The other
// fields may stay, since Kind 0 alone frees the record and AddWorkingRecord overwrites it whole.
void KLayoutStore::RemoveWorkingRecord(int32_t n, KPieceCatalogue& pieces) {
    std::vector<KLayoutRecord>& records = Layout(WorkingIndex());
    if (n < 0 || n >= RecordLimit() || records[static_cast<size_t>(n)].Kind == 0) return;
    KLayoutRecord& r = records[static_cast<size_t>(n)];
    if (kind_ == InteriorKind::House && r.Kind >= 17 && r.Kind <= 24 && stallRemoved) stallRemoved(r.Kind);
    // A kind without a category row gives no stock back, but its record is still freed.
    if (KCategoryRow* row = pieces.CategoryRow(pieces.CategoryOfKind(r.Kind))) ++row->Stock;
    r.Kind = 0;
    if (kind_ == InteriorKind::House && Count(WorkingIndex()) > 0) --Count(WorkingIndex());
}

// This is a full copy, so later edits of the working layout do not reach the spare one.
void KLayoutStore::CopySpareLayout() {
    Layout(SpareIndex()) = Layout(WorkingIndex());
    Count(SpareIndex()) = Count(WorkingIndex());
}

// The vectors trade their buffers and no record is copied. A second call restores the earlier
// state, so the same call serves undo and redo.
void KLayoutStore::SwapLayouts() {
    std::swap(Layout(SpareIndex()), Layout(WorkingIndex()));
    std::swap(Count(SpareIndex()), Count(WorkingIndex()));
}

void KLayoutStore::UpdateModuleFlags() {
    const int32_t current = CurrentIndex();
    for (size_t i = 0; i < Modules.size(); ++i) {
        // With no current layout each kind reads as 0, which switches all modules off.
        const uint16_t kind = current >= 0 ? Layout(current)[i].Kind : 0;
        Modules[i].Active = kind != 0 && !IsHouseFloorCoverKind(kind) ? 1 : 0;
    }
}

void KLayoutStore::ClearCurrentKinds() {
    const int32_t current = CurrentIndex();
    // If the current layout is layout 0, the loop clears it twice, with the same result.
    for (int32_t index : {current, 0}) {
        if (index < 0) continue;
        for (KLayoutRecord& r : Layout(index)) r.Kind = 0;
        Count(index) = 0;
    }
    // The counts of the working and spare layouts, 28 and 29, are kept.
    if (kind_ == InteriorKind::Headquarters)
        for (int32_t i = 0; i < 28; ++i) Count(i) = 0;
}

// Layout 0 takes the state even when the map has no layout of its own.
void KLayoutStore::SetItemState(int32_t n, uint8_t state) {
    if (n < 0 || n >= RecordLimit()) return;
    Layout(0)[static_cast<size_t>(n)].State = state;
    if (const int32_t current = CurrentIndex(); current >= 0) Layout(current)[static_cast<size_t>(n)].State = state;
}

uint16_t KLayoutStore::KindOfRecord(int32_t n) const {
    const int32_t current = CurrentIndex();
    if (current < 0 || n < 0 || n >= RecordLimit()) return 0;
    return Layout(current)[static_cast<size_t>(n)].Kind;
}

