/*
 * Handles the password dialog of the strong box and the two windows that store bag items. In a
 * store window a press is checked by PressedSlot and copied into pressed, and ConfirmStore sends
 * the goods once the player agrees. The strong-box and porter window first asks the server for the
 * fee and goes on in FeeAnswered; the logistics window puts its question at once. The fields
 * pressed, units, quantity and singleUnit carry the choice between these steps, so a new press
 * replaces them. For a porter, the state shared through Tmirv_HighLevelSkill decides whether
 * closing means hired or cancelled.
 */
#include "trade/windows/strong_box_window.h"

#include <algorithm>

#include "account/account_hooks.h"
#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "trade/windows/bank_forms.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/item_guards.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

void SbNotice(const std::string& text) { notices::Notice(text, 0); }
Tzor_MsgSender* SbSender() { return find<Tzor_MsgSender>(); }

// Focus is set only when the form becomes modal; switching modality off leaves the focus where it
// is.
void SbModal(Tzor_Form& form, bool on) {
    auto* manager = find<Tzor_MenuHandler>();
    if (!manager) return;
    if (on) manager->SetFocus(&form);
    manager->SetModal(on, &form);
}

std::string SbItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

// Keeps just the first five bytes of an entry; the withdrawal request appends its own count byte.
std::string SbEntryFields(uint16_t item, uint16_t value, uint8_t uses) {
    return StoreEntryBytes({{item, value, uses, 0}}, false).substr(0, 5);
}

// The id comes back in the answer, and the store windows use it to carry the quantity through the
// dialog. Without a registered dialog the answer is not called.
void SbAsk(int32_t id, const std::string& text, Tzor_OKCancelForm::IdCallback answer) {
    if (auto* ask = find<Tzor_OKCancelForm>()) ask->AskWithId(id, text, std::move(answer));
}

void SbAskNumber(const std::string& text, Tzor_TextInputForm::NumberCallback answer) {
    if (auto* input = find<Tzor_TextInputForm>()) input->AskNumber(text, 0, std::move(answer));
}

// Ends the porter: no check time, no store kind, no named items.
void SbResetPorter(Tmirv_HighLevelSkill& skills, bool slotsToo) {
    // Clearing porterFlag also turns PorterMode off, so a Close that follows skips its
    // hired-or-failed part. With slotsToo false the items already named stay in porterSlots.
    skills.porterCheck = 0;
    skills.porterFlag = 0;
    skills.porterHired = false;
    if (slotsToo) skills.porterSlots = {};
}

}  // namespace

// ---- the password dialog -------------------------------------------------------------------------------------

Tmirv_ApplyStrongBox::Tmirv_ApplyStrongBox() {
    SetBounds(300, 200, 230, 150);
    SetBorderWidth(8);
    UiPainter& paint = Painter();
    background_ = paint.FindPic("add006");
    const bool simplified = IsSimplifiedChinese(false);
    edit = new Tzor_PasswdEditor(this);
    edit->SetBounds(43, 71, 140, 32);
    edit->SetFontColor(0xFFE0);
    edit->picture = paint.FindPic("yes003");
    edit->SetMaxLength(PasswordBytes);
    edit->SetEnabled(true);
    edit->SetVisible(true);
    edit->OnEnterKey = [this] { Confirm(); };
    MakeHudButton(this, 45, 110, 48, 20, simplified ? "flw002s" : "flw002", [this] { Confirm(); });
    MakeHudButton(this, 127, 110, 48, 20, simplified ? "flw003s" : "flw003", [this] { Close(); });
    visible = true;
}

Tmirv_ApplyStrongBox::~Tmirv_ApplyStrongBox() {
    // Wipes the typed password here as well, for a dialog that is freed without going through
    // Close.
    if (edit) WipeEditor(*edit);
    forget<Tmirv_ApplyStrongBox>(this);
}

// The mode picks both the prompt in Draw and the request in Confirm. The editor gets the focus
// rather than the form, so typing goes straight into it.
void Tmirv_ApplyStrongBox::ShowMode(uint8_t aMode) {
    mode = aMode;
    SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(edit);
        manager->SetModal(true, this);
    }
}

