#pragma once
// The night's light: glows of characters, pets and lanterns combined into the frame's light picture,
// which the stage then multiplies the scene by.
#include <cstdint>
#include <functional>
#include "base/hook.h"

// One glow picture of the shared light pictures: width x height 16-bit words, pitch in bytes.
struct GlowPicture {
    int32_t width = 0, height = 0, pitch = 0;
    const uint16_t* pixels = nullptr;
};
// Where the glows go: glow pair `level` (1..4), its second picture or its first; and the 800 x 600 light
// picture of the frame (contiguous rows). Empty hooks or null answers draw no light.
struct LightHooks {
    Hook<const GlowPicture*(int32_t level, bool second)> glowPicture{"LightHooks.glowPicture"};
    Hook<uint16_t*()> lightPicture{"LightHooks.lightPicture"};
};
LightHooks& TheLightHooks();

// How a glow meets the light already there: the larger word (signed), the glow's taken once or twice.
enum class GlowBlend { Max, MaxDoubled };
// The glow centred on (cx, cy) (corner rounded toward zero), clipped to the 800 x 600 light picture.
void CombineGlow(const GlowPicture& glow, int32_t cx, int32_t cy, uint16_t* light,
                 GlowBlend blend = GlowBlend::MaxDoubled);
// How many glows have been combined into light pictures so far: the frame's light fill compares it to
// know whether its picture still holds nothing but the last fill.
uint64_t GlowsCombined();
// Glow pair `level` (1..4, anything else draws nothing), its second picture when `second`, centred on
// the screen point, through the light hooks.
void DrawGlowAt(int32_t level, bool second, int32_t cx, int32_t cy, GlowBlend blend);
