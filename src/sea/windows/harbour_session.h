#pragma once
// The shipyard and harbour: the NPC services' shipyard menu, the shared list window's market steps and
// ship names, the harbour's home-area service, and what the shipyard windows ask of other parts.
void AttachHarbour();
void DetachHarbour();