// Sends the request that belongs to the mode, then closes. A failed check only leaves the switch,
// so the dialog closes on every path, sent or not.
void Tmirv_ApplyStrongBox::Confirm() {
    auto* s = SbSender();
    // This is a reference into the editor, so the sends must come before Close, which wipes that
    // text.
    const std::string& password = edit->Text();
    switch (mode) {
        case 0:
            if (s) s->SendStrongBoxText36(password);
            break;
        case 1:
        case 2: {
            const StorageLists& lists = TheStorageLists();
            const int32_t line = lists.chosenLine;
            if (line < 1 || line > static_cast<int32_t>(lists.strongBox.size())) break;
            const StoredListEntry& e = lists.strongBox[static_cast<size_t>(line - 1)];
            // The count travels in one byte; the list's prompt never offers more than 255.
            const int32_t count = mode == 1 ? 1 : lists.amount;
            // Asking for 41 of an entry that holds 40 ends here without a request.
            if (count < 1 || count > 255 || count > e.count) break;
            if (!s) break;
            std::string m;
            // The layout is a length byte, the password, five item bytes and the count. A 6-byte
            // password makes 1 + 6 + 5 + 1 = 13 bytes.
            m.push_back(static_cast<char>(password.size()));
            m += password;
            m += SbEntryFields(e.item, e.value, e.uses);
            m.push_back(static_cast<char>(count));
            s->SendStrongBoxRequest38(m);
            // The message holds its own copy of the password, so wiping the editor alone would
            // leave one behind.
            WipeText(m);
            // The one-unit withdrawal names its item as it goes out; the server's answer adds the unit.
            if (mode == 1) SbNotice(CutGbkWhole("已成功提领出:"_gbk + e.name, 33));
            break;
        }
        case 3:
            if (s) s->SendStrongBoxText44(password);
            break;
        default: break;
    }
    Close();
}

void Tmirv_ApplyStrongBox::Close() {
    // The mode is copied first so that no member is read after CloseFormLater.
    const uint8_t closingMode = mode;
    WipeEditor(*edit);
    CloseFormLater(this);
    if (closingMode != 1 && closingMode != 2) return;
    // The strong-box list takes the modal state and its clicks back.
    if (auto* list = find<TDask_Form>(); list && list->IsOpen()) {
        list->hoverHighlight = true;
        list->TakeModalBack();
    }
}

void Tmirv_ApplyStrongBox::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    switch (mode) {
        case 0:
            paint.DrawText(0, left + 12, top + 14, 0, 31, 0, 210, 20,
                           "申请保险箱需要300万 月租费1万 每次使用还要收手续费 若要申请请输入暗码"_gbk, true);
            break;
        case 1:
        case 2: paint.DrawText(0, left + 22, top + 36, 0, 31, 0, 210, 20, "提领物品请输入暗码"_gbk, true); break;
        case 3: paint.DrawText(0, left + 42, top + 18, 0, 31, 0, 160, 20, "不续租保险箱,请输入保险箱暗码"_gbk, true); break;
        default: break;
    }
}

// ---- the store windows' common part --------------------------------------------------------------------------

StrongBoxStoreCore::StrongBoxStoreCore() {
    SetBounds(150, 30, 523, 458);
    const bool simplified = IsSimplifiedChinese(false);
    background_ = Painter().FindPic(simplified ? "frm004s" : "frm004");
    visible = true;
}

void StrongBoxStoreCore::Draw() { Painter().DrawPic(background_, left, top, true); }

void StrongBoxStoreCore::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// Keeps the whole count in units, not just the total: CellPressed needs smallestUses, and
// ConfirmStore later spreads the quantity over the table. A page outside 1..4 or a missing role
// gives an empty count and 0.
int32_t StrongBoxStoreCore::CountUnits(int32_t page, uint16_t item) {
    const auto* role = find<Tzor_Role>();
    units = role && page >= 1 && page <= 4 ? ::CountUnits(role->Page(page), item) : UnitCount{};
    return units.units;
}

std::string StrongBoxStoreCore::PressedName() const { return SbItemName(pressed.item); }

// Returns the pressed slot or null when it may not be stored. The pointer leads into the live bag,
// so callers copy its fields into pressed at once instead of keeping it until an answer arrives.
const InventorySlot* StrongBoxStoreCore::PressedSlot(int32_t page, int32_t slot, bool activation) {
    auto* role = find<Tzor_Role>();
    if (!role || page < 1 || page > 4 || slot < 0 || slot >= BagPage::Slots) return nullptr;
    const InventorySlot& s = role->Slot(page, slot);
    if (s.item == 0 || s.Code() == 20 || s.Code() >= 16) return nullptr;
    // Left presses ask for this check and right presses do not.
    if (activation && RefuseActivatedItem(s.item, s.value, s.uses)) return nullptr;
    // An empty refusal means the item may be stored; otherwise the text is the reason shown to the
    // player.
    const std::string refusal = BankStoreRefusal(*role, page, s, IsRestrictedItem(false, s.item));
    if (!refusal.empty()) {
        SbNotice(refusal);
        return nullptr;
    }
    return &s;
}

