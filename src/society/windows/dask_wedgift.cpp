/*
 * Lets the player pick up to three bag items as wedding prizes and sends the choice to the server.
 * Opening takes a snapshot of the bag pages into per-page lists and adds the prizes the server
 * already holds, which go straight into the prize cells. Bag cells own no item: each works out its
 * entry from the current page and scroll position. Dropping one copies the entry into a prize cell
 * and marks it placed, which hides it from the grid; clicking the prize cell gives it back. The
 * lists must be loaded before the scroll range is computed, because the range comes from their
 * entry counts.
 */
#include "society/windows/dask_wedgift.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/org_window_kit.h"
#include "featurewin/tournament_prize_items.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// Both ends belong to the range, so 18112 to 18115 covers four item numbers.
bool WgIn(uint16_t item, uint16_t first, uint16_t last) { return item >= first && item <= last; }

// Items that may never be handed on as wedding prizes, whatever their class.
bool WgForbiddenNumber(uint16_t item) {
    return item == 13017 || item == 18070 || item == 18071 || WgIn(item, 18112, 18115) || WgIn(item, 24060, 24070) ||
           WgIn(item, 58404, 58406) || IsTournamentPrizeItem(item);
}

// Without an item table the class is 0, which PlaceGift does not refuse.
uint8_t WgClassOf(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->ClassAt(table->GetItemRecordIndex(item)) : 0;
}

// Page 0 means no page, either because the item table is absent or because the kind belongs to
// none; LoadGifts leaves such a prize out of the lists.
int32_t WgPageOfItem(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? WedGiftPageOfKind(table->KindOf(item)) : 0;
}

UiPoint WgCorner(const Tzor_GrBasic& cell) {
    const UiPoint o = cell.Origin();
    return {o.x + cell.left, o.y + cell.top};
}

}  // namespace

// The tests run in order, so 34 must be caught before the range up to 39: kind 17 gives page 2,
// kind 18 page 3, kind 34 page 4, kind 35 page 3 again. From 40 on the answer is 0, no page.
int32_t WedGiftPageOfKind(uint8_t kind) {
    if (kind < 10) return 1;
    if (kind <= 17) return 2;
    if (kind == 34) return 4;
    if (kind <= 39) return 3;
    return 0;
}

// ---- the bag cells ----

TDask_WedImage::TDask_WedImage(TDask_WedGift* owner, int32_t aColumn, int32_t aRow)
    : Tzor_Image(owner), column(aColumn), row(aRow), owner_(owner) {}

// Turns the cell's place in the grid into an index of the current page's list, five entries to a
// row. Scrolled to 2, the cell at row 1, column 3 shows entry (2 + 1) * 5 + 3 = 18. The -1 for an
// impossible place needs no check by callers, since EntryAt answers it with null.
int32_t TDask_WedImage::Entry() const {
    const int32_t page = owner_->currentPage;
    if (page < 1 || page > TDask_WedGift::Pages) return -1;
    const int32_t entry = (owner_->scrollPositions[static_cast<size_t>(page - 1)] + row) * 5 + column;
    return entry >= 0 && entry < TDask_WedGift::ListCapacity ? entry : -1;
}

void TDask_WedImage::Draw() {
    const WedGiftEntry* e = owner_->EntryAt(owner_->currentPage, Entry());
    // While dragging, the cell only feeds the pointer icon and returns before hidden is touched.
    // BagCellDrop refuses a hidden source, so the flag has to keep the value it had when the drag
    // began.
    if (dragging) {
        if (auto* windows = find<Tzor_MenuHandler>(); windows && e) windows->draggedIcon = e->item;
        return;
    }
    // Starts every frame as hidden and shows itself only if the entry holds an item that is free
    // and giftable. Scrolling, changing tabs or placing a prize therefore needs no notice to the
    // cells.
    hidden = true;
    picture = 0;
    if (!e || e->item == 0 || !owner_->IsEntryFree(owner_->currentPage, Entry()) ||
        !owner_->IsGiftable(owner_->currentPage, Entry()))
        return;
    const UiPoint at = WgCorner(*this);
    Painter().DrawItemIcon(at.x, at.y, e->item, true);
    hidden = false;
    picture = e->item;
    hover.ShowTipWhenRested(*this, {e->item, e->value, e->uses, e->state});
}

void TDask_WedImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Image::MouseDown(shift, x, y);
    hover.hovering = false;
}

void TDask_WedImage::MouseUp(uint8_t shift, int32_t x, int32_t y) { Tzor_Image::MouseUp(shift, x, y); }

