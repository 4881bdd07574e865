#include "platform/surface.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

constexpr int32_t SlackPixels = 4;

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

Surface::~Surface() {
    Untrack(writes_);
}

void Surface::TrackWrites() {
    writes_.Place(pixels_, pitch_, width_, height_);
    Track(writes_);
}

void Surface::Fill(uint16_t colour) {
    const PixelView v = View();
    // Black (and any colour of two equal bytes) is a byte fill, which the C library does at memory speed;
    // the back surface is filled this way twice a frame.
    const bool bytewise = (colour >> 8) == (colour & 0xFF);
    for (int32_t y = 0; y < height_; ++y) {
        if (bytewise)
            std::memset(v.Row(y), colour & 0xFF, size_t(width_) * 2);
        else
            std::fill_n(v.Row(y), width_, colour);
    }
    NoteWrite(pixels_, pitch_, 0, 0, width_, height_);
}

LockedPixels Surface::Lock() {
    locked_ = true;
    return View();
}

void Surface::Unlock() {
    locked_ = false;
}

uint16_t Surface::PixelAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return View().Row(y)[x];
}

Surface& BackSurface() {
    static Surface& back = [] () -> Surface& {
        static Surface s(ScreenWidth, ScreenHeight);
        s.TrackWrites();
        return s;
    }();
    return back;
}

} // namespace platform
