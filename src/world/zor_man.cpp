/*
 * Keeps the directory of known players in a vector whose slots may be empty, so that an index
 * stays good while others come and go. Lookups by id go through IndexOfId and then GetPlayer,
 * which turns -1 or an empty slot into null. A new entry takes two steps: AddPlayer hands out the
 * slot, then ReadPlayer fills it and cuts the consumed bytes off the payload. Removal and the
 * pregnancy marks also reach into the character, child and travel lists, which are skipped when
 * find gives none. The honour lists hold bare ids, apart from the records.
 */
#include "world/zor_man.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "world/children/child_man.h"
#include "world/children/child_manager.h"
#include "world/children/kid_manager.h"
#include "world/zor_manmanager.h"

void Tzor_Player::ReadEntry(std::string& payload) {
    bytes::Cursor in(payload);
    const std::string_view readName = in.Text8();
    const std::string_view readNick = in.Text8();
    const uint8_t readFace = in.U8();
    const uint8_t readFigure = in.U8();
    const uint16_t readSect = in.U16();
    const uint16_t readOrg = in.U16();
    const int16_t readParty = in.I16();
    // Nothing is stored before this check, so an entry cut short changes neither the record nor
    // the payload.
    in.Require();
    SetName(Tzor_ManManager::CleanName(readName.substr(0, NameBytes)));
    SetNickname(readNick);
    face = readFace;
    figure = readFigure;
    sectId = readSect;
    orgId = readOrg;
    partyId = readParty;
    SetSectName(Tzor_ManManager::GetFactionName(sectId));
    SetOrgName(Tzor_ManManager::GetOrgName(orgId));
    // Erasing comes last because readName and readNick are views that own no bytes. A 3-byte name
    // with an empty nickname removes 4 + 1 + 2 + 6 = 13 bytes, leaving the next entry at the
    // front.
    payload.erase(0, in.Offset());
}

Tzor_PlayerManager::~Tzor_PlayerManager() { forget<Tzor_PlayerManager>(this); }

int32_t Tzor_PlayerManager::IndexOfId(int32_t id) const {
    // The unsigned cast gives negative ids a valid entry too: -1 lands on 4095. Ids 4096 apart,
    // such as 5 and 4101, share an entry and merely overwrite each other's hint. It is a
    // reference, so the scan below refreshes the cache, and Capacity keeps every index within 16
    // bits.
    uint16_t& hint = foundAt_[static_cast<uint32_t>(id) % foundAt_.size()];
    // AddPlayer keeps one record per id, so the record found last time is the lowest one holding it.
    if (hint < players.size() && players[hint].present && players[hint].id == id) return hint;
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i].present && players[i].id == id) {
            hint = static_cast<uint16_t>(i);
            return static_cast<int32_t>(i);
        }
    return -1;
}

// Names need not be unique: the lowest slot with a match wins.
int32_t Tzor_PlayerManager::IndexOfName(std::string_view name) const {
    const std::string wanted = UpperCaseAscii(name);
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i].present && UpperCaseAscii(players[i].name) == wanted) return static_cast<int32_t>(i);
    return -1;
}

// The pointer leads into the vector, so it must not be kept across AddPlayer or RemovePlayer,
// which may move or drop records.
Tzor_Player* Tzor_PlayerManager::GetPlayer(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= players.size()) return nullptr;
    Tzor_Player& record = players[static_cast<size_t>(index)];
    return record.present ? &record : nullptr;
}

Tzor_PlayerManager::DirectoryHooks& Tzor_PlayerManager::Hooks() {
    static DirectoryHooks hooks;
    return hooks;
}

int32_t Tzor_PlayerManager::AddPlayer(int32_t id) {
    // A known id keeps its record instead of getting a second one beside it. Lookups find the lowest
    // slot, so a second record placed above the first would never be found (the scene list adds every
    // character it makes, most of them already known from the roster), and removing the id would leave
    // that second record behind for good.
    if (const int32_t at = IndexOfId(id); at >= 0) return at;
    Tzor_Player record;
    record.id = id;
    // Reusing the lowest empty slot comes before the capacity check, so a full-length directory
    // with a gap still accepts a new id.
    for (size_t i = 0; i < players.size(); ++i)
        if (!players[i].present) {
            players[i] = std::move(record);
            return static_cast<int32_t>(i);
        }
    // A flood of new ids must not grow the directory without bound.
    if (players.size() >= Capacity) throw RangeError();
    players.push_back(std::move(record));
    return static_cast<int32_t>(players.size() - 1);
}

