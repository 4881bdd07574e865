#pragma once
// The UI picture cache: every picture of the fifteen UI archives gets one number; its pixels are read on
// first use into one pool of PixelBudget pixels, pictures drawn to a surface get a surface of their own
// within SurfaceBudget bytes, and pictures unused for a few frames make room when it is needed.
//
// Windows look a picture up once and draw it by number every frame:
//     int32_t pic = the<Tzor_CachePicDB>().FindPic("Cwugon2");
//     the<Tzor_CachePicDB>().DrawPic(pic, platform::BackSurface(), x, y, true);
// The frame loop calls Upkeep once per frame, after the windows are drawn.
//
// A picture's Age: 2 when loaded; each use adds 1 when it is above 0, else sets 2; Upkeep takes 1 off
// down to -1, and -1 makes the picture purgeable when the pool needs room.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "media/mmxutil.h"

class Tzor_MrgFile;
class Tzor_PlainPic;
class PixelRuns;
namespace platform {
class Surface;
struct PixelView;
}  // namespace platform

class Tzor_CachePicDB {
public:
    static constexpr int32_t TableSize = 4500;
    static constexpr int32_t UiArchiveCount = 15;
    // A picture wider than this does not load (it draws nothing): no UI picture comes near it.
    static constexpr int32_t MaxPictureWidth = 32767;

    // Opens the UI archives (the first from path, normally "pic\menu.mrg") and the two news archives and
    // numbers the pictures. RangeError when the pictures and the two QR numbers do not fit the table.
    // A UI archive that cannot be read (a cut index, a repeated name) is written to the error log and
    // counts as empty; one whose pictures lie past the end of its file (a cut copy) is logged with how many.
    explicit Tzor_CachePicDB(std::string_view path);
    // The same over archives already open (held in memory by tools, tests and fuzzing): the UI archives
    // in the order the path constructor opens them, then the two news archives; a null one is empty.
    using UiArchives = std::array<std::unique_ptr<Tzor_MrgFile>, UiArchiveCount>;
    using NewsArchives = std::array<std::unique_ptr<Tzor_MrgFile>, 2>;
    Tzor_CachePicDB(UiArchives ui, NewsArchives news);
    ~Tzor_CachePicDB();
    Tzor_CachePicDB(const Tzor_CachePicDB&) = delete;
    Tzor_CachePicDB& operator=(const Tzor_CachePicDB&) = delete;

    // Set right after creation by the video tier.
    int32_t SurfaceBudget = 0;
    bool DrawFromPool = false;
    // Sets both from the video tier (0: 430,080 bytes and drawing from the pool; 1: 1,572,864; 2: 5,242,880).
    void SetVideoTier(int32_t videoTier);

    // ---- lookup ----
    // The picture's number, or -1. Archives are searched 1-5, 7, 6, 8-15; case is ignored.
    int32_t FindPic(std::string_view name) const;
    // Portrait tables: set 0..1, group 0..4, frame 1..16; other arguments raise RangeError.
    int32_t GetFramePic(int32_t set, int32_t group, int32_t frame) const;
    int32_t QrPicture1() const { return total_ + 1; }
    int32_t QrPicture2() const { return total_ + 2; }
    int32_t PictureCount() const { return total_; }

    // ---- drawing onto a surface (transparent: colour 0 is left out) ----
    // Numbers of TableSize or more, and negative ones, raise RangeError (DrawPicRect draws nothing for a
    // negative number). A picture that cannot be loaded draws nothing.
    void DrawPic(int32_t pic, platform::Surface& target, int32_t x, int32_t y, bool transparent);
    void DrawPicRect(int32_t pic, platform::Surface& target, int32_t x, int32_t y, const PicRect& src, bool transparent);
    void DrawPicScaled(int32_t pic, platform::Surface& target, const PicRect& dest, const PicRect& src, bool transparent);

    // The size a draw of the picture covers, read as a draw reads it: the same RangeError for a number out
    // of range, the same load and use. False (nothing would be drawn) when it cannot be loaded.
    bool UseForSize(int32_t pic, int32_t& width, int32_t& height);

    // ---- drawing into a picture (key colour 0 when keyed) ----
    void DrawPicToPic(int32_t pic, Tzor_PlainPic& target, int32_t x, int32_t y, bool keyed);
    void DrawPicRectToPic(int32_t pic, Tzor_PlainPic& target, int32_t x, int32_t y, const PicRect& src, bool keyed);

