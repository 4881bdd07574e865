#pragma once
// What the organisation and sect messages keep beside the directories: the rank of each member slot of
// an organisation, the diplomacy request under way, the rank-title request of the gang-expel window and
// the own character's sect flags. One instance for the client (TheOrgState()); a new game stage
// starts it afresh.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

struct OrgState {
    static constexpr size_t Members = 15;
    // The rank value of each member slot of the organisation (1 the leader in slot 1, 2 to 4 lower).
    std::array<int32_t, Members>& Ranks(uint16_t orgId) { return ranks[orgId]; }
    void Forget(uint16_t orgId) { ranks.erase(orgId); }
    std::map<uint16_t, std::array<int32_t, Members>> ranks;

    // 1 once the own side sent a war, help, peace or alliance request; the next diplomacy message then
    // words its result from the requesting side and makes it 2.
    uint8_t diplomacyRequestState = 0;
    // Set by the gang-expel window before it asks for the rank titles: the next title list fills the
    // choice list instead of the rank-title window.
    uint8_t rankTitleFlag = 0;

    // The own character's sect flags: a trainee of its sect; has founded a sect before; a third byte
    // the server sends with them and nothing reads; the support of its apprentices for founding (the
    // founding window asks for 150).
    uint8_t traineeFlag = 0;
    uint8_t foundedBeforeFlag = 0;
    uint8_t thirdFlag = 0;
    uint8_t apprenticeSupport = 0;
    // 1 while the own sect is about to be merged into another (a merge vote is open): set by the merge
    // vote, cleared by the merge; the sect window's vote command asks for it.
    uint8_t sectMergeFlag = 0;
};

OrgState& TheOrgState();
// A new stage: nothing carried over.
void ResetOrgState();

// The own rank in the own organisation: the last of the 15 seats holding the own id gives its rank (the
// rank the server set, else the rank of the seat's row); -1 when no seat holds it.
int32_t OwnOrgRank();
// The same from the first seat holding the own id, which the rule window's leader mark reads.
int32_t OwnOrgFirstSeatRank();
