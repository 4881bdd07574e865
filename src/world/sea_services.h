#pragma once
// What the game core asks of the sea slice (ships at sea, the ship's deck, the sea base, thrown objects,
// carriages, ferries and their stations): one door, which the slice implements and app/ installs at
// start-up. Until then the null implementation below answers, doing nothing, so a test that makes no sea
// slice runs the core alone.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/hook.h"

class MapDrawList;
class Tzor_Object;
class Tzor_Man;
enum class MapDrawKind : uint8_t;

class SeaServices {
public:
    virtual ~SeaServices() = default;
    // The world scene's frame steps: the carriages and ferries, the thrown objects, the ships (each
    // only while its manager exists).
    virtual void StepVehicles(uint32_t /*now*/) {}
    virtual void StepShots(uint32_t /*now*/) {}
    virtual void StepShips(uint32_t /*now*/) {}
    // The point the view follows for the own character (at sea the ship manager decides).
    virtual std::pair<int32_t, int32_t> ViewFocus(const Tzor_Man& own);
    // Where a character is at sea: the place of the ship it is aboard (its ship value), when that ship
    // is in view; else its own place on the map, which at sea stays where it boarded.
    virtual std::pair<int32_t, int32_t> ShipPlace(const Tzor_Man& man);
    // A world scene was loaded for a character with a ship: the own ship that has put to sea sails on.
    virtual void SailOnInScene() {}
    // The deck scenes of the boarded ship, loaded in place of a world scene.
    virtual bool IsDeckScene(int32_t /*map*/) { return false; }
    virtual void LoadDeckScene(int32_t /*map*/) {}

    // The map's draw pass. The map shows the deck, or the inside of the ridden vehicle, in place of the
    // terrain; the figures standing there then fill the list.
    virtual bool DeckShown() { return false; }
    virtual void AddDeckFigures(MapDrawList& /*list*/, int32_t /*viewX*/, int32_t /*viewY*/) {}
    virtual bool VehicleInsideShown() { return false; }
    virtual bool VehicleInsideUnderWay() { return false; }
    // The own character rides inside a vehicle: every character then has the short label.
    virtual bool RidingView() { return false; }
    virtual void AddVehicleInsideFigures(MapDrawList& /*list*/, int32_t /*viewX*/, int32_t /*viewY*/) {}
    // The ships, the sea base's facilities and (in the world scene) the vehicles around the view.
    virtual void AddToDrawList(MapDrawList& /*list*/, uint8_t /*kind*/, int32_t /*viewX*/, int32_t /*viewY*/) {}
    // One entry of the sorted pass of a kind the slice listed.
    virtual void DrawEntry(MapDrawKind /*kind*/, int32_t /*slot*/, int32_t /*viewX*/, int32_t /*viewY*/) {}
    // After the sorted pass: the fires on deck, or the sea's fires and numbers.
    virtual void DrawEffects(uint8_t /*kind*/, int32_t /*viewX*/, int32_t /*viewY*/) {}
    // The name plate of a listed ship (kind Ship or NpcShip, its slot).
    virtual void DrawShipLabel(MapDrawKind /*kind*/, int32_t /*slot*/, int32_t /*viewX*/, int32_t /*viewY*/) {}
    // The label of the vehicle or ship the pointer rests on.
    virtual void DrawHoveredVehicleLabel(Tzor_Object* /*underPointer*/, int32_t /*viewX*/, int32_t /*viewY*/) {}

    // A name picked from the online list becomes the talk target of the ship control window when it is
    // up; false when it is not, so the next window may take it.
    virtual bool TakeShipTalkTarget(int32_t /*id*/) { return false; }
    // The name of a station of a carriage line (empty when the line or station is unknown).
    virtual std::string StationName(int32_t /*line*/, int32_t /*station*/) { return {}; }
    // The ids of the other riders of the own character's vehicle on the scene (none when not riding).
    virtual std::vector<int32_t> FellowRiders() { return {}; }
    // The ship control window's chat line, which stands in for the control panel's while it is shown: its
    // chat-send channel, and setting it (quietly for the channel switch).
    virtual bool ShipChatShown() { return false; }
    virtual int32_t ShipChannel() { return 0; }
    virtual void SetShipChannel(int32_t /*channel*/, bool /*quiet*/) {}
    // The boarded ship is a ghost ship (type 7), where no one fights hand to hand.
    virtual bool GhostShipBoarded() { return false; }
    // The sea base's holy beast level 0..5 that 194/4 keeps, -1 until it came: the kind-56666 NPC of
    // scene 2885 is that beast and wears the beast window's figure for it.
    virtual int32_t HolyBeastLevel() { return -1; }
};

HostSlot<SeaServices>& SeaServicesSlot();
inline SeaServices& TheSeaServices() { return SeaServicesSlot().Get(); }
