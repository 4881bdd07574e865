#pragma once
// Software pictures. Every picture the client composes in memory (scene tiles, window artwork, glyph
// cells, sprite frames, icons) is a 16-bit RGB565 buffer held by one of these classes; pictures are
// drawn into one another with the blit family of Tzor_PlainPic and reach a surface only at the end of
// the frame (picture caches, glyph atlases, ComposeLitFrame).
//
// Buffers made here hold Width × Height pixels plus 8 bytes of slack, rows of Pitch = 2 × Width bytes.
//
// Loading: every size, offset, count and run length read from an entry is checked against the entry
// and the buffer. A bad entry leaves an empty (0 × 0) picture, which draws nothing, and the loader
// answers false; it never reads or writes outside the buffers.
//
// Drawing one picture into another, e.g. a keyed icon into the scene:
//     Tzor_PlainPic icon;  icon.LoadRawFromMrg(archive, archive.IndexOf("bm00012"));
//     icon.SetKeyFlag(true);  icon.SetKeyColour(0);
//     SceneFramePic.Draw(x, y, icon, true);
// Onto a display surface, use DrawView of media/pixelview.h with the picture's View() and the surface's
// View(); or wrap the surface's pixels in a Tzor_PlainPic with Borrow and use the blit family.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "media/mmxutil.h"
#include "platform/surface.h"

class Tzor_MrgFile; // media/zor_file.h
class PixelRuns;    // media/blit_runs.h

// Set at start-up when the display's back surface is RGB555 (red mask 0x7C00). Pictures still hold
// RGB565; only the last copy onto a surface converts (To555, BlitKeyedTo555, ComposeLitFrame555).
extern bool Rgb555Display;

// The sprite hit point, in the coordinates of the picture sprites are drawn into. Character drawing
// copies the pointer position here before drawing and passes the drawn object as the owner.
extern int32_t SpriteHitX;
extern int32_t SpriteHitY;

// The object under the pointer for this frame (a character, an NPC, a control, or null), written by
// the hit-testing draws. The stage drawing clears it after each frame and turns changes of it into
// hover-enter and hover-leave calls. Kept here until the window manager takes it over.
extern void* ObjectUnderPointer;

// Base of every software picture. It owns nothing: a bare Tzor_MemSur may be pointed at a buffer that
// lives elsewhere (the sprite composer's frame buffer). Pixel (x, y) is at (uint8_t*)Pixels + y * Pitch
// + 2 * x.
class Tzor_MemSur {
  public:
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Pitch = 0; // bytes from one row to the next
    uint16_t* Pixels = nullptr;
    bool Loaded = false;    // a pixel buffer is in place (owned, or borrowed on purpose)
    bool KeyFlag = false;   // the key colour applies when this picture is drawn keyed
    uint16_t KeyColour = 0; // RGB565 colour treated as transparent

    Tzor_MemSur() = default;
    virtual ~Tzor_MemSur() = default;

    virtual void SetKeyFlag(bool on);
    virtual void SetKeyColour(uint16_t colour);
    // True outside the picture; inside, true exactly when the pixel equals colour.
    virtual bool IsColourAt(int32_t x, int32_t y, uint16_t colour) const;
    // True outside the picture or where x + y is even; otherwise as IsColourAt.
    virtual bool IsColourAtStipple(int32_t x, int32_t y, uint16_t colour) const;

