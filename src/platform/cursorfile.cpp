/*
 * Decodes cursor files into ARGB frames and keeps the results in numbered slots. A load reads the
 * file into memory and tells animated from static by the RIFF header; an animated file is walked
 * chunk by chunk, and each icon chunk in it goes through the same decoder as a static file. The
 * byte access goes through one bounds-checked reader, so damaged sizes and offsets end in a
 * refusal or a skipped image. Once the chunks are read, the step order and rates are repaired so
 * that they match the frames found.
 */
#include "platform/cursorfile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/files.h"

namespace platform {
namespace {

// A bounds-checked little-endian reader over the file's bytes.
class Reader {
public:
    explicit Reader(std::string_view b) : b_(b) {}
    // Compares by subtraction, after checking pos, so that a huge n from the file cannot overflow
    // pos + n.
    bool Has(size_t pos, size_t n) const { return pos <= b_.size() && n <= b_.size() - pos; }
    // Reads past the end give 0, so header fields may be read before their presence is checked.
    uint8_t U8(size_t pos) const { return Has(pos, 1) ? static_cast<uint8_t>(b_[pos]) : 0; }
    uint16_t U16(size_t pos) const { return static_cast<uint16_t>(U8(pos) | U8(pos + 1) << 8); }
    uint32_t U32(size_t pos) const { return U16(pos) | static_cast<uint32_t>(U16(pos + 2)) << 16; }
    std::string_view Span(size_t pos, size_t n) const { return Has(pos, n) ? b_.substr(pos, n) : std::string_view{}; }
    size_t Size() const { return b_.size(); }

private:
    std::string_view b_;
};

// Rows are padded to whole 4-byte units: 3 pixels at 24 bits are 72 bits, which take 12 bytes, not
// 9.
size_t RowBytes(int64_t width, int32_t bpp) { return static_cast<size_t>(((width * bpp + 31) / 32) * 4); }

// A device-independent bitmap with its AND mask below the colour rows (height counts both).
bool DecodeDib(std::string_view dib, CursorFrame& f) {
    Reader r(dib);
    const uint32_t headerSize = r.U32(0);
    if (headerSize < 40 || !r.Has(0, headerSize)) return false;
    const int32_t width = static_cast<int32_t>(r.U32(4));
    const int32_t twiceHeight = static_cast<int32_t>(r.U32(8));
    const int32_t bpp = r.U16(14);
    const uint32_t compression = r.U32(16);
    if (compression != 0 || width <= 0 || width > MaxCursorSide || twiceHeight <= 0 ||
        twiceHeight > 2 * MaxCursorSide)
        return false;
    // The stored height covers the colour rows and the mask rows: 64 means a picture 32 high. A
    // stored 1 halves to 0 and is refused.
    const int32_t height = twiceHeight / 2;
    if (height == 0) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    uint32_t colours = r.U32(32);
    if (bpp <= 8) {
        const uint32_t most = 1u << bpp;
        // A count of 0 means a full palette, 16 entries at 4 bits. The count also fixes where the
        // pixels begin, so it is settled before the offsets below.
        if (colours == 0 || colours > most) colours = most;
    } else {
        colours = 0;
    }
    const size_t palette = headerSize;
    const size_t pixels = palette + size_t{colours} * 4;
    const size_t colourRow = RowBytes(width, bpp), maskRow = RowBytes(width, 1);
    const size_t maskStart = pixels + colourRow * height;
    if (!r.Has(pixels, colourRow * height)) return false;
    // The colour rows must be complete, but a missing or short mask is accepted; the picture then
    // keeps the transparency its colours give.
    const bool hasMask = r.Has(maskStart, maskRow * height);
    f.width = width;
    f.height = height;
    f.argb.assign(size_t(width) * height, 0);
    bool anyAlpha = false;
    for (int32_t y = 0; y < height; ++y) {
        const size_t row = pixels + colourRow * (height - 1 - y);  // bottom-up
        for (int32_t x = 0; x < width; ++x) {
            uint32_t argb = 0;
            if (bpp == 32) {
                const size_t p = row + size_t(x) * 4;
                argb = r.U8(p + 3) << 24 | r.U8(p + 2) << 16 | r.U8(p + 1) << 8 | r.U8(p);
                anyAlpha |= (argb >> 24) != 0;
            } else if (bpp == 24) {
                const size_t p = row + size_t(x) * 3;
                argb = 0xFF000000u | r.U8(p + 2) << 16 | r.U8(p + 1) << 8 | r.U8(p);
            } else {
                const size_t bit = size_t(x) * bpp;
                const uint8_t byte = r.U8(row + bit / 8);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 1 gives bit 4 and a
                // shift of 0, which picks the low half of the byte. An index beyond the palette
                // leaves the pixel transparent.
                const uint32_t index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                if (index < colours) {
                    const size_t c = palette + size_t{index} * 4;
                    argb = 0xFF000000u | r.U8(c + 2) << 16 | r.U8(c + 1) << 8 | r.U8(c);
                }
            }
            f.argb[size_t(y) * width + x] = argb;
        }
    }
    // A 32-bit image without any alpha, and every other depth, takes its transparency from the mask.
    if (bpp == 32 && !anyAlpha)
        for (uint32_t& p : f.argb) p |= 0xFF000000u;
    // Runs after the loop that makes pixels opaque; in the other order the pixels cleared here
    // would turn opaque black. A set mask bit clears the pixel whatever its colour.
    if (hasMask && (bpp != 32 || !anyAlpha)) {
        for (int32_t y = 0; y < height; ++y) {
            const size_t row = maskStart + maskRow * (height - 1 - y);
            for (int32_t x = 0; x < width; ++x)
                if ((r.U8(row + x / 8) >> (7 - x % 8)) & 1) f.argb[size_t(y) * width + x] = 0;
        }
    }
    return true;
}

}  // namespace

// Tries the directory's 16-byte entries in order and skips images that do not decode. `out` is
// written only on success.
bool ReadStaticCursor(std::string_view bytes, CursorFrame& out) {
    Reader r(bytes);
    const uint16_t type = r.U16(2), count = r.U16(4);
    if (!r.Has(0, 6) || r.U16(0) != 0 || (type != 1 && type != 2) || count == 0) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t e = 6 + size_t{i} * 16;
        if (!r.Has(e, 16)) return false;
        const uint32_t size = r.U32(e + 8), offset = r.U32(e + 12);
        const std::string_view image = r.Span(offset, size);
        // An image range that reaches beyond the file comes back from Span as empty, so it is
        // skipped here too.
        if (image.empty() || (image.size() >= 4 && std::memcmp(image.data(), "\x89PNG", 4) == 0)) continue;
        CursorFrame f;
        if (!DecodeDib(image, f)) continue;
        // Only cursors (type 2) keep a hot spot in these fields; icons (type 1) use them for other
        // data and stay at 0, 0. The hot spot is held inside the picture: 40 in a 32-pixel width
        // becomes 31.
        if (type == 2) {
            f.hotX = std::min<int32_t>(r.U16(e + 4), f.width - 1);
            f.hotY = std::min<int32_t>(r.U16(e + 6), f.height - 1);
        }
        out = std::move(f);
        return true;
    }
    return false;
}