void Tzor_PlayerManager::ReadPlayer(int32_t index, std::string& payload) {
    Tzor_Player* record = GetPlayer(index);
    // An empty slot that consumed nothing would have the roster read the next id from inside this
    // entry; the rest of such a message is dropped instead (AddPlayer never hands out an empty slot).
    if (!record) throw RangeError();
    record->ReadEntry(payload);
}

void Tzor_PlayerManager::RemovePlayer(int32_t id) {
    const int32_t at = IndexOfId(id);
    if (at < 0) return;
    // The listener is told before the record is wiped, so it can still look up the player's name.
    if (const auto& offline = Hooks().friendOffline) offline(id);
    players[static_cast<size_t>(at)] = Tzor_Player();
    // A fresh Tzor_Player counts as present, so the flag has to be cleared by hand. Only empty
    // slots at the end are then dropped: of slots 0, 1 and 2, removing 1 leaves 2 where it is, and
    // removing 2 afterwards shrinks the vector to one record.
    players[static_cast<size_t>(at)].present = false;
    while (!players.empty() && !players.back().present) players.pop_back();
    // The player's child (the player's id plus 30,000,000) leaves with it: the child on the scene and its
    // travel record, which would otherwise keep the child walking its route until it went stale.
    if (id > INT32_MAX - TDask_ChildMan::IdOffset) return;
    // The check above keeps this sum inside int32_t; ids above 2,117,483,647 stop there.
    const int32_t childId = id + TDask_ChildMan::IdOffset;
    if (auto* kids = find<TDask_ChildManager>())
        if (TDask_ChildMan* child = kids->FindChild(childId)) {
            child->state = 0;
            kids->RemoveChild(childId);
        }
    if (auto* travels = find<TDask_KidManager>()) travels->RemoveKid(childId);
}

std::string Tzor_Player::GetDisplayName() const {
    std::string out = name;
    // Bytes from 0x80 up are taken in pairs, so a trail byte is never mistaken for a lead byte. B0
    // A1 40 is the pair B0 A1 followed by a plain 40 and stays unchanged, while A1 40 41 becomes
    // A1 B7 41.
    for (size_t i = 0; i < out.size();) {
        if (static_cast<uint8_t>(out[i]) < 0x80) {
            ++i;
            continue;
        }
        if (i + 1 >= out.size()) return {};
        if (static_cast<uint8_t>(out[i]) == 0xA1 && out[i + 1] == 0x40) out[i + 1] = static_cast<char>(0xB7);
        i += 2;
    }
    return out;
}

void Tzor_PlayerManager::ClearOrganization(uint16_t orgId) {
    for (Tzor_Player& p : players)
        if (p.present && p.orgId == orgId) p.orgId = 0;
}

void Tzor_PlayerManager::ReplaceOrganization(uint16_t oldId, uint16_t newId) {
    for (Tzor_Player& p : players)
        if (p.present && p.orgId == oldId) p.orgId = newId;
}

void Tzor_PlayerManager::LeaveSect(int32_t playerId, uint16_t sectId) {
    auto leave = [](Tzor_Player& p) {
        p.sectId = 0;
        p.sectName.clear();
        p.sectTitle.clear();
    };
    if (playerId != 0)
        if (Tzor_Player* p = GetPlayer(IndexOfId(playerId))) leave(*p);
    // Without this test, sect 0 would match every player who has no sect and wipe the titles on
    // their records.
    if (sectId != 0)
        for (Tzor_Player& p : players)
            if (p.present && p.sectId == sectId) leave(p);
}

