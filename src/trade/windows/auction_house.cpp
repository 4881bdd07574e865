/*
 * Runs a visit to the auction house: a main window with four channels, a window where bag slots
 * are gathered into a lot, and a pop-up with the player's own lots. OpenAuctionHouse makes one
 * TQuen_SellsHandle for the visit; the main and selection windows read it through find when they
 * draw, and closing the main window destroys it. Bids, prices and quantities are asked through a
 * shared text prompt whose answers arrive later, so the answer handlers look up the handle and
 * windows afresh. The channel of a bid or listing is kept in the handle between question and
 * answer, counted from 0, while the own-lots functions take channels 1 to 4.
 */
#include "trade/windows/auction_house.h"
#include "features/world/pick_actions.h"

#include <cstdio>
#include <cstdlib>

#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "trade/quen_sells.h"
#include "hud/hud_button.h"
#include "itemwin/zor_itemform.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/item_guards.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr uint16_t AhBeltBag = Tzor_ItemForm::BeltBagItem;
// Edges of the clickable query text, all four inclusive. They are used without adding left and
// top, which fits a main window placed at 0,0; Draw and MouseDown share them so that the highlight
// and the click area agree.
constexpr int32_t AhQueryLeft = 113, AhQueryTop = 460, AhQueryRight = 257, AhQueryBottom = 476;

const char* AhPic(const char* plain, const char* simplified) {
    return IsSimplifiedChinese(false) ? simplified : plain;
}

void AhNotice(const std::string& text) { notices::Notice(text, 0); }

std::string AhItemName(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items ? items->NameOf(item) : std::string();
}

// Reads the price as a signed 32-bit number stored low byte first: 10 27 00 00 gives 10000 and FF
// FF FF FF gives -1. Without a table, a record or enough bytes the result is 0; SelectSlot turns
// away only negative prices.
int32_t AhTablePrice(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    if (!items || items->GetItemRecordIndex(item) == 0) return 0;
    const std::string& record = items->GetItemRecord(item);
    if (record.size() < itemrec::Price + 4) return 0;
    // The unsigned view keeps bytes of 0x80 and above from being sign-extended before they are
    // shifted together.
    const auto* p = reinterpret_cast<const unsigned char*>(record.data() + itemrec::Price);
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

std::string AhTrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Builds the 25-byte form that AhParseLotLine takes apart: "Sword" at place 2 becomes the name, 17
// blanks and "  2". The padding counts bytes, so a two-byte GBK character uses two of the 22. A
// longer name is not cut to 22; it pushes the place to the right.
std::string AhLotLine(const AuctionOwnLot& lot) {
    char line[96];
    std::snprintf(line, sizeof line, "%-22s%3s", lot.name.c_str(), std::to_string(lot.position).c_str());
    return line;
}

// A line of 181/32: the name padded to 22 bytes, then the place in three.
AuctionOwnLot AhParseLotLine(const std::string& line) {
    AuctionOwnLot lot;
    // The place is taken from the end, so a 25-byte line is cut at 22. With three bytes or fewer
    // the cut is 0: the name stays empty and the whole line is read as the number. atoi skips the
    // leading blanks and gives 0 where there is no number.
    const size_t cut = line.size() > 3 ? line.size() - 3 : 0;
    lot.name = AhTrimRight(line.substr(0, cut));
    lot.position = std::atoi(line.substr(cut).c_str());
    return lot;
}

// Switching on also moves the focus to the window; switching off leaves the focus alone.
void AhModal(Tzor_GrBasic* w, bool on) {
    auto* m = find<Tzor_MenuHandler>();
    if (!m || !w) return;
    if (on) m->SetFocus(w);
    m->SetModal(on, w);
}

Tzor_TextInputForm* AhInput() { return find<Tzor_TextInputForm>(); }

}  // namespace

// ---- the own-lots pop-up ----

TDask_MySellPop::TDask_MySellPop() {
    SetBounds(270, 410, 250, 180);
    background_ = Painter().FindPic("add012");
    BuildScrollControls();
}

TDask_MySellPop::~TDask_MySellPop() { forget<TDask_MySellPop>(this); }

void TDask_MySellPop::BuildScrollControls() {
    // The base version runs first so that the pictures set below are the ones that stay.
    TDask_PopForm::BuildScrollControls();
    UiPainter& paint = Painter();
    trackPicture = paint.FindPic("cwugon21");
    upButton->picture = paint.FindPic("cwugon22");
    downButton->picture = paint.FindPic("cwugon23");
    thumb->picture = paint.FindPic("cwugon24");
}

