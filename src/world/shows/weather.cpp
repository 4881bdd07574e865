/*
 * Simulates weather as a pool of particles and decides when it runs. Start picks a kind and has
 * Load read its pictures and scatter the particles; each frame UpdateAndDraw may switch the
 * automatic snow (kind 1), then steps and draws the pool. Kind 10 differs: its pieces use screen
 * coordinates and stay hidden until Burst releases a hundred of them. The functions at the end tie
 * one weather and one burst manager to the scene, using its server flag, the hour and the map
 * tables. A WeatherScene snapshot gives all particles of a frame the same tick and view.
 */
#include "player/battle_services.h"
#include "world/shows/weather.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "media/sernsound.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "world/shows/show_random.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// The base and random pairs are milliseconds: a particle gets base + 0..random-1, so a fall cycle
// of kind 3 lasts 50 to 199 ms. The cycle times the fall, the frame pair the picture sequence.
struct KindInfo {
    const char* archive;
    int32_t groups, frames;
    bool swayed;                 // sine sway; otherwise the flat table
    bool fewParticles;           // 8 / 25 / 50 instead of 200 / 400 / 700
    uint32_t cycleBase, cycleRandom;
    uint32_t frameBase, frameRandom;
};

// Index = kind; kind 0 has no row of its own.
constexpr KindInfo Kinds[11] = {
    {"", 0, 0, false, false, 0, 0, 0, 0},
    {"pic\\ItemNpc1.mrg", 5, 4, true, false, 3000, 500, 1000, 500},
    {"pic\\ItemNpc1.mrg", 5, 4, true, false, 3000, 500, 1000, 500},
    {"pic\\ItemNpc3.mrg", 5, 4, false, false, 50, 150, 200, 300},
    {"pic\\ItemNpc3.mrg", 5, 6, true, true, 600, 4000, 1500, 800},
    {"pic\\ItemNpc3.mrg", 5, 6, true, true, 600, 4000, 1500, 800},
    {"pic\\ItemNpc3.mrg", 5, 6, true, true, 600, 4000, 1500, 800},
    {"pic\\Twelve2.mrg", 5, 5, false, false, 50, 150, 200, 300},
    {"pic\\Twelve2.mrg", 5, 5, false, false, 50, 150, 200, 300},
    {"pic\\Twelve.mrg", 5, 5, false, true, 600, 4000, 1500, 800},
    {"pic\\ItemNpc6.mrg", 7, 6, true, false, 600, 1000, 1500, 800},
};

// These three tables share the particle's variant as index, so a higher variant sways wider, drops
// further per cycle and lands no higher on the screen.
constexpr int32_t Amplitudes[5] = {2, 4, 6, 8, 10};
constexpr int32_t Drops[5] = {60, 70, 80, 90, 100};
constexpr int32_t LandingLines[5] = {150, 250, 250, 400, 450};
// Strength 1 uses only variants 0 and 1, and both land below this one line instead of their table
// entries.
constexpr int32_t StrengthOneLandingLine = 350;

