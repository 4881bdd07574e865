/*
 * Runs a pop-up list in two modes, and a combo box built on it. ChoiceMode, switched on by Open,
 * decides at the top of Draw, Update and MouseDown which mode acts: the scrolling item list or the
 * modal choice. In the list a press stores the item and calls OnSelect, which the combo box uses
 * to fill its editor; in the choice a press runs Choose, which closes the form and calls the
 * handler given to Open. TopIndex and the thumb's place describe one scroll position, kept in step
 * by PlaceThumb and DragThumb.
 */
#include "ui/kit_selectform.h"

#include <algorithm>

#include "base/global.h"
#include "ui/kit_image.h"
#include "ui/kit_paint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

TB_SelectForm::TB_SelectForm() {
    SetBounds(0, 32, 140, 199);
    picture = Painter().FindPic("hsu001");
    enabled = true;
    // Rows are 20 high from y 8, so the ninth spans 168 to 188.
    for (int32_t i = 0; i < 9; ++i) RowRects[static_cast<size_t>(i)] = {8, 8 + RowHeight * i, 138, 28 + RowHeight * i};
    // Added first, hit first: the thumb lies over the track.
    Thumb = new TB_Image(this);
    Thumb->picture = Painter().FindPic("cwugon24");
    // The thumb runs from ThumbMin 15, the up button's bottom, to ThumbMax 172, which is the down
    // button's top 185 less the thumb's height 13.
    Thumb->SetBounds(140, 15, 13, 13);
    Thumb->OnClick = [this](int32_t) { StartThumbDrag(); };
    Thumb->OnMouseUp = [this](int32_t) { ThumbDragging = false; };
    UpButton = new Tzor_Button(this);
    UpButton->picture = Painter().FindPic("cwugon22");
    UpButton->SetBounds(140, 0, 15, 15);
    UpButton->enabled = true;
    UpButton->OnClick = [this] { LineUp(); };
    DownButton = new Tzor_Button(this);
    DownButton->picture = Painter().FindPic("cwugon23");
    DownButton->SetBounds(140, 185, 15, 15);
    DownButton->enabled = true;
    DownButton->OnClick = [this] { LineDown(); };
    Track = new TB_Image(this);
    Track->picture = Painter().FindPic("cwugon21");
    Track->SetBounds(140, 0, 15, 200);
}

TB_SelectForm::~TB_SelectForm() { forget<TB_SelectForm>(this); }

void TB_SelectForm::AddItem(std::string text) {
    if (Count() < MaxItems) Items.push_back(std::move(text));
}

void TB_SelectForm::Clear() {
    Items.clear();
    TopIndex = 0;
    SelectedText.clear();
    SelectedIndex = -1;
}

// Takes an exact match only; of equal texts the first is found.
int32_t TB_SelectForm::IndexOf(std::string_view text) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (Items[static_cast<size_t>(i)] == text) return i;
    return -1;
}

// RowsShown must not exceed 9, the number of RowRects that callers index with this count. 12 items
// at TopIndex 3 give 9 rows, 5 items at TopIndex 0 give 5.
int32_t TB_SelectForm::RowsInUse() const { return std::clamp(Count() - TopIndex, 0, static_cast<int32_t>(RowsShown)); }

void TB_SelectForm::SelectIndex(int32_t index) {
    if (index < TopIndex || index > TopIndex + 8 || index >= Count()) return;
    SelectedIndex = index;
    // Index and text are both set before OnSelect, because its handler may read them, as the combo
    // box's does.
    SelectedText = Items[static_cast<size_t>(index)];
    if (OnSelect) OnSelect();
}

void TB_SelectForm::SetTrackLength(int32_t length) {
    // With ThumbMin 15 this is length - 15: a length of 120 puts the down button at 120 and the
    // thumb's lowest place at 105, so its bottom is at 118. The thumb itself is not moved here.
    ThumbMax = length + ThumbMin - 30;
    DownButton->SetBounds(140, length, 15, 15);
    Track->SetBounds(Track->left, Track->top, 15, length);
}

void TB_SelectForm::LineDown() {
    // 12 items stop at TopIndex 3, with the last one in the ninth row.
    if (TopIndex + 9 >= Count()) return;
    ++TopIndex;
    PlaceThumb();
}

void TB_SelectForm::LineUp() {
    if (TopIndex == 0) return;
    --TopIndex;
    PlaceThumb();
}

void TB_SelectForm::PlaceThumb() {
    // Nine or fewer items never move the thumb (and never divide by an empty travel).
    if (Count() <= 9 || TopIndex > Count() - 9) return;
    const double travel = ThumbMax - ThumbMin;
    // With 12 items and the default limits, TopIndex 1 gives 15 + 157 / 3, rounded to 67, and
    // TopIndex 3 gives 172.
    Thumb->top = std::min(ThumbMin + KitRound(TopIndex * travel / (Count() - 9)), ThumbMax);
}

void TB_SelectForm::StartThumbDrag() {
    const auto* manager = find<Tzor_MenuHandler>();
    DragOffset = (manager ? manager->pointerY : 0) - top - Thumb->top;
    ThumbDragging = true;
}

