#include "account/dask_form.h"

#include <algorithm>
#include <utility>

#include "account/feature_confirm.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr int32_t ListCellWidth = 8;     // lines are measured and hit by bytes of the 8x15 font
constexpr int32_t ListLineHitHeight = 16;
constexpr int32_t ListLineStep = 18;
constexpr int32_t ListWrapWidth = 450;
constexpr int32_t ListScrollRowHeight = 20;
constexpr uint16_t ListHoverBack = 0xF800, ListHoverText = 0x07E0;
constexpr int32_t ListTabCount = 4;

const std::string& ListTabLabel(int32_t tab) {
    static const std::string* const labels[ListTabCount] = {&"武器"_gbk, &"防具"_gbk, &"其他"_gbk, &"原料"_gbk};
    return *labels[tab - 1];
}

Tzor_MenuHandler* ListManager() { return find<Tzor_MenuHandler>(); }

template <class T> T At(const std::vector<T>& v, int32_t line, const T& none) {
    return line >= 1 && line <= static_cast<int32_t>(v.size()) ? v[line - 1] : none;
}

const std::string& EmptyListText() {
    static const std::string empty;
    return empty;
}

}  // namespace

ListWindowHooks& TheListWindowHooks() {
    static ListWindowHooks hooks;
    return hooks;
}

TDask_Form::TDask_Form() {
    closeButton = new Tzor_CloseButton(this);
    closeButton->SetBounds(100, 8, 16, 16);
    closeButton->picture = Painter().FindPic("cls002");
    closeButton->OnClick = [this] { Close(); };

    okButton = new Tzor_Button(this);
    okButton->SetBounds(50, 170, 48, 20);
    okButton->picture = Painter().FindPic("yes001");
    okButton->OnClick = [this] {
        if (onOK) onOK();
    };
    cancelButton = new Tzor_Button(this);
    cancelButton->SetBounds(140, 170, 48, 20);
    cancelButton->picture = Painter().FindPic("yes002");
    cancelButton->OnClick = [this] {
        if (onCancel) onCancel();
    };

    scrollBar = new TDask_ScrollBar(this);
}

TDask_Form::~TDask_Form() { forget<TDask_Form>(this); }

void TDask_Form::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
    if (open) return;
    Tzor_Form::SetBounds(aLeft, aTop, aWidth, aHeight);
    ResetLayout();
}

void TDask_Form::ResetLayout() {
    closeButton->SetBounds(width - 23, 8, 16, 16);
    scrollBar->SetBounds(width - 23, 70, 15, height - 87);
    scrollBar->SetUpButtonPicture("cwugon22");
    scrollBar->SetDownButtonPicture("cwugon23");
    scrollBar->SetThumbPicture("cwugon24");
    scrollBar->ScrollToTop();
    largeTitle = false;
    lineColor = titleColor = 0x001F;
    firstLineTop = 0;
    lineMargin = 0;
    title.clear();
    subtitle.clear();
    third.clear();
    titleY = 30;
    subtitleY = 65;
    thirdY = 65;
    hoverHighlight = true;
    onClick = onRightClick = onHover = nullptr;
    onOK = onCancel = nullptr;
    if (Event wipe = std::exchange(onClosed, nullptr)) wipe();
    closeOnClick = closeOnRightClick = true;
    hoveredLine = -1;
    userValue1 = 0;
    ClearLines();
}

void TDask_Form::AddLine(const std::string& text) {
    lines.push_back(text);
    lineX.push_back(static_cast<int32_t>(text.size()));
}

void TDask_Form::ClearLines() {
    lines.clear();
    lineX.clear();
    values1.clear();
    values2.clear();
    values3.clear();
    lineStrings.clear();
}