// Nearest integer, halves to even (the default rounding mode).
int32_t Round(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Both ends are inclusive. The value is a strength in SnowMaps and a plain yes in the other
// tables.
struct MapRange {
    int32_t first, last;
    uint8_t value;
};

// The automatic snow's strength by map.
constexpr MapRange SnowMaps[] = {
    {66, 66, 1}, {1200, 1200, 1}, {1306, 1308, 1}, {1500, 1500, 1}, {1602, 1603, 1}, {1900, 1901, 1},
    {1907, 1907, 1}, {2100, 2102, 1}, {2107, 2108, 1}, {2200, 2201, 1}, {2203, 2203, 1}, {2300, 2303, 1},
    {2400, 2402, 1}, {2500, 2501, 1}, {2806, 2810, 1}, {3000, 3000, 1}, {3100, 3100, 1}, {3305, 3306, 1},
    {3501, 3501, 1}, {3701, 3701, 1}, {4000, 4000, 1}, {4100, 4100, 1}, {4200, 4200, 1}, {4300, 4300, 1},
    {4400, 4400, 1}, {4500, 4500, 1}, {4600, 4600, 1}, {5100, 5100, 1}, {5200, 5200, 1}, {8000, 8000, 1},
    {9501, 9522, 1},
    {20, 24, 2}, {1000, 1000, 2}, {1300, 1305, 2}, {2800, 2803, 2}, {3300, 3304, 2}, {5000, 5000, 2},
    {6000, 6000, 2}, {8100, 8106, 2}, {21000, 21007, 2}, {22000, 22006, 2},
    {1400, 1401, 3}, {2000, 2000, 3}, {3200, 3201, 3}, {9122, 9122, 3}, {10100, 10102, 3},
};

// Maps that take every kind of weather.
constexpr MapRange AnyWeatherMaps[] = {{1400, 1401, 1}, {3200, 3202, 1}, {9122, 9122, 1}, {10100, 10109, 1}};

// Maps that take every kind but the server's snow (kind 2).
constexpr MapRange NoServerSnowMaps[] = {
    {66, 66, 1}, {1000, 1000, 1}, {1100, 1100, 1}, {1200, 1200, 1}, {1300, 1305, 1}, {1500, 1502, 1},
    {1510, 1510, 1}, {1600, 1602, 1}, {1700, 1700, 1}, {1900, 1901, 1}, {2000, 2000, 1}, {2100, 2102, 1},
    {2108, 2108, 1}, {2200, 2201, 1}, {2203, 2203, 1}, {2300, 2303, 1}, {2400, 2402, 1}, {2449, 2449, 1},
    {2500, 2501, 1}, {2800, 2803, 1}, {2806, 2810, 1}, {3000, 3000, 1}, {3100, 3100, 1}, {3300, 3304, 1},
    {3400, 3400, 1}, {3404, 3404, 1}, {3500, 3502, 1}, {3701, 3701, 1}, {3706, 3706, 1}, {3800, 3800, 1},
    {3802, 3802, 1}, {3809, 3809, 1}, {4000, 4000, 1}, {4100, 4100, 1}, {4200, 4200, 1}, {4300, 4302, 1},
    {4500, 4501, 1}, {4600, 4600, 1}, {4802, 4802, 1}, {4901, 4901, 1}, {5000, 5000, 1}, {5100, 5100, 1},
    {5200, 5200, 1}, {5301, 5302, 1}, {6000, 6000, 1}, {6100, 6100, 1}, {6200, 6200, 1}, {6301, 6301, 1},
    {6400, 6400, 1}, {6450, 6450, 1}, {7000, 7000, 1}, {7101, 7102, 1}, {7201, 7202, 1}, {7301, 7301, 1},
    {7303, 7303, 1}, {7305, 7305, 1}, {8000, 8000, 1}, {8100, 8106, 1}, {9000, 9000, 1}, {9121, 9121, 1},
    {9123, 9124, 1}, {9501, 9524, 1}, {10200, 10201, 1}, {10300, 10301, 1}, {10307, 10307, 1},
    {10309, 10309, 1}, {10400, 10400, 1}, {10701, 10706, 1}, {21000, 21009, 1}, {22000, 22007, 1},
};

// The first matching range wins; 0 means the map is in none, which callers read as no weather.
template <size_t N> uint8_t Lookup(const MapRange (&table)[N], int32_t map) {
    for (const MapRange& r : table)
        if (map >= r.first && map <= r.last) return r.value;
    return 0;
}

// One full sine period over indices 0..1000: 0 at the start, 1 at 250 and back to about 0 at 1000,
// so consecutive cycles join without a sideways jump. The flat table shifts x by a constant
// amplitude, giving a straight fall.
void FillSway(std::array<double, TB_WeatherManager::SwayEntries>& table, bool swayed) {
    for (int32_t i = 0; i < TB_WeatherManager::SwayEntries; ++i)
        table[static_cast<size_t>(i)] = swayed ? std::sin(2.0 * std::numbers::pi * i / 1000.0) : 1.0;
}

uint32_t Random(uint32_t n) { return TheShowRandom().Next(n); }
int32_t RandomInt(uint32_t n) { return static_cast<int32_t>(TheShowRandom().Next(n)); }

}  // namespace

// ---- queries ----

