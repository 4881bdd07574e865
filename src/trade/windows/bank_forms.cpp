/*
 * Draws the bank's list and store windows and runs the steps of a visit, from prompt or press to
 * request. A step checks what was typed or pressed against the role, the bank handle and
 * TheBankModule(), then sends through Tzor_MsgSender. Between steps nothing is passed along by the
 * windows: the payee, pending item, gathered units and selected line wait in the handle, the
 * balance, fee and portable flag in the module. Prompts answer later, so their callbacks look the
 * handle up or fetch it again rather than hold a pointer. CloseBank ends both windows and the
 * handle together.
 */
#include "trade/windows/bank_forms.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_talkform.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "trade/quen_bank.h"
#include "hud/hud_button.h"
#include "itemwin/zor_iteminfoform.h"
#include "net/msgsender.h"
#include "player/item_guards.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr uint16_t PortableBankA = 48012, PortableBankB = 48015, BeltBag = 40943;
constexpr uint32_t ListPressGapMs = 1000;

void HideTalk() {
    if (auto* talk = find<Tzor_TalkForm>()) talk->SetVisible(false);
}

Tzor_MsgSender* Sender() { return find<Tzor_MsgSender>(); }

void Notice(const std::string& text) { notices::Notice(text, 0); }

// Gives 0 both when the item table is absent and when the item has no row in it; row 0 counts as
// no row. QueryStoreFee refuses none of its classes by that 0.
uint8_t ItemClass(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    if (!items) return 0;
    const int32_t row = items->GetItemRecordIndex(item);
    return row > 0 ? items->ClassAt(row) : 0;
}

// Without a menu handler the form is only made visible, with neither focus nor modality.
void ShowModal(Tzor_Form& form) {
    form.SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(&form);
        manager->SetModal(true, &form);
    }
}

void HideForm(Tzor_Form* form) {
    if (!form) return;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        // The modal state is released before the hide is queued, so a hidden form does not go on
        // holding the input.
        manager->SetModal(false, form);
        manager->QueueHide(form);
    } else {
        form->SetVisible(false);
    }
}

}  // namespace

// ---- the text list ----

TQuen_BankListBox::TQuen_BankListBox(Tzor_GrBasic* parent, LineHandler left) : Tzor_GrBasic(parent), onLeft(std::move(left)) {
    visible = enabled = true;
}

void TQuen_BankListBox::Clear() {
    lines.clear();
    topLine = 0;
    selected = -1;
    // Forgetting the hovered line makes the next Update see a change, so new contents under a
    // resting pointer start a fresh tooltip delay.
    hoveredLine = -1;
}

// topLine moves in whole pages of 18, so a value below 18 is already the first page and stays.
void TQuen_BankListBox::PageUp() {
    if (topLine >= PageLines) topLine -= PageLines;
}

void TQuen_BankListBox::PageDown() {
    if (LineCount() >= topLine + PageLines) topLine += PageLines;
    // A step past the end is taken back. With exactly 18 lines topLine goes 0 to 18, which is no
    // line, and returns to 0; with 40 lines it goes 0, 18, 36 and stays there.
    if (topLine >= LineCount()) topLine = std::max(0, topLine - PageLines);
}

int32_t TQuen_BankListBox::LineAt(int32_t x, int32_t y) const {
    const UiRect r = ScreenRect();
    // The test against the top comes before the division, because integer division rounds toward
    // zero: 5 pixels above the list would otherwise count as row 0. There is no test against the
    // bottom edge; the row limit below does that work.
    if (x < r.left || x >= r.right || y < r.top) return -1;
    const int32_t row = (y - r.top) / LineHeight();
    const int32_t line = topLine + row;
    return row < PageLines && line >= 0 && line < LineCount() ? line : -1;
}

void TQuen_BankListBox::Draw() {
    const UiRect r = ScreenRect();
    auto* manager = find<Tzor_MenuHandler>();
    // Without a manager the value is -1, which equals no line, so nothing is drawn highlighted.
    const int32_t under = manager ? LineAt(manager->pointerX, manager->pointerY) : -1;
    for (int32_t row = 0; row < PageLines && topLine + row < LineCount(); ++row) {
        const int32_t line = topLine + row;
        Painter().DrawText(fontSize, r.left, r.top + row * LineHeight(), 0, line == under ? 0xF800 : 0xFFFF, 0, width,
                           LineHeight(), lines[static_cast<size_t>(line)], true);
    }
}

