/*
 * Runs a visit to the escort agency: sending bag items to another player, collecting received
 * ones, and taking or delivering escort jobs. One shared TQuen_BodyGaurdHandle holds the state of
 * the visit, and the functions of escortvisit look it up anew at each step, since a dialogue
 * answer may arrive after it has gone. A consignment runs from a bag click through the quantity,
 * the fee question and the name to SendConsignment. The visit's mode decides which window Close
 * shuts, so it has to match the window on show.
 */
#include "trade/windows/escort_agency.h"

#include <algorithm>

#include "account/zor_talkform.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "trade/quen_escort.h"
#include "hud/hud_button.h"
#include "hud/zor_commandform.h"
#include "itemwin/zor_iteminfoform.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/item_guards.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

// CellClicked refuses to consign this item while the role still has things in it.
constexpr uint16_t EaBeltBag = 40943;
constexpr int32_t EaBoss = 39009;

// The worn pieces' cells, slots 1..9 in order. The ninth slot has no place of its own in the window's
// picture; it stands left of the eighth, clear of the others.
struct EaPoint {
    int32_t x, y;
};
// Index 0 is worn slot 1: the window's constructor gives cell i the id i + 1, and that id is what
// UnequipSlot receives. Changing the order here would take off the wrong piece.
constexpr EaPoint EaEquipPlaces[TQuen_BodyGaurdItemForm::EquipCells] = {
    {379, 113}, {367, 120}, {331, 169}, {399, 164}, {380, 204}, {324, 232}, {400, 243}, {397, 284}, {357, 284}};

void EaNotice(const std::string& text) { notices::Notice(text, 0); }
Tzor_MsgSender* EaSender() { return find<Tzor_MsgSender>(); }

// The calls here pass true, giving the inventory back when the visit ends or the name has been
// entered.
void EaInventoryAllowed(bool on) {
    if (auto* panel = find<Tzor_CommandForm>()) panel->inventoryAllowed = on ? 1 : 0;
}

void EaHideTalk() {
    if (auto* talk = find<Tzor_TalkForm>()) talk->SetVisible(false);
}

void EaShowModal(Tzor_Form& form) {
    form.SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(&form);
        manager->SetModal(true, &form);
    }
}

int32_t EaTablePrice(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return 0;
    const std::string& record = table->GetItemRecord(item);
    // The length is checked before the four price bytes are read; a missing or short record gives
    // a price of 0.
    return record.size() >= itemrec::Price + 4 ? bytes::GetI32(record, itemrec::Price) : 0;
}

std::string EaItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

// Three-way result: against a threshold of 100, 99 gives 0, 100 gives 1 and 250 gives 2. Callers
// test for 0 to mean "not enough".
int32_t EaCompare(int64_t value, int64_t threshold) { return value < threshold ? 0 : value == threshold ? 1 : 2; }

// Without a role the value is 0, which falls below the thresholds used here.
int64_t EaAttr(int32_t code) {
    const auto* role = find<Tzor_Role>();
    return role ? role->Attr(code) : 0;
}

// Prepares speaker, portrait and answers; the caller still has to set the text and call ShowModal.
// It returns null when there is no talk form, and the callers then stop.
Tzor_TalkForm* EaBossTalk(const std::vector<std::string>& answers) {
    auto* talk = find<Tzor_TalkForm>();
    if (!talk) return nullptr;
    talk->Clear();
    talk->SetSpeaker("镖局老板"_gbk);
    talk->SetPortraitByNpcNumber(EaBoss);
    talk->SetAnswers(answers);
    return talk;
}

template <class W> void EaCloseWindow() {
    if (auto* w = find<W>()) CloseFormLater(w);
}

}  // namespace

// ---- the list control ----------------------------------------------------------------------------------------

TQuen_BodyGaurdListBox::TQuen_BodyGaurdListBox(Tzor_GrBasic* parent, bool aMultiple)
    : Tzor_GrBasic(parent), multiple(aMultiple) {
    visible = enabled = true;
}

