/*
 * Shows the offered delivery rewards, sends the one clicked and hands in a carried job item. The
 * handle object holds the visit's state: the payments a click is looked up in and the job item
 * last found in the bag. It must exist before FindJobItem can succeed, and Close drops it together
 * with the window.
 */
#include "trade/windows/post_office.h"

#include <algorithm>

#include "account/zor_talkform.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "trade/quen_escort.h"
#include "trade/storage_rules.h"
#include "trade/windows/escort_agency.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

TQuen_PostOfficeWorkForm::TQuen_PostOfficeWorkForm() {
    SetBounds(250, 100, 411, 368);
    background_ = Painter().FindPic("get003");
    list = new TQuen_BodyGaurdListBox(this, false);
    list->SetBounds(38, 44, 320, 280);
    list->onSelect = [this](int32_t anchor) { JobClicked(anchor); };
    MakeHudButton(this, 378, 17, 16, 16, "cls002", [] { postoffice::Close(); });
    visible = true;
}

TQuen_PostOfficeWorkForm::~TQuen_PostOfficeWorkForm() { forget<TQuen_PostOfficeWorkForm>(this); }

void TQuen_PostOfficeWorkForm::Draw() { Painter().DrawPic(background_, left, top, true); }

void TQuen_PostOfficeWorkForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TQuen_PostOfficeWorkForm::JobClicked(int32_t anchor) {
    const auto* post = find<TQuen_PostOfficeHandle>();
    if (!post || anchor < 0 || anchor >= static_cast<int32_t>(post->payments.size())) return;
    // The list line and payments share one index, and the reward itself is sent, not the index. It
    // is copied out first because Close destroys the handle that owns payments.
    const int32_t reward = post->payments[static_cast<size_t>(anchor)];
    if (reward == 0) return;
    if (auto* s = find<Tzor_MsgSender>()) s->SendTakeJob(1, reward);
    postoffice::Close();
}

namespace postoffice {

void Create() {
    if (!find<TQuen_PostOfficeHandle>()) make<TQuen_PostOfficeHandle>();
}

bool FindJobItem() {
    auto* post = find<TQuen_PostOfficeHandle>();
    const auto* role = find<Tzor_Role>();
    if (!post || !role) return false;
    const BagPage& p = role->Page(3);
    // The stored length is clamped to 0..Slots, so the loop cannot index past the page's array.
    const int32_t length = std::clamp(p.length, 0, BagPage::Slots);
    for (int32_t i = 0; i < length; ++i) {
        const InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (!IsPostOfficeJobItem(s.item)) continue;
        // Only a match writes held; when nothing is found the earlier value stays, so callers must
        // go by the result.
        post->held = {s.item, s.value, s.uses};
        return true;
    }
    return false;
}

void ShowJobList(const std::vector<std::string>& lines) {
    if (FindJobItem()) return notices::Notice("您的身上已经有打工物品"_gbk, 0);
    auto& form = FormInstance<TQuen_PostOfficeWorkForm>();
    // Old lines must go first: a leftover one would shift the new lines away from their payments
    // index.
    form.list->Clear();
    if (auto* talk = find<Tzor_TalkForm>()) talk->SetVisible(false);
    for (const std::string& line : lines) form.list->AddLine(line);
    form.SetVisible(true);
}

void DeliverJobItem() {
    // The handle must be made before the search, which returns false without one and stores the
    // found item in it. When nothing is found the handle is dropped again; after a successful send
    // it stays.
    Create();
    if (!FindJobItem()) {
        notices::Notice("您的身上没有打工物品"_gbk, 0);
        return destroy<TQuen_PostOfficeHandle>();
    }
    const EscortJobItem& held = the<TQuen_PostOfficeHandle>().held;
    if (auto* s = find<Tzor_MsgSender>()) s->SendPostDeliver({held.item, held.value, held.uses});
}

void Close() {
    if (auto* form = find<TQuen_PostOfficeWorkForm>()) CloseFormLater(form);
    destroy<TQuen_PostOfficeHandle>();
}

}  // namespace postoffice
