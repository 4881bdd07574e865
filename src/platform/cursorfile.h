#pragma once
// Pointer pictures from the installation's cursor files: static ".cur" files (an icon directory of
// device-independent bitmaps or PNG images) and animated ".ani" files (a RIFF list of such pictures
// with their rates and order). Every size, count and offset is checked against the file; a file that
// does not hold what it claims gives no picture.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

namespace platform {

struct CursorFrame {
    int32_t width = 0, height = 0;
    int32_t hotX = 0, hotY = 0;
    std::vector<uint32_t> argb;  // width × height, rows top first, 0xAARRGGBB
};

struct CursorPicture {
    std::vector<CursorFrame> frames;
    // Frame order and the time each step shows, in 1/60 s (one entry per step).
    std::vector<int32_t> sequence;
    std::vector<int32_t> rates;
};

// Frames above this size are refused: a pointer is at most a few dozen pixels wide.
constexpr int32_t MaxCursorSide = 256;
constexpr int32_t MaxCursorFrames = 256;

// The screen's numbered pointer slots: each holds the picture last loaded into it. A file that is
// missing or unreadable leaves its slot as it was (an empty slot shows the system arrow).
class PointerSlots {
public:
    // Reads the file named Windows-style under the root; false when it is missing or no cursor.
    bool Load(int32_t slot, const std::filesystem::path& root, std::string_view windowsName);
    // The first frame of the slot's picture; null when the slot is empty.
    const CursorFrame* Frame(int32_t slot) const;

private:
    std::map<int32_t, CursorPicture> slots_;
};

// False when the bytes are no cursor this reader understands (PNG frames are skipped: none of the
// game's files use them).
bool ReadCursorFile(std::string_view bytes, CursorPicture& out);
// One ".cur" (or ".ico") image set: the first image that decodes.
bool ReadStaticCursor(std::string_view bytes, CursorFrame& out);

}  // namespace platform
