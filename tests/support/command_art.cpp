#include "support/command_art.h"

#include <algorithm>
#include <set>
#include <string>

#include "hud/zor_commandform_table.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

namespace {

std::string CaEntry(const Canvas& cv) { return UiPictureEntry(cv.width, cv.height, cv.pixels); }

void CaBlit(Canvas& to, const Canvas& from, int32_t x0, int32_t y0) {
    for (int32_t y = 0; y < from.height; ++y)
        for (int32_t x = 0; x < from.width; ++x)
            if (const uint16_t p = from.pixels[size_t(y) * from.width + x]; p != 0) to.Set(x0 + x, y0 + y, p);
}

uint32_t CaHash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A 5 x 5 mirrored pattern from the name's hash, 4 pixels a dot, on a bevelled face; the pressed cell is
// the same a pixel lower and darker.
Canvas CaCommandPicture(const std::string& name) {
    const uint32_t h = CaHash(name);
    Canvas strip(72, 36);
    for (int32_t f = 0; f < 2; ++f) {
        Canvas face = DrawArt(ArtStyle::Button, 36, 36, h % 97);
        const uint16_t ink = static_cast<uint16_t>(((h >> 8) & 0x1F) << 11 | ((h >> 13) & 0x3F) << 5 | 0x10) | 0x0841;
        for (int32_t gy = 0; gy < 5; ++gy)
            for (int32_t gx = 0; gx < 3; ++gx)
                if ((h >> (gy * 3 + gx + 7)) & 1)
                    for (int32_t dy = 0; dy < 4; ++dy)
                        for (int32_t dx = 0; dx < 4; ++dx) {
                            const int32_t y = 8 + gy * 4 + dy + f;
                            face.Set(8 + gx * 4 + dx, y, ink);
                            face.Set(8 + (4 - gx) * 4 + dx, y, ink);
                        }
        for (int32_t y = 0; y < 36; ++y)
            for (int32_t x = 0; x < 36; ++x) {
                uint16_t p = face.pixels[size_t(y) * 36 + x];
                if (f == 1 && p != 0) p = static_cast<uint16_t>(((p >> 1) & 0x7BEF) | 0x0841);
                strip.At(f * 36 + x, y) = p;
            }
    }
    return strip;
}

// The panel: a framed gradient with dark wells under the 32 cells, the tab strip's base line and the
// scroll bar's track with its two arrows.
Canvas CaFrame() {
    Canvas cv = DrawArt(ArtStyle::Panel, 523, 458, 41);
    for (int32_t c = 0; c < 8; ++c)
        for (int32_t r = 0; r < 4; ++r) {
            const int32_t x0 = 85 + 40 * c - 2, y0 = (r == 3 ? 298 : 177 + 40 * r) - 2;
            for (int32_t y = y0; y < y0 + 40; ++y)
                for (int32_t x = x0; x < x0 + 40; ++x) cv.Set(x, y, (x == x0 || y == y0) ? 0x2104 : 0x31A6);
        }
    for (int32_t x = 60; x < 400; ++x) cv.Set(x, 173, 0xC618);
    CaBlit(cv, DrawArt(ArtStyle::Track, 26, 166, 3), 406, 173);
    CaBlit(cv, DrawArt(ArtStyle::ArrowUp, 18, 20, 4), 410, 177);
    CaBlit(cv, DrawArt(ArtStyle::ArrowDown, 18, 20, 4), 410, 173 + 166 - 24);
    return cv;
}

}  // namespace

std::vector<MrgEntry> CommandPanelPictures() {
    std::set<std::string> standard;
    for (const UiArtEntry& e : StandardUiPictures()) standard.insert(e.name);
    std::vector<MrgEntry> out;
    std::set<std::string> done;
    auto add = [&](const std::string& name, const Canvas& cv) {
        if (standard.count(name) || !done.insert(name).second) return;
        out.push_back({name, CaEntry(cv)});
    };
    add("frm001", CaFrame());
    for (int32_t t = 1; t <= commandpanel::TabCount; ++t)
        for (bool simplified : {false, true})
            add(commandpanel::TabPictureName(t, simplified), DrawEntry({"", 112, 20, ArtStyle::Button, 2}, 50 + t));
    for (int32_t t = 1; t <= commandpanel::TabCount; ++t)
        for (int32_t p = 0; p < commandpanel::PositionCount(t, true); ++p) {
            const std::string name(commandpanel::PictureName(t, p));
            add(name, CaCommandPicture(name));
        }
    // The shortcut row: its header strip, the two rows of slots and the bottom strip.
    add("yu002", DrawArt(ArtStyle::Frame, 372, 31, 60));
    Canvas rows = DrawArt(ArtStyle::Panel, 372, 86, 61);
    for (int32_t i = 0; i < 8; ++i)
        for (int32_t row : {6, 46})
            for (int32_t y = row - 1; y < row + 37; ++y)
                for (int32_t x = 27 + 42 * i; x < 65 + 42 * i; ++x) rows.Set(x, y, 0x2104);
    add("yu003", rows);
    add("yu001", DrawArt(ArtStyle::Frame, 372, 22, 62));
    return out;
}

void WriteCommandPanelArchive(const std::filesystem::path& dataRoot) {
    WriteMrg(dataRoot / "pic" / "menu7.mrg", CommandPanelPictures());
}

}  // namespace fixtures
