#include "housing/housing_slice.h"

#include "base/global.h"
#include "housing/handlers/hq_messages.h"
#include "housing/housing_scene.h"
#include "housing/hq_editor_scene.h"
#include "housing/mirv_homehandle.h"
#include "world/housing_services.h"

namespace {

class HousingSlice final : public HousingServices {
public:
    Occupants CurrentHouseOccupants() const override {
        const auto* home = find<Tmirv_homeHandle>();
        if (!home) return {};
        return {true, home->ownerId, home->tenantId};
    }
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
    void StartHeadquartersLayout() override { ::StartHeadquartersLayout(); }
    bool HeadquartersToolbarOpen() const override { return HqToolbarOpen(); }
    void NoteHomeGameBoardOpened() override {
        if (auto* home = find<Tmirv_homeHandle>()) home->gameBoardOpen = 1;
    }
};

}  // namespace

HousingServices& TheHousingSlice() {
    static HousingSlice slice;
    return slice;
}
