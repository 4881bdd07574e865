#include "app/sea_base_wiring.h"

#include "base/global.h"
#include "sea/sea_base.h"
#include "sea/sea_base_scene.h"
#include "society/windows/zor_orgrankform.h"

void WireSeaBase() {
    OrgRankFacts& rank = TheOrgRankFacts();
    rank.feedingState = [] { return TheSeaBaseState().beastLevel; };
    rank.feedingAmount = [] { return TheSeaBaseState().feedingMark; };
}

void UnwireSeaBase() {
    OrgRankFacts& rank = TheOrgRankFacts();
    rank.feedingState = nullptr;
    rank.feedingAmount = nullptr;
    EndSeaBaseSession();
}