// The choice and the line under the pointer are line numbers, so they must go together with the
// lines they refer to.
void TQuen_BodyGaurdListBox::Clear() {
    lines.clear();
    choice.Clear();
    topLine = 0;
    underPointer = -1;
}

int32_t TQuen_BodyGaurdListBox::LineAt(int32_t x, int32_t y) const {
    const UiRect r = ScreenRect();
    const int32_t first = r.top + 10;
    if (x < r.left || x >= r.right || y < first) return -1;
    const int32_t row = (y - first) / LineHeight;
    const int32_t line = topLine + row;
    return row < PageLines && line >= 0 && line < LineCount() ? line : -1;
}

void TQuen_BodyGaurdListBox::ScrollBy(int32_t rows) {
    const int32_t next = topLine + rows;
    // Up only while the top line stays at 0 or more; down while a line is left to show.
    if (next < 0 || next >= std::max(LineCount(), 1)) return;
    topLine = next;
}

void TQuen_BodyGaurdListBox::Draw() {
    UiPainter& paint = Painter();
    const UiRect r = ScreenRect();
    paint.FillRect(r, 0x31E0);
    for (int32_t row = 0; row < PageLines && topLine + row < LineCount(); ++row) {
        const int32_t line = topLine + row;
        const std::string& text = lines[static_cast<size_t>(line)];
        const int32_t y = r.top + 10 + row * LineHeight;
        // The width counts bytes, so a two-byte character takes two CharWidth.
        const int32_t w = static_cast<int32_t>(text.size()) * CharWidth;
        paint.DrawText(0, r.left + 20, y, 0, line == underPointer ? 0x07E0 : 0xFFFF, 0, w, LineHeight, text, true);
        // A chosen line is painted a second time over the first, so its colour wins over the one
        // for the line under the pointer.
        if (choice.IsChosen(line)) paint.DrawText(0, r.left + 20, y, 0, 0xFFE0, 0, w, LineHeight, text, true);
    }
}

void TQuen_BodyGaurdListBox::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Found before drawing, so the highlight matches the pointer's place in this pass.
    underPointer = LineAt(manager.pointerX, manager.pointerY);
    Draw();
    RecordWhenUnderPointer(manager);
}

void TQuen_BodyGaurdListBox::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    const int32_t line = LineAt(x, y);
    if (line < 0) return;
    // In a single-choice list Shift and Ctrl are masked out, so a click there is passed on as a
    // plain one.
    choice.LeftClick(line, multiple && (shift & ShiftKey), multiple && (shift & CtrlKey));
    if (onSelect) onSelect(choice.anchor);
}

void TQuen_BodyGaurdListBox::RightMouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t line = LineAt(x, y);
    if (line >= 0) choice.RightClick(line);
}

// ---- the consignment window ----------------------------------------------------------------------------------

TQuen_BodyGaurdItemForm::TQuen_BodyGaurdItemForm() {
    SetBounds(150, 30, 523, 458);
    const bool simplified = IsSimplifiedChinese(false);
    background_ = Painter().FindPic(simplified ? "frm004s" : "frm004");
    StorageGrid::Layout layout = StorageGrid::Common();
    layout.simplifiedTabs = simplified;
    bag.Build(*this, layout, [this](int32_t page, int32_t slot, bool right) { CellClicked(page, slot, right); });
    for (size_t i = 0; i < EquipCells; ++i) {
        auto* cell = new TQuen_BodyGaurdEquipImage(this);
        cell->id = static_cast<int32_t>(i + 1);
        cell->visible = cell->enabled = true;
        cell->SetBounds(EaEquipPlaces[i].x, EaEquipPlaces[i].y, StorageGridCell::Size, StorageGridCell::Size);
        // The object dropped on is not used; EquipDropped judges by the pointer's position
        // instead.
        cell->OnDrop = [this](Tzor_Image* c, Tzor_Object*) {
            const auto* windows = find<Tzor_MenuHandler>();
            if (c && windows) EquipDropped(c->id, windows->pointerX, windows->pointerY);
        };
        equipCells[i] = cell;
    }
    MakeHudButton(this, 432, 70, 16, 16, "cls002", [] { escortvisit::Close(); });
    visible = true;
}

