#pragma once
// What the scene-change effect asks of the stage controller, the team's moves, the porter, the weather
// and the headquarters; app/ wires them. An empty hook does nothing (or answers no).
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

struct SceneChangeEffectHooks {
    Hook<void()> clearAutoWork{"SceneChangeEffectHooks.clearAutoWork"};
    Hook<bool(const std::string& text)> noticeListHolds{"SceneChangeEffectHooks.noticeListHolds"};
    Hook<void(const std::string& text)> addNoticeLine{"SceneChangeEffectHooks.addNoticeLine"};
    // The target map's weather (the map-weather manager, when it exists).
    Hook<void(int32_t target)> prepareWeather{"SceneChangeEffectHooks.prepareWeather"};
    // The team follows its leader: inside the scene, to a map of the group (true) or another group.
    Hook<void(int32_t x, int32_t y, uint8_t facing)> moveTeamInScene{"SceneChangeEffectHooks.moveTeamInScene"};
    Hook<void(bool inGroup, uint16_t map, int16_t x, uint8_t facing, uint16_t y)> changeTeamScene{"SceneChangeEffectHooks.changeTeamScene"};
    Hook<void()> sendSeaZoneEntry{"SceneChangeEffectHooks.sendSeaZoneEntry"};
};
SceneChangeEffectHooks& TheSceneChangeEffectHooks();

// The pixel point of a target cell: world maps have 48-pixel cells, every other map 20.
void SceneChangeTargetPoint(int32_t map, int32_t cellX, int32_t cellY, int32_t& x, int32_t& y);
