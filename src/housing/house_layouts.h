#pragma once
// The layout store of an interior engine: what stands in each house floor or headquarters area, the
// working layout the editor changes, the spare layout for undo and (houses) the reload copy, and the
// clickable modules through which the pointer finds furniture.
//
// Houses: 123 layouts of 120 records; layout 2n is house map 23xxx and 2n + 1 house map 24xxx of room
// n = map mod 100 (1..59); layout 0 also receives a copy of every stored record; 120 working, 121 spare,
// 122 reload. Headquarters: 30 layouts of 1500 records; 2h courtyard 9600 + h, 2h + 1 hall 9700 + h
// (h = 0..13); 28 working, 29 spare. A map whose index would reach the working, spare or reload layouts
// or pass the store has no layout: nothing is loaded or stored for it.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "housing/house_grid.h"

class KPieceCatalogue;

struct KLayoutRecord {
    uint16_t UnitCode = 0;  // headquarters: the battle unit code of the kind; houses 0
    uint16_t Kind = 0;      // 0 free
    uint16_t Col = 0, Row = 0;
    uint8_t Layer = 0;  // houses: 1 when the kind blocks; headquarters: the draw layer
    uint8_t State = 0;  // 0 stored; headquarters siege states 1..4
    int32_t Width = 0, Depth = 0;
    int32_t ExtraHeight = 0;  // headquarters: height allowance in 32-px steps
    bool operator==(const KLayoutRecord&) const = default;
};

struct TRALD_NPCModule {
    int16_t RecordIndex = 0;
    uint8_t Active = 0;
};

struct TVosk_NPCModule {
    uint16_t Kind = 0;
};

// Where the store stands: the current map and, for headquarters, the battle that may be running.
struct KSceneRef {
    int32_t map = 0;
    uint8_t sceneKind = 0;
    bool battleRunning = false;
    uint8_t battleKind = 0;
    int32_t battleground = 0;
};

class KLayoutStore {
public:
    static constexpr int32_t HouseRecords = 120, HouseLayouts = 123;
    static constexpr int32_t HqRecords = 1500, HqLayouts = 30, HqWorkingLimit = 1400;
    static constexpr int32_t HitListSize = 101;

    explicit KLayoutStore(InteriorKind kind);

    // The layout of a map; -1 when the map's index would reach the working, spare or reload layouts or
    // pass the store.
    static int32_t LayoutIndexForMap(InteriorKind kind, const KSceneRef& scene);
    // The battle unit code and height allowance of a headquarters kind; RangeError outside 1..162.
    static uint16_t UnitCodeOf(int32_t kind);
    static int32_t ExtraHeightOf(int32_t kind);

    InteriorKind Kind() const { return kind_; }
    int32_t RecordLimit() const { return kind_ == InteriorKind::House ? HouseRecords : HqRecords; }
    int32_t LayoutTotal() const { return kind_ == InteriorKind::House ? HouseLayouts : HqLayouts; }
    int32_t WorkingIndex() const { return kind_ == InteriorKind::House ? 120 : 28; }
    int32_t SpareIndex() const { return kind_ == InteriorKind::House ? 121 : 29; }
    // The current layout: LayoutIndexForMap of the scene the owner reports; -1 when it has none.
    int32_t CurrentIndex() const { return LayoutIndexForMap(kind_, scene ? scene() : KSceneRef{}); }

    // The layout's RecordLimit records (blank until written); std::out_of_range outside the store.
    std::vector<KLayoutRecord>& Layout(int32_t index) { return Records(index); }
    const std::vector<KLayoutRecord>& Layout(int32_t index) const { return Records(index); }
    int32_t& Count(int32_t index) { return counts_.at(static_cast<size_t>(index)); }
    int32_t Count(int32_t index) const { return counts_.at(static_cast<size_t>(index)); }

    // Into the first free record of the current layout and the same index of layout 0; the index, or 0
    // (nothing stored) when none is free or the map has no layout. Headquarters fill the unit code and
    // height and give the beasts their fixed footprints in the copy of layout 0.
    int32_t StoreLayoutRecord(uint16_t kind, uint16_t col, uint16_t row, uint8_t layer, int32_t width, int32_t depth);
    int32_t StoreFloorRecord(uint16_t kind, uint16_t col, uint16_t row, uint8_t layer, int32_t width, int32_t depth) {
        return StoreLayoutRecord(kind, col, row, layer, width, depth);
    }
    // Into the first free record of the working layout among the first 120 (house) or 1400; -1 with the
    // message-window line when none is free (the placing is refused as a whole).
    int32_t AddWorkingRecord(uint16_t kind, uint16_t col, uint16_t row, uint8_t layer, int32_t width, int32_t depth);
    // Clears working record n, gives its category one stock back (and, houses, tells stallRemoved of a
    // stall kind). A record outside the layout or already free does nothing.
    void RemoveWorkingRecord(int32_t n, KPieceCatalogue& pieces);
    void CopySpareLayout();
    // Exchanges the working and spare layouts with their counts (the caller redraws).
    void SwapLayouts();
    void UpdateModuleFlags();
    // Clears the kinds of the current layout and of layout 0 (headquarters: every count of 0..27).
    void ClearCurrentKinds();
    void SetItemState(int32_t n, uint8_t state);      // headquarters
    uint16_t KindOfRecord(int32_t n) const;           // headquarters; 0 outside

    // The owner reports the scene (map, scene kind, battle); empty: map 0.
    std::function<KSceneRef()> scene;
    // Houses: a purchase stall (17..20) or sales stall (21..24) record was removed from the working layout.
    std::function<void(uint16_t kind)> stallRemoved;

    std::array<TRALD_NPCModule, HouseRecords> Modules{};  // houses: module i for record i
    std::vector<TVosk_NPCModule> HqModules;               // headquarters: the clickable kinds
    int32_t HoverKind = 0;                                // headquarters
    int32_t BeastScreenX = 0, BeastScreenY = 0;           // headquarters
    std::array<int32_t, HitListSize> HitList{};
    int32_t HitCount = 0;

private:
    InteriorKind kind_;
    // A layout's records are made on its first use: a session visits a few of the 122 rooms, and every
    // game session holds a store for houses and one for headquarters.
    std::vector<KLayoutRecord>& Records(int32_t index) const;
    mutable std::vector<std::vector<KLayoutRecord>> layouts_;
    std::vector<int32_t> counts_;
};
