/*
 * Moves a point along the links of a fixed graph, placing it by the time elapsed since the current
 * leg began and not by adding up steps. StartAtRandomNode sets both ends of the first leg and its
 * clock. Step then reads FrameTick, and on arrival hands over to ChooseNext, which makes the
 * reached node the new start and draws the next target.
 */
#include "ui/random_path.h"

#include <cmath>

#include "base/frametick.h"
#include "base/random.h"

namespace {
// Links are entered at both ends (0 lists 1, and 1 lists 0). ChooseNext relies on this when it
// looks up the node it came from.
constexpr Tzor_RandomPath::Node RandomPathGraph[Tzor_RandomPath::NodeCount] = {
    {1, 43, 15, {1}},          {4, 43, 33, {0, 2, 3, 4}}, {2, 23, 39, {1, 6}},      {4, 49, 41, {1, 4, 5, 7}},
    {3, 63, 37, {1, 3, 8}},    {2, 32, 47, {3, 6}},       {3, 17, 57, {2, 5, 9}},   {3, 44, 58, {3, 9, 10}},
    {3, 67, 58, {4, 10, 13}},  {4, 28, 64, {6, 7, 11, 12}}, {3, 57, 65, {7, 8, 12}}, {2, 16, 73, {9, 14}},
    {2, 44, 70, {9, 10}},      {3, 71, 73, {8, 14, 15}},  {3, 44, 85, {11, 13, 15}}, {2, 66, 87, {13, 14}},
};
}  // namespace

Tzor_RandomPath::Tzor_RandomPath() {
    for (int32_t i = 0; i < NodeCount; ++i) nodes[static_cast<size_t>(i)] = RandomPathGraph[i];
}

void Tzor_RandomPath::StartAtRandomNode() {
    from = static_cast<int32_t>(ClientRandom(NodeCount));
    const Node& n = nodes[static_cast<size_t>(from)];
    target = n.neighbours[ClientRandom(static_cast<uint32_t>(n.neighbourCount))];
    x = n.x;
    y = n.y;
    legStart = FrameTick;
    lastPhaseFlip = FrameTick;
}

void Tzor_RandomPath::Step() {
    const Node& a = nodes[static_cast<size_t>(from)];
    const Node& b = nodes[static_cast<size_t>(target)];
    const float t = static_cast<float>(FrameTick - legStart);
    const float dx = static_cast<float>(b.x - a.x), dy = static_cast<float>(b.y - a.y);
    const float d = std::sqrt(dx * dx + dy * dy);
    const float ox = d > 0 ? dx * speed * t / d : 0;
    const float oy = d > 0 ? dy * speed * t / d : 0;
    // Underway while either axis is short of its end. From node 0 (43,15) to node 1 (43,33) at
    // speed 0.01, 1000 ms give oy = 10 and y = 25. An overshoot lands exactly on the node.
    const bool underway = (dx > 0 && ox < dx) || (dx < 0 && ox > dx) || (dy > 0 && oy < dy) || (dy < 0 && oy > dy);
    if (underway) {
        x = a.x + static_cast<int32_t>(std::lround(ox));
        y = a.y + static_cast<int32_t>(std::lround(oy));
    } else {
        x = b.x;
        y = b.y;
        ChooseNext();
    }
    if (FrameTick - lastPhaseFlip > PhaseMs) {
        lastPhaseFlip = FrameTick;
        phase = 1 - phase;
    }
}

void Tzor_RandomPath::ChooseNext() {
    legStart = FrameTick;
    const int32_t n = target, p = from;
    const Node& node = nodes[static_cast<size_t>(n)];
    int32_t i = 0;
    while (i < node.neighbourCount && node.neighbours[static_cast<size_t>(i)] != p) ++i;
    from = n;
    switch (node.neighbourCount) {
        case 1: target = p; break;
        case 2: target = node.neighbours[0] == p ? node.neighbours[1] : node.neighbours[0]; break;
        // Skips slot i, the way back: with i = 2 the sum is 3 or 4, so slot 0 or 1.
        case 3: target = node.neighbours[(ClientRandom(2) + i + 1) % 3]; break;
        default: target = node.neighbours[(ClientRandom(3) + i + 1) % 4]; break;
    }
}