void StrongBoxStoreCore::MakeModal() {
    SetVisible(true);
    SbModal(*this, true);
}

// ---- the strong-box and porter store window ------------------------------------------------------------------

Tmirv_SaveStuffForm::Tmirv_SaveStuffForm() {
    StorageGrid::Layout layout = StorageGrid::Common();
    layout.simplifiedTabs = IsSimplifiedChinese(false);
    bag.Build(*this, layout, [this](int32_t page, int32_t slot, bool right) { CellPressed(page, slot, right); });
    MakeHudButton(this, 440, 65, 16, 16, "cls002", [this] { Close(); });
}

Tmirv_SaveStuffForm::~Tmirv_SaveStuffForm() { forget<Tmirv_SaveStuffForm>(this); }

// Both conditions matter: once the porter is reset, the window still has mode 1 but no longer acts
// for a porter.
bool Tmirv_SaveStuffForm::PorterMode() const {
    const auto* skills = find<Tmirv_HighLevelSkill>();
    return mode == 1 && skills && skills->porterFlag != 0;
}

void Tmirv_SaveStuffForm::ShowMode(uint8_t aMode) {
    mode = aMode;
    bag.RefreshRows();
    MakeModal();
}

// A left press stores one unit, or the porter's loads; a right press stores a quantity chosen
// later and does nothing in mode 1. Either way only the fee request goes out here, and FeeAnswered
// continues.
void Tmirv_SaveStuffForm::CellPressed(int32_t page, int32_t slot, bool right) {
    auto* skills = find<Tmirv_HighLevelSkill>();
    if (right) {
        if (mode == 1) return;
        const InventorySlot* s = PressedSlot(page, slot, false);
        if (!s) return;
        pressed = {s->item, s->value, s->uses};
        singleUnit = false;
        quantity = CountUnits(page, s->item);
        // The fee is asked with the smallest uses found on the page, not those of the pressed
        // slot, because the quantity may come from several slots.
        if (auto* sender = SbSender()) sender->SendStrongBoxItem(s->item, s->value, units.smallestUses);
        return;
    }
    // Without this check ConfirmStore would find no empty entry to record the item in and would
    // still send the load.
    if (PorterMode() && skills &&
        std::all_of(skills->porterSlots.begin(), skills->porterSlots.end(), [](const auto& p) { return p.item != 0; }))
        return SbNotice("脚夫要送物品已超过上限3个物品"_gbk);
    const InventorySlot* s = PressedSlot(page, slot, true);
    if (!s) return;
    pressed = {s->item, s->value, s->uses};
    // The porter carries every unit of the item on the page, in whole loads of 50.
    if (mode == 1) quantity = PorterQuantity(CountUnits(page, s->item));
    singleUnit = true;
    if (auto* sender = SbSender()) sender->SendStrongBoxItem(s->item, s->value, s->uses);
}

// The porter case must come first, because CellPressed sets singleUnit for the porter too. The fee
// is kept per unit and multiplied by the quantity later.
void Tmirv_SaveStuffForm::FeeAnswered(uint16_t item, int32_t aFee) {
    fee = aFee;
    feeItemName = SbItemName(item);
    const std::string ask = "请问您愿意储存吗"_gbk;
    // The answer comes later, when the window may be gone, so the callback looks it up again
    // instead of capturing this. The quantity travels as the dialog's id.
    if (PorterMode()) return SbAsk(quantity, feeItemName + ask, [](bool ok, int32_t id) {
        if (auto* w = find<Tmirv_SaveStuffForm>()) w->ConfirmStore(ok, id);
    });
    if (singleUnit)
        return SbAsk(1, feeItemName + " " + "此物品储存的费用共要"_gbk + std::to_string(fee) + "元"_gbk + ask, [](bool ok, int32_t id) {
            if (auto* w = find<Tmirv_SaveStuffForm>()) w->ConfirmStore(ok, id);
        });
    SbAskNumber("您将存入"_gbk + feeItemName + "  请输入数量 1.."_gbk + std::to_string(quantity), [](bool ok, int32_t n) {
        if (auto* w = find<Tmirv_SaveStuffForm>()) w->QuantityEntered(ok, n);
    });
}

