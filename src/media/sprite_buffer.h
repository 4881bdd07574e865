#pragma once
// Turning 8-bit sprite frames into RGB565 on their way to a picture: the recolour tables selected by a
// tint code (0 to 255), stippling for half-transparent shadows and ghosts, the one reusable 16-bit frame
// buffer Tsernmem8bit, and the direct draw of a frame's runs that the full-size paths use in place of
// buffer + keyed blit (same pixels, same hit test, no pass over the transparent ones).
//
// Stippling leaves out the pixels whose target x + y is even; colour 0 is always transparent.
#include <cstdint>
#include <memory>
#include <vector>

#include "media/blit_runs.h"
#include "media/role_files.h"
#include "media/zor_graph.h"

// ---- recolour tables ---------------------------------------------------------------------------------

inline constexpr int32_t TintTableCount = 40;
// Table 1 … 40 (65,536 colours each); null for any other number. Tables 1 … 9 and 21 … 28 are built on
// their first use; the others map every colour to 0.
const uint16_t* TintTable(int32_t number);

struct TintChoice {
    int32_t table = 0; // 0: the sprite's own colours
    bool stipple = false;
};
// What a tint code asks of the full-size expansion: 31 and above stipple with table (code mod 10) + 20,
// 21 … 30 use that table, 10 … 20 stipple with table code mod 10, 0 … 9 use that table.
TintChoice DecodeTintCode(int32_t code, bool stipple);

// ---- frames ------------------------------------------------------------------------------------------

// The runs of palette indices other than 0 in one decoded frame, row by row, as PixelRuns holds them for
// pictures; built once when the frame is decoded.
struct IndexRuns {
    std::vector<uint32_t> rowStart; // height + 1 entries
    std::vector<PixelRun> runs;
    void Build(const uint8_t* pixels, int32_t width, int32_t height);
    size_t MemoryBytes() const { return rowStart.capacity() * 4 + runs.capacity() * sizeof(PixelRun); }
};

// One decoded frame: width × height palette indices, row by row, with its runs.
struct FrameView {
    const uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    const IndexRuns* runs = nullptr; // may be null: every pixel is walked
};

// The part of the frame that DrawFrameDirect can write, in frame pixels: the bounds of its runs where
// index 0 is transparent (palette[0] is 0), else the whole frame; empty when nothing shows.
PicRect ShownPart(const FrameView& frame, const uint16_t* palette);

// Draws the frame with its top-left at (x, y) into the target, colours through palette and (when not
// null) the recolour table, stippled when asked; pixels that come out 0 are left alone. When the sprite
// hit point falls on a pixel this draw wrote, ObjectUnderPointer := owner. The same result as
// Tsernmem8bit::Expand followed by DrawTo with the key flag set.
void DrawFrameDirect(Tzor_PlainPic& target, int32_t x, int32_t y, const FrameView& frame, const uint16_t* palette,
                     const uint16_t* table, bool stipple, void* owner);

// A frame's colours (palette, then the recolour table when not null) kept as a keyed picture of its
// size, for a stippled frame drawn often at many places: DrawKeptStipple puts it down as DrawFrameDirect
// with stipple would, without the palette and table look-ups. Its bytes (pixels and runs).
int64_t KeepFrameColours(Tzor_PlainPic& picture, const FrameView& frame, const uint16_t* palette,
                         const uint16_t* table);
// Draws a picture made by KeepFrameColours with its top-left at (x, y), writing only target pixels with
// odd x + y; the hit point counts as DrawFrameDirect's does.
void DrawKeptStipple(Tzor_PlainPic& target, int32_t x, int32_t y, const Tzor_PlainPic& kept, void* owner);

// Readies a picture made of expanded frames for its keyed draws: key colour 0 and its run form. Its bytes
// (pixels and runs).
int64_t ReadyKeyedPicture(Tzor_PlainPic& picture);

// ---- the 8-bit frame buffer --------------------------------------------------------------------------

class Tsernmem8bit {
  public:
    Tsernmem8bit() = default;
    Tsernmem8bit(const Tsernmem8bit&) = delete;
    Tsernmem8bit& operator=(const Tsernmem8bit&) = delete;

    // The buffer is made again only when the size in bytes changes.
    void SetCapacity(int32_t width, int32_t height);
    // Fills the buffer from the frame through the palette, recoloured and stippled as the tint code and
    // stipple flag say; (x, y) is where the frame will be drawn, which sets the stipple pattern. False,
    // nothing expanded (current size 0 × 0), for a frame larger than the capacity.
    bool Expand(int32_t x, int32_t y, int32_t tintCode, const uint16_t* palette, const uint8_t* pixels,
                int32_t width, int32_t height, bool stipple);
    // Three-quarter size: rows and columns whose index is a multiple of 4 are left out. Stippling is on
    // with the flag or tint code 10 and then draws the palette colour on odd output x + y + (x, y);
    // otherwise code 0 draws the palette colours and 1 … 40 go through that table. Codes above 40 draw
    // the palette colours.
    bool ExpandSmall(int32_t x, int32_t y, int32_t tintCode, const uint16_t* palette, const uint8_t* pixels,
                     int32_t width, int32_t height, bool stipple);
    // Blits the current frame keyed (key 0 when keyFlag) into the target with the sprite hit test.
    void DrawTo(int32_t x, int32_t y, Tzor_PlainPic& target, bool keyFlag, void* owner);
    // Copies the current frame into the bitmap with its top-left at (left, top) (the corner by default);
    // keyed: 0 pixels leave the bitmap alone. False, nothing copied, when the frame does not fit there.
    bool CopyToBitmap(Tzor_PlainPic& bitmap, bool keyed, int32_t left = 0, int32_t top = 0) const;

    // Makes the picture a copy of the current frame, keyed on 0 and with its run form, for a frame that is
    // drawn again and again. Its bytes (pixels and runs); 0, the picture left alone, for an empty frame.
    int64_t KeepAsPicture(Tzor_PlainPic& picture) const;

    int32_t CapacityWidth() const { return capacityWidth_; }
    int32_t CapacityHeight() const { return capacityHeight_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    const uint16_t* Pixels() const { return pixels_.get(); }
    uint16_t PixelAt(int32_t x, int32_t y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

  private:
    bool Fits(int64_t width, int64_t height) const;

    int32_t capacityWidth_ = 0;
    int32_t capacityHeight_ = 0;
    int64_t bufferBytes_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::unique_ptr<uint16_t[]> pixels_;
    Tzor_MemSur picture_; // pointed at the buffer for each blit, never owns it
};
