/*
 * Places, shows and hides the NPCs of server events and announces where they appear. The handlers
 * walk fixed-size records after the sub-code and split their effect in two: state kept in the
 * player manager or the control events is updated whatever map the player is on, while an NPC's
 * figure is touched only if its map is the own map. Figures are found by number or by position
 * through FirstNpc, and the tables below turn message numbers into maps and points.
 */
#include "handlers/event_npcs.h"

#include <array>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "events/event_npcs.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "world/zor_controlform_events.h"
#include "world/zor_man.h"
#include "world/zor_npc.h"

namespace {

// Must match EventNpcPlace, which gives places 0..4 to five numbers and 5..18 to fourteen more, 19
// in all.
constexpr int32_t EventSpotPlaces = 19;

// Gives the first match in list order, or null without a manager or a match. The index is held
// below both FCount and the real size of FItems, and empty slots are skipped, so pred is only
// called on an existing NPC.
template <class Pred> Tzor_NPC* FirstNpc(Pred pred) {
    auto* npcs = find<Tzor_NPCManager>();
    if (!npcs) return nullptr;
    for (uint32_t i = 0; i < npcs->FCount && i < npcs->FItems.size(); ++i)
        if (Tzor_NPC* n = npcs->FItems[i].get(); n && pred(*n)) return n;
    return nullptr;
}

Tzor_NPC* FirstOfNumber(int32_t number) {
    return FirstNpc([number](const Tzor_NPC& n) { return n.FKind == number; });
}

// Stands the NPC at (x, y), its wandering centred there, shown or hidden.
void PlaceNpc(Tzor_NPC& n, int32_t x, int32_t y, uint8_t shown) {
    n.PlaceHome(x, y);
    n.SetShown(shown);
}

// The position of an entry in the table below is also its index in the player manager's
// EventNpcFlags, so reordering the table would assign the flags to other NPCs.
struct CityNpc {
    int32_t number, map;
};
// 59004 stands on map 1000 but is not switched.
constexpr std::array<CityNpc, 6> CityNpcs{{
    {59005, 4000}, {59006, 5000}, {59007, 6000}, {59008, 7000}, {59009, 8000}, {59010, 9151}}};

struct GroundPoint {
    int16_t x, y;
    uint8_t group;
};
// The message counts these points from 1, so number 5 is {860, 1420, 2}. The coordinates must
// equal an NPC's FX and FY exactly, or HandleMap2885Points finds nobody to show.
constexpr std::array<GroundPoint, 24> Map2885Points{{
    {200, 1740, 1},  {300, 1700, 1},  {40, 1640, 1},   {140, 1580, 1},  {860, 1420, 2},  {960, 1380, 2},
    {720, 1320, 2},  {840, 1260, 2},  {1600, 1160, 3}, {1640, 1280, 3}, {1860, 1420, 3}, {2080, 1380, 3},
    {480, 940, 4},   {700, 860, 4},   {480, 780, 4},   {260, 860, 4},   {620, 260, 5},   {380, 200, 5},
    {620, 120, 5},   {800, 200, 5},   {2020, 340, 6},  {1980, 320, 6},  {1940, 300, 6},  {1900, 280, 6}}};

struct MapPoint {
    int32_t map;
    int16_t x, y;
};
constexpr int32_t WanderingNpc = 60375;
// Also counted from 1, with 0 kept for "nowhere": number 7 is map 1301 at (1446, 450). A map
// appears here once at most.
constexpr std::array<MapPoint, 24> WanderingPoints{{
    {3301, 702, 808},   {3302, 171, 399},   {3303, 2234, 1250}, {3304, 1536, 594},  {3305, 1074, 410},
    {3307, 1322, 682},  {1301, 1446, 450},  {1302, 2200, 604},  {1303, 2189, 731},  {1304, 1033, 795},
    {1305, 2159, 639},  {1306, 268, 294},   {8101, 1396, 612},  {8102, 948, 930},   {8103, 1507, 889},
    {8104, 1003, 513},  {8105, 719, 673},   {8106, 1293, 103},  {2801, 3455, 2003}, {2802, 1686, 610},
    {2803, 834, 418},   {10702, 1536, 818}, {10703, 729, 455},  {10704, 1495, 765}}};

}  // namespace

