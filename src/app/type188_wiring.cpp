// The sect-merge flag the sect window reads.
#include "society/windows/dask_myfactionform.h"
#include "handlers/merge_lantern_messages.h"

void WireType188() {
    TheMyFactionFacts().sectMergeOpen = [] { return SectMergePending(); };
}

void UnwireType188() {
    TheMyFactionFacts().sectMergeOpen = nullptr;
}
