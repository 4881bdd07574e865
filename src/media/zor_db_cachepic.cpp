/*
 * Numbers the pictures of all UI archives in one sequence, loads them on demand into a single
 * pixel pool and draws them onto surfaces or into other pictures. A draw call goes through Use,
 * which finds the picture's slot or has LoadPic fill one, and then either through SurfaceFor,
 * which keeps a surface copy, or straight from the pool. Records map a picture number to its pool
 * offset and slot, while slots hold size, age, runs and surface. Upkeep lowers the ages, and space
 * is taken back only when a load or a new surface needs it. Any load may move pixels and renumber
 * slots, so pointers and slot indexes must not be kept across one.
 */
#include "media/zor_db_cachepic.h"

#include <algorithm>
#include <cstring>

#include "media/zor_db.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_jil.h"
#include "media/blit_runs.h"
#include "media/pixelview.h"
#include "platform/surface.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"

namespace {

// Search order of FindPic: archive 7 comes before archive 6.
constexpr int SearchOrder[Tzor_CachePicDB::UiArchiveCount] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14};
// The two archives of paletted run-length pictures (pic\KComMrg.mrg, pic\KComMrg4.mrg).
constexpr int RleArchiveA = 12;
constexpr int RleArchiveB = 13;

int64_t CheckedPixelBytes(int32_t w, int32_t h, int64_t s);

struct PictureHeader {
    int32_t width = 0, height = 0;
    int64_t bytes = -1;  // checked pixel bytes, -1 when the header is broken or short
};

// int32 width, height and pixel bytes, the last agreeing with the first two.
PictureHeader ReadHeader(std::string_view header) {
    bytes::Cursor in(header);
    PictureHeader h;
    h.width = in.I32();
    h.height = in.I32();
    const int32_t stated = in.I32();
    // The overrun test comes once, after all three reads. When bytes stays -1, width and height
    // may hold anything, so callers test bytes first.
    if (!in.Overrun()) h.bytes = CheckedPixelBytes(h.width, h.height, stated);
    return h;
}

// W x H x 2 when the three header values agree and fit; -1 otherwise. The width is bounded before any
// arithmetic: a row's bytes (the pitch) and every horizontal clip then stay far inside int32 even for a
// picture with no pixels (a height of 0 under a huge width). The pixel bytes bound the height of any
// picture with columns; one without columns has nothing to walk, however many rows it claims.
int64_t CheckedPixelBytes(int32_t w, int32_t h, int64_t s) {
    if (w < 0 || h < 0 || w > Tzor_CachePicDB::MaxPictureWidth) return -1;
    // A 72 x 36 picture must state exactly 5184 bytes. The product is taken in 64 bits so that a
    // large height cannot overflow before the comparison.
    const int64_t bytes = int64_t(w) * h * 2;
    return bytes == s && bytes <= INT32_MAX ? bytes : -1;
}

}  // namespace

Tzor_CachePicDB::UiArchives Tzor_CachePicDB::OpenUiArchives(std::string_view path) {
    // The first name is null because archive 0 is opened from path.
    static const char* const Names[UiArchiveCount] = {
        nullptr,           "pic\\menu2.mrg",   "pic\\menu3.mrg",   "pic\\menu4.mrg",  "pic\\menu5.mrg",
        "pic\\menu6.mrg",  "pic\\menu7.mrg",   "pic\\menu8.mrg",   "pic\\menu9.mrg",  "pic\\menu10.mrg",
        "pic\\rtmenu1.mrg", "pic\\rtmenu2.mrg", "pic\\KComMrg.mrg", "pic\\KComMrg4.mrg", "pic\\smap.mrg",
    };
    UiArchives archives;
    for (int k = 0; k < UiArchiveCount; ++k) {
        const std::string_view name = k == 0 ? path : std::string_view(Names[k]);
        try {
            archives[k] = std::make_unique<Tzor_MrgFile>(name);
        } catch (const ClientError& e) {
            // Contributes no pictures, as a missing archive does; the windows go on without them.
            TryLogError("UI pictures: " + std::string(name) + " cannot be read, its pictures are not shown: " + e.what());
            // The archive pointer stays null here, and the constructor puts an empty archive in
            // its place.
            continue;
        }
        const Tzor_MrgFile& a = *archives[k];
        int32_t cut = 0;
        // A negative size marks an entry that lies past the end of the file. They are counted so
        // that the log gets one line per archive rather than one per picture.
        for (int32_t e = 0; e < a.EntryCount(); ++e) cut += a.EntrySize(e) < 0;
        if (cut > 0)
            TryLogError("UI pictures: " + std::string(name) + ": " + std::to_string(cut) + " of " +
                        std::to_string(a.EntryCount()) + " pictures lie past the end of the file and are not shown");
    }
    return archives;
}