void TDask_Form::RemoveLine(int32_t index) {
    if (index < 0 || index >= LineCount()) return;
    auto erase = [index](auto& v) {
        if (index < static_cast<int32_t>(v.size())) v.erase(v.begin() + index);
    };
    erase(lines);
    erase(lineX);
    erase(values1);
    erase(values2);
    erase(values3);
    erase(lineStrings);
    if (scrollBar->firstRow > 0) {
        scrollBar->LineUp();
    }
    scrollBar->SetItemCount(LineCount());
}

void TDask_Form::ShowList(uint8_t aMode) {
    if (open) return;
    SetVisible(true);
    open = true;
    mode = aMode;
    page = 0;
    if (!backgroundName.empty()) background = Painter().FindPic(backgroundName);
    LayOut();
    Tzor_MenuHandler* manager = ListManager();
    if (mode == ScrollMode) scrollBar->SetItemCount(LineCount());
    if (manager) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
    // After the focus: giving it shows the window again, children and all.
    if (mode != ScrollMode) scrollBar->SetVisible(false);
    okButton->SetVisible(false);
    cancelButton->SetVisible(false);
}

void TDask_Form::LayOut() {
    for (size_t i = 0; i < lines.size(); ++i)
        lineX[i] = (width - ListCellWidth * static_cast<int32_t>(lines[i].size())) / 2;
    const int32_t titleCell = largeTitle ? 12 : ListCellWidth;
    titleX = static_cast<uint8_t>((width - titleCell * static_cast<int32_t>(title.size())) / 2);
    if (mode == ScrollMode) {
        firstLineTop = static_cast<int16_t>(firstLineTop + 90);
        SetRowHeight(ListScrollRowHeight);
    } else {
        firstLineTop = 80;
        rowHeight = lines.empty() ? 0 : static_cast<uint8_t>((height - 110) / LineCount());
    }
}

void TDask_Form::Close() {
    lineDisable = false;
    disabledLines.fill(0);
    open = false;
    tooltipMode = false;
    openPrompt = nullptr;
    if (Event closed = std::exchange(onClosed, nullptr)) closed();
    if (Tzor_MenuHandler* manager = ListManager()) {
        if (manager->modalWindow == this || manager->modalWindow == nullptr) manager->SetModal(false, nullptr);
        manager->SetFormVisible(this, false);
    }
    SetVisible(false);
}

void TDask_Form::CloseForRefill() {
    if (!open) return;
    Tzor_MenuHandler* manager = ListManager();
    Tzor_GrBasic* prompt = std::exchange(openPrompt, nullptr);
    if (manager && prompt && manager->modalWindow == prompt) {
        manager->modal = false;
        manager->modalWindow = nullptr;
        prompt->GiveWayToModal(*manager);
    }
    Close();
}

void TDask_Form::TakeModalBack() {
    openPrompt = nullptr;
    hoverHighlight = true;
    if (!open) return;
    if (Tzor_MenuHandler* manager = ListManager()) manager->SetModal(true, this);
}

void TDask_Form::SetRowHeight(uint8_t pixels) {
    rowHeight = pixels;
    if (mode != ScrollMode || pixels == 0) return;
    const int32_t track =
        scrollBar->downButton->top - scrollBar->upButton->top - scrollBar->upButton->height - 4;
    scrollBar->rowsShown = std::max(0, track / pixels);
}

void TDask_Form::SetFirstLineTop(int16_t y) {
    if (mode == FixedMode) firstLineTop = y;
}

namespace {
void PlaceListControl(Tzor_GrBasic& c, int32_t l, int32_t t, int32_t w, int32_t h) {
    c.SetBounds(l ? l : c.left, t ? t : c.top, w ? w : c.width, h ? h : c.height);
}
}  // namespace

void TDask_Form::PlaceUpButton(int32_t l, int32_t t, int32_t w, int32_t h, const std::string& pictureName) {
    PlaceListControl(*scrollBar->upButton, l, t, w, h);
    if (!pictureName.empty()) scrollBar->SetUpButtonPicture(pictureName);
    scrollBar->Layout();
}