void TQuen_BankListBox::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    const int32_t under = LineAt(manager.pointerX, manager.pointerY);
    // The delay restarts only when the line changes; moving the pointer within one line keeps the
    // time already waited.
    if (under != hoveredLine) {
        hoveredLine = under;
        hoverStart = FrameTick;
        hoverShown = false;
    }
    LineItem item;
    // The cheap tests stand first and itemOf last, so the record is looked up only once the delay
    // has passed. hoverShown is set after a successful lookup, so a line without a record is tried
    // again on the next frame, while a found one is shown once per stay.
    if (!tooltips || hoverShown || under < 0 || FrameTick - hoverStart <= TooltipDelayMs || !itemOf || !itemOf(under, item))
        return;
    hoverShown = true;
    const UiRect r = ScreenRect();
    if (auto* info = find<Tzor_ItemInfoForm>())
        info->ShowItem(item.item, item.value, item.uses, r.right + 4, r.top + (under - topLine) * LineHeight(), -1);
}

void TQuen_BankListBox::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t line = LineAt(x, y);
    if (line >= 0 && onLeft) onLeft(line);
}

// Unlike the left press, this one also reports a press outside the lines, as -1, so an onRight
// handler must accept that value.
void TQuen_BankListBox::RightMouseDown(uint8_t, int32_t x, int32_t y) {
    selected = LineAt(x, y);
    if (onRight) onRight(selected);
}

// ---- the withdrawal list ----

TQuen_BankReciveObjForm::TQuen_BankReciveObjForm() {
    SetBounds(200, 100, 400, 370);
    background_ = Painter().FindPic("get003");
    list = new TQuen_BankListBox(this, [](int32_t line) { bankvisit::WithdrawOne(line); });
    list->SetBounds(38, 44, 320, 280);
    list->onRight = [this](int32_t line) {
        // The line is kept in the bank handle because the number prompt answers later;
        // WithdrawCountEntered reads it back from there.
        if (auto* bank = find<TQuen_BankHandle>()) bank->SelectedLine = line;
        // Tooltips stay off while the quantity is being typed. WithdrawCountEntered turns them on
        // again, after a cancel too.
        list->tooltips = false;
        if (auto* input = find<Tzor_TextInputForm>())
            input->AskNumber("请输入欲提领之数量"_gbk, 0, [](bool ok, int32_t n) { bankvisit::WithdrawCountEntered(ok, n); });
    };
    // The list's line number is used directly as the record number, so the lines given to
    // ShowStoredItems must be in the order of the handle's records.
    list->itemOf = [](int32_t line, TQuen_BankListBox::LineItem& out) {
        const auto* bank = find<TQuen_BankHandle>();
        const BankEntry* e = bank ? bank->RecordAt(line) : nullptr;
        if (!e) return false;
        out = {e->item, e->value, e->uses};
        return true;
    };
    MakeHudButton(this, 357, 34, 20, 18, "Scr001", [this] { list->PageUp(); });
    MakeHudButton(this, 357, 313, 20, 18, "Scr002", [this] { list->PageDown(); });
    MakeHudButton(this, 175, 329, 60, 24, "bok002", [] { bankvisit::CloseBank(); });
    MakeHudButton(this, 376, 25, 16, 16, "cls002", [] { bankvisit::CloseBank(); });
}

TQuen_BankReciveObjForm::~TQuen_BankReciveObjForm() {
    // Only the form that is still registered takes itself out; if another instance holds the place
    // by now, its registration is left alone.
    if (find<TQuen_BankReciveObjForm>() == this) forget<TQuen_BankReciveObjForm>(this);
}

void TQuen_BankReciveObjForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    const auto* bank = find<TQuen_BankHandle>();
    paint.DrawText(0, left + 40, top + 330, 0, 0xFFFF, 0, 200, 15, "按右键可输入数量"_gbk, true);
    paint.DrawText(0, left + 240, top + 330, 0, 0xFFFF, 0, 160, 15,
                   "目前已存放"_gbk + std::to_string(bank ? bank->EntryCount : 0) + "种物品"_gbk, true);
}

