/*
 * Lets the player choose an errand for the pet, gather items for it and send the pet off. Open and
 * the two mode buttons set the errand and call EnterMode, which fills the source list. Drops then
 * move entries between that list and chosen, while money, load and counts follow. All this happens
 * on the window's own copies, so switching errands or leaving needs no undo. SendClick turns
 * chosen into one command, marks the errand on the pet and discards the window; Close discards it
 * too but clears the marks.
 */
#include "pets/windows/rald_petlifeskillform.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "text/gbbig5.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_image.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_followers.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint8_t Warning = 2;

Tfyx_Pet* OwnCompanion() {
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->pet.get() : nullptr;
}

int32_t WeightOf(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->WeightOf(item) : 0;
}

int32_t PriceOf(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? bytes::GetI32(table->GetItemRecord(item), itemrec::Price) : 0;
}

// n / d rounded to the nearest integer, exact halves to the even one (d > 0).
int64_t DivideHalfEven(int64_t n, int64_t d) {
    // Division truncates toward zero, so a negative remainder is first lifted into 0 to d - 1: -7
    // / 10 gives q 0 and r -7, then q -1 and r 3.
    int64_t q = n / d, r = n % d;
    if (r < 0) {
        --q;
        r += d;
    }
    // An exact half goes up only from an odd q: 25 / 10 stays 2, while 35 / 10 becomes 4.
    if (2 * r > d || (2 * r == d && (q & 1) != 0)) ++q;
    return q;
}

struct ErrandRow {
    std::string title, sending;
};

// Rows are in the order of the errand index, as are learnt and the table in CodeOf, so the three
// must change together.
const std::array<ErrandRow, Trald_PetLifeSkillForm::Errands>& ErrandRows() {
    static const std::array<ErrandRow, Trald_PetLifeSkillForm::Errands> rows{{
        {"去城内购买物品"_gbk, "Q宝帮忙购买物品中...."_gbk},
        {"去城内贩卖物品"_gbk, "Q宝帮忙贩卖物品中...."_gbk},
        {"去钱庄寄放物品"_gbk, "Q宝帮忙寄放物品中....."_gbk},
        {"去钱庄修复物品"_gbk, "Q宝帮忙修复物品中...."_gbk},
        {"送东西给朋友"_gbk, "Q宝帮忙送东西中...."_gbk},
        {"找寻朋友"_gbk, "Q宝帮忙寻人中...."_gbk},
    }};
    return rows;
}

// The errand's friend pop-up hands its pick to the open errand window.
class PetErrandFriendPop final : public Tmirv_SearchFriPop {
protected:
    // The window is looked up at the moment of the pick, so a pick that arrives after it has been
    // unregistered does nothing.
    void Picked(int32_t index) override {
        if (auto* w = find<Trald_PetLifeSkillForm>()) w->PickFriend(index);
    }
};

Tzor_ScrollBar* MakeScrollBar(Tzor_GrBasic* parent, int32_t x, int32_t y) {
    auto* bar = new Tzor_ScrollBar(parent);
    UiPainter& paint = Painter();
    bar->SetBounds(x, y, 26, 237);
    bar->upPressedPicture = paint.FindPic("scr001");
    bar->downPressedPicture = paint.FindPic("scr002");
    bar->thumbPicture = paint.FindPic("seaf04");
    bar->lineStep = 1;
    bar->pageStep = 4;
    bar->buttonWidth = 18;
    bar->buttonHeight = 20;
    bar->trackWidth = 10;
    bar->trackLength = 200;
    bar->thumbWidth = 24;
    bar->thumbHeight = 20;
    bar->visible = bar->enabled = true;
    return bar;
}

}  // namespace

