#pragma once
// Draws between any two RGB565 buffers seen as views (platform::PixelView: pixels, pitch in bytes, width,
// height): display surfaces, pictures, pools. Each call clips against both buffers and hands the
// clipped rectangle to one blit routine of media/mmxutil.h; nothing here touches a pixel itself.
//
// Keyed draws leave out source pixels equal to 0, the colour key of every display surface; to555
// converts the pixels drawn (for an RGB555 display) after the key test.
#include <cstdint>

#include "media/mmxutil.h"
#include "platform/surface.h"

using PixelView = platform::PixelView;

// The source rectangle (its part inside the source) with its top-left corner at (x, y).
void DrawView(const PixelView& dst, int32_t x, int32_t y, const PixelView& src, const PicRect& srcRect, bool keyed,
              bool to555 = false);
// The keyed draw above (key runs.Key(), no conversion) walking the source's run form, which was built
// from these pixels (or a copy of them); a run form of another size draws nothing.
class PixelRuns;
void DrawViewRuns(const PixelView& dst, int32_t x, int32_t y, const PixelView& src, const PicRect& srcRect,
                  const PixelRuns& runs);
// The whole source with its top-left corner at (x, y).
void DrawView(const PixelView& dst, int32_t x, int32_t y, const PixelView& src, bool keyed, bool to555 = false);
// The source rectangle stretched onto the destination rectangle, nearest pixel: destination column i takes
// source column srcRect.Left + i × srcRect.Width ÷ destRect.Width (rows alike). A source rectangle that
// does not lie inside the source draws nothing (it would read another picture's pixels in a pool).
void DrawViewStretched(const PixelView& dst, const PicRect& destRect, const PixelView& src, const PicRect& srcRect,
                       bool keyed, bool to555 = false);
// The part of rect inside the view, filled with one colour.
void FillView(const PixelView& dst, const PicRect& rect, uint16_t colour);
