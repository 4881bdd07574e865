/*
 * Shows the card sets as a list beside either the selected set or the bonuses for completed sets,
 * and sends the requests to hand in a card or claim a reward. List lines reach their sets through
 * lineToSet, which has to be rebuilt together with the list because a search shows only part of
 * the sets. Progress is not stored here: it is read from StageEvents on each frame, so sending a
 * request changes nothing on screen until those events change. The bag cells are likewise refilled
 * from the role's bag whenever the set page is drawn.
 */
#include "events/windows/card_collection.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/events/stage_events.h"
#include "hud/hud_button.h"
#include "itemwin/zor_iteminfoform.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/scroll_listbox.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

constexpr int32_t CsLeft = 65, CsTop = 37;
constexpr int32_t CsRows = 10;  // set list lines that carry a tick
constexpr const char* CsPictureNames[12] = {"Card_BG", "Card_Br1", "Card_F1", "Card_F2", "Card_F3", "Card_br3",
                                            "Box001",  "Card_R1",  "Card_R2", "Card_ic1", "Card_Tk", "Card_R3"};

std::string CsItemName(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items ? items->NameOf(item) : std::string();
}

const StageEvents* CsEvents() { return find<StageEvents>(); }

// A background of 0 asks for keyed drawing; another value paints that colour behind the text.
void CsText(int32_t x, int32_t y, uint16_t colour, int32_t wrap, const std::string& text, uint16_t back = 0) {
    Painter().DrawText(0, x, y, 0, colour, back, wrap, 20, text, back == 0);
}

// Without a Tzor_Commute the request is dropped silently.
void CsSend(const std::string& request) {
    if (auto* commute = find<Tzor_Commute>()) commute->QueueMessage(request);
}

}  // namespace

// ---- cells -----------------------------------------------------------------------------------------------

TCard_ItemImage::TCard_ItemImage(TCard_System* window, bool bagCardCell)
    : Tzor_Image(window), bagCard(bagCardCell), window_(window) {
    // Reward cells are created with the same flag, so they count as slot cells too.
    slotCell = !bagCardCell;
    if (slotCell) picture = Painter().FindPic("Box001");
    SetBounds(0, 0, 36, 36);
    // A cell has no place until PlaceAt, so it stays hidden until the window shows it.
    visible = false;
}

// x and y stay in screen coordinates for drawing and the pointer test, while the bounds are
// relative to the origin. With an origin of (65, 37), a cell at (370, 355) gets the bounds 305,
// 318.
void TCard_ItemImage::PlaceAt(int32_t sx, int32_t sy) {
    x = sx;
    y = sy;
    const UiPoint o = Origin();
    SetBounds(sx - o.x, sy - o.y, 36, 36);
}

void TCard_ItemImage::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Card icons are inset by 3 and 2 pixels; other items, which can occur as rewards, start at
    // the cell's corner.
    const bool card = IsCardItem(item);
    Painter().DrawItemIcon(card ? x + 3 : x, card ? y + 2 : y, item, true);
    shownItem = item;
    if (dragging) return;
    if (UiRect{x, y, x + 36, y + 36}.Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    // The tooltip opens on the first frame of a rest, once per entry.
    if (hover.hovering && FrameTick - hover.hoverStart <= ItemCellHover::TooltipDelayMs) {
        hover.hovering = false;
        if (auto* tip = find<Tzor_ItemInfoForm>()) tip->ShowItem(item, value, uses, x, y, -1);
    }
}

void TCard_ItemImage::DoubleClick() {
    // Set slots and rewards are not bag cards, so a double click on them does nothing.
    if (bagCard && window_) window_->HandIn(this);
}

// ---- window ----------------------------------------------------------------------------------------------

