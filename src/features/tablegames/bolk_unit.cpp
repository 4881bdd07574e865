/*
 * Implements small controls that report input through optional callbacks, plus helpers for
 * pictures, durations and bag lookups. The caption button and the bar test the pointer themselves
 * in Update, register with the menu handler and then draw. The item cell splits its tooltip over
 * several calls: FireEnter starts the wait, Draw checks it and calls the showItemTip hook, and
 * FireLeave cancels it. The hint pop-up is reached through the static ShowLines, which fills and
 * places one shared form.
 */
#include "features/tablegames/bolk_unit.h"

#include <algorithm>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

// The local static is built on the first call, so the hooks can be reached even while other
// globals are still being initialised.
BolkKitHooks& TheBolkKitHooks() {
    static BolkKitHooks hooks;
    return hooks;
}

namespace {
// The kit's two text sizes on the window layer's painter.
constexpr int32_t Font16 = 0;
constexpr int32_t Font24 = 2;

// The right and bottom edges are outside: left 100 with width 50 covers 100..149, so two controls
// side by side never both claim a pixel.
bool PointerIn(const Tzor_GrBasic& c, int32_t x, int32_t y) {
    return x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
}
} // namespace

// ---- helpers ---------------------------------------------------------------------------------------------

std::unique_ptr<Tzor_Mem8bit> LoadMrgSprite(std::string_view archivePath, std::string_view entryName) {
    auto picture = std::make_unique<Tzor_Mem8bit>();
    try {
        Tzor_MrgFile archive(archivePath);
        const int32_t entry = archive.IndexOf(entryName);
        if (entry >= 0) {
            archive.SeekEntry(entry, 0);
            // A damaged entry leaves the picture empty (0 x 0), which draws nothing.
            picture->LoadFromMrg(archive, entry);
        }
    } catch (const ClientError& e) {
        // A table game goes on without the picture rather than failing to open.
        TryLogError(std::string(archivePath) + ": " + std::string(entryName) +
                    " cannot be read: " + e.what());
        // The failed load may have left the picture partly filled, so a fresh one replaces it.
        picture = std::make_unique<Tzor_Mem8bit>();
    }
    // Runs after the try block so that the replacement picture gets the key colour too.
    picture->SetKeyFlag(true);
    picture->SetKeyColour(0);
    return picture;
}

// Each step divides by the next unit and keeps the remainder: 93784 gives 4 seconds and 1563
// minutes, then 3 minutes and 26 hours, then 2 hours and 1 day.
std::string FormatDurationText(uint64_t s) {
    const uint64_t seconds = s % 60;
    const uint64_t m = s / 60;
    const uint64_t minutes = m % 60;
    const uint64_t h = m / 60;
    const uint64_t hours = h % 24;
    const uint64_t days = h / 24;
    std::string out;
    const auto add = [&out](uint64_t value, const std::string& unit) {
        if (value != 0) out += std::to_string(value) + unit;
    };
    add(days, "天"_gbk);
    add(hours, "小时"_gbk);
    add(minutes, "分"_gbk);
    add(seconds, "秒"_gbk);
    return out.empty() ? "无"_gbk : out;
}

int32_t FindBagSlotOfItem(uint16_t itemNumber) {
    const auto* role = find<Tzor_Role>();
    if (!role) return -1;
    const BagPage& page = role->Page(3);
    // The clamp keeps the loop inside the slot array even if the stored length is negative or too
    // large.
    const int32_t count = std::clamp(page.length, 0, BagPage::Slots);
    for (int32_t i = 0; i < count; ++i)
        if (page.slots[static_cast<size_t>(i)].item == itemNumber) return i;
    return -1;
}

// ---- buttons ---------------------------------------------------------------------------------------------

TBolk_AddButton::TBolk_AddButton(Tzor_GrBasic* owner) : Tzor_Button(owner) {
    visible = true;
}

// OnPress runs last, so its handler finds the base class's press handling already done.
void TBolk_AddButton::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Button::MouseDown(shift, x, y);
    if (OnPress) OnPress(id);
}

void TBolk_AddButton::RightMouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Button::RightMouseDown(shift, x, y);
    if (OnRightPress) OnRightPress(id);
}

TBolk_TabButton::TBolk_TabButton(Tzor_GrBasic* owner) : Tzor_TabButton(owner) {
    visible = true;
}

void TBolk_TabButton::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_TabButton::MouseDown(shift, x, y);
    if (OnSelect) OnSelect(id);
}

// ---- item cell -------------------------------------------------------------------------------------------

