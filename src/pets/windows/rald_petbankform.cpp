/*
 * Moves items between the player's live bag and a working copy of the pet's pack, one drop at a
 * time. A drop reaches CellDropped, which turns the cell and scroll position into a bag slot or
 * pack entry for PutIn or TakeOut. These change the copy, the bag, both weights and the move lists
 * together. OkClick sends the net result from those lists, while UndoMoves uses them to put the
 * bag back. Update refreshes the pet, redraws the window and steps the pet's animation each frame.
 */
#include "pets/windows/rald_petbankform.h"

#include <algorithm>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "pets/windows/pet_figure_offsets.h"
#include "pets/windows/rald_inputeditform.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_image.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint8_t Warning = 2, Plain = 0;

// Null when the manager, the own character or its pet is absent, so callers test the result first.
Tfyx_Pet* OwnCompanion() {
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->pet.get() : nullptr;
}

int32_t WeightOf(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->WeightOf(item) : 0;
}

uint8_t TradeClassOf(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return 0;
    const int32_t row = table->GetItemRecordIndex(item);
    return row > 0 ? table->ClassAt(row) : 0;
}

bool In(uint16_t item, uint16_t first, uint16_t last) { return item >= first && item <= last; }

const char* Pick(const char* simplified, const char* other) { return IsSimplifiedChinese(false) ? simplified : other; }

Tzor_ScrollBar* MakeScrollBar(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* up,
                              const char* down, const char* thumb, int32_t trackLength) {
    auto* bar = new Tzor_ScrollBar(parent);
    UiPainter& paint = Painter();
    bar->SetBounds(x, y, w, h);
    bar->upPressedPicture = paint.FindPic(up);
    bar->downPressedPicture = paint.FindPic(down);
    bar->thumbPicture = paint.FindPic(thumb);
    bar->lineStep = 1;
    bar->pageStep = 4;
    bar->buttonWidth = 18;
    bar->buttonHeight = 20;
    bar->trackWidth = 10;
    bar->trackLength = trackLength;
    bar->thumbWidth = 24;
    bar->thumbHeight = 20;
    bar->visible = bar->enabled = true;
    return bar;
}

}  // namespace

// The scroll bars are made before the range calls at the end, which skip a missing bar without a
// word and would leave it with no range.
Trald_PetBankForm::Trald_PetBankForm() {
    SetBounds(100, 30, 549, 435);
    UiPainter& paint = Painter();
    background_ = paint.FindPic("ivt001");
    packArt_ = paint.FindPic("pad023");
    trackArt_ = paint.FindPic("seaf05");
    moneyArt_ = paint.FindPic("pad024");
    moneyMark_ = paint.FindPic("seaf18");
    MakeHudButton(this, 484, 38, 16, 20, "cls002", [this] { CloseClick(); });
    MakeHudButton(this, 333, 342, 56, 30, "saf001", [this] { OkClick(); });
    MakeHudButton(this, 405, 342, 56, 30, "saf002", [this] { CancelClick(); });
    static const char* const Plainer[4] = {"tab001", "tab002", "tab003", "tab004"};
    static const char* const Simpler[4] = {"tab001s", "tab002s", "tab003s", "tab004s"};
    for (int32_t n = 1; n <= 4; ++n) {
        auto* tab = MakeHudButton<Tzor_TabButton>(this, 50 * n + 16, 187, 56, 20,
                                                  Pick(Simpler[n - 1], Plainer[n - 1]));
        tab->id = n;
        // n is captured by value; a reference would point at a loop variable that is gone when the
        // tab is clicked.
        tab->OnClick = [this, n] {
            currentTab = n;
            TabClick();
        };
        tabs[static_cast<size_t>(n - 1)] = tab;
    }
    const auto dropped = [this](Tzor_Image* cell, Tzor_Object* target) { CellDropped(cell, target); };
    for (int32_t r = 0; r < BagRows; ++r)
        for (int32_t c = 0; c < BagColumns; ++c) {
            auto* cell = new Tfyx_PetItemImage(this, BagCellKind, c, r);
            cell->SetBounds(66 + 40 * c, 210 + 40 * r, Tfyx_PetItemImage::Size, Tfyx_PetItemImage::Size);
            cell->OnDrop = dropped;
            bagCells.push_back(cell);
        }
    // A pack cell's column picks the block of the grid and its row the entry, unlike the bag,
    // where both combine into one slot number.
    for (int32_t r = 0; r < PackRows; ++r)
        for (int32_t c = 0; c < PackColumns; ++c) {
            auto* cell = new Tfyx_PetItemImage(this, PackCellKind, c, r);
            cell->gridFlag = 1;
            cell->SetBounds(320 + 40 * c, 80 + 40 * r, Tfyx_PetItemImage::Size, Tfyx_PetItemImage::Size);
            cell->OnDrop = dropped;
            packCells.push_back(cell);
        }
    bagScroll = MakeScrollBar(this, 269, 205, 26, 166, "scr001", "scr002", "scr003", 110);
    bagScroll->OnChange = [this] { BagScrollChange(); };
    packScroll = MakeScrollBar(this, 480, 66, 20, 262, "seaf02", "seaf03", "seaf04", 222);
    packScroll->OnChange = [this] { PackScrollChange(); };
    visible = true;

    currentTab = 1;
    tabs[0]->SetSelected(true);
    tabTopRow = {};
    UpdateBagScrollRanges();
    ResetPackScroll();
    // Read once at opening. After that AddToPack and TakeOut keep the figure current by
    // subtracting and adding item weights.
    if (const auto* role = find<Tzor_Role>()) carriedWeight = role->GetCarriedWeight();
    Reset();
}

