// The ticket window itself: its controls, the five bet kinds and their pick lists, number entry through
// the picker, the ticket list with its totals, and opening, showing and hiding for the NPC service.
#include <algorithm>
#include <utility>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/b_num_lottery.h"
#include "events/compound_bets.h"
#include "events/b_num_picker.h"
#include "media/zor_tpu_chin.h"
#include "ui/kit_image.h"
#include "ui/kit_label.h"
#include "ui/kit_listbox.h"
#include "ui/kit_selectform.h"
#include "ui/zor_button.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

// Builds the ticket window and its number picker, and keeps the picked numbers in step with the
// cells that show them. A click on a number cell stores its tag in SelectedCell and opens the
// picker; the picker hands that tag and a number to SetCellNumber, which edits FirstList or
// SecondList and redraws the cells. What the two lists and grids mean depends on BetKind, so
// SetBetKind empties the lists and lays out the cells in one go. Each frame, Update first takes in
// the worker's finished lines, then draws the window, its children and the picker.
constexpr int32_t CellWidth = 25;
constexpr int32_t CellHeight = 24;
constexpr uint16_t TextColour = 0x0841;

const std::string& AlreadyPicked() { return "这个数字你已经选了"_gbk; }

Tzor_Button* MakeButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view picture) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, y, w, h);
    b->picture = Painter().FindPic(picture);
    b->SetEnabled(true);
    b->SetVisible(true);
    return b;
}

// Serves both label classes: TB_Label for the select-all text, which takes clicks, and Tzor_Label
// for the fixed texts and the two total values.
template <class L> L* MakeLabel(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& text) {
    auto* l = new L(parent);
    l->SetAutoSize(false);
    l->SetBounds(x, y, w, h);
    l->SetFontColor(TextColour);
    l->SetBackColor(0);
    l->SetCaption(text);
    l->SetVisible(true);
    return l;
}

// The four action buttons follow the display option's script.
std::string ActionPicture(const char* stem) {
    std::string name = stem;
    // With the simplified script, "lote15" becomes "lote15s"; otherwise the stem is the picture
    // name as it stands.
    if (IsSimplifiedChinese(false)) name += 's';
    return name;
}

// Selects one frame of the number strip, where frame 0 is the blank and frame n shows the number
// n. For 7 the source runs from x = 175 to 200.
void ShowNumber(TB_Image* cell, uint8_t number) {
    const int32_t x = CellWidth * number;
    cell->source = {x, 0, x + CellWidth, CellHeight};
}

// Puts a cell back to its place with the blank frame. It changes the picture only, so the caller
// must empty the matching list itself.
void PlaceBlank(TB_Image* cell, int32_t x, int32_t y, bool shown) {
    cell->SetBounds(x, y, CellWidth, CellHeight);
    ShowNumber(cell, 0);
    cell->SetVisible(shown);
}

// One growable pick list and the cells that show it.
struct PickList {
    // Points at the form's own FirstList or SecondList, so an edit through a PickList changes the
    // form's state directly.
    std::vector<uint8_t>* numbers = nullptr;
    // Cell i shows entry i of the list; the array must hold at least `limit` cells.
    TB_Image* const* cells = nullptr;
    // The most entries the list may take. Below it, one blank cell follows the last entry; at it,
    // there is no blank cell left.
    int32_t limit = 0;
};

}  // namespace