// Eleven tenths of the table price, widened first so the product cannot overflow 32 bits. A price
// of 25 gives 27.5 and so 28; 15 gives 16.5 and so 16.
int64_t PetPurchasePrice(int32_t price) { return DivideHalfEven(int64_t{price} * 11, 10); }
// Seven tenths, rounded for each item by itself: 15 gives 10.5 and so 10, and two such items bring
// 20, not 21.
int64_t PetSaleValue(int32_t price) { return DivideHalfEven(int64_t{price} * 7, 10); }

// ---- the errand window ----

int32_t Trald_PetLifeSkillForm::CodeOf(int32_t e) {
    static constexpr int32_t Codes[Errands] = {2, 1, 3, 4, 5, 6};
    return e >= 0 && e < Errands ? Codes[e] : 0;
}

// Open must stay last: EnterMode writes to the editor without a null test, and the scroll resets
// skip bars that do not exist yet.
Trald_PetLifeSkillForm::Trald_PetLifeSkillForm() {
    SetBounds(130, 10, 469, 465);
    UiPainter& paint = Painter();
    background_ = paint.FindPic("pad027");
    icons_ = paint.FindPic("pad026");
    editorBox_ = paint.FindPic("yes003");
    MakeHudButton(this, 430, 36, 16, 20, "cls002", [this] { CloseClick(); });
    MakeHudButton(this, 110, 396, 77, 34, "pad020", [this] { SendClick(); });
    MakeHudButton(this, 312, 396, 77, 34, "pad021", [this] { CancelClick(); });
    MakeHudButton(this, 226, 150, 35, 20, "arr201", [this] { PrevModeClick(); });
    MakeHudButton(this, 226, 176, 35, 20, "arr202", [this] { NextModeClick(); });
    friendButton = MakeHudButton(this, 411, 67, 17, 20, "ivt005", [this] { FriendListClick(); });
    editor = new Tzor_Editor(this);
    editor->SetBounds(280, 61, 140, 32);
    editor->SetFontColor(0xFFE0);
    editor->SetBackColor(0);
    editor->SetMaxLength(static_cast<int32_t>(NameBytes));
    editor->OnEnterKey = [this] { SendClick(); };
    const auto dropped = [this](Tzor_Image* cell, Tzor_Object* target) { CellDropped(cell, target); };
    // One loop builds both grids; kind sets the left edge and gridFlag. Column 2 of the chosen
    // grid starts at 276 + 80 = 356.
    for (int32_t kind : {SourceCellKind, ChosenCellKind})
        for (int32_t r = 0; r < GridRows; ++r)
            for (int32_t c = 0; c < GridColumns; ++c) {
                auto* cell = new Tfyx_PetItemImage(this, static_cast<uint8_t>(kind), c, r);
                cell->gridFlag = kind == ChosenCellKind;
                cell->SetBounds((kind == SourceCellKind ? 68 : 276) + 40 * c, 106 + 40 * r, Tfyx_PetItemImage::Size,
                                Tfyx_PetItemImage::Size);
                cell->OnDrop = dropped;
            }
    sourceScroll = MakeScrollBar(this, 195, 101);
    // The limit depends on the errand, so it is asked for at each change and not captured here.
    sourceScroll->OnChange = [this] { sourceTopRow = std::clamp(sourceScroll->position, 0, SourceMaximum()); };
    chosenScroll = MakeScrollBar(this, 400, 101);
    chosenScroll->OnChange = [this] { chosenTopRow = std::clamp(chosenScroll->position, 0, 28); };
    visible = true;
    ResetSourceScroll();
    ResetChosenScroll();
    Open();
}

// The window owns friendPop and takes it out of the menu handler before deleting it, so the
// handler is not left with a dead form. After CancelClick the pointer is already null.
Trald_PetLifeSkillForm::~Trald_PetLifeSkillForm() {
    if (friendPop) {
        if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(friendPop);
        delete friendPop;
    }
    if (find<Trald_PetLifeSkillForm>() == this) forget<Trald_PetLifeSkillForm>(this);
}

