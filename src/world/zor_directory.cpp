/*
 * Keeps the client's lists of sects, organisations, parties and walking groups as plain vectors
 * searched by id. An Index or Add call yields a slot, and the matching Get call turns that slot
 * into a record pointer, or null for a bad slot. Parties and groups also write marks on players
 * and characters, so removal has to undo those marks as well as drop the record. Walking groups
 * are derived data, rebuilt from the parties and the characters on the scene.
 */
#include "world/zor_directory.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/texthelpers.h"
#include "base/global.h"
#include "player/sect_names.h"
#include "player/sect_tables.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// The slot of the first record whose key matches, -1 when none does.
template <class Record, class Key>
int32_t IndexWhere(const std::vector<Record>& records, Key Record::*field, Key key) {
    // A linear scan from the front. The add methods search before they append, which keeps an id
    // from taking two slots.
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].*field == key) return static_cast<int32_t>(i);
    return -1;
}

// The record in the slot, null outside the used part (the slot may come from a message).
template <class Record> Record* RecordAt(std::vector<Record>& records, int32_t index) {
    // Accepting -1 lets callers pass a failed search straight in and get null. The pointer
    // returned points into the vector, so it goes stale once the vector grows or an earlier record
    // is erased.
    if (index < 0 || static_cast<size_t>(index) >= records.size()) return nullptr;
    return &records[static_cast<size_t>(index)];
}

}  // namespace

Tzor_FactionManager::Tzor_FactionManager() {
    factions.resize(BuiltInSects);
    for (uint16_t id = 1; id <= BuiltInSects; ++id) {
        Tzor_Faction& f = factions[id - 1];
        f.id = id;
        f.name = TournamentSectName(id);
    }
}

Tzor_FactionManager::~Tzor_FactionManager() { forget<Tzor_FactionManager>(this); }

int32_t Tzor_FactionManager::IndexOfId(uint16_t id) const {
    return IndexWhere(factions, &Tzor_Faction::id, id);
}

Tzor_Faction* Tzor_FactionManager::GetFaction(int32_t index) {
    return RecordAt(factions, index);
}

int32_t Tzor_FactionManager::AddFaction(uint16_t id) {
    if (const int32_t at = IndexOfId(id); at >= 0) return at;
    // A full directory still answers for known ids, because the search above comes first.
    if (factions.size() >= Capacity) throw RangeError();
    Tzor_Faction record;
    record.id = id;
    factions.push_back(std::move(record));
    return static_cast<int32_t>(factions.size() - 1);
}

void Tzor_FactionManager::ReadFactions(uint16_t count, std::string_view payload) {
    // The count comes from the message: never trust it beyond the records the body holds.
    const size_t held = std::min<size_t>(count, payload.size() / RecordBytes);
    // Each record gets its own 47-byte window: 4 for the master, 2 for the id, 1 for the length, 8
    // for the name and 8 times 4 for the officers. With a count of 3 and 100 bytes, two records
    // are read and the last 6 bytes ignored.
    for (size_t i = 0; i < held; ++i) {
        bytes::Cursor in(payload.substr(i * RecordBytes, RecordBytes));
        Tzor_Faction record;
        record.masterId = in.I32();
        record.id = in.U16();
        const uint8_t length = in.U8();
        const std::string_view name = in.Bytes(8);
        // The name field is 8 bytes wide whatever the length byte says, so a length of 12 is cut
        // to 8.
        record.name = std::string(name.substr(0, std::min<size_t>(length, 8)));
        for (int32_t& officer : record.officers) officer = in.I32();
        // When full, a new sect is skipped instead of letting AddFaction throw, so later records
        // for known sects still get through.
        if (IndexOfId(record.id) < 0 && factions.size() >= Capacity) continue;
        factions[static_cast<size_t>(AddFaction(record.id))] = std::move(record);
    }
}

