// The control panel's layout switches and what it draws of the character and the world. The panel's
// Top is the screen's bottom edge: children and drawings stand at negative heights above it.
#include <cstdio>

#include <array>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/event_texts.h"
#include "hud/hud_button.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform2.h"
#include "player/zor_role.h"
#include "platform/clock.h"
#include "ui/kit_image.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/game_calendar.h"
#include "world/interior.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

// Shared by all panels of the class; its callbacks may be unset, so the code here tests one before
// calling it.
PanelValues Tzor_ControlForm::panelValues;

namespace {


void Text(int32_t x, int32_t y, uint16_t text, uint16_t cell, int32_t step, const std::string& s, bool transparent,
          int32_t width = 200) {
    Painter().DrawText(0, x, y, 0, text, cell, width, step, s, transparent);
}

// The role's status names, values 1..27.
const std::string& StatusName(int32_t value) {
    static const std::array<const std::string*, 27> names = {
        &"醉"_gbk,     &"内伤"_gbk,     &"麻痹"_gbk,   &"走火入魔"_gbk, &"中毒"_gbk,       &"封穴"_gbk,   &"气血失调"_gbk,
        &"流血"_gbk,   &"昏迷"_gbk,     &"混乱"_gbk,   &"玉蜂毒"_gbk,   &"生死符"_gbk,     &"毒量"_gbk,   &"毒等级"_gbk,
        &"无力"_gbk,   &"赤炼毒"_gbk,   &"豹胎易筋丸"_gbk, &"七心海棠毒"_gbk, &"寒冰毒"_gbk, &"情花毒"_gbk, &"冻伤"_gbk,
        &"烧伤"_gbk,   &"重创"_gbk,     &"呕血"_gbk,   &"血流不止"_gbk, &"毒气攻心"_gbk,   &"寒毒"_gbk};
    return *names[static_cast<size_t>(value - 1)];
}

// The role's status value 1..27; 0 without a role.
int32_t Status(int32_t value) {
    const auto* role = find<Tzor_Role>();
    return role && value > 0 && value < Tzor_Role::StatusCount ? int32_t{role->statuses[static_cast<size_t>(value)]} : 0;
}

uint32_t GameTimeNow(const Tzor_SceneCtrl& scene) {
    // The game clock advances one unit per 75,000 ticks since clockStart; 160,000 ticks add 2, the
    // rest being dropped by the integer division.
    return static_cast<uint32_t>(scene.clockValue) + (FrameTick - scene.clockStart) / 75'000u;
}

// Pads with blanks on the left, so 42 becomes three blanks and 42. Five or more characters are
// kept whole; a minus sign counts as one of them.
std::string RightAligned5(int32_t v) {
    std::string digits = std::to_string(v);
    return digits.size() >= 5 ? digits : std::string(5 - digits.size(), ' ') + digits;
}

}  // namespace

// Month and day come back counted from 0, as CalendarText expects. Without a scene all four values
// are 0, which looks like a real date, so Draw tests the scene itself.
std::array<int32_t, 4> PanelGameClock() {
    const auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return {};
    const GameDate d = SplitGameTime(GameTimeNow(*scene));
    return {static_cast<int32_t>(d.month) - 1, static_cast<int32_t>(d.day) - 1, static_cast<int32_t>(d.shichen),
            static_cast<int32_t>(d.ke)};
}

int32_t PanelGameYear() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? static_cast<int32_t>(SplitGameTime(GameTimeNow(*scene)).yearIndex) : 0;
}

// The toggles test their buttons for null, so they may run before this does. The buttons get their
// places for state 0 of all three layout switches.
void Tzor_ControlForm::BuildLayoutControls() {
    heightButton = MakeHudButton(this, 20, -166, 19, 19, "yu011", [this] { TogglePanelHeight(); });
    rowsButton = MakeHudButton(this, 344, -139, 31, 21, "yu004", [this] { ToggleShortcutRows(); });
    // -165 here and -160 below are what PlaceLayoutButtons gives for a second window at 492: 492 -
    // 657 and 492 - 652.
    layoutButton = MakeHudButton(this, 761, -165, 19, 19, "yu007", [this] { CyclePanelLayout(); });
    replayButton = MakeHudButton(this, 743, -160, 19, 18, "yu006", [this] { ReplayPigeon(); });
    channelListButton = MakeHudButton(this, 164, -20, 18, 18, "yu026", [] {
        if (auto* pop = find<Tzor_ChannelPop>()) pop->Popup(0, 0);
    });
    pageButtons = {MakeHudButton(this, 528, -105, 18, 17, "yu024", [this] { PrevHotKeyPage(); }),
                   MakeHudButton(this, 528, -85, 18, 17, "yu025", [this] { NextHotKeyPage(); }),
                   MakeHudButton(this, 530, -60, 11, 13, "yu027", [this] { PrevShortcutPage(); }),
                   MakeHudButton(this, 530, -38, 11, 13, "yu028", [this] { NextShortcutPage(); })};
    pageNumberImage = new TB_Image(this);
    pageNumberImage->SetBounds(169, 17, 26, 20);
    pageNumberImage->picture = Painter().FindPic("pagenum");
    pageNumberImage->visible = true;
}

