#pragma once
// The housing maps, houses and headquarters in the scene: the plot presses, the texts over the plots,
// the doors into houses and the way out, and the interior scenes with their buildings in the map
// controller's pass. The slice's door (housing_slice.cpp) answers the core with these.
#include <cstdint>
#include <vector>

namespace platform {
class Surface;
}
class BuildingGrid;
struct InteriorStandingPiece;

// The game session's house and headquarters drawers: their engines' ground and own-character position,
// and the own id the house floor messages read.
void AttachHousingSession();
// The scene change has loaded map `map` of scene kind `kind`: the housing map flag follows it, and a
// house (8) or headquarters (6) sets up its interior. True when the interior sized the map controller.
bool HousingSceneLoaded(uint8_t kind, int32_t map);
// The housing map's texts over the lit scene (scene kinds 0, 1, 6 and 8), then the door under the
// pointer is forgotten until the next frame's door test.
void DrawHousingTexts(platform::Surface& back);

namespace housing_scene {
void CollectStandingPieces(uint8_t kind, int32_t viewX, int32_t viewY, std::vector<InteriorStandingPiece>& out);
void DrawStandingPiece(uint8_t kind, int32_t viewX, int32_t viewY, int32_t entry);
const BuildingGrid* Building(uint8_t kind);
bool HouseBuilt(int32_t map);
void SetHouseDoor(int32_t map);
void LeaveHouse();
bool PressPlot(int32_t x, int32_t y);
}  // namespace housing_scene