TCard_System::TCard_System(CardTables aTables) : tables(std::move(aTables)) {
    SetBounds(CsLeft, CsTop, 700, 500);
    for (size_t i = 0; i < pics_.size(); ++i) pics_[i] = Painter().FindPic(CsPictureNames[i]);
    // One line per bonus in the same order, which lets ShownBonusLines match a line to its
    // threshold by index.
    for (const CardBonusRecord& b : tables.bonuses) bonusLines.push_back(CardBonusLine(b));

    setList = new TScrollListBox(this);
    setList->SetBounds(5, 120, 270, 288);
    setList->SetBarPicture("scr079", 27, 800);
    setList->SetThumbLook("scr003", 24, 20);
    setList->SetUpButtonLook("scr078", 27, 28);
    setList->SetDownButtonLook("scr077", 27, 29);
    setList->SetLineSpacing(8);
    setList->autoSize = false;
    setList->normalTextColor = 0xFFFF;
    setList->hoverTextColor = 0x07E0;
    setList->hoverBackColor = 0xF800;
    setList->selectedTextColor = 0xFFE0;
    setList->selectedBackColor = 0xF800;
    setList->SetVisible(true);

    bonusList = new TScrollListBox(this);
    bonusList->SetBounds(301, 120, 325, 379);
    bonusList->SetBarPicture("scr079", 27, 800);
    bonusList->SetThumbLook("scr003", 24, 20);
    bonusList->SetUpButtonLook("scr078", 27, 28);
    bonusList->SetDownButtonLook("scr077", 27, 29);
    bonusList->SetLineSpacing(9);
    bonusList->autoSize = false;
    bonusList->normalTextColor = 0xFFFF;
    bonusList->hoverHighlight = false;
    bonusList->clickable = false;
    for (const std::string& line : bonusLines) bonusList->AddLine(line);
    bonusList->SetVisible(false);

    gridBar = new TDask_ScrollBar(this);
    // The bar's parts are given as screen positions less the window's corner: 510 - 65 = 445 and
    // 352 - 37 = 315.
    gridBar->SetBounds(510 - CsLeft, 352 - CsTop, 27, 70);
    gridBar->SetTrackPicture("scr079");
    gridBar->SetBackgroundPicture("scr079");
    gridBar->SetThumbPicture("scr003");
    gridBar->SetThumbBounds(510 - CsLeft, 352 - CsTop, 27, 20);
    gridBar->SetUpButtonPicture("scr078");
    gridBar->SetUpButtonBounds(510 - CsLeft, 332 - CsTop, 27, 29);
    gridBar->SetDownButtonPicture("scr077");
    gridBar->SetDownButtonBounds(510 - CsLeft, 455 - CsTop, 27, 28);
    // 20 places in rows of 5 make 4 rows.
    gridBar->rowsShown = GridPlaces / 5;
    gridBar->SetVisible(true);

    search = new Tzor_Editor(this);
    search->SetBounds(27, 405, 248, 34);
    search->picture = Painter().FindPic("Card_Br2");
    search->SetMaxLength(16);
    search->SetFontColor(0xFFE0);
    search->SetBackColor(0);
    search->visible = search->enabled = true;
    search->OnEnterKey = [this] { SearchClick(); };

    MakeHudButton<Tzor_CloseButton>(this, 670, 14, 16, 16, "cls002", [this] { Close(); });
    MakeHudButton(this, 40, 445, 114, 35, "Card_b3", [this] { ShowSetPage(); });
    MakeHudButton(this, 163, 445, 114, 35, "Card_b4", [this] { ShowCompletedPage(); });
    claimButton = MakeHudButton(this, 554, 445, 126, 35, "Card_b5", [this] { ClaimSetReward(); });
    MakeHudButton(this, 266, 405, 34, 34, "Card_b1", [this] { SearchClick(); });
    sortButton = MakeHudButton(this, 515, 317, 12, 12, "scr009", [this] { SortBagCards(); });
    sortButton->SetCaption("s");

    // bagCells keeps the creation order that filling relies on, and cellList holds the same
    // pointers in display order. Sorting may therefore reorder cellList but must leave bagCells
    // alone.
    for (auto& cell : bagCells) {
        cell = new TCard_ItemImage(this, true);
        cellList.push_back(cell);
    }
    for (auto& cell : slotCells) cell = new TCard_ItemImage(this, false);
    for (auto& cell : rewardCells) cell = new TCard_ItemImage(this, false);
    // Needs setList, so it has to come after the list is created.
    RebuildSetList();
    visible = true;
}