TB_SelectNumForm::TB_SelectNumForm() {
    SetBounds(150, 50, 570, 449);
    BackgroundPic = Painter().FindPic("lote06");
    TotalFramePic = Painter().FindPic("lote03");
    NumberStripPic = Painter().FindPic("lote_k1");
    const int32_t tabPic = Painter().FindPic("lote01");
    // Indexed by bet kind, not by screen order: from left to right the tabs are kinds 3, 2, 4, 1,
    // 0. The texts and click handlers below must keep the same indexing.
    static constexpr std::array<int32_t, 5> TabLeft{460, 351, 133, 24, 242};
    const std::array<const std::string*, 5> tabText{&"自选号码"_gbk, &"电脑选号"_gbk, &"连碰包牌"_gbk,
                                                     &"聪明包牌"_gbk, &"组合包牌"_gbk};
    const std::array<std::function<void()>, 5> tabClick{
        [this] { SelfPickTabClick(); }, [this] { ComputerPickTabClick(); }, [this] { FullWheelTabClick(); },
        [this] { SmartWheelTabClick(); }, [this] { TwoGroupsTabClick(); }};
    for (size_t k = 0; k < Tabs.size(); ++k) {
        auto* tab = new TB_Image(this);
        tab->SetBounds(TabLeft[k], 25, 86, 30);
        tab->picture = tabPic;
        tab->fontColor = TextColour;
        tab->SetText(*tabText[k]);
        // The handler is copied into the closure because tabClick is a local array that is gone
        // once the constructor returns.
        tab->OnClick = [click = tabClick[k]](int32_t) { click(); };
        tab->SetVisible(true);
        Tabs[k] = tab;
    }
    CloseButton = MakeButton(this, 545, 9, 16, 16, "cls002");
    CloseButton->SetCursorId(9);
    CloseButton->OnClick = [this] { CloseClick(); };
    ConfirmButton = MakeButton(this, 28, 354, 86, 30, ActionPicture("lote15"));
    ConfirmButton->OnClick = [this] { ConfirmClick(); };
    // Shares the confirm button's rectangle, so at most one of the two should be visible at a
    // time.
    StopButton = MakeButton(this, 28, 354, 86, 30, ActionPicture("lote14"));
    StopButton->OnClick = [this] { StopClick(); };
    ResetButton = MakeButton(this, 177, 354, 86, 30, ActionPicture("lote13"));
    ResetButton->OnClick = [this] { ResetClick(); };
    BuyButton = MakeButton(this, 436, 400, 86, 30, ActionPicture("lote16"));
    BuyButton->OnClick = [this] { BuyClick(); };

    TicketList = new TB_ListBox(this);
    TicketList->MoveTo(280, 75);
    TicketList->MultiSelect = true;

    GroupCountChoice = new TB_ComboBox(this);
    GroupCountChoice->MoveBy(120, 70);  // the edit field sits 5 pixels into the choice
    // The choices stop at 5 because a ticket has six numbers and the second group must supply at
    // least one of them.
    for (int32_t i = 1; i <= 5; ++i) GroupCountChoice->AddItem(std::to_string(i));
    GroupCountChoice->SetText("1");

    SelectAllLabel = MakeLabel<TB_Label>(this, 20, 300, 80, 20, "全部"_gbk);
    SelectAllLabel->OnClick = [this](int32_t, int32_t) { SelectAllClick(); };
    MakeLabel<Tzor_Label>(this, 15, 405, 100, 20, "总组数"_gbk);
    GroupCountValue = MakeLabel<Tzor_Label>(this, 70, 405, 100, 20, "0");
    MakeLabel<Tzor_Label>(this, 200, 405, 100, 20, "总金额"_gbk);
    AmountValue = MakeLabel<Tzor_Label>(this, 255, 405, 100, 20, "0");
    PriorityLabel = MakeLabel<Tzor_Label>(this, 20, 75, 120, 20, "优先使用号码"_gbk);
    ExcludedLabel = MakeLabel<Tzor_Label>(this, 20, 135, 100, 20, "不使用号码"_gbk);
    GroupOneLabel = MakeLabel<Tzor_Label>(this, 20, 110, 120, 20, "第一组号码"_gbk);
    GroupTwoLabel = MakeLabel<Tzor_Label>(this, 20, 160, 100, 20, "第二组号码"_gbk);
    GroupOneUseLabel = MakeLabel<Tzor_Label>(this, 15, 75, 100, 20, "第一组使用数"_gbk);

    // Every cell of the three sets uses this one click handler, so its tag alone tells CellClick
    // which set and position was hit. Position and visibility come later from SetBetKind.
    auto makeCell = [this](int32_t tag) {
        auto* cell = new TB_Image(this);
        cell->id = tag;
        cell->picture = NumberStripPic;
        cell->SetBounds(0, 0, CellWidth, CellHeight);
        cell->OnClick = [this](int32_t t) { CellClick(t); };
        cell->SetVisible(false);
        return cell;
    };
    // The tag ranges must not overlap: 0 to 48 is the first grid, 50 to 98 the second grid and 100
    // to 104 the priority row. SetCellNumber turns a tag back into an index with the same bases.
    for (int32_t i = 0; i < PriorityCells; ++i) PriorityRow[static_cast<size_t>(i)] = makeCell(PriorityTag + i);
    for (int32_t i = 0; i < GridCells; ++i) FirstGrid[static_cast<size_t>(i)] = makeCell(i);
    for (int32_t i = 0; i < GridCells; ++i) SecondGrid[static_cast<size_t>(i)] = makeCell(SecondGridTag + i);

    // The expansions write their totals, lines and button swap into these same controls.
    Bets.tickets = TicketList;
    Bets.countValue = GroupCountValue;
    Bets.amountValue = AmountValue;
    Bets.confirmButton = ConfirmButton;
    Bets.stopButton = StopButton;
    Bets.groupChoice = GroupCountChoice;

    SelectedCell = -1;
    SalesClosed = false;
    Period = 0;
    // Comes last because it touches the tabs, buttons, labels and all three cell sets, which must
    // exist by then.
    SetBetKind(0);
}

