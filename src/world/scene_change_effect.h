#pragma once
// What the scene-change effect asks of the stage controller, the team, the mount, the porter, the
// weather and the headquarters; app/ wires them. An empty hook does nothing (or answers no).
#include <cstdint>
#include <functional>
#include <string>

struct SceneChangeEffectHooks {
    std::function<bool()> inTeam, teamLeader;
    std::function<void()> clearAutoWork;
    // The hired porter: whether one is hired, and its cancellation (clears it and sends the request).
    std::function<bool()> porterHired;
    std::function<void()> cancelPorter;
    // A siege runs at headquarters 1..8.
    std::function<bool(int32_t headquarters)> siegeAt;
    std::function<bool(const std::string& text)> noticeListHolds;
    std::function<void(const std::string& text)> addNoticeLine;
    // The target map's weather (the map-weather manager, when it exists).
    std::function<void(int32_t target)> prepareWeather;
    std::function<bool(int32_t map)> mayEnterHouse;
    // The own character: stop where it stands, be placed, the map's focus, the selection cleared.
    std::function<void()> stopOwn;
    std::function<void(int32_t x, int32_t y, uint8_t facing)> placeOwn;
    // The team follows its leader: inside the scene, to a map of the group (true) or another group.
    std::function<void(int32_t x, int32_t y, uint8_t facing)> moveTeamInScene;
    std::function<void(bool inGroup, uint16_t map, int16_t x, uint8_t facing, uint16_t y)> changeTeamScene;
    // The mount: whether it must be stabled at the target (then stable it), or carry it over.
    std::function<bool(int32_t target)> mustStableHorse;
    std::function<void()> stableHorse;
    std::function<void()> rememberMount;
    std::function<void()> sendSeaZoneEntry;
};
SceneChangeEffectHooks& TheSceneChangeEffectHooks();

// The pixel point of a target cell: world maps have 48-pixel cells, every other map 20.
void SceneChangeTargetPoint(int32_t map, int32_t cellX, int32_t cellY, int32_t& x, int32_t& y);
