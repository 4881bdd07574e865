#pragma once
// What the player's clicks on world objects do: a camp fire opens its grill, the wish tree takes the wish
// that waits, a sand castle takes the repair item, a work area starts the advanced skills' work; and what
// that work stops when the server takes its area back. The world-object table reaches them through
// WorldObjectServices, which app/ installs.
#include <cstdint>
#include <string>

#include "world/objects/world_object_services.h"

class TDask_ItemNpc;

class WorldObjectActions final : public WorldObjectServices {
public:
    void ClickObject(TDask_ItemNpc& object) override;
    void WorkAreaTakenBack(uint16_t area) override;
};
WorldObjectActions& TheWorldObjectActions();

// The roast pointer's click on a camp fire: only the player's own fire roasts.
void RoastPointerClick(TDask_ItemNpc& object);
// The camp fire whose 96 x 96 box holds the map point, null when none (the roast pointer's click).
TDask_ItemNpc* CampfireAtPoint(int32_t mapX, int32_t mapY);

// What the pointer's picks keep for a click on a world object: the wish waiting for the wish tree.
struct WorldObjectPicks {
    std::string wishText;  // GBK, at most 32 bytes
};
WorldObjectPicks& TheWorldObjectPicks();