// Close has already unregistered the window, so this acts only when it is deleted some other way.
// The test keeps it from unregistering a newer window.
Trald_PetBankForm::~Trald_PetBankForm() {
    if (find<Trald_PetBankForm>() == this) forget<Trald_PetBankForm>(this);
}

Trald_PetBankForm& Trald_PetBankForm::OpenInstance() {
    auto* w = find<Trald_PetBankForm>();
    if (!w) {
        w = new Trald_PetBankForm;
        adopt<Trald_PetBankForm>(w);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetFormVisible(w, true);
    return *w;
}

// Drops the move lists without undoing them, so it suits a fresh window. Called after drops, it
// would leave the bag changed with nothing left to send or undo.
void Trald_PetBankForm::Reset() {
    pack.Clear();
    putList.clear();
    takeList.clear();
    packCount = 0;
    turn = 5;
    lastTick = FrameTick;
    interval = 150;
    figure = 0;
    frame = 0;
    withdraw = false;
    store = true;
    LoadPack();
    TakeFocusBack();
}

void Trald_PetBankForm::TakeFocusBack() {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

// Copies the store entry by entry, so drops change the window's pack and not the store behind it.
// Count and load restart from 0, which keeps them in step with the cells.
void Trald_PetBankForm::LoadPack() {
    const PetPackGrid& source = ThePetItemStore().store;
    packCount = 0;
    packLoad = 0;
    for (size_t b = 0; b < PetPackGrid::BlockCount; ++b)
        for (size_t e = 0; e < PetPackGrid::EntryCount; ++e) {
            const Rfyx_ItemType& from = source.cells[b][e];
            Rfyx_ItemType& to = pack.cells[b][e];
            to = {};
            to.item = from.item;
            to.value = from.value;
            to.uses = from.uses;
            to.state = from.state;
            if (to.Empty()) continue;
            ++packCount;
            packLoad += WeightOf(to.item);
        }
}

// The last position puts a page's final row at the top: 23 slots make (23 + 4) / 5 = 5 rows, so
// position 4. Without a role the limit is 0.
void Trald_PetBankForm::UpdateBagScrollRanges() {
    const auto* role = find<Tzor_Role>();
    for (int32_t page = 1; page <= 4; ++page)
        tabLastTopRow[static_cast<size_t>(page - 1)] = LastTopRow(role ? role->Page(page).length : 0);
    const size_t t = static_cast<size_t>(std::clamp(currentTab, 1, 4) - 1);
    if (bagScroll) bagScroll->SetRange(0, tabLastTopRow[t], tabTopRow[t]);
}

// Each tab keeps its own top row, which the range call puts back into the bar; the pack returns to
// its first row.
void Trald_PetBankForm::TabClick() {
    currentTab = std::clamp(currentTab, 1, 4);
    for (int32_t n = 1; n <= 4; ++n) tabs[static_cast<size_t>(n - 1)]->SetSelected(n == currentTab);
    UpdateBagScrollRanges();
    ResetPackScroll();
}

void Trald_PetBankForm::BagScrollChange() {
    tabTopRow[static_cast<size_t>(std::clamp(currentTab, 1, 4) - 1)] = bagScroll->position;
}

// At top row 19 the six visible rows show entries 19 to 24, so four columns of 25 entries make up
// the 100 of PackCapacity.
void Trald_PetBankForm::PackScrollChange() { packTopRow = std::clamp(packScroll->position, 0, PackLastTopRow); }

void Trald_PetBankForm::ResetPackScroll() {
    packTopRow = 0;
    if (packScroll) packScroll->SetRange(0, PackLastTopRow, 0);
}

void Trald_PetBankForm::CellDropped(Tzor_Image* image, Tzor_Object*) {
    const auto* cell = dynamic_cast<const Tfyx_PetItemImage*>(image);
    if (!cell) return;
    if (cell->cellKind == BagCellKind) {
        const int32_t t = std::clamp(currentTab, 1, 4);
        // With the page scrolled to row 2, the cell at row 1, column 3 stands for slot (2 + 1) * 5
        // + 3 = 18.
        PutIn(t, (tabTopRow[static_cast<size_t>(t - 1)] + cell->row) * BagColumns + cell->column);
    } else if (cell->cellKind == PackCellKind) {
        TakeOut(cell->column, packTopRow + cell->row);
    }
}

// All checks run before anything changes, so a refused drop leaves bag, pack and lists as they
// were. The pet's state is tested first, then the item, then room and weight.
void Trald_PetBankForm::PutIn(int32_t page, int32_t slot) {
    auto* role = find<Tzor_Role>();
    if (!role || page < 1 || page > 4 || slot < 0 || slot >= BagPage::Slots) return;
    const InventorySlot s = role->Slot(page, slot);
    // A slot another window has marked is not the bag's to give: moving it would leave the mark behind
    // and take an unmarked twin instead.
    if (s.item == 0 || s.Code() != 0) return;
    const PetRecord* pet = role->CurrentPet();
    const int32_t maxLoad = role->GetPetMaxLoad();
    std::string refusal;
    // Once the load has reached the limit this refuses even an item that weighs nothing. The check
    // that includes the item's own weight comes further down.
    if (maxLoad <= packLoad) refusal = "宠物无足够负重！"_gbk;
    else if (pet && pet->sick == 1) refusal = "宠物生病了无法帮你背负物品！"_gbk;
    else if (pet && pet->fatigue > 200) refusal = "宠物太累了无法帮你背负物品！"_gbk;
    else if (pet && pet->mood == 4) refusal = "宠物难过中无法帮你背负物品！"_gbk;
    if (!refusal.empty()) return notices::Notice(refusal, Warning);

    // From page 3 the backpack item enters only an empty pack. TakeOut is the counterpart: it
    // releases that item only when it is the last one.
    if (page == 3 && s.item == PetBackpackItem && packCount > 0)
        refusal = "放入宠物背包失败,请先清空宠物身上其他物品"_gbk;
    else if (page == 3 && (s.item == 48012 || s.item == 48013 || s.item == 48015))
        refusal = "此物品不可存放"_gbk;
    else if (page == 3 && s.item == 40943 && role->HasBeltItems())
        refusal = "请先卸下霹雳腰包上的东西"_gbk;
    else if (!IsItemAuctionable(s.item, 0))
        refusal = "此物品不可存放"_gbk;
    else if (IsUnstorable(s.item))
        refusal = "此物品不可储存"_gbk;
    if (!refusal.empty()) return notices::Notice(refusal, Plain);
    if (packCount >= PackCapacity) return;
    if (IsSecretManual(s.item)) return notices::Notice("秘笈手札只能存放于书柜"_gbk, Plain);
    // An exact fit passes: with a limit of 100 and a load of 90, a weight of 10 is taken and 11 is
    // refused.
    if (maxLoad < WeightOf(s.item) + packLoad) return notices::Notice("宠物负重量不足"_gbk, Warning);
    if (Tzor_Role::Host().RefuseActivatedItem(s.item, s.value, s.uses)) return;
    AddToPack(s.item, s.value, s.uses, 0);
    role->RemoveItem(s.item, s.value, 0, s.uses);
}

// Pack, putList, weights and count change in one step. carriedWeight loses the same w that
// packLoad gains, so the two together stay constant.
void Trald_PetBankForm::AddToPack(uint16_t item, uint16_t value, uint8_t uses, uint8_t state) {
    Rfyx_ItemType* to = pack.FirstEmpty();
    if (!to) return;
    Rfyx_ItemType e;
    e.item = item;
    e.value = value;
    e.uses = uses;
    e.state = state;
    putList.push_back(e);
    *to = e;
    const int32_t w = WeightOf(item);
    packLoad += w;
    carriedWeight -= w;
    ++packCount;
}

void Trald_PetBankForm::TakeOut(int32_t block, int32_t entry) {
    auto* role = find<Tzor_Role>();
    Rfyx_ItemType* e = pack.At(block, entry);
    if (!role || !e || e->Empty()) return;
    if (packCount > 1 && e->item == PetBackpackItem) {
        notices::Notice("取下宠物背包失败,请先清空宠物身上其他物品"_gbk, Warning);
        // Closing here also undoes the earlier drops. The return must follow at once, as e points
        // into a window that may already be deleted.
        CloseClick();
        return;
    }
    if (role->CountAllItems() >= 300) return notices::Notice("空间不足"_gbk, Warning);
    const int32_t w = WeightOf(e->item);
    if (role->GetMaxLoad() < w + carriedWeight) return notices::Notice("玩家负重量不足"_gbk, Warning);
    // The count is lowered before the item moves. Should it fall below 0, it is set back to 0 and
    // the entry stays where it is.
    if (--packCount < 0) {
        packCount = 0;
        return;
    }
    packLoad -= w;
    carriedWeight += w;
    // AddItem and takeList read the entry before it is blanked below; blanking it earlier would
    // hand over an empty item.
    role->AddItem(e->item, e->value, 0, e->uses);
    takeList.push_back(*e);
    *e = {};
}

// One entry cancels at most one partner: puts A, A against one take A blank the first put and the
// take, and leave one put. The lists keep their length, so readers must skip blanked entries.
void Trald_PetBankForm::CancelPairs(std::vector<Rfyx_ItemType>& puts, std::vector<Rfyx_ItemType>& takes) {
    for (Rfyx_ItemType& t : takes) {
        if (t.Empty()) continue;
        // state is left out of the match, since PutIn writes 0 there while a taken entry keeps the
        // state it had.
        for (Rfyx_ItemType& p : puts)
            if (!p.Empty() && p.item == t.item && p.value == t.value && p.uses == t.uses) {
                p.item = 0;
                t.item = 0;
                break;
            }
    }
}

std::string Trald_PetBankForm::EntriesText(const std::vector<Rfyx_ItemType>& list) {
    std::string out;
    for (const Rfyx_ItemType& e : list)
        if (!e.Empty()) out += PackPetWireItem({e.item, e.value, e.uses});
    return out;
}

// Without moves the window just closes. If the pairs cancel completely, both texts are empty and
// nothing is sent either.
void Trald_PetBankForm::OkClick() {
    if (putList.empty() && takeList.empty()) return Close();
    CancelPairs(putList, takeList);
    const std::string takeText = EntriesText(takeList);
    const std::string putText = EntriesText(putList);
    // The backpack mark changes at once, without waiting for an answer. Takes are handled before
    // puts, so a remaining put decides the final value.
    if (Tfyx_Pet* companion = OwnCompanion()) {
        for (const Rfyx_ItemType& e : takeList)
            if (e.item == PetBackpackItem) companion->backpack = 0;
        for (const Rfyx_ItemType& e : putList)
            if (e.item == PetBackpackItem) companion->backpack = 1;
    }
    if (auto* sender = find<Tzor_MsgSender>()) {
        if (!takeText.empty()) sender->SendPetBankCommand(29, takeText, 0);
        if (!putText.empty()) sender->SendPetBankCommand(28, putText, 0);
    }
    Close();
}

// With the pairs gone only the net changes remain: puts return to the bag and takes leave it
// again. The window's own pack is not restored, so Close has to follow.
void Trald_PetBankForm::UndoMoves() {
    if (putList.empty() && takeList.empty()) return;
    CancelPairs(putList, takeList);
    auto* role = find<Tzor_Role>();
    if (!role) return;
    for (const Rfyx_ItemType& e : putList)
        if (!e.Empty()) role->AddItem(e.item, e.value, 0, e.uses);
    for (const Rfyx_ItemType& e : takeList)
        if (!e.Empty()) role->RemoveItem(e.item, e.value, 0, e.uses);
}

void Trald_PetBankForm::CancelClick() {
    UndoMoves();
    Close();
}

void Trald_PetBankForm::CloseClick() { CancelClick(); }

// Unregistering before the release lets OpenInstance make a new window while this one waits to be
// freed. Without a menu handler the object is deleted on the spot, so callers must not touch a
// member after this call.
void Trald_PetBankForm::Close() {
    putList.clear();
    takeList.clear();
    forget<Trald_PetBankForm>(this);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->RemoveForm(this);
        manager->QueueFree(this);
    } else {
        delete this;
    }
}

// The rectangle lies over the money icon that Draw puts at 415, 70, shifted 2 pixels right and
// down. A click there opens the money window only when none is open; a click elsewhere takes back
// the focus and the modal state.
void Trald_PetBankForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    auto* manager = find<Tzor_MenuHandler>();
    if (x >= 417 && x <= 441 && y >= 72 && y <= 104) {
        if (!find<Trald_InputEditForm>()) Trald_InputEditForm::OpenInstance();
    } else if (manager) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
    Tzor_GrBasic::MouseDown(shift, x, y);
}

