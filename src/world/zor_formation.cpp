/*
 * Works out where the members of a walking group stand relative to their leader and hands the
 * places to Tzor_MsgSender. A walk uses direction-dependent tables chosen by scene kind and member
 * count; a stop or a scene change uses a small ring that ignores direction. In both cases
 * FormationMembers first strips the leader, and a member's position in that list decides its slot.
 * The functions taking a Tzor_Group do the work, while the own-group functions at the end find the
 * group the own character leads and pass it on. Managers are looked up with find on each call and
 * may be absent, so no state is kept here between calls.
 */
#include "world/zor_formation.h"

#include "base/errors.h"
#include "base/global.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// [n - 1][direction][slot - 1]; rows with fewer slots end in zeros.
constexpr FormationOffset WorldFormation[6][8][6] = {
    {
        {{0, 45}},
        {{34, 34}},
        {{45, 0}},
        {{34, -34}},
        {{0, -45}},
        {{-34, -34}},
        {{-45, 0}},
        {{-34, 34}},
    },
    {
        {{-22, 38}, {22, 38}},
        {{15, 35}, {42, 15}},
        {{37, 23}, {30, -18}},
        {{42, -15}, {15, -23}},
        {{22, -38}, {-22, -38}},
        {{-15, -35}, {-42, -15}},
        {{-30, -18}, {-38, 22}},
        {{-42, 15}, {-15, 35}},
    },
    {
        {{-38, 38}, {0, 38}, {38, 38}},
        {{7, 45}, {30, 30}, {45, 7}},
        {{44, 24}, {38, -3}, {33, -19}},
        {{45, -7}, {30, -30}, {7, -45}},
        {{38, -38}, {0, -38}, {-38, -38}},
        {{-7, -45}, {-30, -30}, {-45, -7}},
        {{-33, -19}, {-38, -3}, {-38, 24}},
        {{-45, 7}, {-30, 30}, {-7, 45}},
    },
    {
        {{-22, 38}, {22, 38}, {-22, 75}, {22, 75}},
        {{15, 35}, {42, 15}, {44, 60}, {70, 40}},
        {{38, 22}, {30, -18}, {73, 25}, {64, -16}},
        {{42, -15}, {15, -35}, {70, -40}, {44, -60}},
        {{-22, -38}, {22, -38}, {-22, -75}, {22, -75}},
        {{-42, -15}, {-15, -35}, {-70, -40}, {-44, -60}},
        {{-38, 22}, {-30, -18}, {-71, 25}, {-71, -15}},
        {{-42, 15}, {-15, 35}, {-70, 40}, {-44, 60}},
    },
    {
        {{-22, 38}, {22, 38}, {-38, 75}, {0, 75}, {38, 75}},
        {{15, 35}, {42, 15}, {36, 74}, {58, 56}, {75, 33}},
        {{38, 22}, {30, -18}, {75, 27}, {74, 0}, {68, -16}},
        {{42, -16}, {15, -35}, {75, -33}, {59, -55}, {36, -74}},
        {{22, -38}, {-22, -38}, {38, -75}, {0, -75}, {-38, -75}},
        {{-15, -35}, {-42, -15}, {-36, -74}, {-59, -55}, {-75, -33}},
        {{-30, -18}, {-38, 22}, {-67, -17}, {-74, 0}, {-75, 27}},
        {{-42, 15}, {-15, 35}, {-75, 33}, {-59, 55}, {-36, 74}},
    },
    {
        {{-38, 38}, {0, 38}, {38, 38}, {-38, 75}, {0, 75}, {38, 75}},
        {{7, 45}, {30, 30}, {45, 7}, {37, 75}, {60, 60}, {74, 38}},
        {{41, 25}, {38, -3}, {33, -19}, {76, 21}, {74, -6}, {74, -22}},
        {{45, -7}, {30, -30}, {7, -45}, {75, -38}, {60, -60}, {38, -75}},
        {{38, -38}, {0, -38}, {-38, -38}, {38, -75}, {0, -78}, {-38, -75}},
        {{-7, -45}, {-30, -30}, {-45, -7}, {-38, -75}, {-60, -60}, {-75, -38}},
        {{-33, -23}, {-38, -3}, {-41, 25}, {-74, -22}, {-74, -6}, {-76, 22}},
        {{-45, 7}, {-30, 30}, {-7, 45}, {-75, 38}, {-60, 60}, {-38, 75}},
    },
};
// [n - 1][direction][slot - 1]; rows with fewer slots end in zeros.
constexpr FormationOffset InteriorFormation[6][8][6] = {
    {
        {{0, 60}},
        {{45, 45}},
        {{60, 0}},
        {{45, -45}},
        {{0, -60}},
        {{-45, -45}},
        {{-60, 0}},
        {{-45, 45}},
    },
    {
        {{-30, 50}, {30, 50}},
        {{20, 46}, {56, 20}},
        {{50, 30}, {40, -24}},
        {{56, -20}, {20, -46}},
        {{30, -50}, {-30, -50}},
        {{-20, -46}, {-56, -20}},
        {{-40, -24}, {-50, 30}},
        {{-56, 20}, {-20, 46}},
    },
    {
        {{-50, 50}, {0, 50}, {50, 50}},
        {{10, 60}, {40, 40}, {60, 10}},
        {{55, 33}, {50, -4}, {44, -26}},
        {{60, -10}, {40, -40}, {10, -60}},
        {{50, -50}, {0, -50}, {-50, -50}},
        {{-10, -60}, {-40, -40}, {-60, -10}},
        {{-44, -26}, {-50, -4}, {-55, 33}},
        {{-60, 10}, {-40, 40}, {-10, 60}},
    },
    {
        {{-30, 50}, {30, 50}, {-30, 100}, {30, 100}},
        {{20, 46}, {56, 20}, {58, 80}, {94, 54}},
        {{50, 30}, {40, -24}, {95, 33}, {85, -21}},
        {{56, -20}, {20, -46}, {94, -54}, {58, -80}},
        {{-30, -50}, {30, -50}, {-30, -100}, {30, -100}},
        {{-56, -20}, {-20, -46}, {-94, -54}, {-58, -80}},
        {{-50, 30}, {-40, -24}, {-95, 33}, {-85, -21}},
        {{-56, 20}, {-20, 46}, {-94, 54}, {-58, 80}},
    },
    {
        {{-30, 50}, {30, 50}, {-50, 100}, {0, 100}, {50, 100}},
        {{20, 46}, {56, 20}, {48, 94}, {78, 74}, {98, 44}},
        {{50, 30}, {40, -24}, {100, 36}, {95, -1}, {89, -23}},
        {{56, -20}, {20, -46}, {98, -44}, {78, -74}, {48, -94}},
        {{30, -50}, {-30, -50}, {50, -100}, {0, -100}, {-50, -100}},
        {{-20, -46}, {-56, -20}, {-48, -94}, {-78, -74}, {-98, -44}},
        {{-40, -24}, {-50, 30}, {-89, -23}, {-95, -1}, {-100, 36}},
        {{-56, 20}, {-20, 46}, {-98, 44}, {-78, 74}, {-48, 94}},
    },
    {
        {{-50, 50}, {0, 50}, {50, 50}, {-50, 100}, {0, 100}, {50, 100}},
        {{10, 60}, {40, 40}, {60, 10}, {50, 100}, {80, 80}, {100, 50}},
        {{55, 33}, {50, -4}, {44, -26}, {105, 29}, {100, -8}, {94, -30}},
        {{60, -10}, {40, -40}, {10, -60}, {100, -50}, {80, -80}, {50, -100}},
        {{50, -50}, {0, -50}, {-50, -50}, {50, -100}, {0, -100}, {-50, -100}},
        {{-10, -60}, {-40, -40}, {-60, -10}, {-50, -100}, {-80, -80}, {-100, -50}},
        {{-44, -26}, {-50, -4}, {-55, 33}, {-94, -30}, {-100, -8}, {-105, 29}},
        {{-60, 10}, {-40, 40}, {-10, 60}, {-100, 50}, {-80, 80}, {-50, 100}},
    },
};

