#include "platform/written_rows.h"
#include "platform/consumed_copy.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The sets of marks a ConsumedCopy reads, with their stamps: every change of a set (every Mark, even of
// nothing new) gives it a new stamp, unique among all, and a Clear records the stamp the set had when it
// was taken. Kept here, beside the functions that change the marks, so that the marks stay a plain
// value for everyone else.
struct Watched {
    const WrittenMarks* marks = nullptr;
    uint64_t stamp = 0;
    uint64_t takenAt = 0;
};
std::array<Watched, 2> watched{};
uint64_t stamps = 0;

void Touch(const WrittenMarks* marks) {
    for (Watched& w : watched)
        if (w.marks == marks) w.stamp = ++stamps;
}

void Taken(const WrittenMarks* marks) {
    for (Watched& w : watched)
        if (w.marks == marks) {
            w.takenAt = w.stamp;
            w.stamp = ++stamps;
        }
}

// The watched entry of these marks, made on first use (the oldest given up when both are in use).
Watched& WatchedEntry(const WrittenMarks* marks) {
    for (Watched& w : watched)
        if (w.marks == marks) return w;
    static size_t next = 0;
    Watched& w = watched[next++ % watched.size()];
    w = Watched{marks, ++stamps, 0};
    return w;
}

} // namespace

void WrittenMarks::Reset(int32_t width, int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    shift_ = 5;
    while ((int64_t(Chunks) << shift_) < width_) ++shift_;
    rows_.assign(size_t(height_), 0);
    any_ = all_ = false;
    Touch(this);
}

void WrittenMarks::Mark(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + w, width_), bottom = std::min<int64_t>(int64_t(y) + h, height_);
    Touch(this);
    if (left >= right || top >= bottom || all_) return;
    const int32_t first = int32_t(left) >> shift_, last = int32_t(right - 1) >> shift_;
    const auto chunks = static_cast<ChunkMask>(((uint64_t{2} << last) - 1) & ~((uint64_t{1} << first) - 1));
    for (int64_t row = top; row < bottom; ++row) rows_[size_t(row)] |= chunks;
    any_ = true;
}

void WrittenMarks::MarkAll() {
    Touch(this);
    if (all_) return;
    const int32_t chunks = width_ > 0 ? ((width_ - 1) >> shift_) + 1 : 0;
    std::fill(rows_.begin(), rows_.end(), static_cast<ChunkMask>((uint64_t{1} << chunks) - 1));
    any_ = all_ = height_ > 0 && width_ > 0;
}

void WrittenMarks::Clear() {
    Taken(this);
    if (any_) std::fill(rows_.begin(), rows_.end(), ChunkMask{0});
    any_ = all_ = false;
}

void WrittenMarks::Recount() {
    Touch(this);
    const int32_t chunks = width_ > 0 ? ((width_ - 1) >> shift_) + 1 : 0;
    const auto full = static_cast<ChunkMask>((uint64_t{1} << chunks) - 1);
    any_ = false;
    all_ = height_ > 0 && width_ > 0;
    for (ChunkMask r : rows_) {
        any_ |= r != 0;
        all_ &= r == full;
    }
}

void WrittenMarks::Add(const WrittenMarks& other) {
    if (!SameShape(other)) return MarkAll();
    if (!other.any_ || all_) return;
    for (size_t y = 0; y < rows_.size(); ++y) rows_[y] |= other.rows_[y];
    Recount();
}

void WrittenMarks::KeepOnly(const WrittenMarks& other) {
    if (!SameShape(other) || !any_) return;
    for (size_t y = 0; y < rows_.size(); ++y) rows_[y] &= other.rows_[y];
    Recount();
}

void WrittenMarks::Remove(const WrittenMarks& other) {
    if (!SameShape(other)) return Clear();
    if (!other.any_ || !any_) return;
    for (size_t y = 0; y < rows_.size(); ++y) rows_[y] &= ~other.rows_[y];
    Recount();
}

bool WrittenMarks::Overlaps(const WrittenMarks& other) const {
    if (!any_ || !other.any_) return false;
    if (!SameShape(other)) return true;
    for (size_t y = 0; y < rows_.size(); ++y)
        if (rows_[y] & other.rows_[y]) return true;
    return false;
}

bool ConsumedCopy::Fits(const TrackedBuffer& buffer) const {
    return buffer.base == base_ && buffer.pitch == pitch_ && buffer.width == width_ && buffer.height == height_ &&
           copy_.size() == size_t(width_) * size_t(height_);
}