// The worker goes first, so it is stopped before the window it was started for is taken out of the
// global lookup.
TB_SelectNumForm::~TB_SelectNumForm() {
    StopWorker();
    forget<TB_SelectNumForm>(this);
}

// Calling it again returns the existing window. The picker is opened along with it, since
// CellClick looks the picker up and does nothing when there is none.
TB_SelectNumForm& TB_SelectNumForm::Open() {
    if (auto* w = find<TB_SelectNumForm>()) return *w;
    auto* w = new TB_SelectNumForm;
    adopt<TB_SelectNumForm>(w);
    the<Tzor_MenuHandler>().AddForm(w);
    TB_SelectNumPop::Open();
    return *w;
}

// Does nothing until Open has made the window. Picks from an earlier showing are dropped by
// SetBetKind(0), while the ticket list is not cleared here.
void ShowTicketWindow() {
    auto* w = find<TB_SelectNumForm>();
    if (!w) return;
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetFormVisible(w, true);
    manager.SetFocus(w);
    manager.SetModal(true, w);
    w->HoldsServiceEffect = true;
    w->SetBetKind(0);
}

void HideTicketWindow() {
    auto* w = find<TB_SelectNumForm>();
    if (!w) return;
    // The flag is read and cleared in one step, so a second hide does not end another effect of
    // the scene.
    if (std::exchange(w->HoldsServiceEffect, false))
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetModal(false, w);
    manager.QueueHide(w);
}

// Switches to a kind and resets its picks, totals and layout. It is also how a reset is done, by
// passing the current kind. The ticket list and a running worker are left alone, so callers that
// need those cleared do it first.
void TB_SelectNumForm::SetBetKind(uint8_t kind) {
    if (kind > 4) return;
    BetKind = kind;
    FirstList.clear();
    SecondList.clear();
    // The tab picture holds two 86-pixel halves: the left one for an unselected tab, the right one
    // for the selected tab.
    for (TB_Image* tab : Tabs) tab->source = {0, 0, 86, 30};
    Tabs[kind]->source = {86, 0, 172, 30};
    ConfirmButton->SetVisible(false);
    StopButton->SetVisible(false);
    ResetButton->SetVisible(true);
    BuyButton->SetVisible(true);
    GroupCountValue->SetCaption("0");
    AmountValue->SetCaption("0");

    const auto hideAll = [](auto& cells) {
        for (TB_Image* c : cells) c->SetVisible(false);
    };
    // Lays the cells out in seven columns, 35 pixels apart, and shows just the first blank. With
    // top 80 and row step 34, cell 9 falls in column 2 of row 1, at x = 98 and y = 114.
    const auto grid = [](auto& cells, int32_t top, int32_t rowStep) {
        for (int32_t i = 0; i < GridCells; ++i)
            PlaceBlank(cells[static_cast<size_t>(i)], 28 + 35 * (i % 7), top + rowStep * (i / 7), false);
        cells[0]->SetVisible(true);
    };
    SelectAllLabel->SetVisible(kind == 2);
    PriorityLabel->SetVisible(kind == 3);
    ExcludedLabel->SetVisible(kind == 3);
    hideAll(PriorityRow);
    switch (kind) {
        case 0:
            // This kind has six fixed slots in which 0 means empty, so the list has size 6 from
            // the start. In the pick-list kinds the size is instead the count of numbers picked.
            FirstList.assign(6, 0);
            hideAll(FirstGrid);
            for (int32_t i = 0; i < 6; ++i) PlaceBlank(FirstGrid[static_cast<size_t>(i)], 28 + 35 * i, 80, true);
            break;
        // This kind takes no numbers from the player, so both lists stay empty and the cells are
        // hidden.
        case 1:
            ResetButton->SetVisible(false);
            BuyButton->SetVisible(false);
            hideAll(FirstGrid);
            break;
        case 2:
            ConfirmButton->SetVisible(true);
            grid(FirstGrid, 80, 34);
            break;
        case 3:
            ConfirmButton->SetVisible(true);
            for (int32_t i = 0; i < PriorityCells; ++i) PlaceBlank(PriorityRow[static_cast<size_t>(i)], 28 + 35 * i, 100, false);
            PriorityRow[0]->SetVisible(true);
            // Here the first grid shows the excluded numbers, which live in SecondList; the
            // priority row above it shows FirstList.
            grid(FirstGrid, 160, 34);
            break;
        default:
            ConfirmButton->SetVisible(true);
            grid(FirstGrid, 130, 27);
            // Must precede the layout of the second grid below, which starts 25 pixels under this
            // label, at 185. SetCellNumber moves the label as the first group grows, so a reset
            // has to bring it back.
            GroupTwoLabel->SetTop(160);
            break;
    }
    const bool twoGroups = kind == 4;
    GroupCountChoice->SetShown(twoGroups);
    GroupOneUseLabel->SetVisible(twoGroups);
    GroupOneLabel->SetVisible(twoGroups);
    GroupTwoLabel->SetVisible(twoGroups);
    if (twoGroups)
        grid(SecondGrid, GroupTwoLabel->top + 25, 27);
    else
        hideAll(SecondGrid);
}