// Uses the same cell arithmetic as CellDropped, so the entry reported is the one a drop would
// move. The closing -1 stands for no price.
bool Trald_PetBankForm::PetCellEntryAt(const Tfyx_PetItemImage& cell, PetCellEntry& out) const {
    if (cell.cellKind == BagCellKind) {
        const auto* role = find<Tzor_Role>();
        const int32_t t = std::clamp(currentTab, 1, 4);
        const int32_t slot = (tabTopRow[static_cast<size_t>(t - 1)] + cell.row) * BagColumns + cell.column;
        if (!role || slot < 0 || slot >= BagPage::Slots) return false;
        const InventorySlot& s = role->Page(t).slots[static_cast<size_t>(slot)];
        out = {s.item, s.value, s.uses, 0, -1};
        return s.item != 0;
    }
    if (cell.cellKind == PackCellKind) {
        const Rfyx_ItemType* e = pack.At(cell.column, packTopRow + cell.row);
        if (!e || e->Empty()) return false;
        out = {e->item, e->value, e->uses, 0, -1};
        return true;
    }
    return false;
}

bool Trald_PetBankForm::IsUnstorable(uint16_t item) {
    static constexpr uint16_t Singles[] = {28019, 28032, 28041, 28062, 35053, 40322, 40781, 40840, 40916, 43086};
    for (uint16_t s : Singles)
        if (item == s) return true;
    if (In(item, 38101, 38105) || In(item, 45018, 45027) || In(item, 48005, 48009)) return true;
    return TradeClassOf(item) == 10;
}

