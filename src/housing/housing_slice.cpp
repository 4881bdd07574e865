/*
 * Carries the core's housing calls over to the code that does the work, so the core needs to know
 * nothing but the HousingServices interface. Questions about houses and plots are answered from
 * the home handle, looked up anew on each call because it may be absent. Interior scenes go to
 * housing_scene and the battle's headquarters to hq_battle, mostly with the arguments unchanged.
 * The adapter has no fields, so what it answers follows the state of those modules at the moment
 * of the call.
 */
#include "housing/housing_slice.h"

#include "base/global.h"
#include "housing/handlers/hq_messages.h"
#include "housing/housing_scene.h"
#include "housing/hq_battle.h"
#include "housing/hq_editor_scene.h"
#include "housing/mirv_homehandle.h"
#include "world/housing_services.h"

namespace {

class HousingSlice final : public HousingServices {
public:
    // With no home handle the empty result goes back; with one, the leading true tells the caller
    // that the two ids were really read.
    Occupants CurrentHouseOccupants() const override {
        const auto* home = find<Tmirv_homeHandle>();
        if (!home) return {};
        return {true, home->ownerId, home->tenantId};
    }
    // Leaves a mark on the home handle and sends nothing itself; without a handle the note is
    // dropped.
    void NoteHouseTaxRequest() override {
        if (auto* home = find<Tmirv_homeHandle>()) home->taxRequested = true;
    }
    std::string PlotName(uint16_t map, uint8_t plot) const override {
        const auto* home = find<Tmirv_homeHandle>();
        return home ? home->PlotName(map, plot) : std::string();
    }
    ClickedPlot LastClickedPlot() const override {
        const auto* home = find<Tmirv_homeHandle>();
        if (!home) return {};
        return {home->clickedPlotIndex, home->clickedPlotNo};
    }
    void CollectInteriorPieces(uint8_t kind, int32_t viewX, int32_t viewY, std::vector<InteriorStandingPiece>& pieces) override {
        housing_scene::CollectStandingPieces(kind, viewX, viewY, pieces);
    }
    void DrawInteriorPiece(uint8_t kind, int32_t viewX, int32_t viewY, int32_t entry) override {
        housing_scene::DrawStandingPiece(kind, viewX, viewY, entry);
    }
    const BuildingGrid* InteriorBuilding(uint8_t kind) override { return housing_scene::Building(kind); }
    bool MayEnterHouse(int32_t map) const override { return housing_scene::HouseBuilt(map); }
    void SetHouseDoor(int32_t map) override { housing_scene::SetHouseDoor(map); }
    void LeaveHouse() override { housing_scene::LeaveHouse(); }
    bool PressHousingMap(int32_t x, int32_t y) override { return housing_scene::PressPlot(x, y); }
    // The leading :: is needed: without it the name would find this method first and call itself
    // without end.
    void StartHeadquartersLayout() override { ::StartHeadquartersLayout(); }
    bool HeadquartersToolbarOpen() const override { return HqToolbarOpen(); }
    void SetUpBattleHeadquarters(int32_t map) override { hq_battle::SetUpHeadquarters(map); }
    void ClearBattleLayout() override { hq_battle::ClearLayout(); }
    void PlaceBattleFurniture(uint8_t kind, uint8_t column, uint8_t row) override { hq_battle::PlaceFurniture(kind, column, row); }
    void PlaceBattleFixedPieces() override { hq_battle::PlaceFixedPieces(); }
    void RebuildBattleBlockingGrid() override { hq_battle::RebuildBlockingGrid(); }
    void FillBattlePresets(std::array<BattlePreset, 12>& presets) const override { presets = hq_battle::Presets(); }
    // The unnamed byte is not passed on. The offsets keep their sign here, and
    // hq_battle::DrawPiece negates them into a view position.
    void DrawBattlePiece(int32_t xOffset, int32_t yOffset, uint8_t, uint8_t blend, int32_t piece) override {
        hq_battle::DrawPiece(xOffset, yOffset, blend, piece);
    }
    void DrawSiegePieceHit(int32_t x, int32_t y, int32_t piece) override { hq_battle::DrawPieceHit(x, y, piece); }
    // The last argument is dropped; the cell is found by its column and row alone.
    void DrawSiegeFloorCell(int32_t x, int32_t y, int32_t column, int32_t row, int32_t) override {
        hq_battle::DrawFloorCell(x, y, column, row);
    }
    void SetSiegeFlash(uint8_t flash) override { hq_battle::SetFlash(flash); }
    void SetSiegePieceState(int32_t zone, uint8_t state) override { hq_battle::SetPieceState(zone, state); }
    int32_t BeastBuildingLevel(int32_t slot) const override { return hq_battle::BeastLevel(slot); }
    BeastBuilding BeastBuildingSlot(int32_t slot) const override { return hq_battle::BeastSlot(slot); }
    bool SiegeAt(int32_t hq) const override { return hq_battle::SiegeAt(hq); }
    void NoteHomeGameBoardOpened() override {
        if (auto* home = find<Tmirv_homeHandle>()) home->gameBoardOpen = 1;
    }
};

}  // namespace

// The one instance is built on the first call and lives until the program ends, so callers may
// keep the reference and do not own it.
HousingServices& TheHousingSlice() {
    static HousingSlice slice;
    return slice;
}