// Indexed by slot - 1. The offsets come in opposite pairs, so an even number of members stays
// centred on the leader, and none lies more than 8 away on either axis.
constexpr FormationOffset FormationRing[6] = {{8, 0}, {-8, 0}, {4, 6}, {-4, -6}, {-4, 6}, {4, -6}};

// A place coordinate: below the map's edge it is the edge; beyond 16 bits it cannot be sent.
uint16_t FormationCoordinate(int32_t v) {
    if (v < 0) return 0;
    // Tested before the cast, which would wrap: 65540 would turn into 4, at the far side of the
    // map.
    if (v > 65535) throw RangeError("formation place beyond 65535");
    return static_cast<uint16_t>(v);
}

// Unlike FormationCoordinate this does not pull a negative value up to 0 but throws. With the
// leader at x = 5, slot 2 gives 5 - 8 = -3 and raises the error.
uint16_t RingCoordinate(int32_t v) {
    if (v < 0 || v > 65535) throw RangeError("group place outside 0..65535");
    return static_cast<uint16_t>(v);
}

}  // namespace

// n and k count from 1, direction runs 0..7. For scene kind 0, n = 2, direction 0 and k = 2 the
// entry is WorldFormation[1][0][1], which is {22, 38}.
std::optional<FormationOffset> FormationSlot(uint8_t sceneKind, int32_t n, int32_t direction, int32_t k) {
    // The k > n test keeps the zero padding of short rows from being read as an offset, which
    // would put a member on the leader's own spot. The lower bounds must be tested before the
    // casts below, where 0 - 1 would become a huge index.
    if (n < 1 || n > 6 || direction < 0 || direction > 7 || k < 1 || k > n) return std::nullopt;
    const size_t a = static_cast<size_t>(n - 1), d = static_cast<size_t>(direction), s = static_cast<size_t>(k - 1);
    if (sceneKind == 0) return WorldFormation[a][d][s];
    // These kinds share the wider table: a single member stands 60 behind in direction 0 instead
    // of 45.
    if (sceneKind == 1 || sceneKind == 6 || sceneKind == 8) return InteriorFormation[a][d][s];
    return std::nullopt;
}

