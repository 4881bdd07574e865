/*
 * Clips a glow picture to the 800 x 600 light picture and merges it in by keeping the larger word.
 * DrawGlowAt obtains both pictures through the hooks and passes them to CombineGlow, which also
 * keeps the running count.
 */
#include "world/scene_light.h"

#include <algorithm>

#include "media/mmxutil.h"

LightHooks& TheLightHooks() {
    static LightHooks hooks;
    return hooks;
}

namespace {
uint64_t glowsCombined = 0;
}  // namespace

uint64_t GlowsCombined() { return glowsCombined; }

void CombineGlow(const GlowPicture& glow, int32_t cx, int32_t cy, uint16_t* light, GlowBlend blend) {
    if (!light || !glow.pixels || glow.width <= 0 || glow.height <= 0) return;
    // Counted before clipping, so a glow wholly off the screen raises the count too.
    ++glowsCombined;
    constexpr int32_t W = 800, H = 600;
    // Division toward zero, as the centre is given.
    const int32_t left = cx - glow.width / 2, top = cy - glow.height / 2;
    // r is in glow coordinates: a glow 100 wide centred on cx 20 has left -30, so its columns 30
    // to 99 land from screen column 0 on.
    PicRect r{std::max(0, -left), std::max(0, -top), std::min(glow.width, W - left), std::min(glow.height, H - top)};
    if (r.Empty()) return;
    if (blend == GlowBlend::MaxDoubled)
        BlitMaxDoubled(glow.pixels, light, r, left + r.Left, top + r.Top, glow.pitch, W * 2);
    else
        BlitMax(glow.pixels, light, r, left + r.Left, top + r.Top, glow.pitch, W * 2);
}

void DrawGlowAt(int32_t level, bool second, int32_t cx, int32_t cy, GlowBlend blend) {
    if (level < 1 || level > 4) return;
    const LightHooks& h = TheLightHooks();
    if (!h.glowPicture || !h.lightPicture) return;
    const GlowPicture* glow = h.glowPicture(level, second);
    if (glow) CombineGlow(*glow, cx, cy, h.lightPicture(), blend);
}