bool Trald_PetBankForm::IsSecretManual(uint16_t item) {
    return In(item, 33553, 33557) || In(item, 33624, 33635) || In(item, 56001, 56999) || In(item, 57001, 57699) ||
           In(item, 57701, 57999);
}

// Offset from the window's corner: figure 20503 is entry 3, so {173, 135}. A figure outside 20500
// to 20518 gets {145, 145}.
std::pair<int32_t, int32_t> Trald_PetBankForm::FigureOffset(int32_t figure) {
    static constexpr std::array<std::pair<int32_t, int32_t>, 19> offsets{{
        {180, 132}, {180, 121}, {180, 137}, {173, 135}, {172, 137}, {178, 133}, {179, 125},
        {180, 125}, {185, 105}, {180, 142}, {185, 146}, {177, 163}, {183, 115}, {178, 105},
        {179, 130}, {180, 160}, {187, 103}, {180, 143}, {180, 155},
    }};
    if (figure >= 20500 && figure <= 20518) return offsets[static_cast<size_t>(figure - 20500)];
    return {145, 145};
}

// Without a pet the last figure stays and goes on being drawn. Without a pet record mood and
// sickness become 0, which gives the interval of 150.
void Trald_PetBankForm::RefreshPetView() {
    const Tfyx_Pet* companion = OwnCompanion();
    if (!companion) return;
    figure = companion->figure;
    if (const auto* role = find<Tzor_Role>(); role && role->CurrentPet()) {
        mood = role->CurrentPet()->mood;
        sick = role->CurrentPet()->sick;
    } else {
        mood = sick = 0;
    }
}