// Puts a number into the cell with this tag, or clears the cell when the number is 0. Numbers
// above 49 and tags that do not belong to the current kind are ignored. A number already in the
// same list is refused with a notice, whereas one in the opposite list moves over to this one.
void TB_SelectNumForm::SetCellNumber(int32_t tag, uint8_t number) {
    if (number > GridCells) return;
    if (BetKind == 0) {
        if (tag < 0 || tag >= 6 || FirstList.size() != 6) return;
        for (size_t j = 0; j < 6; ++j)
            if (number != 0 && static_cast<int32_t>(j) != tag && FirstList[j] == number)
                return notices::Notice(AlreadyPicked(), 0);
        FirstList[static_cast<size_t>(tag)] = number;
        ShowNumber(FirstGrid[static_cast<size_t>(tag)], number);
        return;
    }
    if (BetKind < 2 || BetKind > 4) return;

    // The first grid has 49 cells, but with two groups just 21 of them, three rows of seven, are
    // used.
    const PickList first{&FirstList, FirstGrid.data(), BetKind == 4 ? GroupLimit : GridCells};
    const PickList priority{&FirstList, PriorityRow.data(), PriorityCells};
    const PickList excluded{&SecondList, FirstGrid.data(), GridCells};
    const PickList second{&SecondList, SecondGrid.data(), GroupLimit};
    PickList target, other;
    int32_t index = -1;
    // From here on, `target` is the list being edited and `other` the one that may not share a
    // number with it. For a full wheel `other` stays empty, as there is just one list.
    if (BetKind == 2 && tag >= 0 && tag < GridCells) {
        target = first, index = tag;
    } else if (BetKind == 3 && tag >= 0 && tag < GridCells) {
        target = excluded, other = priority, index = tag;
    } else if (BetKind == 3 && tag >= PriorityTag && tag < PriorityTag + PriorityCells) {
        target = priority, other = excluded, index = tag - PriorityTag;
    } else if (BetKind == 4 && tag >= 0 && tag < GroupLimit) {
        target = first, other = second, index = tag;
    } else if (BetKind == 4 && tag >= SecondGridTag && tag < SecondGridTag + GroupLimit) {
        target = second, other = first, index = tag - SecondGridTag;
    } else {
        return;
    }

    // Taking an entry out moves the later ones down a cell and hides the spare blank cell.
    const auto clearAt = [](const PickList& l, int32_t i) {
        auto& v = *l.numbers;
        const int32_t n = static_cast<int32_t>(v.size());
        // Clearing the blank cell, or one beyond it, has nothing to remove.
        if (i >= n) return;
        v.erase(v.begin() + i);
        for (int32_t j = i; j < n - 1; ++j) ShowNumber(l.cells[j], v[static_cast<size_t>(j)]);
        // With entries 5, 9, 12 and index 0, cells 0 and 1 are redrawn as 9 and 12, the old blank
        // cell 3 is hidden and cell 2 becomes the new blank. A full list had no blank cell, and
        // cells[n] would then lie past the list's limit, hence the test.
        if (n < l.limit) l.cells[n]->SetVisible(false);
        ShowNumber(l.cells[n - 1], 0);
        l.cells[n - 1]->SetVisible(true);
    };

    auto& list = *target.numbers;
    const int32_t n = static_cast<int32_t>(list.size());
    if (number == 0) {
        clearAt(target, index);
    } else {
        if (index > n || index >= target.limit) return;  // only the entries and the one blank cell take numbers
        for (int32_t j = 0; j < n; ++j)
            if (j != index && list[static_cast<size_t>(j)] == number) return notices::Notice(AlreadyPicked(), 0);
        // Picking into the blank cell grows the list by one; picking into a filled cell replaces
        // its number and keeps the size.
        if (index == n) list.push_back(number);
        list[static_cast<size_t>(index)] = number;
        ShowNumber(target.cells[index], number);
        // Brings up the next blank cell after an append. After a replacement that cell is already
        // visible, so nothing changes.
        if (index + 1 < target.limit) target.cells[index + 1]->SetVisible(true);
        // Runs after the duplicate test, so a refused pick leaves the other list untouched.
        if (other.numbers) {
            const auto& o = *other.numbers;
            if (auto at = std::find(o.begin(), o.end(), number); at != o.end())
                clearAt(other, static_cast<int32_t>(at - o.begin()));
        }
    }

    if (BetKind == 4) {
        const size_t m = FirstList.size();
        // Cell m is the blank one after the last entry, so the label follows the lowest visible
        // row. With 7 entries the blank is at 157 and the label moves to 187. A full group of 21
        // has no blank cell, and the label keeps its place under the third row.
        if (m < static_cast<size_t>(GroupLimit)) GroupTwoLabel->SetTop(FirstGrid[m]->top + 30);
        const int32_t t = GroupTwoLabel->top;
        // The second grid moves with its label, hidden cells included, so cells shown later
        // already sit in the right row.
        for (int32_t i = 0; i < GroupLimit; ++i) SecondGrid[static_cast<size_t>(i)]->SetTop(t + 25 + 27 * (i / 7));
    }
}

