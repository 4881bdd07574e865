#include "player/zor_role.h"

#include "base/global.h"

Tzor_Role::~Tzor_Role() { forget<Tzor_Role>(this); }

bool Tzor_Role::HasBeltItems() const {
    for (uint16_t item : beltItems)
        if (item != 0) return true;
    return false;
}
