/*
 * Keeps the scene's characters in numbered slots and fills them from the server's binary entries.
 * AddMan makes the character and asks the directory to add its player; the entry readers then
 * store names and ids in that directory record and put looks, followers and position on the
 * character itself. The slot list, the id index and the live count describe the same set, so code
 * that adds or removes a character must change all three together. Sect and organisation names are
 * stored as text in the records and must be refreshed when their lists change. The rest prepares a
 * scene change and lists the characters near the own one.
 */
#include "world/zor_manmanager.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "world/action_looks.h"
#include "base/global.h"
#include "base/settings.h"
#include "player/zor_role.h"
#include "world/zor_directory.h"
#include "text/gbbig5.h"
#include "world/name_chars.h"
#include "world/man_effects.h"
#include "world/man_pictures.h"
#include "world/man_util.h"
#include "world/zor_man.h"
#include "world/zor_mapctrl.h"

namespace {

// A name slot: a length byte and `width` bytes; a length above the slot is kept to the slot.
std::string_view SlotText(bytes::Cursor& in, size_t width) {
    // The cursor moves on by 1 + `width` bytes whatever the length byte says, so the fields after
    // the slot stay aligned. A length of 200 in a 16-byte slot yields 16 bytes.
    const uint8_t length = in.U8();
    const std::string_view slot = in.Bytes(width);
    // The result is a view into the entry's own bytes and must be copied before those bytes go
    // away.
    return slot.substr(0, std::min<size_t>(length, slot.size()));
}

}  // namespace