void ConsumedCopy::KeepOnlyDiffering(TrackedBuffer& buffer) {
    WrittenMarks& changed = buffer.changed;
    const bool shaped = buffer.base && buffer.width > 0 && buffer.height > 0 && buffer.pitch >= buffer.width * 2 &&
                        changed.Width() == buffer.width && changed.Height() == buffer.height;
    if (!shaped) {
        valid_ = false;
        return;
    }
    const auto row = [&buffer](int32_t y) {
        return reinterpret_cast<const uint16_t*>(buffer.base + ptrdiff_t(y) * buffer.pitch);
    };
    const size_t w = size_t(buffer.width);
    Watched& marks = WatchedEntry(&changed);
    // The copy stands for what the consumer read only when it took the marks this call left, with
    // nothing written in between.
    if (!(valid_ && Fits(buffer) && marks.takenAt == stamp_)) {
        base_ = buffer.base;
        pitch_ = buffer.pitch;
        width_ = buffer.width;
        height_ = buffer.height;
        copy_.resize(w * size_t(height_));
        for (int32_t y = 0; y < height_; ++y) std::memcpy(copy_.data() + size_t(y) * w, row(y), w * 2);
    } else if (changed.Any()) {
        if (differing_.Width() != buffer.width || differing_.Height() != buffer.height)
            differing_.Reset(buffer.width, buffer.height);
        else
            differing_.Clear();
        const int32_t chunk = int32_t(1) << changed.ChunkShift();
        for (int32_t y = 0; y < height_; ++y) {
            const WrittenMarks::ChunkMask chunks = changed.Row(y);
            if (chunks == 0) continue;
            const uint16_t* now = row(y);
            uint16_t* kept = copy_.data() + size_t(y) * w;
            changed.ForEachRun(chunks, [&](int32_t first, int32_t end) {
                // Most runs come out as they were: one comparison of the whole run says so.
                if (std::memcmp(now + first, kept + first, size_t(end - first) * 2) == 0) return;
                // Chunk by chunk, so that a run that changed in one place keeps only that chunk marked.
                for (int32_t left = first; left < end; left += chunk) {
                    const size_t bytes = size_t(std::min(left + chunk, end) - left) * 2;
                    if (std::memcmp(now + left, kept + left, bytes) == 0) continue;
                    std::memcpy(kept + left, now + left, bytes);
                    differing_.Mark(left, y, 1, 1);
                }
            });
        }
        changed.KeepOnly(differing_);
    }
    valid_ = true;
    stamp_ = marks.stamp;
}

int32_t ConsumedCopy::FirstRowDiffering(const TrackedBuffer& buffer) const {
    if (!valid_ || !Fits(buffer)) return -1;
    const size_t w = size_t(width_);
    for (int32_t y = 0; y < height_; ++y)
        if (std::memcmp(copy_.data() + size_t(y) * w, buffer.base + ptrdiff_t(y) * pitch_, w * 2) != 0) return y;
    return -1;
}

void TrackedBuffer::Place(const void* pixels, int32_t pitchBytes, int32_t widthPixels, int32_t heightPixels) {
    const auto* b = static_cast<const uint8_t*>(pixels);
    if (b == base && pitchBytes == pitch && widthPixels == width && heightPixels == height) return;
    ++notes;
    base = b;
    pitch = pitchBytes;
    width = widthPixels;
    height = heightPixels;
    changed.Reset(width, height);
    covered.Reset(width, height);
    changed.MarkAll();
    covered.MarkAll();
}

namespace {

std::array<TrackedBuffer*, 8> tracked{};

} // namespace

bool Track(TrackedBuffer& buffer) {
    for (TrackedBuffer*& slot : tracked)
        if (slot == &buffer) return true;
    for (TrackedBuffer*& slot : tracked)
        if (!slot) {
            slot = &buffer;
            return true;
        }
    return false;
}

void Untrack(TrackedBuffer& buffer) {
    for (TrackedBuffer*& slot : tracked)
        if (slot == &buffer) slot = nullptr;
}

TrackedBuffer* TrackedAt(const void* pixels) {
    for (TrackedBuffer* slot : tracked)
        if (slot && slot->Holds(pixels)) return slot;
    return nullptr;
}

void NoteWrite(const void* dst, int32_t dstPitch, int32_t x, int32_t y, int32_t w, int32_t h) {
    TrackedBuffer* buffer = TrackedAt(dst);
    if (!buffer || w <= 0 || h <= 0) return;
    ++buffer->notes;
    // A writer that sees the buffer through a view of part of it (a window's own rectangle) hands the
    // view's first pixel; the offset from the buffer's first pixel places the rectangle.
    const ptrdiff_t offset = static_cast<const uint8_t*>(dst) - buffer->base;
    if (dstPitch != buffer->pitch) {
        // Rows of another pitch over the same pixels: nothing can be placed, so everything counts.
        buffer->changed.MarkAll();
        if (!buffer->restoring) buffer->covered.MarkAll();
        return;
    }
    const int64_t top = offset / buffer->pitch + y, left = (offset % buffer->pitch) / 2 + x;
    const auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, -(int64_t(1) << 30), int64_t(1) << 30)); };
    buffer->changed.Mark(clamp(left), clamp(top), w, h);
    if (!buffer->restoring) buffer->covered.Mark(clamp(left), clamp(top), w, h);
}

bool VerifyWrittenRows() {
    static const bool on = [] {
        const char* v = std::getenv("QL_VERIFY_ROWS");
        return v && std::strcmp(v, "1") == 0;
    }();
    return on;
}

void UnmarkedWrite(const char* where, int32_t row) {
    std::fprintf(stderr, "%s: row %d changed without being marked as written\n", where, row);
    std::fflush(stderr);
    std::abort();
}

} // namespace platform
