// Rocket fireworks at the particle ceiling: 5000 particles in flight plus 10 text fireworks, one frame
// of update and draw onto the 800 × 600 back surface (particles/ours: the pooled list, directions from
// the table, the sparks' and shells' screen points noted during the update and each drawn from its
// picture's per-cell blocks), against the same particles in a std::list with one allocation each, the
// directions worked out per spark and each spark drawn through the picture cache's keyed part draw
// (particles/list). The ten text fireworks run through the same slots on both sides, kept at every stage
// of their life at once, their dots the lit pixels of the data kit's own 16-pixel font as in the game;
// particles/texts measures them alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <memory>
#include <numbers>
#include <vector>
#include <xmmintrin.h>

#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"
#include "support/rocket_art.h"
#include "world/shows/char_fire.h"
#include "world/shows/dask_letcharfire.h"
#include "world/shows/particle_system.h"
#include "world/shows/show_random.h"

namespace {

constexpr uint32_t FrameMs = 20;

// The text fireworks take their glyphs from the fonts the data kit writes (rendered once per run).
class KitGlyphsScope {
public:
    KitGlyphsScope() : saved_(TDask_LetCharFire::FontGlyphs()) {
        static const fixtures::FontPair fonts = fixtures::RenderBig5Fonts(true);
        TDask_LetCharFire::FontGlyphs() = [](uint8_t* to, size_t capacity, int32_t kind, int32_t lastOffset) -> size_t {
            const size_t size = kind == 1 ? 30 : kind == 2 ? 15 : kind == 3 ? 72 : kind == 4 ? 48 : 0;
            const std::string& file = kind <= 2 ? fonts.font16 : fonts.font24;
            if (size == 0 || capacity < size || lastOffset < 0 || static_cast<size_t>(lastOffset) >= file.size() ||
                static_cast<size_t>(lastOffset) + 1 < size)
                return 0;
            std::memcpy(to, file.data() + (static_cast<size_t>(lastOffset) + 1 - size), size);
            return size;
        };
    }
    ~KitGlyphsScope() { TDask_LetCharFire::FontGlyphs() = std::move(saved_); }
    KitGlyphsScope(const KitGlyphsScope&) = delete;
    KitGlyphsScope& operator=(const KitGlyphsScope&) = delete;

private:
    TDask_LetCharFire::GlyphSource saved_;
};

struct ParticleScene {
    platform::Surface back{800, 600};
    KitGlyphsScope glyphs;
    ParticleScene() {
        Tzor_CachePicDB::UiArchives ui;
        ui[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(fixtures::RocketShowPictures()));
        make<Tzor_CachePicDB>(std::move(ui), Tzor_CachePicDB::NewsArchives{});
    }
    ~ParticleScene() {
        TheCharFireSlots().Clear();
        destroy<Tzor_CachePicDB>();
    }
    // Ten text fireworks a tenth of a show's life apart (the first is near its end when the last starts),
    // run on a surface too small to draw on until then. Each starts again in its place once it ends, so
    // every measured frame carries about the same mix of waiting, flying, showing and fading texts, however
    // long the case runs.
    void StartTexts(uint32_t& tick) {
        for (int i = 0; i < 10; ++i) {
            StartText(i, tick);
            for (int f = 0; f < TextLifeFrames / 10 - 5; ++f) TheCharFireSlots().Run(0, 0, tick += FrameMs, offstage);
        }
    }
    // A frame of the texts off screen, while the particles warm up.
    void RunTextsOffstage(uint32_t tick) {
        TheCharFireSlots().Run(0, 0, tick, offstage);
        RestartTexts(tick);
    }
    static void RestartTexts(uint32_t tick) {
        for (int32_t slot = TheCharFireSlots().FirstFreeSlot(); slot != 0; slot = TheCharFireSlots().FirstFreeSlot())
            if (!StartText(slot - 1, tick)) break;
    }

private:
    static constexpr int TextLifeFrames = 1'145;  // a text's life from its start to its last dot, in frames
    platform::Surface offstage{1, 1};
    static bool StartText(int i, uint32_t tick) {
        return StartTextFirework(1, 300 + 40 * i, 400 + 20 * i, static_cast<uint8_t>(1 + i % 6), "HAPPY NEW YEAR",
                                 tick);
    }
};


void BM_ParticlesOurs(benchmark::State& state) {
    ParticleScene scene;
    ShowRandom random(1);
    TParticleSystem ps(random);
    uint32_t tick = 10'000;
    scene.StartTexts(tick);
    for (int k = 0; k < 40; ++k) ps.Burst(400 + k * 13 % 300, 300, 1, 3, tick);
    while (ps.Count() < 4'900) {
        ps.Update(tick += FrameMs);
        scene.RunTextsOffstage(tick);
    }
    for (auto _ : state) {
        // a steady ceiling: a fresh burst whenever the sky thins out
        if (ps.Count() < 4'500) ps.Burst(500, 300, 1, 8, tick - 1'000);
        ps.Update(tick += FrameMs);
        ps.Draw(0, 0, tick, scene.back);
        ParticleScene::RestartTexts(tick);
        benchmark::DoNotOptimize(scene.back.View().pixels);
    }
    state.counters["particles"] = ps.Count();
}

// The reference: the same steps over a std::list of separately allocated particles.
struct ListParticles {
    std::list<std::unique_ptr<FireParticle>> list;
    ShowRandom& random;
    explicit ListParticles(ShowRandom& r) : random(r) {}
    // With `notePoints` on, the update also notes where each spark and shell it keeps is drawn (the
    // rounded projected point, the strip, column and row, and a shell's burst time), as ours's update
    // does for its draw; the whole frame's case leaves it off and projects in Draw instead.
    struct Point {
        int32_t x, y;
        int8_t set;
        uint8_t column, row;
    };
    // Nearest, halves to even, as std::lrint rounds, in one instruction as ours's update rounds (the library
    // call would cost about as much as the rest of a spark's step).
    static int32_t Round(float v) { return _mm_cvtss_si32(_mm_set_ss(v)); }
    bool notePoints = false;
    std::vector<Point> points;
    std::vector<double> shellBursts;
    void NoteSpark(float x, float y, float z, uint16_t set, double age, uint16_t row) {
        if (set < 1 || set > 5) return;
        const float my = 0.5f * y + 0.866f * z;
        points.push_back({Round(x) - 6, Round(my) - 6,
                          static_cast<int8_t>(set - 1), static_cast<uint8_t>(std::min(static_cast<int32_t>(age), 19)),
                          static_cast<uint8_t>(std::min<uint16_t>(row, 255))});
    }
    void NoteShell(const FireParticle& p) {
        const float my = 0.5f * p.y + 0.866f * p.z;
        points.push_back({Round(p.x) - 18, Round(my) - 18, -1, 0, 0});
        shellBursts.push_back(p.age);
    }

