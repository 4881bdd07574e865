#include "support/wugon_art.h"

#include <set>
#include <string>

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

namespace {

// Page and tab picture names by list, as the panel looks them up.
constexpr const char* WaPages[17] = {"wug001", "wug002", "wug003", "wug004", "wug005", "wug009",
                                     "wug010", "wug011", "wug012", "wug013", "wug015", "wug006",
                                     "wug007", "wug008", "wug014", "wug009", "wug036"};
constexpr const char* WaTabs[17] = {"wug021", "wug022", "wug023", "wug024", "wug025", "wug029",
                                    "wug030", "wug031", "wug032", "wug033", "wug035", "wug026",
                                    "wug027", "wug028", "wug034", "wuspec", "wuonly"};

// The panel's visible part inside its 523 x 458 window; the rest stays transparent.
constexpr int32_t WaLeft = 70, WaTop = 55, WaRight = 505, WaBottom = 425;

uint16_t WaHue(int32_t n) {
    static const uint16_t Hues[6] = {0xF9A6, 0x2D7F, 0x47E8, 0xFE60, 0xB81F, 0x07FF};
    return Hues[n % 6];
}

void WaFill(Canvas& cv, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) cv.Set(x, y, c);
}

void WaBlit(Canvas& to, const Canvas& from, int32_t x0, int32_t y0) {
    for (int32_t y = 0; y < from.height; ++y)
        for (int32_t x = 0; x < from.width; ++x)
            if (const uint16_t p = from.pixels[size_t(y) * from.width + x]; p != 0) to.Set(x0 + x, y0 + y, p);
}

// The panel; page -1 is the empty one (no groove, no well, no band).
Canvas WaPanel(int32_t page) {
    Canvas cv(523, 458);
    WaBlit(cv, DrawArt(ArtStyle::Panel, WaRight - WaLeft, WaBottom - WaTop, page < 0 ? 4 : 20 + page), WaLeft, WaTop);
    if (page < 0) return cv;
    WaFill(cv, 88, 113, 120, 393, 0x2104);   // the tab column
    WaFill(cv, 282, 170, 500, 340, 0xDEB6);  // the rows, on a light sheet the dark text reads on
    for (int32_t r = 0; r < 5; ++r) WaFill(cv, 298, 196 + 30 * r, 498, 197 + 30 * r, 0xA534);
    // The band between the page arrows: one mark per list number, in the list's hue.
    WaFill(cv, 192, 100, 376, 120, 0x2945);
    for (int32_t i = 0; i <= page; ++i) WaFill(cv, 196 + 10 * i, 104, 203 + 10 * i, 116, WaHue(page));
    return cv;
}

// A tab: a raised face with a square of the list's hue; the pressed frame beside it is darker.
Canvas WaTab(int32_t list) {
    Canvas strip = DrawEntry({"", 48, 24, ArtStyle::Button, 2}, 30 + list);
    for (int32_t f = 0; f < 2; ++f) {
        const uint16_t c = f == 0 ? WaHue(list) : static_cast<uint16_t>(((WaHue(list) >> 1) & 0x7BEF) | 0x0841);
        WaFill(strip, 24 * f + 7 + f, 7 + f, 24 * f + 17 + f, 17 + f, c);
    }
    return strip;
}

// A mark pointing right at the row it stands beside.
Canvas WaMark() {
    Canvas cv(10, 12);
    for (int32_t y = 0; y < 12; ++y) {
        const int32_t reach = y < 6 ? y : 11 - y;
        for (int32_t x = 0; x <= reach * 2 && x < 10; ++x) cv.Set(x, y, 0xB800);
    }
    return cv;
}

// Arrow buttons pointing left or right (the vertical ones use the standard arrow faces).
Canvas WaSideArrow(int32_t w, int32_t h, bool right) {
    Canvas strip = DrawEntry({"", 2 * w, h, ArtStyle::Button, 2}, 9);
    for (int32_t f = 0; f < 2; ++f) {
        const int32_t half = h / 3, cx = w / 2;
        for (int32_t i = 0; i <= half; ++i)
            for (int32_t y = h / 2 - (half - i); y <= h / 2 + (half - i); ++y)
                strip.Set(f * w + (right ? cx - half / 2 + i : cx + half / 2 - i) + f, y + f, 0xFFFF);
    }
    return strip;
}

}  // namespace

std::vector<MrgEntry> WugonPanelPictures() {
    std::set<std::string> standard;
    for (const UiArtEntry& e : StandardUiPictures()) standard.insert(e.name);
    std::vector<MrgEntry> out;
    std::set<std::string> done;
    auto add = [&](const std::string& name, const Canvas& cv) {
        if (standard.count(name) || !done.insert(name).second) return;
        out.push_back({name, UiPictureEntry(cv.width, cv.height, cv.pixels)});
    };
    for (int32_t l = 0; l < 17; ++l) add(WaPages[l], WaPanel(l));
    for (int32_t l = 0; l < 17; ++l) {
        add(WaTabs[l], WaTab(l));
        if (l < 15) add(std::string(WaTabs[l]) + "s", WaTab(l));
    }
    add("frm002", WaPanel(-1));
    add("frm002s", WaPanel(-1));
    add("wug041", WaMark());
    add("arr003", DrawEntry({"", 48, 16, ArtStyle::ArrowUp, 2}, 9));
    add("arr004", DrawEntry({"", 48, 16, ArtStyle::ArrowDown, 2}, 9));
    add("arr201", WaSideArrow(36, 20, false));
    add("arr202", WaSideArrow(36, 20, true));
    add("arr005", DrawEntry({"", 24, 12, ArtStyle::ArrowUp, 2}, 9));
    add("arr006", DrawEntry({"", 24, 12, ArtStyle::ArrowDown, 2}, 9));
    return out;
}

void WriteWugonPanelArchive(const std::filesystem::path& dataRoot) {
    WriteMrg(dataRoot / "pic" / "rtmenu1.mrg", WugonPanelPictures());
}

}  // namespace fixtures