    uint16_t* Row(int32_t y) {
        return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(Pixels) + ptrdiff_t(y) * Pitch);
    }
    const uint16_t* Row(int32_t y) const {
        return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(Pixels) +
                                                 ptrdiff_t(y) * Pitch);
    }
    // The pixel at (x, y); the caller keeps (x, y) inside the picture.
    uint16_t PixelAt(int32_t x, int32_t y) const { return Row(y)[x]; }
    PicRect Bounds() const { return {0, 0, Width, Height}; }
    // The picture as a pixel view, for the draws of media/pixelview.h.
    platform::PixelView View() const { return {Pixels, Pitch, Width, Height}; }

    // The run form (media/blit_runs.h) of a picture that no longer changes, for the current KeyColour:
    // keyed draws from this picture then touch only its opaque pixels. Call it once the picture is
    // loaded and keyed; loading again drops it, and it is ignored once the buffer, size or key differ.
    // Writing into the pixels in place after MakeRunForm is not allowed (call DropRunForm first).
    void MakeRunForm();
    void DropRunForm() { runs_.reset(); }
    // The run form when it matches the picture and key, else null.
    const PixelRuns* RunForm(uint16_t key) const;

  protected:
    Tzor_MemSur(const Tzor_MemSur&) = default;
    Tzor_MemSur& operator=(const Tzor_MemSur&) = default;

  private:
    std::shared_ptr<const PixelRuns> runs_;
    const uint16_t* runsPixels_ = nullptr; // the buffer the runs were built from
};

// What a blit of the Tzor_PlainPic family did, as a blit observer sees it: the source rectangle (the
// whole source for the whole-picture forms) as asked for, before clipping, and where its top-left lands.
enum class BlitMode : uint8_t { Plain, Tinted, Additive, Alpha, Brightness, Stipple, TintedStipple };
struct BlitEvent {
    const Tzor_MemSur& source;
    PicRect rect;
    int32_t x, y;
    BlitMode mode;
    bool useKey;   // as asked for (the tinted and stipple forms pass their fixed choice)
    int32_t value; // the tint, the alpha or the brightness factor; 0 for the other forms
};
// Told of every blit into any picture while it is set (a benchmark recording a frame's blits, or drawing
// the frame's blits through another renderer to compare the two on the same frame).
class BlitObserver {
  public:
    virtual ~BlitObserver() = default;
    // Told of the blit; the blit runs as usual after the call. The observer must not draw into the target.
    virtual void OnBlit(const class Tzor_PlainPic& target, const BlitEvent& blit) = 0;
    // True when the observer has drawn the blit's pixels itself, and the picture's own copy is left out
    // (a hit test the blit makes still runs). By default it is only told.
    virtual bool DrawsBlit(const class Tzor_PlainPic& target, const BlitEvent& blit) {
        OnBlit(target, blit);
        return false;
    }
};

// The ordinary picture, made per use by its owner; movable, not copyable.
class Tzor_PlainPic : public Tzor_MemSur {
  public:
    bool BorrowedPixels = false; // destruction leaves Pixels alone

    // Null outside measurements: then each blit costs one load and one predictable branch for it.
    static inline BlitObserver* Observer = nullptr;

    Tzor_PlainPic() = default;
    // A picture of that size (SetSize).
    Tzor_PlainPic(int32_t width, int32_t height);
    ~Tzor_PlainPic() override;
    Tzor_PlainPic(Tzor_PlainPic&& other) noexcept;
    Tzor_PlainPic& operator=(Tzor_PlainPic&& other) noexcept;
    Tzor_PlainPic(const Tzor_PlainPic&) = delete;
    Tzor_PlainPic& operator=(const Tzor_PlainPic&) = delete;

    // Replaces the buffer with a new one of width × height (contents undefined) even when the size is
    // unchanged. Negative sizes, 2^30 pixels or more, or a width of 2^30 or more, raise RangeError.
    void SetSize(int32_t width, int32_t height);
    // Points the picture at a buffer owned elsewhere (a locked surface, a shared pool): Loaded and
    // BorrowedPixels are set, so the picture can be drawn into and never frees the buffer. The caller
    // keeps the buffer alive and at least (height - 1) × pitch + 2 × width bytes long.
    void Borrow(uint16_t* pixels, int32_t width, int32_t height, int32_t pitch);
    // Frees the buffer (when owned) and leaves an empty picture: 0 × 0, not loaded.
    void Release();