int32_t TDask_MySellPop::RowAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < rowsShown; ++i) {
        const int32_t rowTop = top + 26 + RowHeight * i;
        if (x >= left + 12 && x < left + width - 18 && y >= rowTop && y < rowTop + RowHeight) {
            const int32_t index = topIndex + i;
            return index >= 0 && index < static_cast<int32_t>(lines.size()) ? index : -1;
        }
    }
    return -1;
}

void TDask_MySellPop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    for (int32_t i = 0; i < rowsShown; ++i) {
        const int32_t index = topIndex + i;
        if (index < 0 || index >= static_cast<int32_t>(lines.size())) break;
        // The bound check lets headers be shorter than lines; a line without a flag is drawn as an
        // ordinary one.
        const bool header = static_cast<size_t>(index) < headers.size() && headers[static_cast<size_t>(index)];
        // Selection is tested first, so a selected header takes the selection colour.
        const uint16_t colour = index == selected ? 0xFFE0 : header ? 0x07FF : 0xFFFF;
        paint.DrawText(0, left + 12, top + 26 + RowHeight * i, 0, colour, 0, width - 30, 16, lines[static_cast<size_t>(index)], true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_MySellPop::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    // A click outside the rows keeps the earlier selection. Header rows can be selected too, as
    // RowAt does not tell them apart.
    if (const int32_t row = RowAt(x, y); row >= 0) selected = row;
    TDask_PopForm::MouseDown(shift, x, y);
}

// ---- the main window ----

TQuen_SellsMainForm::TQuen_SellsMainForm() {
    SetBounds(0, 0, Width, Height);
    background_ = Painter().FindPic(AhPic("Frm008", "Frm008s"));
    MakeHudButton(this, 760, 17, 16, 20, "cls002", [this] { Close(); });
    static constexpr int32_t BidX[4] = {116, 283, 449, 616}, ListX[4] = {193, 361, 526, 694};
    for (int32_t c = 0; c < 4; ++c) {
        // The channel number is captured by value because the button's action runs long after the
        // loop variable is gone.
        bidButtons[static_cast<size_t>(c)] =
            MakeHudButton(this, BidX[c], 422, 60, 24, AhPic("saf003", "saf003s"), [c] { AuctionAskBid(c); });
        listButtons[static_cast<size_t>(c)] =
            MakeHudButton(this, ListX[c], 422, 60, 24, AhPic("saf004", "saf004s"), [c] { AuctionOpenListing(c); });
    }
    for (int32_t c = 0; c < 4; ++c) {
        auto* cell = new StorageGridCell(this, 2, c, 0);
        cell->SetBounds(168 + 167 * c, 98, StorageGridCell::Size, StorageGridCell::Size);
        // The cell holds no item of its own: it asks the handle each time, so a changed channel
        // shows without further work. The null check matters because Close destroys the handle
        // while the window is still waiting to be freed.
        cell->source = [c](const StorageGridCell&) {
            const auto* sells = find<TQuen_SellsHandle>();
            if (!sells) return StorageCellItem{};
            const AuctionChannel& ch = sells->Channels[static_cast<size_t>(c)];
            return StorageCellItem{ch.ItemNumber, ch.ItemValue, ch.Uses};
        };
        channelCells[static_cast<size_t>(c)] = cell;
    }
    pop = new TDask_MySellPop();
    adopt<TDask_MySellPop>(pop);
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(pop);
    visible = true;
}

// The pop-up is a window of its own: Close frees it with the visit, the window manager at shutdown.
TQuen_SellsMainForm::~TQuen_SellsMainForm() { forget<TQuen_SellsMainForm>(this); }

void TQuen_SellsMainForm::ShowModal() { AhModal(this, true); }

// Ends the whole visit, in an order that matters. The prompt is cancelled while the handle still
// exists, so that an answer handler run by it can still release the selection. The windows go
// through CloseFormLater because this method runs from a button of the window itself. The handle
// is destroyed last and at once.
void TQuen_SellsMainForm::Close() {
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(false, this);
    if (auto* input = AhInput(); input && input->visible) input->Cancel();
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendAuctionClose();
    CloseFormLater(find<TQuen_SellsSelectObjForm>());
    CloseFormLater(pop);
    // Later calls such as UpdateOwnLots test pop, so it must not keep pointing at a window that is
    // due to be freed.
    pop = nullptr;
    CloseFormLater(this);
    if (find<TQuen_SellsHandle>()) destroy<TQuen_SellsHandle>();
}

void TQuen_SellsMainForm::QueryOwnLots(uint32_t now) {
    // The queried flag lets the first request through whatever the tick is. The unsigned
    // difference also stays right when the tick wraps: from 0xFFFFFFFB to 5 is 10.
    if (queried && now - lastQuery <= QueryPauseMs) return;
    queried = true;
    lastQuery = now;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMiscRequest(19, 0, 0, {});
}

bool TQuen_SellsMainForm::OwnLotsShowing() const { return pop && pop->visible; }

// Gives the index of the queued entry with this name, but only if exactly one matches: in a queue
// A, B, A the name B gives 1 and A gives 0. A single match at index 0 gives 0 as well, and
// UpdateOwnLots then just counts the lot down.
int32_t TQuen_SellsMainForm::FindQueuedLot(uint8_t channel, const std::string& name) const {
    const auto* sells = find<TQuen_SellsHandle>();
    if (!sells || channel < 1 || channel > 4) return 0;
    const AuctionChannel& c = sells->Channels[channel - 1u];
    int32_t found = 0, hits = 0;
    for (size_t i = 0; i < c.ExtraItems.size(); ++i)
        if (c.ExtraItems[i].item != 0 && c.ExtraItems[i].name == name) {
            found = static_cast<int32_t>(i);
            ++hits;
        }
    return hits == 1 ? found : 0;
}

// Brings the stored places up to date without asking the server again. With a name, the first lot
// so named goes to place 1, unless it is already at 0. With an empty name the channel has moved on
// and its lots are all advanced.
void TQuen_SellsMainForm::UpdateOwnLots(uint8_t channel, const std::string& name) {
    if (channel < 1 || channel > 4) return;
    std::vector<AuctionOwnLot>& lots = ownLots[channel - 1u];
    if (lots.empty()) return;
    if (!name.empty()) {
        for (AuctionOwnLot& lot : lots)
            if (lot.name == name) {
                if (lot.position != 0) lot.position = 1;
                break;
            }
    } else {
        std::vector<AuctionOwnLot> kept;
        for (AuctionOwnLot lot : lots) {
            // Places 2 to 6 are matched against the channel's queue, which corrects a place that
            // has drifted; the others, and names not found exactly once, drop by one. So 7 becomes
            // 6, 1 becomes 0 and stays listed, and 0 becomes -1 and is removed.
            const int32_t queued = lot.position >= 2 && lot.position <= 6 ? FindQueuedLot(channel, lot.name) : 0;
            lot.position = queued > 0 ? queued : lot.position - 1;
            if (lot.position >= 0) kept.push_back(std::move(lot));
        }
        lots = std::move(kept);
    }
    // The lines are rebuilt before the count is set, so the pop-up's count fits its new lines.
    // Unlike ShowOwnLots this does not open a hidden pop-up.
    BuildOwnLotsList();
    if (pop) pop->SetItemCount(static_cast<int32_t>(combined.size()));
}

// Replaces the lots of all four channels; an empty list clears its channel. The order of the lines
// is kept.
void TQuen_SellsMainForm::FillOwnLots(const std::array<std::vector<std::string>, 4>& lists) {
    for (size_t c = 0; c < lists.size(); ++c) {
        ownLots[c].clear();
        for (const std::string& line : lists[c]) ownLots[c].push_back(AhParseLotLine(line));
    }
    ShowOwnLots();
}

// Flattens the four lists into one, with a header line before each channel that has lots. With two
// lots in the first channel and one in the third there are five lines, and headerIndex is 0, -1,
// 3, -1. The local headers must grow in step with combined, one flag per line.
void TQuen_SellsMainForm::BuildOwnLotsList() {
    static const std::array<std::string, 4> Names = {"一"_gbk, "二"_gbk, "三"_gbk, "四"_gbk};
    combined.clear();
    std::vector<bool> headers;
    headerIndex.fill(-1);
    for (size_t c = 0; c < ownLots.size(); ++c) {
        if (ownLots[c].empty()) continue;
        headerIndex[c] = static_cast<int32_t>(combined.size());
        char header[96];
        // Padding to 21 bytes plus the four-byte heading makes 25, the width of a lot line, so
        // both columns line up.
        std::snprintf(header, sizeof header, "%-21s", ("第"_gbk + Names[c] + "频道"_gbk).c_str());
        combined.push_back(header + "顺位"_gbk);
        headers.push_back(true);
        for (const AuctionOwnLot& lot : ownLots[c]) {
            combined.push_back(AhLotLine(lot));
            headers.push_back(false);
        }
    }
    if (pop) {
        // The pop-up gets a copy because combined is still needed for the item count.
        pop->lines = combined;
        pop->headers = std::move(headers);
    }
}

void TQuen_SellsMainForm::ShowOwnLots() {
    BuildOwnLotsList();
    if (!pop) return;
    pop->SetItemCount(static_cast<int32_t>(combined.size()));
    pop->Popup(270, 410);
}

void TQuen_SellsMainForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    const auto* sells = find<TQuen_SellsHandle>();
    if (sells) {
        for (int32_t c = 0; c < 4; ++c) {
            const AuctionChannel& ch = sells->Channels[static_cast<size_t>(c)];
            paint.DrawText(0, 113 + 167 * c, 162, 1, 0xFFFF, 0, 182, 16, ch.ItemName, true);
            paint.DrawText(0, 132 + 168 * c, 187, 0, 31, 0, 160, 16, std::to_string(ch.OfferFlag), true);
            paint.DrawText(0, 123 + 170 * c, 213, 0, 0xFFFF, 0, 160, 16, ch.LeaderName, true);
            paint.DrawText(0, 150 + 165 * c, 238, 0, 0xF800, 0, 160, 16, std::to_string(ch.Counter), true);
            const std::string price = std::to_string(ch.Price);
            // Right-aligns the price by moving the start 8 pixels left per digit: in the first
            // channel 12500 starts at 218 and 900 at 234.
            paint.DrawText(0, 258 + 167 * c - 8 * static_cast<int32_t>(price.size()), 262, 0, 0xFFE0, 0, 160, 16, price, true);
            // Draws the first five queue entries, so ExtraItems must hold at least that many, even
            // when they are empty.
            for (int32_t q = 0; q < 5; ++q)
                paint.DrawText(0, 113 + 167 * c, 287 + 25 * q, 0, 0xFFFF, 0, 160, 16,
                               ch.ExtraItems[static_cast<size_t>(q)].name, true);
        }
    }
    const auto* m = find<Tzor_MenuHandler>();
    const bool over = m && m->pointerX >= AhQueryLeft && m->pointerX <= AhQueryRight && m->pointerY >= AhQueryTop &&
                      m->pointerY <= AhQueryBottom;
    paint.DrawText(0, AhQueryLeft, AhQueryTop, 0, over ? 0xF800 : 0xFFE0, 0, 200, 16, "查询自拍物品的顺位"_gbk, true);
}

