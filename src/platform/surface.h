#pragma once
// Display surfaces as plain memory buffers: create with a size, fill, lock and unlock with the pitch, and
// the 800 × 600 RGB565 back surface that every frame is drawn into and that the window layer presents.
// The platform only owns these buffers; every draw between them goes through the blit routines of
// media/ (media/pixelview.h), which see a surface, like any picture, through its PixelView.
//
// Pixels are RGB565 words. Rows are Pitch bytes apart; the pitch may be larger than 2 × width, so code
// that writes into a surface must step by the pitch it was given. Every buffer carries 8 bytes after its
// last pixel.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/written_rows.h"

namespace platform {

constexpr int32_t ScreenWidth = 800;
constexpr int32_t ScreenHeight = 600;

// One way of seeing any RGB565 buffer: the first pixel, the distance between rows IN BYTES, and the size.
// Pixel (x, y) is at (uint8_t*)pixels + y * pitch + 2 * x. A view owns nothing; whoever made it keeps the
// buffer alive. A view of a const holder is only ever read through.
struct PixelView {
    uint16_t* pixels = nullptr;
    int32_t pitch = 0; // bytes
    int32_t width = 0;
    int32_t height = 0;

    bool Empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
    uint16_t* Row(int32_t y) const {
        return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) + ptrdiff_t(y) * pitch);
    }
};
// What a lock hands out.
using LockedPixels = PixelView;

class Surface {
  public:
    // A surface of width × height pixels, all 0. Sizes are held to 0..32,768.
    Surface(int32_t width, int32_t height);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Pitch() const { return pitch_; }
    // The red bits of the pixel format: 0xF800 for RGB565 (0x7C00 would mean RGB555).
    uint32_t RedMask() const { return 0xF800; }

    void Fill(uint16_t colour);
    // Direct access to the pixels until Unlock; locks do not nest, a second Lock hands out the same.
    LockedPixels Lock();
    void Unlock();
    bool Locked() const { return locked_; }
    // The pixels as a view, for the blit routines and for presenting; no lock is taken, as memory
    // surfaces never move.
    PixelView View() const { return {pixels_, pitch_, width_, height_}; }
    const uint16_t* Pixels() const { return pixels_; }
    // 0 outside the surface.
    uint16_t PixelAt(int32_t x, int32_t y) const;

    // From now on every write to the pixels is noted (platform/written_rows.h); the marks start full.
    void TrackWrites();
    TrackedBuffer& Writes() { return writes_; }
    const TrackedBuffer& Writes() const { return writes_; }

  private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t pitch_ = 0;
    bool locked_ = false;
    std::unique_ptr<uint16_t[]> storage_;
    uint16_t* pixels_ = nullptr;
    TrackedBuffer writes_;
};

// The back surface: 800 × 600, made on first use and kept for the life of the program, its writes
// tracked. The window layer presents BackSurface().View() (pitch in bytes), the rows its marks name.
Surface& BackSurface();

} // namespace platform
