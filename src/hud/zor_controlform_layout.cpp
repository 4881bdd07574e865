// The control panel's layout switches and what it draws of the character and the world. The panel's
// Top is the screen's bottom edge: children and drawings stand at negative heights above it.
#include <array>

#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform2.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"

PanelValues Tzor_ControlForm::panelValues;

namespace {


void Text(int32_t x, int32_t y, uint16_t text, uint16_t cell, int32_t step, const std::string& s, bool transparent) {
    Painter().DrawText(0, x, y, 0, text, cell, 200, step, s, transparent);
}

std::string RightAligned5(int32_t v) {
    std::string digits = std::to_string(v);
    return digits.size() >= 5 ? digits : std::string(5 - digits.size(), ' ') + digits;
}

}  // namespace

void Tzor_ControlForm::BuildLayoutControls() {
    heightButton = MakeHudButton(this, 20, -166, 19, 19, "yu011", [this] { TogglePanelHeight(); });
    rowsButton = MakeHudButton(this, 344, -139, 31, 21, "yu004", [this] { ToggleShortcutRows(); });
    layoutButton = MakeHudButton(this, 761, -165, 19, 19, "yu007", [this] { CyclePanelLayout(); });
    replayButton = MakeHudButton(this, 743, -160, 19, 18, "yu006", [this] { ReplayPigeon(); });
    channelListButton = MakeHudButton(this, 164, -20, 18, 18, "yu026", [] {
        if (auto* pop = find<Tzor_ChannelPop>()) pop->Popup(0, 0);
    });
}

void Tzor_ControlForm::TogglePanelHeight() {
    heightState = heightState ? 0 : 1;
    if (heightButton) heightButton->top = heightState ? -58 : -166;
}

void Tzor_ControlForm::ToggleShortcutRows() {
    shortcutRowsState = shortcutRowsState ? 0 : 1;
    if (rowsButton) rowsButton->top = shortcutRowsState ? -53 : -139;
}

void Tzor_ControlForm::CyclePanelLayout() {
    layoutState = static_cast<uint8_t>(layoutState + 1);
    auto* notes = find<Tzor_NoteForm2>();
    auto* windows = find<Tzor_MenuHandler>();
    auto show = [&](bool on) {
        if (!notes) return;
        if (windows) windows->SetFormVisible(notes, on);
        else notes->visible = on;
    };
    if (layoutState == 1 || layoutState == 2) {
        show(false);
    } else {
        layoutState = 0;
        show(true);
    }
    PlaceLayoutButtons();
}

void Tzor_ControlForm::PlaceLayoutButtons() {
    if (!layoutButton || !replayButton) return;
    if (layoutState == 1 || layoutState == 2) {
        layoutButton->top = -57;
        replayButton->top = -52;
        return;
    }
    const auto* notes = find<Tzor_NoteForm2>();
    const int32_t t2 = notes ? notes->top : 492;
    layoutButton->top = t2 - 657;
    replayButton->top = t2 - 652;
}

int32_t Tzor_ControlForm::BarFill(int64_t current, int64_t maximum, int32_t length) {
    if (maximum <= 0 || current <= 0) return 0;
    if (current >= maximum) return length;
    // Wide values: current x length is taken in 64 bits.
    return static_cast<int32_t>(current * length / maximum);
}

std::string Tzor_ControlForm::PositionText(int32_t x, int32_t y) { return RightAligned5(x) + "," + RightAligned5(y); }

std::string Tzor_ControlForm::CalendarText(int32_t month, int32_t day, int32_t hour, int32_t ke) {
    static const std::array<const std::string*, 12> hours = {&"子"_gbk, &"丑"_gbk, &"寅"_gbk, &"卯"_gbk, &"辰"_gbk, &"巳"_gbk,
                                                             &"午"_gbk, &"未"_gbk, &"申"_gbk, &"酉"_gbk, &"戌"_gbk, &"亥"_gbk};
    const std::string& hourName = hour >= 0 && hour < 12 ? *hours[static_cast<size_t>(hour)] : *hours[0];
    return (month < 9 ? " " : "") + std::to_string(month + 1) + "月"_gbk + (day < 9 ? "  " : " ") + std::to_string(day + 1) +
           "日"_gbk + " " + hourName + "时"_gbk + " " + std::to_string(ke) + "刻"_gbk;
}