void TQuen_SellsMainForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TQuen_SellsMainForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (x >= AhQueryLeft && x <= AhQueryRight && y >= AhQueryTop && y <= AhQueryBottom) QueryOwnLots(FrameTick);
}

// ---- the lot selection window ----

TQuen_SellsSelectObjForm::TQuen_SellsSelectObjForm() {
    SetBounds(100, 30, Width, Height);
    background_ = Painter().FindPic("ivt001");
    StorageGrid::Layout layout;
    layout.tabX = 16, layout.tabY = 187, layout.cellX = 66, layout.cellY = 210, layout.barX = 269, layout.barY = 205;
    layout.simplifiedTabs = IsSimplifiedChinese(false);
    grid.Build(*this, layout, [this](int32_t page, int32_t slot, bool right) { CellClicked(page, slot, right); });
    // The bag side shows only what may still go into a lot.
    for (StorageGridCell* cell : grid.cells)
        cell->source = [this](const StorageGridCell& self) {
            const auto* role = find<Tzor_Role>();
            const int32_t slot = grid.rows.SlotOf(self.column, self.row);
            if (!role || !TQuen_SellsHandle::IsSlotListable(*role, grid.rows.page, slot)) return StorageCellItem{};
            const InventorySlot& s = role->Page(grid.rows.page).slots[static_cast<size_t>(slot)];
            return StorageCellItem{s.item, s.value, s.uses};
        };
    for (int32_t c = 0; c < TQuen_SellsHandle::PickColumns; ++c)
        for (int32_t r = 0; r < TQuen_SellsHandle::PickRows; ++r) {
            auto* cell = new StorageGridCell(this, 1, c, r);
            cell->SetBounds(320 + 40 * c, 80 + 40 * r, StorageGridCell::Size, StorageGridCell::Size);
            // Picks are numbered down each column, so the second column starts at PickRows.
            // Drawing and pressing use the same index, which keeps a press on the pick that is
            // shown there.
            const int32_t index = c * TQuen_SellsHandle::PickRows + r;
            cell->source = [index](const StorageGridCell&) {
                const auto* sells = find<TQuen_SellsHandle>();
                if (!sells) return StorageCellItem{};
                const AuctionPick& p = sells->selection[static_cast<size_t>(index)];
                return StorageCellItem{p.item, p.value, p.uses};
            };
            cell->onPress = [this, index](StorageGridCell&, bool) { PickPressed(index); };
            pickCells.push_back(cell);
        }
    MakeHudButton(this, 484, 38, 16, 20, "cls002", [this] { ClosePressed(); });
    okButton = MakeHudButton(this, 333, 342, 56, 30, "saf001", [this] { OkPressed(); });
    MakeHudButton(this, 405, 342, 56, 30, "saf002", [this] { ClearPressed(); });
    visible = true;
}

