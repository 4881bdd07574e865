/*
 * Asks for a member's name and sends an expel request for it, or asks the server for the member
 * list through a link below the fields. Open finds or makes the single window, and Start shows it,
 * focuses the edit field and makes it modal. Enter and the confirm button both run Confirm, which
 * looks the name up in the local directory and decides which form of the request goes out. The
 * link is no button: Update paints it and MouseDown tests it against the same fixed box.
 * TheOrgState().rankTitleFlag is shared with code outside the window, cleared when the window is
 * made and set when the list is asked for.
 */
#include "society/windows/rald_expelgang.h"

#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/org_state.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace {

// In screen coordinates, not relative to the window. It matches the 192 by 12 text that Update
// draws at 350,350, so the box and that call must move together.
constexpr UiRect LinkBox{350, 350, 542, 362};

}  // namespace

TRald_ExpelGang::TRald_ExpelGang() {
    SetBounds(300, 200, 238, 200);
    SetBorderWidth(8);
    picture = orgwin::Pic("add003");
    editor = new Tzor_Editor(this);
    editor->SetBounds(30, 45, 140, 32);
    editor->picture = orgwin::Pic("yes003");
    editor->SetFontColor(0xFFE0);
    editor->SetBackColor(0);
    editor->SetMaxLength(16);
    editor->visible = editor->enabled = true;
    editor->OnEnterKey = [this] { Confirm(); };
    confirmButton = MakeHudButton(this, 30, 92, 48, 20, orgwin::PicName("flw002", "flw002s"), [this] { Confirm(); });
    cancelButton = MakeHudButton(this, 112, 92, 48, 20, orgwin::PicName("flw003", "flw003s"), [this] { CloseGang(); });
    TheOrgState().rankTitleFlag = 0;
}

// After this, find no longer returns the form, which Open depends on when it decides whether to
// make a new one.
TRald_ExpelGang::~TRald_ExpelGang() { forget<TRald_ExpelGang>(this); }

void TRald_ExpelGang::Open() {
    TRald_ExpelGang* form = find<TRald_ExpelGang>();
    if (!form) {
        form = &make<TRald_ExpelGang>();
        if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(form);
    }
    form->Start();
}

void TRald_ExpelGang::Start() {
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(editor);
        m->SetModal(true, this);
    }
}

void TRald_ExpelGang::CloseGang() { orgwin::CloseForm(this); }

// An empty name just closes the window. A name the directory lacks is sent with id 0, and a known
// player is sent by id with an empty name. The notices return without closing, so the player can
// correct the name.
void TRald_ExpelGang::Confirm() {
    const std::string name = editor->Text();
    if (name.empty()) return CloseGang();
    auto* sender = find<Tzor_MsgSender>();
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    if (!p) {
        // The name is kept in the organisation manager before the request is sent, because the
        // editor's text is not kept anywhere else once this window closes.
        if (auto* orgs = find<Tzor_OrgManager>()) orgs->rankChangeName = name;
        if (sender) sender->SendExpelMember(0, name);
        return CloseGang();
    }
    const auto* role = find<Tzor_Role>();
    const uint16_t own = role ? role->GetOrganizationId() : 0;
    if (p->orgId != own) return orgwin::Notice("此人不是帮内人"_gbk);
    auto* orgs = find<Tzor_OrgManager>();
    if (const Tzor_Organization* org = orgs ? orgs->GetOrg(orgs->IndexOfId(own)) : nullptr)
        for (int32_t id : org->memberIds)
            if (id == p->id) return orgwin::Notice("此人不是帮众"_gbk);
    if (sender) sender->SendExpelMember(p->id, {});
    CloseGang();
}

void TRald_ExpelGang::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    paint.DrawText(0, left + 20, top + 20, 0, 0x001F, 0, 264, 12, "请输入要开除的帮众名称"_gbk, true);
}

// The link is painted here rather than in Draw because its colours depend on where the pointer is.
void TRald_ExpelGang::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const bool lit = LinkBox.Holds(manager.pointerX, manager.pointerY);
    Painter().DrawText(0, 350, 350, 0, lit ? 0x001F : 0xF800, lit ? 0x07E0 : 0, 192, 12, "列出所有帮众名单"_gbk, !lit);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TRald_ExpelGang::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (!LinkBox.Holds(x, y)) return;
    TheOrgState().rankTitleFlag = 1;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendLeaveGang();  // the member-list request [79][7]
    CloseGang();
}
