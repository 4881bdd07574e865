#pragma once
// Slots whose answers already live in the client: the control panel's pregnancy status, the pet money
// window's commerce level, and what the child lists read of and start in the own child.
void WireLeftoverSlots();
void UnwireLeftoverSlots();