void TB_SelectForm::DragThumb(int32_t pointerY) {
    // The inner max keeps the clamp's bounds in order when a short track puts ThumbMax below
    // ThumbMin.
    Thumb->top = std::clamp(pointerY - DragOffset - top, ThumbMin, std::max(ThumbMin, ThumbMax));
    if (Count() < 9 || ThumbMax <= ThumbMin) return;
    const double share = static_cast<double>(Thumb->top - ThumbMin) / (ThumbMax - ThumbMin);
    // The reverse of PlaceThumb: with 12 items a thumb at 67 gives 52 / 157 * 3, rounded to 1. The
    // Count test above keeps the upper bound from going negative.
    TopIndex = static_cast<uint16_t>(std::clamp(KitRound(share * (Count() - 9)), 0, Count() - 9));
}

void TB_SelectForm::Draw() {
    if (ChoiceMode) return DrawChoices();  // the choice pop-up (see the end of this file)
    UiPainter& paint = Painter();
    if (height > 198) {
        paint.DrawPicRect(picture, left, top, {0, 0, width, height}, true);
    } else {
        // Keeps the picture's first 20 rows and its bottom, shortened in between.
        paint.DrawPicRect(picture, left, top, {0, 0, width, height}, true);
        // Starting 219 - height rows down makes the picture's bottom land on the form's: at height
        // 119, rows 100 to 199 fill 20 to 119.
        paint.DrawPicRect(picture, left, top + 20, {0, 219 - height, width, 199}, true);
    }
    const auto* manager = find<Tzor_MenuHandler>();
    for (int32_t k = 0; k < RowsInUse(); ++k) {
        const UiRect& r = RowRects[static_cast<size_t>(k)];
        const UiRect screen{left + r.left, top + r.top, left + r.right, top + r.bottom};
        const bool under = manager && screen.Holds(manager->pointerX, manager->pointerY);
        paint.DrawText(0, screen.left, screen.top, 0, TextColor, under ? HoverBack : NormalBack, r.Width(), RowHeight,
                       Items[static_cast<size_t>(TopIndex + k)], false);
    }
    // The rows are already drawn, so a TopIndex changed by the drag shows at the next draw.
    if (ThumbDragging && manager) DragThumb(manager->pointerY);
}

void TB_SelectForm::Update(Tzor_MenuHandler& manager) {
    if (ChoiceMode) return UpdateChoices(manager);  // the choice pop-up (see the end of this file)
    if (!visible) return;
    Draw();
    if (ScreenRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}

void TB_SelectForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (ChoiceMode) {  // the choice pop-up: a press chooses the highlighted line
        // The press position is not looked at, only the highlight. Selected stays 0 until the
        // pointer has been over a choice, and a press before that is ignored.
        if (Shown && Selected != 0) Choose();
        return;
    }
    // Only rows that hold an item are tested, so a press below the last one selects nothing.
    for (int32_t k = 0; k < RowsInUse(); ++k) {
        const UiRect& r = RowRects[static_cast<size_t>(k)];
        if (!UiRect{left + r.left, top + r.top, left + r.right, top + r.bottom}.Holds(x, y)) continue;
        SelectedIndex = TopIndex + k;
        SelectedText = Items[static_cast<size_t>(SelectedIndex)];
        if (OnSelect) OnSelect();
        return;
    }
}

// ---- combo box -------------------------------------------------------------------------------------------

TB_ComboBox::TB_ComboBox(Tzor_GrBasic* window) : Tzor_GrBasic(window), window_(window) {
    enabled = true;
    visible = true;
    Editor = new Tzor_Editor(window);
    Editor->SetBounds(5, 0, 150, 32);
    Editor->SetFontColor(0xFFE0);
    Editor->SetMaxLength(16);
    Editor->caretPicture = Painter().FindPic("crt007");
    Editor->picture = Painter().FindPic("yes003");
    Button = new Tzor_Button(window);
    Button->SetBounds(136, 6, 17, 20);
    Button->picture = Painter().FindPic("ivt005");
    Button->enabled = true;
    Button->OnClick = [this] { ToggleList(); };
    // The list is a form of its own and not a child of the window, which is why the destructor has
    // to free it.
    List = new TB_SelectForm;
    List->SetVisible(false);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(List);
    List->SetBounds(0, 32, List->width, List->height);
    List->OnSelect = [this] { Editor->SetText(List->SelectedText); };
}

TB_ComboBox::~TB_ComboBox() {
    // The list goes with the combo box, so no registered window keeps a handler into a freed one.
    if (auto* manager = find<Tzor_MenuHandler>()) {
        // The queues, the active pop-up and the registration must let go of the list before it is
        // deleted below.
        manager->UnqueueShow(List);
        manager->UnqueueHide(List);
        if (manager->activePopup == List) manager->activePopup = nullptr;
        manager->RemoveForm(List);
    }
    delete List;
}