void TQuen_BodyGaurdItemForm::EquipDropped(int32_t slot, int32_t x, int32_t y) {
    // An empty bag cell does not take the pointer, so the drop is placed by where the pointer lies.
    const bool onEmptyCell = std::any_of(bag.cells.begin(), bag.cells.end(), [&](const StorageGridCell* cell) {
        return cell && cell->visible && cell->Shown().item == 0 && cell->ScreenRect().Holds(x, y);
    });
    if (!onEmptyCell) return;
    // The cell found only answers yes or no. The role is told which worn slot to empty, not which
    // bag cell was aimed at.
    if (auto* role = find<Tzor_Role>()) role->UnequipSlot(slot);
}

TQuen_BodyGaurdItemForm::~TQuen_BodyGaurdItemForm() { forget<TQuen_BodyGaurdItemForm>(this); }

void TQuen_BodyGaurdItemForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawText(0, left + 78, top + 335, 0, 0xFFE0, 0, 200, 15, "按右键可输入数量"_gbk, true);
}

void TQuen_BodyGaurdItemForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// Entry point of a consignment, for both mouse buttons. Page and slot are checked before the bag
// is read, and empty slots and those with a code of 16 or more are passed over.
void TQuen_BodyGaurdItemForm::CellClicked(int32_t page, int32_t slot, bool right) {
    auto* agency = find<TQuen_BodyGaurdHandle>();
    auto* role = find<Tzor_Role>();
    if (!agency || !role || page < 1 || page > 4 || slot < 0 || slot >= BagPage::Slots) return;
    const InventorySlot s = role->Slot(page, slot);
    if (s.item == 0 || s.Code() >= 16) return;
    // Must be set before ConsignItem, which reads it to decide between one unit and the quantity
    // question.
    agency->pressKind = right ? 2 : 1;
    if (page == 3 && s.item == EaBeltBag && role->HasBeltItems()) return EaNotice("请先卸下霹雳腰包上的东西"_gbk);
    escortvisit::ConsignItem(page, s.item, s.value, s.uses);
}

// ---- the received objects ------------------------------------------------------------------------------------

TQuen_BodyGaurdReciveObjForm::TQuen_BodyGaurdReciveObjForm() {
    SetBounds(250, 100, 411, 368);
    background_ = Painter().FindPic("get001");
    list = new TQuen_BodyGaurdListBox(this, true);
    list->SetBounds(40, 70, 318, 232);
    MakeHudButton(this, 357, 67, 16, 16, "Scr001", [this] { list->ScrollBy(-TQuen_BodyGaurdListBox::PageLines); });
    MakeHudButton(this, 357, 284, 16, 16, "Scr002", [this] { list->ScrollBy(TQuen_BodyGaurdListBox::PageLines); });
    MakeHudButton(this, 378, 17, 16, 16, "cls002", [] { escortvisit::Close(); });
    MakeHudButton(this, 180, 315, 56, 24, "get002", [this] { Take(); });
    visible = true;
}

TQuen_BodyGaurdReciveObjForm::~TQuen_BodyGaurdReciveObjForm() { forget<TQuen_BodyGaurdReciveObjForm>(this); }

void TQuen_BodyGaurdReciveObjForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    const std::string count = "镖局内已有"_gbk + std::to_string(list->LineCount()) + "种物品"_gbk;
    paint.DrawText(0, left + 238, top + 330, 0, 0xFFFF, 0, 170, 15, count, true);
    // Draw runs before the children are updated, so this hint follows the pointer line of the
    // previous pass.
    if (list->underPointer >= 0) paint.DrawText(0, left + 40, top + 25, 0, 0xFFE0, 0, 340, 15, "多选->加按Shift或Ctrl，按右键取消"_gbk, true);
}

void TQuen_BodyGaurdReciveObjForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    // The item of the line under the pointer is described once; off every line the description goes.
    const int32_t line = list->underPointer;
    if (line == shownItemLine) return;
    shownItemLine = line;
    auto* info = find<Tzor_ItemInfoForm>();
    const auto* agency = find<TQuen_BodyGaurdHandle>();
    if (!info) return;
    // Line n of the list stands for received[n], so both must keep the same order and a line past
    // the end of received hides the description.
    if (line < 0 || !agency || line >= static_cast<int32_t>(agency->received.size())) return info->SetVisible(false);
    const TQuen_BodyGaurdSelfBoj& o = agency->received[static_cast<size_t>(line)];
    info->ShowItem(o.item, o.value, o.uses, 150, 150, -1);
}

// Sends the chosen line numbers in one message and ends the visit. With no valid number left it
// returns early and the window stays open.
void TQuen_BodyGaurdReciveObjForm::Take() {
    std::vector<uint8_t> numbers;
    for (uint8_t n : list->choice.ChosenNumbers())
        if (n <= list->LineCount()) numbers.push_back(n);
    if (numbers.empty()) return;
    if (auto* s = EaSender()) s->SendEscortTakeObjects(numbers);
    SetVisible(false);
    escortvisit::Close();
}

// ---- the job list --------------------------------------------------------------------------------------------

TQuen_BodyGaurdListCanSendForm::TQuen_BodyGaurdListCanSendForm() {
    SetBounds(250, 100, 411, 368);
    background_ = Painter().FindPic("get003");
    list = new TQuen_BodyGaurdListBox(this, false);
    list->SetBounds(38, 44, 320, 280);
    // One click takes the job at once, without a further question. The line number indexes
    // payments, so the lines shown must be in the same order as that list. A reward of 0 is
    // ignored and the window stays open.
    list->onSelect = [](int32_t anchor) {
        const auto* agency = find<TQuen_BodyGaurdHandle>();
        if (!agency || anchor < 0 || anchor >= static_cast<int32_t>(agency->payments.size())) return;
        const int32_t reward = agency->payments[static_cast<size_t>(anchor)];
        if (reward == 0) return;
        if (auto* s = EaSender()) s->SendTakeJob(agency->jobKind, reward);
        escortvisit::Close();
    };
    MakeHudButton(this, 378, 17, 16, 16, "cls002", [] { escortvisit::Close(); });
    visible = true;
}

TQuen_BodyGaurdListCanSendForm::~TQuen_BodyGaurdListCanSendForm() { forget<TQuen_BodyGaurdListCanSendForm>(this); }

void TQuen_BodyGaurdListCanSendForm::Draw() { Painter().DrawPic(background_, left, top, true); }

void TQuen_BodyGaurdListCanSendForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the visit -----------------------------------------------------------------------------------------------