// Looked up by id on each call rather than kept as a pointer, so callers must test for null each
// time.
Tzor_Player* Tzor_Man::Player() const {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

// Reads the part that view entries (from byte 47) and compact entries (from byte 5) share. The
// order of the reads is the layout of the entry, so a read must not be moved or made conditional.
// The caller sets x and y first, because followers are started from here.
void Tzor_Man::ReadLooksAndFollowers(std::string_view entry, size_t at) {
    bytes::Cursor in(entry, at);
    for (int16_t& look : looks) look = in.I16();
    // The number travels unsigned with 2000 added, so 1990 arrives as -10 and 2000 as 0.
    value2000 = static_cast<int32_t>(in.U16()) - 2000;
    stateValue = in.U8();
    actionState = in.U8();
    actionSubState = in.U8();
    label1 = in.U8();
    label2 = in.U8();
    // A zero kind leaves the follower the character already has.
    const uint16_t cargo = in.U16();
    if (cargo != 0) cargoKind = cargo;
    const uint8_t markerLevel = in.U8();
    const uint16_t companion = in.U16();
    // The name slot is read even when the kind is zero; skipping it would shift the pet fields and
    // the speed level that follow.
    const std::string_view companionText = SlotText(in, 10);
    if (companion != 0) {
        companionKind = companion;
        companionName = std::string(companionText);
    }
    const uint16_t pet = in.U16();
    const std::string_view petText = SlotText(in, 10);
    if (pet != 0) {
        petKind = pet;
        petName = std::string(petText);
    }
    SetSpeedLevel(in.U8());
    // Followers are set up only once the whole entry has been read, so a read that throws partway
    // does not start any of them.
    if (cargo != 0) SetCargo(cargo);
    if (companion != 0) SetCompanion(companion, companionName);
    if (pet != 0) SetPet(pet, petName);
    auto* men = find<Tzor_ManManager>();
    // The own character's marker and glow come from its own state, never from a view entry.
    if (!men || men->ownId != id) {
        SetMarker(markerLevel);
        StartGlow(markerLevel);
    }
}

// Takes one entry off the front of the payload, leaving the next one at its start for the
// following call. A payload that is too short throws before anything has been changed.
void Tzor_Man::ReadViewEntry(std::string& payload) {
    if (payload.size() < ViewEntryBytes) throw RangeError();
    const std::string_view entry = std::string_view(payload).substr(0, ViewEntryBytes);
    bytes::Cursor in(entry);
    const int32_t px = in.U16();
    const int32_t py = in.U16();
    const uint8_t dir = in.U8();
    const std::string_view name = SlotText(in, 16);
    const std::string_view nick = SlotText(in, 16);
    const uint16_t sect = in.U16();
    const uint16_t guild = in.U16();
    const int16_t party = in.I16();
    const uint8_t readFace = in.U8();
    const uint8_t readFigure = in.U8();
    // Without a directory record the names and ids are skipped, and SetFace and SetFigure then do
    // nothing either; looks, followers and position are still applied.
    if (Tzor_Player* record = Player()) {
        record->SetName(Tzor_ManManager::CleanName(name));
        record->SetNickname(nick);
        record->sectId = sect;
        record->orgId = guild;
        record->partyId = party;
        // The ids are stored beside the names so that RefreshFactionNames and RefreshOrgNames can
        // fill in a name that is still empty here because its list has not been read.
        record->SetSectName(Tzor_ManManager::GetFactionName(sect));
        record->SetOrgName(Tzor_ManManager::GetOrgName(guild));
    }
    SetFace(readFace);
    SetFigure(readFigure);
    // New followers start where the entry puts the character.
    x = px;
    y = py;
    // 47 is the size of the fields read above: 5 for position and direction, 17 for each of the
    // two name slots, 6 for the three ids and 2 for face and figure.
    ReadLooksAndFollowers(entry, 47);
    PlaceAt(px, py, dir);
    // Erasing comes last because `entry`, `name` and `nick` all point into the payload.
    payload.erase(0, ViewEntryBytes);
}

void Tzor_Man::ReadCompactEntry(std::string& payload) {
    if (payload.size() < CompactEntryBytes) throw RangeError();
    const std::string_view entry = std::string_view(payload).substr(0, CompactEntryBytes);
    // The server's state entry ends any teleport action the character was showing: it stands where the
    // entry puts it, not lifted in a cast that has already happened.
    teleportFlag = 0;
    const int32_t px = bytes::GetU16(entry, 0);
    const int32_t py = bytes::GetU16(entry, 2);
    const uint8_t dir = bytes::At(entry, 4);
    x = px;
    y = py;
    // The shared part starts after two bytes each of x and y and one of direction. Names, sect and
    // organisation are not in this entry, so the record keeps what it had.
    ReadLooksAndFollowers(entry, 5);
    PlaceAt(px, py, dir);
    payload.erase(0, CompactEntryBytes);
}

// Unlike the other two readers this one leaves the entry in place for the caller to step over.
// Reading begins at byte 4, and two slots of 17 bytes end at 38, where the map number lies.
void Tzor_Man::ReadShortEntry(std::string_view entry) {
    if (entry.size() < ShortEntryBytes) throw RangeError();
    bytes::Cursor in(entry, 4);
    const std::string_view name = SlotText(in, 16);
    const std::string_view nick = SlotText(in, 16);
    if (Tzor_Player* record = Player()) {
        record->SetName(Tzor_ManManager::CleanName(name));
        record->SetNickname(nick);
    }
    SetMap(bytes::GetU16(entry, 38));
    if (mapNumber == 3345) SetItemEffect(10102);
    // The entry's direction is not read here; the character is placed with the fixed direction 4.
    PlaceAt(bytes::GetU16(entry, 42), bytes::GetU16(entry, 46), 4);
}

void Tzor_Man::ShowEmote(uint8_t number, int32_t targetId) {
    emote = number;
    emoteTarget = targetId;
    emoteStart = FrameTick;
}

void Tzor_Man::ShowSpeech(std::string_view text, bool onlyKnownLinks) {
    // Item links are resolved once, when the speech is shown, and the finished text is kept.
    speech = ResolveItemLinks(text, onlyKnownLinks);
    speechStart = FrameTick;
}

// Levels 1 and 2 give marker 1, while 3, 4 and 5 give 4, 3 and 2. Any other level, 0 included,
// leaves the present marker standing, so this cannot clear it.
void Tzor_Man::SetMarker(uint8_t level) {
    if (level == 1 || level == 2) marker = 1;
    else if (level >= 3 && level <= 5) marker = static_cast<uint8_t>(7 - level);
}

void Tzor_Man::SetFace(uint8_t v) {
    if (Tzor_Player* record = Player()) record->face = v;
}

void Tzor_Man::SetFigure(uint8_t v) {
    if (Tzor_Player* record = Player()) record->figure = v;
}

Tzor_ManManager::Tzor_ManManager() = default;
Tzor_ManManager::~Tzor_ManManager() { forget<Tzor_ManManager>(this); }

// MarkMan loads its picture only when `pictures` exists, so this has to run before marks can have
// one.
void Tzor_ManManager::Create() {
    pictures = std::make_unique<ManSharedPictures>();
    pictures->Load();
}

// One set of hooks serves all callers, built on the first call and independent of any manager
// object. A hook may be unset, so it is tested before it is called.
ManManagerHooks& Tzor_ManManager::Hooks() {
    static ManManagerHooks hooks;
    return hooks;
}

int32_t Tzor_ManManager::GetOwnWalkDirection() const {
    const Tzor_Man* own = OwnCharacter();
    return own && own->action == Tzor_Man::Walking ? own->direction : -1;
}

// Replaces refused characters byte for byte, so the length stays the same. The one exception is
// text ending in a lone lead byte, which gives an empty name.
std::string Tzor_ManManager::CleanName(std::string_view text) {
    std::string out(text);
    // A refused character shows as the printable symbols of its bytes, so that names that differ only in
    // a refused character still look different.
    for (size_t i = 0; i < out.size();) {
        const uint8_t lead = static_cast<uint8_t>(out[i]);
        if (lead >= 0x80) {
            if (i + 1 >= out.size()) return {};
            const uint8_t trail = static_cast<uint8_t>(out[i + 1]);
            if (IsForbiddenNameChar(2, lead, trail) || !IsBig5Char(std::string_view(out).substr(i, 2)) ||
                (lead == 0xFA && trail > 29)) {
                const auto [first, second] = MaskCharPair(lead, trail);
                out[i] = first;
                out[i + 1] = second;
            }
            i += 2;
        } else {
            // A single byte may only be replaced by a single byte, so just the second half of the
            // masked pair is used.
            if (IsForbiddenNameChar(1, lead, 0)) out[i] = MaskCharPair(0, lead).second;
            ++i;
        }
    }
    return out;
}

// Adding an id that is already present returns its slot and changes nothing. A new one takes the
// first empty slot, and the list grows only when there is none; at Capacity it throws before any
// state has changed.
int32_t Tzor_ManManager::AddMan(int32_t id) {
    int32_t at = IndexOfId(id);
    if (at >= 0) return at;
    auto free = std::find(slots.begin(), slots.end(), nullptr);
    if (free == slots.end()) {
        if (slots.size() >= Capacity) throw RangeError();
        slots.emplace_back();
        // Growing the list may move its storage, which makes the earlier iterator invalid, so it
        // is taken again.
        free = slots.end() - 1;
    }
    *free = std::make_unique<Tzor_Man>(id);
    slotOfId_.Set(id, static_cast<int32_t>(free - slots.begin()));
    ++liveCount_;
    if (auto* players = find<Tzor_PlayerManager>()) {
        // This precedes any entry reading, because the readers drop names when Player() finds no
        // record.
        players->AddPlayer(id);
        players->MarkIfPregnant(id);
    }
    // In game-master mode the staff characters (the [GameMaster] Staff ids of Setting.ini) walk at the
    // top speed.
    if (const auto* role = find<Tzor_Role>(); role && role->gameMaster && TheGameMasterIds().staff.Holds(id))
        (*free)->speed = 1000;
    return static_cast<int32_t>(free - slots.begin());
}

void Tzor_ManManager::RemoveMan(int32_t id) {
    const int32_t at = IndexOfId(id);
    if (at < 0) return;
    // The child is released while the character still exists; after the reset there would be no
    // object to ask.
    slots[static_cast<size_t>(at)]->ReleaseChild();
    // The slot is emptied, not erased, since erasing would shift later characters and make their
    // numbers in slotOfId_ wrong. Only empty slots at the end are cut off.
    slots[static_cast<size_t>(at)].reset();
    slotOfId_.Erase(id);
    ForgetActionLooks(id);
    --liveCount_;
    while (!slots.empty() && !slots.back()) slots.pop_back();
}

// The mark starts its animation from its first frame; its picture is read the first time any character
// is marked, present or not.
void Tzor_ManManager::MarkMan(int32_t id) {
    if (pictures) pictures->LoadPregnancyMark();
    if (Tzor_Man* man = FindMan(id)) StartPregnancyMark(*man, FrameTick);
}

void Tzor_ManManager::RefreshOrgNames() {
    for (auto& man : slots)
        if (Tzor_Player* record = man ? man->Player() : nullptr) record->SetOrgName(GetOrgName(record->orgId));
    // Players off the scene too: a roster read before the organisation list named none of them.
    if (auto* players = find<Tzor_PlayerManager>())
        for (Tzor_Player& p : players->players)
            if (p.present) p.SetOrgName(GetOrgName(p.orgId));
}

std::string Tzor_ManManager::GetFactionName(int32_t id) {
    auto* sects = find<Tzor_FactionManager>();
    // The range test guards the cast below: 65537 would otherwise wrap to 1 and return the name of
    // another sect.
    if (!sects || id < 0 || id > 0xFFFF) return {};
    const Tzor_Faction* sect = sects->GetFaction(sects->IndexOfId(static_cast<uint16_t>(id)));
    return sect ? sect->name : std::string();
}

std::string Tzor_ManManager::GetOrgName(int32_t id) {
    auto* orgs = find<Tzor_OrgManager>();
    if (!orgs || id < 0 || id > 0xFFFF) return {};
    const Tzor_Organization* org = orgs->GetOrg(orgs->IndexOfId(static_cast<uint16_t>(id)));
    return org ? org->name : std::string();
}

// Goes over the scene's characters and then over every present player of the directory, as
// RefreshOrgNames does. A sect missing from the list sets an empty name.
void Tzor_ManManager::RefreshFactionNames() {
    for (auto& man : slots)
        if (Tzor_Player* record = man ? man->Player() : nullptr) record->SetSectName(GetFactionName(record->sectId));
    if (auto* players = find<Tzor_PlayerManager>())
        for (Tzor_Player& p : players->players)
            if (p.present) p.SetSectName(GetFactionName(p.sectId));
}

// Removes everyone but the own character, which keeps its slot number. If it sits in slot 3, slots
// 0 to 2 stay as gaps that AddMan fills again.
void Tzor_ManManager::RefreshForSceneEntry() {
    for (auto& man : slots)
        if (man && man->id != ownId) {
            man->ReleaseChild();
            slotOfId_.Erase(man->id);
            ForgetActionLooks(man->id);
            // Comes after the calls above, which still need the character's id.
            man.reset();
            --liveCount_;
        }
    // NextLeg does nothing for an index below 1, so a walk begun on the old scene is not carried
    // on in the new one.
    pathIndex = -1;
    ownPath = {};
    while (!slots.empty() && !slots.back()) slots.pop_back();
}

std::vector<int32_t> Tzor_ManManager::ListNearbyIds() const {
    std::vector<int32_t> ids;
    const Tzor_Man* own = OwnCharacter();
    if (!own) return ids;
    const uint8_t kind = CurrentSceneKind();
    if (kind == 2 || kind == 3 || kind == 5) {
        // No draw list in these scenes: the screen's worth of map round the own character.
        for (const auto& man : slots) {
            if (ids.size() >= 250) break;
            if (!man || man.get() == own || man->cart != 0 || man->mapNumber != own->mapNumber) continue;
            // The box is 800 by 600 with its right and lower edges left out: with the own
            // character at x 1000, others count from 600 to 1399.
            if (man->x >= own->x - 400 && man->x < own->x + 400 && man->y >= own->y - 300 && man->y < own->y + 300)
                ids.push_back(man->id);
        }
        return ids;
    }
    const auto* map = find<Tzor_MapCtrl>();
    if (!map) return ids;
    // Here the map's draw list decides who is near, so the result follows its order. The own
    // character and those with a nonzero cart are left out, as above.
    for (const MapDrawItem& item : map->drawList.Items()) {
        if (item.kind != MapDrawKind::Man || !item.man || item.man == own || item.man->cart != 0) continue;
        ids.push_back(item.man->id);
        // Tested after the id is added, so this branch returns at most 251 ids, while the one
        // above stops at 250.
        if (ids.size() >= 251) break;
    }
    return ids;
}
