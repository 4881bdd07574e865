/*
 * Builds a back-to-front draw list for one battle frame and then paints it. BattleBuildDrawList
 * copies the fight's state into a DepthListInput, BuildDepthList turns that into the shared list
 * returned by BattleDepthList, and BattleDrawSortedList sorts the list by key and draws it. The
 * build has to run before the draw, since the draw only reads what the last build left. List
 * positions matter throughout: objects come first, participant records follow, and one blank entry
 * closes the list. An entry's value tells the two apart, 1000 + n for an object and the plain
 * record index for a participant.
 */
#include "battle/cell_overlay.h"
#include "battle/draw_list.h"
#include "battle/field_objects.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "base/frametick.h"
#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/siege_placements.h"
#include "world/interior.h"

namespace {

bool IsHeadquartersBattleNumber(int32_t number) { return number >= 9601 && number <= 9603; }

// Scene battles take their objects from the scene's elements. Mode 12 counts as one here, but
// BuildDepthList sends its headquarters numbers to the placed pieces instead.
bool IsSceneMode(uint8_t mode) {
    switch (mode) {
        case 1: case 3: case 6: case 7: case 8: case 10: case 12: case 14: case 29: case 31: case 32:
            return true;
        default:
            return mode >= 17 && mode <= 27;
    }
}

// Added to a record's y to form its sort key, so a larger base draws participants later, over more
// of the objects. With a record at y 200 and viewY 30, mode 4 gives the key 330 and a mode not
// listed here gives 373.
int32_t RecordDepthBase(uint8_t mode, int32_t battleNumber) {
    if (mode == 4 || mode == 9) return 100;
    if (mode == 5 || mode == 11 || mode == 13 || mode == 15) return 90;
    if (mode == 12 && IsHeadquartersBattleNumber(battleNumber)) return 90;
    return 143;
}

// The marker lists hold 100 entries; their values are read as 32-bit animation frames.
KeshCellMarker* FindMarker(TKesh_Fight& fight, int32_t column, int32_t row) {
    // The list number passed here counts from 1 while the markers array counts from 0, so list 1
    // is markers[0]. The column goes before the row, the reverse of Deploy and CellAt.
    const int32_t at = fight.FindCellMarker(1, column, row);
    if (at < 0 || at >= TKesh_Fight::MarkersPerList) return nullptr;
    return &fight.markers[0][static_cast<size_t>(at)];
}

}  // namespace


// A headquarters number selects the placed pieces whatever the mode is.
bool DepthUsesPlacedPieces(uint8_t mode, int32_t battleNumber) {
    return mode == 5 || mode == 11 || mode == 13 || mode == 15 || IsHeadquartersBattleNumber(battleNumber);
}

bool DepthIsCellAnimationBattle(uint8_t mode, int32_t battleNumber) {
    return mode == 14 && (battleNumber == 1736603 || battleNumber == 1739700 || battleNumber == 1739900);
}

// Splits one running counter of 42 steps over three pictures: 0..11 are picture 5, 12..21 picture
// 6 and 22..41 picture 7. A value of 15 gives picture 6, frame 3, and 30 gives picture 7, frame 8.
// Values outside the range return a default frame.
CellAnimationFrame DepthCellAnimationFrame(int32_t value) {
    if (value < 0 || value > 41) return {};
    if (value < 12) return {5, value};
    if (value < 22) return {6, value - 12};
    return {7, value - 22};
}