bool ReadCursorFile(std::string_view bytes, CursorPicture& out) {
    out = CursorPicture{};
    Reader r(bytes);
    if (!(r.Has(0, 12) && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "ACON")) {
        CursorFrame f;
        if (!ReadStaticCursor(bytes, f)) return false;
        out.frames.push_back(std::move(f));
        out.sequence = {0};
        out.rates = {0};
        return true;
    }
    // The RIFF size leaves out its own 8-byte header. The file's real length caps it.
    const size_t end = std::min<size_t>(r.Size(), size_t{r.U32(4)} + 8);
    int32_t defaultRate = 10;
    int32_t steps = 0;
    // Walks the chunks of [from, to); LIST "fram" holds the frames as "icon" chunks.
    auto walk = [&](auto& self, size_t from, size_t to, bool inFrames) -> void {
        size_t pos = from;
        while (pos + 8 <= to && r.Has(pos, 8)) {
            const std::string_view id = r.Span(pos, 4);
            const size_t size = r.U32(pos + 4);
            const size_t body = pos + 8;
            // The loop condition keeps body within `to`, so the subtraction cannot wrap. An
            // oversized chunk ends this walk, and frames already read are kept.
            if (size > to - body) return;
            if (id == "anih" && size >= 36) {
                steps = static_cast<int32_t>(std::min<uint32_t>(r.U32(body + 8), MaxCursorFrames));
                const uint32_t rate = r.U32(body + 28);
                if (rate > 0 && rate < 6000) defaultRate = static_cast<int32_t>(rate);
            } else if (id == "LIST" && size >= 4 && r.Span(body, 4) == "fram") {
                // Starts after the 4-byte list type. Only this nested walk accepts icon chunks;
                // other lists are stepped over whole.
                self(self, body + 4, body + size, true);
            } else if (inFrames && id == "icon" && out.frames.size() < MaxCursorFrames) {
                CursorFrame f;
                if (ReadStaticCursor(r.Span(body, size), f)) out.frames.push_back(std::move(f));
            } else if (id == "seq " || id == "rate") {
                std::vector<int32_t>& list = id == "seq " ? out.sequence : out.rates;
                // Values are capped while still unsigned, so a large one cannot turn negative in
                // the cast.
                for (size_t i = 0; i + 4 <= size && list.size() < MaxCursorFrames; i += 4)
                    list.push_back(static_cast<int32_t>(std::min<uint32_t>(r.U32(body + i), 6000)));
            }
            // Chunks start at even offsets: a body of 5 bytes is followed by one padding byte that
            // its size does not count.
            pos = body + size + (size & 1);
        }
    };
    walk(walk, 12, end, false);
    if (out.frames.empty()) return false;
    const int32_t frames = static_cast<int32_t>(out.frames.size());
    // Without a stored order the frames repeat until the steps are filled: 5 steps over 2 frames
    // give 0, 1, 0, 1, 0.
    if (out.sequence.empty())
        for (int32_t i = 0; i < std::max(steps, frames) && i < MaxCursorFrames; ++i) out.sequence.push_back(i % frames);
    // A step that names a missing frame shows the first one.
    for (int32_t& s : out.sequence)
        if (s < 0 || s >= frames) s = 0;
    // Gives exactly one rate per step: missing ones take the default and surplus ones are cut.
    // Zero rates are replaced just below.
    out.rates.resize(out.sequence.size(), defaultRate);
    for (int32_t& rate : out.rates)
        if (rate <= 0) rate = defaultRate;
    return true;
}

