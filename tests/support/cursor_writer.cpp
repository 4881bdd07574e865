#include "support/cursor_writer.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "media/zor_file.h"

namespace fixtures {

namespace {

void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
// A RIFF chunk, padded to an even length.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id;
    Put32(c, static_cast<uint32_t>(body.size()));
    c += body;
    if (body.size() % 2) c += '\0';
    return c;
}

}  // namespace

std::string OneFrameCursor(const std::function<bool(int32_t x, int32_t y)>& drawn, uint16_t hotX, uint16_t hotY) {
    std::string rows, mask;
    for (int32_t y = 31; y >= 0; --y)  // the icon keeps its rows bottom-up
        for (int32_t byte = 0; byte < 4; ++byte) {
            uint8_t colour = 0, transparent = 0;
            for (int32_t bit = 0; bit < 8; ++bit) {
                const bool lit = drawn(byte * 8 + bit, y);
                colour |= static_cast<uint8_t>(lit ? 0x80 >> bit : 0);
                transparent |= static_cast<uint8_t>(lit ? 0 : 0x80 >> bit);
            }
            rows += static_cast<char>(colour);
            mask += static_cast<char>(transparent);
        }
    // The icon's bitmap header (twice the height: colour rows, then the mask), its two colours, the rows.
    std::string dib;
    for (uint32_t v : {40u, 32u, 64u}) Put32(dib, v);
    Put16(dib, 1);
    Put16(dib, 1);
    for (int i = 0; i < 4; ++i) Put32(dib, 0);
    Put32(dib, 2);
    Put32(dib, 0);
    dib += std::string("\0\0\0\0\xff\xff\xff\0", 8) + rows + mask;
    // The cursor directory of one 32 x 32 image with its hot spot.
    std::string cur;
    Put16(cur, 0);
    Put16(cur, 2);
    Put16(cur, 1);
    cur += std::string{char(32), char(32), '\0', '\0'};
    Put16(cur, hotX);
    Put16(cur, hotY);
    Put32(cur, static_cast<uint32_t>(dib.size()));
    Put32(cur, 22);
    cur += dib;
    // One frame, one step of 10 jiffies, shown as an icon.
    std::string anih;
    for (uint32_t v : {36u, 1u, 1u, 0u, 0u, 0u, 0u, 10u, 1u}) Put32(anih, v);
    const std::string body = "ACON" + Chunk("anih", anih) + Chunk("LIST", "fram" + Chunk("icon", cur));
    std::string riff = "RIFF";
    Put32(riff, static_cast<uint32_t>(body.size()));
    return riff + body;
}

PointerFileRoot::PointerFileRoot(std::vector<std::string> windowsNames, const std::filesystem::path& dataRoot)
    : names_(std::move(windowsNames)), oldData_(DataRoot()), ownRoot_(dataRoot.empty()) {
    const std::filesystem::path root = ownRoot_ ? dir_.path() : dataRoot;
    for (size_t i = 0; i < names_.size(); ++i) {
        std::string relative = names_[i];
        std::replace(relative.begin(), relative.end(), '\\', '/');
        // The hot spot numbers the file: 32 x 32 pictures tell 1024 files apart.
        const std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << OneFrameCursor([](int32_t x, int32_t y) { return x == y; },
                                            static_cast<uint16_t>(i % 32), static_cast<uint16_t>(i / 32));
    }
    if (ownRoot_) SetRoots(dir_.path(), ProgramRoot());
}

PointerFileRoot::~PointerFileRoot() {
    if (ownRoot_) SetRoots(oldData_, ProgramRoot());
}

std::string PointerFileRoot::NameOf(const platform::CursorFrame* frame) const {
    if (!frame || frame->hotX < 0 || frame->hotY < 0) return "";
    const size_t i = static_cast<size_t>(frame->hotY) * 32 + static_cast<size_t>(frame->hotX);
    return i < names_.size() ? names_[i] : "";
}

}  // namespace fixtures
