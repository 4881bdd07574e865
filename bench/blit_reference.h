#pragma once
// Plain per-pixel forms of the blit routines of mmxutil.h, written straight from the pixel rules with
// no attention to speed. The fast routines are tested against these on random input, and benchmarks
// use them as the baseline of our own code. Same arguments and meaning as the routines they mirror.
#include <cstdint>

#include "media/mmxutil.h"

namespace blitref {

void BlitKeyed(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, uint16_t key,
               int32_t srcPitch, int32_t dstPitch);
void BlitKeyedTo555(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
                    uint16_t key, int32_t srcPitch, int32_t dstPitch);
void BlitCopy(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t srcPitch,
              int32_t dstPitch);
void BlitCopyTo555(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
                   int32_t srcPitch, int32_t dstPitch);
void BlitTinted(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, uint16_t key,
                uint16_t tint, int32_t srcPitch, int32_t dstPitch);
void BlitAdditive(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, uint16_t key,
                  int32_t srcPitch, int32_t dstPitch);
void BlitAlpha(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t alpha,
               uint16_t key, int32_t srcPitch, int32_t dstPitch);
void BlitBrightness(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
                    int32_t factor, uint16_t key, int32_t srcPitch, int32_t dstPitch);
void BlitStipple(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, uint16_t key,
                 int32_t srcPitch, int32_t dstPitch, int32_t phase);
void BlitTintedStipple(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
                       uint16_t key, uint16_t tint, int32_t srcPitch, int32_t dstPitch, int32_t phase);
void BlitMax(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t srcPitch,
             int32_t dstPitch);
void BlitMaxDoubled(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
                    int32_t srcPitch, int32_t dstPitch);
void BlitStretch(const uint16_t* src, uint16_t* dst, const PicRect& r, const PicRect& d, const PicRect& v,
                 bool keyed, bool to555, int32_t srcPitch, int32_t dstPitch);
void ComposeLitFrame(const uint16_t* scene, uint16_t* surface, const uint16_t* light, uint16_t tint,
                     int32_t rows, int32_t surfacePitch);
void ComposeLitFrame555(const uint16_t* scene, uint16_t* surface, const uint16_t* light, uint16_t tint,
                        int32_t rows, int32_t surfacePitch);

} // namespace blitref