void TDask_Form::PlaceDownButton(int32_t l, int32_t t, int32_t w, int32_t h, const std::string& pictureName) {
    PlaceListControl(*scrollBar->downButton, l, t, w, h);
    if (!pictureName.empty()) scrollBar->SetDownButtonPicture(pictureName);
    scrollBar->Layout();
}

void TDask_Form::PlaceThumb(int32_t l, int32_t t, int32_t w, int32_t h, const std::string& pictureName) {
    PlaceListControl(*scrollBar->thumb, l, t, w, h);
    if (!pictureName.empty()) scrollBar->SetTrackPicture(pictureName);
}

void TDask_Form::ShiftScrollButtons(int16_t dx, int16_t dy) {
    Tzor_Button& up = *scrollBar->upButton;
    Tzor_Button& down = *scrollBar->downButton;
    if (up.left + dx <= 0) return;
    up.SetBounds(up.left + dx, up.top + dy, up.width, up.height);
    down.SetBounds(down.left + dx, down.top, down.width, down.height);
    firstLineTop = static_cast<int16_t>(firstLineTop + dy);
    scrollBar->Layout();
}

int32_t TDask_Form::ScrollOffset() const { return scrollBar->firstRow; }

UiRect TDask_Form::LineRect(int32_t index) const {
    if (index < 0 || index >= LineCount()) return {};
    int32_t row = index;
    if (mode == ScrollMode) {
        row = index - ScrollOffset();
        if (row < 0 || row >= scrollBar->rowsShown) return {};
    }
    const int32_t x0 = left + (lineMargin ? lineMargin : lineX[index]);
    const int32_t y0 = top + firstLineTop + row * rowHeight;
    return {x0, y0, x0 + ListCellWidth * static_cast<int32_t>(lines[index].size()), y0 + ListLineHitHeight};
}

int32_t TDask_Form::LineAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < LineCount(); ++i)
        if (LineRect(i).Holds(x, y)) return i;
    return -1;
}

int32_t TDask_Form::Value1(int32_t line) const { return At(values1, line, 0); }
int32_t TDask_Form::Value2(int32_t line) const { return At(values2, line, 0); }
int32_t TDask_Form::Value3(int32_t line) const { return At(values3, line, 0); }

const std::string& TDask_Form::LineString(int32_t line) const {
    return line >= 1 && line <= static_cast<int32_t>(lineStrings.size()) ? lineStrings[line - 1] : EmptyListText();
}

const std::string& TDask_Form::LineText(int32_t line) const {
    return line >= 1 && line <= LineCount() ? lines[line - 1] : EmptyListText();
}

void TDask_Form::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(background, left, top, true);
    if (mode == ScrollMode) scrollBar->Draw();
    if (!title.empty())
        p.DrawText(largeTitle ? 2 : 0, left + titleX, top + titleY, 0, titleColor, 0, ListWrapWidth, ListLineStep,
                   title, true);
    if (!subtitle.empty())
        p.DrawText(0, left + subtitleX, top + subtitleY, 0, subtitleColor, 0, ListWrapWidth, ListLineStep, subtitle,
                   true);
    if (!third.empty())
        p.DrawText(0, left + thirdX, top + thirdY, 0, thirdColor, 0, ListWrapWidth, ListLineStep, third, true);
}

void TDask_Form::DrawLine(int32_t index, const UiRect& r, bool hovered) {
    uint16_t back = 0, text = lineColor;
    if (hovered) {
        back = ListHoverBack;
        text = ListHoverText;
    } else if (mode == FixedMode && lineMargin && hoverHighlight && page == 1) {
        // The zones page colours its two groups of mutually exclusive choices.
        if (index == 2 || index == 3) back = 0xF800, text = 0xFFFF;
        if (index >= 5 && index <= 7) back = 0x001F, text = 0xFFFF;
    }
    Painter().DrawText(0, r.left, r.top, 0, text, back, ListWrapWidth, ListLineStep, lines[index], true);
}