void BuildDepthList(const DepthListInput& in, DepthList& list) {
    list.objects.clear();
    int32_t objects = in.objectCount;
    if (DepthUsesPlacedPieces(in.mode, in.battleNumber))
        objects = (in.mode == 13 && in.battleNumber == 136) ? 0 : static_cast<int32_t>(in.placedPieces.size());
    // The list holds at most 2751 entries: the objects are cut first to what their source really has, then
    // the records to what room is left.
    objects = std::clamp<int32_t>(objects, 0, DepthListCapacity - 1);
    // One place is held back for the blank entry that closes the list.
    auto records = static_cast<int32_t>(std::min<size_t>(in.records.size(), DepthListCapacity - 1));
    // Only ever shrinks the record count, so it can be called again whenever objects changes;
    // records cut once do not come back if objects later gets smaller.
    auto fit = [&] { records = std::min(records, DepthListCapacity - 1 - objects); };
    fit();
    list.entries.assign(static_cast<size_t>(records + objects + 1), DepthEntry{});
    auto entry = [&](int32_t n) -> DepthEntry* {
        if (n < 0 || n >= static_cast<int32_t>(list.entries.size())) return nullptr;
        return &list.entries[static_cast<size_t>(n)];
    };
    // Appends one cell object at the next free object position, keeping list.objects and the front
    // of list.entries in step. The lift changes only the sort key, not the place where the object
    // is drawn. Once the list is full, further cells are dropped.
    auto addCellObject = [&](const DepthListInput::Cell& c, uint8_t a, uint8_t b, int32_t lift) {
        if (objects + records + 1 >= DepthListCapacity) return;
        const int32_t n = objects++;
        DepthObject o{c.baseX + in.viewX, c.baseY + in.viewY, a, b};
        list.objects.push_back(o);
        if (n >= static_cast<int32_t>(list.entries.size())) list.entries.resize(static_cast<size_t>(n) + 1);
        list.entries[static_cast<size_t>(n)] = {o.x, o.y + lift, 1000 + n};
    };

    if (in.mode == 4 || in.mode == 9) {
        // The count restarts because these modes make one object for each cell of kind 2,
        // regardless of the count passed in.
        objects = 0;
        for (const auto& c : in.cells)
            if (c.kind == 2) addCellObject(c, c.frame, 2, 16);
    } else if (IsSceneMode(in.mode) && !IsHeadquartersBattleNumber(in.battleNumber)) {
        // The scene hands back as many elements as it counted; never read past them.
        objects = std::min(objects, static_cast<int32_t>(in.sceneElements.size()));
        for (int32_t n = 0; n < objects; ++n) {
            const auto& e = in.sceneElements[static_cast<size_t>(n)];
            *entry(n) = {e.x + in.viewX, e.y + in.viewY + in.fieldOriginY, 1000 + n};
        }
        if (DepthIsCellAnimationBattle(in.mode, in.battleNumber)) {
            // Marked cells replace the scene elements just written. With 10 elements, 3 marked
            // cells and 4 records, the cells take positions 0..2, the records overwrite 3..6,
            // position 7 becomes the blank entry and the resize below cuts off the rest.
            objects = 0;
            for (const auto& c : in.cells)
                if (c.marked)
                    addCellObject(c, static_cast<uint8_t>(c.column), static_cast<uint8_t>(c.row), 24);
        }
    } else if (in.mode == 5 || in.mode == 11 || in.mode == 12 || in.mode == 13 || in.mode == 15) {
        // For battle 136 in mode 13 the count is already 0, so its pieces stay out of the list.
        objects = std::min(objects, static_cast<int32_t>(in.placedPieces.size()));
        for (int32_t n = 0; n < objects; ++n) {
            const auto& p = in.placedPieces[static_cast<size_t>(n)];
            *entry(n) = {p.x + in.viewX, p.y + in.viewY, 1000 + n};
        }
    }
    fit();
    const int32_t base = RecordDepthBase(in.mode, in.battleNumber);
    // Objects may have changed since the first sizing, so the list is brought to its final length
    // before the records are written behind them.
    list.entries.resize(static_cast<size_t>(objects + records + 1), DepthEntry{});
    for (int32_t i = 0; i < records; ++i) {
        const auto& r = in.records[static_cast<size_t>(i)];
        list.entries[static_cast<size_t>(objects + i)] = {r.x + in.viewX, r.y + in.viewY + base, i};
    }
    // Everything past the records stays empty.
    list.entries[static_cast<size_t>(objects + records)] = DepthEntry{};
    list.objectCount = objects;
}

