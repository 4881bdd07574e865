#pragma once
// The sea headquarters of an organisation: the facility list and the siege messages (188, sub-codes 82
// to 90) on the ship manager's facilities, the sea-base message 194 (facility list, device counts, the
// editing run, the holy beast's values, the feeding notice) and what the client keeps of them between
// messages. The windows these messages fill are the slice's own.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/hook.h"

class TDask_BoatManager;
namespace platform {
class Surface;
}

// The shared message box with the text (nothing when the box is not made).
void SeaBaseMessageBox(const std::string& text);

// What the client keeps of the sea base between messages (the command panel's and the stage's part).
struct SeaBaseState {
    // The layout last received with 194/1: u16 count, then 9-byte records.
    std::string facilityList;
    // A list was applied: from now on the ship manager switches the gate figures by side.
    bool facilitiesLoaded = false;
    // A siege message arrived on the siege map: ships contact only other sides, a ship click opens no deck.
    bool siegeBattle = false;
    // The sea headquarters may not be fought over now (182/20): an editing run of its layout ends.
    bool noBattle = false;
    // The holy beast's level (-1 until 194/4 arrived) and the feeding amount per unit.
    int32_t beastLevel = -1;
    int32_t feedingMark = 0;
};
SeaBaseState& TheSeaBaseState();
// Back to the state before any sea-base message (a new game session).
void ResetSeaBaseState();
// A siege message arrived and the player is on the siege map: ships contact only other sides, a ship
// click opens no deck and the ship control window refuses a melee.
bool SeaSiegeBattle();

namespace seabase {

// One 9-byte facility record.
struct FacilityRecord {
    uint8_t kind = 0;
    uint16_t x = 0, y = 0;
    int32_t strength = 0;
};

// The own ship's side on the siege map (0 without a ship).
uint8_t OwnSide();

// The facility list: the ship manager's table is replaced (nothing for a count of 0 or without a manager).
// A water gate at x 5344 or 4816 gets its area and its footprint, state 1 for an own side above 1, else 2.
// A record cut short ends the list; the records before it stay.
void HandleSeaZoneFacilities(std::string_view list);
// The stored list again (a side change, the own ship appearing on the siege map).
void ApplyStoredFacilities();

// 188 sub-codes 82..90, each with the body after the sub-code. A facility number of 0, above 1,000 or
// naming no facility, or a record cut short, ends the message; the records before it keep their effect.
void HandleSeaZoneShots(std::string_view body);
void HandleSeaZoneImpacts(std::string_view body);
void HandleSeaZoneStrengths(std::string_view body);
void HandleSeaZoneDestroyed(std::string_view body);
void HandleSeaZoneSides(std::string_view body);
void HandleBunkerRefused(std::string_view body);
void HandleBunkerFlags(std::string_view body);
void HandleSeaZoneBlast(std::string_view body);
void HandleHeadquartersNumber(std::string_view body);
// The 188 sub-dispatch of 82..90 (body with the sub-code at offset 0).
void DispatchSiegeMessage(std::string_view body);

// Message 194, sub-code at offset 0.
void HandleSeaBase(std::string_view body);

// Every frame, from the ship manager's update: facilities animate, the batteries' shells fly.
void UpdateFacilities(TDask_BoatManager& boats, uint32_t now);
// The batteries' shells and fires over the lit scene.
void DrawFacilityShots(platform::Surface& back, int32_t viewX, int32_t viewY);
// A facility's fires after its figure in the map's pass.
void DrawFacility(int32_t slot, int32_t viewX, int32_t viewY);

}  // namespace seabase
