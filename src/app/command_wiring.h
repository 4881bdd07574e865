#pragma once
// The command panel's, the shortcut dispatch's view of the scene, the pointer, the link
// and the own character; and the colour window's reach into the picture cache.

void WireCommandServices();
// Empties only the slots WireCommandServices set (other wiring shares the same holders).
void UnwireCommandServices();