std::string WeatherEntryName(uint8_t kind, int32_t group, int32_t frame) {
    // Groups count from 0 in the code but from 1 in the archive names.
    const std::string g = std::to_string(group + 1);
    switch (kind) {
        case 1: case 2: return "snow" + g + "_" + std::to_string(frame + 1);
        // Frame 0 belongs to the group, later frames are shared by all groups: group 2 gives
        // rain3, then rain11, rain12 and rain13.
        case 3: return frame == 0 ? "rain" + g : "rain" + std::to_string(10 + frame);
        case 4: case 5: case 6: {
            const char* stem = kind == 4 ? "leaf" : kind == 5 ? "flower" : "maple";
            // Here each group has its own later frames: group 1, frame 3 of kind 4 is leaf23.
            return frame == 0 ? stem + g : stem + std::to_string(10 * (group + 1) + frame);
        }
        case 7: case 8: {
            const char* stem = kind == 7 ? "Ice" : "Flame";
            return frame == 0 ? stem + g : stem + std::to_string(10 + frame);
        }
        case 9: {
            // Frames 1 and 4 have the same base, so the sequence ends on an earlier picture: group
            // 0 runs Twelve31, 35, 39, 42, 35.
            constexpr int32_t Base[5] = {30, 34, 38, 41, 34};
            return frame >= 0 && frame < 5 ? "Twelve" + std::to_string(Base[frame] + group + 1) : std::string();
        }
        case 10: return "Piece0" + g + "0" + std::to_string(frame);
        default: return {};
    }
}

// Kind 10 ignores the strength because Burst relies on two blocks of 100. An unknown kind or a
// strength outside 1..3 gives 0, on which Load returns without touching the pool.
int32_t WeatherParticleCount(uint8_t kind, uint8_t strength) {
    if (kind == 10) return 200;
    if (kind < 1 || kind > 9 || strength < 1 || strength > 3) return 0;
    static constexpr int32_t Many[3] = {200, 400, 700}, Few[3] = {8, 25, 50};
    return (Kinds[kind].fewParticles ? Few : Many)[strength - 1];
}

uint8_t MapWeatherStrength(int32_t map) { return Lookup(SnowMaps, map); }

// Map 1400 takes kind 2, while map 1000 takes kind 3 but not kind 2. A map in neither table
// refuses every kind, 0 included.
bool WeatherAllowedOnMap(uint8_t kind, int32_t map) {
    if (Lookup(AnyWeatherMaps, map)) return true;
    return Lookup(NoServerSnowMaps, map) && kind != 2;
}

// Without a scene the map counts as 0, which no table lists, so the answer is no.
bool WeatherAllowedOnMap(uint8_t kind) {
    const auto* scene = find<Tzor_SceneCtrl>();
    return WeatherAllowedOnMap(kind, scene ? scene->sceneNumber : 0);
}

bool IsWeatherHour(uint8_t shichen) {
    return shichen == 0 || shichen == 1 || shichen == 5 || shichen == 6 || shichen == 7 || shichen == 11;
}

bool IsWeatherHour() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene && IsWeatherHour(scene->Shichen);
}

// A missing controller leaves the snapshot's defaults in place. The two switches change names
// here: weatherSwitch is the scene's serverWeatherFlag and savedWeatherSwitch its battleWeather.
WeatherScene CurrentWeatherScene() {
    WeatherScene s;
    s.now = FrameTick;
    if (const auto* map = find<Tzor_MapCtrl>()) {
        s.viewX = map->viewX;
        s.viewY = map->viewY;
    }
    if (const auto* scene = find<Tzor_SceneCtrl>()) {
        s.map = scene->sceneNumber;
        s.sceneKind = scene->sceneKind;
        s.shichen = scene->Shichen;
        s.weatherSwitch = scene->serverWeatherFlag;
        s.savedWeatherSwitch = scene->battleWeather;
    }
    if (TheBattleServices().InBattle()) {
        const int32_t field = TheBattleServices().ScreenBattlefield();
        s.blizzard = TheBattleServices().ScreenKind() == 3 && field >= 5633 && field <= 5640;
    }
    return s;
}

// ---- one particle ----

