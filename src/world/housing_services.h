#pragma once
// What the game core asks of the housing slice (the land plots, the houses and their windows): one door,
// which the slice implements and app/ installs at start-up. Until then the null implementation below
// answers as a client without a housing controller would, so a test that makes no housing slice runs the
// core alone.
#include <cstdint>
#include <string>
#include <vector>

#include "base/hook.h"

class BuildingGrid;
struct InteriorStandingPiece;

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

    // The map controller's pass over a house (scene kind 8) or headquarters (6) interior: the standing
    // pieces that sort with the characters, each drawn at its turn, and the building's walk cells (null
    // while the scene shows no interior of its own).
    virtual void CollectInteriorPieces(uint8_t /*kind*/, int32_t /*viewX*/, int32_t /*viewY*/,
                                       std::vector<InteriorStandingPiece>& /*pieces*/) {}
    virtual void DrawInteriorPiece(uint8_t /*kind*/, int32_t /*viewX*/, int32_t /*viewY*/, int32_t /*entry*/) {}
    virtual const BuildingGrid* InteriorBuilding(uint8_t /*kind*/) { return nullptr; }
    // Doors into houses: a house map opens only where a house stands; the door under the pointer names
    // its owner over the plot until the next frame's door test.
    virtual bool MayEnterHouse(int32_t /*map*/) const { return false; }
    virtual void SetHouseDoor(int32_t /*map*/) {}
    // The NPC service that shows the player out of a house, scene change included.
    virtual void LeaveHouse() {}
    // A press on a housing map at map point (x, y): true when a plot took it.
    virtual bool PressHousingMap(int32_t /*x*/, int32_t /*y*/) { return false; }
    // The NPC's home game board opened: a game chosen there ends as a practice game.
    virtual void NoteHomeGameBoardOpened() {}
    // The command panel's headquarters layout command: the layout request for the headquarters the own
    // character stands in.
    virtual void StartHeadquartersLayout() {}
    // Whether the headquarters building toolbar is open.
    virtual bool HeadquartersToolbarOpen() const { return false; }
};

inline HostSlot<HousingServices>& HousingServicesSlot() {
    static HousingServices none;
    static HostSlot<HousingServices> slot{"HousingServices", none};
    return slot;
}
inline HousingServices& TheHousingServices() { return HousingServicesSlot().Get(); }
