#pragma once
// The stall messages, the siege windows with the headquarters owner list, and the NPC dialogue's
// service openers.
void WireHqSiege();
void UnwireHqSiege();