Tzor_CachePicDB::NewsArchives Tzor_CachePicDB::OpenNewsArchives() {
    return {std::make_unique<Tzor_MrgFile>("pic\\newinfo.mrg"),
            std::make_unique<Tzor_MrgFile>(DataRoot().find("share") != std::string::npos ? "pic\\newinfo2.mrg"
                                                                                         : "newinfo2.mrg")};
}

Tzor_CachePicDB::Tzor_CachePicDB(std::string_view path) : Tzor_CachePicDB(OpenUiArchives(path), OpenNewsArchives()) {}

Tzor_CachePicDB::Tzor_CachePicDB(UiArchives ui, NewsArchives news)
    : records_(TableSize) {
    // The budget is set in pixels but kept in bytes, two for each pixel: 1,000,000 pixels become
    // 2,000,000 bytes. A negative setting counts as 0.
    budgetBytes_ = int64_t(std::max(PixelBudget, 0)) * 2;
    // Putting an empty archive in place of a null pointer lets the code below use every archive
    // without a null test.
    auto orEmpty = [](std::unique_ptr<Tzor_MrgFile> archive) {
        return archive ? std::move(archive) : Tzor_MrgFile::FromBytes(std::string(8, '\0'));
    };
    for (int k = 0; k < UiArchiveCount; ++k) {
        archives_[k] = orEmpty(std::move(ui[k]));
        // Each archive's pictures are numbered after those of the one before. With 10 and 5
        // entries in the first two, the bases are 0, 10 and 15, and entry 2 of the second archive
        // is picture 12.
        bases_[k + 1] = bases_[k] + archives_[k]->EntryCount();
    }
    total_ = bases_[UiArchiveCount];
    // The two QR pictures take numbers after the archives' own, so they must fit in the table as
    // well.
    if (int64_t(total_) + 2 >= TableSize) throw RangeError("too many UI pictures for the picture table");
    for (int k = 0; k < 2; ++k) news_[k] = orEmpty(std::move(news[k]));
    // Has to come last, as it looks names up in the archives and adds the bases set above.
    BuildFrameTable();
}

Tzor_CachePicDB::~Tzor_CachePicDB() = default;

void Tzor_CachePicDB::SetVideoTier(int32_t videoTier) {
    // The budget is in bytes of surface copies, separate from the pixel pool. Only the lowest tier
    // draws from the pool once it is used up; the others free idle surfaces and may go over.
    SurfaceBudget = videoTier <= 0 ? 430'080 : videoTier == 1 ? 1'572'864 : 5'242'880;
    DrawFromPool = videoTier <= 0;
}

// ---- lookup ----------------------------------------------------------------------------------------------

int32_t Tzor_CachePicDB::FindPic(std::string_view name) const {
    // A name present in several archives resolves to the first one in this order, so changing the
    // order can change which picture is shown.
    for (int k : SearchOrder) {
        const int32_t e = archives_[k]->IndexOf(name);
        if (e >= 0) return bases_[k] + e;
    }
    return -1;
}

