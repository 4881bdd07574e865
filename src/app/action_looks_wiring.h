#pragma once
// The characters' action looks: what the event objects read of the own character's action, and the
// companion figure list the looks draw.
void WireActionLooks();
void UnwireActionLooks();