TBolk_ItemImage::TBolk_ItemImage(Tzor_GrBasic* owner) : Tzor_Image(owner) {
    picture = 0;
    visible = true;
    enabled = true;
    // The same state SetItem gives for item 0: the cell stays hidden until an item is put in.
    SetHidden(true);
}

void TBolk_ItemImage::SetItem(uint16_t itemNumber, uint16_t value, uint8_t uses, uint32_t price,
                              uint8_t tooltipMode) {
    // The picture number doubles as the item number, which ItemNumber() reads back. Changing the
    // picture directly therefore also changes the item the tooltip is asked for.
    picture = itemNumber;
    Value = value;
    Uses = uses;
    Price = price;
    TooltipMode = tooltipMode;
    SetHidden(itemNumber == 0);
}

void TBolk_ItemImage::Draw() {
    if (TooltipMode != NoIcon) Tzor_Image::Draw();
    // The wait is checked while drawing, so a cell that is not drawn opens no tooltip. Entered at
    // tick 1000, it fires on the first Draw at tick 1401 or later.
    if (hidden || !Hovering || FrameTick - HoverStart <= TooltipDelayMs) return;
    // Cleared before the mode is checked, so the wait ends once in every mode; the next FireEnter
    // starts a new one.
    Hovering = false;
    if (TooltipMode != TipWithoutPrice && TooltipMode != TipWithPrice) return;
    // The tooltip window lies on the screen, so it is placed by the cell's screen corner.
    const UiRect r = ScreenRect();
    // Since -1 means no price, a price above INT32_MAX is capped rather than turned negative:
    // 3000000000 is passed as 2147483647.
    const int32_t price =
        TooltipMode == TipWithPrice ? static_cast<int32_t>(std::min<uint32_t>(Price, INT32_MAX)) : -1;
    auto& tip = TheBolkKitHooks().showItemTip;
    if (tip) tip(ItemNumber(), Value, Uses, r.left, r.top, price);
}

void TBolk_ItemImage::FireEnter() {
    Tzor_Image::FireEnter();
    // A repeated enter during a running wait must not restart it, or the delay might never run
    // out.
    if (Hovering) return;
    HoverStart = FrameTick;
    Hovering = true;
}

void TBolk_ItemImage::FireLeave() {
    Tzor_Image::FireLeave();
    // Cancels a wait still running, so passing quickly over the cell opens no tooltip.
    Hovering = false;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->OpenPopup(nullptr);
}

// The base class's press handling is not called; a press does nothing but report the id.
void TBolk_ItemImage::MouseDown(uint8_t, int32_t, int32_t) {
    if (OnClick) OnClick(id);
}

void TBolk_ItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
    if (OnRightClick) OnRightClick(id);
}

// ---- caption button
// ----------------------------------------------------------------------------------------

TBolk_StrBtn::TBolk_StrBtn(Tzor_GrBasic* owner) : Tzor_GrBasic(owner) {
    visible = true;
    enabled = true;
    fontColor = 0xFFFF;
}

// Set the width before calling this, since the offset is calculated here once. Four bytes in the
// smaller font on a button 100 wide give (100 - 4 * 8) / 2 = 34.
void TBolk_StrBtn::SetText(std::string text, uint8_t fontKind, uint8_t style) {
    Caption = std::move(text);
    FontKind = fontKind;
    Style = style;
    const int64_t cell = fontKind == 1 ? 12 : 8;
    // Halving truncates toward zero; a caption wider than the button starts at its left edge.
    const int64_t offset = (int64_t{width} - static_cast<int64_t>(Caption.size()) * cell) / 2;
    TextOffset = offset < 0 ? 0 : static_cast<int32_t>(offset);
}

void TBolk_StrBtn::Update(Tzor_MenuHandler& manager) {
    // An inactive button is neither drawn nor registered under the pointer.
    if (!Active) return;
    // TextColour is chosen anew on each active Update, so a value set from outside does not last;
    // fontColor is the one to set for the resting colour.
    if (PointerIn(*this, manager.pointerX, manager.pointerY)) {
        manager.SetUnderPointer(this);
        TextColour = HoverColour;
    } else {
        TextColour = fontColor;
    }
    Draw();
}

void TBolk_StrBtn::Draw() {
    const auto colour = static_cast<uint16_t>(Selected ? HoverColour : TextColour);
    // The style reaches the painter just with the larger font; the other branch passes 0.
    if (FontKind == 1)
        Painter().DrawText(Font24, left + TextOffset, top, Style, colour, 0, width, height, Caption, true);
    else
        Painter().DrawText(Font16, left + TextOffset, top, 0, colour, 0, width, height, Caption, true);
}

