/*
 * Hands the name rule to the shipyard windows before attaching them; unwiring detaches them first,
 * then resets the hooks.
 */
#include "app/shipyard_windows_wiring.h"

#include <string>

#include "handlers/helpers.h"
#include "sea/windows/do_new_boat.h"
#include "sea/windows/shipyard_windows_session.h"

void WireShipyardWindows() {
    TheShipyardWindowHooks().acceptableName = [](const std::string& text) { return IsAcceptableName(text); };
    AttachShipyardWindows();
}

void UnwireShipyardWindows() {
    DetachShipyardWindows();
    TheShipyardWindowHooks() = ShipyardWindowHooks{};
}
