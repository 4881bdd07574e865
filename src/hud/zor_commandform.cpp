#include "hud/zor_commandform.h"

#include "account/zor_dialogs.h"
#include "base/global.h"
#include "features/lottery/dask_casino.h"
#include "martial/dask_drillwugon.h"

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