void Trald_PetBankForm::DrawFigure() {
    if (figure <= 0) return;
    // Sickness is tested before mood: a sick pet with mood 3 waits 400, not 50.
    if (sick == 1) interval = 400;
    else if (mood == 2) interval = 100;
    else if (mood == 3) interval = 50;
    else if (mood == 4) interval = 300;
    else interval = 150;
    // At most one frame is stepped per call, however much time has passed. After frame 7 the count
    // restarts at 0 and turn moves on, 7 wrapping to 0.
    if (FrameTick - lastTick > interval) {
        ++frame;
        lastTick = FrameTick;
        if (frame > 7) {
            frame = 0;
            turn = turn >= 7 ? 0 : turn + 1;
        }
    }
    const auto [dx, dy] = FigureOffset(figure);
    DrawPetFigure(figure, frame, turn, 2, left + dx, top + dy);
}

// Apart from the background, these positions are absolute and fit the form's place at 100, 30:
// trackArt_ at 580 is 100 plus packScroll's 480. Moving the form means changing them too.
void Trald_PetBankForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawPic(packArt_, 150, 70, true);
    // The strip is shorter than the bar, so rows 0 to 170 are drawn first and rows 125 to 217
    // below them: 170 + 92 = 262, packScroll's height.
    paint.DrawPicRect(trackArt_, 580, 104, UiRect{0, 0, 17, 170}, true);
    paint.DrawPicRect(trackArt_, 580, 274, UiRect{0, 125, 17, 217}, true);
    paint.DrawPicRect(moneyArt_, 415, 70, UiRect{0, 0, 24, 32}, true);
    paint.DrawPic(moneyMark_, 445, 76, true);
    const auto* role = find<Tzor_Role>();
    const std::string money = std::to_string(role ? role->GetPetMoney() : 0);
    // Eight pixels per digit keep the right end at 538: a four-digit sum starts at 506.
    paint.DrawText(0, 538 - 8 * static_cast<int32_t>(money.size()), 80, 0, 0xFFE0, 0, 320, 30, money, true);
    paint.DrawText(0, 142, 413, 0, 0xFFE0, 0, 320, 30, "请点选左键将装备,及金额 存放于宠物身上"_gbk, true);
    const std::string load = "宠物负重："_gbk + std::to_string(packLoad) + "/" +
                             std::to_string(role ? role->GetPetMaxLoad() : 0);
    paint.DrawText(0, 450, 413, 0, 0xFD55, 0, 320, 30, load, true);
}

// The pet is refreshed before the drawing that depends on it, and the figure comes after Draw so
// that the background does not cover it.
void Trald_PetBankForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    RefreshPetView();
    Draw();
    DrawFigure();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