std::string TB_SelectNumForm::TicketLine(const LottoTicket& numbers) { return ::TicketLine(numbers); }

// The product is formed in 64 bits: all 13983816 tickets of a 49-number wheel cost 27967632000,
// which does not fit in 32 bits.
void TB_SelectNumForm::ShowTotals(uint64_t groups) {
    GroupCountValue->SetCaption(std::to_string(groups));
    AmountValue->SetCaption(std::to_string(groups * TicketPrice));
}

// The totals are taken from the list's line count after the line is in, so they match what is
// listed even when several tickets are added in a row.
void TB_SelectNumForm::AddTicket(const LottoTicket& numbers) {
    TicketList->AddLine(TicketLine(numbers));
    ShowTotals(static_cast<uint64_t>(TicketList->LineCount));
}

void TB_SelectNumForm::SelfPickTabClick() {
    // A running expansion would go on listing the old bet into the cleared list.
    StopWorker();
    TicketList->Clear();
    SetBetKind(0);
}
void TB_SelectNumForm::FullWheelTabClick() {
    // A running expansion would go on listing the old bet into the cleared list.
    StopWorker();
    TicketList->Clear();
    SetBetKind(2);
}
void TB_SelectNumForm::SmartWheelTabClick() {
    // A running expansion would go on listing the old bet into the cleared list.
    StopWorker();
    TicketList->Clear();
    SetBetKind(3);
}
void TB_SelectNumForm::TwoGroupsTabClick() {
    // A running expansion would go on listing the old bet into the cleared list.
    StopWorker();
    TicketList->Clear();
    SetBetKind(4);
}

// The worker is stopped first because SetBetKind hides the stop button and would leave the player
// no way to end the expansion.
void TB_SelectNumForm::ResetClick() {
    StopWorker();
    SetBetKind(BetKind);
}

// Stops the expansion as well as hiding the window, since Update would otherwise go on listing
// lines while hidden.
void TB_SelectNumForm::CloseClick() {
    StopWorker();
    HideTicketWindow();
}