// ---- the prize cells ----

TDask_WedGiftImage::TDask_WedGiftImage(TDask_WedGift* owner, int32_t cellId) : Tzor_Image(owner), owner_(owner) {
    id = cellId;
}

// The page is left as it was; PlaceGift writes it again before the cell is next filled.
void TDask_WedGiftImage::Clear() {
    item = value = 0;
    uses = 0;
}

void TDask_WedGiftImage::Draw() {
    if (dragging) {
        if (auto* windows = find<Tzor_MenuHandler>()) windows->draggedIcon = item;
        return;
    }
    hidden = item == 0;
    picture = item;
    if (hidden) return;
    const UiPoint at = WgCorner(*this);
    Painter().DrawItemIcon(at.x, at.y, item, true);
    hover.ShowTipWhenRested(*this, {item, value, uses, 0});
}

void TDask_WedGiftImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Image::MouseDown(shift, x, y);
    hover.hovering = false;
}

// Releasing the button over a filled prize cell takes the prize out again.
void TDask_WedGiftImage::MouseUp(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Image::MouseUp(shift, x, y);
    owner_->PrizeCellClicked(this);
}

// ---- the window ----

TDask_WedGift::TDask_WedGift() {
    // Tabs sit 50 apart but are 56 wide, so neighbours overlap by 6 pixels; the order in Update
    // settles which of them gets the pointer there.
    SetBounds(210, 25, 567, 448);
    picture = orgwin::Pic("mag001", "mag001s");
    static const char* const Plain[Pages] = {"tab001", "tab002", "tab003", "tab004"};
    static const char* const Simple[Pages] = {"tab001s", "tab002s", "tab003s", "tab004s"};
    for (int32_t i = 1; i <= Pages; ++i) {
        auto* tab = MakeHudButton<Tzor_TabButton>(this, 18 + 50 * i, 160, 56, 20, orgwin::PicName(Plain[i - 1], Simple[i - 1]));
        tab->id = i;
        // The page is set before TabClick runs, because TabClick reads currentPage to choose the
        // selected tab and the scroll range. The number i is captured by value, one for each tab.
        tab->OnClick = [this, i] {
            currentPage = i;
            TabClick();
        };
        tabs[static_cast<size_t>(i - 1)] = tab;
    }
    for (int32_t c = 0; c < GridColumns; ++c)
        for (int32_t r = 0; r < GridRows; ++r) {
            auto* cell = new TDask_WedImage(this, c, r);
            cell->SetBounds(70 + 40 * c, 184 + 40 * r, 36, 36);
            cell->visible = cell->enabled = true;
            cell->OnDrop = [this](Tzor_Image* source, Tzor_Object* target) {
                BagCellDrop(static_cast<TDask_WedImage*>(source), target);
            };
            // Cells are stored column by column, so the index is column times GridRows plus row,
            // unlike the lists, which run row by row.
            bagCells[static_cast<size_t>(c * GridRows + r)] = cell;
        }
    static constexpr int32_t PrizeX[3] = {94, 162, 230};
    for (int32_t i = 0; i < 3; ++i) {
        // Prize cell ids run from 1 to 3 while the array runs from 0 to 2; BagCellDrop subtracts
        // the one.
        auto* cell = new TDask_WedGiftImage(this, i + 1);
        cell->SetBounds(PrizeX[i], 103, 36, 36);
        cell->visible = cell->enabled = true;
        prizeCells[static_cast<size_t>(i)] = cell;
    }
    scrollBar = new Tzor_ScrollBar(this);
    scrollBar->SetBounds(271, 180, 26, 166);
    UseItemListScrollLook(*scrollBar, 110);
    scrollBar->OnChange = [this] { ScrollChange(); };
    okButton = MakeHudButton(this, 112, 363, 48, 20, "yes001", [this] { OkClick(); });
    cancelButton = MakeHudButton(this, 208, 363, 48, 20, "yes002", [this] { CancelClick(); });
    tabs[0]->SetSelected(true);
}

TDask_WedGift::~TDask_WedGift() { forget<TDask_WedGift>(this); }

// A window that is already open keeps its contents and the new data is dropped, so choices in
// progress are not overwritten.
void TDask_WedGift::Open(uint8_t aMode, std::string_view data) {
    if (find<TDask_WedGift>()) return;
    FormInstance<TDask_WedGift>().ShowGifts(aMode, data);
}

