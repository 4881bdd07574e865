#pragma once
// What the game core asks of the housing slice (the land plots, the houses and their windows): one door,
// which the slice implements and app/ installs at start-up. Until then the null implementation below
// answers as a client without a housing controller would, so a test that makes no housing slice runs the
// core alone.
#include <cstdint>
#include <string>

#include "base/hook.h"

class HousingServices {
public:
    virtual ~HousingServices() = default;
    // The house the own character stands in: its owner and its tenant (0: not let). `known` is false
    // while no housing controller exists.
    struct Occupants {
        bool known = false;
        int32_t ownerId = 0, tenantId = 0;
    };
    virtual Occupants CurrentHouseOccupants() const { return {}; }
    // The house tax command asked for the own plots: the plot and house menu opens with the answer.
    virtual void NoteHouseTaxRequest() {}
    // The address of plot `plot` of housing map `map`; empty when the table holds no such plot.
    virtual std::string PlotName(uint16_t /*map*/, uint8_t /*plot*/) const { return {}; }
    // The plot last pressed on a housing map: its 1-based index in the plot table and its number (0, 0:
    // none).
    struct ClickedPlot {
        int32_t index = 0;
        uint16_t number = 0;
    };
    virtual ClickedPlot LastClickedPlot() const { return {}; }
};

inline HostSlot<HousingServices>& HousingServicesSlot() {
    static HousingServices none;
    static HostSlot<HousingServices> slot{"HousingServices", none};
    return slot;
}
inline HousingServices& TheHousingServices() { return HousingServicesSlot().Get(); }
