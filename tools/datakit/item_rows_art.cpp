// The shortcut item rows' artwork the standard archives lack: the greeting card's picture "Beatify"
// (pic\menu7.mrg) and the pointer pictures the rows load into their cursor slots (cursor\*.ani), each a
// one-frame 32 x 32 two-colour animated cursor with its own mark.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void IraPut16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void IraPut32(std::string& s, uint32_t v) {
    IraPut16(s, v & 0xFFFF);
    IraPut16(s, v >> 16);
}
std::string IraChunk(const std::string& id, const std::string& body) {
    std::string c = id;
    IraPut32(c, static_cast<uint32_t>(body.size()));
    c += body;
    if (body.size() % 2) c += '\0';
    return c;
}

// A one-frame animated cursor: a white arrow outline with `mark` (0..15) as a row of dots under it.
std::string IraCursor(int32_t mark) {
    auto on = [mark](int32_t x, int32_t y) {
        const bool arrow = (x == 0 && y < 16) || (x == y && x < 11) || (y == 15 && x < 6);
        const bool dots = y == 22 && x >= 2 && x < 2 + 2 * 16 && (x - 2) % 2 == 0 && ((x - 2) / 2) <= mark;
        return arrow || dots;
    };
    std::string rows, mask;
    for (int32_t y = 31; y >= 0; --y)  // bottom-up rows
        for (int32_t byte = 0; byte < 4; ++byte) {
            uint8_t colour = 0, transparent = 0;
            for (int32_t bit = 0; bit < 8; ++bit) {
                const bool lit = on(byte * 8 + bit, y);
                colour |= static_cast<uint8_t>(lit ? 0x80 >> bit : 0);
                transparent |= static_cast<uint8_t>(lit ? 0 : 0x80 >> bit);
            }
            rows += static_cast<char>(colour);
            mask += static_cast<char>(transparent);
        }
    std::string dib;
    for (uint32_t v : {40u, 32u, 64u}) IraPut32(dib, v);
    IraPut16(dib, 1);
    IraPut16(dib, 1);
    for (int i = 0; i < 4; ++i) IraPut32(dib, 0);
    IraPut32(dib, 2);
    IraPut32(dib, 0);
    dib += std::string("\0\0\0\0\xff\xff\xff\0", 8) + rows + mask;
    std::string cur;
    IraPut16(cur, 0);
    IraPut16(cur, 2);
    IraPut16(cur, 1);
    cur += std::string{char(32), char(32), '\0', '\0'};
    IraPut16(cur, 0);
    IraPut16(cur, 0);
    IraPut32(cur, static_cast<uint32_t>(dib.size()));
    IraPut32(cur, 22);
    cur += dib;
    std::string anih;
    for (uint32_t v : {36u, 1u, 1u, 0u, 0u, 0u, 0u, 10u, 1u}) IraPut32(anih, v);
    const std::string body = "ACON" + IraChunk("anih", anih) + IraChunk("LIST", "fram" + IraChunk("icon", cur));
    std::string riff = "RIFF";
    IraPut32(riff, static_cast<uint32_t>(body.size()));
    return riff + body;
}

void WriteItemRowArt(const datakit::Folders& f) {
    const fixtures::UiArtEntry card{"Beatify", 376, 251, fixtures::ArtStyle::Panel};
    const fixtures::Canvas cv = fixtures::DrawEntry(card, 83);
    datakit::WriteUiArchive(f, "menu7.mrg", {{card.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)}});
    // The names as the rows spell them.
    const char* const pointers[] = {"cur46_01", "Cur59_02", "cur24_02", "Cur44_01", "Cur56_02", "Cur57_02",
                                    "Cur58_02", "cur08_03", "cur14_03", "cur01_04", "Cur61_02", "cur60_02",
                                    "cur63_02", "cur68_02", "Cur62_02"};
    int32_t mark = 0;
    for (const char* name : pointers)
        datakit::WriteDataFile(f.data / "cursor" / (std::string(name) + ".ani"), IraCursor(mark++));
}

}  // namespace

// --- the shortcut item rows' card and pointers ---
const bool itemRowArtRegistered = datakit::AddStep("shortcut item rows' card and pointers", WriteItemRowArt);