    // Raw 16-bit entry of an open archive, read from its start: int32 width, int32 height, width × height
    // RGB565 words. The buffer is kept when the stored size equals the current one. False (and an empty
    // picture) when the entry is shorter than its size says or the size is negative; archive read errors
    // propagate.
    bool LoadRawFromMrg(Tzor_MrgFile& archive, int32_t entry);
    // Converts Height rows of Width blue-green-red pixels into the picture, which already has its size.
    // rowStride is the distance between rows in bytes (0: 3 × Width, no padding). False, and nothing
    // written, when the buffer is too short or the stride less than 3 × Width.
    bool LoadFrom24Bit(const uint8_t* rows, size_t size, int32_t rowStride = 0);

    // The blit family: x, y is where the source's top-left pixel (or the source rectangle's) lands.
    // Each raises GeneralError("memory not load") when this picture is not Loaded. Where the key in
    // use is 0, black source pixels are left out even when no key was asked for.
    //
    // Keyed by the source's KeyColour when useKey and the source's KeyFlag are both set; otherwise a
    // plain copy of the rows.
    void Draw(int32_t x, int32_t y, const Tzor_MemSur& src, bool useKey);
    void DrawRect(int32_t x, int32_t y, const Tzor_MemSur& src, const PicRect& srcRect, bool useKey);
    // Saturating add of tint; always keyed by the source's KeyColour (KeyFlag not consulted).
    void DrawTinted(int32_t x, int32_t y, const Tzor_MemSur& src, uint16_t tint);
    void DrawRectTinted(int32_t x, int32_t y, const Tzor_MemSur& src, const PicRect& srcRect, uint16_t tint);
    // Saturating add of source and destination; key: KeyColour when useKey and KeyFlag, else 0.
    void DrawAdditive(int32_t x, int32_t y, const Tzor_MemSur& src, bool useKey);
    void DrawRectAdditive(int32_t x, int32_t y, const Tzor_MemSur& src, const PicRect& srcRect, bool useKey);
    // Blend with alpha 0..256 (above 256 counts as 256); key as DrawAdditive.
    void DrawRectAlpha(int32_t x, int32_t y, const Tzor_MemSur& src, int32_t alpha, const PicRect& srcRect,
                       bool useKey);
    // Source scaled by factor / 64 (factor held to 0..256); key as DrawAdditive.
    void DrawBrightness(int32_t x, int32_t y, const Tzor_MemSur& src, int32_t factor, bool useKey);
    void DrawRectBrightness(int32_t x, int32_t y, const Tzor_MemSur& src, int32_t factor,
                            const PicRect& srcRect, bool useKey);
    // Only destination pixels with even x + y are drawn; key 0.
    void DrawStipple(int32_t x, int32_t y, const Tzor_MemSur& src);
    void DrawTintedStipple(int32_t x, int32_t y, const Tzor_MemSur& src, uint16_t tint);
    // As Draw / DrawRect / DrawStipple, then, when (hitX, hitY) in this picture's coordinates lies on
    // a pixel that was drawn, ObjectUnderPointer := owner. A miss changes nothing.
    void DrawAndHitTest(void* owner, int32_t hitX, int32_t hitY, int32_t x, int32_t y, const Tzor_MemSur& src,
                        bool useKey);
    void DrawRectAndHitTest(void* owner, int32_t hitX, int32_t hitY, int32_t x, int32_t y,
                            const Tzor_MemSur& src, const PicRect& srcRect, bool useKey);
    void DrawStippleAndHitTest(void* owner, int32_t hitX, int32_t hitY, int32_t x, int32_t y,
                               const Tzor_MemSur& src);

    // Writes source.Width × source.Height pixels into destination's buffer as one contiguous run
    // (pitch ignored): 0 where the source pixel is its KeyColour, otherwise 0x0841 on a checkerboard
    // (column parity equal to row parity, row 0 even) and 0 elsewhere. False, writing nothing, when
    // either picture is not loaded or the destination's buffer is smaller than the source.
    // The picture it is called on plays no part.
    bool MakeShadowMask(const Tzor_MemSur& source, Tzor_MemSur& destination) const;