void Tmirv_SaveStuffForm::QuantityEntered(bool ok, int32_t n) {
    // The window takes the modal state back before the answer is examined, so it is usable again
    // after a cancel or a 0 as well.
    MakeModal();
    if (!ok || n <= 0) return;
    // With 30 counted, entering 31 ends here; the window stays open for another press.
    if (n > quantity) return SbNotice("您没有那么多 "_gbk + feeItemName + " 请重新输入"_gbk);
    const std::string text = feeItemName + " " + "此物品储存的费用共要"_gbk + std::to_string(fee * n) + "元"_gbk +
                             "请问您愿意储存吗"_gbk;
    SbAsk(n, text, [](bool yes, int32_t id) {
        if (auto* w = find<Tmirv_SaveStuffForm>()) w->ConfirmStore(yes, id);
    });
}

// The last step for all three kinds of deposit, with n as the quantity the player agreed to.
void Tmirv_SaveStuffForm::ConfirmStore(bool ok, int32_t n) {
    auto* skills = find<Tmirv_HighLevelSkill>();
    const auto* role = find<Tzor_Role>();
    auto* sender = SbSender();
    const bool porter = PorterMode();
    if (!ok) {
        // An empty first slot means the porter has no item yet, so refusing ends the hiring. If an
        // earlier item is recorded, the porter state is kept and Close reports the hiring as
        // complete.
        if (skills && skills->porterSlots[0].item == 0) {
            const bool servant = skills->servantHired;
            SbResetPorter(*skills, false);
            if (servant && sender) sender->SendCancelPorter();
        }
        return Close();
    }
    if (n <= 0 || !role) return;
    // Multiplied in 64 bits: 3000 units at 1000000 each come to 3000000000, more than an int32_t
    // holds.
    const int64_t due = int64_t{n} * fee;
    if (int64_t{role->Money()} < due) {
        // Too little for the fee ends any porter, whichever mode the window is in.
        if (skills) SbResetPorter(*skills, false);
        Close();
        SbNotice("您的钱不够喔"_gbk);
        if (sender) sender->SendCancelPorter();
        return;
    }
    if (porter && skills) {
        // A porter needs 1000 left over after the fee. With 5000 in the purse and 4200 due, 800
        // remain and the porter is cancelled, though the fee itself could be paid.
        if (int64_t{role->Money()} - due < 1000) {
            SbResetPorter(*skills, false);
            SbNotice("您的钱不够喔"_gbk);
            if (sender) sender->SendCancelPorter();
            return;
        }
        // Zero means no porter in PorterHired, so a tick of 0 is stored as 1.
        skills->porterCheck = FrameTick != 0 ? FrameTick : 1;
        skills->porterHired = true;
        // Filling the first empty entry keeps slot 0 the first one used, which is why Close can
        // test that slot alone.
        for (auto& p : skills->porterSlots)
            if (p.item == 0) {
                p = {pressed.item, pressed.value, pressed.uses};
                break;
            }
        if (quantity >= 50) {
            const uint16_t count = static_cast<uint16_t>(std::min(quantity, 0xFFFF));
            if (sender) {
                // porterFlag 1 sends through SendStoreItem; 2, the choice that requires a strong
                // box, sends an entry list.
                if (skills->porterFlag == 1) sender->SendStoreItem(0, {pressed.item, pressed.value, pressed.uses}, count);
                else sender->SendPorterStoreList(StoreEntryBytes({{pressed.item, pressed.value, pressed.uses, count}}, true));
            }
            SbNotice("脚夫正在帮你存放东西"_gbk);
        }
        return;
    }
    std::vector<SavingStuff> entries;
    if (singleUnit) entries.push_back({pressed.item, pressed.value, pressed.uses, static_cast<uint16_t>(std::clamp(n, 1, 255))});
    else entries = StrongBoxStoreEntries(units.table, n);
    if (!entries.empty() && sender) sender->SendPorterStoreList(StoreEntryBytes(entries, false));
}

void Tmirv_SaveStuffForm::Close() {
    singleUnit = false;
    CloseFormLater(this);
    auto* skills = find<Tmirv_HighLevelSkill>();
    // Without a porter, closing ends here. Otherwise a recorded first item means the hiring
    // stands, and an empty slot 0 resets the state and tells the server to cancel.
    if (!skills || skills->porterFlag == 0) return;
    if (skills->porterSlots[0].item != 0) return SbNotice("脚夫运送物品设定完成 雇用成功"_gbk);
    SbResetPorter(*skills, true);
    if (auto* sender = SbSender()) sender->SendCancelPorter();
    SbNotice("脚夫运送物品尚未设定完成 雇用失败"_gbk);
}

// ---- the logistics store window ------------------------------------------------------------------------------