void Tzor_Organization::ReadRecord(std::string& payload) {
    bytes::Cursor in(payload);
    std::array<int32_t, Members> ids{};
    for (int32_t& member : ids) member = in.I32();
    const std::string_view text = in.Text8();
    // Everything is parsed into locals up to here, so a short payload throws before the record or
    // the payload changes.
    in.Require();
    memberIds = ids;
    // The text must be copied before the erase below, as it may view the payload's own bytes. A
    // name over 20 bytes is cut here, yet the erase still removes its full length.
    name = std::string(text.substr(0, NameBytes));
    payload.erase(0, in.Offset());
}

Tzor_OrgManager::~Tzor_OrgManager() { forget<Tzor_OrgManager>(this); }

int32_t Tzor_OrgManager::IndexOfId(uint16_t id) const {
    return IndexWhere(orgs, &Tzor_Organization::id, id);
}

int32_t Tzor_OrgManager::AddOrg(uint16_t id) {
    const int32_t at = IndexOfId(id);
    if (at >= 0) return at;
    if (orgs.size() >= Capacity) throw RangeError();
    Tzor_Organization record;
    record.id = id;
    orgs.push_back(std::move(record));
    return static_cast<int32_t>(orgs.size() - 1);
}

Tzor_Organization* Tzor_OrgManager::GetOrg(int32_t index) {
    return RecordAt(orgs, index);
}

void Tzor_Party::SetLeaderAndName(int32_t leader, std::string_view text) {
    leaderId = leader;
    name = CutGbkWhole(text, NameBytes);
}

Tzor_PartyManager::~Tzor_PartyManager() { forget<Tzor_PartyManager>(this); }

int32_t Tzor_PartyManager::IndexOfParty(uint16_t id) const {
    return IndexWhere(parties, &Tzor_Party::id, id);
}

int32_t Tzor_PartyManager::AddParty(uint16_t id) {
    const int32_t at = IndexOfParty(id);
    if (at >= 0) {
        // Unlike sects and organisations, a known party is reset: its leader, name and members are
        // dropped and the slot is kept.
        parties[static_cast<size_t>(at)] = Tzor_Party{};
        parties[static_cast<size_t>(at)].id = id;
        return at;
    }
    if (parties.size() >= Capacity) return -1;
    Tzor_Party record;
    record.id = id;
    parties.push_back(std::move(record));
    return static_cast<int32_t>(parties.size() - 1);
}

Tzor_Party* Tzor_PartyManager::GetParty(int32_t index) {
    return RecordAt(parties, index);
}

void Tzor_PartyManager::RemoveParty(uint16_t id) {
    const int32_t at = IndexOfParty(id);
    if (at < 0) return;
    // Players hold the party id as a signed 16-bit number, hence the cast: party 40000 is stored
    // as -25536.
    if (auto* players = find<Tzor_PlayerManager>())
        for (Tzor_Player& p : players->players)
            if (p.partyId == static_cast<int16_t>(id)) p.partyId = 0;
    // Later parties move down one slot, so indices and pointers obtained earlier must be looked up
    // again.
    parties.erase(parties.begin() + at);
}

void Tzor_Party::AddMember(int32_t memberId) {
    if (members.size() >= MaxMembers) return;
    if (std::find(members.begin(), members.end(), memberId) == members.end()) members.push_back(memberId);
}

void Tzor_Party::RemoveMember(int32_t memberId) {
    std::erase(members, memberId);
    if (auto* players = find<Tzor_PlayerManager>())
        if (Tzor_Player* p = players->GetPlayer(players->IndexOfId(memberId))) p->partyId = 0;
}

void Tzor_Group::AddMan(int32_t manId) {
    // Six members besides the leader, who stands first in the list when on the scene.
    const auto led = std::count_if(members.begin(), members.end(), [this](int32_t id) { return id != leaderId; });
    // The leader is exempt from the limit, so the list can reach seven entries, and a full group
    // still takes its leader.
    if (static_cast<size_t>(led) >= MaxMembers && manId != leaderId) return;
    if (std::find(members.begin(), members.end(), manId) != members.end()) return;
    members.push_back(manId);
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* man = men->FindMan(manId)) man->groupLeader = leaderId;
}

