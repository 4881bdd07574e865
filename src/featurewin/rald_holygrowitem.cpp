/*
 * Runs two input windows of the beast feeding, each ending in a raw message that starts with byte
 * 155. The first lists the fitting items of one bag page; a right click on one leads to a count
 * question, whose answer is checked, sent and closes the window. The second takes a number as the
 * feeding unit value, checks it and sends it in the same way. Both clear their global entry on
 * destruction, so late callbacks look the window up instead of keeping a pointer.
 */
#include "featurewin/rald_holygrowitem.h"

#include <algorithm>

#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "featurewin/hq_building_menu.h"
#include "hud/hud_button.h"
#include "itemwin/dask_grid.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr int32_t HgFeedPage = 4;
// The number dialog is shared: AskCount narrows its editor to HgCountBytes and CountAnswered puts
// this length back.
constexpr int32_t HgDialogEditorBytes = 16;
constexpr int32_t HgCountBytes = 5;

size_t HgPageLength(const Tzor_Role& role, int32_t page) {
    // Clamped to the slot array, so a negative or oversized page length cannot lead the loops
    // below outside it.
    return static_cast<size_t>(std::clamp(role.Page(page).length, 0, BagPage::Slots));
}

}  // namespace

// ---- feeding items ----

Trald_HolyGrowItem& Trald_HolyGrowItem::Open() {
    auto& w = FormInstance<Trald_HolyGrowItem>();
    w.visible = true;
    return w;
}

bool Trald_HolyGrowItem::FeedsBeast(uint16_t item, uint8_t branch) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table || item == 0) return false;
    const std::string& record = table->GetItemRecord(item);
    // The code is a four-byte number at the effects offset; a shorter record feeds nothing.
    if (record.size() < itemrec::Effects + 4) return false;
    const int32_t code = bytes::GetI32(record, itemrec::Effects);
    // For branch 2 the codes 8002 and 8004 fit; 8004 fits whatever the branch is.
    return code == 8000 + branch || code == 8004;
}

Trald_HolyGrowItem::Trald_HolyGrowItem() {
    SetBounds(277, 24, 483, 363);
    background = Painter().FindPic("psn001");
    closeButton = MakeHudButton(this, 200, 385, 70, 30, "advskl01", [this] { Close(); });
    bagGrid = new TDask_Grid(this);
    bagGrid->SetBounds(64, 131, 272, 50);
    bagGrid->visible = bagGrid->enabled = true;
    bagGrid->SetPicture("market03");
    bagGrid->Setup(0, 0, 0, 1);
    bagGrid->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t, uint8_t, uint16_t, const std::string&) {
        if (item != 0) AskCount(item, value);
        return true;
    };
    visible = true;
}

Trald_HolyGrowItem::~Trald_HolyGrowItem() { forget<Trald_HolyGrowItem>(this); }

void Trald_HolyGrowItem::Close() { CloseFormLater(this); }

void Trald_HolyGrowItem::Refill() {
    const int32_t map = OwnMapNumber();
    // Away from a headquarters map there is no branch to compare with, so the grid keeps its last
    // content.
    if (!IsHeadquartersMap(map)) return;
    const uint8_t branch = HqRecordOf(HeadquartersOfMap(map)).branch;
    const auto* role = find<Tzor_Role>();
    auto& lists = bagGrid->CellLists;
    // Every tab is reset to one empty cell before the role is checked, so without a role no old
    // items stay on show.
    lists.assign(TDask_Grid::BagTabs, std::vector<TDask_Grid::GridCell>(1));
    if (!role) return;
    const size_t length = HgPageLength(*role, HgFeedPage);
    // Pages count from 1 and the lists from 0, so page 4 fills list 3. The cells must exist before
    // AddItem places the items.
    lists[HgFeedPage - 1].assign(length, {});
    const BagPage& page = role->Page(HgFeedPage);
    for (size_t i = 0; i < length; ++i) {
        const InventorySlot& s = page.slots[i];
        if (FeedsBeast(s.item, branch)) bagGrid->AddItem(HgFeedPage, s.item, s.value, s.uses, s.state);
    }
}

void Trald_HolyGrowItem::AskCount(uint16_t item, uint16_t value) {
    auto* input = find<Tzor_TextInputForm>();
    const auto* role = find<Tzor_Role>();
    if (!input || !role) return;
    int32_t held = 0;
    const BagPage& page = role->Page(HgFeedPage);
    // Each matching slot counts as one piece, so three slots with the same item and value make the
    // limit 3.
    for (size_t i = 0, n = HgPageLength(*role, HgFeedPage); i < n; ++i)
        if (page.slots[i].item == item && page.slots[i].value == value) ++held;
    limit = held;
    const auto* table = find<Tzor_ItemTable>();
    const std::string name = table ? table->NameOf(item) : std::string();
    chosenItem = item;
    // Makes Update return early while the question is open; otherwise it would draw the window and
    // claim modality again on each pass.
    busy = true;
    input->editor->SetMaxLength(HgCountBytes);
    input->AskNumber("请输入要喂养「"_gbk + name + "」"_gbk + "物品的数量"_gbk + "(1.." + std::to_string(limit) + ")", 0,
                     [](bool ok, int32_t count) {
                         // The window may have been freed before the answer arrives, so it is
                         // looked up and not captured.
                         if (auto* w = find<Trald_HolyGrowItem>()) w->CountAnswered(ok, count);
                     });
}