void TDask_Form::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    bool tooltipLine = false;
    const int32_t px = manager.pointerX, py = manager.pointerY;
    for (int32_t i = 0; i < LineCount(); ++i) {
        const UiRect r = LineRect(i);
        if (r.Width() == 0 && r.Height() == 0) continue;
        const bool hovered = hoverHighlight && r.Holds(px, py);
        DrawLine(i, r, hovered);
        if (!hovered) continue;
        if (onHover) {
            // The handler still sees the previous hovered line, so it can act only on a change.
            onHover(i);
            hoveredLine = static_cast<int16_t>(i);
        }
        if (mode == ScrollMode && lineMargin == 0) tooltipLine = true;
    }
    if (mode == FixedMode && lineMargin && hoverHighlight && page == 1)
        Painter().DrawText(0, left, top + firstLineTop + 11 * rowHeight + 5, 0, 0xFFFF, 0xAAA0, ListWrapWidth,
                           ListLineStep, "※(红,蓝)两区效用互斥,同区域只能择一"_gbk, true);
    if (page == 2) {
        for (int32_t t = 1; t <= ListTabCount; ++t) {
            const bool chosen = chosenTab == t;
            Painter().DrawText(0, 418 + 60 * (t - 1), 147, 0, chosen ? 0xFFFF : 0x001F, chosen ? 0xF800 : 0x07E0,
                               ListWrapWidth, ListLineStep, ListTabLabel(t), true);
        }
    }
    if (tooltipMode) RunTooltip(manager, tooltipLine);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_Form::RunTooltip(Tzor_MenuHandler& manager, bool anyHovered) {
    if (!anyHovered) {
        tooltipRow = -1;
        tooltipPending = false;
        manager.OpenPopup(nullptr);
        return;
    }
    if (!tooltipPending || FrameTick - hoverTime <= TooltipDelayMs) return;
    tooltipPending = false;
    if (tooltipRow < 0 || tooltipRow >= TooltipRows) return;
    const ListItemEntry& e = itemTableB[static_cast<size_t>(ItemTableACapacity + tooltipRow)];
    if (auto& show = TheListWindowHooks().showItemTip)
        show(e.item, e.value, -1, manager.pointerY, manager.pointerX, e.uses);
}

bool TDask_Form::TabPressed(int32_t x, int32_t y) {
    for (int32_t t = 1; t <= ListTabCount; ++t) {
        const int32_t l = 358 + 60 * t;
        const int32_t w = ListCellWidth * static_cast<int32_t>(ListTabLabel(t).size());
        if (UiRect{l, 147, l + w, 163}.Holds(x, y)) {
            chosenTab = static_cast<uint8_t>(t);
            ShowExchangeTab(*this, chosenTab);
            return true;
        }
    }
    return false;
}

void TDask_Form::Dispatch(const LineHandler& handler, bool closeFirst, int32_t line) {
    if (!handler) return;
    // The handler may refill or close the window: it runs on its own copy.
    LineHandler run = handler;
    if (closeFirst) Close();
    run(line);
}

void TDask_Form::MouseDown(uint8_t, int32_t x, int32_t y) {
    chosenLine = -1;
    if (page == 2) TabPressed(x, y);
    const int32_t index = LineAt(x, y);
    if (index < 0) return;
    if (mode == FixedMode && lineDisable && index < DisableLineCount && disabledLines[index]) return;
    chosenLine = index + 1;
    Dispatch(onClick, closeOnClick, chosenLine);
}

void TDask_Form::RightMouseDown(uint8_t, int32_t x, int32_t y) {
    chosenLine = -1;
    const int32_t index = LineAt(x, y);
    if (index < 0) return;
    chosenLine = index + 1;
    Dispatch(onRightClick, closeOnRightClick, chosenLine);
}
