/*
 * Feeds player, faction, organisation and party records from messages into their managers, and
 * starts character emotes. The player, organisation and party lists are read alike: an entry is
 * taken off the front of the remaining bytes until none are left, so a reader must consume exactly
 * its own part. Dependent names and groups are refreshed once, after the last entry.
 */
#include "base/notices.h"
#include "handlers/directory.h"

#include <string_view>

#include "base/bytes.h"
#include "base/client_options.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/scene_need.h"
#include "media/zor_tpu_chin.h"
#include "world/emotes.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// Replaces every whole double-byte character `from` by `to`, walking by characters so that a
// trail byte is never taken for a lead byte.
std::string ReplaceDoubleByte(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // A byte from 0x80 up leads a pair, unless it is the last byte, which is then copied
        // alone. A plain byte search could instead match the trail of one character together with
        // the lead of the next.
        const bool wide = static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size();
        const size_t n = wide ? 2 : 1;
        const std::string_view ch = text.substr(i, n);
        out += (ch == from) ? to : ch;
        i += n;
    }
    return out;
}

}  // namespace

void HandleCharacterEmote(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t actor = in.I32();
    const int32_t target = in.I32();
    const uint8_t emote = in.U8();
    in.Require();
    // No emote starts unless option 66 is 1.
    if (ClientOption(66) != 1) return;
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* man = men->FindMan(actor)) StartEmote(*man, emote, target);
}

void HandleNicknameChange(const std::string& body) {
    const int32_t id = bytes::GetI32(body, 0);
    // The nickname has no length byte: it is the rest of the body after the id, up to NameBytes.
    const std::string nickname = body.substr(4, Tzor_Player::NameBytes);
    Tzor_PlayerManager& players = NeedForMessage<Tzor_PlayerManager>();
    if (Tzor_Player* record = players.GetPlayer(players.IndexOfId(id))) record->SetNickname(nickname);
    auto* men = find<Tzor_ManManager>();
    // Depends on the id alone, so the notice comes even when the directory has no record to
    // change.
    if (men && id == men->ownId)
        notices::Notice("外号更改为 "_gbk + nickname, 0);
}

// Works on a copy of the body, because the id and then the record are taken off its front. onEach
// may be empty; otherwise it runs after the record is read, so it can look the id up in the
// directory.
void ReadPlayerEntries(const std::string& body, const std::function<void(int32_t id)>& onEach) {
    Tzor_PlayerManager& players = NeedForMessage<Tzor_PlayerManager>();
    std::string rest = body;
    while (!rest.empty()) {
        const int32_t id = bytes::GetI32(rest, 0);
        // A negative id ends the whole message, and the players read before it stay.
        if (id < 0) throw RangeError();
        rest.erase(0, 4);
        players.ReadPlayer(players.AddPlayer(id), rest);
        if (onEach) onEach(id);
    }
}

void HandlePlayerRecords(const std::string& body) { ReadPlayerEntries(body, {}); }

void HandleFactionRecord(const std::string& body) {
    const uint16_t count = bytes::GetU16(body, 0);
    if (count == 0) return;
    NeedForMessage<Tzor_FactionManager>().ReadFactions(count, std::string_view(body).substr(2));
    // The characters and the directory show the sect names the records now give.
    if (auto* men = find<Tzor_ManManager>()) men->RefreshFactionNames();
}

void HandleTopOrganisations(const std::string& body) {
    NeedForMessage<Tzor_OrgManager>().SetTopOrgs(body);
}

void HandleOrgRecords(const std::string& body) {
    Tzor_OrgManager& orgs = NeedForMessage<Tzor_OrgManager>();
    std::string rest = body;
    while (!rest.empty()) {
        // A short or cut entry is ignored: it makes no record, and nothing can follow it.
        if (rest.size() < 2) break;
        // Read into a separate object first: a record that breaks off throws before AddOrg, so an
        // organisation already known by this id keeps its data.
        Tzor_Organization read;
        read.id = bytes::GetU16(rest, 0);
        rest.erase(0, 2);
        try {
            read.ReadRecord(rest);
        } catch (const RangeError&) {
            // Ends only the loop; the entries read so far still reach the refresh below.
            break;
        }
        Tzor_Organization* org = orgs.GetOrg(orgs.AddOrg(read.id));
        *org = std::move(read);
        if (IsSimplifiedChinese(false))
            org->name = ReplaceDoubleByte(org->name, "扛"_gbk, "百"_gbk).substr(0, Tzor_Organization::NameBytes);
    }
    if (auto* men = find<Tzor_ManManager>()) men->RefreshOrgNames();
}

void HandlePartyRecords(const std::string& body) {
    Tzor_PartyManager& parties = NeedForMessage<Tzor_PartyManager>();
    auto* players = find<Tzor_PlayerManager>();
    std::string_view rest = body;
    while (!rest.empty()) {
        bytes::Cursor in(rest);
        const uint16_t number = in.U16();
        const int32_t leader = in.I32();
        const std::string_view name = in.Text8();
        // A short or cut entry is ignored: it makes no party, and nothing can follow it.
        if (in.Overrun()) break;
        if (leader < 0) throw RangeError();
        // Moves on before the entry can be skipped; otherwise the continue below would meet the
        // same bytes again without end.
        rest.remove_prefix(in.Offset());
        Tzor_Party* party = parties.GetParty(parties.AddParty(number));
        if (!party) continue;
        // A leader the directory does not hold is stored as 0, and with no directory at all every
        // leader is.
        const bool known = players && players->IndexOfId(leader) >= 0;
        party->SetLeaderAndName(known ? leader : 0, name);
    }
    if (auto* groups = find<Tzor_GroupManager>()) groups->RebuildFromParties();
}
