/*
 * Shows one headquarters' beast with its level, experience bar and animated figure, and leads on
 * to the feeding window. Open copies the headquarters record into the new window's fields and then
 * calls Start; from there on drawing reads those fields, not the record. Each Update paints the
 * background, then the content, then the child buttons, and claims focus and modal state again.
 * The static functions turn level, total, id and figure into widths, texts and places without
 * touching a window.
 */
#include "featurewin/rald_newholy.h"

#include <array>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/hq_building_menu.h"
#include "featurewin/rald_holygrowitem.h"
#include "hud/hud_button.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

// Both ends of a range count. Only dx gets the window's left added; y is used as a screen row as
// it stands. With left at 160, figure 44061 is drawn at x 510, row 400.
struct NhFigureGroup {
    int32_t first, last, dx, y;
};

// Figures by group: the offset from the window's left and the row the figure is drawn at.
constexpr NhFigureGroup NhFigureGroups[] = {
    {41391, 41391, 320, 340}, {41393, 41394, 320, 340}, {41396, 41396, 320, 340}, {44001, 44004, 320, 340},
    {44006, 44009, 320, 340}, {44012, 44014, 320, 340}, {41392, 41392, 320, 370}, {41395, 41395, 320, 370},
    {44005, 44005, 320, 370}, {44010, 44011, 320, 370}, {44015, 44015, 320, 370}, {44022, 44030, 280, 430},
    {44031, 44031, 320, 400}, {44035, 44036, 320, 400}, {44040, 44041, 320, 400}, {44045, 44046, 320, 400},
    {44048, 44049, 320, 400}, {44051, 44051, 320, 400}, {44053, 44054, 320, 400}, {44056, 44056, 320, 400},
    {44058, 44059, 320, 400}, {44032, 44032, 350, 400}, {44037, 44037, 350, 400}, {44042, 44042, 350, 400},
    {44050, 44050, 350, 400}, {44055, 44055, 350, 400}, {44060, 44060, 350, 400}, {44033, 44033, 340, 420},
    {44038, 44038, 340, 420}, {44043, 44043, 340, 420}, {44034, 44034, 330, 420}, {44039, 44039, 330, 420},
    {44044, 44044, 330, 420}, {44047, 44047, 340, 400}, {44052, 44052, 340, 400}, {44057, 44057, 340, 400},
    {44061, 44075, 350, 400},
};

// Experience per two pixels of bar, indexed by level - 1. The 0 for level 5 must not be divided
// by; BarWidth returns before it gets there.
constexpr std::array<int32_t, 5> NhBarDivisors = {13, 65, 652, 3260, 0};

}  // namespace

// A window that is already open comes back as it is, whatever headquarters it shows; the id is
// used only for a new one.
Trald_NewHoly* Trald_NewHoly::Open(int32_t headquarters) {
    if (headquarters < 1 || headquarters > 8) return nullptr;
    if (auto* open = find<Trald_NewHoly>()) return open;
    auto& w = FormInstance<Trald_NewHoly>();
    const HqBeastRecord r = HqRecordOf(headquarters);
    w.beastBranch = r.branch;
    w.beastLevel = r.level;
    w.experienceShown = r.feedingTotal;
    w.beastFigure = r.figure;
    w.headquartersId = static_cast<uint8_t>(headquarters);
    // Depends on the figure stored just above. Figures 44016 to 44030 change frame at half the
    // pace of the others.
    w.frameInterval = w.beastFigure >= 44016 && w.beastFigure <= 44030 ? 200 : 100;
    w.Start();
    return &w;
}

Trald_NewHoly::Trald_NewHoly() {
    SetBounds(160, 60, 522, 397);
    SetBorderWidth(8);
    UiPainter& paint = Painter();
    background = paint.FindPic("market01");
    barFrame = paint.FindPic("gstove1");
    bar = paint.FindPic("gstove2");
    feedButton = paint.FindPic("lote01");
    closeButton = MakeHudButton(this, 470, 10, 16, 16, "cls002", [this] { Close(); });
    // Counting starts now, so the first frame also stays for its full interval.
    animationTick = FrameTick;
    visible = true;
}

// Open looks the window up through find, so a destroyed window has to be forgotten here.
Trald_NewHoly::~Trald_NewHoly() { forget<Trald_NewHoly>(this); }