TCard_System::~TCard_System() { forget<TCard_System>(this); }

int32_t TCard_System::Pic(const char* name) const {
    for (size_t i = 0; i < pics_.size(); ++i)
        if (std::string_view(CsPictureNames[i]) == name) return pics_[i];
    return -1;
}

bool TCard_System::Open() {
    if (auto* open = find<TCard_System>()) {
        open->ShowWindow();
        return true;
    }
    CardTables t;
    // The files are read before the form is created, so a failed load leaves no half-built window
    // behind.
    if (!LoadCardFiles(t)) return false;
    FormInstance<TCard_System>(std::move(t)).ShowWindow();
    return true;
}

void TCard_System::ShowWindow() {
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// Runs inside the close button's own click handler, so the form has to outlive this call.
void TCard_System::Close() { CloseFormLater(this); }

void TCard_System::RebuildSetList() {
    setList->Clear();
    lineToSet.clear();
    const StageEvents* events = CsEvents();
    for (size_t p = 0; p < tables.sets.size(); ++p) {
        setList->AddLine(CardSetLine(tables.sets[p], events));
        lineToSet.push_back(static_cast<int32_t>(p));
    }
    setList->selected = 0;
}

void TCard_System::ShowSetPage() {
    page = SetPage;
    const int32_t s = setList->selected;
    RebuildSetList();
    setList->selected = s <= setList->Count() - 1 ? s : 0;
    search->Clear();
    for (auto* c : bagCells) c->SetVisible(true);
    for (auto* c : slotCells) c->SetVisible(false);
    for (auto* c : rewardCells) c->SetVisible(true);
    claimButton->SetVisible(true);
    bonusList->SetVisible(false);
    gridBar->SetVisible(true);
    sortButton->SetVisible(true);
}

// The cells are children of the form and are updated whichever page is shown, so they have to be
// hidden here. The set page's drawing, which would show them again, does not run on this page.
void TCard_System::ShowCompletedPage() {
    page = CompletedPage;
    for (auto* c : bagCells) c->SetVisible(false);
    for (auto* c : slotCells) c->SetVisible(false);
    for (auto* c : rewardCells) c->SetVisible(false);
    claimButton->SetVisible(false);
    gridBar->SetVisible(false);
    sortButton->SetVisible(false);
    bonusList->SetVisible(true);
}

void TCard_System::SearchClick() {
    const std::string text = search->Text();
    if (text.empty()) return;
    setList->Clear();
    lineToSet.clear();
    const StageEvents* events = CsEvents();
    for (int32_t p : SearchCardSets(tables.sets, text, CsItemName)) {
        setList->AddLine(CardSetLine(tables.sets[static_cast<size_t>(p)], events));
        lineToSet.push_back(p);
    }
    // Without a match the full list comes back, so the player is not left with an empty one.
    if (lineToSet.empty()) {
        notices::Notice("找不到需要"_gbk + text + "的套组"_gbk, 0);
        RebuildSetList();
    }
    setList->selected = 0;
}

// Both steps are checked, the line against lineToSet and the stored position against the sets, so
// an empty list or a selection of -1 ends as -1 and not as an index out of range.
int32_t TCard_System::SelectedPosition() const {
    const int32_t line = setList->selected;
    if (line < 0 || line >= static_cast<int32_t>(lineToSet.size())) return -1;
    const int32_t p = lineToSet[static_cast<size_t>(line)];
    return p >= 0 && p < static_cast<int32_t>(tables.sets.size()) ? p : -1;
}

const CardSetRecord* TCard_System::GetSelectedSet() const {
    const int32_t p = SelectedPosition();
    return p < 0 ? nullptr : &tables.sets[static_cast<size_t>(p)];
}

void TCard_System::ClaimSetReward() {
    const CardSetRecord* s = GetSelectedSet();
    if (!s) return;
    // An empty refusal text means the claim is allowed.
    const std::string refusal = CardClaimRefusal(*s, CsEvents());
    if (!refusal.empty()) return notices::Notice(refusal, 0);
    // The request carries the set's own number, not its position in the list or in the table.
    CsSend(CardClaimRequest(s->number));
}

void TCard_System::HandIn(TCard_ItemImage* cell) {
    const CardSetRecord* s = GetSelectedSet();
    if (!s || !cell || !cell->bagCard) return;
    const CardHandIn h = CheckCardHandIn(*s, cell->item, CsEvents(), CsItemName);
    if (!h.refusal.empty()) return notices::Notice(h.refusal, 0);
    // Remembered before asking, because the answer brings back only the yes or no and the slot.
    chosen = cell;
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(h.slot, CardHandInQuestion(CsItemName(cell->item), s->name), [](bool ok, int32_t slot) {
            // The window is looked up again instead of being captured, since it may have been
            // closed before the answer comes.
            if (auto* w = find<TCard_System>()) w->AddCardConfirmed(ok, slot);
        });
}

void TCard_System::AddCardConfirmed(bool ok, int32_t slot) {
    // The slot counts from 1 to CardSlots; checking it here also keeps the narrowing to one byte
    // below from changing its value.
    if (!ok || !chosen || !chosen->bagCard || slot < 1 || slot > CardSlots) return;
    const CardSetRecord* s = GetSelectedSet();
    if (!s) return;
    CsSend(CardHandInRequest(s->number, static_cast<uint8_t>(slot)));
}

// All cells are emptied first, so a card that has left the bag does not linger. The cards are then
// packed without gaps: cards in bag slots 4 and 9 go to cells 0 and 1, while bagSlot keeps 4 and
// 9.
void TCard_System::FillBagCards() {
    for (auto* c : bagCells) {
        c->item = 0;
        c->bagSlot = -1;
        c->value = 0;
        c->uses = 0;
        c->SetVisible(false);
    }
    int32_t k = 0;
    if (const auto* role = find<Tzor_Role>()) {
        const BagPage& bag = role->Page(3);
        for (int32_t slot = 0; slot < BagCells && k < BagCells; ++slot) {
            const InventorySlot& s = bag.slots[static_cast<size_t>(slot)];
            if (!IsCardItem(s.item)) continue;
            TCard_ItemImage* c = bagCells[static_cast<size_t>(k++)];
            c->bagSlot = slot;
            c->item = s.item;
            c->value = s.value;
            c->uses = s.uses;
        }
    }
    cardCount = k;
    // Full rows plus three: 23 cards give 4 + 3 = 7 rows for the bar, and an empty bag gives 3,
    // fewer than the 4 rows shown.
    gridBar->SetItemCount(k / 5 + 3);
}

// Compares the items left by the last fill and moves the cells, not their contents. The next fill
// still goes by bagCells, so the sorted view holds while the bag's cards stay the same; after a
// change it takes another click. Equal items keep their order.
void TCard_System::SortBagCards() {
    std::stable_sort(cellList.begin(), cellList.end(),
                     [](const TCard_ItemImage* a, const TCard_ItemImage* b) { return a->item > b->item; });
}

std::vector<std::string> TCard_System::ShownBonusLines() const {
    // Works on a copy, so the colour tags do not pile up from frame to frame.
    std::vector<std::string> lines = bonusLines;
    const int32_t done = CountCompletedSets(tables.sets, CsEvents());
    for (size_t i = 0; i < tables.bonuses.size() && i < lines.size(); ++i) {
        // Stops at the first bonus not reached, which relies on thresholds in rising order: with
        // 5, 10 and 20 and 12 sets completed, the first two lines turn gold.
        if (done < tables.bonuses[i].threshold) break;
        lines[i] = "[[[fontcolor=Gold]]]" + lines[i];
    }
    return lines;
}

void TCard_System::DrawCompletedPage(Tzor_MenuHandler& manager) {
    UiPainter& paint = Painter();
    bonusList->lines = ShownBonusLines();
    bonusList->SetVisible(true);
    paint.DrawPic(Pic("Card_F3"), 371, 123, false);
    CsText(386, 133, 0xFFE0, 300, "完成套组"_gbk);
    CsText(477, 133, 0xFFE0, 300, "附加效果"_gbk);
    const std::string count = "已完成套组："_gbk + std::to_string(CountCompletedSets(tables.sets, CsEvents())) + "/" +
                              std::to_string(tables.sets.size());
    paint.DrawText(2, 530, 487, 0, 0xFFE0, 0, 300, 20, count, true);
    // While the pointer rests on the count, an explanation is drawn over it.
    if (manager.pointerX >= 530 && manager.pointerX <= 700 && manager.pointerY >= 487 && manager.pointerY <= 511)
        CsText(530, 487, 0x07E0, 300, "完成套组以领取奖励成功为基准"_gbk, 0xF800);
}

void TCard_System::DrawSetPage(Tzor_MenuHandler& manager) {
    UiPainter& paint = Painter();
    const StageEvents* events = CsEvents();
    bonusList->SetVisible(false);
    paint.DrawPic(Pic("Card_F2"), 371, 123, false);
    CsText(391, 133, 0xFFE0, 300, "套组介绍与内容"_gbk);
    paint.DrawPic(Pic("Card_br3"), 620, 357, true);
    CsText(625, 387, 0xFFE0, 20, "奖　励"_gbk);
    const CardSetRecord* s = GetSelectedSet();
    if (s) CsText(391, 163, 0xFFFF, 350, s->description);

    const int32_t box = Pic("Box001");
    // The boxes are drawn for all 20 places, filled or not, and before the icons that go on top.
    // Place 7 is column 2 of row 1, at (450, 395).
    for (int32_t g = 0; g < GridPlaces; ++g)
        paint.DrawPicRect(box, 370 + 40 * (g % 5), 355 + 40 * (g / 5), UiRect{0, 0, 42, 42}, true);
    // Filling hides all 300 cells, and the loop below shows those in view again. Cards scrolled
    // out of the grid therefore neither draw nor react to the pointer.
    FillBagCards();
    for (int32_t g = 0; g < GridPlaces; ++g) {
        // With firstRow 2 the grid shows entries 10 to 29. The 64-bit arithmetic keeps the product
        // from overflowing.
        const int64_t i = int64_t{g} + 5 * int64_t{gridBar->firstRow};
        if (i < 0 || i >= static_cast<int64_t>(cellList.size())) break;
        TCard_ItemImage* c = cellList[static_cast<size_t>(i)];
        // Skips instead of stopping, because after a sort and a change in the bag an empty cell
        // can lie before a filled one.
        if (c->item == 0) continue;
        c->PlaceAt(370 + 40 * (g % 5), 355 + 40 * (g / 5));
        c->SetVisible(true);
    }

    // Hidden first, so slots used by the previously selected set do not stay when this one has
    // fewer cards or nothing is selected.
    for (auto* c : slotCells) c->SetVisible(false);
    if (s) {
        for (int32_t j = 1; j <= CardSlots; ++j) {
            const uint16_t card = s->cards[static_cast<size_t>(j - 1)];
            // An unused slot leaves its place blank; the cards after it keep their slot numbers
            // and positions.
            if (card == 0) continue;
            TCard_ItemImage* c = slotCells[static_cast<size_t>(j - 1)];
            // Seven slots to a row: slot 9 is column 1 of row 1, at (441, 281).
            const int32_t cx = 391 + 50 * ((j - 1) % 7), cy = 231 + 50 * ((j - 1) / 7);
            c->item = card;
            c->PlaceAt(cx, cy);
            // The flag is found from the set's number and the slot counted from 1, unlike the
            // array index.
            const bool in = IsCardCollected(events, CardFlagNumber(s->number, j));
            paint.DrawPicRect(Pic(in ? "Card_R1" : "Card_R2"), cx, cy, UiRect{0, 0, 42, 42}, true);
            c->SetVisible(true);
            c->Update(manager);
        }
        // Rewards keep their own rows, so the second is drawn 40 pixels lower even when the first
        // is missing. Item 0 means no reward and hides the cell.
        const auto reward = [&](int k, uint16_t item, int32_t count) {
            TCard_ItemImage* c = rewardCells[static_cast<size_t>(k)];
            c->item = item;
            c->SetVisible(item != 0);
            if (item == 0) return;
            paint.DrawPic(box, 646, 356 + 40 * k, true);
            c->PlaceAt(648, 358 + 40 * k);
            c->Update(manager);
            CsText(688, 368 + 40 * k, 0xFFE0, 300, "x" + std::to_string(count));
        };
        reward(0, s->reward1Item, s->reward1Count);
        reward(1, s->reward2Item, s->reward2Count);
        // This reward is an amount without an item number, so it gets a fixed picture instead of a
        // cell.
        if (s->rewardAmount != 0) {
            paint.DrawPic(box, 646, 436, true);
            paint.DrawPic(Pic("Card_ic1"), 648, 438, true);
            CsText(688, 448, 0xFFE0, 300, "x" + std::to_string(s->rewardAmount));
        }
    } else {
        for (auto* c : rewardCells) c->SetVisible(false);
    }
}

void TCard_System::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    UiPainter& paint = Painter();
    paint.DrawPic(Pic("Card_BG"), CsLeft, CsTop, true);
    paint.DrawPic(Pic("Card_Br1"), 75, 47, true);
    paint.DrawPic(Pic("Card_F1"), 82, 123, false);
    CsText(90, 133, 0xFFE0, 300, "套组名称　　　　　　　　状态"_gbk);
    const StageEvents* events = CsEvents();
    // The texts are replaced in place, not by rebuilding the list, because a rebuild would reset
    // the selection on each frame.
    for (size_t i = 0; i < setList->lines.size() && i < lineToSet.size(); ++i) {
        const int32_t p = lineToSet[i];
        if (p >= 0 && p < static_cast<int32_t>(tables.sets.size()))
            setList->lines[i] = CardSetLine(tables.sets[static_cast<size_t>(p)], events);
    }
    // The page comes before UpdateChildren, so that its backgrounds do not cover the list, the
    // buttons and the cells.
    if (page == CompletedPage) DrawCompletedPage(manager);
    else DrawSetPage(manager);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    // Drawn after the children so that the mark for a claimed reward lies over the reward icons.
    if (page == SetPage)
        if (const CardSetRecord* s = GetSelectedSet(); s && IsCardSetRewarded(events, s->number))
            paint.DrawPic(Pic("Card_R3"), 670, 367, true);
    // The ticks follow the list's scrolling: line k of the view is entry topLine + k, drawn 23
    // pixels below the one before, so k = 3 is at y = 231.
    const int32_t topLine = setList->TopIndex();
    for (int32_t k = 0; k < CsRows; ++k) {
        const int64_t line = int64_t{topLine} + k;
        if (line < 0 || line >= static_cast<int64_t>(lineToSet.size())) break;
        const int32_t p = lineToSet[static_cast<size_t>(line)];
        if (p < 0 || p >= static_cast<int32_t>(tables.sets.size())) continue;
        const CardSetRecord& set = tables.sets[static_cast<size_t>(p)];
        const int32_t got = CountCollected(set, events);
        // A set without cards has 0 of 0 collected, and the test against 0 keeps it from getting a
        // tick. The tick means that the cards are complete, whether or not the reward has been
        // claimed.
        if (got != 0 && got == CountCards(set)) paint.DrawPic(Pic("Card_Tk"), 282, 162 + 23 * k, true);
    }
}
