// Rockets, burst shells and sparks in a pooled, singly linked list.
#include "world/shows/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "world/shows/char_fire.h"
#include "world/shows/show_random.h"

namespace {

constexpr double ShellStepUnits = 20.0;    // a shell throws sparks every 200 ms
constexpr double ShellLifeUnits = 400.0;   // and burns out 4 s after its burst
constexpr double LaunchStepUnits = 200.0;  // rockets of one burst go up 2 s apart
constexpr float Gravity = 0.008f;
constexpr float RocketRise = -10.0f;
constexpr float SparkLifeSteps = 20.0f;
constexpr std::array<float, 4> KindSpeed = {0.5f, 0.6f, 0.7f, 0.8f};
constexpr std::array<const char*, 5> SparkPictures = {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006"};
constexpr const char* ShellPicture = "cfb002";

// Nearest integer, halves to even (the current rounding mode, as lrint); one instruction where the
// library call would cost as much as drawing a spark. Held within ±2^28, far off any screen, so that
// taking the view's corner off cannot overflow; the point is held there before it is converted (two
// instructions, where holding the converted number takes six), and not a number goes to the far left.
inline int32_t PsRound(float v) {
    constexpr float Far = 268'435'456.0f;  // 2^28
    v = std::min(std::max(-Far, v), Far);
#if defined(__SSE__)
    return _mm_cvtss_si32(_mm_set_ss(v));
#else
    return static_cast<int32_t>(std::lrint(v));
#endif
}

float PsUnitRandom(ShowRandom& r) { return static_cast<float>(r.Next(65536)) / 65536.0f; }

}  // namespace

TParticleSystem::TParticleSystem() : TParticleSystem(TheShowRandom()) {}

TParticleSystem::TParticleSystem(ShowRandom& random) : random_(&random) {
    for (size_t i = 0; i < directions_.size(); ++i) {
        const double a = 2.0 * std::numbers::pi * static_cast<double>(i) / 360.0;
        directions_[i] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
    }
    // A few more than the capacity: an emission at capacity still adds its one spark.
    nodes_.reserve(static_cast<size_t>(Capacity) + 256);
    links_.reserve(static_cast<size_t>(Capacity) + 256);
    drawItems_.resize(static_cast<size_t>(Capacity) + 256);
}

TParticleSystem::~TParticleSystem() { forget<TParticleSystem>(this); }

int32_t TParticleSystem::TakeNode() {
    int32_t index = free_;
    if (index >= 0) {
        free_ = links_[static_cast<size_t>(index)];
        nodes_[static_cast<size_t>(index)] = FireParticle{};
        links_[static_cast<size_t>(index)] = -1;
    } else {
        index = static_cast<int32_t>(nodes_.size());
        nodes_.emplace_back();
        links_.push_back(-1);
    }
    return index;
}

void TParticleSystem::ReleaseNode(int32_t index) {
    links_[static_cast<size_t>(index)] = free_;
    free_ = index;
    --count_;
}

void TParticleSystem::AddRocket(uint16_t colour, uint16_t burstKind, float gx, float gy, float gz, double start,
                                float burstHeight) {
    if (count_ >= Capacity) return;
    const int32_t index = TakeNode();
    FireParticle& p = nodes_[static_cast<size_t>(index)];
    p.state = FireParticle::Waiting;
    p.row = colour;
    p.burstKind = burstKind;
    p.originX = gx;
    p.originY = gy;
    p.originZ = gz;
    p.x = gx;
    p.y = gy;
    p.z = gz;
    p.vz = RocketRise;
    p.stateTime = start;
    p.burstHeight = burstHeight;
    if (tail_ >= 0) links_[static_cast<size_t>(tail_)] = index;
    else head_ = index;
    tail_ = index;
    ++count_;
}

void TParticleSystem::Burst(int32_t mapX, int32_t mapY, int32_t area, int32_t count, uint32_t tick) {
    const float width = area == 1 ? 800.0f : 400.0f, depth = area == 1 ? 400.0f : 150.0f;
    const float cornerX = static_cast<float>(mapX) - width / 2, cornerY = 2.0f * static_cast<float>(mapY) - depth / 2;
    const double now = Now(tick);
    for (int32_t j = 1; j <= count; ++j) {
        const auto colour = static_cast<uint16_t>(j % 5 + 1), kind = static_cast<uint16_t>(j % 4 + 1);
        const auto cell = static_cast<int32_t>(random_->Next(18));
        const float px = cornerX + static_cast<float>(cell % 6) * width / 6 + 10.0f * PsUnitRandom(*random_);
        const float py = cornerY + static_cast<float>(cell / 6) * depth / 3 + 10.0f * PsUnitRandom(*random_);
        AddRocket(colour, kind, px, py, 0.0f, now + LaunchStepUnits * (j - 1), RocketBurstHeight);
    }
}

inline void TParticleSystem::NoteSpark(float x, float y, float z, uint16_t pictureSet, double age, uint16_t row) {
    if (pictureSet < 1 || pictureSet > 5) return;
    if (drawCount_ == drawItems_.size()) drawItems_.resize(drawItems_.size() * 2 + 64);
    DrawItem& d = drawItems_[drawCount_++];
    float mx = 0, my = 0;
    Project(x, y, z, mx, my);
    d.x = PsRound(mx) - 6;
    d.y = PsRound(my) - 6;
    d.set = static_cast<int16_t>(pictureSet - 1);
    d.column = static_cast<uint16_t>(std::min(static_cast<int32_t>(age), 19));
    d.row = std::min<uint16_t>(row, 255);
}

void TParticleSystem::NoteShell(const FireParticle& p) {
    if (drawCount_ == drawItems_.size()) drawItems_.resize(drawItems_.size() * 2 + 64);
    DrawItem& d = drawItems_[drawCount_++];
    float mx = 0, my = 0;
    Project(p.x, p.y, p.z, mx, my);
    d.x = PsRound(mx) - 18;
    d.y = PsRound(my) - 18;
    d.set = ShellItem;
    shellBursts_.push_back(p.age);
}

int32_t TParticleSystem::Emit(const FireParticle& shell, int32_t after, double now) {
    const uint16_t kind = shell.burstKind >= 1 && shell.burstKind <= 4 ? shell.burstKind : 1;
    const float f = KindSpeed[kind - 1u];
    // The shell's fields are copied first: a growing pool may move the node it lives in.
    const float ox = shell.originX, oy = shell.originY, oz = shell.burstHeight;
    const uint16_t colour = shell.row;
    int32_t previous = after;
    for (int32_t i = 1; i <= SparksPerEmission; ++i) {
        const int32_t index = TakeNode();
        FireParticle& s = nodes_[static_cast<size_t>(index)];
        s.state = kind;
        s.burstKind = kind;
        s.stateTime = now;
        s.originX = s.x = ox;
        s.originY = s.y = oy;
        s.originZ = s.z = oz;
        s.row = static_cast<uint16_t>(i / 4);
        s.pictureSet = colour;
        const auto& d = directions_[random_->Next(360)];
        s.vx = d[0] * f;
        s.vy = d[1] * f;
        s.vz = -f;
        NoteSpark(ox, oy, oz, colour, 0.0, s.row);
        links_[static_cast<size_t>(index)] = links_[static_cast<size_t>(previous)];
        links_[static_cast<size_t>(previous)] = index;
        if (previous == tail_) tail_ = index;
        previous = index;
        ++count_;
        if (count_ >= Capacity) break;
    }
    return previous;
}

void TParticleSystem::Update(uint32_t tick) {
    const double now = Now(tick);
    drawCount_ = 0;
    shellBursts_.clear();
    int32_t previous = -1;
    int32_t i = head_;
    // The nodes lie about the pool in no order: a second walk along the links runs a few nodes ahead and
    // fetches each node it passes, so that node is at hand when the update reaches it. Nodes ahead are
    // neither unlinked nor relinked before the update reaches them, so that walk stays on the chain.
    constexpr int32_t FetchAhead = 8;
    int32_t ahead = head_;
    for (int32_t k = 0; k < FetchAhead && ahead >= 0; ++k) {
        __builtin_prefetch(&nodes_[static_cast<size_t>(ahead)]);
        ahead = links_[static_cast<size_t>(ahead)];
    }
    while (i >= 0) {
        bool removed = false, emits = false;
        int32_t lastThrown = -1;  // sparks thrown this step follow the shell and wait for the next update
        if (ahead >= 0) {
            __builtin_prefetch(&nodes_[static_cast<size_t>(ahead)]);
            ahead = links_[static_cast<size_t>(ahead)];
        }
        {
            FireParticle& p = nodes_[static_cast<size_t>(i)];
            if (p.state == FireParticle::Waiting && now > p.stateTime) {
                p.state = FireParticle::Rising;
                p.stateTime = now;
            }
        }
        FireParticle& p = nodes_[static_cast<size_t>(i)];
        const double t = now - p.stateTime;
        if (p.state == FireParticle::Rising) {
            p.z = static_cast<float>(p.originZ + p.vz * t);
            if (p.z < p.burstHeight) {
                p.state = FireParticle::Shell;
                p.stateTime = now;
                p.age = now;
                p.x = p.originX;
                p.y = p.originY;
                p.z = p.burstHeight;
                emits = true;
                NoteShell(p);  // a shell is drawn before the sparks it throws
            }
        } else if (p.state == FireParticle::Shell) {
            const double burst = p.age;
            if (t > ShellStepUnits) {
                p.stateTime = now;
                emits = true;
            }
            removed = now - burst > ShellLifeUnits;
            if (!removed) NoteShell(p);
        } else if (p.state >= FireParticle::Spark1 && p.state <= FireParticle::Spark4) {
            const float ft = static_cast<float>(t);
            const double age = 0.1 * t;
            const float x = p.originX + p.vx * ft, y = p.originY + p.vy * ft;
            const float z = p.originZ + p.vz * ft + 0.5f * Gravity * ft * ft;
            p.age = age;
            p.x = x;
            p.y = y;
            p.z = z;
            p.fallSpeed = Gravity * ft + p.vz;
            removed = z > FloorHeight || age > SparkLifeSteps;
            if (!removed) NoteSpark(x, y, z, p.pictureSet, age, p.row);
        }
        if (emits) lastThrown = Emit(p, i, now);
        // (p may have moved if the pool grew: only indexes from here on)
        const int32_t next = links_[static_cast<size_t>(i)];
        if (removed) {
            if (previous >= 0) links_[static_cast<size_t>(previous)] = next;
            else head_ = next;
            ReleaseNode(i);
            if (lastThrown == i) lastThrown = -1;
        } else {
            previous = i;
        }
        if (lastThrown >= 0) previous = lastThrown;
        i = previous >= 0 ? links_[static_cast<size_t>(previous)] : head_;
    }
    tail_ = previous;
}

void TParticleSystem::Draw(int32_t viewLeft, int32_t viewTop, uint32_t tick, platform::Surface& back) {
    auto* pictures = find<Tzor_CachePicDB>();
    if (pictures && drawCount_ > 0) {
        // Looked up once a frame; each strip is 20 age columns by 13 rows, the shell 8 frames.
        std::array<int32_t, 5> sparkPics{};
        std::array<bool, 5> sparkCells{};
        for (size_t k = 0; k < sparkPics.size(); ++k) {
            sparkPics[k] = pictures->FindPic(SparkPictures[k]);
            const int32_t h = k == 2 || k == 4 ? 14 : 12;
            sparkCells[k] = sparkSheets_[k].Prepare(*pictures, sparkPics[k], 12, h, 20, 13);
        }
        const int32_t shellPic = pictures->FindPic(ShellPicture);
        const bool shellCells = shellSheet_.Prepare(*pictures, shellPic, 36, 36, 8, 1);
        const double now = Now(tick);
        const platform::PixelView view = back.View();
        size_t shell = 0;
        for (size_t k = 0; k < drawCount_; ++k) {
            const DrawItem& d = drawItems_[k];
            const int32_t sx = d.x - viewLeft, sy = d.y - viewTop;
            if (d.set != ShellItem) {
                const auto set = static_cast<size_t>(d.set);
                if (sparkCells[set] && sparkSheets_[set].DrawCell(view, sx, sy, d.column, d.row)) continue;
                const int32_t pic = sparkPics[set];
                if (pic < 0) continue;
                const int32_t h = set == 2 || set == 4 ? 14 : 12;
                pictures->DrawPicRect(pic, back, sx, sy, {12 * d.column, h * d.row, 12 * d.column + 12, h * d.row + h},
                                      true);
            } else {
                const double burst = shellBursts_[shell++];
                if (shellPic < 0) continue;
                const int32_t frame = static_cast<int32_t>(std::lrint((now - burst) / 15.0)) % 8;
                if (!shellCells || !shellSheet_.DrawCell(view, sx, sy, frame, 0))
                    pictures->DrawPicRect(shellPic, back, sx, sy, {36 * frame, 0, 36 * frame + 36, 36}, true);
            }
        }
    }
    TheCharFireSlots().Run(viewLeft, viewTop, tick, back);
}

void TParticleSystem::Clear() {
    nodes_.clear();
    links_.clear();
    free_ = head_ = tail_ = -1;
    count_ = 0;
    drawCount_ = 0;
    shellBursts_.clear();
}
