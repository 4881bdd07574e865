#include "world/org_state.h"

OrgState& TheOrgState() {
    static OrgState state;
    return state;
}

void ResetOrgState() { TheOrgState() = OrgState{}; }
