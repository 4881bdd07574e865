// What the control panel writes over its children each frame: the item page, the hot-key hints of the
// page buttons, the calendar over the clock, the status icons' values and the vital values.
#include <array>

#include "base/gbk.h"
#include "world/chat_text.h"
#include "hud/zor_controlform.h"
#include "platform/clock.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

// Inclusive on both ends, as the panel's hot spots are given.
bool Within(int32_t v, int32_t low, int32_t high) {
    return v >= low && v <= high;
}

void Hint(int32_t x, int32_t y, const std::string& text, int32_t width = 120) {
    Painter().DrawText(0, x, y, 0, 0xFFFF, 0x001F, width, 20, text, false);
}

} // namespace

// Draws from back to front: the panel's own pictures, then the children, then the hints, which
// would end up behind the buttons if they came before UpdateChildren. A hidden panel returns at
// once, so its children get no update either.
void Tzor_ControlForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const bool rowsShown = shortcutRowsState == 0;
    // Over the shortcut rows the panel takes the pointer, so the scene under them gets no clicks.
    if (rowsShown && UiRect{190, 537, 518, 569}.Holds(manager.pointerX, manager.pointerY))
        manager.SetUnderPointer(this);
    UpdateChildren(manager);
    // Panel coordinates of the pointer.
    const int32_t px = manager.pointerX - left, py = manager.pointerY - top;
    if (rowsShown) {
        // Pads to two digits: page 3 reads 03, page 12 stays 12.
        const std::string page = (shortcutPage < 10 ? "0" : "") + std::to_string(shortcutPage);
        Painter().DrawText(0, left + 166, top - 50, 0, 0xFFFF, 0x0841, 16, 15, page, true);
        DrawPageHints(px, py);
    }
    DrawClockHint(px, py);
    if (heightState == 0) DrawStatusHint(px, py);
    DrawVitalValues(px, py);
}

void Tzor_ControlForm::DrawPageHints(int32_t px, int32_t py) {
    struct PageHint {
        int32_t right, top, bottom;
        // Points at the literal's own string, so building the table in each frame copies no text.
        const std::string* text;
        int32_t y;
    };
    const std::array<PageHint, 4> hints = {{{545, -63, -42, &"Ctrl+←"_gbk, -62},
                                            {570, -46, -26, &"Ctrl+→"_gbk, -41},
                                            {545, -105, -88, &"Ctrl+↑"_gbk, -102},
                                            {570, -88, -68, &"Ctrl+↓"_gbk, -85}}};
    // The first match wins where areas overlap: at px 540, py -44 both the first and the second
    // entry fit, and the first is shown.
    for (const PageHint& h : hints) {
        if (!Within(px, 528, h.right) || !Within(py, h.top, h.bottom)) continue;
        Hint(left + 548, top + h.y, *h.text);
        return;
    }
}

void Tzor_ControlForm::DrawClockHint(int32_t px, int32_t py) {
    const bool clockOnPanel = layoutState == 1 || layoutState == 2;
    const int32_t t2 = SecondWindowTop();
    // In layout state 0 the clock sits on the second message window, in screen terms.
    const int32_t y = clockOnPanel ? top - 42 : t2 - 42;
    // Undoes the subtraction made in Update, giving the pointer's screen row again. With the
    // second window at 492 the hot area is rows 450 to 464.
    const int32_t sy = py + top;
    const bool over =
        Within(px, 690, 730) && (clockOnPanel ? Within(py, -42, 1) : Within(sy, t2 - 42, t2 - 28));
    UiPainter& paint = Painter();
    if (over) {
        const platform::LocalDateTime now = platform::LocalNow();
        const std::string date = std::to_string(now.year) + "年"_gbk + std::to_string(now.month) + "月"_gbk +
                                 std::to_string(now.day) + "日"_gbk;
        // The index counts from 0, so index 0 prints as year 1, which is also what appears without
        // a scene.
        const int32_t year = PanelGameYear();
        paint.DrawText(0, left + 580, y, 0, 0xFFFF, 0x0841, 200, 20,
                       date + "青岚"_gbk + std::to_string(year + 1) + "年"_gbk, true);
    }
    if (!clockOnPanel) {
        // The callback may be unset. Four bytes leave room for two double-byte characters.
        std::string ime = panelValues.inputMethodName ? chattext::CutToBytes(panelValues.inputMethodName(), 4)
                                                      : std::string();
        if (ime.empty()) ime = "英数"_gbk;
        paint.DrawText(0, left + 765, t2 - 42, 0, 0xFFFF, 0x0841, 200, 20, ime, false);
    }
}

// Called in the tall layout only, where Draw puts the seven icons in this band.
void Tzor_ControlForm::DrawStatusHint(int32_t px, int32_t py) {
    if (!Within(py, -133, -115)) return;
    static constexpr std::array<std::pair<int32_t, int32_t>, 7> icons = {
        {{7, 22}, {28, 45}, {50, 66}, {72, 88}, {94, 110}, {117, 132}, {138, 155}}};
    for (int32_t i = 0; i < 7; ++i) {
        // The spans leave gaps: px 25 lies between the first two icons and brings no hint.
        const auto [from, to] = icons[static_cast<size_t>(i)];
        if (!Within(px, from, to)) continue;
        // The status list can run long.
        Hint(left + from, top - 149, StatusIconHint(i), i == 3 ? 450 : 120);
        return;
    }
}

void Tzor_ControlForm::DrawVitalValues(int32_t px, int32_t py) {
    static constexpr std::array<uint16_t, 4> cells = {0x0540, 0xA800, 0xAD60, 0x0015};
    const std::array<PanelValues::Bar, 4> values = VitalBars();
    // Rows are 23 apart: -97, -74, -51 and -28. The short layout uses the same rows for its text
    // although its bars stand side by side.
    auto write = [&](int32_t i) {
        Painter().DrawText(0, left + 13, top - 97 + 23 * i, 0, 0xFFFF, cells[static_cast<size_t>(i)],
                           i == 3 ? 160 : 120, 20, VitalText(i, values[static_cast<size_t>(i)]), false);
    };
    const bool tall = heightState == 0;
    // Holding Ctrl shows all four values at once, so the pointer test is skipped; the short layout
    // ignores the key.
    if (ctrlHeld && tall) {
        for (int32_t i = 0; i < 4; ++i)
            write(i);
        return;
    }
    static constexpr std::array<std::pair<int32_t, int32_t>, 4> shortBars = {
        {{6, 37}, {44, 76}, {83, 116}, {123, 156}}};
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t y = -97 + 23 * i;
        const bool over = tall ? Within(px, 13, 149) && Within(py, y, y + 15)
                               : Within(px, shortBars[static_cast<size_t>(i)].first,
                                        shortBars[static_cast<size_t>(i)].second) &&
                                     Within(py, -25, -4);
        // One value at a time: the loop ends with the first bar hit.
        if (over) return write(i);
    }
}
