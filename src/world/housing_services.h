#pragma once
// What the game core asks of the housing slice (the land plots, the houses and their windows): one door,
// which the slice implements and app/ installs at start-up. Until then the null implementation below
// answers as a client without a housing controller would, so a test that makes no housing slice runs the
// core alone.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/hook.h"

struct BattlePreset;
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

    // ---- the headquarters in a battle ----
    // The battle's headquarters scene: set up for battle map `map`, its layout cleared, furnished from
    // the battle's placement file (furniture kind 1..162 at a cell), its fixed pieces placed, and its
    // walk grid rebuilt once furnished (the battle's copy of the layout follows).
    virtual void SetUpBattleHeadquarters(int32_t /*map*/) {}
    virtual void ClearBattleLayout() {}
    virtual void PlaceBattleFurniture(uint8_t /*kind*/, uint8_t /*column*/, uint8_t /*row*/) {}
    virtual void PlaceBattleFixedPieces() {}
    virtual void RebuildBattleBlockingGrid() {}
    // The stage's twelve preset cells of a headquarters battle, written over `presets` (which the caller
    // gives empty; left so when the slice holds none).
    virtual void FillBattlePresets(std::array<BattlePreset, 12>& /*presets*/) const {}
    // Battle piece `piece` (the n-th placed piece) drawn with the view at (-xOffset, -yOffset); `blend`
    // 10 draws it see-through, 1..9 tinted.
    virtual void DrawBattlePiece(int32_t /*xOffset*/, int32_t /*yOffset*/, uint8_t /*look*/, uint8_t /*blend*/,
                                 int32_t /*piece*/) {}
    // A siege hit on battle piece `piece` drawn with the view at (-x, -y), blinking with the flash value.
    virtual void DrawSiegePieceHit(int32_t /*x*/, int32_t /*y*/, int32_t /*piece*/) {}
    // The floor under a hit piece of zone `zone` drawn again at cell (column, row).
    virtual void DrawSiegeFloorCell(int32_t /*x*/, int32_t /*y*/, int32_t /*column*/, int32_t /*row*/,
                                    int32_t /*zone*/) {}
    virtual void SetSiegeFlash(uint8_t /*flash*/) {}
    // A siege piece of layout record `zone` took state `state` (2: fallen).
    virtual void SetSiegePieceState(int32_t /*zone*/, uint8_t /*state*/) {}
    // The guardian beast's building slot 1..8: its level, whether it stands and the figure it shows.
    struct BeastBuilding {
        bool present = false;
        int32_t figure = 0;
    };
    virtual int32_t BeastBuildingLevel(int32_t /*slot*/) const { return 0; }
    virtual BeastBuilding BeastBuildingSlot(int32_t /*slot*/) const { return {}; }
    // Whether headquarters `hq` is under siege now.
    virtual bool SiegeAt(int32_t /*hq*/) const { return false; }
};

inline HostSlot<HousingServices>& HousingServicesSlot() {
    static HousingServices none;
    static HostSlot<HousingServices> slot{"HousingServices", none};
    return slot;
}
inline HousingServices& TheHousingServices() { return HousingServicesSlot().Get(); }