std::optional<FormationOffset> RingSlot(int32_t k) {
    if (k < 1 || k > 6) return std::nullopt;
    return FormationRing[static_cast<size_t>(k - 1)];
}

// Keeps the order of group.members, so a member's slot can change when someone ahead of it leaves.
std::vector<int32_t> FormationMembers(const Tzor_Group& group) {
    std::vector<int32_t> out;
    for (int32_t id : group.members)
        if (id != group.leaderId) out.push_back(id);
    return out;
}

// Member k takes slot k of the layout for exactly n members. A null map is allowed and leaves the
// places as the table gives them, apart from the limits of FormationCoordinate.
std::vector<Tzor_MsgSender::GroupMember> FormationPlaces(const std::vector<int32_t>& members, uint8_t sceneKind,
                                                         int32_t destX, int32_t destY, uint8_t direction,
                                                         Tzor_MapCtrl* map) {
    const bool building = sceneKind == 6 || sceneKind == 8;
    // In a building the destination itself is cast to 16 bits further down, so it has to fit
    // before any place is worked out.
    if (building && (destX < 0 || destX > 65535 || destY < 0 || destY > 65535))
        throw RangeError("leader's destination beyond 16 bits");
    std::vector<Tzor_MsgSender::GroupMember> out;
    const int32_t n = static_cast<int32_t>(members.size());
    for (int32_t k = 1; k <= n; ++k) {
        const auto offset = FormationSlot(sceneKind, n, direction, k);
        // The full count goes into each lookup, so seven members fail at k = 1 and the result is
        // empty, not the first six. A scene kind without a table ends the same way.
        if (!offset) break;
        // With one member, world scene, direction 4 and destination (100, 20), the offset {0, -45}
        // gives (100, -25), which becomes (100, 0).
        uint16_t px = FormationCoordinate(destX + offset->dx), py = FormationCoordinate(destY + offset->dy);
        if (map) {
            // Kind 1 takes the second branch although it uses the interior table, because building
            // covers only 6 and 8.
            if (building)
                map->KeepReachableInBuilding(px, py, static_cast<uint16_t>(destX), static_cast<uint16_t>(destY));
            else
                map->ReserveCellNear(px, py, 50);
        }
        out.push_back({members[static_cast<size_t>(k - 1)], px, py});
    }
    return out;
}

// The map is not consulted. Three members around (200, 300) get (208, 300), (192, 300) and (204,
// 306).
std::vector<Tzor_MsgSender::GroupMember> RingPlaces(const std::vector<int32_t>& members, int32_t x, int32_t y) {
    std::vector<Tzor_MsgSender::GroupMember> out;
    for (size_t i = 0; i < members.size(); ++i) {
        const auto offset = RingSlot(static_cast<int32_t>(i + 1));
        // A seventh member raises an error here, whereas FormationPlaces answers too large a group
        // with an empty list.
        if (!offset) throw RangeError("walking group of more than 6");
        out.push_back({members[i], RingCoordinate(x + offset->dx), RingCoordinate(y + offset->dy)});
    }
    return out;
}

