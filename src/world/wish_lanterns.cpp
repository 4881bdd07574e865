#include "world/wish_lanterns.h"

#include "base/global.h"

Tmirv_WhishLightHandler::~Tmirv_WhishLightHandler() { forget<Tmirv_WhishLightHandler>(this); }

Tmirv_WhishLightHandler::Lantern* Tmirv_WhishLightHandler::At(int32_t number) {
    if (number < 1 || number > LanternCount) return nullptr;
    return &lanterns[static_cast<size_t>(number - 1)];
}

void Tmirv_WhishLightHandler::RemoveAll() {
    lanterns.fill({});
    ownLantern = false;
}
