/*
 * Lends the sea base's beast level to the organisation rank facts, and unwiring clears that before
 * ending the session.
 */
#include "app/sea_base_wiring.h"

#include "base/global.h"
#include "sea/sea_base.h"
#include "sea/sea_base_scene.h"
#include "society/windows/zor_orgrankform.h"

void WireSeaBase() {
    OrgRankFacts& rank = TheOrgRankFacts();
    rank.feedingState = [] { return TheSeaBaseState().beastLevel; };
}

void UnwireSeaBase() {
    OrgRankFacts& rank = TheOrgRankFacts();
    rank.feedingState = nullptr;
    EndSeaBaseSession();
}
