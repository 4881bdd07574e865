#pragma once
// The battle slice's side of the core's door (player/battle_services.h).
class BattleServices;

BattleServices& TheBattleSlice();
