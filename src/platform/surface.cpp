// The copies below are plain branch-free loops; in optimised builds they are vectorised.
#if defined(NDEBUG) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif
#include "platform/surface.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

constexpr int32_t SlackPixels = 4;

uint16_t* RowOf(uint16_t* base, int32_t pitch, int32_t y) {
    return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(base) + ptrdiff_t(y) * pitch);
}

void CopySpan(const uint16_t* __restrict s, uint16_t* __restrict d, int32_t w, bool transparent) {
    if (!transparent) {
        std::memmove(d, s, size_t(w) * 2);
        return;
    }
    for (int32_t i = 0; i < w; ++i)
        d[i] = s[i] == 0 ? d[i] : s[i];
}

SurfaceRect Intersect(const SurfaceRect& a, const SurfaceRect& b) {
    SurfaceRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
    return r.Empty() ? SurfaceRect{} : r;
}

} // namespace

Surface::Surface(int32_t width, int32_t height) {
    width_ = std::clamp(width, 0, 1 << 15);
    height_ = std::clamp(height, 0, 1 << 15);
    // Rows start on 16-byte boundaries, as display surfaces usually do.
    pitch_ = (width_ * 2 + 15) & ~15;
    const size_t count = size_t(pitch_ / 2) * size_t(height_) + SlackPixels;
    storage_.reset(new uint16_t[count]());
    pixels_ = storage_.get();
}

Surface::~Surface() = default;

void Surface::Fill(uint16_t colour) {
    for (int32_t y = 0; y < height_; ++y)
        std::fill_n(RowOf(pixels_, pitch_, y), width_, colour);
}

LockedPixels Surface::Lock() {
    locked_ = true;
    return {pixels_, pitch_, width_, height_};
}

void Surface::Unlock() {
    locked_ = false;
}

uint16_t Surface::PixelAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return RowOf(pixels_, pitch_, y)[x];
}

void Surface::Draw(int32_t x, int32_t y, const Surface& src, bool transparent) {
    DrawRect(x, y, src, {0, 0, src.width_, src.height_}, transparent);
}

void Surface::DrawRect(int32_t x, int32_t y, const Surface& src, const SurfaceRect& srcRect,
                       bool transparent) {
    // The part of the source rectangle inside the source, then the part of that landing on this surface.
    const SurfaceRect inSource = Intersect(srcRect, {0, 0, src.width_, src.height_});
    if (inSource.Empty()) return;
    const int64_t offX = int64_t(x) - srcRect.left, offY = int64_t(y) - srcRect.top; // source → destination
    const int64_t l = std::max<int64_t>(inSource.left, -offX), t = std::max<int64_t>(inSource.top, -offY);
    const int64_t r = std::min<int64_t>(inSource.right, width_ - offX);
    const int64_t b = std::min<int64_t>(inSource.bottom, height_ - offY);
    if (r <= l || b <= t) return;
    const int32_t w = int32_t(r - l);
    for (int64_t sy = t; sy < b; ++sy) {
        const uint16_t* s = RowOf(src.pixels_, src.pitch_, int32_t(sy)) + l;
        uint16_t* d = RowOf(pixels_, pitch_, int32_t(sy + offY)) + (l + offX);
        CopySpan(s, d, w, transparent);
    }
}

void Surface::DrawStretched(const SurfaceRect& destRect, const Surface& src, const SurfaceRect& srcRect,
                            bool transparent) {
    if (destRect.Empty() || srcRect.Empty()) return;
    if (srcRect.left < 0 || srcRect.top < 0 || srcRect.right > src.width_ || srcRect.bottom > src.height_)
        return;
    const SurfaceRect visible = Intersect(destRect, {0, 0, width_, height_});
    if (visible.Empty()) return;
    const int64_t dw = destRect.Width(), dh = destRect.Height(), sw = srcRect.Width(), sh = srcRect.Height();
    for (int32_t y = visible.top; y < visible.bottom; ++y) {
        const int64_t j = y - destRect.top;
        const uint16_t* s = RowOf(src.pixels_, src.pitch_, int32_t(srcRect.top + j * sh / dh));
        uint16_t* d = RowOf(pixels_, pitch_, y);
        for (int32_t x = visible.left; x < visible.right; ++x) {
            const uint16_t p = s[srcRect.left + (int64_t(x) - destRect.left) * sw / dw];
            if (!transparent || p != 0) d[x] = p;
        }
    }
}

Surface& BackSurface() {
    static Surface back(ScreenWidth, ScreenHeight);
    return back;
}

} // namespace platform