void Tzor_CachePicDB::BuildFrameTable() {
    static const char* const Groups[4] = {"00", "10", "20", "30"};
    for (int s = 0; s < 2; ++s) {
        for (int g = 0; g < 5; ++g) {
            for (int f = 1; f <= 16; ++f) {
                std::string name = s == 0 ? "hbd" : "hgd";
                if (g < 4) name += Groups[g];
                if (f <= 5) name += std::to_string(f);
                // Set 0, group 1, frame 3 looks for "hbd103". Frames 6 to 16 carry no number and
                // look for the bare "hbd10". An index in archive 0 is already the picture number,
                // while archive 1 needs its base added.
                int32_t e = archives_[0]->IndexOf(name);
                if (e < 0) {
                    e = archives_[1]->IndexOf(name);
                    if (e >= 0) e += bases_[1];
                }
                if (g == 4) {
                    static const char* const First[2][4] = {{"hbd40", "hgd4001", "hbd50", "hbd5001"},
                                                            {"hgd6", "hgd6001", "hgd7", "hgd7001"}};
                    // Group 4 has names of its own, searched in every archive, and replaces the
                    // result found above. Frame 5 of set 0 is "Nhb05" and frame 16 is "Nhb016".
                    e = FindPic(f <= 4 ? std::string(First[s][f - 1])
                                       : std::string(s == 0 ? "Nhb0" : "Nhg0") + std::to_string(f));
                }
                frameTable_[s][g][f - 1] = e;
            }
        }
    }
}

int32_t Tzor_CachePicDB::GetFramePic(int32_t set, int32_t group, int32_t frame) const {
    if (set < 0 || set > 1 || group < 0 || group > 4 || frame < 1 || frame > 16)
        throw RangeError("portrait frame out of range");
    // A frame found in no archive gives -1. DrawPicRect ignores that number, but DrawPic throws on
    // it.
    return frameTable_[set][group][frame - 1];
}

// ---- loading and the pool ----------------------------------------------------------------------------

void Tzor_CachePicDB::CheckNumber(int32_t pic) const {
    // Accepts numbers beyond the last picture as long as they index the table. LoadPic then
    // reports those as not loadable.
    if (pic < 0 || pic >= TableSize) throw RangeError("UI picture number out of range");
}

int32_t Tzor_CachePicDB::ArchiveOf(int32_t pic) const {
    // The first upper bound above pic decides, which also steps over empty archives: with bases 0,
    // 10, 10, 15, picture 10 belongs to archive 2.
    for (int k = 0; k < UiArchiveCount; ++k)
        if (pic < bases_[k + 1]) return k;
    return -1;
}

bool Tzor_CachePicDB::LoadPic(int32_t pic) {
    // Nothing is recorded until the pixels are in the pool. After a failure the reserved bytes are
    // still uncounted, and the next load uses the same place.
    CheckNumber(pic);
    int32_t w = 0, h = 0;
    int64_t place = -1, size = 0;
    if (pic < total_) {
        const int k = ArchiveOf(pic);
        Tzor_MrgFile& a = *archives_[k];
        const int32_t e = pic - bases_[k];
        if (k == RleArchiveA || k == RleArchiveB) {
            Tzor_Mem8bit picture;
            a.SeekEntry(e, 0);
            if (!picture.LoadFromMrg(a, e)) return false;
            w = picture.Width, h = picture.Height;
            // The computed size is passed as the stated one, so only the limits on width, height
            // and total bytes are tested here.
            size = CheckedPixelBytes(w, h, int64_t(w) * h * 2);
            if (size < 0 || (place = ReservePixels(size)) < 0) return false;
            // One block: the decoded rows lie back to back, and a picture with no columns may still claim
            // billions of rows.
            if (size > 0) std::memcpy(reinterpret_cast<uint8_t*>(pool_.get()) + place, picture.Pixels, size_t(size));
        } else {
            const int32_t entrySize = a.EntrySize(e);
            char header[12];
            // Only the first read gives an offset. The next two go on from where the last one
            // stopped, so header and pixels must be read in this order.
            if (entrySize < 12 || a.ReadAt(e, header, 4, 0) != 4 || a.Read(e, header + 4, 8) != 8) return false;
            const PictureHeader head = ReadHeader(std::string_view(header, sizeof header));
            w = head.width, h = head.height, size = head.bytes;
            // The size is tested against the entry before space is reserved, because reserving may
            // evict other pictures. A header that claims too much thus costs the pool nothing.
            if (size < 0 || size > int64_t(entrySize) - 12 || (place = ReservePixels(size)) < 0) return false;
            if (size > 0 && a.Read(e, reinterpret_cast<uint8_t*>(pool_.get()) + place, static_cast<int32_t>(size)) != size)
                return false;
        }
    } else if (pic == QrPicture1() || pic == QrPicture2()) {
        const std::string bytes = QrPictureSource ? QrPictureSource(pic == QrPicture1() ? 1 : 2) : std::string();
        const PictureHeader head = ReadHeader(bytes);
        w = head.width, h = head.height, size = head.bytes;
        // Fewer than 12 bytes give a size of -1 and stop here, so the copy below starts inside the
        // string or at its end.
        if (size < 0 || size > int64_t(bytes.size()) - 12 || (place = ReservePixels(size)) < 0) return false;
        std::memcpy(reinterpret_cast<uint8_t*>(pool_.get()) + place, bytes.data() + 12, size_t(size));
    } else {
        return false;  // T itself and the numbers after the QR pictures name nothing
    }
    // The record must be filled before PoolView is called below, since the view finds the pixels
    // through the record's offset.
    Record& r = records_[static_cast<size_t>(pic)];
    r.offset = place;
    r.size = static_cast<int32_t>(size);
    r.slot = static_cast<int32_t>(slots_.size());
    // A new picture starts at age 2, the same as an idle one that is used again. Appending keeps
    // the slots in the order of their pool offsets, which CompactPool relies on.
    slots_.push_back(Slot{nullptr, nullptr, pic, w, h, 2});
    Slot& loaded = slots_.back();
    poolBytes_ += size;
    // The runs share the pixel budget. When they would pass it the picture keeps only its pixels and
    // draws with the key test instead; the pixels already fit.
    auto runs = std::make_shared<const PixelRuns>(PoolView(loaded), uint16_t(0));
    const int64_t runBytes = int64_t(runs->MemoryBytes());
    if (runBytes <= budgetBytes_ - poolBytes_ - runBytes_) {
        loaded.runs = std::move(runs);
        runBytes_ += runBytes;
    }
    return true;
}

