#pragma once
// A copy of a tracked buffer of 16-bit pixels as its consumer last read it (the scene picture as the
// last lit composite took it). Drawing a frame again marks much that comes out as it was: a figure drawn
// over its own kept ground, a ground put back under a figure that stands. Comparing the marked chunks
// with the copy keeps marked only what really changed, so the consumer and the present behind it do
// the work of the real changes only.
#include <cstdint>
#include <vector>

#include "platform/written_rows.h"

namespace platform {

class ConsumedCopy {
  public:
    // After the frame's writes and before the consumer takes the buffer's `changed` marks (clears
    // them): each marked chunk of a row that holds what the copy holds is unmarked, the others are
    // copied into the copy. Where the copy may not be what the consumer last read (the first call, a
    // moved or resized buffer, marks not taken right after the last call, or changed before they were
    // taken), the whole buffer is copied and no mark is taken away. The marks are followed through
    // their own functions: a set assigned over them in between is not seen.
    void KeepOnlyDiffering(TrackedBuffer& buffer);
    // The next call copies the whole buffer (the buffer is no longer the one its consumer reads).
    void Forget() { valid_ = false; }
    // The first row of the buffer that differs from the copy, or -1 (the check of QL_VERIFY_ROWS=1).
    int32_t FirstRowDiffering(const TrackedBuffer& buffer) const;

  private:
    bool Fits(const TrackedBuffer& buffer) const;
    std::vector<uint16_t> copy_;
    WrittenMarks differing_;
    const uint8_t* base_ = nullptr;
    int32_t pitch_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint64_t stamp_ = 0; // of the buffer's `changed` when the last call left them
    bool valid_ = false;
};

} // namespace platform
