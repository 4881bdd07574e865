/*
 * Draws one pixel view onto another, copied, keyed, by prepared runs or stretched, and fills
 * rectangles with one colour. Empty views and areas wholly outside the destination end a call
 * quietly, with nothing drawn and no error reported. The visible area is worked out before pixels
 * are touched, and the blitters receive it along with the pitch of both views.
 */
#include "media/pixelview.h"

#include <algorithm>

#include "media/blit_runs.h"
#include "media/zor_graph.h"

void DrawView(const PixelView& dst, int32_t x, int32_t y, const PixelView& src, const PicRect& srcRect, bool keyed,
              bool to555) {
    if (dst.Empty() || src.Empty()) return;
    const PicRect part = ClipRectToDestination(x, y, srcRect, src.width, src.height, dst.width, dst.height);
    if (part.Empty()) return;
    // Clipping may cut the left or top of the source part, and the target must move by the same
    // amount: with x = -5 and Left cut from 10 to 15, dx is -5 + 15 - 10 = 0.
    const int32_t dx = x + part.Left - srcRect.Left, dy = y + part.Top - srcRect.Top;
    if (keyed)
        (to555 ? BlitKeyedTo555 : BlitKeyed)(src.pixels, dst.pixels, part, dx, dy, 0, src.pitch, dst.pitch);
    else
        (to555 ? BlitCopyTo555 : BlitCopy)(src.pixels, dst.pixels, part, dx, dy, src.pitch, dst.pitch);
}

void DrawViewRuns(const PixelView& dst, int32_t x, int32_t y, const PixelView& src, const PicRect& srcRect,
                  const PixelRuns& runs) {
    // Runs made for a picture of another size would not match these pixels, so a mismatch draws
    // nothing.
    if (dst.Empty() || src.Empty() || runs.Width() != src.width || runs.Height() != src.height) return;
    const PicRect part = ClipRectToDestination(x, y, srcRect, src.width, src.height, dst.width, dst.height);
    if (part.Empty()) return;
    BlitRuns(RunMode::Keyed, src.pixels, dst.pixels, part, x + part.Left - srcRect.Left, y + part.Top - srcRect.Top,
             runs, 0, 0, src.pitch, dst.pitch, 0);
}

void DrawView(const PixelView& dst, int32_t x, int32_t y, const PixelView& src, bool keyed, bool to555) {
    DrawView(dst, x, y, src, PicRect{0, 0, src.width, src.height}, keyed, to555);
}

void DrawViewStretched(const PixelView& dst, const PicRect& destRect, const PixelView& src, const PicRect& srcRect,
                       bool keyed, bool to555) {
    if (dst.Empty() || src.Empty() || destRect.Empty() || srcRect.Empty()) return;
    // A source part that leaves the picture is refused, not clipped.
    if (srcRect.Left < 0 || srcRect.Top < 0 || srcRect.Right > src.width || srcRect.Bottom > src.height) return;
    // The blitter gets both uncut rectangles besides this visible part, so the scale stays the
    // same when the result hangs over an edge.
    const PicRect visible{std::max(destRect.Left, 0), std::max(destRect.Top, 0), std::min(destRect.Right, dst.width),
                          std::min(destRect.Bottom, dst.height)};
    if (visible.Empty()) return;
    BlitStretch(src.pixels, dst.pixels, srcRect, destRect, visible, keyed, to555, src.pitch, dst.pitch);
}

void FillView(const PixelView& dst, const PicRect& rect, uint16_t colour) {
    if (dst.Empty()) return;
    // Right and bottom are exclusive.
    const int32_t left = std::max(rect.Left, 0), right = std::min(rect.Right, dst.width);
    const int32_t top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, dst.height);
    if (left >= right || top >= bottom) return;
    platform::NoteWrite(dst.pixels, dst.pitch, left, top, right - left, bottom - top);
    for (int32_t y = top; y < bottom; ++y)
        std::fill(dst.Row(y) + left, dst.Row(y) + right, colour);
}