TQuen_SellsSelectObjForm::~TQuen_SellsSelectObjForm() { forget<TQuen_SellsSelectObjForm>(this); }

// A right click asks for a quantity; any other click offers just this slot, and does nothing once
// the lot is full.
void TQuen_SellsSelectObjForm::CellClicked(int32_t page, int32_t slot, bool right) {
    const auto* sells = find<TQuen_SellsHandle>();
    if (!sells) return;
    if (right) return AskQuantity(page, slot);
    if (sells->selectedCount < TQuen_SellsHandle::Picks) SelectSlot(page, slot);
}

// Offers one bag slot to the lot after checking it. QuantityEntered also calls this for each slot,
// so a slot that changed while the prompt was open is checked again.
void TQuen_SellsSelectObjForm::SelectSlot(int32_t page, int32_t slot) {
    auto* sells = find<TQuen_SellsHandle>();
    auto* role = find<Tzor_Role>();
    if (!sells || !role || !TQuen_SellsHandle::IsSlotListable(*role, page, slot)) return;
    InventorySlot& s = role->Page(page).slots[static_cast<size_t>(slot)];
    if (page == 3 && s.item == AhBeltBag && role->HasBeltItems()) return AhNotice("请先卸下霹雳腰包上的东西"_gbk);
    if (!IsItemMovable(s.item, itemguard::Strict)) return AhNotice("此物品不可拍卖"_gbk);
    const bool sameBatch = sells->IsSameAsBatch(s.item, s.value, s.uses);
    // The order of the tests decides which refusal the player meets: on pages 1 and 2 price and
    // batch come before the activated-item test, on the others after it. Page 3 has no price test,
    // and a negative price ends without a notice.
    if (page == 1 || page == 2) {
        if (AhTablePrice(s.item) < 0) return;
        if (!sameBatch) return AhNotice("同一批之拍卖物品必须完全相同"_gbk);
        if (RefuseActivatedItem(s.item, s.value, s.uses)) return;
    } else {
        if (RefuseActivatedItem(s.item, s.value, s.uses)) return;
        if (page == 4 && AhTablePrice(s.item) < 0) return;
        if (!sameBatch) return AhNotice("同一批之拍卖物品必须完全相同"_gbk);
    }
    // The bag slot is marked only after the lot has taken the item; the other way round, a refused
    // item would leave its slot marked with no pick to match.
    if (!sells->AddSelection(s.item, s.value, s.uses)) return;
    s.state = TQuen_SellsHandle::Offered;
}