void TB_ComboBox::AddItem(std::string text) { List->AddItem(std::move(text)); }
// The editor keeps its text, since clearing the list does not call OnSelect.
void TB_ComboBox::Clear() { List->Clear(); }
int32_t TB_ComboBox::IndexOf(std::string_view text) const { return List->IndexOf(text); }
const std::string& TB_ComboBox::GetText() const { return Editor->Text(); }
void TB_ComboBox::SetText(std::string text) { Editor->SetText(std::move(text)); }

void TB_ComboBox::ToggleList() {
    if (List->visible) {
        // The hide goes through the manager's queue; without a manager an open list stays open.
        if (auto* manager = find<Tzor_MenuHandler>()) manager->QueueHide(List);
        return;
    }
    List->Popup(left, top);
}

void TB_ComboBox::MoveBy(int32_t dx, int32_t dy) {
    Button->SetBounds(Button->left + dx, Button->top + dy, Button->width, Button->height);
    Editor->SetBounds(Editor->left + dx, Editor->top + dy, Editor->width, Editor->height);
    const int32_t wl = window_ ? window_->left : 0;
    const int32_t wt = window_ ? window_->top : 0;
    List->SetBounds(List->left + dx + wl, List->top + dy + wt, List->width, List->height);
}

void TB_ComboBox::SetShown(bool on) {
    Shown = on;
    Button->SetVisible(on);
    Editor->SetVisible(on);
    // An open list would otherwise outlast its hidden button. Showing the combo box again does not
    // reopen it.
    if (!on && List->visible)
        if (auto* manager = find<Tzor_MenuHandler>()) manager->QueueHide(List);
}

void TB_ComboBox::Update(Tzor_MenuHandler& manager) {
    if (List->visible) List->Update(manager);
}

// ---- the choice pop-up of the small-games kit -------------------------------------------------------------

void TB_SelectForm::Open(const std::vector<std::string>& texts,
                         std::function<void(uint8_t chosen, uint8_t index)> onChoose) {
    constexpr int32_t FormWidth = 194;
    ChoiceMode = true;
    SetBounds(300, 200, FormWidth, 195);
    picture = Painter().FindPic("add001");
    Shown = true;
    // 0 means no choice yet, so a highlight left from an earlier opening cannot be chosen by the
    // first press.
    Selected = 0;
    onChoose_ = std::move(onChoose);
    // Choices are reported as one byte: the title and 255 choices at most.
    const size_t count = std::min<size_t>(texts.size(), 256);
    ChoiceItems.assign(count, {});
    int32_t extra = 0;
    for (size_t i = 0; i < count; ++i) {
        TBolk_StrList& item = ChoiceItems[i];
        // Text width is taken as 8 pixels a byte: 24 bytes make 192 and fit in 194, 25 make 200
        // and get two lines.
        const int32_t px = static_cast<int32_t>(texts[i].size()) * 8;
        item.Top = 40 + 20 * static_cast<int32_t>(i) + extra;
        if (FormWidth < px) {
            // Too wide for one line: the whole width, two lines, and every later line one lower.
            item.Left = 12;
            item.Height = 40;
            item.Width = FormWidth - 24;
            extra += 20;
        } else {
            item.Left = (FormWidth - px) / 2;
            item.Height = 20;
            item.Width = px;
        }
        item.Text = texts[i];
        item.Colour = 0x0841;
    }
    if (!ChoiceItems.empty()) ChoiceItems[0].Colour = 0x001F;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(true, this);
        manager->SetFocus(this);
    }
    SetVisible(true);
}

// Closes the pop-up and releases the modal state before the handler runs; done afterwards, this
// would undo an Open called from the handler.
void TB_SelectForm::Choose() {
    if (!Shown) return;  // one report per opening
    Shown = false;
    // Hidden as well, so the closed pop-up takes no presses of the windows below it.
    SetVisible(false);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, nullptr);
    // The handler may open the next choice at once.
    auto handler = onChoose_;
    if (handler) handler(1, Selected);
}

void TB_SelectForm::DrawChoices() {
    if (!Shown) return;
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    for (size_t i = 0; i < ChoiceItems.size(); ++i) {
        const TBolk_StrList& item = ChoiceItems[i];
        // The title is not lit, so with Selected 0 no line is.
        const bool lit = i != 0 && i == Selected;
        paint.DrawText(0, left + item.Left, top + item.Top, 0, lit ? 0x07E0 : static_cast<uint16_t>(item.Colour),
                       lit ? 0xF800 : 0, item.Width, 20, item.Text, false);
    }
}

void TB_SelectForm::UpdateChoices(Tzor_MenuHandler& manager) {
    if (!Shown || !visible) return;
    DrawChoices();
    if (ScreenRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    const int32_t x = manager.pointerX - left, y = manager.pointerY - top;
    // Leaving every line keeps the last one highlighted.
    for (size_t i = 1; i < ChoiceItems.size(); ++i) {
        const TBolk_StrList& item = ChoiceItems[i];
        if (UiRect{item.Left, item.Top, item.Left + item.Width, item.Top + item.Height}.Holds(x, y))
            Selected = static_cast<uint8_t>(i);
    }
}