void TQuen_BankReciveObjForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    bankvisit::CheckPortableBank();
    // Visibility is read again because CheckPortableBank may just have closed the visit.
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the store window ----

TQuen_BankItemForm::TQuen_BankItemForm() {
    SetBounds(160, 60, 470, 400);
    background_ = Painter().FindPic("frm004");
    // The rows are counted once, when the visit opens the window; a tab press keeps them.
    bag.refreshRowsOnTab = false;
    // No item moves by dragging here: the left button means one unit, the right one a chosen quantity.
    bag.Build(*this, StorageGrid::Common(), [this](int32_t page, int32_t slot, bool right) { CellClicked(page, slot, !right); });
    MakeHudButton(this, 440, 65, 16, 16, "cls002", [] {
        TheBankModule().PortableBank = false;
        bankvisit::CloseBank();
    });
}

TQuen_BankItemForm::~TQuen_BankItemForm() {
    if (find<TQuen_BankItemForm>() == this) forget<TQuen_BankItemForm>(this);
}

void TQuen_BankItemForm::CellClicked(int32_t page, int32_t slot, bool single) {
    auto* role = find<Tzor_Role>();
    if (!role || page < 1 || page > 4 || slot < 0 || slot >= BagPage::Slots) return;
    const InventorySlot& s = role->Slot(page, slot);
    if (s.item == 0) return;
    // The belt bag on page 3 is refused while items hang on it; the player has to take them off
    // first.
    if (page == 3 && s.item == BeltBag && role->HasBeltItems()) return Notice("请先卸下霹雳腰包上的东西"_gbk);
    // The values are copied out of the slot here, and the steps below work with the copies instead
    // of the reference into the bag.
    const uint16_t item = s.item, value = s.value;
    const uint8_t uses = s.uses;
    BankModule& m = TheBankModule();
    m.StoreSingleItemFlag = single;
    TQuen_BankHandle& bank = GetBankHandle();
    bank.GatherCollection(page, item, value);
    // A left press asks the fee with the pressed slot's own value and uses. A right press goes on
    // to the unit with the fewest uses on the page, so its request can carry another value and
    // uses than the slot that was pressed.
    if (single) return bankvisit::QueryStoreFee(item, value, uses);
    const auto lowest = TQuen_BankHandle::FindLowestUses(page, item);
    if (!lowest) return bank.ClearPending();
    // The right press stores from the units with the fewest uses: gather those.
    bank.GatherCollection(page, item, lowest->value);
    bankvisit::QueryStoreFee(item, lowest->value, lowest->uses);
}

void TQuen_BankItemForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawText(0, left + 80, top + 335, 0, 0xFFFF, 0, 200, 15, "按右键可输入数量"_gbk, true);
}

void TQuen_BankItemForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    bankvisit::CheckPortableBank();
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the visit's steps ----

