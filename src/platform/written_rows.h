#pragma once
// What a frame wrote, for the buffers that are drawn again every 20 ms (the back surface, the scene
// picture): per row a mask of column chunks that some writer touched. A frame then copies, composes and
// presents only those parts, not 960 KB of unchanged pixels: at idle most of the screen stands still.
//
// Every blit routine of media/mmxutil.h and every fill of a surface reports what it wrote through
// NoteWrite(); a writer that stores pixels itself (through a lock, a row pointer) calls it too, for the
// rectangle it wrote. NoteWrite finds the tracked buffer that holds the address and marks the rectangle;
// an untracked buffer costs a compare or two.
//
// Each tracked buffer keeps two sets of marks:
//  - `changed`: written since its consumer (the present, the lit composition) last took them;
//  - `covered`: written since the buffer was last restored from what lies under everything (the login
//    background, the kept ground): a restore rewrites only these, and writes made while restoring mark
//    `changed` but not `covered`.
//
// Under QL_VERIFY_ROWS=1 in the environment (every test sets it) the consumers check their shortcut
// against the whole buffer and stop the program on a row that changed without a mark.
//
// Drawing happens on the main thread only; nothing here is locked.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Per row a 32-bit mask; bit c covers columns [c << ChunkShift(), (c + 1) << ChunkShift()).
class WrittenMarks {
  public:
    using ChunkMask = uint32_t;
    static constexpr int32_t Chunks = 32;

    // width × height pixels, nothing marked. A width of up to 1,024 pixels has chunks of 32: a standing
    // figure some 40 pixels wide then marks 64 or 96 columns of each of its rows, not 128, and every
    // reader of the marks (the restore, the comparison, the composite, the present) does that much less.
    void Reset(int32_t width, int32_t height);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t ChunkShift() const { return shift_; }

    // The part of the rectangle inside the buffer.
    void Mark(int32_t x, int32_t y, int32_t w, int32_t h);
    void MarkAll();
    void Clear();
    // Row by row with another set of the same size: its chunks added, only its chunks kept, its chunks
    // taken away. A set of another size counts as everything.
    void Add(const WrittenMarks& other);
    void KeepOnly(const WrittenMarks& other);
    void Remove(const WrittenMarks& other);
    // True when the two sets share a chunk of some row.
    bool Overlaps(const WrittenMarks& other) const;
    bool Any() const { return any_; }
    bool All() const { return all_; }
    ChunkMask Row(int32_t y) const { return y >= 0 && y < height_ ? rows_[size_t(y)] : ChunkMask{0}; }
    // Calls fn(first, end) for each run of consecutive marked chunks of a row's mask, left to right, in
    // pixel columns [first, end) clipped to the width: windows at both edges of a row are two runs, and
    // the still middle between them is left alone.
    template <class F> void ForEachRun(ChunkMask chunks, F&& fn) const {
        // Wider than a mask, so that a run up to the top chunk still ends on a clear bit.
        uint64_t m = chunks;
        while (m != 0) {
            const int32_t low = __builtin_ctzll(m);
            const int32_t length = __builtin_ctzll(~(m >> low));
            const int32_t first = std::min(low << shift_, width_), end = std::min((low + length) << shift_, width_);
            if (first < end) fn(first, end);
            m &= ~(((uint64_t{1} << length) - 1) << low);
        }
    }

  private:
    bool SameShape(const WrittenMarks& other) const { return other.width_ == width_ && other.height_ == height_; }
    void Recount();
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t shift_ = 5;
    bool any_ = false;
    bool all_ = false;
    std::vector<ChunkMask> rows_;
};

// A buffer whose writes are noted. Its holder registers it while the pixels stay where they are and
// says again where they are after it moves them.
struct TrackedBuffer {
    const uint8_t* base = nullptr;
    int32_t pitch = 0; // bytes
    int32_t width = 0;
    int32_t height = 0;
    bool restoring = false; // writes now put back what lies under everything: `changed` only
    WrittenMarks changed;
    WrittenMarks covered;
    // What the layer under everything was when it was last laid (the login background, the lit scene;
    // its owner's key for the picture and what it was drawn with).
    uint64_t bottomKey = 0;
    // Counts the writes noted (and each Place): a reader that saw the same count later knows that nothing
    // was written in between.
    uint64_t notes = 0;

    // True when the layer under everything can be laid again only where `covered` says: the same key
    // as the last laying and the buffer not wholly covered. Records the key either way; the caller then
    // lays it (only the covered parts, or whole) inside a RestoringScope and clears `covered`.
    bool SameBottom(uint64_t key) {
        const bool same = key != 0 && key == bottomKey && !covered.All();
        bottomKey = key;
        return same;
    }

    // Points at new pixels (the marks say everything changed) or, with the same, keeps the marks.
    void Place(const void* pixels, int32_t pitchBytes, int32_t widthPixels, int32_t heightPixels);
    bool Holds(const void* p) const {
        const auto* b = static_cast<const uint8_t*>(p);
        return base && b >= base && b < base + size_t(pitch) * size_t(height);
    }
};

// The key of a bottom layer, mixed from what it was laid with (its picture's address and size, a
// generation, the light and the view...); never 0, so it never reads as "no key".
class BottomKeyMix {
  public:
    BottomKeyMix& Add(uint64_t v) {
        h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 31;
        return *this;
    }
    uint64_t Key() const { return h_ | 1; }

  private:
    uint64_t h_ = 0x626F74746F6D6B79ull;
};

// Registers and unregisters a buffer (at most eight at a time; more are refused, and a refused buffer
// is simply not tracked: its consumers then take every row).
bool Track(TrackedBuffer& buffer);
void Untrack(TrackedBuffer& buffer);
// The tracked buffer that holds this address, or null.
TrackedBuffer* TrackedAt(const void* pixels);

// A write of w × h pixels at (x, y) relative to `dst`, whose rows are dstPitch bytes apart.
void NoteWrite(const void* dst, int32_t dstPitch, int32_t x, int32_t y, int32_t w, int32_t h);

// Marks writes to the buffer as restoring for the life of the scope.
class RestoringScope {
  public:
    explicit RestoringScope(TrackedBuffer& buffer) : buffer_(buffer), was_(buffer.restoring) { buffer.restoring = true; }
    ~RestoringScope() { buffer_.restoring = was_; }
    RestoringScope(const RestoringScope&) = delete;
    RestoringScope& operator=(const RestoringScope&) = delete;

  private:
    TrackedBuffer& buffer_;
    bool was_;
};

// QL_VERIFY_ROWS=1: consumers check their shortcuts against whole buffers (read once).
bool VerifyWrittenRows();
// A consumer found a row that changed without a mark: says where and stops the program.
[[noreturn]] void UnmarkedWrite(const char* where, int32_t row);

} // namespace platform