int64_t Tzor_CachePicDB::ReservePixels(int64_t size) {
    if (size < 0) return -1;
    // With a budget of 2,000,000 bytes, 1,500,000 of pixels and 300,000 of runs, a picture of
    // 250,000 does not fit in the remaining 200,000, so idle pictures are dropped first.
    if (size > budgetBytes_ - poolBytes_ - runBytes_) CompactPool();
    if (size > budgetBytes_ - poolBytes_ - runBytes_) return -1;
    GrowPool(poolBytes_ + size);
    // The place is returned without being counted. LoadPic raises poolBytes_ only after the pixels
    // have arrived.
    return poolBytes_;
}

void Tzor_CachePicDB::GrowPool(int64_t bytes) {
    // The test for a null pool makes sure that even a first picture of 0 bytes gets a buffer.
    if (bytes <= poolCapacity_ && pool_) return;
    // The pool grows with what is loaded, doubling up to the budget, instead of holding the whole
    // budget from the start. Pictures are found by offset, so their pixels may move.
    constexpr int64_t FirstCapacity = 256 * 1024;
    const int64_t grown = std::min(budgetBytes_, std::max(FirstCapacity, poolCapacity_ * 2));
    // At a capacity of 262,144, a need for 300,000 bytes doubles the pool to 524,288. A need
    // beyond the doubled size gets exactly what it asks for.
    const int64_t capacity = std::max(bytes, grown);
    // Left uninitialised: only bytes below PoolBytes are ever read. Four spare pixels, as the blits may
    // read a little past a picture's last row.
    std::unique_ptr<uint16_t[]> pool(new uint16_t[static_cast<size_t>(capacity / 2) + 4]);
    if (poolBytes_ > 0) std::memcpy(pool.get(), pool_.get(), size_t(poolBytes_));
    pool_ = std::move(pool);
    poolCapacity_ = capacity;
}