// In mode 1 the data is ignored and the prize cells start empty. In any other mode it carries the
// prizes given earlier, which OkClick later compares with the choice.
void TDask_WedGift::ShowGifts(uint8_t aMode, std::string_view data) {
    mode = aMode;
    givenItems = {};
    givenValues = {};
    givenUses = {};
    if (mode != 1)
        // Whole 5-byte records only, three at most; a shorter tail is not a prize.
        for (size_t m = 0; m < 3 && data.size() >= 5 * (m + 1); ++m) {
            givenItems[m] = bytes::GetU16(data, 5 * m);
            givenValues[m] = bytes::GetU16(data, 5 * m + 2);
            givenUses[m] = bytes::At(data, 5 * m + 4);
        }
    LoadGifts();
    UpdateScrollRange();
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(this);
}

// Counts come first, then the bag copy, then the given prizes. The copy wipes the lists, so prizes
// added earlier would be lost, and AddGivenGift searches only as far as the counts reach. A page
// of 40 bag slots with two given prizes gets 42 entries, leaving room for both even when the bag
// page is full.
void TDask_WedGift::LoadGifts() {
    std::array<int32_t, 3> givenPage{};
    std::array<int32_t, Pages> givenPerPage{};
    for (size_t m = 0; m < 3; ++m) {
        if (givenItems[m] == 0) continue;
        givenPage[m] = WgPageOfItem(givenItems[m]);
        if (givenPage[m] != 0) ++givenPerPage[static_cast<size_t>(givenPage[m] - 1)];
    }
    const Tzor_Role* role = find<Tzor_Role>();
    for (int32_t p = 1; p <= Pages; ++p) {
        const int32_t slots = role ? std::clamp(role->Page(p).length, 0, BagPage::Slots) : 0;
        // The lists hold 310 entries: what does not fit is not listed.
        entryCounts[static_cast<size_t>(p - 1)] =
            static_cast<int16_t>(std::min(ListCapacity, slots + givenPerPage[static_cast<size_t>(p - 1)]));
    }
    CopyBagPages();
    for (size_t m = 0; m < 3; ++m)
        if (givenItems[m] != 0 && givenPage[m] != 0)
            AddGivenGift(static_cast<int32_t>(m), givenPage[m], givenItems[m], givenValues[m], givenUses[m]);
}

// An entry keeps the index of its bag slot. Empty slots stay as zero entries, and these holes are
// where AddGivenGift puts the given prizes.
void TDask_WedGift::CopyBagPages() {
    const Tzor_Role* role = find<Tzor_Role>();
    for (int32_t p = 1; p <= Pages; ++p) {
        auto& list = pageLists[static_cast<size_t>(p - 1)];
        list.fill(WedGiftEntry{});
        if (!role) continue;
        const BagPage& page = role->Page(p);
        const int32_t n = std::min({page.length, BagPage::Slots, ListCapacity});
        for (int32_t i = 0; i < n; ++i) {
            const InventorySlot& s = page.slots[static_cast<size_t>(i)];
            if (s.item == 0) continue;
            // States 0 and 128 both count as free. A slot in another state is still listed, as
            // locked, and its cell stays blank.
            const bool free = s.state == 0 || s.state == 128;
            list[static_cast<size_t>(i)] = {s.item, s.value, s.uses, s.state, free ? WedGiftEntry::Free : WedGiftEntry::Locked};
        }
    }
}

// Null for a page or entry out of range, including entries beyond the page's count though the list
// has storage for them.
const WedGiftEntry* TDask_WedGift::EntryAt(int32_t page, int32_t entry) const {
    if (page < 1 || page > Pages || entry < 0 || entry >= entryCounts[static_cast<size_t>(page - 1)]) return nullptr;
    return &pageLists[static_cast<size_t>(page - 1)][static_cast<size_t>(entry)];
}

// The cast is allowed because this method is not const, so the list behind the pointer is not
// const either.
WedGiftEntry* TDask_WedGift::MutableEntry(int32_t page, int32_t entry) { return const_cast<WedGiftEntry*>(EntryAt(page, entry)); }

// Puts the prize in the first empty entry of its page and from there into its prize cell. Once the
// player removes it from the cell, the entry turns free and can be picked like a bag item.
void TDask_WedGift::AddGivenGift(int32_t cell, int32_t page, uint16_t item, uint16_t value, uint8_t uses) {
    if (page < 1 || page > Pages) return;
    for (int32_t i = 0; i < entryCounts[static_cast<size_t>(page - 1)]; ++i) {
        WedGiftEntry& e = pageLists[static_cast<size_t>(page - 1)][static_cast<size_t>(i)];
        if (e.item != 0) continue;
        e = {item, value, uses, 0, WedGiftEntry::Unset};
        return PlaceGift(cell, page, i);
    }
}

