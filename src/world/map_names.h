#pragma once
// What the client knows about map numbers: the name shown to the player, the map group (maps that count
// as one region for scene-change requests), the world offset of the larger world areas, and the actions
// a few maps forbid.
#include <cstdint>
#include <string>

// The map's name (GBK), empty when the number has none.
std::string GetMapName(uint32_t map);
// "1加" for an odd number, "2加" for an even one.
std::string GetParitySuffix(uint32_t map);
int32_t GetMapGroup(int32_t map);
bool SameMapGroup(int32_t a, int32_t b);
// The offset of the map in world coordinates; (0, 0) when the map is not placed in a world area.
struct WorldOffset {
    int32_t x = 0, y = 0;
};
WorldOffset GetWorldOffset(int32_t map);
// The notice text when the map forbids the action (0..7), empty when it does not.
std::string SceneRuleNotice(int32_t map, uint8_t action);
// The scene kind a map is entered as (0 world, 1 interior, 6 headquarters, 8 house); after a battle the
// rule differs for a few maps.
uint8_t SceneKindOfMap(int32_t map, bool afterBattle = false);