// Fills order with entry positions sorted by ascending key and leaves the entries themselves in
// place, because the drawing code needs their original positions. Keys 5, 3, 5 give the order 1,
// 0, 2.
void DepthDrawOrder(const std::vector<DepthEntry>& entries, std::vector<int32_t>& order) {
    order.resize(entries.size());
    std::iota(order.begin(), order.end(), 0);
    const auto before = [&](int32_t a, int32_t b) {
        return entries[static_cast<size_t>(a)].key < entries[static_cast<size_t>(b)].key;
    };
    // A few entries (a small fight) are put in place one by one, which keeps equal keys in list order as
    // the merge sort does, without the buffer the merge sort takes from the heap on every call.
    constexpr size_t FewEntries = 32;
    if (order.size() > FewEntries) {
        std::stable_sort(order.begin(), order.end(), before);
        return;
    }
    for (size_t i = 1; i < order.size(); ++i) {
        const int32_t e = order[i];
        size_t j = i;
        // The comparison is strict, so the shift stops at an equal key and the earlier entry stays
        // in front.
        for (; j > 0 && before(e, order[j - 1]); --j) order[j] = order[j - 1];
        order[j] = e;
    }
}

DepthList& BattleDepthList() {
    static DepthList list;
    return list;
}

void BattleBuildDrawList() {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    // Kept from frame to frame with its room, as the list it builds is.
    static DepthListInput in;
    // The input is static, so each list must be emptied here or the last frame's content would be
    // added to. placedPieces is refilled only for the battles that use it.
    in.sceneElements.clear();
    in.placedPieces.clear();
    in.records.clear();
    in.cells.clear();
    in.mode = fight->battleKind;
    in.battleNumber = fight->setup.battleNumber;
    in.viewX = fight->viewX;
    in.viewY = fight->viewY;
    in.fieldOriginY = fight->fieldOriginY;
    in.objectCount = fight->sceneElementCount;
    for (const ElementDrawPoint& e : BattleSceneElements()) in.sceneElements.push_back({e.slot, e.depth});
    if (DepthUsesPlacedPieces(in.mode, in.battleNumber)) in.placedPieces = BattlePlacedPiecePositions(*fight);
    const size_t cap = std::min<size_t>(fight->unitCap, fight->merged.size());
    // Every slot up to the cap is pushed, with none skipped, so that a record's index equals its
    // index in merged; the prefetch relies on this.
    for (size_t i = 0; i < cap; ++i) in.records.push_back({fight->merged[i].screenX, fight->merged[i].screenY});
    const bool openField = in.mode == 4 || in.mode == 9;
    const bool animated = DepthIsCellAnimationBattle(in.mode, in.battleNumber);
    if (openField || animated) {
        const int32_t extent = std::min<int32_t>(fight->highestCell, TKesh_Fight::HighestCell);
        // The extent is inclusive. Cells are gathered row by row, and the stable sort keeps that
        // order for cells with equal keys.
        for (int32_t row = 0; row <= extent; ++row)
            for (int32_t column = 0; column <= extent; ++column) {
                const TKesh_Fight::DeployCell* d = std::as_const(*fight).Deploy(row, column);
                const BattleCell* c = fight->CellAt(row, column);
                if (!d || !c || !d->usable || !c->onScreen) continue;
                DepthListInput::Cell cell{row, column, c->baseX, c->baseY, c->objectVariant, c->objectKind, false};
                if (animated) {
                    const KeshCellMarker* m = FindMarker(*fight, column, row);
                    cell.marked = m && m->active;
                }
                in.cells.push_back(cell);
            }
    }
    BuildDepthList(in, BattleDepthList());
    // The fight takes over the number of objects really listed, which the next build reads back as
    // its starting objectCount.
    fight->sceneElementCount = BattleDepthList().objectCount;
}