// The top bit of the state is masked off before the comparison, so 128 counts as 0 and passes,
// while 144 counts as 16 and is refused.
bool TDask_WedGift::IsGiftable(int32_t page, int32_t entry) const {
    const WedGiftEntry* e = EntryAt(page, entry);
    if (!e || e->item == 0 || (e->state & 0x7F) >= 16) return false;
    return !(page == 3 && WgIn(e->item, 47037, 47072));
}

bool TDask_WedGift::IsEntryFree(int32_t page, int32_t entry) const {
    const WedGiftEntry* e = EntryAt(page, entry);
    return e && e->availability == WedGiftEntry::Free;
}

// Fills an empty prize cell from a list entry; an occupied cell is left alone, never swapped. The
// class and number rules are checked only here, so the grid can show an item that is then refused
// with a notice. On refusal the entry keeps its availability: a bag item stays in the grid, a
// given prize stays unset and is not shown.
void TDask_WedGift::PlaceGift(int32_t cell, int32_t page, int32_t entry) {
    if (cell < 0 || cell > 2) return;
    TDask_WedGiftImage& prize = *prizeCells[static_cast<size_t>(cell)];
    if (prize.item != 0) return;
    WedGiftEntry* e = MutableEntry(page, entry);
    if (!e) return;
    prize.page = static_cast<uint8_t>(page);
    const uint8_t cls = WgClassOf(e->item);
    if (cls == 4 || cls == 5 || cls == 8 || cls == 9 || cls == 12 || (page == 3 && e->item == 40386) ||
        WgForbiddenNumber(e->item))
        return orgwin::Notice("此物品不能当奖品"_gbk);
    prize.item = e->item;
    prize.value = e->value;
    prize.uses = e->uses;
    e->availability = WedGiftEntry::Placed;
}

// Finds the entry by its contents, since a prize cell remembers the page but not the index. Among
// identical placed entries the first is freed. The Placed test keeps an equal item still lying in
// the bag from being taken for the prize.
void TDask_WedGift::ReleaseEntry(uint16_t item, uint16_t value, int32_t page, uint8_t uses) {
    if (page < 1 || page > Pages) return;
    for (int32_t i = 0; i < entryCounts[static_cast<size_t>(page - 1)]; ++i) {
        WedGiftEntry& e = pageLists[static_cast<size_t>(page - 1)][static_cast<size_t>(i)];
        if (e.item == item && e.value == value && e.uses == uses && e.availability == WedGiftEntry::Placed) {
            e.availability = WedGiftEntry::Free;
            return;
        }
    }
}

void TDask_WedGift::UpdateScrollRange() {
    for (size_t p = 0; p < Pages; ++p) {
        // Rounds up to whole rows: 42 entries give (42 + 4) / 5 = 9 rows and a maximum of 8, at
        // which the last row stands at the top of the grid. An empty page gets 0.
        const int32_t rows = (entryCounts[p] + 4) / 5;
        scrollMaxima[p] = rows > 0 ? rows - 1 : 0;
    }
    const size_t p = static_cast<size_t>(std::clamp(currentPage, 1, Pages) - 1);
    scrollBar->SetMax(scrollMaxima[p]);
    scrollBar->SetPosition(scrollPositions[p]);
}

void TDask_WedGift::TabClick() {
    currentPage = std::clamp(currentPage, 1, Pages);
    for (int32_t i = 1; i <= Pages; ++i) tabs[static_cast<size_t>(i - 1)]->SetSelected(i == currentPage);
    UpdateScrollRange();
    const size_t p = static_cast<size_t>(currentPage - 1);
    scrollBar->SetRange(0, scrollMaxima[p], scrollPositions[p]);
}

// Stores the position under the current page; the bag cells read it from there, not from the
// scroll bar.
void TDask_WedGift::ScrollChange() {
    const size_t p = static_cast<size_t>(std::clamp(currentPage, 1, Pages) - 1);
    scrollPositions[p] = std::clamp(scrollBar->position, 0, scrollMaxima[p]);
}