namespace escortvisit {

// With fresh false a running visit is kept with its units and count, and only its mode changes.
// Otherwise a new object is made for the mode.
void Create(uint8_t mode, bool fresh) {
    if (!fresh)
        if (auto* agency = find<TQuen_BodyGaurdHandle>()) {
            agency->mode = mode;
            return;
        }
    make<TQuen_BodyGaurdHandle>(mode);
}

// Ends the visit's state but closes no window; Close does that first where one is open.
void Drop() {
    destroy<TQuen_BodyGaurdHandle>();
    EaInventoryAllowed(true);
}

// Needs a running visit. Units left from an earlier choice are cleared so that they cannot slip
// into the next consignment.
void OpenConsignment() {
    auto* agency = find<TQuen_BodyGaurdHandle>();
    if (!agency) return;
    agency->units.clear();
    EaCloseWindow<TQuen_BodyGaurdItemForm>();
    auto& form = FormInstance<TQuen_BodyGaurdItemForm>();
    form.bag.RefreshRows();
    EaShowModal(form);
}

// Gathers units with the same item and value whatever their uses, and InsertByUses places them by
// uses. The result is the highest quantity that can be asked for: 300 matching units give 255.
int32_t CollectMatchingSlots(int32_t page, uint16_t item, uint16_t value) {
    auto* agency = find<TQuen_BodyGaurdHandle>();
    const auto* role = find<Tzor_Role>();
    if (!agency || !role || page < 1 || page > 4) return 0;
    agency->units.clear();
    const BagPage& p = role->Page(page);
    // The page's length is held within the slot array before it serves as the loop's limit.
    const int32_t length = std::clamp(p.length, 0, BagPage::Slots);
    for (int32_t i = 0; i < length; ++i) {
        const InventorySlot& s = p.slots[static_cast<size_t>(i)];
        // Units the bag shows as busy are not offered.
        if (s.item != item || s.value != value || s.Code() >= 16) continue;
        InsertByUses(agency->units, {s.item, s.value, s.uses});
    }
    // The count travels in one byte.
    return std::min<int32_t>(static_cast<int32_t>(agency->units.size()), 255);
}

// A right click asks for a quantity, while a left click takes exactly one unit and goes straight
// to the fee. Items that may not be moved or are activated stop here.
void ConsignItem(int32_t page, uint16_t item, uint16_t value, uint8_t uses) {
    auto* agency = find<TQuen_BodyGaurdHandle>();
    if (!agency) return;
    if (!IsItemMovable(item, itemguard::Strict)) return EaNotice("此物品不可托送"_gbk);
    agency->consigned = {item, value, uses};
    if (RefuseActivatedItem(item, value, uses)) return;
    if (agency->pressKind == 2) {
        // Until QuantityEntered runs, count holds the upper limit offered in the prompt, not the
        // player's choice.
        agency->count = static_cast<uint8_t>(CollectMatchingSlots(page, item, value));
        if (agency->count == 0) return;
        const std::string prompt =
            "请输入要托"_gbk + EaItemName(item) + "的数量"_gbk + "1-" + std::to_string(agency->count);
        if (auto* input = find<Tzor_TextInputForm>()) input->AskNumber(prompt, 0, QuantityEntered);
        return;
    }
    agency->count = 1;
    agency->units.assign(1, {item, value, uses});
    ConfirmFee();
}

void QuantityEntered(bool ok, int32_t amount) {
    auto* agency = find<TQuen_BodyGaurdHandle>();
    // The consignment window is brought back first, so it is in front again after a cancel as
    // well.
    if (auto* form = find<TQuen_BodyGaurdItemForm>()) EaShowModal(*form);
    if (!agency) return;
    if (!ok) {
        agency->units.clear();
        return;
    }
    if (amount <= 0) return;
    // The entry can only lower the count: with 5 on offer, 3 becomes 3 and 9 stays 5.
    if (amount < agency->count) agency->count = static_cast<uint8_t>(amount);
    ConfirmFee();
}

void ConfirmFee() {
    auto* agency = find<TQuen_BodyGaurdHandle>();
    const auto* role = find<Tzor_Role>();
    if (!agency || !role) return;
    // The fee is worked out for one unit and multiplied for the question: 20 a unit for 3 units
    // reads as 60. It is kept in 64 bits, so the product does not overflow.
    const int64_t fee = EscortFeePerUnit(EaTablePrice(agency->consigned.item));
    if (int64_t{role->Money()} < fee) return EaNotice("您的钱不够喔"_gbk);
    EaCloseWindow<TQuen_BodyGaurdItemForm>();
    Tzor_TalkForm* talk = EaBossTalk({"是"_gbk, "否"_gbk});
    if (!talk) return;
    talk->SetText("总共要"_gbk + std::to_string(fee * agency->count) + "元"_gbk + "请问您愿意托镖吗?"_gbk);
    talk->ShowModal(FeeAnswered);
}

void FeeAnswered(int32_t answer) {
    EaHideTalk();
    // Answers are numbered from 0, so 0 is the first one, yes. Any other answer ends the visit.
    if (answer != 0) return Drop();
    if (find<TDask_TextInputForm>()) return;
    TDask_TextInputForm::Open(2).AskText("请输入对方姓名"_gbk, NameEntered);
}

void NameEntered(bool ok, const std::string& name) {
    // Comes before the test of ok, so a cancelled name also gives the inventory back.
    EaInventoryAllowed(true);
    if (!ok) return Drop();
    SendConsignment(name);
}

// Last step of a consignment. An empty name or no units drops the visit without sending anything.
void SendConsignment(const std::string& name) {
    auto* agency = find<TQuen_BodyGaurdHandle>();
    if (!agency) return;
    if (name.empty()) {
        EaNotice("姓名不可为空白"_gbk);
        return Drop();
    }
    if (agency->units.empty()) return Drop();
    EaHideTalk();
    // The first `count` units in their uses order; the builder sends each run of equal uses as one message.
    std::vector<Tzor_MsgSender::StoredItem> chosen;
    // count and units are separate fields, so the smaller one sets the limit and the loop cannot
    // run past the units.
    const size_t n = std::min<size_t>(agency->count, agency->units.size());
    for (size_t i = 0; i < n; ++i) chosen.push_back({agency->units[i].item, agency->units[i].value, agency->units[i].uses});
    if (auto* s = EaSender()) s->SendEscortConsign(name, chosen);
    Close();
}

void RequestReceivedList() {
    if (auto* s = EaSender()) s->SendEscortRequest();
    // From here on Close shuts the window of received objects.
    if (auto* agency = find<TQuen_BodyGaurdHandle>()) agency->mode = 2;
}

void ShowReceivedObjects(const std::vector<std::string>& lines) {
    auto& form = FormInstance<TQuen_BodyGaurdReciveObjForm>();
    form.active = true;
    form.list->Clear();
    for (const std::string& line : lines) form.list->AddLine(line);
    // Forgets the line last described, so that the same line number in the new list is described
    // afresh.
    form.shownItemLine = -1;
    EaShowModal(form);
}

// Looks through pages 3 and 5 and stops at the first job item. The find is stored in held, which
// DeliverJobItem sends; when nothing is found held keeps its earlier value.
bool FindJobItem() {
    auto* agency = find<TQuen_BodyGaurdHandle>();
    const auto* role = find<Tzor_Role>();
    if (!agency || !role) return false;
    for (int32_t page : {3, 5}) {
        const BagPage& p = role->Page(page);
        const int32_t length = std::clamp(p.length, 0, BagPage::Slots);
        for (int32_t i = 0; i < length; ++i) {
            const InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (!IsEscortJobItem(s.item)) continue;
            agency->held = {s.item, s.value, s.uses};
            return true;
        }
    }
    return false;
}

void ChooseJobKind() {
    // A player who already carries a job item cannot take another job, so the visit closes before
    // any question.
    if (FindJobItem()) {
        EaNotice("您的身上已经有打工物品"_gbk);
        return Close();
    }
    Tzor_TalkForm* talk = EaBossTalk({"镖局包裹"_gbk, "镖局镖车"_gbk, "镖局护卫"_gbk, "取消"_gbk});
    if (!talk) return;
    talk->SetText("请问您要从事甚么类型的工作"_gbk);
    talk->ShowModal(JobKindChosen);
}

void JobKindChosen(int32_t answer) {
    auto* agency = find<TQuen_BodyGaurdHandle>();
    if (answer >= 0 && answer <= 2) {
        if (!agency) return;
        // The first three answers become the kinds 2, 3 and 4. The kind is stored because the job
        // list sends it again together with the chosen reward.
        agency->jobKind = static_cast<uint8_t>(answer + 2);
        if (auto* s = EaSender()) s->SendEscortJobKind(agency->jobKind);
    } else if (answer == 4) {
        EaHideTalk();
    }
}

int32_t CompareExperience(int64_t threshold) { return EaCompare(EaAttr(43), threshold); }
int32_t CompareFame(int64_t threshold) { return EaCompare(EaAttr(61), threshold); }
int32_t CompareTraining(int64_t threshold) { return EaCompare(EaAttr(68), threshold); }

// The first matching slot decides, page 3 before page 5: item 50522 gives 2, item 51321 gives 1,
// and neither gives 0.
int32_t FindValuableToken(int32_t) {
    const auto* role = find<Tzor_Role>();
    if (!role) return 0;
    for (int32_t page : {3, 5}) {
        const BagPage& p = role->Page(page);
        const int32_t length = std::clamp(p.length, 0, BagPage::Slots);
        for (int32_t i = 0; i < length; ++i) {
            const uint16_t item = p.slots[static_cast<size_t>(i)].item;
            if (item == 50522) return 2;
            if (item == 51321) return 1;
        }
    }
    return 0;
}

// Stops at the first condition that fails, so the player sees one notice at a time. Reaching a
// threshold exactly is enough, since only a result of 0 refuses. Of the token results only 1
// refuses.
bool CheckValuableEscort() {
    if (CompareExperience(100000) == 0) return EaNotice("实战经验不足100000,无法运送贵重镖"_gbk), false;
    if (CompareFame(100) == 0) return EaNotice("名声不足100,无法运送贵重镖"_gbk), false;
    if (CompareTraining(100) == 0) return EaNotice("江湖历练不足100,无法运送贵重镖"_gbk), false;
    if (FindValuableToken(0) == 1) return EaNotice("目前没有贵重镖可供运送..."_gbk), false;
    return true;
}

void StartValuableEscort() {
    // Mode 3 makes Close shut the job list, the window that a chosen job kind leads to.
    Create(3, true);
    if (CheckValuableEscort()) ChooseValuableJobKind();
}

void ChooseValuableJobKind() {
    if (FindJobItem()) return EaNotice("您的身上已经有打工物品"_gbk);
    Tzor_TalkForm* talk = EaBossTalk({"镖局镖车"_gbk, "镖局护卫"_gbk, "取消"_gbk});
    if (!talk) return;
    talk->SetText("请问您要从事甚么类型的工作"_gbk);
    talk->ShowModal(ValuableKindChosen);
}

void ValuableKindChosen(int32_t answer) {
    auto* agency = find<TQuen_BodyGaurdHandle>();
    if (answer == 0 || answer == 1) {
        if (!agency) return;
        // The kinds run against the order of the answers: the first gives 6 and the second 5. They
        // differ from the ordinary kinds 2 to 4.
        agency->jobKind = answer == 0 ? 6 : 5;
        if (auto* s = EaSender()) s->SendEscortJobKind(agency->jobKind);
    } else if (answer == 2) {
        destroy<TQuen_BodyGaurdHandle>();
    }
}

// Refills the list from scratch, so lines of an earlier answer do not mix with the new ones and
// shift the numbers that index payments.
void ShowJobList(const std::vector<std::string>& lines) {
    auto& form = FormInstance<TQuen_BodyGaurdListCanSendForm>();
    form.list->Clear();
    EaHideTalk();
    for (const std::string& line : lines) form.list->AddLine(line);
    EaShowModal(form);
}

void DeliverJobItem() {
    auto* agency = find<TQuen_BodyGaurdHandle>();
    if (!agency) return;
    // Searches the bag again, so that held names an item carried now and not one found earlier in
    // the visit.
    if (!FindJobItem()) {
        EaNotice("您的身上没有打工物品"_gbk);
        return Drop();
    }
    if (auto* s = EaSender()) s->SendEscortDeliver({agency->held.item, agency->held.value, agency->held.uses});
}

// Shuts the window that belongs to the visit's mode and then drops the visit.
void Close() {
    if (auto* received = find<TQuen_BodyGaurdReciveObjForm>()) received->active = false;
    auto* agency = find<TQuen_BodyGaurdHandle>();
    // Without a visit the mode counts as 0 and leads to the default case, so the cases 1 to 3 can
    // rely on agency being there.
    const uint8_t mode = agency ? agency->mode : 0;
    switch (mode) {
        case 1:
            agency->units.clear();
            EaCloseWindow<TQuen_BodyGaurdItemForm>();
            break;
        case 2: EaCloseWindow<TQuen_BodyGaurdReciveObjForm>(); break;
        case 3: EaCloseWindow<TQuen_BodyGaurdListCanSendForm>(); break;
        default:
            // Without a visit of its own a stray window (a close after the object went) still goes.
            if (!agency) {
                EaCloseWindow<TQuen_BodyGaurdItemForm>();
                EaCloseWindow<TQuen_BodyGaurdReciveObjForm>();
                EaCloseWindow<TQuen_BodyGaurdListCanSendForm>();
            }
            // A visit in another mode is kept here: only the inventory is given back, and Drop is
            // not reached.
            EaInventoryAllowed(true);
            return;
    }
    Drop();
}

}  // namespace escortvisit
