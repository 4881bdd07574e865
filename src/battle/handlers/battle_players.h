#pragma once
// The step the battle messages that bring players in (the join, 219, and the rosters, 220 and 221) share:
// a fighter record takes the player's identity, its looks and name from its character on the scene, its
// camp and its life. A player the scene does not show takes the looks, name and maximum life of scene
// character 0 (the callers give it no life); with no scene character at all it is named by the player
// directory, or by its id.
#include <cstddef>
#include <cstdint>
#include <string>

class TKesh_Fight;
class Tzor_Man;
struct Human;

// A GBK name cut to n bytes without splitting a double-byte character.
std::string BattleCutName(std::string name, size_t n = 20);

// What a player looks like in a battle.
struct BattlePlayerLooks {
    Tzor_Man* man = nullptr;  // its own character on the scene; null when the scene does not show it
    int32_t sceneIndex = 0;   // 0 without a character of its own
    std::string name;         // cut to 20 bytes; the home server's short name in front while cross-server
    int16_t figure = 0, face = 0;
    int32_t organisation = 0;  // from the player's directory record
    int32_t maxLife = 0;       // what the scene knows of it: the own role's, 0 for any other player
};
BattlePlayerLooks BattleLooksOf(int32_t id);

// Battle mode 28: the player is one of the three of the party list that 169/207 fills.
bool BattlePartyMember(int32_t id);

// Writes id, listIndex, sceneIndex, figure, face, name, inUse, camp (raising the battle's highest camp
// number) and life; the callers write the rest. Returns the looks it used.
BattlePlayerLooks BattlePlacePlayer(TKesh_Fight& fight, Human& h, int32_t id, uint8_t camp, int32_t life,
                                    uint8_t listIndex);

// Statuses 1..27 from a record's 8- or 16-bit status mask.
void BattleSetStatuses(Human& h, uint16_t mask);
