// Any bytes as a cursor file: the reader never reads past them, and what it gives back keeps its
// promises (frame sizes within the bound, pixels for every cell, hot spots inside, sequence steps that
// name existing frames, one rate per step).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/cursorfile.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::CursorPicture picture;
    if (!platform::ReadCursorFile(bytes, picture)) return 0;
    Check(!picture.frames.empty() && picture.frames.size() <= platform::MaxCursorFrames);
    for (const auto& f : picture.frames) {
        Check(f.width > 0 && f.width <= platform::MaxCursorSide && f.height > 0 && f.height <= platform::MaxCursorSide);
        Check(f.argb.size() == size_t(f.width) * size_t(f.height));
        Check(f.hotX >= 0 && f.hotX < f.width && f.hotY >= 0 && f.hotY < f.height);
    }
    Check(picture.rates.size() == picture.sequence.size());
    for (int32_t s : picture.sequence) Check(s >= 0 && size_t(s) < picture.frames.size());
    // A static picture has one step of rate 0 (it never changes); animated steps all have a rate.
    for (int32_t r : picture.rates) Check(picture.frames.size() == 1 && picture.sequence.size() == 1 ? r >= 0 : r > 0);
    return 0;
}
