#pragma once
// Type 50 sub-codes that place and announce the events' NPCs: 18 the NPCs at the hidden event points,
// 19 and 20 the city NPCs off and on, 21 the point values of map 2885, 90 the appearance notice and 92
// the wandering NPC 60375. Each takes the whole body (sub-code at offset 0).
#include <cstdint>
#include <string>

void HandleEventNpcPoints(const std::string& body);   // 18
void HandleCityNpcSwitch(const std::string& body);    // 19 off, 20 on
void HandleMap2885Points(const std::string& body);    // 21
void HandleEventNpcNotice(const std::string& body);   // 90
void HandleWanderingNpc(const std::string& body);     // 92

// The name the appearance notice gives a map; empty for a map without one.
std::string EventMapName(int32_t map);
// The world coordinates the notice shows for a point of a map.
void EventWorldPoint(int32_t map, int32_t& x, int32_t& y);
// The place (0..18) of an event NPC number among the spots; -1 for any other number.
int32_t EventNpcPlace(int32_t number);