void TQuen_SellsSelectObjForm::AskQuantity(int32_t page, int32_t slot) {
    auto* sells = find<TQuen_SellsHandle>();
    auto* role = find<Tzor_Role>();
    if (!sells || !role || page < 1 || page > 4 || slot < 0 || slot >= BagPage::Slots) return;
    const InventorySlot& s = role->Page(page).slots[static_cast<size_t>(slot)];
    if (s.item == 0) return;
    // Kept in the window because the answer comes later. They must be set before
    // CollectMatchingSlots, which compares the bag with them.
    askedItem = s.item, askedValue = s.value, askedUses = s.uses, askedPage = page;
    if (page == 3 && s.item == AhBeltBag && role->HasBeltItems()) return AhNotice("请先卸下霹雳腰包上的东西"_gbk);
    if (!IsItemMovable(s.item, itemguard::Strict)) return AhNotice("此物品不可拍卖"_gbk);
    CollectMatchingSlots(page);
    // Past this point there is at least one free pick and one matching slot, so the range offered
    // is never empty.
    if (sells->selectedCount >= TQuen_SellsHandle::Picks || matching.empty()) return;
    // With 7 matching slots and 4 free picks the prompt offers 1..4.
    largest = std::min(static_cast<int32_t>(matching.size()), TQuen_SellsHandle::Picks - sells->selectedCount);
    // The callback captures nothing and finds the window again, so an answer that comes after the
    // window is gone is dropped.
    if (auto* input = AhInput())
        input->AskNumber("请输入要拍卖"_gbk + AhItemName(s.item) + "的数量"_gbk + "(1.." + std::to_string(largest) + ")", 0,
                         [](bool ok, int32_t n) {
                             if (auto* w = find<TQuen_SellsSelectObjForm>()) w->QuantityEntered(ok, n);
                         });
}