void Tzor_CachePicDB::CompactPool() {
    auto* bytes = reinterpret_cast<uint8_t*>(pool_.get());
    int64_t gap = 0;
    size_t kept = 0;
    // Counted afresh from the pictures that stay. With pictures of 100, 200 and 50 bytes and the
    // middle one idle, the third moves from offset 300 to 100 and from slot 2 to 1, and the total
    // becomes 150.
    poolBytes_ = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        Record& r = records_[static_cast<size_t>(s.picture)];
        if (s.age == -1) {
            if (s.runs) runBytes_ -= int64_t(s.runs->MemoryBytes());
            if (s.surface) {
                s.surface.reset();
                surfaceBytes_ -= s.width * s.height * 2;
            }
            // The size has to be added before the record is reset, which makes the picture read as
            // not loaded.
            gap += r.size;
            r = Record{};
            continue;
        }
        if (gap > 0) {
            // Source and target may overlap, hence memmove. Going through the slots in offset
            // order means no picture is overwritten before it has been moved.
            std::memmove(bytes + r.offset - gap, bytes + r.offset, size_t(r.size));
            r.offset -= gap;
        }
        poolBytes_ += r.size;
        r.slot = static_cast<int32_t>(kept);
        if (kept != i) slots_[kept] = std::move(s);
        ++kept;
    }
    // Cuts off the leftover slots at the end, which were either dropped or moved forward.
    slots_.resize(kept);
}

void Tzor_CachePicDB::ReleaseIdleSurfaces() {
    for (Slot& s : slots_) {
        // A surface may go at age 0, one Upkeep call before the picture's pool pixels become free
        // to drop. It can be rebuilt from the pool without reading the archive.
        if (s.surface && s.age <= 0) {
            s.surface.reset();
            surfaceBytes_ -= s.width * s.height * 2;
        }
    }
}

int32_t Tzor_CachePicDB::Use(int32_t pic) {
    const Record& r = records_[static_cast<size_t>(pic)];
    if (r.offset >= 0) {
        Slot& s = slots_[static_cast<size_t>(r.slot)];
        // Every further use adds one, so pictures drawn often last longer. One loaded and then
        // used twice more stands at 4, and without further use reaches -1 after five Upkeep calls.
        // An idle picture starts again at 2.
        s.age = s.age > 0 ? s.age + 1 : 2;
        return r.slot;
    }
    if (!LoadPic(pic)) return -1;
    return records_[static_cast<size_t>(pic)].slot;
}

const uint16_t* Tzor_CachePicDB::SlotPixels(const Slot& s) const {
    // Offsets are in bytes and the pool is in 16-bit pixels, hence the halving. Every picture
    // takes an even number of bytes, so no pixel is split.
    return pool_.get() + records_[static_cast<size_t>(s.picture)].offset / 2;
}

// ---- pool blits ------------------------------------------------------------------------------------------

PixelView Tzor_CachePicDB::PoolView(const Slot& s) const {
    // Rows of a pool picture lie back to back; the view never writes through it.
    return {const_cast<uint16_t*>(SlotPixels(s)), s.width * 2, s.width, s.height};
}

void Tzor_CachePicDB::DrawKeyed(const Slot& s, const PixelView& dst, int32_t x, int32_t y, const PixelView& from,
                                const PicRect& src, bool convert) const {
    // The runs hold the RGB565 key test; an RGB555 copy tests the key after conversion instead.
    if (s.runs && !Rgb555Display && from.width == s.runs->Width() && from.height == s.runs->Height())
        DrawViewRuns(dst, x, y, from, src, *s.runs);
    else
        DrawView(dst, x, y, from, src, true, convert);
}

void Tzor_CachePicDB::BlitPool(const Slot& s, const PixelView& dst, int32_t x, int32_t y, bool keyed) const {
    BlitPoolRect(s, dst, x, y, {0, 0, s.width, s.height}, keyed);
}

void Tzor_CachePicDB::BlitPoolRect(const Slot& s, const PixelView& dst, int32_t x, int32_t y, const PicRect& src,
                                   bool keyed) const {
    if (keyed)
        DrawKeyed(s, dst, x, y, PoolView(s), src, Rgb555Display);
    else
        DrawView(dst, x, y, PoolView(s), src, false, Rgb555Display);
}

