#include "hud/zor_commandform.h"

#include "account/zor_dialogs.h"
#include "base/global.h"
#include "features/lottery/dask_casino.h"
#include "base/gbk.h"
#include "hud/zor_noteform.h"
#include "martial/dask_drillwugon.h"
#include "martial/dask_studywugon.h"
#include "net/msgsender.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

Tzor_CommandForm::~Tzor_CommandForm() { forget<Tzor_CommandForm>(this); }

void Tzor_CommandForm::ClosePracticeOnModalChange(Tzor_GrBasic* window) {
    auto* confirmation = find<Tzor_OKCancelForm>();
    auto* commandPanel = find<Tzor_CommandForm>();
    if (confirmation && commandPanel && confirmation->requestId != 0 &&
        confirmation->requestId == commandPanel->pendingRequestId && window != find<Tzor_MessageForm>() &&
        window != find<TDask_CasinoMenu>() && window != find<TDask_Casino>()) {
        TDask_DrillWugon::CloseInstance();
    }
}

void Tzor_CommandForm::AnswerPartyInvite(bool ok, int32_t inviterId) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    const auto* men = find<Tzor_ManManager>();
    if (ok && men && men->ownHasMount) {
        sender->SendTeamInviteAnswer(0, inviterId);
        if (auto* notes = find<Tzor_NoteForm>()) notes->AddNotice("骑马不可组队"_gbk, 0);
        return;
    }
    sender->SendTeamInviteAnswer(ok ? 1 : 0, inviterId);
    if (!ok) return;
    if (auto* study = find<TDask_StudyWugon>()) {
        forget<TDask_StudyWugon>(study);
        if (auto* manager = find<Tzor_MenuHandler>()) {
            manager->RemoveForm(study);
            manager->QueueFree(study);
        } else {
            delete study;
        }
    }
}
