/*
 * Runs the captain's invitation step from the pick on the map to the departure command. Pressing
 * the pick label hides the window and hands the pointer to the cursor; the picked character then
 * passes through Invite, which applies the refusal checks and sends command 13. The names list is
 * the shared state: Update draws it, MouseDown turns a press on a name into an expel question, and
 * the OK button chooses its path by whether the list is empty. Dialog and cursor callbacks look
 * the window up again instead of holding a pointer, so an answer that arrives after it is gone
 * does nothing.
 */
#include "sea/windows/ship_invite.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/ship_control.h"
#include "sea/windows/crew_popup.h"
#include "sea/windows/ship_crew_job.h"
#include "net/msgsender.h"
#include "ui/form_instance.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"

namespace {

Tzor_MenuHandler* InviteWindows() { return find<Tzor_MenuHandler>(); }

// Returns 0 when the name is not among the listed players; callers test for that before they send
// a command.
int32_t InvitePlayerIdByName(const std::string& name) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    return p ? p->id : 0;
}

bool InvitePlayerKnown(int32_t id) {
    const auto* players = find<Tzor_PlayerManager>();
    return players && players->IndexOfId(id) >= 0;
}

Tzor_Button* InviteButton(Tzor_GrBasic* parent, int32_t x, const char* picture) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, 270, 48, 20);
    b->picture = Painter().FindPic(picture);
    b->captionColor = 0xFFE0;
    b->visible = b->enabled = true;
    return b;
}

}  // namespace

TDask_InvitManGetOnShip::TDask_InvitManGetOnShip() {
    SetBounds(380, 114, 270, 350);
    picture = Painter().FindPic("ash001");
    okButton = InviteButton(this, 65, "yes001");
    okButton->OnClick = [this] { ConfirmClicked(); };
    cancelButton = InviteButton(this, 148, "yes002");
    cancelButton->OnClick = [this] { CancelClicked(); };
    visible = enabled = true;
}

TDask_InvitManGetOnShip::~TDask_InvitManGetOnShip() { forget<TDask_InvitManGetOnShip>(this); }

// Kinds not listed give 0 seats, and Update then draws no seat numbers. Kind 3, for example, gives
// 3 and the numbers 1. to 3. appear.
int32_t TDask_InvitManGetOnShip::SeatsOfKind(int32_t shipKind) {
    switch (shipKind) {
    case 2:
    case 7:
        return 1;
    case 3:
        return 3;
    case 4:
        return 4;
    case 5:
    case 6:
        return 6;
    default:
        return 0;
    }
}

// Two separate runs of eight figures count, both ends included: 11 and 18 pass, 10 and 19 do not.
bool TDask_InvitManGetOnShip::IsMerchantFigure(uint8_t figure) {
    return (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145);
}

// The first failing check decides the notice, so someone in a team who also has a horse gets the
// team text. An empty string is the pass signal that Invite tests.
std::string TDask_InvitManGetOnShip::Refusal(const InviteeFacts& invitee, bool ownMerchant) {
    if (invitee.inTeam) return "此人在组队状态不能上船"_gbk;
    if (invitee.petKind > 0) return "宠物不能带上船"_gbk;
    if (invitee.mercenary) return "佣兵不能带上船"_gbk;
    if (invitee.escorting) return "运镖不能上船"_gbk;
    if (invitee.horse) return "带马不能上船"_gbk;
    // Merchants sail only with merchants.
    const bool merchant = IsMerchantFigure(invitee.figure);
    // Past the next two lines both sides are merchants or neither is.
    if (ownMerchant && !merchant) return "只能邀请商人"_gbk;
    if (!ownMerchant && merchant) return "不能邀请商人"_gbk;
    return {};
}

InviteeFacts TDask_InvitManGetOnShip::FactsOf(const Tzor_Man& man) {
    InviteeFacts f;
    f.inTeam = man.groupLeader != 0;
    // The kind counts only while a pet is present, because Refusal treats any value above 0 as a
    // pet.
    f.petKind = man.pet ? man.petKind : 0;
    f.mercenary = man.companion != nullptr;
    f.escorting = man.cargo != nullptr;
    f.horse = man.horse != nullptr || man.hasHorse;
    f.figure = man.GetFigure();
    return f;
}

