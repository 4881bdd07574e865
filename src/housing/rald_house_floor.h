#pragma once
// The floors of a house: which interior scene a floor map shows, where furniture may stand, which stair
// cells open or close with the upper-floor door, where the hovered furniture's name stands and what a
// click on a piece of furniture does. Pure rules; the house engine applies them to its grid.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The floor rectangle (columns and rows, inclusive) and the interior scene of a floor map.
struct HouseFloorSetup {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::string scene;
};

// A cell the floor frees (blocked false) or blocks again (true), in the order they are applied.
struct HouseStairCell {
    int32_t col = 0, row = 0;
    bool blocked = false;
    bool operator==(const HouseStairCell&) const = default;
};

// What a left click on a furniture piece asks for.
enum class HouseFurnitureClick : uint8_t {
    None,
    OpenBox,          // 157/5 with the record number + 1 (storage, both)
    OpenPurchase,     // 158/16 (purchase stall, both)
    OpenSalesOwner,   // 158/20 and the sales stall's price mode (the resident)
    OpenSales,        // 158/20 (a visitor)
    AskRest,          // the resident's own rest question; OK sends 158/35
    RequestRest,      // a visitor asks the fee: 158/34
    OpenGameBoard,    // the resident's game board
    RequestGame,      // a visitor asks the fee: 158/33
};

namespace house_floor {

// The floor-plan style of a house kind: 1, 2, 7, 8 -> 1; 3..6, 9..11 -> 4; 12, 13, 17, 18 -> 5;
// 14..16, 19, 20 -> 7; other kinds nullopt (the style stays as it was).
std::optional<uint8_t> StyleOfKind(uint8_t houseKind);
// The set-up of floor map `map` for the style; nullopt for a map outside 23000..24999.
std::optional<HouseFloorSetup> SetupOf(int32_t map, uint8_t style);
// The stair cells of the floor with the upper-floor door state (1 open, 2 closed).
std::vector<HouseStairCell> StairCells(int32_t map, uint8_t style, uint8_t upperDoor);
// The cells the furnishing editor keeps blocked on top of the floor rectangle.
std::vector<HouseStairCell> WorkingBlockedCells(int32_t map, uint8_t style);
// The owner (tenant 0) or the tenant stands in the house.
bool IsResident(int32_t ownId, int32_t ownerId, int32_t tenantId);
// Furniture ignores a click from a staff character (ids 71..400), and from a player (id above 1900) while
// a trade with another player is open, so nothing of the house is used with goods on the trade table.
bool FurnitureBusy(int32_t ownId, bool tradeOpen);
HouseFurnitureClick UseOf(uint16_t kind, bool resident);
// Where the hovered kind's name stands, relative to the map position of its cell (subtracted); nullopt
// for kinds without a label.
std::optional<std::pair<int32_t, int32_t>> LabelOffsetOf(uint16_t kind);

}  // namespace house_floor