    void Burst(int32_t x, int32_t y, int32_t count, double now) {
        for (int32_t j = 1; j <= count && list.size() < TParticleSystem::Capacity; ++j) {
            auto p = std::make_unique<FireParticle>();
            p->state = FireParticle::Waiting;
            p->row = static_cast<uint16_t>(j % 5 + 1);
            p->burstKind = static_cast<uint16_t>(j % 4 + 1);
            p->originX = static_cast<float>(x - 400 + (random.Next(18) % 6) * 133);
            p->originY = static_cast<float>(2 * y - 200 + (random.Next(18) / 6) * 133);
            p->vz = -10.0f;
            p->stateTime = now + 200.0 * (j - 1);
            p->burstHeight = -250.0f;
            list.push_back(std::move(p));
        }
    }
    void Emit(std::list<std::unique_ptr<FireParticle>>::iterator after, double now) {
        const FireParticle& s = **after;
        const float f = 0.4f + 0.1f * static_cast<float>(s.burstKind);
        auto at = std::next(after);
        for (int i = 1; i <= 50; ++i) {
            auto p = std::make_unique<FireParticle>();
            p->state = s.burstKind;
            p->burstKind = s.burstKind;
            p->stateTime = now;
            p->originX = s.originX;
            p->originY = s.originY;
            p->originZ = s.burstHeight;
            p->row = static_cast<uint16_t>(i / 4);
            p->pictureSet = s.row;
            const double a = static_cast<double>(random.Next(360)) * std::numbers::pi / 180.0;
            p->vx = static_cast<float>(std::cos(a)) * f;
            p->vy = static_cast<float>(std::sin(a)) * f;
            p->vz = -f;
            if (notePoints) NoteSpark(s.originX, s.originY, s.burstHeight, s.row, 0.0, p->row);
            list.insert(at, std::move(p));
            if (list.size() >= TParticleSystem::Capacity) break;
        }
    }
    void Update(double now) {
        points.clear();
        shellBursts.clear();
        for (auto it = list.begin(); it != list.end();) {
            FireParticle& p = **it;
            if (p.state == FireParticle::Waiting && now > p.stateTime) {
                p.state = FireParticle::Rising;
                p.stateTime = now;
            }
            const double t = now - p.stateTime;
            bool removed = false;
            size_t thrown = 0;
            if (p.state == FireParticle::Rising) {
                p.z = static_cast<float>(p.vz * t);
                if (p.z < p.burstHeight) {
                    p.state = FireParticle::Shell;
                    p.stateTime = p.age = now;
                    p.x = p.originX;
                    p.y = p.originY;
                    p.z = p.burstHeight;
                    if (notePoints) NoteShell(p);
                    const size_t before = list.size();
                    Emit(it, now);
                    thrown = list.size() - before;
                }
            } else if (p.state == FireParticle::Shell) {
                const bool emits = t > 20.0;
                if (emits) p.stateTime = now;
                removed = now - p.age > 400.0;
                // a shell is drawn before the sparks it throws
                if (notePoints && !removed) NoteShell(p);
                if (emits) {
                    const size_t before = list.size();
                    Emit(it, now);
                    thrown = list.size() - before;
                }
            } else {
                const float ft = static_cast<float>(t);
                p.age = 0.1 * t;
                p.x = p.originX + p.vx * ft;
                p.y = p.originY + p.vy * ft;
                p.z = p.originZ + p.vz * ft + 0.004f * ft * ft;
                removed = p.z > -100.0f || p.age > 20.0;
                if (notePoints && !removed) NoteSpark(p.x, p.y, p.z, p.pictureSet, p.age, p.row);
            }
            it = removed ? list.erase(it) : std::next(it);
            std::advance(it, static_cast<std::ptrdiff_t>(thrown));
        }
    }
    void Draw(Tzor_CachePicDB& pictures, platform::Surface& back, double now) {
        static const char* const names[5] = {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006"};
        int32_t pics[5];
        for (int k = 0; k < 5; ++k) pics[k] = pictures.FindPic(names[k]);
        const int32_t shell = pictures.FindPic("cfb002");
        for (const auto& q : list) {
            const FireParticle& p = *q;
            const float my = 0.5f * p.y + 0.866f * p.z;
            if (p.state >= 1 && p.state <= 4 && p.pictureSet >= 1 && p.pictureSet <= 5) {
                const int32_t column = std::min(static_cast<int32_t>(p.age), 19);
                const int32_t h = p.pictureSet == 3 || p.pictureSet == 5 ? 14 : 12;
                pictures.DrawPicRect(pics[p.pictureSet - 1], back, static_cast<int32_t>(std::lrint(p.x)) - 6,
                                     static_cast<int32_t>(std::lrint(my)) - 6,
                                     {12 * column, h * p.row, 12 * column + 12, h * p.row + h}, true);
            } else if (p.state == FireParticle::Shell) {
                const int32_t frame = static_cast<int32_t>(std::lrint((now - p.age) / 15.0)) % 8;
                pictures.DrawPicRect(shell, back, static_cast<int32_t>(std::lrint(p.x)) - 18,
                                     static_cast<int32_t>(std::lrint(my)) - 18, {36 * frame, 0, 36 * frame + 36, 36}, true);
            }
        }
    }
};

void BM_ParticlesList(benchmark::State& state) {
    ParticleScene scene;
    ShowRandom random(1);
    ListParticles ps(random);
    uint32_t tick = 10'000;
    scene.StartTexts(tick);
    for (int k = 0; k < 40; ++k) ps.Burst(400 + k * 13 % 300, 300, 3, TParticleSystem::Now(tick));
    while (ps.list.size() < 4'900) {
        ps.Update(TParticleSystem::Now(tick += FrameMs));
        scene.RunTextsOffstage(tick);
    }
    auto& pictures = the<Tzor_CachePicDB>();
    for (auto _ : state) {
        if (ps.list.size() < 4'500) ps.Burst(500, 300, 8, TParticleSystem::Now(tick - 1'000));
        ps.Update(TParticleSystem::Now(tick += FrameMs));
        ps.Draw(pictures, scene.back, TParticleSystem::Now(tick));
        TheCharFireSlots().Run(0, 0, tick, scene.back);
        ParticleScene::RestartTexts(tick);
        benchmark::DoNotOptimize(scene.back.View().pixels);
    }
    state.counters["particles"] = static_cast<double>(ps.list.size());
}

// The update step alone (no drawing): the two lists without the pictures. Ours's update also notes every
// spark's and shell's rounded screen point, strip, column and row for its draw (the projection, rounding
// and clamping the frame needs once either way), so the list's side notes the same points in its update
// here (`notePoints`): both sides do the same work.
void BM_ParticleUpdateOurs(benchmark::State& state) {
    ShowRandom random(1);
    TParticleSystem ps(random);
    uint32_t tick = 10'000;
    for (int k = 0; k < 40; ++k) ps.Burst(400 + k * 13 % 300, 300, 1, 3, tick);
    while (ps.Count() < 4'900) ps.Update(tick += FrameMs);
    for (auto _ : state) {
        if (ps.Count() < 4'500) ps.Burst(500, 300, 1, 8, tick - 1'000);
        ps.Update(tick += FrameMs);
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = ps.Count();
}

void BM_ParticleUpdateList(benchmark::State& state) {
    ShowRandom random(1);
    ListParticles ps(random);
    ps.notePoints = true;
    ps.points.reserve(TParticleSystem::Capacity + 256);
    uint32_t tick = 10'000;
    for (int k = 0; k < 40; ++k) ps.Burst(400 + k * 13 % 300, 300, 3, TParticleSystem::Now(tick));
    while (ps.list.size() < 4'900) ps.Update(TParticleSystem::Now(tick += FrameMs));
    for (auto _ : state) {
        if (ps.list.size() < 4'500) ps.Burst(500, 300, 8, TParticleSystem::Now(tick - 1'000));
        ps.Update(TParticleSystem::Now(tick += FrameMs));
        benchmark::ClobberMemory();
    }
    state.counters["particles"] = static_cast<double>(ps.list.size());
}

// The ten text fireworks alone, as both cases above run them: the part of each the particles don't decide.
void BM_ParticleTexts(benchmark::State& state) {
    ParticleScene scene;
    uint32_t tick = 10'000;
    scene.StartTexts(tick);
    for (auto _ : state) {
        TheCharFireSlots().Run(0, 0, tick += FrameMs, scene.back);
        ParticleScene::RestartTexts(tick);
        benchmark::DoNotOptimize(scene.back.View().pixels);
    }
    size_t dots = 0;
    for (const auto& show : TheCharFireSlots().slots)
        if (show) dots += show->dots.size();
    state.counters["dots"] = static_cast<double>(dots);
}

}  // namespace

BENCHMARK(BM_ParticleUpdateOurs)->Name("particle_update/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleUpdateList)->Name("particle_update/list")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesOurs)->Name("particles/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesList)->Name("particles/list")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleTexts)->Name("particles/texts")->Unit(benchmark::kMicrosecond);
