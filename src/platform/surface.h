#pragma once
// Drawing surfaces over plain memory: what the client asks of its display surfaces (create with a
// size, fill, lock and unlock with the pitch, draw another surface at a point, draw a source rectangle,
// stretched draw, colour key 0) and the 800 × 600 RGB565 back surface that every frame is drawn into
// and that the view presents.
//
// Pixels are RGB565 words. Rows are Pitch bytes apart; the pitch may be larger than 2 × width, so code
// that writes into a locked surface must step by the pitch it was given. Every buffer carries 8 bytes
// after its last pixel.
//
// Transparent draws leave out source pixels equal to 0 (black), the colour key of every surface.
// Draws clip against both surfaces; a stretched draw whose source rectangle does not lie inside the
// source draws nothing.
#include <cstdint>
#include <memory>

namespace platform {

constexpr int32_t ScreenWidth = 800;
constexpr int32_t ScreenHeight = 600;

// Left and top inside, right and bottom outside.
struct SurfaceRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const SurfaceRect&, const SurfaceRect&) = default;
};

// What a lock hands out: the first pixel, the distance between rows in bytes, and the size.
struct LockedPixels {
    uint16_t* pixels = nullptr;
    int32_t pitch = 0;
    int32_t width = 0;
    int32_t height = 0;
};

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
    // Read-only view for presenting and for tests.
    const uint16_t* Pixels() const { return pixels_; }
    uint16_t PixelAt(int32_t x, int32_t y) const;

    // The whole source with its top-left corner at (x, y).
    void Draw(int32_t x, int32_t y, const Surface& src, bool transparent);
    // The source rectangle with its top-left corner at (x, y).
    void DrawRect(int32_t x, int32_t y, const Surface& src, const SurfaceRect& srcRect, bool transparent);
    // The source rectangle stretched onto the destination rectangle, nearest pixel: destination column
    // i takes source column srcRect.left + i × srcRect.width ÷ destRect.width (rows alike).
    void DrawStretched(const SurfaceRect& destRect, const Surface& src, const SurfaceRect& srcRect,
                       bool transparent);

  private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t pitch_ = 0;
    bool locked_ = false;
    std::unique_ptr<uint16_t[]> storage_;
    uint16_t* pixels_ = nullptr;
};

// The back surface: 800 × 600, made on first use and kept for the life of the program.
Surface& BackSurface();

} // namespace platform
