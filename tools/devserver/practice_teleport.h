#pragma once
// The practice server's teleports, read with its own readers of the client's teleport requests (153):
// 31 remembers where the player stands (answered 185/31 with 1), 32 offers the remembered point (185/32:
// map, x, y; every character starts with one on map 2000), 34 casts (value 2: to the remembered point;
// 1 and 3: a famous place, which is map 2000, or 1000 for a player already there): the cast is shown to
// the caster and everyone else as 185/33 (id, action 2); the caster's release (33, or 30 for the far
// kinds) then moves it with a scene entry (8, then 49), and the others see it leave (5).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PracticeTeleportMove {
    uint16_t map = 0, x = 0, y = 0;
};

struct PracticeTeleportOutcome {
    std::vector<std::string> toSpeaker;  // type byte first
    std::vector<std::string> toOthers;
    std::optional<PracticeTeleportMove> move;  // the caster now stands there
    std::string log;  // empty: not a teleport request
};

class PracticeTeleports {
public:
    // A client message (type byte first) of the player standing at (scene, x, y).
    PracticeTeleportOutcome Answer(int32_t id, uint16_t scene, uint16_t x, uint16_t y, std::string_view message);

private:
    std::map<int32_t, PracticeTeleportMove> remembered_;
    std::map<int32_t, PracticeTeleportMove> casting_;  // where a cast in progress goes
};
