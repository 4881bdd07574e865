#pragma once
// Other characters of the practice start scene that walk on their own: each follows a loop of points at
// the normal speed, and every client in the scene is told where each one goes (type 6), as a real
// server tells the players around a walker.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PracticeWalker {
    int32_t id = 0;
    std::string name;  // UTF-8 here, GBK on the wire
    uint8_t figure = 0;
    std::vector<std::pair<uint16_t, uint16_t>> route;  // a loop of map points
    // Where the current leg started and ends, and when it started (ms).
    size_t leg = 0;
    int64_t legStart = 0;
};

// The walkers' part of the server: what a client in the start scene is told on entry and on every tick.
class PracticeWalkers {
public:
    // Speed level of the view entries: level 20 walks 260 pixels per 2000 ms.
    static constexpr uint8_t SpeedLevel = 20;
    static constexpr int32_t PixelsPer2000Ms = 260;

    PracticeWalkers();
    // Type 48: every walker (i32 id, u16 map, the 90-byte view entry) standing where it is at `nowMs`.
    std::string InViewMessage(uint16_t map, int64_t nowMs) const;
    // Type 6 with every walker's current leg, from where it is now: what a client that has just come into
    // view is told.
    std::string CurrentMoves(int64_t nowMs) const;
    // Type 6 with one 12-byte entry per walker whose leg ended by `nowMs` and that starts its next one;
    // empty when none did.
    std::string Step(int64_t nowMs);
    // A walker's position at the time.
    std::pair<uint16_t, uint16_t> Position(const PracticeWalker& w, int64_t nowMs) const;
    const std::vector<PracticeWalker>& Walkers() const { return walkers_; }

private:
    int64_t LegMs(const PracticeWalker& w) const;
    std::vector<PracticeWalker> walkers_;
};

// The 90-byte view entry of a standing character.
std::string ViewEntryBytes(uint16_t x, uint16_t y, uint8_t direction, const std::string& gbkName, uint8_t figure,
                           uint8_t speedLevel);