void Tzor_CachePicDB::BlitPoolScaled(const Slot& s, const PixelView& dst, const PicRect& dest, const PicRect& src,
                                     bool keyed) const {
    // The runs describe the picture at its own size, so a stretched draw does not use them.
    DrawViewStretched(dst, dest, PoolView(s), src, keyed, Rgb555Display);
}

// ---- drawing onto surfaces -------------------------------------------------------------------------------

template <class PoolDraw>
platform::Surface* Tzor_CachePicDB::SurfaceFor(int32_t slot, platform::Surface& target, PoolDraw poolDraw) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    // A null result means that poolDraw has already drawn onto the target, so callers draw only
    // when they get a surface.
    if (s.surface) return s.surface.get();
    const int64_t size = int64_t(s.width) * s.height * 2;
    // At the lowest tier a 640 x 480 picture needs 614,400 bytes against a budget of 430,080, so
    // it is drawn from the pool each time.
    if (size + surfaceBytes_ > SurfaceBudget) {
        if (DrawFromPool) {
            const PixelView lock = target.Lock();
            poolDraw(s, lock);
            target.Unlock();
            return nullptr;
        }
        ReleaseIdleSurfaces();  // and go on, even when still over the budget
    }
    s.surface = std::make_unique<platform::Surface>(s.width, s.height);
    s.surface->Fill(0);
    const PixelView lock = s.surface->Lock();
    // Copied without the key test, so that the surface holds the picture exactly and serves both
    // transparent and opaque draws.
    BlitPool(s, lock, 0, 0, false);
    s.surface->Unlock();
    surfaceBytes_ += static_cast<int32_t>(size);
    return s.surface.get();
}

void Tzor_CachePicDB::DrawPic(int32_t pic, platform::Surface& target, int32_t x, int32_t y, bool transparent) {
    CheckNumber(pic);
    const int32_t slot = Use(pic);
    if (slot < 0) return;
    platform::Surface* surface = SurfaceFor(slot, target, [&](const Slot& s, const PixelView& lock) {
        BlitPool(s, lock, x, y, transparent);
    });
    // No conversion is asked for here, because the surface's pixels were already converted when
    // SurfaceFor filled it.
    if (surface && transparent)
        DrawKeyed(slots_[static_cast<size_t>(slot)], target.View(), x, y, surface->View(), {0, 0, surface->Width(), surface->Height()}, false);
    else if (surface)
        DrawView(target.View(), x, y, surface->View(), false);
}

bool Tzor_CachePicDB::UseForSize(int32_t pic, int32_t& width, int32_t& height) {
    CheckNumber(pic);
    // Asking for the size loads the picture if needed and counts as a use. On failure width and
    // height keep their old values.
    const int32_t slot = Use(pic);
    if (slot < 0) return false;
    width = slots_[static_cast<size_t>(slot)].width;
    height = slots_[static_cast<size_t>(slot)].height;
    return true;
}

void Tzor_CachePicDB::DrawPicRect(int32_t pic, platform::Surface& target, int32_t x, int32_t y, const PicRect& src,
                                  bool transparent) {
    // A negative number is skipped quietly here, while DrawPic and DrawPicScaled throw on it.
    if (pic < 0) return;
    CheckNumber(pic);
    const int32_t slot = Use(pic);
    if (slot < 0) return;
    platform::Surface* surface = SurfaceFor(slot, target, [&](const Slot& s, const PixelView& lock) {
        BlitPoolRect(s, lock, x, y, src, transparent);
    });
    if (surface && transparent)
        DrawKeyed(slots_[static_cast<size_t>(slot)], target.View(), x, y, surface->View(), src, false);
    else if (surface)
        DrawView(target.View(), x, y, surface->View(), src, false);
}

void Tzor_CachePicDB::DrawPicScaled(int32_t pic, platform::Surface& target, const PicRect& dest, const PicRect& src,
                                    bool transparent) {
    CheckNumber(pic);
    const int32_t slot = Use(pic);
    if (slot < 0) return;
    platform::Surface* surface = SurfaceFor(slot, target, [&](const Slot& s, const PixelView& lock) {
        BlitPoolScaled(s, lock, dest, src, transparent);
    });
    if (surface) DrawViewStretched(target.View(), dest, surface->View(), src, transparent);
}