namespace {

void PrefetchRecord(const Human& h) {
    const char* bytes = reinterpret_cast<const char*>(&h);
    // Steps through the record 64 bytes at a time, one cache line on common processors. A prefetch
    // is only a hint and changes no data.
    for (size_t at = 0; at < sizeof(Human); at += 64) __builtin_prefetch(bytes + at);
}

// Looks up the participant behind a list position and fetches its merged record plus the fighter
// or unit record it came from. The bounds checks make it return early for positions or values that
// do not lead to a merged record.
void PrefetchParticipant(const TKesh_Fight& fight, const std::vector<DepthEntry>& entries, int32_t e) {
    if (e < 0 || static_cast<size_t>(e) >= entries.size()) return;
    const int32_t ci = entries[static_cast<size_t>(e)].value;
    if (ci < 0 || static_cast<size_t>(ci) >= fight.merged.size()) return;
    const Human& m = fight.merged[static_cast<size_t>(ci)];
    PrefetchRecord(m);
    if (m.sourceTable == 1 && m.sourceIndex < fight.fighters.size()) PrefetchRecord(fight.fighters[m.sourceIndex]);
    if (m.sourceTable == 2 && m.sourceIndex < fight.units.size()) PrefetchRecord(fight.units[m.sourceIndex]);
}

}  // namespace

void BattleDrawSortedList() {
    TKesh_Fight* fight = find<TKesh_Fight>();
    TKesh* screen = find<TKesh>();
    if (!fight || !screen) return;
    DepthList& list = BattleDepthList();
    const uint8_t mode = fight->battleKind;
    const int32_t number = fight->setup.battleNumber;
    // Taken once before the loop, so all markers step forward on the same frame, every third tick.
    const bool t3 = FrameTick % 3 == 0;
    static std::vector<int32_t> order;
    DepthDrawOrder(list.entries, order);
    for (size_t k = 0; k < order.size(); ++k) {
        const int32_t e = order[k];
        const DepthEntry& entry = list.entries[static_cast<size_t>(e)];
        // The records a participant's draw reads are large and far apart, and the blits between them
        // push them out of the cache: the next participant's come in while this one draws.
        if (k + 1 < order.size()) PrefetchParticipant(*fight, list.entries, order[k + 1]);
        if (entry.value < 0) continue;
        // Objects fill the front of the list, so a position below objectCount is an animated cell;
        // participants fall through to the normal drawing below.
        if (DepthIsCellAnimationBattle(mode, number) && e < list.objectCount) {
            if (static_cast<size_t>(e) >= list.objects.size()) continue;
            const DepthObject& o = list.objects[static_cast<size_t>(e)];
            // For these battles BuildDepthList stored the column in a and the row in b, the order
            // FindMarker expects.
            KeshCellMarker* m = FindMarker(*fight, o.a, o.b);
            if (!m) continue;
            // Drawing itself advances the animation, so a second draw in the same tick would step
            // it twice. After 41 the value returns to 0, within the range DepthCellAnimationFrame
            // accepts. Battle 1739700 leaves the value as it is.
            if (number != 1739700 && t3 && ++m->value >= 42) m->value = 0;
            // An event battle's animated cell: a 194 x 410 frame of twelve-under picture 5..7; the other
            // event battle's figure.
            if (number == 1739700) {
                DrawCellFigure(o.x + 48, o.y + 12, m->value);
            } else {
                const CellAnimationFrame f = DepthCellAnimationFrame(m->value);
                DrawCellAnimationFrame(f.picture, f.frame, o.x - 50, o.y - 380);
            }
            continue;
        }
        // Record indices have to stay below 1000 to be told apart from objects. Both calls receive
        // the position in the list, not the value.
        if (entry.value < 1000)
            screen->DrawParticipant(e);
        else
            BattleDrawObject(e);
    }
}
