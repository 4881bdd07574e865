#include "housing/housing_slice.h"

#include "base/global.h"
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
};

}  // namespace

HousingServices& TheHousingSlice() {
    static HousingSlice slice;
    return slice;
}