// Collects 0-based slots in rising order whose item, value and uses all equal those asked about.
// It stops at the size of a full lot; the picks already taken are allowed for in AskQuantity.
void TQuen_SellsSelectObjForm::CollectMatchingSlots(int32_t page) {
    matching.clear();
    const auto* role = find<Tzor_Role>();
    if (!role || page < 1 || page > 4) return;
    const BagPage& p = role->Page(page);
    // Only slots the lot may still take: a busy slot (a basket, the shortcut bar, another lot) keeps its state.
    for (int32_t i = 0; i < BagPage::Slots && matching.size() < TQuen_SellsHandle::Picks; ++i) {
        const InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (s.item == askedItem && s.value == askedValue && s.uses == askedUses &&
            TQuen_SellsHandle::IsSlotListable(*role, page, i))
            matching.push_back(i);
    }
}

void TQuen_SellsSelectObjForm::QuantityEntered(bool ok, int32_t quantity) {
    // The prompt ended the modal state: the selection window is modal again while it is open.
    if (visible) AhModal(this, true);
    if (!ok) return;
    // Caps an answer above the offered range; zero or a negative number makes the loop do nothing.
    const int32_t n = std::min(quantity, largest);
    for (int32_t k = 0; k < n && k < static_cast<int32_t>(matching.size()); ++k)
        SelectSlot(askedPage, matching[static_cast<size_t>(k)]);
}

void TQuen_SellsSelectObjForm::PickPressed(int32_t index) {
    if (auto* sells = find<TQuen_SellsHandle>()) sells->FreePick(index);
}

// Hides the window and asks for the price; the selection stays in the handle until
// AuctionListingPriceEntered sells or releases it. An empty selection is not stopped here but
// there, by its lot count of 0.
void TQuen_SellsSelectObjForm::OkPressed() {
    SetVisible(false);
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(false, this);
    if (auto* input = AhInput()) input->AskNumber("请输入拍卖金额"_gbk, 0, AuctionListingPriceEntered);
}

void TQuen_SellsSelectObjForm::ClearPressed() {
    if (auto* sells = find<TQuen_SellsHandle>()) sells->ReleaseSelection();
}

// Gives up its own modal state before the main window takes it over, then returns the picks, so
// leaving this way offers nothing.
void TQuen_SellsSelectObjForm::ClosePressed() {
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(false, this);
    SetVisible(false);
    if (auto* main = find<TQuen_SellsMainForm>()) main->ShowModal();
    ClearPressed();
}

void TQuen_SellsSelectObjForm::Draw() { Painter().DrawPic(background_, left, top, true); }

// ---- the visit ----

void OpenAuctionHouse() {
    // An existing handle means a visit is under way, so a second call sends nothing. The handle is
    // made before the window because the window's cells and drawing read from it.
    if (find<TQuen_SellsHandle>()) return;
    make<TQuen_SellsHandle>();
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendAuctionOpen();
    FormInstance<TQuen_SellsMainForm>().ShowModal();
}

void CloseAuctionHouse() {
    // The window's Close also destroys the handle; the line below covers a handle that has no
    // window.
    if (auto* main = find<TQuen_SellsMainForm>()) return main->Close();
    if (find<TQuen_SellsHandle>()) destroy<TQuen_SellsHandle>();
}