namespace bankvisit {

// Sends one use of the item in the role's 48012 slot on page 3. It does nothing in a visit not
// opened by the portable bank or when that slot is negative, so callers need no test of their own.
void PortableUse() {
    const BankModule& m = TheBankModule();
    auto* role = find<Tzor_Role>();
    if (!m.PortableBank || !role || role->ownSlotOf48012 < 0) return;
    role->SendUseItem(3, role->ownSlotOf48012, 0);
}

// Either of the two portable bank items on page 3 keeps the visit open. Without a role the search
// is skipped and the visit ends as if the item were gone.
void CheckPortableBank() {
    BankModule& m = TheBankModule();
    if (!m.PortableBank) return;
    const auto* role = find<Tzor_Role>();
    if (role) {
        const BagPage& p = role->Page(3);
        for (int32_t i = 0; i < p.length; ++i) {
            const uint16_t item = p.slots[static_cast<size_t>(i)].item;
            if (item == PortableBankA || item == PortableBankB) return;
        }
    }
    // The flag is cleared first: both windows call this on every frame they are visible, and the
    // notice should appear once.
    m.PortableBank = false;
    Notice("方便袋随身钱庄已损坏"_gbk);
    CloseBank();
}

void AskDeposit() {
    GetBankHandle();
    HideTalk();
    if (auto* input = find<Tzor_TextInputForm>()) input->AskText("请输入存款金额"_gbk, DepositAmountEntered);
}

void DepositAmountEntered(bool ok, const std::string& text) {
    if (!ok) return;
    const auto* role = find<Tzor_Role>();
    // Without a role the limit is 0, so no amount passes and the notice is shown.
    const uint32_t money = role ? role->Money() : 0;
    const auto amount = TQuen_BankHandle::ParseAmount(text, money);
    if (!amount) {
        // Digits only, 1 up to the money carried; anything else asks the server nothing.
        Notice("您的钱不够喔"_gbk);
        TQuen_BankHandle::Destroy();
        return;
    }
    // The portable bank's use goes out ahead of the request it pays for, and only after the amount
    // has passed.
    PortableUse();
    // The first argument is the direction: 0 puts money in, 1 in WithdrawAmountEntered takes it
    // out.
    if (auto* s = Sender()) s->SendBankMoney(0, *amount);
}

void AskWithdrawAmount() {
    HideTalk();
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskText("请输入金额 1.."_gbk + std::to_string(TheBankModule().BankBalance), WithdrawAmountEntered);
}

void WithdrawAmountEntered(bool ok, const std::string& text) {
    if (!ok) return;
    const int32_t balance = TheBankModule().BankBalance;
    // A negative balance becomes a limit of 0. Cast directly, -1 would turn into 4294967295 and
    // let nearly any amount through.
    const auto amount = TQuen_BankHandle::ParseAmount(text, balance > 0 ? static_cast<uint32_t>(balance) : 0);
    if (!amount) {
        Notice("您的存款不足"_gbk);
        TQuen_BankHandle::Destroy();
        return;
    }
    PortableUse();
    if (auto* s = Sender()) s->SendBankMoney(1, *amount);
}

void AskRemittance() {
    GetBankHandle();
    HideTalk();
    // A dialog of its own, made anew for each remittance; the bank names no suggestion list for it.
    TDask_TextInputForm::Open(0).AskText("请输入对方姓名"_gbk, PayeeEntered);
}

void PayeeEntered(bool ok, const std::string& text) {
    if (!ok) return;
    // The name is stored before it is tested, so an empty answer also replaces the payee of an
    // earlier try.
    GetBankHandle().Payee = text;
    if (text.empty()) return Notice("姓名不可为空白"_gbk);
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskNumber("请输入汇款金额"_gbk, 0, [](bool yes, int32_t n) { RemitAmountEntered(yes, n); });
}

void RemitAmountEntered(bool ok, int64_t amount) {
    // Zero and negative amounts end the step without a notice.
    if (!ok || amount <= 0) return;
    const auto* role = find<Tzor_Role>();
    const auto* bank = find<TQuen_BankHandle>();
    // The payee lives in the handle; if the visit ended while the prompt was open, there is nobody
    // to send to.
    if (!role || !bank) return;
    // The request carries a signed 32-bit amount, so the upper bound is checked before the cast,
    // and a sum above 2147483647 gets the same notice as too little money.
    if (amount > role->Money() || amount > INT32_MAX) return Notice("您的钱不够喔"_gbk);
    PortableUse();
    if (auto* s = Sender()) s->SendBankRemit(static_cast<int32_t>(amount), bank->Payee);
}

void OpenStoreWindow() {
    GetBankHandle();
    // Each visit shows the bag as it is now.
    if (auto* old = find<TQuen_BankItemForm>()) CloseFormLater(old);
    ShowModal(FormInstance<TQuen_BankItemForm>());
    HideTalk();
}

void ShowStoredItems(const std::vector<std::string>& lines) {
    auto& form = FormInstance<TQuen_BankReciveObjForm>();
    // The old lines go first, which also returns the list to its top; the window is shown only
    // once it is filled.
    form.list->Clear();
    for (const std::string& line : lines) form.list->AddLine(line);
    form.list->tooltips = true;
    HideTalk();
    ShowModal(form);
}

void ClearStoredList() {
    if (auto* form = find<TQuen_BankReciveObjForm>()) form->list->Clear();
}

void HideStoredItems() {
    auto* form = find<TQuen_BankReciveObjForm>();
    if (!form) return;
    form->list->Clear();
    HideForm(form);
}

void StoreWindowModal() {
    if (auto* form = find<TQuen_BankItemForm>()) ShowModal(*form);
}

// Asks the server for the fee of one kind of item. Storing itself waits for ConfirmStore, which
// works from the units gathered before this call.
void QueryStoreFee(uint16_t item, uint16_t value, uint8_t uses) {
    TQuen_BankHandle& bank = GetBankHandle();
    const uint8_t cls = ItemClass(item);
    const bool restricted = IsRestrictedItem(false, item);
    // Classes 10 and 11 and the classes that may not leave the bag (4, 5, 8, 12) stay out of the bank.
    if (restricted || cls == 10 || cls == 11 || cls == 4 || cls == 5 || cls == 8 || cls == 12) {
        Notice("此物品不可储存"_gbk);
        // A refusal also drops what CellClicked gathered, so no later confirmation can store it.
        return bank.ClearPending();
    }
    // The pending item is noted before the request leaves, so it is in place when the answer
    // arrives.
    bank.PendingItem = {item, value, uses};
    if (auto* s = Sender()) s->SendBankStoreItem({item, value, uses});
}

void WithdrawOne(int32_t line) {
    TQuen_BankHandle* bank = find<TQuen_BankHandle>();
    const BankEntry* e = bank ? bank->RecordAt(line) : nullptr;
    if (!e) return;
    // One left press a second.
    if (bank->listPressed && FrameTick - bank->lastListPress < ListPressGapMs) return;
    bank->listPressed = true;
    bank->lastListPress = FrameTick;
    PortableUse();
    // Here the first argument 1 means taking out and the last is the count; ConfirmStore stores
    // with 0.
    if (auto* s = Sender()) s->SendStoreItem(1, {e->item, e->value, e->uses}, 1);
}

void WithdrawCountEntered(bool ok, int64_t count) {
    TQuen_BankHandle* bank = find<TQuen_BankHandle>();
    // A cancel or a vanished handle skips only the request; the list below is restored in every
    // case.
    if (ok && bank) {
        const int32_t line = bank->SelectedLine;
        const BankEntry* e = bank->RecordAt(line);
        const auto n = bank->WithdrawCount(line, count);
        if (e && n) {
            PortableUse();
            if (auto* s = Sender()) s->SendStoreItem(1, {e->item, e->value, e->uses}, *n);
        }
    }
    if (auto* form = find<TQuen_BankReciveObjForm>()) {
        form->list->tooltips = true;
        // The window becomes modal again after the prompt, but only if it is still visible, so a
        // closed list is not brought back.
        if (form->visible) ShowModal(*form);
    }
}

void ConfirmStore(bool ok, int32_t n) {
    // The store window gets its modality back first, because every path below may return early.
    StoreWindowModal();
    TQuen_BankHandle* bank = find<TQuen_BankHandle>();
    if (!bank) return;
    // Leaving here with n at 0 or below also keeps the unsigned cast below from turning a negative
    // count into a huge one.
    if (!ok || n <= 0) return bank->ClearPending();
    const auto* role = find<Tzor_Role>();
    // The product is taken in 64 bits: 100000 units at a fee of 50000 make 5000000000, which would
    // wrap in 32 bits and look affordable.
    const uint64_t due = static_cast<uint64_t>(n) * TheBankModule().StoreFee;
    if (!role || role->Money() < due) {
        Notice("您的钱不够喔"_gbk);
        return bank->ClearPending();
    }
    const std::vector<TQuen_BankHandle::Run> runs = bank->StoreRuns(n);
    for (size_t k = 0; k < runs.size(); ++k) {
        // One confirmation costs one portable use however many runs it has, sent just before the
        // last run. Three runs go out as store, store, use, store.
        if (k + 1 == runs.size()) PortableUse();
        const BankItem& b = runs[k].item;
        if (auto* s = Sender()) s->SendStoreItem(0, {b.item, b.value, b.uses}, runs[k].count);
    }
    bank->ClearPending();
}

// The windows are closed through CloseFormLater because this is called from their own buttons and
// from their Update, which still have to return. Prompts answered afterwards find no handle unless
// their step fetches one again.
void CloseBank() {
    if (auto* list = find<TQuen_BankReciveObjForm>()) CloseFormLater(list);
    if (auto* store = find<TQuen_BankItemForm>()) CloseFormLater(store);
    TQuen_BankHandle::Destroy();
    HideTalk();
}

}  // namespace bankvisit