// ---- drawing into pictures -------------------------------------------------------------------------------

void Tzor_CachePicDB::CopyToPic(int32_t slot, Tzor_PlainPic& target, int32_t x, int32_t y, const PicRect* src,
                                bool keyed) const {
    // Copies straight from the pool, so drawing into a picture makes no surface and leaves the
    // surface budget alone.
    const Slot& s = slots_[static_cast<size_t>(slot)];
    if (!target.Loaded || !target.Pixels) return;
    const PicRect r = src ? *src : PicRect{0, 0, s.width, s.height};
    if (keyed && s.runs)
        DrawViewRuns(target.View(), x, y, PoolView(s), r, *s.runs);
    else
        DrawView(target.View(), x, y, PoolView(s), r, keyed);
}

void Tzor_CachePicDB::DrawPicToPic(int32_t pic, Tzor_PlainPic& target, int32_t x, int32_t y, bool keyed) {
    CheckNumber(pic);
    const int32_t slot = Use(pic);
    if (slot >= 0) CopyToPic(slot, target, x, y, nullptr, keyed);
}

void Tzor_CachePicDB::DrawPicRectToPic(int32_t pic, Tzor_PlainPic& target, int32_t x, int32_t y, const PicRect& src,
                                       bool keyed) {
    CheckNumber(pic);
    const int32_t slot = Use(pic);
    if (slot >= 0) CopyToPic(slot, target, x, y, &src, keyed);
}

// ---- queries and upkeep ----------------------------------------------------------------------------------

bool Tzor_CachePicDB::IsOpaqueAt(int32_t pic, int32_t x, int32_t y) const {
    if (pic < 0) return false;
    // Colour 0 is the transparent key. GetPixel also returns 0 outside the picture and for one not
    // loaded, so both count as not opaque.
    return GetPixel(pic, x, y) != 0;
}

uint16_t Tzor_CachePicDB::GetPixel(int32_t pic, int32_t x, int32_t y) const {
    CheckNumber(pic);
    const Record& r = records_[static_cast<size_t>(pic)];
    // Looking at a pixel neither loads the picture nor renews its age, so the answer is 0 until
    // something has drawn or measured it.
    if (r.offset < 0) return 0;
    const Slot& s = slots_[static_cast<size_t>(r.slot)];
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
    // Rows follow each other without padding: in a picture 100 wide, x 5 and y 2 is pixel 205.
    return SlotPixels(s)[int64_t(y) * s.width + x];
}

void Tzor_CachePicDB::Upkeep() {
    // Ages stop at -1, the value CompactPool looks for. Nothing is freed here; an idle picture
    // stays usable until its space is needed.
    for (Slot& s : slots_)
        if (s.age > -1) --s.age;
    if (PassFormUpkeep) PassFormUpkeep();
}

bool Tzor_CachePicDB::IsLoaded(int32_t pic) const {
    // Accepts any number without throwing, which lets the queries below use it as their guard
    // before they index the tables.
    return pic >= 0 && pic < TableSize && records_[static_cast<size_t>(pic)].offset >= 0;
}

int32_t Tzor_CachePicDB::AgeOf(int32_t pic) const {
    // -2 means not loaded, as distinct from -1, which is a picture still in the pool but free to
    // drop.
    return IsLoaded(pic) ? slots_[static_cast<size_t>(records_[static_cast<size_t>(pic)].slot)].age : -2;
}

int32_t Tzor_CachePicDB::SlotOf(int32_t pic) const {
    return IsLoaded(pic) ? records_[static_cast<size_t>(pic)].slot : -1;
}

bool Tzor_CachePicDB::HasSurface(int32_t pic) const {
    return IsLoaded(pic) && slots_[static_cast<size_t>(records_[static_cast<size_t>(pic)].slot)].surface != nullptr;
}

const uint16_t* Tzor_CachePicDB::PoolPixels(int32_t pic) const {
    // The pointer holds only until the next load, which may replace the pool or shift the pixels
    // within it.
    return IsLoaded(pic) ? SlotPixels(slots_[static_cast<size_t>(records_[static_cast<size_t>(pic)].slot)]) : nullptr;
}