int32_t TB_WeatherElement::LandingLine() const {
    if (strength == 1) return StrengthOneLandingLine;
    // The clamp keeps the index inside the five entries, since kind 10 draws variants up to 6.
    return LandingLines[std::clamp(variant, 0, 4)];
}

// Plays the picture sequence over frameTime, counted from startTick. When it ends, a burst piece
// is hidden and any other particle is put back above the view to fall again. A frameTime of 0
// counts as already over.
void TB_WeatherElement::Animate(const WeatherScene& s) {
    const double c = frameTime ? double(s.now - startTick) / frameTime : 2.0;
    if (c > 1) {
        startTick = s.now;
        landed = 0;
        if (kind == 10) {
            visible = 0;
        } else {
            // The new place is up to 200 pixels left of the view or 999 right of its edge, and 0
            // to 199 pixels above its top.
            originX = RandomInt(1200) + s.viewX - 200;
            originY = s.viewY - RandomInt(200);
        }
        x = originX;
        y = originY;
        frame = 0;
        return;
    }
    if (kind == 10) {
        // Gives frames 0 to 5: at c = 0.5, 5.5 rounds to 6 and halves to 3; at c = 1, 11 halves to
        // 5.
        frame = static_cast<uint8_t>(Round(11 * c) / 2);
        return;
    }
    const int32_t n = Round(10 * c);
    frame = static_cast<uint8_t>(n <= 2 ? 0 : n <= 5 ? 1 : n <= 8 ? 2 : 3);
}

void TB_WeatherElement::Step(const WeatherScene& s, const std::array<double, 1001>& sway) {
    // The tick test matters because the subtractions below are unsigned: a start in the future
    // would turn into a huge elapsed time.
    if (kind < 1 || kind > 10 || s.now < startTick) return;
    // A landed particle stays where it is and only plays its frames until Animate lifts it back
    // up.
    if (landed) return Animate(s);
    if (kind == 10) Animate(s);
    // This changes the particle for good, not just for the frame: a cycle of 3200 ms becomes 200
    // ms, so the same drop takes a sixteenth of the time until the next Load.
    if (s.blizzard && cycleTime > 3000) cycleTime -= 3000;
    double e = cycleTime ? double(s.now - startTick) / cycleTime : 2.0;
    // A finished cycle continues from the height reached, so the fall goes on without a jump.
    // Since startTick also times the frames of a burst piece, its sequence restarts here too.
    if (e > 1) {
        startTick = s.now;
        originY = y;
        e = 0;
    }
    // With amplitude 6, drop 80 and a sine table, e = 0.25 gives index 250, so x is 6 right of the
    // origin and y is 20 below it.
    const auto position = [&] {
        const size_t at = static_cast<size_t>(std::clamp(Round(1000 * e), 0, 1000));
        x = originX + Round(sway[at] * amplitude);
        y = originY + Round(drop * e);
    };
    // Burst pieces are in screen coordinates, so they skip the wrap around the view and end below
    // y 600.
    if (kind == 10) {
        position();
        if (y > 600) visible = 0;
        return;
    }
    // The cloud wraps around the view, so the player walking never leaves the weather behind.
    if (originX > s.viewX + 1000) originX -= 1200;
    else if (originX < s.viewX - 200) originX += 1200;
    // Only the upper edge needs a wrap; particles that sink leave by landing and are put back
    // above the view.
    if (originY < s.viewY - 200) originY += 800;
    position();
    // Below its line a particle lands with a chance of 1 in 50 per step, so the cloud settles over
    // a spread of heights instead of along one row.
    if (!landed && y - s.viewY > LandingLine() && Random(50) == 0) {
        landed = 1;
        // From here startTick times the landing sequence, no longer the fall.
        startTick = s.now;
    }
}

// ---- the manager ----

TB_WeatherManager::TB_WeatherManager() = default;
TB_WeatherManager::~TB_WeatherManager() = default;

// Kind 0 stops the weather by emptying the pool, whatever the strength; the pictures stay loaded.
// For other kinds archiveName has to be set before Load, which opens that archive.
void TB_WeatherManager::Start(uint8_t aKind, uint8_t strength) {
    kind = aKind;
    if (aKind == 0) return particles.clear();
    if (aKind > 10) return;
    archiveName = Kinds[aKind].archive;
    Load(strength, aKind, CurrentWeatherScene());
}

