#include "support/command_art.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

namespace {

// The command panel's pictures: each tab's button (with an "s" variant for simplified display) and the
// picture of every position, tab by tab, game-master position included.
constexpr const char* CaTabPictures[] = {"tab006", "tab005", "tab007", "tab008", "tab021", "tab009"};
constexpr const char* CaPositionPictures[] = {
    // tab 1, chat
    "btn003", "btn004", "btn005", "btn006", "btn007", "btn008", "btn151", "btn121", "btn127", "btn128", "btn147",
    "btn148", "btn010",
    // tab 2, team, combat and social
    "btn015", "btn016", "btn017", "btn019", "btn026", "btn139", "btn028", "btn131", "btn021", "btn022", "btn023",
    "btn024", "btn025", "btn027", "btn138", "btn142", "btn137", "btn158", "btn157", "btn146", "btn159", "btn169",
    "btn121", "btn179", "btn185", "btn186", "btn191", "btn192", "btn187", "btn161", "btn162",
    // tab 3, martial arts
    "btn030", "btn031", "btn032", "btn033", "btn133", "btn134", "btn135", "btn155", "btn156", "btn155", "btn156",
    "btn166",
    // tab 4, emotes: btn040..btn064, then btn164
    "btn040", "btn041", "btn042", "btn043", "btn044", "btn045", "btn046", "btn047", "btn048", "btn049", "btn050",
    "btn051", "btn052", "btn053", "btn054", "btn055", "btn056", "btn057", "btn058", "btn059", "btn060", "btn061",
    "btn062", "btn063", "btn064", "btn164",
    // tab 5, organisation
    "btn068", "btn069", "btn070", "btn071", "btn072", "btn141", "btn073", "btn074", "btn075", "btn076", "btn077",
    "btn126", "btn081", "btn082", "btn083", "btn084", "btn085", "btn086", "btn087", "btn088", "btnN153", "btn089",
    "btn143", "btn145", "btn144", "btn149", "btnN154", "btnN152", "ptbm",
    // tab 6, system and services
    "btn067", "btn090", "btn091", "btn092", "btn114", "btn110", "btn112", "btn117", "btn122", "btn140", "btn168",
    "btn079", "btn178", "btn184", "kbtn001", "ExBonus", "btn145", "outfort", "btn190", "btn193", "move457",
    "btn167", "btn145", "btn122", "btn167",
};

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
    for (int32_t t = 1; t <= int32_t(std::size(CaTabPictures)); ++t)
        for (bool simplified : {false, true})
            add(std::string(CaTabPictures[t - 1]) + (simplified ? "s" : ""), DrawEntry({"", 112, 20, ArtStyle::Button, 2}, 50 + t));
    for (const char* name : CaPositionPictures) add(name, CaCommandPicture(name));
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