// A drop on one of this window's prize cells aims at that cell; a drop anywhere else takes the
// first empty one. With all three filled nothing happens.
void TDask_WedGift::BagCellDrop(TDask_WedImage* source, Tzor_Object* target) {
    if (auto* prize = dynamic_cast<TDask_WedGiftImage*>(target); prize && prize->Parent() == this)
        selectedPrizeCell = static_cast<uint8_t>(prize->id - 1);
    if (!source || source->hidden) return;
    if (selectedPrizeCell != NoPrizeCell) {
        const int32_t cell = selectedPrizeCell;
        // Reset before placing, so that the next drop does not inherit this target.
        selectedPrizeCell = NoPrizeCell;
        return PlaceGift(cell, currentPage, source->Entry());
    }
    for (int32_t i = 0; i < 3; ++i)
        if (prizeCells[static_cast<size_t>(i)]->item == 0) return PlaceGift(i, currentPage, source->Entry());
}

void TDask_WedGift::PrizeCellClicked(TDask_WedGiftImage* cell) {
    if (cell->hidden) return;
    // Must come before Clear, which zeroes the values the entry is found by.
    ReleaseEntry(cell->item, cell->value, cell->page, cell->uses);
    cell->Clear();
}

bool TDask_WedGift::AllPrizeCellsEmpty() const {
    return std::all_of(prizeCells.begin(), prizeCells.end(), [](const TDask_WedGiftImage* c) { return c->item == 0; });
}

// The payload is always 16 bytes: the sub code, then five for each cell holding item, value and
// uses. Empty cells are sent as zeros, so the others keep their positions.
void TDask_WedGift::SendPrizes(uint8_t subCode) {
    std::string payload(1, static_cast<char>(subCode));
    for (const TDask_WedGiftImage* c : prizeCells) {
        bytes::PutU16(payload, c->item);
        bytes::PutU16(payload, c->item == 0 ? 0 : c->value);
        payload.push_back(static_cast<char>(c->item == 0 ? 0 : c->uses));
    }
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendWeddingCommand(payload);
}

void TDask_WedGift::AskNoGifts() {
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    // The answer arrives through a callback, so the window is looked up again instead of captured;
    // if it has gone by then, the answer is ignored.
    ask->AskWithId(0, "确定结婚当天不送任何礼品给来宾？"_gbk, [](bool ok, int32_t) {
        if (auto* w = find<TDask_WedGift>()) w->ConfirmNoGifts(ok);
    });
}

// With no prize chosen the player is asked first, whatever the mode. Mode 1 then sends at once,
// while other modes send only a changed choice.
void TDask_WedGift::OkClick() {
    if (AllPrizeCellsEmpty()) return AskNoGifts();
    if (mode == 1) {
        SendPrizes(3);
        return Close();
    }
    std::array<uint16_t, 3> given = givenItems, chosen{};
    for (size_t i = 0; i < 3; ++i) chosen[i] = prizeCells[i]->item;
    // Sorting makes the comparison ignore which cell holds what: given 5, 0, 7 and chosen 7, 5, 0
    // both become 0, 5, 7, so nothing is sent.
    std::sort(given.begin(), given.end());
    std::sort(chosen.begin(), chosen.end());
    if (given != chosen) SendPrizes(8);
    Close();
}

void TDask_WedGift::CancelClick() {
    if (mode == 1 && AllPrizeCellsEmpty()) return AskNoGifts();
    Close();
}

// Agreeing sends three empty records, as the cells hold nothing at this point; declining brings
// the window back up for another choice.
void TDask_WedGift::ConfirmNoGifts(bool ok) {
    if (ok) {
        SendPrizes(3);
        return Close();
    }
    orgwin::ShowModal(this);
}

// The notice about the cards belongs to mode 1 and appears on every path that ends here,
// cancelling included.
void TDask_WedGift::Close() {
    if (mode == 1)
        orgwin::Notice("收到"_gbk + std::to_string(InvitationCards) + "封喜帖，可以利用「寄喜帖」指令发给亲朋好友"_gbk);
    CloseFormLater(this);
}

void TDask_WedGift::Draw() { Painter().DrawPic(picture, left, top, true); }

void TDask_WedGift::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    // A later record wins the pointer: the current tab over the others, the cells over the tabs.
    for (int32_t i = Pages; i >= 1; --i)
        if (i != currentPage) tabs[static_cast<size_t>(i - 1)]->Update(manager);
    // Clamped because the value is used as an array index.
    tabs[static_cast<size_t>(std::clamp(currentPage, 1, Pages) - 1)]->Update(manager);
    for (TDask_WedImage* cell : bagCells) cell->Update(manager);
    for (TDask_WedGiftImage* cell : prizeCells) cell->Update(manager);
    scrollBar->Update(manager);
    okButton->Update(manager);
    cancelButton->Update(manager);
}