// Closes the gap between the two number ranges: 59004 gives 4, 59011 gives 5 and 59024 gives 18.
// The numbers between, 59005..59010, are the city NPCs and have no place.
int32_t EventNpcPlace(int32_t number) {
    if (number >= 59000 && number <= 59004) return number - 59000;
    if (number >= 59011 && number <= 59024) return number - 59006;
    return -1;
}

std::string EventMapName(int32_t map) {
    static const std::array<const std::string*, 9> Cities{&"蝴蝶谷"_gbk, &"恒山"_gbk, &"崆峒"_gbk, &"衡山"_gbk, &"京城"_gbk,
                                                          &"西夏城"_gbk, &"泰山"_gbk, &"扬州"_gbk, &"辽国"_gbk};
    // The thousands pick the city, so 3000 and 3301 both give entry 2. The upper limit is 9000
    // itself, because the higher maps have names of their own in the switch.
    if (map >= 1000 && map <= 9000) return *Cities[static_cast<size_t>(map / 1000 - 1)];
    switch (map) {
        case 9151: return "大兴安岭"_gbk;
        case 9350: return "外国市集"_gbk;
        case 9351: return "大里城"_gbk;
        case 9352: return "回族市集"_gbk;
        default: return {};
    }
}

// Shifts a map's own coordinates by its offset in a larger plane: (100, 50) on map 4000 becomes
// (12900, 9650). Maps without a case, 1000 among them, keep their coordinates.
void EventWorldPoint(int32_t map, int32_t& x, int32_t& y) {
    switch (map) {
        case 2000: x += 12800; break;
        case 3000: y += 9600; break;
        case 4000:
            x += 12800;
            y += 9600;
            break;
        case 5000: x += 25600; break;
        default: break;
    }
}

void HandleEventNpcPoints(const std::string& body) {
    auto* players = find<Tzor_PlayerManager>();
    const int32_t ownMap = NpcOwnMap();
    // Nine bytes a record: i32 number, u16 x, u16 y and u8 action, where 1 makes the NPC appear
    // and 2 takes it away.
    for (size_t at = 1; at < body.size(); at += 9) {
        const int32_t number = bytes::GetI32(body, at);
        const uint16_t x = bytes::GetU16(body, at + 4), y = bytes::GetU16(body, at + 6);
        const uint8_t action = bytes::At(body, at + 8);
        // Only the event NPCs have a place: any other number is left alone rather than taking place 0.
        const int32_t place = EventNpcPlace(number);
        if (action == 2 && players && place >= 0)
            for (int32_t i = 0; i < EventSpotPlaces; ++i) {
                auto& spot = players->specialNpcPlaces[static_cast<size_t>(i)];
                // Number and position must both match, so a removal for an old point leaves a spot
                // that has since been filled with a newer one. This runs before the point lookup
                // below, because clearing needs no map.
                if (spot.kind == number && spot.x == x && spot.y == y) {
                    spot = {};
                    break;
                }
            }
        const auto point = TheEventNpcPoints().FindAt(x, y);
        if (!point) continue;
        // A number has one place, so a new appearance overwrites the previous spot of the same
        // NPC.
        if (action == 1 && players && place >= 0)
            players->specialNpcPlaces[static_cast<size_t>(place)] = {static_cast<uint16_t>(number), point->map, x, y};
        if (point->map == ownMap && (action == 1 || action == 2))
            if (Tzor_NPC* n = FirstOfNumber(number)) PlaceNpc(*n, x, y, action == 1 ? 1 : 0);
    }
}

void HandleCityNpcSwitch(const std::string& body) {
    const bool on = bytes::At(body, 0) == 20;
    auto* players = find<Tzor_PlayerManager>();
    const int32_t ownMap = NpcOwnMap();
    for (size_t at = 1; at < body.size(); at += 4) {
        const int32_t number = bytes::GetI32(body, at);
        for (size_t k = 0; k < CityNpcs.size(); ++k) {
            if (CityNpcs[k].number != number) continue;
            // The flag is kept for every map, the figure below is switched only on the own one:
            // 59006 sets flag 1 anywhere, but its NPC changes only on map 5000.
            if (players) players->EventNpcFlags[k] = on ? 1 : 0;
            if (ownMap == CityNpcs[k].map)
                if (Tzor_NPC* n = FirstOfNumber(number)) n->SetShown(on ? 1 : 0);
        }
    }
}

