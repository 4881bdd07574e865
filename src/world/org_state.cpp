/*
 * Holds the client's one OrgState and works out the own rank by looking for the role's id among
 * the member seats of its organisation.
 */
#include "world/org_state.h"

#include "base/global.h"
#include "player/zor_role.h"
#include "world/zor_directory.h"

OrgState& TheOrgState() {
    static OrgState state;
    return state;
}

void ResetOrgState() { TheOrgState() = OrgState{}; }

namespace {

int32_t OwnSeatRank(bool firstSeat) {
    const auto* role = find<Tzor_Role>();
    auto* orgs = find<Tzor_OrgManager>();
    if (!role || !orgs || role->id == 0) return -1;
    const Tzor_Organization* org = orgs->GetOrg(orgs->IndexOfId(role->GetOrganizationId()));
    if (!org) return -1;
    const auto& ranks = TheOrgState().Ranks(org->id);
    int32_t rank = -1;
    for (size_t s = 0; s < Tzor_Organization::Members; ++s) {
        if (org->memberIds[s] != role->id) continue;
        const int32_t rowRank = s == 0 ? 1 : s <= 2 ? 2 : s <= 6 ? 3 : 4;
        // A stored rank of 0 counts as not set, and the seat decides: index 0 gives 1, 2 gives 2,
        // 6 gives 3, 7 gives 4.
        rank = ranks[s] != 0 ? ranks[s] : rowRank;
        if (firstSeat) break;
    }
    return rank;
}

}  // namespace

int32_t OwnOrgRank() { return OwnSeatRank(false); }
int32_t OwnOrgFirstSeatRank() { return OwnSeatRank(true); }
