#include "support/itemwin_data.h"

#include <algorithm>

#include "platform/codepage.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

namespace {

void IwPutField(std::string& out, const std::string& text, size_t width) {
    const size_t n = std::min(text.size(), width - 1);
    out.push_back(static_cast<char>(n));
    out.append(text, 0, n);
    out.append(width - 1 - n, '\0');
}

std::string IwEntry(const Canvas& cv) { return UiPictureEntry(cv.width, cv.height, cv.pixels); }

// A dark 36 x 36 well with a light rim, where an item cell sits on the background.
void IwWell(Canvas& cv, int32_t x, int32_t y) {
    for (int32_t j = -2; j < 38; ++j)
        for (int32_t i = -2; i < 38; ++i) {
            const bool rim = i < 0 || j < 0 || i >= 36 || j >= 36;
            cv.Set(x + i, y + j, rim ? 0xBDF7 : 0x2104);
        }
}

// The bag window's background: a panel with wells under the bag grid, the equipment cells and (with the
// belt bag) the belt row; positions in the window's own coordinates.
Canvas IwBagBackground(bool withBelt, uint32_t tone) {
    Canvas cv = DrawArt(ArtStyle::Panel, 523, 458, tone);
    const int32_t shift = withBelt ? 0 : 13, equipShift = withBelt ? 0 : 35;
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 5; ++c) IwWell(cv, 40 * c + 81, 40 * r + 150 + shift);
    static const int32_t equip[8][2] = {{322, 94}, {371, 97}, {379, 185}, {325, 214}, {327, 153}, {399, 142}, {398, 225}, {392, 265}};
    for (const auto& e : equip) IwWell(cv, e[0], e[1] + equipShift);
    if (withBelt)
        for (int32_t k = 0; k < 7; ++k) IwWell(cv, 40 * k + 119, 335);
    return cv;
}

}  // namespace

std::string TipFileBytes(const std::vector<TipSpec>& tips) {
    std::string out(2, '\0');
    out.push_back(static_cast<char>(tips.size() & 0xFF));
    out.push_back(static_cast<char>(tips.size() >> 8));
    for (const TipSpec& t : tips) {
        IwPutField(out, t.number, 6);
        IwPutField(out, t.title, 41);
        IwPutField(out, t.text, 512);
    }
    return out;
}

std::vector<TipSpec> PracticeTips() {
    auto g = [](const char* utf8) { return platform::Utf8ToGbk(utf8); };
    return {{"1", g("打开包袱"), g("按下包袱按钮即可看到身上所有物品。")},
            {"2", g("装备物品"), g("把物品拖到右边的装备格上就能装备。")},
            {"3", g("物品连结"), g("按住Ctrl点选物品，即可把物品放进聊天栏。")}};
}

void WriteItemWindowArchive(const std::filesystem::path& dataRoot) {
    std::vector<MrgEntry> entries = {
        {"Nfrm004", IwEntry(IwBagBackground(true, 31))},
        {"frm004", IwEntry(IwBagBackground(false, 31))},
        {"add014", IwEntry(DrawArt(ArtStyle::Panel, 316, 288, 33))},
        {"btn176", IwEntry(DrawEntry({"btn176", 72, 36, ArtStyle::Button, 2}, 34))},
    };
    // The traditional tabs the standard archive lacks.
    for (const char* tab : {"tab002", "tab003"}) entries.push_back({tab, IwEntry(DrawEntry({tab, 60, 20, ArtStyle::Button}, 35))});
    // The panel buttons on the right edge: strips of nine cells (normal, rest, pressed, six hover
    // steps) in both scripts, and the slide button with the plate drawn beside it.
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t h = i == 4 ? 65 : 61;
        for (int32_t base : {31, 36})
            entries.push_back({"yu0" + std::to_string(base + i), IwEntry(DrawEntry({"", 44 * 9, h, ArtStyle::Button, 9}, 40 + i))});
    }
    entries.push_back({"yu013", IwEntry(DrawEntry({"yu013", 48, 24, ArtStyle::Button, 2}, 46))});
    entries.push_back({"yu012", IwEntry(DrawArt(ArtStyle::Panel, 42, 44, 47))});
    WriteMrg(dataRoot / "pic" / "menu9.mrg", std::move(entries));
}

}  // namespace fixtures
