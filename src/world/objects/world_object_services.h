#pragma once
// What the world-object table asks of the features above it: what a click on one of its objects does (a
// camp fire's grill, the wish tree, a sand castle, the advanced skills' work on a work area) and what the
// advanced skills stop when the server takes back the work area the player works. One door, which the
// features implement and app/ installs at start-up. Until then the null implementation below answers,
// doing nothing, so a test that installs none runs the table alone.
#include <cstdint>

#include "base/hook.h"

class TDask_ItemNpc;

class WorldObjectServices {
public:
    virtual ~WorldObjectServices() = default;
    // The object under the pointer was clicked.
    virtual void ClickObject(TDask_ItemNpc& /*object*/) {}
    // The server took back a work area; the table removes it right after.
    virtual void WorkAreaTakenBack(uint16_t /*area*/) {}
};

inline HostSlot<WorldObjectServices>& WorldObjectServicesSlot() {
    static WorldObjectServices none;
    static HostSlot<WorldObjectServices> slot{"WorldObjectServices", none};
    return slot;
}
inline WorldObjectServices& TheWorldObjectServices() { return WorldObjectServicesSlot().Get(); }