bool AuctionHouseOpen() { return find<TQuen_SellsMainForm>() != nullptr; }

void AuctionAskBid(int32_t channel) {
    auto* sells = find<TQuen_SellsHandle>();
    if (!sells || channel < 0 || channel > 3) return;
    // Stored for AuctionBidEntered, which gets only the amount.
    sells->channel = static_cast<uint8_t>(channel);
    if (sells->Channels[static_cast<size_t>(channel)].ItemNumber == 0) return;
    if (auto* input = AhInput()) input->AskNumber("请输入金额"_gbk, 0, AuctionBidEntered);
}

void AuctionBidEntered(bool ok, int32_t amount) {
    const auto* sells = find<TQuen_SellsHandle>();
    if (!ok || !sells) return;
    // A negative amount is treated as 0 before the comparison. The channel is passed on counted
    // from 0, whereas the sell request is given channel + 1.
    const int32_t bid = amount < 0 ? 0 : amount;
    if (!sells->BidHighEnough(sells->channel, bid)) return AhNotice("您的喊价太低了"_gbk);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendAuctionBid(sells->channel, bid);
}

void AuctionOpenListing(int32_t channel) {
    auto* sells = find<TQuen_SellsHandle>();
    if (!sells || channel < 0 || channel > 3) return;
    // The main window lets go of the modal state before the selection window takes it, and
    // AuctionListingPriceEntered or ClosePressed gives it back.
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(false, find<TQuen_SellsMainForm>());
    auto& select = FormInstance<TQuen_SellsSelectObjForm>();
    sells->channel = static_cast<uint8_t>(channel);
    // The bag may have changed since the window was last shown, so its rows are worked out again.
    select.grid.RefreshRows();
    AhModal(&select, true);
}

void AuctionListingPriceEntered(bool ok, int32_t price) {
    auto* sells = find<TQuen_SellsHandle>();
    if (!sells) return;
    // Comes before the checks so that the main window is modal again whichever way the answer
    // ends.
    if (auto* main = find<TQuen_SellsMainForm>()) main->ShowModal();
    if (!ok) return sells->ReleaseSelection();
    // Accepts 1 up to AskingLimit - 1. A cancelled prompt or a refused price releases the
    // selection, and the player has to pick the items again.
    if (price <= 0 || price >= TQuen_SellsHandle::AskingLimit) {
        AhNotice("数目不能太大或零"_gbk);
        return sells->ReleaseSelection();
    }
    const AuctionLot lot = sells->TakeLot();
    if (lot.count == 0) return;
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendAuctionSell(static_cast<uint8_t>(sells->channel + 1), {lot.item.item, lot.item.value, lot.item.uses},
                                lot.count, price);
}

void AskAuctionSearch(const std::string& prompt) {
    // Only one such prompt may be open; a second request leaves the first and its text untouched.
    if (find<TDask_TextInputForm>()) return;
    TDask_TextInputForm::Open(4).AskText(prompt, AuctionSearchEntered);
}

void AuctionSearchEntered(bool ok, const std::string& text) {
    if (!ok || text.empty()) return;
    auto* sender = find<Tzor_MsgSender>();
    std::string trimmed = AhTrimRight(text);
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(trimmed.begin());
    uint16_t item = 0;
    // The trimmed copy serves this test alone, so " 0 " counts as "0". It skips the look-up and
    // still sends a request, with item number 0.
    if (trimmed != "0") {
        const auto* items = find<Tzor_ItemTable>();
        const int32_t row = items ? pick::FindFirstItemByName(*items, text) : -1;
        // A missing item table also gives row -1 and ends here with the same notice.
        if (row < 0) return AhNotice("无此物品"_gbk);
        const uint8_t c = items->ClassAt(row);
        if (c == 4 || c == 5 || c == 8 || c == 9 || c == 12) return AhNotice("所查询的物品是不可拍卖的"_gbk);
        item = items->ItemNumberAt(row);
    }
    // The item number goes out as two bytes, low byte first: 0x1234 is sent as 34 12. The braces
    // build the string from two characters, so item 0 is sent as two zero bytes and not as an
    // empty string.
    if (sender) sender->SendMiscRequest(17, 0, 0, std::string{static_cast<char>(item & 0xFF), static_cast<char>(item >> 8)});
    // The names looked up are offered again the next time; cancelling ("0") is not a name.
    if (item != 0) pick::RememberLookUpItem(text);
}