// The button keeps 8 rows below the upper edge of the yu010 picture, which Draw puts at -174 in
// the tall layout and at -66 in the short one.
void Tzor_ControlForm::TogglePanelHeight() {
    heightState = heightState ? 0 : 1;
    if (heightButton) heightButton->top = heightState ? -58 : -166;
}

void Tzor_ControlForm::ToggleShortcutRows() {
    shortcutRowsState = shortcutRowsState ? 0 : 1;
    PlaceShortcutRows();
}

// Runs after a switch and again from every Draw, so whatever else moves the button or shows the
// page buttons is overruled in the next frame. State 0 means the rows are shown.
void Tzor_ControlForm::PlaceShortcutRows() {
    const bool shown = shortcutRowsState == 0;
    if (rowsButton) rowsButton->top = shown ? -139 : -53;
    for (Tzor_Button* b : pageButtons)
        if (b) b->SetVisible(shown);
}

// A screen row, not a height relative to the panel. 492 stands in while the window does not exist.
int32_t Tzor_ControlForm::SecondWindowTop() const {
    const auto* notes = find<Tzor_NoteForm2>();
    return notes ? notes->top : 492;
}

// Goes 0, 1, 2 and back to 0. The second message window is shown in state 0 only; in 1 and 2 the
// clock and its buttons sit on the panel instead.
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
    // 657 is 600 + 57 and 652 is 600 + 52: the two on-panel heights, moved by the window's screen
    // row less 600. With 492 the layout button goes to -165.
    const int32_t t2 = SecondWindowTop();
    layoutButton->top = t2 - 657;
    replayButton->top = t2 - 652;
}

// Does not look at layoutState, so it belongs to state 0; in 1 or 2 it would pull the buttons off
// the panel until PlaceLayoutButtons runs again.
void Tzor_ControlForm::FollowSecondWindow(int32_t secondTop) {
    if (layoutButton) layoutButton->SetBounds(761, secondTop - 657, 19, 19);
    if (replayButton) replayButton->SetBounds(743, secondTop - 652, 19, 18);
}

// Pixels of a bar to fill: 250 of 1000 on a length of 136 gives 34. A maximum of 0 or less gives 0
// and so never reaches the division; a value above the maximum fills the bar and no more.
int32_t Tzor_ControlForm::BarFill(int64_t current, int64_t maximum, int32_t length) {
    if (maximum <= 0 || current <= 0) return 0;
    if (current >= maximum) return length;
    // Wide values: current x length is taken in 64 bits.
    return static_cast<int32_t>(current * length / maximum);
}

std::string Tzor_ControlForm::PositionText(int32_t x, int32_t y) { return RightAligned5(x) + "," + RightAligned5(y); }

// Month and day count from 0. The extra blank for one-digit numbers keeps the width steady: day
// index 8 gives two blanks and 9, index 9 gives one blank and 10. An hour outside 0..11 takes the
// first name.
std::string Tzor_ControlForm::CalendarText(int32_t month, int32_t day, int32_t hour, int32_t ke) {
    static const std::array<const std::string*, 12> hours = {&"子"_gbk, &"丑"_gbk, &"寅"_gbk, &"卯"_gbk, &"辰"_gbk, &"巳"_gbk,
                                                             &"午"_gbk, &"未"_gbk, &"申"_gbk, &"酉"_gbk, &"戌"_gbk, &"亥"_gbk};
    const std::string& hourName = hour >= 0 && hour < 12 ? *hours[static_cast<size_t>(hour)] : *hours[0];
    return (month < 9 ? " " : "") + std::to_string(month + 1) + "月"_gbk + (day < 9 ? "  " : " ") + std::to_string(day + 1) +
           "日"_gbk + " " + hourName + "时"_gbk + " " + std::to_string(ke) + "刻"_gbk;
}

// Lists the statuses in force in the order of their numbers, each followed by a blank, then the
// poison titles and the pregnancy. The hint of the fourth status icon shows the result.
std::string Tzor_ControlForm::GetStatusText() {
    std::string text;
    for (int32_t i = 1; i <= 27; ++i)
        if (Status(i) != 0) text += StatusName(i) + " ";
    // The character panel's two titles (the poison texts); without them there is no separator to show:
    // the list stays empty and reads "无".
    const auto* role = find<Tzor_Role>();
    if (role && (!role->commonPoisonText.empty() || !role->itemPoisonText.empty()))
        text += role->commonPoisonText + " " + role->itemPoisonText;
    // The family messages keep the expected birth only while a pregnancy runs; the pregnancy time alone
    // also holds the date a new one becomes possible, so it cannot tell a pregnancy by itself.
    if (role && (role->dueTime != 0 || role->pregnancy != 0)) text += "怀孕中"_gbk;
    return text.empty() ? "无"_gbk : text;
}