void Trald_HolyGrowItem::CountAnswered(bool ok, int32_t count) {
    // Restored before any return below, so the shared dialog gets its length back on a refused or
    // cancelled count too.
    if (auto* input = find<Tzor_TextInputForm>()) input->editor->SetMaxLength(HgDialogEditorBytes);
    busy = false;
    if (count <= 0 || count > limit) {
        notices::Notice("请输入正确数量"_gbk, 0);
        return;
    }
    if (!ok) return;
    // Two lead bytes, then item and count as 16-bit numbers. The count has passed the limit check,
    // so it cannot exceed the slots of a page and the cast loses nothing.
    std::string m{static_cast<char>(155), static_cast<char>(34)};
    bytes::PutU16(m, static_cast<uint16_t>(chosenItem));
    bytes::PutU16(m, static_cast<uint16_t>(count));
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendRawMessage(m);
    Close();
}

void Trald_HolyGrowItem::Draw() {
    // Refilled on every draw, so items gained or used up show without a separate signal.
    Refill();
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    paint.DrawPicRect(background, 374, 344, {100, 34, 260, 130}, true);
    paint.DrawText(2, left + 132, top + 58, 0, 0xFE04, 0, 180, 18, "圣兽喂养"_gbk, true);
}

void Trald_HolyGrowItem::Update(Tzor_MenuHandler& manager) {
    // While its count question is open the window keeps out of the way.
    if (busy || !visible) return;
    // The background goes first, as the grid and the button drawn by UpdateChildren have to lie on
    // top of it.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    // Claimed on every pass, which also brings modality back once the count question has been
    // answered.
    manager.SetModal(true, this);
}

// ---- the feeding unit value ----

TInputEditForm& TInputEditForm::Open() {
    auto& w = FormInstance<TInputEditForm>();
    // Runs on every Open, so a call for an existing window puts focus and modality back on it.
    w.Start();
    return w;
}

// Builds the box around a window supplied by the caller, with the editor made as its child. The
// Enter key and the left button share the confirm action, and the two button outputs may be null.
Tzor_Editor* BuildFeedingUnitBox(Tzor_Form& w, std::function<void()> confirm, std::function<void()> cancel,
                                 Tzor_Button** confirmButton, Tzor_Button** cancelButton) {
    w.SetBounds(300, 200, 194, 133);
    w.SetBorderWidth(8);
    auto* editor = new Tzor_Editor(&w);
    editor->SetBounds(18, 45, 140, 32);
    editor->picture = Painter().FindPic("yes003");
    editor->SetFontColor(0xFFE0);
    editor->SetBackColor(0);
    editor->SetMaxLength(TInputEditForm::MaxBytes);
    editor->visible = editor->enabled = true;
    // Copied here because the same function object is moved into the button below; setting it
    // after that move could leave the Enter key without an action.
    editor->OnEnterKey = confirm;
    const bool simplified = IsSimplifiedChinese(false);
    Tzor_Button* ok = MakeHudButton(&w, 30, 102, 48, 20, simplified ? "flw002s" : "flw002", std::move(confirm));
    Tzor_Button* no = MakeHudButton(&w, 112, 102, 48, 20, simplified ? "flw003s" : "flw003", std::move(cancel));
    if (confirmButton) *confirmButton = ok;
    if (cancelButton) *cancelButton = no;
    return editor;
}

TInputEditForm::TInputEditForm() {
    background = Painter().FindPic("add004");
    editor = BuildFeedingUnitBox(*this, [this] { Confirm(); }, [this] { Close(); }, &confirmButton, &cancelButton);
    visible = true;
}

TInputEditForm::~TInputEditForm() { forget<TInputEditForm>(this); }

void TInputEditForm::Start() {
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(editor);
        m->SetModal(true, this);
    }
}

void TInputEditForm::Close() { CloseFormLater(this); }

// Puts the cursor back for another try, emptying the editor when clear is set. An empty text needs
// no clearing, so Confirm passes false for it.
void TInputEditForm::Retry(bool clear) {
    if (clear) editor->Clear();
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(editor);
}

void TInputEditForm::Confirm() {
    const std::string text = editor->Text();
    if (text.empty()) {
        notices::Notice("请输入正确数字"_gbk, 2);
        return Retry(false);
    }
    // Signs and blanks fail this test as well, so "-5" is refused.
    const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The editor holds five bytes; a longer text set from elsewhere is refused before it is read.
    if (!digits || text.size() > static_cast<size_t>(MaxBytes)) return Retry(true);
    // At most five digits are left here, so the value is 99999 or less and std::stoi neither
    // throws nor overflows.
    const int32_t value = std::stoi(text);
    if (value > MaxUnitValue) {
        notices::Notice("喂养单位值不可大于 1 万"_gbk, 2);
        return Retry(true);
    }
    if (value == 0) return;  // neither sent nor refused: the window stays for another value
    // Two lead bytes, then the value as a 32-bit number.
    std::string m{static_cast<char>(155), static_cast<char>(32)};
    bytes::PutI32(m, value);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendRawMessage(m);
    Close();
}

void TInputEditForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    paint.DrawText(0, left + 20, top + 20, 0, 0x001F, 0, 240, 12, "请输入一单位喂养金额"_gbk, true);
}

void TInputEditForm::Update(Tzor_MenuHandler& manager) {
    // A hidden window must return before it claims the pointer, or it would swallow clicks without
    // being seen.
    if (!visible) return;
    Draw();
    // The window takes every click while it is open.
    manager.SetUnderPointer(this);
    // Comes after SetUnderPointer, so the editor and buttons are handled once the window itself
    // has claimed the pointer.
    UpdateChildren(manager);
}