// friendList matters only when the window is made; an open window is returned unchanged. The
// button is hidden after construction because EnterMode may have shown it, and a later mode change
// decides anew.
Trald_PetLifeSkillForm& Trald_PetLifeSkillForm::OpenInstance(bool friendList) {
    auto* w = find<Trald_PetLifeSkillForm>();
    if (!w) {
        w = new Trald_PetLifeSkillForm;
        adopt<Trald_PetLifeSkillForm>(w);
        if (auto* manager = find<Tzor_MenuHandler>()) {
            manager->AddForm(w);
            manager->SetFormVisible(w, true);
        }
        if (!friendList) w->ShowFriendButton(false);
    }
    return *w;
}

void Trald_PetLifeSkillForm::ShowFriendButton(bool on) {
    if (!friendButton) return;
    friendButton->visible = friendButton->enabled = on;
}

// Buying scrolls through the long stock, Find loads no items, and the other errands share the 28
// of the chosen grid.
int32_t Trald_PetLifeSkillForm::SourceMaximum() const { return errand == Buy ? 74 : errand == Find ? 1 : 28; }

// The range depends on errand, so errand must be set before this call.
void Trald_PetLifeSkillForm::ResetSourceScroll() {
    sourceTopRow = 0;
    if (sourceScroll) sourceScroll->SetRange(0, SourceMaximum(), 0);
}

void Trald_PetLifeSkillForm::ResetChosenScroll() {
    chosenTopRow = 0;
    if (chosenScroll) chosenScroll->SetRange(0, 28, 0);
}

// Only copies are dropped here. The pet's items remain in ThePetItemStore, so chosen entries need
// not be put back, and EnterMode can load them afresh.
void Trald_PetLifeSkillForm::ClearLists() {
    stock.Clear();
    petItems.Clear();
    chosen.Clear();
    petItemCount = chosenCount = 0;
    petLoad = 0;
    petMoney = total = 0;
    if (editor) editor->Clear();
}