// Indexes Kinds directly, so aKind must be at most 10.
void TB_WeatherManager::Load(uint8_t strength, uint8_t aKind, const WeatherScene& s) {
    const KindInfo& info = Kinds[aKind];
    const int32_t count = WeatherParticleCount(aKind, strength);
    if (count == 0) return;
    FillSway(swayTable, info.swayed);

    std::unique_ptr<Tzor_MrgFile> archive;
    try {
        archive = std::make_unique<Tzor_MrgFile>(archiveName);
    } catch (const ClientError& e) {
        // A failed open is only logged: the loop below then stores empty pictures, and the
        // particles run without being seen.
        LogError("weather pictures " + archiveName + ": " + e.what());
    }
    pictures.clear();
    pictures.resize(static_cast<size_t>(info.groups));
    for (int32_t g = 0; g < info.groups; ++g)
        for (int32_t f = 0; f < info.frames; ++f) {
            // Each group and frame gets a picture object even when loading fails, so the indices
            // used by Draw keep matching.
            auto picture = std::make_unique<Tzor_Mem8bit>();
            const int32_t entry = archive ? archive->IndexOf(WeatherEntryName(aKind, g, f)) : -1;
            // A missing entry leaves an empty picture, which draws nothing.
            if (entry >= 0) {
                try {
                    archive->SeekEntry(entry, 0);
                    if (picture->LoadFromMrg(*archive, entry)) {
                        picture->SetKeyFlag(true);
                        picture->SetKeyColour(0);
                        picture->MakeRunForm();
                    }
                } catch (const ClientError& e) {
                    LogError("weather picture " + WeatherEntryName(aKind, g, f) + ": " + e.what());
                }
            }
            pictures[static_cast<size_t>(g)].push_back(std::move(picture));
        }

    // Reseeding comes before the first draw, so a pinned seed repeats the whole cloud. That also
    // makes the order of the random calls below part of the result.
    TheShowRandom().Reseed();
    particles.assign(static_cast<size_t>(count), TB_WeatherElement{});
    for (int32_t i = 0; i < count; ++i) {
        TB_WeatherElement& p = particles[static_cast<size_t>(i)];
        p.kind = aKind;
        if (aKind == 10) {
            // The two blocks of 100 start in separate columns, x 149..298 and 501..650; Burst
            // later replaces both origins.
            p.originX = i < 100 ? 149 + RandomInt(150) : 501 + RandomInt(150);
            p.originY = 237 - RandomInt(70);
            p.visible = 0;
        } else {
            // Particles begin spread over the view and 200 pixels around its left and top, so the
            // weather is there at once instead of falling in. The 1200 by 800 area matches the
            // wrap distances in Step.
            p.originX = RandomInt(1200) + s.viewX - 200;
            p.originY = RandomInt(800) + s.viewY - 200;
        }
        p.x = p.originX;
        p.y = p.originY;
        p.startTick = s.now;
        p.frame = 0;
        p.strength = strength;
        p.variant = strength == 1 ? RandomInt(2) : RandomInt(5);
        if (aKind == 10) {
            // Seven picture groups need a variant of 0..6, beyond the five-entry tables, so the
            // amplitude is drawn separately and the drop is fixed.
            p.variant = RandomInt(7);
            p.group = static_cast<uint8_t>(p.variant);
            p.amplitude = Amplitudes[Random(5)];
            p.drop = 60;
        } else {
            // The variant doubles as the picture group, so size of motion and picture go together.
            p.group = static_cast<uint8_t>(p.variant);
            p.amplitude = Amplitudes[p.variant];
            p.drop = Drops[p.variant];
        }
        p.cycleTime = info.cycleBase + Random(info.cycleRandom);
        p.frameTime = info.frameBase + Random(info.frameRandom);
    }
}

// Hidden burst pieces are left alone, so they keep waiting until Burst shows them.
void TB_WeatherManager::StepAll(const WeatherScene& s) {
    for (TB_WeatherElement& p : particles)
        if (kind != 10 || p.visible) p.Step(s, swayTable);
}