int32_t TDask_InvitManGetOnShip::ShipKind() const {
    const ShipControlModel* ship = ShipCrewModel();
    return ship ? ship->shipKind : 0;
}

void TDask_InvitManGetOnShip::SendForId(uint8_t subCode, int32_t playerId) const {
    std::string payload;
    bytes::PutI32(payload, playerId);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(subCode, payload);
}

// The width is 8 pixels per byte of the name, so a two-byte character takes 16. Row 1 with a
// 4-byte name spans left + 45 to left + 77 and top + 105 to top + 121. An index outside the list
// gives a rectangle of no width.
UiRect TDask_InvitManGetOnShip::NameRow(int32_t i) const {
    const auto length = i >= 0 && static_cast<size_t>(i) < names.size() ? static_cast<int32_t>(names[static_cast<size_t>(i)].size()) : 0;
    return {left + 45, top + 80 + 25 * i, left + 45 + 8 * length, top + 96 + 25 * i};
}

void TDask_InvitManGetOnShip::Open() {
    seatCount = static_cast<uint8_t>(SeatsOfKind(ShipKind()));
    if (auto* m = InviteWindows()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TDask_InvitManGetOnShip::ShowAgain() {
    SetVisible(true);
    Open();
}

void TDask_InvitManGetOnShip::AddName(const std::string& name) { names.push_back(name); }

// Takes off the first match and returns at once, since the erase invalidates the iterator; a
// second equal name would stay.
void TDask_InvitManGetOnShip::RemoveName(const std::string& name) {
    for (auto it = names.begin(); it != names.end(); ++it)
        if (*it == name) {
            names.erase(it);
            return;
        }
}

void TDask_InvitManGetOnShip::MouseDown(uint8_t, int32_t x, int32_t y) {
    // Kind 8 takes nobody along, so neither the pick nor the expel question can start.
    if (ShipKind() == 8) return;
    if (PickLabel().Holds(x, y)) {
        if (auto* cursor = find<Tzor_Cursor>()) {
            cursor->SetMode(PickMode);
            cursor->BeginPickTarget([] {
                if (auto* w = find<TDask_InvitManGetOnShip>()) w->InvitePicked();
            });
        }
        // The window gives up its modal hold and hides so that the map can take the click;
        // ShowAgain restores both when the pick ends.
        if (auto* m = InviteWindows()) m->SetModal(false, this);
        SetVisible(false);
        return;
    }
    for (int32_t i = 0; static_cast<size_t>(i) < names.size(); ++i) {
        if (!NameRow(i).Holds(x, y)) continue;
        // The name is copied and travels as the question's key. A row index could point at someone
        // else if the list changed before the answer.
        const std::string name = names[static_cast<size_t>(i)];
        auto* ask = find<Tzor_OKCancelForm>();
        if (!ask) return;
        ask->AskWithKey(name, "你是否要请"_gbk + name + "下船？"_gbk, [](bool ok, const std::string& key) {
            if (auto* w = find<TDask_InvitManGetOnShip>()) w->ExpelAnswered(ok, key);
        });
        return;
    }
}

void TDask_InvitManGetOnShip::InvitePicked() {
    auto* m = InviteWindows();
    const auto* object = m ? dynamic_cast<const Tzor_MapObject*>(m->UnderPointer()) : nullptr;
    if (object && object->kind == Tzor_MapObject::Kind::Character) Invite(object->characterId);
    // Runs whether or not a character was hit, otherwise a miss would leave the window hidden.
    ShowAgain();
}

void TDask_InvitManGetOnShip::Invite(int32_t characterId) {
    const auto* men = find<Tzor_ManManager>();
    if (!men || characterId == men->ownId || !InvitePlayerKnown(characterId)) return;
    // The facts come from the character's object, so the checks run when FindMan returns one.
    // Without an own character the captain counts as no merchant.
    if (const Tzor_Man* man = men->FindMan(characterId)) {
        const Tzor_Man* own = men->OwnCharacter();
        const std::string refusal = Refusal(FactsOf(*man), own && IsMerchantFigure(own->GetFigure()));
        if (!refusal.empty()) return notices::Notice(refusal, 0);
    }
    SendForId(13, characterId);
}

// The names list is left alone here; taking a name off is RemoveName's part. Either answer makes
// the window modal again.
void TDask_InvitManGetOnShip::ExpelAnswered(bool ok, const std::string& name) {
    if (ok)
        if (const int32_t id = InvitePlayerIdByName(name)) SendForId(29, id);
    if (auto* m = InviteWindows()) m->SetModal(true, this);
}

// Sends command 29 for each listed player who can still be found by name, then empties the list.
// The window itself stays open, and a following OK takes the path for sailing alone.
void TDask_InvitManGetOnShip::CancelClicked() {
    for (const std::string& name : names)
        if (const int32_t id = InvitePlayerIdByName(name)) SendForId(29, id);
    names.clear();
}

void TDask_InvitManGetOnShip::ConfirmClicked() {
    if (!names.empty()) return Proceed(true);
    auto* ask = find<Tzor_OKCancelForm>();
    // Without a dialog to ask with, the answer counts as no.
    if (!ask) return DepartAnswered(false);
    ask->AskWithId(DepartQuestion, "确定要出海吗？"_gbk, [](bool ok, int32_t) {
        if (auto* w = find<TDask_InvitManGetOnShip>()) w->DepartAnswered(ok);
    });
}

void TDask_InvitManGetOnShip::Proceed(bool goOn) {
    if (!goOn) {
        if (auto* m = InviteWindows()) m->SetModal(true, this);
        return;
    }
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    // Read before Close so that the choice below no longer depends on the window's own members.
    const bool someone = !names.empty();
    Close();
    // Mode 1 is the crew job window before departure. An existing one is left as it is and not
    // filled a second time.
    if (someone && !find<TDask_AllotWork>()) FormInstance<TDask_AllotWork>(uint8_t{1}).Fill();
}

// A yes sends the job list (15) ahead of the departure answer (18), and an empty list is left out.
// The answer byte is 1 for yes and 2 for no, so a refusal is reported too.
void TDask_InvitManGetOnShip::DepartAnswered(bool ok) {
    Close();
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    if (ok) {
        const ShipControlModel* ship = ShipCrewModel();
        if (const std::string jobs = ship ? ship->BuildCaptainJobs() : std::string(); !jobs.empty())
            sender->SendShipCommand(15, jobs);
    }
    sender->SendShipCommand(18, std::string(1, static_cast<char>(ok ? 1 : 2)));
}

void TDask_InvitManGetOnShip::Close() {
    // Several paths end here, the stage's detach among them; the flag keeps the window from being
    // queued for closing twice.
    if (closed_) return;
    closed_ = true;
    CloseFormLater(this);
}

void TDask_InvitManGetOnShip::Draw() {
    Painter().DrawPic(picture, left, top, true);
    Painter().DrawText(2, left + 86, top + 20, 0, 0x0015, 0, 300, 20, "邀人上船"_gbk, true);
}

void TDask_InvitManGetOnShip::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& p = Painter();
    const int32_t px = manager.pointerX, py = manager.pointerY;
    for (int32_t n = 1; n <= seatCount; ++n)
        p.DrawText(0, left + 25, top + 80 + 25 * (n - 1), 0, 0x001F, 0, 300, 15, std::to_string(n) + ".", true);
    for (int32_t i = 0; static_cast<size_t>(i) < names.size(); ++i) {
        const std::string& name = names[static_cast<size_t>(i)];
        if (name.empty()) continue;
        const bool hot = NameRow(i).Holds(px, py);
        p.DrawText(0, left + 45, top + 80 + 25 * i, 0, hot ? 0xFFFF : 0x001F, hot ? 0x001F : 0, 300, 15, name, !hot);
    }
    if (ShipKind() == 8) {
        p.DrawText(0, left + 25, top + 55, 0, 0x0015, 0, 300, 15, "请独自前往战场"_gbk, true);
    } else {
        const bool hot = UiRect{left + 25, top + 55, left + 73, top + 71}.Holds(px, py);
        p.DrawText(0, left + 25, top + 55, 0, hot ? 0xFFFF : 0x0015, hot ? 0x001F : 0, 300, 15, "点选玩家"_gbk, !hot);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