// Starts on Buy unless the pet carries an errand mark, then on the first marked errand in window
// order. With codes 1 and 2 both marked, code 2 wins because it has index 0.
void Trald_PetLifeSkillForm::Open() {
    ClearLists();
    errand = Buy;
    learnt = {};
    Tfyx_Pet* pet = OwnCompanion();
    // Without a role or a pet every errand stays unlearnt, and EnterMode then loads nothing.
    if (const auto* role = find<Tzor_Role>(); role && pet)
        for (int32_t e = 0; e < Errands; ++e) learnt[static_cast<size_t>(e)] = role->GetPetSkillExp(CodeOf(e)) > 0;
    if (pet)
        for (int32_t e = 0; e < Errands; ++e)
            if (pet->errandFlags[static_cast<size_t>(CodeOf(e))]) {
                errand = e;
                break;
            }
    ResetSourceScroll();
    EnterMode();
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

// Steps back and wraps from the first errand to the last. errand changes first because the scroll
// range depends on it, and the lists are cleared before EnterMode, which may return without
// filling them.
void Trald_PetLifeSkillForm::PrevModeClick() {
    errand = errand <= 0 ? Errands - 1 : errand - 1;
    ClearLists();
    ResetSourceScroll();
    EnterMode();
}

// Keeps the order of PrevModeClick and wraps from the last errand to the first.
void Trald_PetLifeSkillForm::NextModeClick() {
    errand = errand >= Errands - 1 ? 0 : errand + 1;
    ClearLists();
    ResetSourceScroll();
    EnterMode();
}

// For an errand not yet learnt this stops early, so the lists stay empty as ClearLists left them
// and a drop finds nothing to move.
void Trald_PetLifeSkillForm::EnterMode() {
    ShowFriendButton(false);
    if (!learnt[static_cast<size_t>(errand)]) return;
    const auto* role = find<Tzor_Role>();
    // Clamped before the cast, as a negative figure would turn into a huge unsigned sum and pass
    // the price check.
    const uint32_t money = role ? static_cast<uint32_t>(std::max(0, role->GetPetMoney())) : 0;
    const auto nameEditor = [this](bool on) {
        editor->editable = on;
        editor->visible = editor->enabled = on;
        if (auto* manager = find<Tzor_MenuHandler>(); manager && on) manager->SetFocus(editor);
    };
    switch (errand) {
        case Buy:
            if (const auto* table = find<Tzor_ItemTable>())
                for (int32_t row = 1; row <= table->count; ++row) {
                    const uint16_t item = table->ItemNumberAt(row);
                    const uint8_t tradeClass = table->ClassAt(row);
                    if (!InBuyList(item) || (tradeClass != 1 && tradeClass != 2)) continue;
                    const std::string& record = table->records[static_cast<size_t>(row)];
                    AddStock(item, bytes::GetI32(record, itemrec::Price), bytes::At(record, itemrec::UsesMax),
                             table->NameOf(item));
                }
            LoadPetItems();
            petMoney = money;
            nameEditor(false);
            total = 0;
            break;
        case Sell:
        case Deposit:
        case Repair:
            LoadPetItems();
            petMoney = money;
            nameEditor(false);
            if (errand != Sell) notices::Notice("提醒！请确认宠物身上有足够的金额于钱庄 寄放&修复"_gbk, Warning);
            break;
        case Deliver:
            LoadPetItems();
            petMoney = money;
            nameEditor(true);
            ShowFriendButton(true);
            break;
        case Find:
            // No items are loaded here; the name is all this errand sends.
            nameEditor(true);
            ShowFriendButton(true);
            break;
        default: break;
    }
}

// Both ends of a range belong to it, and a single number is written as a range of itself: 13015
// and 13016 pass, 13017 does not.
bool Trald_PetLifeSkillForm::InBuyList(uint16_t item) {
    static constexpr std::pair<uint16_t, uint16_t> Ranges[] = {
        {11001, 11008}, {11026, 11026}, {11035, 11035}, {12001, 12006}, {12035, 12035}, {12041, 12041},
        {13015, 13016}, {14003, 14004}, {15012, 15015}, {16001, 16004}, {16006, 16006}, {16024, 16024},
        {18001, 18004}, {22002, 22004}, {22008, 22009}, {22016, 22016}, {22020, 22020}, {23001, 23001},
        {23022, 23022}, {24001, 24001}, {25001, 25001}, {25007, 25007}, {25012, 25012}, {25017, 25019},
        {26001, 26005}, {27001, 27001}, {27007, 27007}, {27010, 27010}, {27024, 27024}, {27036, 27036},
        {27048, 27048}, {28005, 28005}, {28007, 28008}, {28021, 28021}, {28024, 28024}, {28026, 28027},
        {28043, 28043}, {28047, 28048}, {29001, 29001}, {29003, 29004}, {31001, 31003}, {31007, 31010},
        {31031, 31031}, {31061, 31061}, {31063, 31063}, {31070, 31072}, {32001, 32011}, {33001, 33002},
        {34001, 34003}, {37001, 37012}, {40295, 40295}, {40304, 40306}, {40717, 40718}, {44006, 44007},
        {44013, 44014}, {44020, 44021}, {44051, 44054}, {44101, 44106}, {44154, 44158}, {44201, 44209},
        {44211, 44212}, {44218, 44220}, {44226, 44226}, {44228, 44228}, {44231, 44231}, {44252, 44267},
        {44301, 44302}, {44313, 44314}, {44317, 44318}, {44327, 44328}, {44330, 44330}, {45001, 45007},
        {45009, 45017}, {45295, 45295}, {54001, 54010}, {54012, 54017}, {55001, 55003}, {55028, 55048},
    };
    for (const auto& [first, last] : Ranges)
        if (item >= first && item <= last) return true;
    return false;
}

// Looks at the rows one by one, so a single row of class 1 or 2 is enough even if another row
// holds the same number in a different class. Without a table nothing can be sold.
bool Trald_PetLifeSkillForm::IsSellable(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return false;
    for (int32_t row = 1; row <= table->count; ++row)
        if (table->ItemNumberAt(row) == item && (table->ClassAt(row) == 1 || table->ClassAt(row) == 2)) return true;
    return false;
}

// extra keeps the plain table price; the purchase price is worked out from it at the drop and for
// display. An item that finds no place is left out without a notice.
void Trald_PetLifeSkillForm::AddStock(uint16_t item, int32_t price, uint8_t uses, const std::string& name) {
    Rfyx_ItemType* place = stock.FirstEmpty();
    // The last row's second and third places stay free: the stock holds 238 items at most.
    if (!place || place == &stock.cells[1][79] || place == &stock.cells[2][79]) return;
    *place = {};
    place->item = item;
    place->uses = uses;
    place->extra = price;
    place->text = name;
}

// Count and load restart from 0, so a second call does not add up. Price and name come from the
// item table, because only number, value and uses are copied from the store.
void Trald_PetLifeSkillForm::LoadPetItems() {
    petItemCount = 0;
    petLoad = 0;
    const PetErrandGrid& source = ThePetItemStore().list;
    const auto* table = find<Tzor_ItemTable>();
    for (size_t b = 0; b < PetErrandGrid::BlockCount; ++b)
        for (size_t e = 0; e < PetErrandGrid::EntryCount; ++e) {
            const Rfyx_ItemType& from = source.cells[b][e];
            Rfyx_ItemType& to = petItems.cells[b][e];
            to = {};
            to.item = from.item;
            to.value = from.value;
            to.uses = from.uses;
            if (to.Empty()) continue;
            to.extra = PriceOf(to.item);
            if (table) to.text = table->NameOf(to.item);
            petLoad += WeightOf(to.item);
            ++petItemCount;
        }
}

// Raises petItemCount itself, unlike AddChosen, whose callers keep chosenCount.
void Trald_PetLifeSkillForm::AddPetItem(const Rfyx_ItemType& e) {
    if (petItemCount >= MaxPetItems) return;
    if (Rfyx_ItemType* place = petItems.FirstEmpty()) {
        *place = e;
        ++petItemCount;
    }
}

void Trald_PetLifeSkillForm::AddChosen(const Rfyx_ItemType& e) {
    if (Rfyx_ItemType* place = chosen.FirstEmpty()) *place = e;
}

void Trald_PetLifeSkillForm::CellDropped(Tzor_Image* image, Tzor_Object*) {
    const auto* cell = dynamic_cast<const Tfyx_PetItemImage*>(image);
    if (!cell) return;
    if (cell->cellKind == SourceCellKind) SourceDropped(cell->column, sourceTopRow + cell->row);
    else if (cell->cellKind == ChosenCellKind) ChosenDropped(cell->column, chosenTopRow + cell->row);
}

// When buying, the entry stays in the stock and can be dropped again; in the other errands it
// leaves petItems. The checks come before any figure changes.
void Trald_PetLifeSkillForm::SourceDropped(int32_t block, int32_t entry) {
    if (errand == Find) return;
    Rfyx_ItemType* e = errand == Buy ? stock.At(block, entry) : petItems.At(block, entry);
    if (!e || e->Empty()) return;
    const int32_t weight = WeightOf(e->item);
    if (errand == Buy) {
        const int64_t price = PetPurchasePrice(e->extra);
        const auto* role = find<Tzor_Role>();
        if (chosenCount >= MaxChosen) return notices::Notice("已超过物品上限"_gbk, Warning);
        // Keeps the unsigned petMoney from wrapping below 0. At a table price of 25 the cost is
        // 28, so 28 is enough and 27 is refused. With no money even a free item is refused.
        if (petMoney == 0 || petMoney < price) return notices::Notice("宠物身上无足够的金额"_gbk, Warning);
        // petLoad already includes the earlier choices, so the whole purchase is weighed. An exact
        // fit passes.
        if ((role ? role->GetPetMaxLoad() : 0) < weight + petLoad)
            return notices::Notice("欲购买物已超过宠物负重"_gbk, Warning);
        petLoad += weight;
        petMoney -= static_cast<uint32_t>(price);
        total += static_cast<uint32_t>(price);
        ++chosenCount;
        AddChosen(*e);
        return;
    }
    if (errand == Sell) {
        const int64_t value = PetSaleValue(e->extra);
        if (!IsSellable(e->item)) return notices::Notice("此物品不能贩卖"_gbk, Warning);
        // petMoney stays as it is while selling, so the proceeds gathered so far must be added.
        // The sum is taken in 64 bits and cannot wrap.
        if (int64_t{petMoney} + total + value > PetMoneyLimit)
            return notices::Notice("宠物金额上限已满,请先提领出宠物身上金额"_gbk, Warning);
        total += static_cast<uint32_t>(value);
    }
    // Shared by Sell, Deposit, Repair and Deliver. The entry is copied to chosen before it is
    // blanked, so the order of these lines matters.
    petLoad -= weight;
    ++chosenCount;
    AddChosen(*e);
    petItemCount = std::max(0, petItemCount - 1);
    *e = {};
}

// Takes a choice back using the same price function on the same extra, so the money figures return
// exactly to what they were before the drop.
void Trald_PetLifeSkillForm::ChosenDropped(int32_t block, int32_t entry) {
    if (errand == Find) return;
    Rfyx_ItemType* e = chosen.At(block, entry);
    if (!e || e->Empty()) return;
    const int32_t weight = WeightOf(e->item);
    if (errand == Buy) {
        if (chosenCount <= 0 || total == 0) return notices::Notice("您未点选欲购买物"_gbk, Warning);
        const int64_t price = PetPurchasePrice(e->extra);
        petLoad -= weight;
        petMoney += static_cast<uint32_t>(price);
        total -= static_cast<uint32_t>(price);
        // A purchase is only blanked here and not handed back, since the stock never lost it.
        chosenCount = std::max(0, chosenCount - 1);
        *e = {};
        return;
    }
    // Must come first: AddPetItem ignores an entry when the list is full, and the item would then
    // be blanked below and lost from both lists.
    if (petItemCount >= MaxPetItems) return;
    if (errand == Sell) total -= static_cast<uint32_t>(PetSaleValue(e->extra));
    petLoad += weight;
    chosenCount = std::max(0, chosenCount - 1);
    AddPetItem(*e);
    *e = {};
}

void Trald_PetLifeSkillForm::SendClick() {
    std::string entries;
    // Place is the outer loop and block the inner one, so entries go out row by row as the grid
    // shows them, with gaps skipped.
    if (errand != Find)
        for (size_t place = 0; place < PetErrandGrid::EntryCount; ++place)
            for (size_t b = 0; b < PetErrandGrid::BlockCount; ++b)
                if (const Rfyx_ItemType& e = chosen.cells[b][place]; !e.Empty())
                    entries += PackPetWireItem({e.item, e.value, e.uses});
    int32_t friendId = 0;
    if (errand == Deliver || errand == Find) {
        auto* players = find<Tzor_PlayerManager>();
        const std::string name = editor ? editor->Text() : std::string();
        const Tzor_Player* p = players && !name.empty() ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
        // A name that is not found, or a delivery without items, returns with the window open and
        // the chosen entries kept, so the player can try again.
        if (!p) {
            notices::Notice("名称输入错误，或此人不在线上，请重新输入！"_gbk, Warning);
            if (editor) editor->Clear();
            return;
        }
        friendId = p->id;
        if (errand == Deliver && entries.empty()) return notices::Notice("你没点选物品"_gbk, Warning);
    }
    const int32_t code = CodeOf(errand);
    bool sent = false;
    // Buy, Sell, Deposit and Repair send nothing when nothing is chosen. sent then stays false, no
    // mark is set and the window simply goes away.
    if (auto* sender = find<Tzor_MsgSender>()) {
        if (errand == Deliver) sender->SendPetLifeSkillCommand(5, friendId, entries), sent = true;
        else if (errand == Find) sender->SendPetLifeSkillCommand(6, friendId, {}), sent = true;
        else if (!entries.empty()) sender->SendPetLifeSkillCommand(static_cast<uint8_t>(code), 0, entries), sent = true;
    }
    if (sent) {
        // The start tick belongs to the class and not to one pet, so it is set even when there is
        // no companion.
        Tfyx_Pet::errandStartTick = FrameTick;
        if (Tfyx_Pet* pet = OwnCompanion()) {
            // Indexed by code and not by window index: Buy marks element 2. Open uses the mark to
            // come back to this errand.
            pet->errandFlags[static_cast<size_t>(code)] = 1;
            pet->errandOffset = 0;
        }
        notices::Notice(ErrandRows()[static_cast<size_t>(errand)].sending, Warning);
    }
    ClearLists();
    // Discard is called and not Close, which would clear the errand mark just set.
    Discard();
}

void Trald_PetLifeSkillForm::CloseClick() { Close(); }

// Removes the pop-up at once and nulls the pointer, so the destructor does not delete it again.
// CloseClick leaves the pop-up to the destructor.
void Trald_PetLifeSkillForm::CancelClick() {
    if (friendPop) {
        if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(friendPop);
        delete friendPop;
        friendPop = nullptr;
    }
    Close();
}

// Codes run from 1 to 6, so element 0 is left alone.
void Trald_PetLifeSkillForm::ClearErrandFlags() {
    learnt = {};
    if (Tfyx_Pet* pet = OwnCompanion())
        for (size_t k = 1; k <= 6; ++k) pet->errandFlags[k] = 0;
}

// Also clears a mark left by an earlier send, so the next Open falls back to Buy unless a mark has
// been set again.
void Trald_PetLifeSkillForm::Close() {
    ClearLists();
    ClearErrandFlags();
    Discard();
}

// Unregistering first lets OpenInstance make a new window while this one waits to be freed.
// Without a menu handler the object is deleted on the spot, so callers must return without
// touching a member.
void Trald_PetLifeSkillForm::Discard() {
    forget<Trald_PetLifeSkillForm>(this);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->RemoveForm(this);
        manager->QueueHide(this);
        manager->QueueFree(this);
    } else {
        delete this;
    }
}

