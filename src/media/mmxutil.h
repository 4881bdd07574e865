#pragma once
// The per-pixel arithmetic of every blit: keyed, tinted, additive, blended, brightness, stipple, the
// light-map merges and the lit-frame composition. Each routine works on raw RGB565 buffers (RGB555
// where a name says so) and reproduces, bit for bit, the four-pixel-group routines the client was
// designed around; the code itself is plain branch-free C++ that the compiler vectorises.
//
// Rectangle routines share one frame:
//   (source, destination, source rect R, destination x, destination y, <parameters>, source pitch,
//    destination pitch [, phase])
// R is in source pixels, right and bottom exclusive; pitches are in bytes. The first source pixel is
// at source + R.Top * pitch + R.Left * 2, the first destination pixel at destination + y * pitch + x * 2.
// The routines do no clipping: the caller (the picture operations of zor_graph, the picture caches)
// has already clipped R against both buffers. An empty R does nothing. Where a routine has a key,
// source pixels equal to the key leave the destination as it was.
// Only the pixels of the rectangle are read or written: nothing past the last pixel of a row.
#include <cstdint>

// A rectangle in pixels: left and top inclusive, right and bottom exclusive.
struct PicRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const PicRect&, const PicRect&) = default;
};

// RGB565 → RGB555: the lowest green bit is dropped, red and the top five green bits move down one.
constexpr uint16_t To555(uint16_t p) {
    return static_cast<uint16_t>(((p >> 6) << 5) | (p & 0x1F));
}

// D := S where S is not the key.
void BlitKeyed(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, uint16_t key,
               int32_t srcPitch, int32_t dstPitch);
// Onto an RGB555 destination: S and the key are converted first, and compared after conversion (a
// source pixel that differs from the key only in the lowest green bit counts as key).
void BlitKeyedTo555(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
                    uint16_t key, int32_t srcPitch, int32_t dstPitch);
// Every pixel copied, one block move per row (the unkeyed draw).
void BlitCopy(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t srcPitch,
              int32_t dstPitch);
// Every pixel copied and converted to RGB555 (the unkeyed final copy onto an RGB555 surface).
void BlitCopyTo555(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
                   int32_t srcPitch, int32_t dstPitch);
// D := S + T per channel, saturated at 31/63/31.
void BlitTinted(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, uint16_t key,
                uint16_t tint, int32_t srcPitch, int32_t dstPitch);
// D := S + D per channel, saturated.
void BlitAdditive(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, uint16_t key,
                  int32_t srcPitch, int32_t dstPitch);
// Per channel D := D + (((S - D + 64) * a) >> 8) - (a >> 2); a is held to 0..256 (0 keeps D, 256 gives S).
void BlitAlpha(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t alpha,
               uint16_t key, int32_t srcPitch, int32_t dstPitch);
// Per channel D := (S * f) >> 6, saturated; f is held to 0..256 (64 copies the source).
void BlitBrightness(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
                    int32_t factor, uint16_t key, int32_t srcPitch, int32_t dstPitch);
// D := S on a checkerboard: in the first row the pixels whose offset from the row start has the
// parity of phase (0..3, only its lowest bit counts), the other parity on the next row, and so on.
// The picture operations pass the parity of the first destination pixel's x + y, so exactly the
// pixels with even destination x + y are drawn.
void BlitStipple(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, uint16_t key,
                 int32_t srcPitch, int32_t dstPitch, int32_t phase);
// The BlitTinted result on the BlitStipple checkerboard.
void BlitTintedStipple(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
                       uint16_t key, uint16_t tint, int32_t srcPitch, int32_t dstPitch, int32_t phase);
// Light-map merges, no key: each word compared as signed 16-bit, D := max(S, D), or max(S << 1, D)
// with the shift kept within 16 bits.
void BlitMax(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy, int32_t srcPitch,
             int32_t dstPitch);
void BlitMaxDoubled(const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
                    int32_t srcPitch, int32_t dstPitch);

// Run-form draws: the same frame, over a source whose run form (media/blit_runs.h, built from this source
// with key K) is given. Only the pixels of the runs are read and written; the result equals the keyed
// routine of the same mode with key K (BlitKeyed, BlitTinted, BlitAdditive, BlitAlpha, BlitBrightness,
// BlitStipple, BlitTintedStipple). param is the alpha or brightness factor.
class PixelRuns;
enum class RunMode { Keyed, Tinted, Additive, Alpha, Brightness, Stipple, TintedStipple };
void BlitRuns(RunMode mode, const uint16_t* src, uint16_t* dst, const PicRect& r, int32_t dx, int32_t dy,
              const PixelRuns& runs, uint16_t tint, int32_t param, int32_t srcPitch, int32_t dstPitch,
              int32_t phase);

// Nearest-pixel stretch. D is the whole destination rectangle, V the part of it that is drawn (inside D
// and inside the destination buffer), R the source rectangle (inside the source), all non-empty.
// Destination pixel (X, Y) of V takes source pixel (R.Left + (X - D.Left) * R.W / D.W,
// R.Top + (Y - D.Top) * R.H / D.H). keyed: source pixels equal to 0 leave the destination alone; to555:
// each drawn pixel is converted to RGB555 after the key test.
void BlitStretch(const uint16_t* src, uint16_t* dst, const PicRect& r, const PicRect& d, const PicRect& v,
                 bool keyed, bool to555, int32_t srcPitch, int32_t dstPitch);

// Whole-screen routines; rows are exactly 800 pixels, the scene, light and filled buffers contiguous.
constexpr int32_t ScreenRowPixels = 800;

// For each pixel: channel c := min(max, ((S.c * L) >> 6) + T.c), L the light word at the same place
// (64 = unchanged, 0 = black, 128 = doubled), taken as unsigned. Every pixel of columns [first, end) of
// each row is written (widened to whole groups of 16 columns; the scene, light and surface pointers are
// those of the rows' first column).
void ComposeLitFrame(const uint16_t* scene, uint16_t* surface, const uint16_t* light, uint16_t tint,
                     int32_t rows, int32_t surfacePitch, int32_t first = 0, int32_t end = ScreenRowPixels);
// The same with RGB555 output: green = min(31, ((S.g * L) >> 7) + (T.g >> 1)) from the six-bit greens.
void ComposeLitFrame555(const uint16_t* scene, uint16_t* surface, const uint16_t* light, uint16_t tint,
                        int32_t rows, int32_t surfacePitch, int32_t first = 0, int32_t end = ScreenRowPixels);
// ComposeLitFrame with every light word equal to `light`, without a light picture to read.
void ComposeEvenlyLitFrame(const uint16_t* scene, uint16_t* surface, uint16_t light, uint16_t tint, int32_t rows,
                           int32_t surfacePitch, int32_t first = 0, int32_t end = ScreenRowPixels);
// rows × 800 pixels of one colour.
void FillRows800(uint16_t* buffer, uint16_t colour, int32_t rows);
// rows × 800 light words: in row i, column j, v when (j - i) mod 4 = 0, v / 2 (toward zero) when it is
// 1 or 2, and 0 when it is 3.
void FillLightPattern800(uint16_t* buffer, int16_t value, int32_t rows);

// True when the processor offers the instruction set the client was built to require.
bool HasMMX();