void HandleMap2885Points(const std::string& body) {
    Tzor_ControlEvents* events = ControlEvents();
    const bool here = NpcOwnMap() == 2885;
    // The message is a full list, not a change: counters and figures are reset first, and then the
    // listed points are filled in. A body with just the sub-code therefore clears everything.
    if (events) events->spotCounters.fill(0);
    if (here)
        if (auto* npcs = find<Tzor_NPCManager>())
            for (uint32_t i = 0; i < npcs->FCount && i < npcs->FItems.size(); ++i)
                if (Tzor_NPC* n = npcs->FItems[i].get(); n && n->FKind >= 56660 && n->FKind <= 56665) n->SetShown(0);
    for (size_t at = 1; at < body.size(); at += 3) {
        const uint8_t number = bytes::At(body, at);
        const uint16_t value = bytes::GetU16(body, at + 1);
        // A point the table does not hold has no value to set and no NPC to show.
        if (number < 1 || number > Map2885Points.size()) continue;
        // The counters are indexed by the number as sent, from 1, while the point table below
        // needs number - 1.
        if (events) events->spotCounters[number] = value;
        if (!here) continue;
        const GroundPoint& p = Map2885Points[number - 1u];
        if (Tzor_NPC* n = FirstNpc([&](const Tzor_NPC& c) { return c.FX == p.x && c.FY == p.y; })) n->SetShown(1);
    }
}

void HandleEventNpcNotice(const std::string& body) {
    const uint16_t number = bytes::GetU16(body, 1);
    const uint16_t map = bytes::GetU16(body, 3);
    const uint16_t rawX = bytes::GetU16(body, 5), rawY = bytes::GetU16(body, 7);
    const auto* role = find<Tzor_Role>();
    const bool gameMaster = role && role->gameMaster != 0;
    std::string debug;
    if (gameMaster)
        debug = "** " + std::to_string(map) + "-" + std::to_string(rawX) + "-" + std::to_string(rawY) + "**";
    // Widened to 32 bits before the map offset is added, since 65535 + 25600 would not fit the
    // message's 16. The debug text above keeps the raw values.
    int32_t x = rawX, y = rawY;
    EventWorldPoint(map, x, y);
    std::string name;
    if (const auto* npcs = find<Tzor_NpcData>()) name = npcs->FaceOf(number).name;
    // Only the name and the verb are limited, so a long NPC name cannot crowd out the map and
    // coordinates added afterwards.
    const std::string head = CutGbkWhole(name + " " + "出现在"_gbk, 27);
    notices::Notice(head + EventMapName(map) + std::to_string(x) + "," + std::to_string(y), 0);
    if (gameMaster) notices::Notice(debug, 1);
}

void HandleWanderingNpc(const std::string& body) {
    const uint8_t number = bytes::At(body, 1);
    if (number > WanderingPoints.size()) return;  // no such point: nothing to move
    Tzor_ControlEvents* events = ControlEvents();
    const int32_t ownMap = NpcOwnMap();
    if (events) events->eventNpcMap = 0;
    // Hides the figure first if the own map is one of its possible maps. Should the new point be
    // elsewhere, or the number be 0, it stays hidden; on the same map it is placed and shown again
    // below.
    for (const MapPoint& p : WanderingPoints)
        if (p.map == ownMap)
            if (Tzor_NPC* n = FirstOfNumber(WanderingNpc)) n->SetShown(0);
    if (number == 0) return;
    const MapPoint& p = WanderingPoints[number - 1u];
    if (p.map == ownMap)
        if (Tzor_NPC* n = FirstOfNumber(WanderingNpc)) PlaceNpc(*n, p.x, p.y, 1);
    if (events) events->eventNpcMap = p.map;
}
