#include "app/housing_wiring.h"

#include "base/global.h"
#include "housing/rald_house_interior.h"
#include "housing/handlers/home_furniture_messages.h"
#include "housing/housing_slice.h"
#include "world/housing_services.h"

void WireHousing() {
    HousingServicesSlot().Install(&TheHousingSlice());
    // A permitted use opens the window of the piece's kind in the floor the player stands on; a piece
    // outside 1..120 ends its message.
    TheHomeFurnitureHooks().furnitureKind = [](uint8_t piece) -> int32_t {
        const auto* building = find<TRALD_KBuildingNPC>();
        return building ? building->KindOf(piece) : 0;
    };
}

void UnwireHousing() {
    TheHomeFurnitureHooks().furnitureKind = nullptr;
    HousingServicesSlot().Install(nullptr);
}
