/*
 * Asks for an amount and requests its transfer between the player's money and the pet's. The two
 * markers choose the direction, and Confirm checks the text, then the receiver's limit, then the
 * giver's balance, before it sends a pet bank command. The balances are read from Tzor_Role and
 * never changed here. Closing takes the form out of the registry, queues its release and hands
 * focus back to the pet bank form if that is open.
 */
#include "pets/windows/rald_inputeditform.h"

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "pets/windows/rald_petbankform.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint8_t NoticeColour = 2;

// Both edges count as inside, so the withdraw marker covers x 331 to 342.
bool InRect(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}
// These rectangles are in screen coordinates and do not follow the form; they must be kept in step
// with its bounds and with the marker positions used in Draw.
bool OnWithdrawMarker(int32_t x, int32_t y) { return InRect(x, y, 331, 291, 342, 300); }
bool OnStoreMarker(int32_t x, int32_t y) { return InRect(x, y, 421, 291, 432, 300); }

bool MerchantFigure(int32_t figure) { return (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145); }

}  // namespace

Trald_InputEditForm::Trald_InputEditForm() {
    SetBounds(300, 200, 194, 133);
    SetBorderWidth(8);
    background = Painter().FindPic("add004");
    plainMarker = Painter().FindPic("ash007");
    chosenMarker = Painter().FindPic("ash008");
    visible = true;
    editor = new Tzor_Editor(this);
    editor->SetBounds(18, 45, 140, 32);
    editor->picture = Painter().FindPic("yes003");
    editor->SetFontColor(0xFFE0);
    editor->SetBackColor(0);
    editor->SetMaxLength(MaxDigits);
    editor->visible = editor->enabled = true;
    editor->OnEnterKey = [this] { Confirm(); };
    const bool simplified = IsSimplifiedChinese(false);
    MakeHudButton(this, 30, 102, 48, 20, simplified ? "flw002s" : "flw002", [this] { Confirm(); });
    MakeHudButton(this, 112, 102, 48, 20, simplified ? "flw003s" : "flw003", [this] { Close(); });
}

Trald_InputEditForm::~Trald_InputEditForm() {
    // Close has already unregistered the form, and a new one may have been opened before the
    // queued release runs. The test keeps the old form from removing the new one's registration.
    if (find<Trald_InputEditForm>() == this) forget<Trald_InputEditForm>(this);
}

Trald_InputEditForm& Trald_InputEditForm::OpenInstance() {
    auto* w = find<Trald_InputEditForm>();
    if (!w) {
        w = new Trald_InputEditForm;
        adopt<Trald_InputEditForm>(w);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    // Runs for a form that was already open too, so a repeated open brings it back to the front of
    // input with its text kept.
    w->FocusEditor();
    return *w;
}

void Trald_InputEditForm::FocusEditor() {
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(editor);
        manager->SetModal(true, this);
    }
}

void Trald_InputEditForm::Close() {
    // Unregistering comes first, so that a later OpenInstance makes a fresh form and does not
    // return this one, which is about to be freed.
    forget<Trald_InputEditForm>(this);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->RemoveForm(this);
        manager->QueueFree(this);
    }
    if (auto* pack = find<Trald_PetBankForm>()) pack->TakeFocusBack();
}

// Empty text passes, which is why Confirm tests for it separately. Signs, spaces and decimal
// points fail.
bool Trald_InputEditForm::IsDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Without an own character the figure is 0, which is no merchant, so the ordinary limit applies.
int64_t Trald_InputEditForm::PlayerMoneyLimit() {
    auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    const auto* role = find<Tzor_Role>();
    const int32_t level = role ? int32_t{role->commerceLevel} : 0;
    return PlayerMoneyLimitFor(own ? own->GetFigure() : 0, level);
}