std::array<PanelValues::Bar, 4> Tzor_ControlForm::VitalBars() {
    // jing, qi, shen, inner force: the role's current and maximum attribute codes.
    std::array<PanelValues::Bar, 4> bars{};
    if (const auto* role = find<Tzor_Role>()) {
        // Each pair is current, then maximum. The last pair runs 27, 28, while in the others the
        // current value has the higher code.
        static constexpr std::array<std::pair<int32_t, int32_t>, 4> codes = {{{22, 21}, {24, 23}, {26, 25}, {27, 28}}};
        for (size_t i = 0; i < 4; ++i) bars[i] = {role->Attr(codes[i].first), role->Attr(codes[i].second)};
    }
    // In the contest battles the battle's own values stand in for the bars.
    const BattlePanelCounters b = TheBattleServices().PanelCounters();
    // A full bar in these battles reads 1000 of 1000.
    constexpr PanelValues::Bar Full{1000, 1000};
    // These kinds replace all four bars, so the role's values read above are used only by the
    // default case.
    switch (b.kind) {
        case 11: return {Full, {b.counter, b.counterMax}, Full, {b.value, 1000}};
        case 13: return {Full, {b.counter, b.counterMax}, Full, {b.second, b.limit}};
        case 15: {
            // counterMax serves only as a switch here: from 1 up the counter is measured against
            // 1000, below that the bar is 0 of 0, which BarFill turns into an empty one.
            const PanelValues::Bar qi = b.counterMax >= 1 ? PanelValues::Bar{b.counter, 1000} : PanelValues::Bar{};
            return {Full, qi, Full, Full};
        }
        default: return bars;
    }
}

std::string Tzor_ControlForm::VitalText(int32_t bar, const PanelValues::Bar& value) {
    static const std::array<const std::string*, 4> names = {&"精 "_gbk, &"气 "_gbk, &"神 "_gbk, &"内力 "_gbk};
    return *names[static_cast<size_t>(bar & 3)] + std::to_string(value.current) + "/" + std::to_string(value.maximum);
}

std::string Tzor_ControlForm::StatusIconHint(int32_t icon) {
    const auto* role = find<Tzor_Role>();
    auto attr = [role](int32_t code) { return role ? role->Attr(code) : int64_t{0}; };
    // The numbers follow the icons from left to right, as in the spans of DrawStatusHint.
    switch (icon) {
        case 0: return "饮食 "_gbk + std::to_string(attr(52));
        case 1: return "饮水 "_gbk + std::to_string(attr(54));
        case 2: return "金钱 "_gbk + std::to_string(attr(60));
        case 3: return "状态 "_gbk + GetStatusText();
        case 4: return "善恶 "_gbk + std::to_string(attr(69));
        case 5: return "学点 "_gbk + std::to_string(attr(40));
        case 6: return "实战 "_gbk + std::to_string(role ? role->GetTotalCombatExperience() : int64_t{0});
        default: return {};
    }
}

