/*
 * Puts markers on battlefield cells, takes them off, and sets a few values that travel in the same
 * message. BattleMarkers reads the first body byte as the kind and hands the remaining bytes to
 * one routine. Station, block and switch changes go through the fight's SetCellMarker, while list
 * values and maximum life are written straight into the fight's tables. A RangeError thrown on the
 * way is left to the caller, and markers set before it remain.
 */
#include "battle/handlers/battle_markers.h"

#include <algorithm>
#include <string_view>

#include "base/errors.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_messages.h"

namespace {

constexpr uint8_t ListStations = 1, ListBlocks = 2, ListHolders = 3;
constexpr uint8_t Add = 0, Remove = 1;
// The two stations whose markers show the first picture.
constexpr uint16_t StationMarker = 41131, OtherMarker = 41132;
constexpr uint16_t BlockMarker = 5, SwitchedMarker = 0;
constexpr int32_t BlockSide = 4;
constexpr size_t PairBytes = 2, TripleBytes = 3, HolderBytes = 4, HolderEntries = 4;
constexpr int32_t HighestByte = 255;

// The lists take column (x) first, then row (y).
void MkAdd(TKesh_Fight& f, uint8_t list, int32_t row, int32_t column, uint16_t value) {
    // The narrowing casts lose nothing: single cells come from one byte each, and MkBlocks checks
    // its far corner before calling.
    f.SetCellMarker(static_cast<uint8_t>(column), static_cast<uint8_t>(row), list, value, Add);
}

// The message gives the row first and the column second. Fields 32, 35 therefore match the first
// station and show StationMarker, while 35, 32 show OtherMarker.
void MkOne(TKesh_Fight& f, std::string_view fields) {
    const int32_t row = BattleFieldByte(fields, 0), column = BattleFieldByte(fields, 1);
    const bool station = (column == 35 && row == 32) || (column == 52 && row == 53);
    MkAdd(f, ListStations, row, column, station ? StationMarker : OtherMarker);
}

void MkBlocks(TKesh_Fight& f, std::string_view fields) {
    const size_t pairs = fields.size() / PairBytes;
    for (size_t k = 0; k < pairs; ++k) {
        const int32_t r = BattleFieldByte(fields, k * PairBytes), c = BattleFieldByte(fields, k * PairBytes + 1);
        // A block whose far corner lies past the last cell number names no cell: the message ends here.
        if (r + BlockSide - 1 > HighestByte || c + BlockSide - 1 > HighestByte) throw RangeError();
        // A corner at 252 still fits, since 252 + 3 = 255; at 253 the cast in MkAdd would wrap 256
        // to cell 0.
        for (int32_t row = r; row < r + BlockSide; ++row)
            for (int32_t column = c; column < c + BlockSide; ++column) MkAdd(f, ListBlocks, row, column, BlockMarker);
    }
}

void MkSwitches(TKesh_Fight& f, std::string_view fields) {
    const size_t triples = fields.size() / TripleBytes;
    for (size_t k = 0; k < triples; ++k) {
        const size_t at = k * TripleBytes;
        const uint8_t row = BattleFieldByte(fields, at), column = BattleFieldByte(fields, at + 1);
        // A third byte of 1 adds a marker whose value is 0, which is not the same as removing it;
        // any other byte removes the marker.
        if (BattleFieldByte(fields, at + 2) == 1) MkAdd(f, ListStations, row, column, SwitchedMarker);
        else f.SetCellMarker(column, row, ListStations, 0, Remove);
    }
}

// Only the values: whether the entries are in use, and how many are, stays as the lists had it.
void MkHolders(TKesh_Fight& f, std::string_view fields) {
    auto& holders = f.markers[ListHolders - 1];
    for (size_t k = 0; k < HolderEntries; ++k) {
        const size_t at = k * HolderBytes;
        // An entry needs all four of its bytes, otherwise it becomes 0 instead of a partly read
        // number. With 10 bytes, entries 0 and 1 are read and entries 2 and 3 are zeroed.
        holders[k].value = at + HolderBytes <= fields.size() ? BattleFieldInt32(fields, at) : 0;
    }
}

void MkMaxLife(TKesh_Fight& f, std::string_view fields) {
    const int32_t id = BattleFieldInt32(fields, 0);
    if (id >= FirstUnitId) return;
    const int32_t maxLife = BattleFieldInt32(fields, 4);
    const int32_t used = std::min<int32_t>(f.unitCap, TKesh_Fight::FighterCount);
    for (int32_t i = 0; i < used; ++i) {
        Human& h = f.fighters[static_cast<size_t>(i)];
        // There is no break, so every fighter in use with this id gets the new maximum; current
        // life is not touched.
        if (h.inUse && h.id == id) h.maxLife = maxLife;
    }
}

}  // namespace

void BattleMarkers(TKesh_Fight& fight, uint8_t, const std::string& body) {
    // This read must come before substr: on an empty body it throws RangeError, which ends the
    // message quietly, whereas substr(1) would throw std::out_of_range.
    const uint8_t kind = BattleFieldByte(body, 0);
    const std::string_view fields = std::string_view(body).substr(1);
    switch (kind) {
        case 1: MkOne(fight, fields); break;
        case 2: MkBlocks(fight, fields); break;
        case 3: MkSwitches(fight, fields); break;
        case 4: MkHolders(fight, fields); break;
        case 5: MkMaxLife(fight, fields); break;
        default: break;  // 0 and 6 and above: nothing
    }
}