void Trald_NewHoly::Start() {
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// Runs from the window's own click handler and from the close button's callback, while the object
// is still in use.
void Trald_NewHoly::Close() { CloseFormLater(this); }

int32_t Trald_NewHoly::BarWidth(int32_t level, int32_t experience) {
    // Has to come before the division, since the divisor of level 5 is 0.
    if (level == 5) return FullBar;
    // Also keeps level - 1 inside the divisor array.
    if (experience <= 0 || level < 1 || level > 4) return 0;
    // Dividing before doubling makes the bar grow in steps of two pixels: level 2 with 3000 gives
    // 3000 / 65 = 46, so 92.
    const int32_t width = experience / NhBarDivisors[static_cast<size_t>(level - 1)] * 2;
    // Caps the rounded result: level 1 with 1500 gives 115 * 2 = 230, which becomes 229.
    return width > FullBar - 1 ? FullBar : width;
}

int32_t Trald_NewHoly::ShownExperience(int32_t level, int32_t experience) {
    return level == 5 ? FullExperience : experience;
}

// The reference points to static text, so callers may keep it.
const std::string& Trald_NewHoly::RangeText(int32_t level) {
    static const std::string None;
    static const std::array<std::string, 5> Texts = {"0                     1500", "0                     7500",
                                                     "0                    75000", "0                   375000",
                                                     "375000"};
    return level >= 1 && level <= 5 ? Texts[static_cast<size_t>(level - 1)] : None;
}

const std::string& Trald_NewHoly::BeastName(int32_t headquarters) {
    static const std::string None;
    // Only addresses are stored, so the strings behind the _gbk literals must last as long as the
    // program. Headquarters 5 and 6, 3 and 7, and 4 and 8 share a name.
    static const std::array<const std::string*, 8> Names = {&"玄武圣兽"_gbk, &"朱雀圣兽"_gbk, &"白虎圣兽"_gbk,
                                                            &"麒麟圣兽"_gbk, &"青龙圣兽"_gbk, &"青龙圣兽"_gbk,
                                                            &"白虎圣兽"_gbk, &"麒麟圣兽"_gbk};
    return headquarters >= 1 && headquarters <= 8 ? *Names[static_cast<size_t>(headquarters - 1)] : None;
}

std::string Trald_NewHoly::LevelText(int32_t level) {
    static const std::array<const std::string*, 10> Digits = {&"一"_gbk, &"二"_gbk, &"三"_gbk, &"四"_gbk, &"五"_gbk,
                                                             &"六"_gbk, &"七"_gbk, &"八"_gbk, &"九"_gbk, &"十"_gbk};
    // The empty result tells DrawContent to leave the level line out.
    if (level < 1 || level > 10) return {};
    return "等级"_gbk + "："_gbk + *Digits[static_cast<size_t>(level - 1)] + "级"_gbk;
}

std::optional<std::pair<int32_t, int32_t>> Trald_NewHoly::FigurePlace(int32_t figure) {
    // The ranges do not overlap, so the order of the rows does not matter. Figure 44013 falls in
    // 44012..44014 and gives (320, 340).
    for (const NhFigureGroup& g : NhFigureGroups)
        if (figure >= g.first && figure <= g.last) return std::pair{g.dx, g.y};
    return std::nullopt;
}

void Trald_NewHoly::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    // The feed button is a painted picture and not a child control, so its clicks are caught here;
    // other clicks go on to the form.
    if (OnFeedButton(x, y)) return OpenFeeding();
    Tzor_Form::MouseDown(shift, x, y);
}

void Trald_NewHoly::OpenFeeding() {
    Trald_HolyGrowItem::Open();
    Close();
}

void Trald_NewHoly::Draw() { Painter().DrawPic(background, left, top, true); }

// Must follow Draw, whose background would otherwise cover all of this.
void Trald_NewHoly::DrawContent(Tzor_MenuHandler& manager) {
    // At most one frame is advanced per call, however long the pause was. The frame runs from 0 to
    // 9 and starts over.
    if (FrameTick - animationTick > static_cast<uint32_t>(frameInterval)) {
        animationFrame = animationFrame >= 9 ? 0 : static_cast<uint8_t>(animationFrame + 1);
        animationTick = FrameTick;
    }
    UiPainter& paint = Painter();
    const int32_t width = BarWidth(beastLevel, experienceShown);
    const int32_t shown = ShownExperience(beastLevel, experienceShown);
    const std::string levelText = LevelText(beastLevel);
    paint.DrawText(2, left + 280, top + 70, 0, 0xF800, 0, 200, 12, HeadquartersName(headquartersId), true);
    paint.DrawText(2, left + 280, top + 100, 0, 0xF800, 0, 200, 12, BeastName(headquartersId), true);
    if (!levelText.empty()) paint.DrawText(2, left + 280, top + 130, 0, 0xF800, 0, 200, 12, levelText, true);
    // Placed in fixed screen coordinates, the same corner OnFeedButton tests; picture, caption and
    // test have to be moved together.
    paint.DrawPicRect(feedButton, 400, 400, {86, 0, 172, 30}, true);
    paint.DrawText(2, 410, 402, 0, 0xFE04, 0, 150, 24, "喂 养"_gbk, true);
    paint.DrawPic(barFrame, 400, 340, true);
    // A zero width means no experience or a level outside 1..5, and only the frame shows.
    if (width > 0) paint.DrawPicRect(bar, 406, 346, {0, 0, width, 26}, true);
    paint.DrawText(0, 486, 326, 0, 0x07E0, 0, 200, 16, "Exp:" + std::to_string(shown), true);
    // The table's offsets count from the window's left, like every other drawing here counts from the
    // screen; a figure the table does not place is not drawn.
    if (const auto place = FigurePlace(beastFigure); place && TheHqMenuHooks().drawFigure)
        TheHqMenuHooks().drawFigure(beastFigure, animationFrame, left + place->first, place->second);
    (void)manager;
}

void Trald_NewHoly::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    DrawContent(manager);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    manager.SetFocus(this);
    manager.SetModal(true, this);
    // The range text appears only while the pointer is over the bar, at x 406..633 and y 346..370.
    const int32_t px = manager.pointerX, py = manager.pointerY;
    if (px >= 406 && px < 634 && py >= 346 && py < 371)
        Painter().DrawText(0, 406, 380, 0, 0x001F, 0, 300, 12, RangeText(beastLevel), true);
}
