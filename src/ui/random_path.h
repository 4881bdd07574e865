#pragma once
// A point wandering at constant speed over a fixed graph of 16 nodes, choosing its way at random at every
// node (never back, except at the dead end), with a two-frame phase that flips every quarter second.
// Windows step it once a frame and draw a small figure at the point plus their own offset.
#include <array>
#include <cstdint>

class Tzor_RandomPath {
public:
    struct Node {
        int32_t neighbourCount = 0;
        int32_t x = 0, y = 0;
        std::array<int32_t, 4> neighbours{};
    };
    static constexpr int32_t NodeCount = 16;
    static constexpr uint32_t PhaseMs = 250;

    Tzor_RandomPath();

    void StartAtRandomNode();
    void Step();
    void ChooseNext();
    void GetPosition(int32_t& outX, int32_t& outY) const {
        outX = x;
        outY = y;
    }

    int32_t target = 0;
    int32_t from = 0;
    int32_t x = 0, y = 0;
    int32_t nodeCount = NodeCount;
    std::array<Node, NodeCount> nodes{};
    float speed = 0;  // pixels per millisecond
    uint32_t legStart = 0;
    uint32_t lastPhaseFlip = 0;
    int32_t phase = 0;
};