void WalkGroupInFormation(Tzor_Group& group, int32_t x, int32_t y, uint8_t sceneKind) {
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* leader = men ? men->FindMan(group.leaderId) : nullptr;
    if (!leader) return;
    // Must come before FormationPlaces, which is given the destination and direction the leader
    // holds after this call, not the x and y passed in.
    leader->WalkTo(x, y);
    auto* map = find<Tzor_MapCtrl>();
    const bool building = sceneKind == 6 || sceneKind == 8;
    // Built once per walk, ahead of the ReserveCellNear calls in FormationPlaces; buildings go
    // through KeepReachableInBuilding instead.
    if (map && !building) map->BuildWalkGridAroundOwn();
    const std::vector<int32_t> members = FormationMembers(group);
    if (members.empty()) return;
    const auto places = FormationPlaces(members, sceneKind, leader->destX, leader->destY, leader->direction, map);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGroupFormation(places);
}

// The leader's position is sent along with the ring and has to fit 16 bits too. A leader without
// members sends nothing.
void ReportGroupStop(const Tzor_Group& group, int32_t x, int32_t y, uint8_t direction) {
    const std::vector<int32_t> members = FormationMembers(group);
    if (members.empty()) return;
    const auto places = RingPlaces(members, x, y);
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendGroupWalk(RingCoordinate(x), RingCoordinate(y), direction, places);
}

// x and y serve only as the centre of the ring; the message carries the map, the direction and the
// members' places, not the leader's position.
void SendGroupChangeScene(const Tzor_Group& group, uint16_t map, int32_t x, int32_t y, uint8_t direction) {
    const std::vector<int32_t> members = FormationMembers(group);
    if (members.empty()) return;
    const auto places = RingPlaces(members, x, y);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGroupSceneChange(map, direction, places);
}

void SendGroupSdChangeScene(const Tzor_Group& group, uint16_t map, int32_t x, int32_t y, uint8_t direction) {
    const std::vector<int32_t> members = FormationMembers(group);
    if (members.empty()) return;
    const auto places = RingPlaces(members, x, y);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGroupSceneChangeSd(map, direction, places);
}

namespace {

// The group the own character leads, null when it leads none.
Tzor_Group* FormationOwnGroup() {
    auto* men = find<Tzor_ManManager>();
    auto* groups = find<Tzor_GroupManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // A character who is merely a member has another id in groupLeader and gets null, so only a
    // leader moves or reports a group.
    if (!own || !groups || own->groupLeader != own->id) return nullptr;
    return groups->GetGroup(groups->IndexOfGroup(own->id));
}

uint8_t FormationSceneKind() {
    const auto* scene = find<Tzor_SceneCtrl>();
    // Without a scene controller the kind is 0, which selects the world table.
    return scene ? scene->sceneKind : 0;
}

}  // namespace

void WalkOwnGroup(int32_t x, int32_t y) {
    Tzor_Group* group = FormationOwnGroup();
    auto* men = find<Tzor_ManManager>();
    // Someone who leads no group, plain members included, walks alone and no formation is sent.
    if (!group) {
        if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr) own->WalkTo(x, y);
        return;
    }
    WalkGroupInFormation(*group, x, y, FormationSceneKind());
}

// True means the own character leads a group with at least one other member. It does not prove
// that a message went out, since a missing sender is passed over silently.
bool ReportOwnGroupStop(int32_t x, int32_t y, uint8_t direction) {
    const Tzor_Group* group = FormationOwnGroup();
    if (!group || FormationMembers(*group).empty()) return false;
    ReportGroupStop(*group, x, y, direction);
    return true;
}

void SendOwnGroupChangeScene(uint16_t map, int32_t x, int32_t y, uint8_t direction, bool viaStage) {
    const Tzor_Group* group = FormationOwnGroup();
    // Nothing is sent for a character who leads no group, and the caller is not told.
    if (!group) return;
    if (viaStage) SendGroupSdChangeScene(*group, map, x, y, direction);
    else SendGroupChangeScene(*group, map, x, y, direction);
}