bool PointerSlots::Load(int32_t slot, const std::filesystem::path& root, std::string_view windowsName) {
    const auto file = ResolveExisting(root, windowsName);
    if (!file) return false;
    std::ifstream in(*file, std::ios::binary);
    // A pointer file is a few kilobytes; anything far larger is no pointer. The buffer takes the file's
    // own size: the client loads a dozen pointers at start, and a megabyte cleared for each is wasted.
    constexpr uintmax_t MostRead = 1 << 20;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(*file, ec);
    std::string bytes;
    // If the size cannot be read, the buffer takes the full limit, and the count actually read
    // then trims it.
    bytes.resize(static_cast<size_t>(ec ? MostRead : std::min(size, MostRead)));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    CursorPicture picture;
    if (!ReadCursorFile(bytes, picture)) return false;
    // Reached only after a full decode, so a failed load keeps the old picture. Replacing a
    // picture frees its frames.
    slots_[slot] = std::move(picture);
    return true;
}

// The pointer refers into the slot's own storage, so a caller must not use it after another
// picture is loaded into that slot.
const CursorFrame* PointerSlots::Frame(int32_t slot) const {
    auto it = slots_.find(slot);
    if (it == slots_.end() || it->second.frames.empty()) return nullptr;
    // Picks the frame of the first step, which need not be frame 0: a sequence starting with 2
    // gives frames[2]. ReadCursorFile has already brought the index into range.
    return &it->second.frames[static_cast<size_t>(it->second.sequence.empty() ? 0 : it->second.sequence[0])];
}

}  // namespace platform
