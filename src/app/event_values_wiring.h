#pragma once
// The event boards' and the battle panel's values that live on the role, the battle and the stage
// controller: the war chest, the kind-25 and kind-28 boards and the event stage's NPC figure.
void WireEventValues();
void UnwireEventValues();
