#pragma once
// The event engine's neighbours: the own character, the dialogue window, the pointer, the clock.
#include <vector>

#include "world/monsters.h"
#include "world/zor_npc.h"

class Tzor_StageCtrl;
class TVosk_EventPack;
void WireEventEngine();
// The NPC and monster managers build their characters from the event pack's NPC and monster lists; a
// click on an NPC and a monster that catches the own character fire the object's events.
void WireEventCharacters();
std::vector<Tzor_NpcEntry> NpcEntriesFromPack(const TVosk_EventPack& pack);
std::vector<HunterEntry> HunterEntriesFromPack(const TVosk_EventPack& pack);
