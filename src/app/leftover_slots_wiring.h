#pragma once
// Slots whose answers already live in the client: the control panel's pregnancy status, the pet money
// window's commerce level, what the child lists read of and start in the own child, the champion
// statues' side text, the sect contest's registration flag, the NPC of the begging and alms picks, the
// effects' target picture and the station battle's token holders.
void WireLeftoverSlots();
void UnwireLeftoverSlots();
