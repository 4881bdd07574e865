#include "platform/written_rows.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

void WrittenMarks::Reset(int32_t width, int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    shift_ = 6;
    while ((int64_t(Chunks) << shift_) < width_) ++shift_;
    rows_.assign(size_t(height_), 0);
    any_ = all_ = false;
}

void WrittenMarks::Mark(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + w, width_), bottom = std::min<int64_t>(int64_t(y) + h, height_);
    if (left >= right || top >= bottom || all_) return;
    const int32_t first = int32_t(left) >> shift_, last = int32_t(right - 1) >> shift_;
    const auto chunks = static_cast<uint16_t>(((2u << last) - 1) & ~((1u << first) - 1));
    for (int64_t row = top; row < bottom; ++row) rows_[size_t(row)] |= chunks;
    any_ = true;
}

void WrittenMarks::MarkAll() {
    if (all_) return;
    const int32_t chunks = width_ > 0 ? ((width_ - 1) >> shift_) + 1 : 0;
    std::fill(rows_.begin(), rows_.end(), static_cast<uint16_t>((1u << chunks) - 1));
    any_ = all_ = height_ > 0 && width_ > 0;
}

void WrittenMarks::Clear() {
    if (any_) std::fill(rows_.begin(), rows_.end(), uint16_t{0});
    any_ = all_ = false;
}

void WrittenMarks::Recount() {
    const int32_t chunks = width_ > 0 ? ((width_ - 1) >> shift_) + 1 : 0;
    const auto full = static_cast<uint16_t>((1u << chunks) - 1);
    any_ = false;
    all_ = height_ > 0 && width_ > 0;
    for (uint16_t r : rows_) {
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
    for (size_t y = 0; y < rows_.size(); ++y) rows_[y] &= static_cast<uint16_t>(~other.rows_[y]);
    Recount();
}

bool WrittenMarks::Overlaps(const WrittenMarks& other) const {
    if (!any_ || !other.any_) return false;
    if (!SameShape(other)) return true;
    for (size_t y = 0; y < rows_.size(); ++y)
        if (rows_[y] & other.rows_[y]) return true;
    return false;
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
