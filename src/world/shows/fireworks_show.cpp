// Burst slots of the map's ground fireworks.
#include "world/shows/fireworks_show.h"

#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "world/shows/show_random.h"

int32_t FireworkBursts::ParticleCountOf(uint8_t colourKind) { return colourKind == 4 ? 40 : 30; }

int32_t FireworkBursts::SpreadOf(uint8_t burstKind) {
    switch (burstKind) {
        case 1: return 10;
        case 2: return 20;
        case 3: return 5;
        default: return 1;
    }
}

int32_t FireworkBursts::Start(int32_t mapX, int32_t mapY, uint8_t c, uint8_t b, ShowRandom& random) {
    if (c < 1 || c > 5) return -1;
    if (b < 1 || b > 5) b = 1;
    int32_t slot = -1;
    for (int32_t i = 0; i < SlotCount && slot < 0; ++i)
        if (slots[static_cast<size_t>(i)].colourKind == 0) slot = i;
    if (slot < 0) return -1;
    FireworkSlot& s = slots[static_cast<size_t>(slot)];
    s.colourKind = c;
    s.particleCount = static_cast<uint16_t>(ParticleCountOf(c));
    s.spread = static_cast<uint8_t>(SpreadOf(b));
    s.particles.clear();
    s.particles.reserve(s.particleCount);
    for (int32_t i = 0; i < s.particleCount; ++i) {
        TDask_Fire& f = s.particles.emplace_back(c, b, mapX, mapY, random);
        f.speed += f.speedBonus;
        // sparks that drop first rise less: their lift range is 10 smaller
        const int32_t range = f.motionMode != 0 ? s.spread - 10 : s.spread;
        f.lift = static_cast<int16_t>(f.lift + static_cast<int32_t>(random.Next(range > 0 ? static_cast<uint32_t>(range) : 0)));
    }
    ages[static_cast<size_t>(slot)] = 1;
    return slot;
}

bool FireworkBursts::Update(uint32_t now) {
    bool anyRunning = false;
    for (int32_t i = 0; i < SlotCount; ++i) {
        int16_t& age = ages[static_cast<size_t>(i)];
        FireworkSlot& s = slots[static_cast<size_t>(i)];
        if (age <= 0) continue;
        anyRunning = true;
        if (age >= Finished) {
            s.particles.clear();
            s.colourKind = 0;
            s.particleCount = 0;
            age = 0;
            continue;
        }
        if (s.colourKind == 0) continue;
        for (TDask_Fire& f : s.particles) f.Tick(age, now);
        ++age;
    }
    return anyRunning;
}

void FireworkBursts::Draw(int32_t viewX, int32_t viewY, platform::Surface& back) const {
    auto* pictures = find<Tzor_CachePicDB>();
    if (!pictures) return;
    std::array<int32_t, 6> pic{};
    for (uint8_t k = 1; k <= 5; ++k) pic[k] = pictures->FindPic(TDask_Fire::PictureName(k));
    for (int32_t i = 0; i < SlotCount; ++i) {
        const FireworkSlot& s = slots[static_cast<size_t>(i)];
        const int16_t age = ages[static_cast<size_t>(i)];
        if (s.colourKind == 0 || age < 1 || age >= Finished) continue;
        for (const TDask_Fire& f : s.particles) f.DrawWith(*pictures, pic[f.pictureType], viewX, viewY, back);
    }
}

