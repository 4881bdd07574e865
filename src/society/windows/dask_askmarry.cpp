/*
 * Asks the player to answer another character's marriage proposal and sends that answer. Open
 * creates the form and stores the proposer before showing the question. From there a button, the
 * defection question or the timeout in Update leads to SendAnswer and then Close. The answered
 * flag is shared by all these paths and lets at most one message out.
 */
#include "society/windows/dask_askmarry.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/org_window_kit.h"
#include "society/windows/sect_window_common.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace {

uint32_t AskMarrySerials = 0;

// Holding exactly one of the sect's token lets a member marry without leaving the sect.
bool AskMarryHoldsOne(const Tzor_Role& role, uint16_t item) { return role.CompareItemCount(item, 2, 1); }

}  // namespace

TDask_AskMarry::TDask_AskMarry() {
    SetBounds(222, 100, 352, 255);
    picture = orgwin::Pic("mag008");
    acceptButton = MakeHudButton(this, 83, 182, 56, 30, "Buy002", [this] { AcceptClick(); });
    refuseButton = MakeHudButton(this, 217, 182, 56, 30, "Buy003", [this] { Refuse(); });
    // Counting up before the assignment makes the first serial 1, so no constructed window keeps
    // the field's default of 0.
    serial = ++AskMarrySerials;
}

TDask_AskMarry::~TDask_AskMarry() { forget<TDask_AskMarry>(this); }

void TDask_AskMarry::Open(int32_t proposerId, const std::string& question) {
    if (find<TDask_AskMarry>()) return;
    auto& form = FormInstance<TDask_AskMarry>();
    form.proposerId = proposerId;
    form.ShowProposal(question);
}

void TDask_AskMarry::ShowProposal(const std::string& text) {
    question = text;
    openedAt = FrameTick;
    orgwin::ShowModal(this);
}

void TDask_AskMarry::SendAnswer(uint8_t answer) {
    if (answered) return;
    // Set before sending, so that a second click or the timeout cannot send another answer.
    answered = true;
    // The payload is the byte 7, the proposer's id as a 32-bit number, and the answer: 1 accepts,
    // 2 refuses.
    std::string payload(1, char(7));
    bytes::PutI32(payload, proposerId);
    payload.push_back(static_cast<char>(answer));
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendWeddingCommand(payload);
}

void TDask_AskMarry::AcceptClick() {
    if (answered) return;
    const Tzor_Role* role = find<Tzor_Role>();
    // Either a spouse id or a name that is not blank counts as married. This path closes the
    // window without sending an answer.
    if (role && (role->SpouseId() != 0 || !orgwin::Trim(role->spouseName).empty())) {
        orgwin::Notice("你已婚"_gbk);
        return Close();
    }
    const uint16_t sect = sectwin::OwnSectId();
    // Without a role the token cannot be checked and counts as not held.
    if (sect == 10 && !(role && AskMarryHoldsOne(*role, 50060))) {
        orgwin::Notice("俗家弟子才能结婚"_gbk);
        return Close();
    }
    if ((sect == 19 && !(role && AskMarryHoldsOne(*role, 50521))) || (sect == 23 && !(role && AskMarryHoldsOne(*role, 50606)))) {
        if (auto* ask = find<Tzor_OKCancelForm>()) {
            // The callback keeps the serial rather than a pointer, since this form may be gone
            // when the answer comes.
            const uint32_t asked = serial;
            // The proposal stays open behind the question; a time-out meanwhile closes it, and a later
            // answer to the question then finds no proposal (or another one) and sends nothing.
            ask->AskWithId(0, "贵门派结婚会触发叛派，确定要结婚吗？"_gbk, [asked](bool ok, int32_t) {
                auto* w = find<TDask_AskMarry>();
                if (w && w->serial == asked) w->ConfirmDefection(ok);
            });
            return;
        }
        // Without the shared dialog the question cannot be asked: nothing is sent on the player's behalf.
        return;
    }
    SendAnswer(1);
    Close();
}

void TDask_AskMarry::ConfirmDefection(bool ok) {
    if (!ok) return Refuse();
    SendAnswer(1);
    Close();
}

void TDask_AskMarry::Refuse() {
    // The answer has to go out before Close, which sets the answered flag and would make
    // SendAnswer return at once.
    SendAnswer(2);
    Close();
}

void TDask_AskMarry::Close() {
    // Blocks any answer after the close request, including a late click or timeout on a form that
    // is still there.
    answered = true;
    CloseFormLater(this);
}

void TDask_AskMarry::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    paint.DrawText(0, left + 170, top + 48, 0, 0xFFE0, 0, 144, 20, question, true);
}

void TDask_AskMarry::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Exactly 300000 ms still leaves the question open; beyond that it is refused and no longer
    // drawn. An invisible form returns earlier, so its timeout is not checked.
    if (FrameTick - openedAt > TimeoutMs) return Refuse();
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
