/*
 * OpenPortableService picks the window for an item, and its menu then runs through MouseDown,
 * RunLine and the Ps...Line helper for that menu. A helper sends a request through the message
 * sender or opens another window, and leaves a mode in shared state to tell similar requests
 * apart. Its bool decides the window's fate: true closes it, false keeps it open. The bank path
 * also marks the shared bank module and the role before its window opens.
 */
#include "trade/windows/portable_services.h"

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "trade/handlers/logistics_messages.h"
#include "trade/quen_bank.h"
#include "trade/windows/bank_forms.h"
#include "featurewin/npc_services.h"
#include "world/window_openers.h"
#include "hud/zor_commandform.h"
#include "net/msgsender.h"
#include "platform/codepage.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

bool PsQuota() {
    // A missing role counts as no quota, so the line that asked returns false and its window
    // stays.
    auto* role = find<Tzor_Role>();
    return role && role->TakeRequestQuota() != 0;
}

Tzor_MsgSender* PsSender() { return find<Tzor_MsgSender>(); }

void PsAuthorise(uint8_t mode) {
    // Three logistics lines send this same command; only listMode (1, 2 or 3) records which was
    // chosen, and it is set even without a sender.
    if (auto* s = PsSender()) s->SendLogisticsCommand47();
    TheLogisticsState().listMode = mode;
}

bool PsBankLine(int32_t line) {
    switch (line) {
        case 0: bankvisit::AskDeposit(); return true;
        case 1:
            if (auto* s = PsSender()) s->SendOpenBank();
            GetBankHandle().Service = 0;
            return true;
        case 2:
            if (!PsQuota()) return false;
            bankvisit::OpenStoreWindow();
            return true;
        case 3:
            if (!PsQuota()) return false;
            if (auto* s = PsSender()) s->SendOpenBank();
            GetBankHandle().Service = 1;
            return true;
        case 4: bankvisit::AskRemittance(); return true;
        default: return true;
    }
}

bool PsLogisticsLine(int32_t line) {
    auto* s = PsSender();
    switch (line) {
        case 0: if (s) s->SendLogisticsCommand42(); return true;
        case 1: PsAuthorise(1); return true;
        case 2: PsAuthorise(2); return true;
        case 3: if (s) s->SendLogisticsCommand44(); return true;
        case 4: if (s) s->SendLogisticsCommand40(); return true;
        case 5: PsAuthorise(3); return true;
        default: return true;
    }
}

bool PsEscortLine(int32_t line) {
    switch (line) {
        case 0:
            if (!PsQuota()) return false;
            if (auto* panel = find<Tzor_CommandForm>()) panel->inventoryAllowed = 0;
            TheWindowOpeners().Open(ServiceWindow::EscortConsign, 1);
            return true;
        case 1:
            if (!PsQuota()) return false;
            TheWindowOpeners().Open(ServiceWindow::EscortRequestJob, 2);
            return true;
        default: return true;
    }
}

template <class W> void PsOpen() {
    W& w = FormInstance<W>();
    w.Show();
}

}  // namespace

PortableServiceForm::PortableServiceForm(PortableMenu aMenu) : menu(aMenu) {
    SetBounds(92, 12, Width, Height);
    SetBorderWidth(8);
    background_ = Painter().FindPic("alf001");
    // The menu texts are UTF-8 while drawing uses GBK, so they are converted once here; lines
    // keeps the menu's order because its index is the line number.
    for (const char* line : PortableMenuOf(menu).lines) lines.push_back(platform::Utf8ToGbk(line));
    visible = true;
}

void PortableServiceForm::Show() {
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

bool PortableServiceForm::RunLine(int32_t line) {
    if (line < 0 || line >= static_cast<int32_t>(lines.size())) return false;
    bool done = true;
    if (line + 1 < static_cast<int32_t>(lines.size())) {
        switch (menu) {
            case PortableMenu::Bank: done = PsBankLine(line); break;
            case PortableMenu::Logistics: done = PsLogisticsLine(line); break;
            case PortableMenu::Escort: done = PsEscortLine(line); break;
        }
    }
    if (done) Close();
    return done;
}

void PortableServiceForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawText(2, left + 221, top + 50, 0, 0x07E0, 0, 300, 26, platform::Utf8ToGbk(PortableMenuOf(menu).title), true);
    const auto* m = find<Tzor_MenuHandler>();
    // Hovering and clicking share one hit test in window coordinates, so the coloured line is the
    // one a click runs. Without a menu handler the result is -1 and no line matches.
    const int32_t under = m ? PortableMenuLineAt(lines, m->pointerX - left, m->pointerY - top) : -1;
    for (int32_t i = 0; i < static_cast<int32_t>(lines.size()); ++i)
        paint.DrawText(0, left + 80, top + 100 + 28 * i, 0, i == under ? 0xF800 : 0xFFFF, 0, 500, 15,
                       lines[static_cast<size_t>(i)], true);
}

void PortableServiceForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void PortableServiceForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t line = PortableMenuLineAt(lines, x - left, y - top);
    if (line >= 0) RunLine(line);
}

Tmirv_VIBank::~Tmirv_VIBank() { forget<Tmirv_VIBank>(this); }
// Closing is deferred because it is reached from the window's own MouseDown through RunLine;
// freeing the window at once would pull it away under those calls.
void Tmirv_VIBank::Close() { CloseFormLater(this); }
Tmirv_VIExpress::~Tmirv_VIExpress() { forget<Tmirv_VIExpress>(this); }
void Tmirv_VIExpress::Close() { CloseFormLater(this); }
Tmirv_VIBodyGuard::~Tmirv_VIBodyGuard() { forget<Tmirv_VIBodyGuard>(this); }
void Tmirv_VIBodyGuard::Close() { CloseFormLater(this); }

bool OpenPortableService(uint16_t item, int32_t slot, bool inBattle) {
    auto* role = find<Tzor_Role>();
    if (!role) return false;
    if (item == 58518 || item == 58519) {
        if (inBattle) {
            notices::Notice("战斗中不能使用此物品"_gbk, 0);
            return false;
        }
        if (item == 58518) PsOpen<Tmirv_VIBodyGuard>();
        else PsOpen<Tmirv_VIExpress>();
        // Escort and logistics send the item use as soon as the window opens, before a line is
        // picked, so leaving by the last line has still sent it.
        role->SendUseItem(3, slot, 0);
        return true;
    }
    if (item == 48012 || item == 48015) {
        if (inBattle) return false;
        // moneyLocked is a callback that may be unset, so it is tested before it is called; unset,
        // the bank opens as if unlocked.
        if (auto* s = PsSender(); s && s->moneyLocked && s->moneyLocked()) {
            notices::Notice("钱装上锁，请开通手机锁"_gbk, 0);
            return false;
        }
        BankModule& bank = TheBankModule();
        // The portable mark and the slot are stored before the window opens, so they are in place
        // for whichever line is clicked.
        bank.PortableBank = true;
        role->SetPortableBankSlot(slot);
        PsOpen<Tmirv_VIBank>();
        return true;
    }
    return false;
}
