#pragma once
// Where the members of a walking group go when its leader walks, stops or changes scene: the
// formation places behind the leader's destination (one table for the open world, one for interiors,
// houses and headquarters) and the small ring around a point, reported to the server, which moves the
// members. The members themselves are not moved here.
#include <cstdint>
#include <optional>
#include <vector>

#include "net/msgsender.h"

class Tzor_Group;
class Tzor_MapCtrl;

struct FormationOffset {
    int16_t dx = 0, dy = 0;
    bool operator==(const FormationOffset&) const = default;
};

// Slot k (1..n) of n members (1..6) behind a leader facing the direction (0..7): the world table for
// scene kind 0, the interior table for kinds 1, 6 and 8; nothing for any other kind or index.
std::optional<FormationOffset> FormationSlot(uint8_t sceneKind, int32_t n, int32_t direction, int32_t k);
// The ring around a stopping point or a scene-change target, member k = 1..6; nothing outside.
std::optional<FormationOffset> RingSlot(int32_t k);

// The characters that take places: the group's members in joining order, its leader left out.
std::vector<int32_t> FormationMembers(const Tzor_Group& group);

// The walk places around the leader's destination. Kinds 0 and 1 reserve each place on the walk grid
// so that later members avoid it; kinds 6 and 8 keep each place reachable from the destination. A
// negative coordinate becomes 0; one above 65535 (or, in a building, a destination outside 16 bits) is
// a RangeError. Without a map the places stay as the table gives them.
std::vector<Tzor_MsgSender::GroupMember> FormationPlaces(const std::vector<int32_t>& members, uint8_t sceneKind,
                                                         int32_t destX, int32_t destY, uint8_t direction,
                                                         Tzor_MapCtrl* map);
// The ring places around (x, y); a coordinate outside 0..65535 is a RangeError.
std::vector<Tzor_MsgSender::GroupMember> RingPlaces(const std::vector<int32_t>& members, int32_t x, int32_t y);

// The own group's walk: the leader walks to (x, y) and, when it has members, their places go out as
// message 46 (kinds 0 and 1 rebuild the walk grid around the own character first).
void WalkGroupInFormation(Tzor_Group& group, int32_t x, int32_t y, uint8_t sceneKind);
// The leader stopped: the stop request [7][2] with the members' ring places; nothing without members.
void ReportGroupStop(const Tzor_Group& group, int32_t x, int32_t y, uint8_t direction);
// The leader changes scene: the group scene change with the members' ring places around the target.
void SendGroupChangeScene(const Tzor_Group& group, uint16_t map, int32_t x, int32_t y, uint8_t direction);
// The same report built by the stage controller's builder, sent after the stage's own request.
void SendGroupSdChangeScene(const Tzor_Group& group, uint16_t map, int32_t x, int32_t y, uint8_t direction);

// The own character's walk when it leads a group (alone it just walks).
void WalkOwnGroup(int32_t x, int32_t y);
// The own character stopped: true when it leads a group with members and their stop went out.
bool ReportOwnGroupStop(int32_t x, int32_t y, uint8_t direction);
// The own character asked to change scene: when it leads a group with members, their ring places
// around the target follow the request, by the stage's builder when the stage sent it.
void SendOwnGroupChangeScene(uint16_t map, int32_t x, int32_t y, uint8_t direction, bool viaStage);