std::string Tzor_ControlForm::GetStatusText() {
    const std::string text = panelValues.statusText ? panelValues.statusText() : std::string();
    return text.empty() ? "无"_gbk : text;
}

void Tzor_ControlForm::Draw() {
    UiPainter& paint = Painter();
    const int32_t x0 = left, y0 = top;
    const bool tall = heightState == 0;
    // 1. Bars.
    static const char* tallBars[4] = {"yu016", "yu017", "yu014", "yu015"};
    static const char* shortBars[4] = {"yu020", "yu021", "yu018", "yu019"};
    std::array<PanelValues::Bar, 4> values{};
    if (panelValues.bars) values = panelValues.bars();
    if (tall) {
        paint.DrawPic(paint.FindPic("yu009"), x0, y0 - 108, true);
        paint.DrawPic(paint.FindPic("yu010"), x0, y0 - 174, true);
        for (int32_t i = 0; i < 4; ++i) paint.DrawPic(paint.FindPic("yu022"), x0 + 8, y0 - 100 + 23 * i, true);
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t fill = BarFill(values[i].current, values[i].maximum, 136);
            paint.DrawPicRect(paint.FindPic(tallBars[i]), x0 + 13, y0 - 97 + 23 * i, {136 - fill, 0, 136, 15}, true);
        }
    } else {
        paint.DrawPic(paint.FindPic("yu010"), x0, y0 - 66, true);
        static constexpr int32_t xs[4] = {6, 46, 85, 124};
        for (int32_t i = 0; i < 4; ++i) {
            paint.DrawPic(paint.FindPic("yu023"), x0 + 2 + 39 * i, y0 - 27, true);
            const int32_t fill = BarFill(values[i].current, values[i].maximum, 31);
            paint.DrawPicRect(paint.FindPic(shortBars[i]), x0 + xs[i], y0 - 24, {31 - fill, 0, 31, 18}, true);
        }
    }
    // 2. Shortcut-row frames.
    const bool rowsShown = shortcutRowsState == 0;
    if (rowsShown) {
        paint.DrawPic(paint.FindPic("yu002"), x0 + 162, y0 - 139, true);
        paint.DrawPic(paint.FindPic("yu003"), x0 + 162, y0 - 108, true);
    } else {
        paint.DrawPic(paint.FindPic("yu002"), x0 + 162, y0 - 53, true);
    }
    paint.DrawPic(paint.FindPic("yu001"), x0 + 162, y0 - 22, true);
    const int32_t v = rowsShown ? 0 : 86;
    // 3. Clock, 4. position, 6. map caption, 7. calendar.
    const auto* notes = find<Tzor_NoteForm2>();
    const int32_t clockY = layoutState == 1 || layoutState == 2 ? y0 : (notes ? notes->top : 492);
    paint.DrawPic(paint.FindPic("yu008"), x0 + 548, clockY - 66, true);
    if (panelValues.localTime) Text(x0 + 690, clockY - 42, 0xFFFF, 0x0841, 20, panelValues.localTime(), true);
    if (panelValues.position) {
        const auto [px, py] = panelValues.position();
        Text(x0 + 234, y0 - 130 + v, 0xFFFF, 0x0000, 20, PositionText(px, py), true);
    }
    Text(x0 + 174, y0 - 130 + v, 0xFFFF, 0x0000, 20, mapCaption, true);
    if (panelValues.gameClock) {
        const auto c = panelValues.gameClock();
        Text(x0 + 386, y0 - 130 + v, 0xFFFF, 0x0000, 20, CalendarText(c[0], c[1], c[2], c[3]), true);
    }
}