void Tzor_ControlForm::Draw() {
    UiPainter& paint = Painter();
    const int32_t x0 = left, y0 = top;
    const bool tall = heightState == 0;
    // 1. Bars; the qi bar shows the wound or the cold poison while either is in force.
    static const char* tallBars[4] = {"yu016", "yu017", "yu014", "yu015"};
    static const char* shortBars[4] = {"yu020", "yu021", "yu018", "yu019"};
    // Status 23 is asked first, so the wound's picture wins when both are in force.
    const char* qiUnderStatus = Status(23) != 0 ? "yu048" : Status(27) != 0 ? "yu055" : nullptr;
    const std::array<PanelValues::Bar, 4> values = VitalBars();
    auto barPicture = [&](int32_t i) {
        return pictureNumbers_.Find(paint, i == 1 && qiUnderStatus ? qiUnderStatus : (tall ? tallBars : shortBars)[i]);
    };
    if (tall) {
        paint.DrawPic(pictureNumbers_.Find(paint, "yu009"), x0, y0 - 108, true);
        paint.DrawPic(pictureNumbers_.Find(paint, "yu010"), x0, y0 - 174, true);
        for (int32_t i = 0; i < 4; ++i) paint.DrawPic(pictureNumbers_.Find(paint, "yu022"), x0 + 8, y0 - 100 + 23 * i, true);
        static constexpr int32_t iconXs[7] = {5, 28, 50, 71, 94, 115, 138};
        for (int32_t i = 0; i < 7; ++i) {
            const std::string name = "yu04" + std::to_string(i + 1);
            paint.DrawPic(pictureNumbers_.Find(paint, name), x0 + iconXs[i], y0 - 131, true);
        }
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t fill = BarFill(values[i].current, values[i].maximum, 136);
            // The source starts at 136 - fill, so the bar shows the right end of its picture at
            // the left edge: a fill of 34 takes columns 102 to 136. Background and slots were
            // drawn before, so the bar lies over them.
            paint.DrawPicRect(barPicture(i), x0 + 13, y0 - 97 + 23 * i, {136 - fill, 0, 136, 15}, true);
        }
    } else {
        paint.DrawPic(pictureNumbers_.Find(paint, "yu010"), x0, y0 - 66, true);
        static constexpr int32_t xs[4] = {6, 46, 85, 124};
        for (int32_t i = 0; i < 4; ++i) {
            paint.DrawPic(pictureNumbers_.Find(paint, "yu023"), x0 + 2 + 39 * i, y0 - 27, true);
            const int32_t fill = BarFill(values[i].current, values[i].maximum, 31);
            paint.DrawPicRect(barPicture(i), x0 + xs[i], y0 - 24, {31 - fill, 0, 31, 18}, true);
        }
    }
    // 2. Shortcut-row frames and the command page.
    const bool rowsShown = shortcutRowsState == 0;
    if (rowsShown) {
        paint.DrawPic(pictureNumbers_.Find(paint, "yu002"), x0 + 162, y0 - 139, true);
        paint.DrawPic(pictureNumbers_.Find(paint, "yu003"), x0 + 162, y0 - 108, true);
        Text(x0 + 169, y0 - 96, 0xFFFF, 0x0841, 15, std::to_string(hotKeyPage), true, 16);
    } else {
        paint.DrawPic(pictureNumbers_.Find(paint, "yu002"), x0 + 162, y0 - 53, true);
    }
    paint.DrawPic(pictureNumbers_.Find(paint, "yu001"), x0 + 162, y0 - 22, true);
    // Hidden rows let the position, caption and calendar drop by 86, the distance of the yu002
    // picture between -139 and -53.
    const int32_t v = rowsShown ? 0 : 86;
    // 3. Clock, 4. position.
    const int32_t clockY = layoutState == 1 || layoutState == 2 ? y0 : SecondWindowTop();
    paint.DrawPic(pictureNumbers_.Find(paint, "yu008"), x0 + 548, clockY - 66, true);
    {
        // The computer's time of day, "hh:mm".
        const platform::LocalDateTime now = platform::LocalNow();
        char clock[8];
        // The remainder keeps both numbers to two digits, so the five characters and the end mark
        // fit the eight bytes.
        std::snprintf(clock, sizeof clock, "%02d:%02d", now.hour % 100, now.minute % 100);
        Text(x0 + 690, clockY - 42, 0xFFFF, 0x0841, 20, clock, true);
    }
    const auto* scene = find<Tzor_SceneCtrl>();
    const auto* men = find<Tzor_ManManager>();
    if (const Tzor_Man* own = men ? men->OwnCharacter() : nullptr) {
        // The map position with the scene's offsets.
        const int32_t px = own->GetX() + (scene ? scene->worldOffsetX : 0), py = own->GetY() + (scene ? scene->worldOffsetY : 0);
        Text(x0 + 234, y0 - 130 + v, 0xFFFF, 0x0000, 20, PositionText(px, py), true);
    }
    // 5. What a listed game master sees of the map: its number and the loaded interior's name.
    if (rowsShown && panelValues.listedGameMaster && panelValues.listedGameMaster()) {
        const auto* interior = find<TQuen_SceneHandle>();
        Text(x0 + 192, y0 - 90, 0xF800, 0xFFFF, 20, std::to_string(scene ? scene->sceneNumber : 0), true);
        Text(x0 + 192, y0 - 70, 0xF800, 0xFFFF, 20, "戰:"_gbk + (interior ? interior->currentSceneName : std::string()), true);
    }
    // 6. Map caption, 7. calendar.
    Text(x0 + 174, y0 - 130 + v, 0xFFFF, 0x0000, 20, mapCaption, true);
    // Without a scene the clock would be all zeros and read as the first day of the first month.
    if (scene) {
        const auto c = PanelGameClock();
        Text(x0 + 386, y0 - 130 + v, 0xFFFF, 0x0000, 20, CalendarText(c[0], c[1], c[2], c[3]), true);
    }
    // 8. Rows placement, repeated each frame.
    PlaceShortcutRows();
    // --- 9. event counter and score boards ---
    DrawEventTexts(*this, FrameTick);
}
