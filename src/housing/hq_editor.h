#pragma once
// The headquarters layout editor (scene kind 7): the building categories of the place being edited and
// their stock, placing, deleting and moving buildings in the working layout under the per-category limits,
// the working blocking grid, the layout the finish sends, and the saved designs' balance and loading.
// Windows and requests stay outside: the toolbar drives this model and the wiring sends what it builds.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "housing/hq_designs.h"
#include "base/hook.h"
#include "housing/house_kinds.h"
#include "world/zor_mapobject.h"

class TVosk_KDraw;
class KInteriorEngine;
struct KSceneRef;

// EditMode values of the headquarters editor.
enum HqEditMode : uint8_t { HqPlace = 0, HqDelete = 1, HqMove = 2, HqCarry = 3, HqSaving = 4, HqLoading = 5 };

class HqLayoutEditor {
public:
    static constexpr int32_t BalanceRows = 62;  // 11 courtyard, 42 hall, 9 outer

    explicit HqLayoutEditor(TVosk_KDraw& draw);

    // The category table of the place being edited: a siege or maps 9601..9605 the courtyard table, the
    // outer grounds 9606..9613 the outer table, the halls 97xx the hall table; nothing elsewhere.
    static std::optional<KHqTable> TableOfPlace(const KSceneRef& scene);
    // Selects the place's table in the catalogue; false (nothing selected) where there is none.
    bool SelectTableOfPlace();
    int32_t Map() const;

    // Every row of the three tables whose first kind is `kind` gets the amount (75 counts as 76, 77 as 78).
    void SetCategoryStock(int32_t kind, uint16_t amount);
    // Choosing row r of the place's table: nothing when it is already chosen, no selection without stock.
    void ChooseHeadquartersCategory(int32_t r);

    bool CanPlaceAt(int32_t col, int32_t row) const;
    void PlaceAtCell(int32_t col, int32_t row);
    void DeleteAtCell(int32_t col, int32_t row);
    void PickUpAtCell(int32_t col, int32_t row);
    void RebuildWorkingBlockingGrid();
    // The (kind, col, row) bytes of every working record the finish sends, in record order.
    std::string LayoutRecords() const;
    static bool IsSentRecord(uint16_t kind, uint16_t col, int32_t map);

    // The scene's input: a left press, its release, one frame's step at the pointer's cell, a right click.
    void Press();
    void Release();
    void Tick();
    void RightClick();

    // ---- designs ----
    // The working records the finish would send, as a design (record order, the rest empty).
    HqDesignFile::Design DesignOfWorking() const;
    // Fills Balance for the design: the stock of every row of the place's table, plus the working layout's
    // buildings of that category, less the design's. False when any balance is negative.
    bool ComputeBalance(const HqDesignFile::Design& design);
    // Empties the working layout and puts the design's records at their own indices, then redraws it.
    void LoadDesign(const HqDesignFile::Design& design);

    bool PressActive = false, PressArmed = false;
    int32_t Page = 0;
    int32_t SelectedDesign = -1;
    std::array<int16_t, BalanceRows> Balance{};
    bool ShowBalance = false;  // the category list shows Balance instead of the stock
    // The first row of the place's table within Balance.
    int32_t BalanceOffset() const;

    // A random number 0..n-1 for the wall pictures; the stock list refreshes after a change.
    std::function<uint32_t(uint32_t n)> random;
    std::function<void()> stockChanged;

private:
    KInteriorEngine& Engine() const;
    // The footprint of the selected kind at (col, row) meets a working record that counts for it.
    bool OverlapsWorking(int32_t col, int32_t row) const;
    // The first working record (not a fixed building) whose footprint holds the cell, -1 for none.
    int32_t EditableRecordAt(int32_t col, int32_t row) const;
    void StockChanged() const {
        if (stockChanged) stockChanged();
    }

    TVosk_KDraw& draw_;
};

// A clickable headquarters building (beds, cabinets, guardian beasts): the hit object of its pieces.
class HqBuildingModule final : public Tzor_MapObject {
public:
    explicit HqBuildingModule(uint16_t k = 0) : Tzor_MapObject(Kind::HqModule), buildingKind(k) {}
    void Click() override;
    uint16_t buildingKind = 0;
};
// The module of a clickable kind, null for other kinds.
HqBuildingModule* HqModuleOfKind(uint16_t kind);