// The pop-up is made once and reused. Its item count is set at each click, because the friend list
// may have changed since the last one.
void Trald_PetLifeSkillForm::FriendListClick() {
    if (!friendPop) {
        friendPop = new PetErrandFriendPop;
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(friendPop);
    }
    friendPop->SetItemCount(static_cast<int32_t>(FriendPickNames().size()));
    friendPop->Popup(405, 100);
}

// The list may have changed since the pop-up opened, so index is checked against its present size.
// The text is converted before it is cut, as NameBytes limits what the editor holds.
void Trald_PetLifeSkillForm::PickFriend(int32_t index) {
    const std::vector<std::string>& names = FriendPickNames();
    if (index < 0 || index >= static_cast<int32_t>(names.size()) || !editor) return;
    std::string name = names[static_cast<size_t>(index)];
    if (IsSimplifiedChinese(false)) name = Big5ToGb(name);
    editor->SetText(name.substr(0, NameBytes));
}

// Keeps the first mark in window order, the same choice Open makes: with codes 1 and 2 set, code 2
// stays and code 1 is cleared.
void Trald_PetLifeSkillForm::KeepOneErrandFlag() {
    Tfyx_Pet* pet = OwnCompanion();
    if (!pet) return;
    bool kept = false;
    for (int32_t e = 0; e < Errands; ++e) {
        uint8_t& flag = pet->errandFlags[static_cast<size_t>(CodeOf(e))];
        if (flag && !kept) kept = true;
        else flag = 0;
    }
}