// Replaces any picks with 1 to 49 in ascending order, entry i holding i + 1. The list is then at
// its limit, so no blank cell is left over. Other kinds are turned away because their lists have
// different sizes and meanings.
void TB_SelectNumForm::SelectAllClick() {
    if (BetKind != 2) return;
    FirstList.resize(GridCells);
    for (int32_t i = 0; i < GridCells; ++i) {
        FirstList[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
        ShowNumber(FirstGrid[static_cast<size_t>(i)], static_cast<uint8_t>(i + 1));
        FirstGrid[static_cast<size_t>(i)]->SetVisible(true);
    }
}

// The tag is kept until the picker answers; the picker itself knows nothing about which cell it
// was opened for.
void TB_SelectNumForm::CellClick(int32_t tag) {
    SelectedCell = tag;
    auto* picker = find<TB_SelectNumPop>();
    if (!picker) return;
    picker->left = left + 200;
    picker->top = top + 50;
    picker->ShowPicker();
}

void TB_SelectNumForm::Draw() {
    Painter().DrawPic(BackgroundPic, left, top, true);
    Painter().DrawPic(TotalFramePic, left + 68, top + 404, true);
    Painter().DrawPic(TotalFramePic, left + 250, top + 404, true);
}

void TB_SelectNumForm::Update(Tzor_MenuHandler& manager) {
    // The worker's lines arrive whether the window is shown or not (the draw hides it without a stop).
    DrainWorker();
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    // Comes after the window's own drawing and children, so the picker appears on top of them.
    if (auto* picker = find<TB_SelectNumPop>()) picker->Update(manager);
}

// ---- the picker --------------------------------------------------------------------------------------

TB_SelectNumPop::TB_SelectNumPop() {
    SetBounds(0, 0, 238, 210);
    BackgroundPic = Painter().FindPic("add005");
    const int32_t strip = Painter().FindPic("lote_k1");
    for (int32_t i = 0; i < CellCount; ++i) {
        auto* cell = new TB_Image(this);
        cell->id = i;
        cell->picture = strip;
        cell->SetBounds(20 + 27 * (i % 7), 12 + 27 * (i / 7), 25, 25);
        // The last cell carries the blank frame and stands for clearing; cell i before it shows
        // number i + 1.
        const int32_t frame = i < CellCount - 1 ? i + 1 : 0;
        cell->source = {CellWidth * frame, 0, CellWidth * frame + CellWidth, CellHeight};  // the strip is 24 high
        cell->OnClick = [this](int32_t c) { NumberClick(c); };
        cell->SetVisible(true);
        Cells[static_cast<size_t>(i)] = cell;
    }
    CloseButton = MakeButton(this, 215, 8, 16, 16, "cls002");
    CloseButton->SetCursorId(9);
    CloseButton->OnClick = [this] { CloseClick(); };
}

TB_SelectNumPop::~TB_SelectNumPop() { forget<TB_SelectNumPop>(this); }

TB_SelectNumPop& TB_SelectNumPop::Open() {
    if (auto* p = find<TB_SelectNumPop>()) return *p;
    auto* p = new TB_SelectNumPop;
    adopt<TB_SelectNumPop>(p);
    the<Tzor_MenuHandler>().AddForm(p);
    return *p;
}

// Takes over the modal state, so the ticket window gets it back through ClosePicker or has to be
// shown again.
void TB_SelectNumPop::ShowPicker() {
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetFormVisible(this, true);
    manager.SetFocus(this);
    manager.SetModal(true, this);
}

void TB_SelectNumPop::ClosePicker() {
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetModal(false, this);
    manager.QueueHide(this);
}

// Uses the same mapping as the cell frames: cell 0 gives 1, cell 48 gives 49 if it is not the
// last, and the last cell gives 0, which clears the chosen entry.
void TB_SelectNumPop::NumberClick(int32_t cell) {
    if (cell >= 0 && cell < CellCount)
        if (auto* w = find<TB_SelectNumForm>())
            w->SetCellNumber(w->SelectedCell, static_cast<uint8_t>(cell < CellCount - 1 ? cell + 1 : 0));
    // Closes after a refused number too, so the player clicks the cell again to choose another.
    ClosePicker();
}

void TB_SelectNumPop::CloseClick() { ClosePicker(); }

void TB_SelectNumPop::Draw() { Painter().DrawPic(BackgroundPic, left, top, true); }

void TB_SelectNumPop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