  private:
    void RequireLoaded() const;
    void Adopt(Tzor_PlainPic& other) noexcept;
    // Tells the observer, when one is set, of a blit about to run; true when the observer drew it.
    bool Observe(int32_t x, int32_t y, const Tzor_MemSur& src, const PicRect* rect, BlitMode mode, bool useKey,
                 int32_t value = 0) const {
        if (Observer) [[unlikely]]
            return Notify(x, y, src, rect, mode, useKey, value);
        return false;
    }
    [[gnu::cold, gnu::noinline]] bool Notify(int32_t x, int32_t y, const Tzor_MemSur& src, const PicRect* rect,
                                             BlitMode mode, bool useKey, int32_t value) const;

    std::unique_ptr<uint16_t[]> storage_;
};

// A 16-bit picture loaded from a paletted run-length entry:
//   int32 W, H, OffsetX, OffsetY; int32 P (palette bytes, at most 512) + P bytes of RGB565 words;
//   int32 N + N packed bytes. Per row: a count n of 1..255 then an index v gives n pixels of v; a count
//   0 gives the rest of the row as raw index bytes. A row ends at W pixels; runs never cross it.
// Indices past the end of the palette draw colour 0.
class Tzor_Mem8bit : public Tzor_MemSur {
  public:
    int32_t OffsetX = 0; // kept for the callers that place the picture
    int32_t OffsetY = 0;

    Tzor_Mem8bit() = default;
    ~Tzor_Mem8bit() override = default;
    Tzor_Mem8bit(const Tzor_Mem8bit&) = delete;
    Tzor_Mem8bit& operator=(const Tzor_Mem8bit&) = delete;

    // Loads the entry's bytes. A palette over 512 bytes, a run past a row end, packed data shorter than
    // the rows need, or any count past the entry: false and an empty picture. consumed (when given)
    // receives the bytes read on success.
    bool LoadFromBytes(std::string_view entry, size_t* consumed = nullptr);
    // Reads the entry from its read cursor (callers first SeekEntry(entry, 0)); on success the cursor
    // ends after the packed rows. Archive read errors propagate.
    bool LoadFromMrg(Tzor_MrgFile& archive, int32_t entry);

    // The buffer for Width × Height pixels (+ 8 bytes), Pitch = 2 × Width, Loaded set.
    void AllocPixels();
    // Expands height rows of runs into width × height index bytes. False when the runs break the rules
    // above or the packed bytes run out; out must hold width × height bytes.
    static bool DecodeRuns(std::string_view packed, int32_t width, int32_t height, uint8_t* out);

  private:
    void MakeEmpty();

    std::unique_ptr<uint16_t[]> storage_;
};

// The two 800 × 600 pictures of the frame, made when the program starts: the scene is composed into
// SceneFramePic; LightMapPic holds one light factor per screen pixel (64 = unchanged).
extern Tzor_PlainPic SceneFramePic;
extern Tzor_PlainPic LightMapPic;

// Clipping shared by the picture operations and by anyone blitting onto a locked surface.
// Whole-picture form: where the source (sw × sh) lands at (x, y) on a destination dw × dh, the part
// of the source that is drawn (empty when none). Its top-left lands at (x + C.Left, y + C.Top).
PicRect ClipToDestination(int32_t x, int32_t y, int32_t sw, int32_t sh, int32_t dw, int32_t dh);
// Rectangle form: the part of srcRect (kept inside the source sw × sh) that lands on the destination
// when srcRect's top-left lands at (x, y). Its top-left lands at (x + C.Left - R.Left, y + C.Top - R.Top).
PicRect ClipRectToDestination(int32_t x, int32_t y, const PicRect& srcRect, int32_t sw, int32_t sh,
                              int32_t dw, int32_t dh);
