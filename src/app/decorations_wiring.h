#pragma once
// The map decorations' wiring: the wish lanterns' windows, the arrow volley and the trap the NPC
// services start, the three-picture effect and the important notice.
void WireDecorations();
void UnwireDecorations();