void TBolk_StrBtn::MouseDown(uint8_t, int32_t x, int32_t y) {
    // Nothing in this class resets Selected, so the highlight stays until the owner clears it.
    if (PointerIn(*this, x, y)) Selected = true;
    if (OnClick) OnClick(Id);
}

// ---- bar
// ---------------------------------------------------------------------------------------------------

TBolk_ShowBar::TBolk_ShowBar(Tzor_GrBasic* owner, int32_t pictureNumber) : Tzor_GrBasic(owner) {
    picture = pictureNumber;
    visible = true;
    enabled = true;
}

void TBolk_ShowBar::Update(Tzor_MenuHandler& manager) {
    if (!Shown) return;
    // Registers before drawing because Draw asks the handler whether the bar is under the pointer
    // when it picks the text colour.
    if (PointerIn(*this, manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    Draw();
}

void TBolk_ShowBar::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    const auto* manager = find<Tzor_MenuHandler>();
    const bool under = manager && manager->UnderPointer() == this;
    paint.DrawText(Font16, left + 20, top + 15, 0, under ? 0xFFE0 : 0xFFFF, 0, width, height, Text, true);
}

void TBolk_ShowBar::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (PointerIn(*this, x, y)) Pressed = true;
    if (OnClick) OnClick(Id);
}

// ---- hint pop-up
// -------------------------------------------------------------------------------------------

TBolk_ShowHint::TBolk_ShowHint() {
    // ShowLines replaces this corner at every call, but relies on the width and height to centre
    // the pop-up.
    SetBounds(242, 112, 316, 288);
    picture = Painter().FindPic("add014");
    CloseButton = new Tzor_Button(this);
    CloseButton->SetBounds(290, 12, 16, 16);
    CloseButton->picture = Painter().FindPic("cls002");
    CloseButton->cursorId = 9;
    CloseButton->visible = true;
    CloseButton->OnClick = [this] { CloseHint(); };
    // ShowLines assigns by index and never resizes, so all ten entries have to exist from the
    // start.
    Lines.resize(MaxLines);
}

TBolk_ShowHint::~TBolk_ShowHint() {
    forget<TBolk_ShowHint>(this);
}

void TBolk_ShowHint::ShowLines(const std::vector<std::string>& lines) {
    auto& manager = the<Tzor_MenuHandler>();
    TBolk_ShowHint* hint = find<TBolk_ShowHint>();
    if (!hint) {
        hint = &make<TBolk_ShowHint>();
        manager.AddForm(hint);
    }
    manager.SetModal(true, hint);
    manager.SetFocus(hint);
    // The pop-up holds ten lines; a longer list is cut rather than written past them.
    const size_t n = std::min(lines.size(), MaxLines);
    hint->FirstLine = 0;
    hint->LastLine = static_cast<uint8_t>(n == 0 ? 0 : n - 1);
    // Writes all ten entries so that no text of an earlier, longer list remains.
    for (size_t i = 0; i < MaxLines; ++i)
        hint->Lines[i] = i < n ? CutGbkWhole(lines[i], MaxLineBytes) : std::string();

    // Centres on the pointer, then keeps the form inside 800 x 600. With the pointer at x 700, 700
    // - 158 = 542 would end at 858, so left becomes 484.
    const int32_t l = std::max(0, manager.pointerX - hint->width / 2);
    const int32_t t = std::max(0, manager.pointerY - hint->height / 2);
    hint->left = l + hint->width > 800 ? 800 - hint->width : l;
    hint->top = t + hint->height > 600 ? 600 - hint->height : t;
    hint->Shown = true;
}

void TBolk_ShowHint::CloseHint() {
    Shown = false;
    // The modal state has to end together with the display, or the hidden form would go on holding
    // it.
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, nullptr);
}

void TBolk_ShowHint::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    // The bounds are inclusive. The tenth line starts at 30 + 25 * 9 = 255 and is 20 high, so it
    // still fits into the form's 288.
    for (int32_t i = FirstLine; i <= LastLine && i < static_cast<int32_t>(Lines.size()); ++i)
        paint.DrawText(Font16, left + 20, top + 30 + 25 * i, 0, 0xFFE0, 0, 360, 20,
                       Lines[static_cast<size_t>(i)], true);
}

void TBolk_ShowHint::Update(Tzor_MenuHandler& manager) {
    if (!visible || !Shown) return;
    // The form draws and records itself before its children are updated, so that the close button
    // comes after the background.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