// Uses the same cell arithmetic as CellDropped, so the entry reported is the one a drop would
// move. The price is what that drop would cost or bring, or -1 when the errand has none.
bool Trald_PetLifeSkillForm::PetCellEntryAt(const Tfyx_PetItemImage& cell, PetCellEntry& out) const {
    if (errand == Find) return false;
    const Rfyx_ItemType* e = nullptr;
    if (cell.cellKind == SourceCellKind)
        e = errand == Buy ? stock.At(cell.column, sourceTopRow + cell.row) : petItems.At(cell.column, sourceTopRow + cell.row);
    else if (cell.cellKind == ChosenCellKind)
        e = chosen.At(cell.column, chosenTopRow + cell.row);
    if (!e || e->Empty()) return false;
    const int64_t price = errand == Buy ? PetPurchasePrice(e->extra) : errand == Sell ? PetSaleValue(e->extra) : -1;
    out = {e->item, e->value, e->uses, e->extra, static_cast<int32_t>(price)};
    return true;
}

void Trald_PetLifeSkillForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    const int32_t iconRow = IsSimplifiedChinese(false) ? 22 : 0;
    // Each errand has an icon 22 pixels square, with the simplified set in the second row: errand
    // 3 is cut from x 66 to 88.
    paint.DrawPicRect(icons_, 364, 120, UiRect{errand * 22, iconRow, errand * 22 + 22, iconRow + 22}, true);
    const auto* role = find<Tzor_Role>();
    // Without a current pet only the background and the icon are drawn.
    if (!role || role->currentPet == 0) return;
    // The title has room for 13 bytes of the name.
    const std::string petName = role->GetPetName().substr(0, 13);
    const std::string title = "让 "_gbk + petName + " " + ErrandRows()[static_cast<size_t>(errand)].title;
    paint.DrawText(0, 248, 372, 0, 31, 0, 250, 30, title, true);
    // Tested after the title is drawn, so an errand not yet learnt is still named.
    if (!learnt[static_cast<size_t>(errand)]) {
        paint.DrawText(0, 318, 52, 1, 0xF800, 0, 200, 30, "<<尚未学会>>"_gbk, true);
        return;
    }
    const auto text = [&paint](int32_t x, int32_t y, uint16_t colour, const std::string& s) {
        paint.DrawText(0, x, y, 0, colour, 0, 200, 30, s, true);
    };
    switch (errand) {
        case Buy:
            text(202, 81, 0xF81F, "宠物:"_gbk + std::to_string(petMoney) + " 两"_gbk);
            text(438, 81, 31, "所需:"_gbk + std::to_string(total));
            break;
        case Sell:
            text(210, 81, 0xF81F, "宠物装备:"_gbk);
            text(438, 81, 31, "所得:"_gbk + std::to_string(total));
            break;
        case Deposit:
        case Repair: text(210, 81, 0xF81F, "宠物装备:"_gbk); break;
        case Deliver:
            paint.DrawPic(editorBox_, 400, 71, true);
            text(210, 81, 0xF81F, "宠物装备:"_gbk);
            text(400, 53, 0xF81F, "<<请输入朋友姓名>>"_gbk);
            break;
        case Find:
            text(400, 53, 0xF81F, "<<请输入朋友姓名>>"_gbk);
            paint.DrawPic(editorBox_, 400, 71, true);
            break;
        default: break;
    }
}

void Trald_PetLifeSkillForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    KeepOneErrandFlag();
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    // Brings the bar and sourceTopRow back in line with the current errand each frame, so a
    // position from the long stock cannot stay in force over a shorter list.
    if (sourceScroll && sourceScroll->maximum != SourceMaximum()) sourceScroll->SetMax(SourceMaximum());
    if (sourceScroll) sourceTopRow = std::clamp(sourceScroll->position, 0, SourceMaximum());
}