void TB_WeatherManager::Draw(const WeatherScene& s, Tzor_PlainPic& target) const {
    if (kind < 1 || kind > 10 || !target.Loaded) return;
    for (const TB_WeatherElement& p : particles) {
        if (kind == 10 && !p.visible) continue;
        // Guards the lookup, as the pictures may have fewer groups or frames than a particle asks
        // for, or none before the first Load.
        if (p.group >= pictures.size() || p.frame >= pictures[p.group].size()) continue;
        const Tzor_Mem8bit& picture = *pictures[p.group][p.frame];
        if (!picture.Loaded) continue;
        if (kind == 10) target.Draw(p.x, p.y, picture, true);
        else target.Draw(p.x - s.viewX, p.y - s.viewY, picture, true);
    }
}

void TB_WeatherManager::UpdateAndDraw() { UpdateAndDraw(CurrentWeatherScene(), SceneFramePic); }

// Automatic snow switches only between kinds 0 and 1, so weather of another kind passes straight
// to stepping and drawing.
void TB_WeatherManager::UpdateAndDraw(const WeatherScene& s, Tzor_PlainPic& target) {
    // A nonzero saved switch means InteriorSceneWeather has taken over the snow, so the hour and
    // map must not stop it.
    if (s.savedWeatherSwitch == 0) {
        const bool snowTime = s.weatherSwitch && IsWeatherHour(s.shichen) && mapHasWeather;
        if (kind == 0) {
            if (!snowTime) return;
            // Start sets kind to 1, so this runs once per snowfall and not every frame.
            Start(1, MapWeatherStrength(s.map));
        } else if (kind == 1 && !snowTime && s.sceneKind != 3) {
            // The mini-game's snow goes on whatever the hour.
            Start(0, 2);
        }
    }
    StepAll(s);
    Draw(s, target);
}

void TB_WeatherManager::Burst(int32_t aGroup, int32_t x, int32_t y) { Burst(aGroup, x, y, FrameTick); }

// Group 1 releases particles 0..99 and group 2 100..199, restarting any still falling from an
// earlier burst. Only the origins are set; x and y follow in the next Step, which UpdateAndDraw
// runs before drawing.
void TB_WeatherManager::Burst(int32_t aGroup, int32_t x, int32_t y, uint32_t now) {
    if (kind != 10 || aGroup < 1 || aGroup > 2) return;
    const size_t first = static_cast<size_t>(aGroup - 1) * 100, end = std::min(first + 100, particles.size());
    for (size_t i = first; i < end; ++i) {
        TB_WeatherElement& p = particles[i];
        p.visible = 1;
        p.startTick = now;
        p.frame = 0;
        p.originX = x + RandomInt(150);
        p.originY = y - RandomInt(70);
    }
}

// ---- the scene's managers ----

SceneWeather* FindSceneWeather() { return find<SceneWeather>(); }

TB_WeatherManager* WeatherManager() {
    auto* w = FindSceneWeather();
    return w ? w->weather.get() : nullptr;
}

TB_WeatherManager* BurstWeatherManager() {
    auto* w = FindSceneWeather();
    return w ? w->burst.get() : nullptr;
}

// Creates the manager on first use. It can still return null when there is no SceneWeather, so
// callers check.
TB_WeatherManager* NeedWeatherManager() {
    auto* w = FindSceneWeather();
    if (!w) return nullptr;
    if (!w->weather) w->weather = std::make_unique<TB_WeatherManager>();
    return w->weather.get();
}

TB_WeatherManager* NeedBurstWeatherManager() {
    auto* w = FindSceneWeather();
    if (!w) return nullptr;
    if (!w->burst) w->burst = std::make_unique<TB_WeatherManager>();
    return w->burst.get();
}

// Releases only the weather manager; the burst manager stays. Pointers obtained from
// WeatherManager earlier are dangling afterwards.
void FreeWeatherManager() {
    if (auto* w = FindSceneWeather()) w->weather.reset();
}

