/*
 * Lists the objects held for the player and sends a claim when a line is pressed. FillList writes
 * one line for each kept record in order, so a line number is also the record index that Claim and
 * the item lookup use. Show creates the window on first use and makes it modal; Close merely hides
 * it, so its press times last from one opening to the next. The records themselves belong to
 * TQuen_BackHandle, which also does the sending.
 */
#include "trade/windows/received_objects_form.h"

#include <cstdio>

#include "account/zor_talkform.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "trade/quen_backhandle.h"
#include "trade/windows/bank_forms.h"
#include "hud/hud_button.h"
#include "player/zor_items.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

TQuen_BackFormReciveObj::TQuen_BackFormReciveObj() {
    SetBounds(200, 100, 400, 370);
    background_ = Painter().FindPic("get003");
    list = new TQuen_ListBoxBack(this, [this](int32_t line) { Claim(line); });
    list->SetBounds(38, 44, 320, 280);
    list->itemOf = [](int32_t line, TQuen_BankListBox::LineItem& out) {
        const auto* back = find<TQuen_BackHandle>();
        if (!back || line < 0 || static_cast<size_t>(line) >= back->kept) return false;
        const TQuen_BackHandle::Record& r = back->records[static_cast<size_t>(line)];
        if (r.item == 0 || r.item > UINT16_MAX) return false;
        out = {static_cast<uint16_t>(r.item), 0, 0};
        return true;
    };
    MakeHudButton(this, 357, 34, 20, 18, "Scr001", [this] { list->PageUp(); });
    MakeHudButton(this, 357, 313, 20, 18, "Scr002", [this] { list->PageDown(); });
    MakeHudButton(this, 140, 329, 60, 24, "yes001", [this] { RefreshClicked(); });
    MakeHudButton(this, 210, 329, 60, 24, "yes002", [this] { Close(); });
    MakeHudButton(this, 370, 20, 16, 16, "cls002", [this] { Close(); });
}

TQuen_BackFormReciveObj::~TQuen_BackFormReciveObj() {
    // Forgets the registration only when it points to this window, so destroying another instance
    // leaves the registered one alone.
    if (find<TQuen_BackFormReciveObj>() == this) forget<TQuen_BackFormReciveObj>(this);
}

void TQuen_BackFormReciveObj::FillList() {
    list->Clear();
    const auto* back = find<TQuen_BackHandle>();
    if (!back || back->kept == 0) return list->AddLine("您没有任何物品"_gbk);
    const auto* items = find<Tzor_ItemTable>();
    // No record may be skipped here, even one without a name, or later lines would claim the wrong
    // record.
    for (size_t i = 0; i < back->kept; ++i) {
        const TQuen_BackHandle::Record& r = back->records[i];
        const std::string name = items && r.item <= UINT16_MAX ? items->NameOf(static_cast<uint16_t>(r.item)) : std::string();
        char padded[64];
        // Pads the name to 15 bytes so that the counts line up. A name of three GBK characters is
        // 6 bytes and gets 9 blanks; more than 63 bytes are cut to fit the buffer.
        std::snprintf(padded, sizeof padded, "%-15s", name.c_str());
        list->AddLine(padded + std::string(" X ") + std::to_string(r.count));
    }
}

void TQuen_BackFormReciveObj::RefreshClicked() {
    // buttonUsed lets the very first press through whatever the tick is. After a press at 5000,
    // one at 6500 is refused and one at 7000 passes; a refused press does not restart the gap.
    if (buttonUsed && FrameTick - lastButton < ButtonGapMs) return notices::Notice("还未到刷新时间"_gbk, 0);
    buttonUsed = true;
    lastButton = FrameTick;
    if (auto* back = find<TQuen_BackHandle>()) back->RefreshList();
}

void TQuen_BackFormReciveObj::Claim(int32_t line) {
    const auto* back = find<TQuen_BackHandle>();
    if (!back || line < 0) return;
    if (claimUsed && FrameTick - lastClaim < ButtonGapMs) return;
    // The gap starts only when SendClaim reports success, so a claim that was not sent can be
    // tried again at once.
    if (back->SendClaim(static_cast<size_t>(line))) {
        claimUsed = true;
        lastClaim = FrameTick;
    }
}

// Modality is given up before the hide is queued; without a menu handler the window is hidden
// directly.
void TQuen_BackFormReciveObj::Close() {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->QueueHide(this);
    } else {
        SetVisible(false);
    }
}

void TQuen_BackFormReciveObj::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    const auto* back = find<TQuen_BackHandle>();
    paint.DrawText(0, left + 40, top + 20, 0, 0xFFFF, 0, 160, 15,
                   "已存放"_gbk + std::to_string(back ? back->kept : 0) + "种物品"_gbk, true);
    // left_ is the seconds until the next refresh, while left is the form's x position.
    const int32_t left_ = back ? back->SecondsLeft() : 0;
    char seconds[48];
    std::snprintf(seconds, sizeof seconds, "%d", left_);
    const std::string timer = left_ > 0 ? "刷新时间:"_gbk + seconds + "秒"_gbk : "刷新时间:可刷新"_gbk;
    paint.DrawText(0, left + 200, top + 20, 0, 0xFFFF, 0, 160, 15, timer, true);
}

void TQuen_BackFormReciveObj::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

namespace receivedobjects {

void Show() {
    auto* back = find<TQuen_BackHandle>();
    if (!back) return;
    if (auto* talk = find<Tzor_TalkForm>()) talk->SetVisible(false);
    auto& form = FormInstance<TQuen_BackFormReciveObj>();
    form.SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(&form);
        manager->SetModal(true, &form);
    }
    // The flag is cleared first, so the automatic refresh happens once. It calls RefreshList
    // directly and does not start the button's two-second gap.
    if (back->firstShow) {
        back->firstShow = false;
        back->RefreshList();
    }
    // Shows the records held at this moment, without waiting for the answer to a refresh.
    form.FillList();
}

void Hide() {
    // Looks the window up instead of using FormInstance, so hiding does not create one.
    if (auto* form = find<TQuen_BackFormReciveObj>(); form && form->visible) form->Close();
}

}  // namespace receivedobjects
