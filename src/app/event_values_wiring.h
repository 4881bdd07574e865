#pragma once
// The kind-28 board's teams and the event stage's NPC figure, which live on the stage controller.
void WireEventValues();
void UnwireEventValues();