int64_t Trald_InputEditForm::PlayerMoneyLimitFor(int32_t figure, int32_t commerceLevel) {
    // Integer division makes the limit grow every ten levels: level 25 gives 2 * 100,000,000.
    // Below level 10 it would be zero, so the ordinary limit is used. The 64-bit factor keeps high
    // levels from overflowing.
    if (MerchantFigure(figure) && commerceLevel >= 10) return int64_t{commerceLevel / 10} * 100'000'000;
    return PlayerLimit;
}

// An empty text means no notice: the field is just cleared and focused again, as happens for input
// that is not a number.
void Trald_InputEditForm::Refuse(const std::string& text) {
    if (!text.empty()) notices::Notice(text, NoticeColour);
    editor->Clear();
    FocusEditor();
}

void Trald_InputEditForm::Confirm() {
    const std::string text = editor->Text();
    if (text.empty()) {
        notices::Notice("请输入正确数字"_gbk, NoticeColour);
        FocusEditor();
        return;
    }
    // The editor holds at most seven bytes, but a longer text set from elsewhere must not overflow.
    if (!IsDigits(text) || text.size() > static_cast<size_t>(MaxDigits)) return Refuse({});
    // The checks above leave only a short run of digits, so stoul neither throws nor exceeds 32
    // bits.
    const auto amount = static_cast<uint32_t>(std::stoul(text));
    const auto* role = find<Tzor_Role>();
    const int64_t playerMoney = role ? role->Money() : 0;
    const int64_t petMoney = role ? role->GetPetMoney() : 0;
    auto* sender = find<Tzor_MsgSender>();
    if (Withdrawing()) {
        // The sum is 64-bit, so it cannot wrap, and reaching the limit exactly is allowed. When
        // both tests fail, the player sees the limit notice.
        if (playerMoney + amount > PlayerMoneyLimit()) return Refuse("玩家金额上限已满"_gbk);
        if (petMoney < amount) return Refuse("宠物身上无那么多金额！"_gbk);
        // An amount of zero sends nothing but still closes the form.
        if (amount != 0 && sender) sender->SendPetBankCommand(32, {}, static_cast<int32_t>(amount));
        Close();
    } else if (Storing()) {
        if (petMoney + amount > PetLimit) return Refuse("宠物金额上限已满"_gbk);
        if (playerMoney < amount) return Refuse("玩家身上无足够金额！"_gbk);
        if (amount != 0 && sender) sender->SendPetBankCommand(31, {}, static_cast<int32_t>(amount));
        Close();
    }
}

void Trald_InputEditForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    if (OnWithdrawMarker(x, y)) {
        // The marker positions and the two flags change together, so the chosen picture shows the
        // direction Confirm will use. Focus then returns to the editor so typing can go on.
        plainX = StoreX, chosenX = WithdrawX;
        withdraw = true, store = false;
        FocusEditor();
    } else if (OnStoreMarker(x, y)) {
        plainX = WithdrawX, chosenX = StoreX;
        withdraw = false, store = true;
        FocusEditor();
    }
    Tzor_GrBasic::MouseDown(shift, x, y);
}

void Trald_InputEditForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    paint.DrawPic(plainMarker, plainX, 290, true);
    paint.DrawPic(chosenMarker, chosenX, 290, true);
}

void Trald_InputEditForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const int32_t px = manager.pointerX, py = manager.pointerY;
    if (OnWithdrawMarker(px, py) || OnStoreMarker(px, py)) RecordWhenUnderPointer(manager);
    // The background has to be drawn before the text and the children, or it would cover them.
    Draw();
    UiPainter& paint = Painter();
    const auto* role = find<Tzor_Role>();
    const std::string player = std::to_string(role ? role->Money() : 0);
    const std::string pet = std::to_string(role ? role->GetPetMoney() : 0);
    paint.DrawText(0, 320, 215, 0, 31, 0, 160, 12, "玩家身上:"_gbk + player, true);
    paint.DrawText(0, 320, 234, 0, 31, 0, 160, 12, "宠物身上:"_gbk + pet, true);
    paint.DrawText(0, 320, 290, 0, 31, 0, 160, 12, "   提领       存放"_gbk, true);
    UpdateChildren(manager);
}
