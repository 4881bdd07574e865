/*
 * Routes the kit's drawing to one current painter, by default one that uses the picture cache and
 * the text renderer. The painter and the target picture are looked up at each call, so a change
 * takes effect from the next draw. Neither is owned here: the caller must keep what it installs
 * alive while it is in use.
 */
#include "ui/kit_paint.h"

#include <cmath>
#include <cstdint>

#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"

namespace {
Tzor_PlainPic* kitFrameTarget = nullptr;
Tzor_PlainPic& KitTarget() { return kitFrameTarget ? *kitFrameTarget : SceneFramePic; }
PicRect KitRect(const UiRect& r) { return {r.left, r.top, r.right, r.bottom}; }

class FramePicturePainter : public KitPainter {
public:
    int32_t FindPic(std::string_view name) override {
        // Without a cache the result is -1, which DrawPic and DrawPicRect skip.
        auto* cache = find<Tzor_CachePicDB>();
        return cache ? cache->FindPic(name) : -1;
    }
    void DrawPic(int32_t pic, int32_t x, int32_t y, bool keyed) override {
        if (auto* cache = find<Tzor_CachePicDB>(); cache && pic >= 0) cache->DrawPicToPic(pic, KitTarget(), x, y, keyed);
    }
    void DrawPicRect(int32_t pic, int32_t x, int32_t y, const UiRect& src, bool keyed) override {
        if (auto* cache = find<Tzor_CachePicDB>(); cache && pic >= 0)
            cache->DrawPicRectToPic(pic, KitTarget(), x, y, KitRect(src), keyed);
    }
    void DrawStripRect(const Tzor_Mem8bit& strip, int32_t x, int32_t y, const UiRect& src, bool keyed) override {
        KitTarget().DrawRect(x, y, strip, KitRect(src), keyed);
    }
    void DrawText(int32_t x, int32_t y, int32_t style, uint16_t textColor, uint16_t backColor, int32_t wrapWidth,
                  int32_t lineStep, std::string_view text, bool keyed) override {
        if (auto* chinese = find<Tzor_Chinese>())
            chinese->DrawTextToPic(x, y, style, textColor, backColor, wrapWidth, lineStep, text, KitTarget(), keyed);
    }
    void DrawText24(int32_t x, int32_t y, int32_t style, uint16_t textColor, uint16_t backColor, int32_t wrapWidth,
                    int32_t lineStep, std::string_view text, bool keyed) override {
        if (auto* chinese = find<Tzor_Chinese>())
            chinese->DrawText24ToPic(x, y, style, textColor, backColor, wrapWidth, lineStep, text, KitTarget(), keyed);
    }
};

FramePicturePainter kitDefaultPainter;
KitPainter* kitPainter = nullptr;
}  // namespace

KitPainter& KitPaint() { return kitPainter ? *kitPainter : kitDefaultPainter; }

KitPainter* SetKitPainter(KitPainter* painter) {
    KitPainter* old = kitPainter ? kitPainter : &kitDefaultPainter;
    kitPainter = painter;
    // The built-in painter is reported as null, so the result can be handed back to SetKitPainter
    // to restore the earlier state.
    return old == &kitDefaultPainter ? nullptr : old;
}

void SetKitFramePicture(Tzor_PlainPic* picture) { kitFrameTarget = picture; }

int32_t KitRound(double v) {
    // nearbyint follows the default rounding mode, which takes halves to even.
    const double r = std::nearbyint(v);
    // The negated test also catches NaN, which gives INT32_MIN. Values beyond the range are pinned
    // to its ends, because casting them would be undefined. In between, 2.5 gives 2 and 3.5 gives
    // 4.
    if (!(r > -2147483648.0)) return INT32_MIN;
    if (!(r < 2147483647.0)) return INT32_MAX;
    return static_cast<int32_t>(r);
}