// Starts the snow afresh when the flag, the hour and the map agree. Otherwise a set flag frees the
// manager, while a cleared one keeps it with an empty pool.
void UpdateMapWeather(int32_t map) {
    const auto* scene = find<Tzor_SceneCtrl>();
    const bool on = scene && scene->serverWeatherFlag;
    if (IsWeatherHour() && on && MapHasWeather(map)) {
        if (TB_WeatherManager* w = NeedWeatherManager()) w->Start(1, MapWeatherStrength(map));
        return;
    }
    TB_WeatherManager* w = WeatherManager();
    if (!w) return;
    if (on) FreeWeatherManager();
    else w->Start(0, 2);
}

void DrawSceneWeather(uint8_t sceneKind, bool forcedWeather) {
    const bool mapKind = sceneKind == 0 || sceneKind == 1 || sceneKind == 6 || sceneKind == 8 || sceneKind == 12;
    // Scene kind 2 shows weather only when forced, and even then no bursts.
    if (!mapKind && !(sceneKind == 2 && forcedWeather)) return;
    if (TB_WeatherManager* w = WeatherManager()) w->UpdateAndDraw();
    if (!mapKind) return;
    if (TB_WeatherManager* b = BurstWeatherManager()) b->UpdateAndDraw();
}

void WeatherFollowScene(int32_t map, uint8_t serverKind, uint8_t serverStrength) {
    TB_WeatherManager* w = WeatherManager();
    if (!w) return;
    auto* scene = find<Tzor_SceneCtrl>();
    if (w->kind == 1) {
        UpdateMapWeather(map);
        // Looked up again because UpdateMapWeather may just have freed the manager behind w.
        if (TB_WeatherManager* still = WeatherManager()) still->mapHasWeather = MapHasWeather(map);
        return;
    }
    // This tests the scene's own sceneNumber, not the map argument, so the scene must already be
    // on the new map.
    if (WeatherAllowedOnMap(serverKind)) {
        w->Start(serverKind, serverStrength);
        // A storm that is still active begins its flash interval anew on this map.
        if (scene && scene->stormActive) scene->lastFlashTick = FrameTick;
    } else {
        w->Start(0, 2);
        if (scene) scene->lastFlashTick = 0;
    }
}

// Starts no snow itself: it sets the flag and the map's answer, and the next UpdateAndDraw begins
// the snow if the hour fits.
void WeatherSwitchOn() {
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return;
    scene->serverWeatherFlag = true;
    if (TB_WeatherManager* w = NeedWeatherManager()) w->mapHasWeather = MapHasWeather(scene->sceneNumber);
}

void StartServerWeather(uint8_t kind, uint8_t strength) {
    // The storm ends before the map is tested, so kind 0 stops the lightning even on a map that
    // refuses weather.
    if (kind == 0)
        if (auto* scene = find<Tzor_SceneCtrl>()) {
            scene->stormActive = false;
            scene->lastFlashTick = 0;
        }
    TB_WeatherManager* w = NeedWeatherManager();
    // On a refusing map the manager keeps whatever it was running.
    if (w && WeatherAllowedOnMap(kind)) w->Start(kind, strength);
}

void StartLightning(uint8_t serverKind) {
    // A refused kind gives neither sound nor storm.
    if (!WeatherAllowedOnMap(serverKind)) return;
    PlaySoundEffect("lighten", true);
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        scene->stormActive = true;
        scene->lastFlashTick = FrameTick;
    }
}

void InteriorSceneWeather(int32_t ownMap, bool holdsSnowItem) {
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return;
    if (ownMap >= 10804 && ownMap <= 10852 && holdsSnowItem) {
        // The old flag is kept as 1 for on and 2 for off, leaving 0 to mean that nothing is saved.
        scene->battleWeather = scene->serverWeatherFlag ? 1 : 2;
        scene->serverWeatherFlag = true;
        if (TB_WeatherManager* w = NeedWeatherManager()) w->Start(1, 3);
        return;
    }
    if (scene->battleWeather == 0) return;
    // The flag is restored first because UpdateMapWeather reads it; clearing battleWeather then
    // hands the snow back to the automatic switching in UpdateAndDraw.
    scene->serverWeatherFlag = scene->battleWeather == 1;
    UpdateMapWeather(ownMap);
    scene->battleWeather = 0;
}
