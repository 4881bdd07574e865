// The logistics centre's quantity answers, the sect-merge flag the sect window reads, and the 188 slots
// whose windows exist already.
#include "account/list_actions.h"
#include "featurewin/dask_myfactionform.h"
#include "handlers/logistics_messages.h"
#include "handlers/merge_lantern_messages.h"

void WireType188() {
    TheListActionHooks().logisticsDepositAnswer = [](bool ok, int32_t amount) { AnswerLogisticsDepositQuantity(ok, amount); };
    TheListActionHooks().authorisedWithdrawAnswer = [](bool ok, int32_t amount) {
        AnswerAuthorisedWithdrawQuantity(ok, amount);
    };
    TheMyFactionFacts().sectMergeOpen = [] { return SectMergePending(); };
}

void UnwireType188() {
    TheListActionHooks().logisticsDepositAnswer = nullptr;
    TheListActionHooks().authorisedWithdrawAnswer = nullptr;
    TheMyFactionFacts().sectMergeOpen = nullptr;
}
