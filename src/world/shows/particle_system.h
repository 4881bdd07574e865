#pragma once
// The rocket fireworks over the map: rockets wait for their launch, rise, burst into a shell that keeps
// throwing sparks for four seconds, and the sparks fly out, fall and fade. All particles live in one pool
// of fixed nodes linked in drawing order; a dead particle's node goes back to the pool, so a frame never
// allocates once the pool has grown to its working size. Each update also notes, in drawing order, where
// every spark and shell lands, so drawing walks that packed list instead of the nodes.
//
// World space: x is the map's x, y twice the map's y (the ground seen at a slant), z the height, negative
// upwards. Time runs in 10-ms units of the frame tick.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/shows/show_cells.h"

namespace platform {
class Surface;
}
class ShowRandom;

struct FireParticle {
    enum State : uint16_t { Spark1 = 1, Spark4 = 4, Rising = 5, Shell = 6, Waiting = 7 };
    uint16_t pictureSet = 0;  // sparks: the colour 1..5 of the rocket that threw them
    uint16_t row = 0;         // rockets and shells: the colour 1..5; sparks: the row 0..12 of the picture
    uint16_t state = 0;       // 1..4 a spark of that burst kind, 5 rising, 6 burst shell, 7 waiting
    uint16_t burstKind = 0;   // 1..4
    float x = 0, y = 0, z = 0;
    float fallSpeed = 0;  // a spark's current vertical speed
    float originX = 0, originY = 0, originZ = 0;
    float vx = 0, vy = 0, vz = 0;  // per time unit
    double stateTime = 0;          // time units
    double age = 0;                // sparks: age in 100-ms steps; shells: the time of the burst
    float burstHeight = 0;
    // The next particle is the system's to keep (TParticleSystem's links), beside the particles.
};

class TParticleSystem {
public:
    static constexpr int32_t Capacity = 5000;
    static constexpr float FloorHeight = -100.0f;
    static constexpr float RocketBurstHeight = -250.0f;
    static constexpr int32_t SparksPerEmission = 50;

    explicit TParticleSystem(ShowRandom& random);
    TParticleSystem();
    ~TParticleSystem();

    // The frame tick in time units.
    static double Now(uint32_t tick) { return tick / 10.0; }
    // A world point's map pixel, and the ground point under a map pixel.
    static void Project(float x, float y, float z, float& mx, float& my) {
        mx = x;
        my = 0.5f * y + 0.866f * z;
    }

    // `count` rockets spread over area 0 (400 × 150) or 1 (800 × 400) around the map point, launched
    // 2 s apart from `tick` on. Another area index is taken as 0; a count below 1 launches nothing.
    void Burst(int32_t mapX, int32_t mapY, int32_t area, int32_t count, uint32_t tick);
    // A waiting rocket; nothing when the list is full.
    void AddRocket(uint16_t colour, uint16_t burstKind, float gx, float gy, float gz, double start, float burstHeight);
    // One physics step of every particle.
    void Update(uint32_t tick);
    // Sparks and shells at their projected points minus the view's corner; then the text fireworks.
    void Draw(int32_t viewLeft, int32_t viewTop, uint32_t tick, platform::Surface& back);
    void Clear();

    int32_t Count() const { return count_; }
    // Walks the particles in drawing order (tests and the benchmark look at them).
    template <class F> void ForEach(F f) const {
        for (int32_t i = head_; i >= 0; i = links_[static_cast<size_t>(i)]) f(nodes_[static_cast<size_t>(i)]);
    }
    // The node count the pool has grown to (it never shrinks).
    size_t PoolSize() const { return nodes_.size(); }

private:
    // Where a spark or a shell is drawn: its projected map pixel, rounded, at the cell's top-left corner.
    // No byte-wide fields: a store through a char type may alias anything, so the update would read the
    // system's own members and the node in hand again after noting each spark.
    struct DrawItem {
        int32_t x = 0, y = 0;
        int16_t set = 0;  // the spark strip 0..4, or ShellItem
        uint16_t column = 0, row = 0;
    };
    static constexpr int16_t ShellItem = -1;
    void NoteSpark(float x, float y, float z, uint16_t pictureSet, double age, uint16_t row);
    void NoteShell(const FireParticle& p);

    int32_t TakeNode();
    void ReleaseNode(int32_t index);
    // 50 sparks linked after `after`; returns the last one linked (or `after` when none).
    int32_t Emit(const FireParticle& shell, int32_t after, double now);

    ShowRandom* random_;
    std::vector<FireParticle> nodes_;
    // links_[i]: the node after node i in drawing order (or in the free list), -1 at the end. Kept apart
    // from the 72-byte nodes, the chain of 5,000 links fits a few cache lines, so the update can walk it
    // ahead and fetch the nodes it will reach instead of waiting on each one in turn.
    std::vector<int32_t> links_;
    int32_t free_ = -1;
    int32_t head_ = -1, tail_ = -1;
    int32_t count_ = 0;
    std::vector<DrawItem> drawItems_;  // the first drawCount_ hold this frame's
    size_t drawCount_ = 0;
    std::vector<double> shellBursts_;  // the burst time of each shell in drawItems_, in order
    std::array<std::array<float, 2>, 360> directions_{};
    // The five spark strips and the burst frames, drawn cell by cell.
    std::array<ShowCellSheet, 5> sparkSheets_;
    ShowCellSheet shellSheet_;
};