Trald_SaveStuffForm::Trald_SaveStuffForm() {
    StorageGrid::Layout layout = StorageGrid::Common();
    layout.simplifiedTabs = IsSimplifiedChinese(false);
    bag.Build(*this, layout, [this](int32_t page, int32_t slot, bool right) { CellPressed(page, slot, right); });
    MakeHudButton(this, 440, 65, 16, 16, "cls002", [this] { Close(); });
}

Trald_SaveStuffForm::~Trald_SaveStuffForm() { forget<Trald_SaveStuffForm>(this); }

void Trald_SaveStuffForm::ShowMode(uint8_t aMode) {
    mode = aMode;
    bag.RefreshRows();
    MakeModal();
}

// No fee is asked from the server here: a left press goes straight to the question for one unit, a
// right press to the quantity prompt.
void Trald_SaveStuffForm::CellPressed(int32_t page, int32_t slot, bool right) {
    const InventorySlot* s = PressedSlot(page, slot, !right);
    if (!s) return;
    pressed = {s->item, s->value, s->uses};
    const std::string name = PressedName();
    if (!right) {
        singleUnit = true;
        return SbAsk(1, name + "请问您愿意储存吗"_gbk, [](bool ok, int32_t id) {
            if (auto* w = find<Trald_SaveStuffForm>()) w->ConfirmStore(ok, id);
        });
    }
    singleUnit = false;
    quantity = CountUnits(page, s->item);
    SbAskNumber("您将存入"_gbk + name + "  请输入数量 1.."_gbk + std::to_string(quantity), [](bool ok, int32_t n) {
        if (auto* w = find<Trald_SaveStuffForm>()) w->QuantityEntered(ok, n);
    });
}

void Trald_SaveStuffForm::QuantityEntered(bool ok, int32_t n) {
    MakeModal();
    if (!ok || n <= 0) return;
    const std::string name = PressedName();
    if (n > quantity) return SbNotice("您没有那么多 "_gbk + name + " 请重新输入"_gbk);
    SbAsk(n, name + " " + "请问您愿意储存吗"_gbk, [](bool yes, int32_t id) {
        if (auto* w = find<Trald_SaveStuffForm>()) w->ConfirmStore(yes, id);
    });
}

// Refusing just returns and leaves the window open, since there is no porter to end here.
void Trald_SaveStuffForm::ConfirmStore(bool ok, int32_t n) {
    if (!ok || n <= 0) return;
    std::vector<SavingStuff> entries;
    if (singleUnit) entries.push_back({pressed.item, pressed.value, pressed.uses, 1});
    else entries = LogisticsStoreEntries(units.table, n);
    if (entries.empty()) return;
    // The request is '1', 'y' and the category byte chosen in OpenLogisticsStore, followed by the
    // entries.
    std::string m{'1', 'y', static_cast<char>(category)};
    m += StoreEntryBytes(entries, true);
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(m));
}

void Trald_SaveStuffForm::Close() { CloseFormLater(this); }

// ---- the entry points ----------------------------------------------------------------------------------------

namespace strongbox {

void ShowDialog(uint8_t mode) { FormInstance<Tmirv_ApplyStrongBox>().ShowMode(mode); }

void OpenStore() { FormInstance<Tmirv_SaveStuffForm>().ShowMode(0); }

void ChoosePorterStore(int32_t line) {
    auto* skills = find<Tmirv_HighLevelSkill>();
    if (!skills || (line != 1 && line != 2)) return;
    if (line == 2 && !skills->hasStrongBox) return SbNotice("你没有保险箱"_gbk);
    skills->porterFlag = static_cast<uint8_t>(line);
    FormInstance<Tmirv_SaveStuffForm>().ShowMode(1);
}

void OpenLogisticsStore(uint8_t category) {
    auto& form = FormInstance<Trald_SaveStuffForm>();
    form.category = category;
    form.ShowMode(0);
}

void FeeAnswered(uint16_t item, int32_t fee) {
    // An answer that arrives after the window is gone is dropped; find does not open a new one.
    if (auto* form = find<Tmirv_SaveStuffForm>()) form->FeeAnswered(item, fee);
}

bool PorterHired() {
    const auto* skills = find<Tmirv_HighLevelSkill>();
    return skills && (skills->porterCheck != 0 || skills->porterHired);
}

// Clears more than Close does: the timer and the record go too, and no notice is shown. The server
// is told even when no porter was hired, and an open store window stays open but leaves porter
// mode.
void CancelPorter() {
    auto* skills = find<Tmirv_HighLevelSkill>();
    if (!skills) return;
    SbResetPorter(*skills, true);
    skills->porterTimer = 0;
    skills->porterRecord.fill(0);
    if (auto* sender = SbSender()) sender->SendCancelPorter();
}

}  // namespace strongbox