void Tzor_PlayerManager::ReadTitles(std::string_view payload) {
    constexpr size_t RecordBytes = 13;
    // A payload of 30 bytes holds two records, at 2 and 15; the last 2 bytes are too few for a
    // third.
    for (size_t at = 2; at + RecordBytes <= payload.size(); at += RecordBytes) {
        bytes::Cursor in(payload.substr(at, RecordBytes));
        const int32_t id = in.I32();
        const uint8_t length = in.U8();
        const std::string_view text = in.Bytes(8);
        // The length byte is not trusted beyond the field: 3 takes three bytes, 200 takes all
        // eight. Ids without a record are passed over.
        if (Tzor_Player* p = GetPlayer(IndexOfId(id))) p->SetTitle(text.substr(0, std::min<size_t>(length, 8)));
    }
}

void Tzor_PlayerManager::SetPregnant(const std::vector<int32_t>& ids) {
    auto* men = find<Tzor_ManManager>();
    for (int32_t id : ids) {
        if (Tzor_Player* p = GetPlayer(IndexOfId(id))) p->pregnant = 1;
        // The character is marked even when the directory has no record for the id.
        if (men) men->MarkMan(id);
    }
}

void Tzor_PlayerManager::ClearPregnant(const std::vector<int32_t>& ids) {
    auto* men = find<Tzor_ManManager>();
    for (int32_t id : ids) {
        if (Tzor_Player* p = GetPlayer(IndexOfId(id))) p->pregnant = 0;
        // Clears just the bit of value 4 and keeps the other marks: 7 becomes 3.
        if (Tzor_Man* man = men ? men->FindMan(id) : nullptr) man->markBits &= static_cast<uint8_t>(~4u);
    }
}

void Tzor_PlayerManager::MarkIfPregnant(int32_t id) {
    const Tzor_Player* p = GetPlayer(IndexOfId(id));
    if (p && p->pregnant)
        if (auto* men = find<Tzor_ManManager>()) men->MarkMan(id);
}

void Tzor_PlayerManager::ReadHonourIds(uint8_t subCode, std::string_view payload) {
    // The span refers to the member array itself, so the loop writes straight into it. Each of the
    // three arrays has at least three entries, which makes list[0] below valid.
    std::span<int32_t> list;
    if (subCode == 4) list = titleHolders;
    else if (subCode == 9) list = topThree;
    else if (subCode == 10) list = specialBodyIds;
    else return;
    for (size_t i = 0; i < list.size() && (i + 1) * 4 <= payload.size(); ++i) list[i] = bytes::GetI32(payload, i * 4);
    if (list[0] == 0) list[0] = 1;
}

void Tzor_PlayerManager::ReadHonourList(std::string_view payload) {
    honourList.clear();
    for (size_t at = 0; at + 4 <= payload.size(); at += 4) honourList.push_back(bytes::GetI32(payload, at));
}

void Tzor_PlayerManager::ReadSecondHonourList(std::string_view payload) {
    secondHonourList.clear();
    for (size_t at = 0; at + 4 <= payload.size(); at += 4) secondHonourList.push_back(bytes::GetI32(payload, at));
    // The common list is worked out only here, from the first list as it stands, so ReadHonourList
    // has to run before. With 5, 7, 9 and then 9, 5 the result is 5, 9, 0. The bound on n matters
    // when the second list repeats an id: 5, 7 against 5, 5, 5 gives 5, 5.
    commonHonourList.assign(honourList.size(), 0);
    size_t n = 0;
    for (int32_t id : honourList)
        for (int32_t other : secondHonourList)
            if (other == id && n < commonHonourList.size()) commonHonourList[n++] = id;
}

void Tzor_PlayerManager::SetFigureOverride(uint8_t on) {
    Tzor_Player* holder = GetPlayer(IndexOfId(titleHolders[0]));
    if (on == 1) {
        // A savedFigure of 0 means nothing is saved, so a repeated 1 keeps the figure saved first.
        if (holder && savedFigure == 0) savedFigure = holder->figure;
        figureOverrideId = titleHolders[0];
    } else if (on == 0) {
        if (holder && savedFigure != 0) holder->figure = savedFigure;
        figureOverrideId = 0;
        savedFigure = 0;
    }
}

int32_t Tzor_PlayerManager::SpecialBodyIndex(int32_t id) const {
    for (size_t i = 0; i < specialBodyIds.size(); ++i)
        if (specialBodyIds[i] == id) return static_cast<int32_t>(i) + 1;
    return 0;
}