    // ---- queries on a loaded picture (not a use) ----
    // False for a negative number, a point outside the picture or a picture not loaded.
    bool IsOpaqueAt(int32_t pic, int32_t x, int32_t y) const;
    // 0 outside the picture or when it is not loaded.
    uint16_t GetPixel(int32_t pic, int32_t x, int32_t y) const;

    // Once per frame: ages every loaded picture.
    void Upkeep();

    // ---- state, for the frame loop's budgets and for tests ----
    int32_t SurfaceBytes() const { return surfaceBytes_; }
    int32_t PoolBytes() const { return poolBytes_; }
    // Memory of the loaded pictures' run forms; pool bytes and run bytes together stay within the
    // pixel budget (2 bytes a pixel).
    int64_t RunBytes() const { return runBytes_; }
    int32_t SlotCount() const { return static_cast<int32_t>(slots_.size()); }
    bool IsLoaded(int32_t pic) const;
    // Age and slot of a loaded picture; -2 and -1 when not loaded.
    int32_t AgeOf(int32_t pic) const;
    int32_t SlotOf(int32_t pic) const;
    bool HasSurface(int32_t pic) const;
    // The pool's pixels of a loaded picture (rows of its width), null when not loaded.
    const uint16_t* PoolPixels(int32_t pic) const;

    // ---- internals, public for the tests of the pool ----
    // Reads a picture into the pool; false (nothing loaded) when its entry is broken or the pool cannot
    // hold it even after compaction.
    bool LoadPic(int32_t pic);
    // Byte offset in the pool for size bytes, compacting when needed; -1 when they do not fit.
    int64_t ReservePixels(int64_t size);
    void CompactPool();
    // Makes the pool hold at least bytes (within the budget): pixels already loaded move with it.
    void GrowPool(int64_t bytes);
    void ReleaseIdleSurfaces();

private:
    struct Record {
        int64_t offset = -1;  // bytes into the pool; -1: not loaded
        int32_t size = 0;
        int32_t slot = -1;
    };
    struct Slot {
        std::unique_ptr<platform::Surface> surface;
        std::shared_ptr<const PixelRuns> runs;  // opaque runs (key 0), built at load
        int32_t picture = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t age = 0;
    };

    static UiArchives OpenUiArchives(std::string_view path);
    static NewsArchives OpenNewsArchives();
    void CheckNumber(int32_t pic) const;
    // Loads or refreshes the picture for one use; its slot, or -1 when it cannot be loaded.
    int32_t Use(int32_t pic);
    // The slot's surface, made and filled on first need; null when the pixels were drawn from the pool
    // instead (poolDraw then ran).
    template <class PoolDraw> platform::Surface* SurfaceFor(int32_t slot, platform::Surface& target, PoolDraw poolDraw);
    const uint16_t* SlotPixels(const Slot& s) const;
    platform::PixelView PoolView(const Slot& s) const;
    // A keyed copy of the slot's picture (its pixels in view, the pool or its surface): through its runs
    // when the display takes RGB565, else the plain keyed copy with conversion.
    void DrawKeyed(const Slot& s, const platform::PixelView& dst, int32_t x, int32_t y, const platform::PixelView& from,
                   const PicRect& src, bool convert) const;
    void BlitPool(const Slot& s, const platform::PixelView& dst, int32_t x, int32_t y, bool keyed) const;
    void BlitPoolRect(const Slot& s, const platform::PixelView& dst, int32_t x, int32_t y, const PicRect& src,
                      bool keyed) const;
    void BlitPoolScaled(const Slot& s, const platform::PixelView& dst, const PicRect& dest, const PicRect& src,
                        bool keyed) const;
    void BuildFrameTable();
    int32_t ArchiveOf(int32_t pic) const;
    void CopyToPic(int32_t slot, Tzor_PlainPic& target, int32_t x, int32_t y, const PicRect* src, bool keyed) const;

    std::unique_ptr<Tzor_MrgFile> archives_[UiArchiveCount];
    int32_t bases_[UiArchiveCount + 1] = {};
    int32_t total_ = 0;
    std::unique_ptr<Tzor_MrgFile> news_[2];
    std::vector<Record> records_;
    std::vector<Slot> slots_;
    std::unique_ptr<uint16_t[]> pool_;  // poolCapacity_ bytes + 4 pixels, grown up to the budget
    int64_t poolCapacity_ = 0;
    int64_t poolBytes_ = 0;
    int64_t budgetBytes_ = 0;  // 2 x PixelBudget at creation
    int64_t runBytes_ = 0;     // memory of the slots' run forms, counted in the same budget
    int32_t surfaceBytes_ = 0;
    int32_t frameTable_[2][5][16] = {};
};