bool Tzor_Group::RemoveMember(int32_t manId) {
    if (manId == leaderId) return false;
    const auto at = std::find(members.begin(), members.end(), manId);
    if (at == members.end()) return false;
    members.erase(at);
    // The mark is cleared if it still names this leader; a character already marked for another
    // group keeps that mark.
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* man = men->FindMan(manId); man && man->groupLeader == leaderId) man->groupLeader = 0;
    return true;
}

Tzor_GroupManager::~Tzor_GroupManager() { forget<Tzor_GroupManager>(this); }

int32_t Tzor_GroupManager::IndexOfGroup(int32_t leaderId) const {
    return IndexWhere(groups, &Tzor_Group::leaderId, leaderId);
}

int32_t Tzor_GroupManager::AddGroup(int32_t leaderId, std::string_view name) {
    const int32_t at = IndexOfGroup(leaderId);
    // An existing group keeps its name and members; the name passed in is ignored.
    if (at >= 0) return at;
    if (groups.size() >= Capacity) return -1;
    Tzor_Group group;
    group.leaderId = leaderId;
    group.name = std::string(name);
    groups.push_back(std::move(group));
    Tzor_Group& made = groups.back();
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* leader = men->FindMan(leaderId)) {
            // A leader who is not on the scene leaves the list empty, but the group still exists
            // under his id.
            made.members.push_back(leaderId);
            leader->groupLeader = leaderId;
        }
    return static_cast<int32_t>(groups.size() - 1);
}

Tzor_Group* Tzor_GroupManager::GetGroup(int32_t index) {
    return RecordAt(groups, index);
}

void Tzor_GroupManager::RemoveGroup(int32_t leaderId) {
    const int32_t at = IndexOfGroup(leaderId);
    if (at < 0) return;
    // The marks are cleared before the erase, while the member list still exists.
    if (auto* men = find<Tzor_ManManager>())
        for (int32_t member : groups[static_cast<size_t>(at)].members)
            if (Tzor_Man* man = men->FindMan(member); man && man->groupLeader == leaderId) man->groupLeader = 0;
    groups.erase(groups.begin() + at);
}

void Tzor_GroupManager::Clear() {
    // This goes through every character in use, not just listed members, so no mark outlives the
    // groups.
    if (auto* men = find<Tzor_ManManager>())
        for (int32_t i = 0; i < men->UsedCount(); ++i)
            if (Tzor_Man* man = men->GetMan(i)) man->groupLeader = 0;
    groups.clear();
}

void Tzor_GroupManager::RebuildFromParties() {
    // Groups of parties that have since gone must not linger beside the rebuilt ones.
    Clear();
    auto* men = find<Tzor_ManManager>();
    auto* parties = find<Tzor_PartyManager>();
    auto* players = find<Tzor_PlayerManager>();
    // The groups are already cleared here, so a missing directory leaves none.
    if (!men || !parties || !players) return;
    for (int32_t i = 0; i < men->UsedCount(); ++i) {
        Tzor_Man* man = men->GetMan(i);
        if (!man) continue;
        Tzor_Player* record = man->Player();
        if (!record || record->partyId == 0) continue;
        // The cast reverses the signed storage: -25536 finds party 40000 again.
        Tzor_Party* party = parties->GetParty(parties->IndexOfParty(static_cast<uint16_t>(record->partyId)));
        if (!party || party->leaderId == 0) continue;
        // The first character met from a party creates its group and later ones find it. With
        // leader 500 absent and 501 and 502 present, the group is led by 500 and lists 501 and
        // 502. A full group list gives -1, hence null, and the character stays ungrouped.
        Tzor_Group* group = GetGroup(AddGroup(party->leaderId, party->name));
        if (group && man->id != party->leaderId) group->AddMan(man->id);
    }
}

