// The organisation commands the player answers in the shared dialogs: each answer is checked against
// the directories before any request goes out; only the rank view's rules request waits for the role's
// request quota.
#include <algorithm>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr size_t OcNameLimit = 17; // bytes, eight two-byte characters fit

void OcNotice(const std::string& text) {
    notices::Notice(text, 0);
}

Tzor_MsgSender* OcSender() { return find<Tzor_MsgSender>(); }

// The sender, when the role's request quota lets one more request out now.
Tzor_MsgSender* OcPacedSender() {
    auto* role = find<Tzor_Role>();
    auto* sender = find<Tzor_MsgSender>();
    if (!role || !sender || role->TakeRequestQuota() == 0) return nullptr;
    return sender;
}

std::string_view OcTrim(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Full-width blanks become blanks; two-byte characters are stepped over whole so that a trail byte is
// never taken for the start of a blank.
std::string OcHalfWidthBlanks(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<uint8_t>(s[i]);
        if (c >= 0x81 && i + 1 < s.size()) {
            if (c == 0xA1 && static_cast<uint8_t>(s[i + 1]) == 0xA1) out.push_back(' ');
            else out.append(s.substr(i, 2));
            ++i;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

} // namespace

namespace {

// The player of the name in the directory, null when absent.
const Tzor_Player* OcPlayerNamed(const std::string& name) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
}

int32_t OcOwnId() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

bool OcInOwnOrg(const Tzor_Player& player) {
    auto* role = find<Tzor_Role>();
    return role && player.orgId != 0 && player.orgId == role->GetOrganizationId();
}

// The rank form's "n@#@name rest": the name of n bytes (0 when the count is no number or runs past
// the answer) and the trimmed rest.
struct OcRankAnswer {
    size_t n = 0;
    std::string name;
    std::string rest;
};

OcRankAnswer OcSplitRankAnswer(std::string_view all) {
    OcRankAnswer out;
    const size_t mark = all.find("@#@");
    if (mark == std::string_view::npos) return out;
    size_t n = 0;
    for (char c : OcTrim(all.substr(0, mark))) {
        if (c < '0' || c > '9' || n > all.size()) return out;
        n = n * 10 + static_cast<size_t>(c - '0');
    }
    const std::string_view after = all.substr(mark + 3);
    if (n > after.size()) return out;
    out.n = n;
    out.name = std::string(after.substr(0, n));
    out.rest = std::string(OcTrim(after.substr(n)));
    return out;
}

}  // namespace

OrgManagerHooks& TheOrgManagerHooks() {
    static OrgManagerHooks hooks;
    return hooks;
}

void Tzor_OrgManager::OnCreate(bool ok, const std::string& name) {
    if (!ok) return;
    if (hooks.hasForbiddenWord && hooks.hasForbiddenWord(name)) {
        if (hooks.messageBox) hooks.messageBox("请输入正确名称"_gbk);
        return;
    }
    if (OcTrim(OcHalfWidthBlanks(name)).empty()) return OcNotice("组织名字不能空白"_gbk);
    if (name.size() >= OcNameLimit) return OcNotice("名字不能超过8个字"_gbk);
    if (auto* sender = OcSender()) sender->SendFoundOrg(name);
}

void Tzor_OrgManager::OnSetRank(bool ok, const std::string& answer) {
    if (!ok) return;
    const OcRankAnswer a = OcSplitRankAnswer(answer);
    if (a.n == 0) return OcNotice("姓名不能空白"_gbk);
    const std::string& name = a.name;
    const std::string_view value = a.rest;
    if (value.empty()) return OcNotice("位阶不能空白"_gbk);
    // Only a whole number 2..5 is a rank: "25" or "3x" would reach the server as some other byte.
    if (value.size() != 1 || value[0] < '2' || value[0] > '5') return OcNotice("请输入2~5数字"_gbk);
    const auto rank = static_cast<uint8_t>(value[0] - '0');

    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* player = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    if (!player) {
        rankChangeName = name;
        if (auto* sender = OcSender()) sender->SendAppointRank(0, rank, name);
        return;
    }
    auto* men = find<Tzor_ManManager>();
    if (men && player->id == men->ownId) return OcNotice("帮主可以让位，位阶不能改变"_gbk);
    auto* role = find<Tzor_Role>();
    if (!role || player->orgId == 0 || player->orgId != role->GetOrganizationId())
        return OcNotice("此人不是帮内人"_gbk);
    if (auto* sender = OcSender()) sender->SendAppointRank(player->id, rank, {});
}


void Tzor_OrgManager::OnNominate(bool ok, const std::string& name) {
    if (!ok) return;
    const Tzor_Player* player = OcPlayerNamed(name);
    if (!player) return OcNotice("此人目前不在线上"_gbk);
    // The nomination is marked as under way until type 78.
    if (auto* sender = OcSender()) {
        sender->SendNominateLeader(player->id);
        if (auto* role = find<Tzor_Role>()) role->BeginNomination();
    }
}

void Tzor_OrgManager::OnAbdicate(bool ok, const std::string& name) {
    if (!ok) return;
    const Tzor_Player* player = OcPlayerNamed(name);
    if (!player) return OcNotice("此人目前不在线上"_gbk);
    if (player->id == OcOwnId()) return OcNotice("你已经是帮主了"_gbk);
    if (auto* sender = OcSender()) sender->SendAbdicate(player->id);
}

void Tzor_OrgManager::OnWithdraw(bool ok, int32_t amount) {
    if (!ok) return;
    if (auto* sender = OcSender()) sender->SendOrgWithdraw(amount);
}

void Tzor_OrgManager::OnDonate(bool ok, int32_t amount) {
    if (!ok) return;
    if (auto* sender = OcSender()) sender->SendOrgDonate(amount);
}

void Tzor_OrgManager::OnRecruit(bool ok, const std::string& name) {
    if (!ok) return;
    const Tzor_Player* player = OcPlayerNamed(name);
    if (!player) return OcNotice("此人目前不在线上"_gbk);
    if (player->orgId != 0) return OcNotice("此人已被招收"_gbk);
    auto* sender = OcSender();
    if (!sender) return;
    OcNotice("招收讯息已送出"_gbk);
    sender->SendRecruitMember(player->id);
}

void Tzor_OrgManager::OnJoinAnswer(bool ok, const std::string& inviter) {
    const Tzor_Player* player = OcPlayerNamed(inviter);
    if (!player) return;
    if (auto* sender = OcSender()) sender->SendJoinOrgAnswer(ok ? 1 : 0, player->id);
}

void Tzor_OrgManager::OnGrantTitle(bool ok, const std::string& answer) {
    if (!ok) return;
    const OcRankAnswer a = OcSplitRankAnswer(answer);
    if (a.n == 0) return OcNotice("姓名不能空白"_gbk);
    if (a.n > 16) return OcNotice("不可超过八个字"_gbk);
    if (a.rest.empty()) return OcNotice("封号不能空白"_gbk);
    const Tzor_Player* player = OcPlayerNamed(a.name);
    if (!player) return OcNotice("此人目前不在线上"_gbk);
    if (!OcInOwnOrg(*player)) return OcNotice("此人不是帮内人"_gbk);
    const Tzor_Organization* org = GetOrg(IndexOfId(player->orgId));
    const bool ranked = org && std::find(org->memberIds.begin(), org->memberIds.end(), player->id) != org->memberIds.end();
    if (!ranked) return OcNotice("此人位阶太低，不足封号"_gbk);
    if (auto* sender = OcSender()) sender->SendGrantTitle(player->id, a.rest);
}

void Tzor_OrgManager::OnRuleMenu(const std::string& choice) {
    if (choice != "ViewRank") return;
    if (auto* sender = OcSender()) sender->SendOrgRuleRequest(2);
}

void Tzor_OrgManager::OnRankMenu(const std::string& choice) {
    if (choice == "ViewRule") {
        if (auto* sender = OcPacedSender()) sender->SendOrgRuleRequest(3);
    } else if (choice == "ChangeRank") {
        TheOrgManagerHooks().openWindow("Tzor_OrgRankForm", 2);
    }
}

void Tzor_OrgManager::SendBid(bool ok, int32_t price) {
    if (!ok || price <= 0 || bidSlot > 9) return;
    if (auto* sender = OcSender()) sender->SendOrgRequest(2, bidSlot, price);
}

void Tzor_OrgManager::SetTopOrgs(std::string_view body) {
    // The body is the sub-code, the count, then the ids.
    bytes::Cursor in(body);
    in.Skip(1);
    const uint8_t n = in.U8();
    in.Require();
    const size_t stored = std::min<size_t>(n, TopPlaces);
    // The ids are checked whole first: a cut list must not leave a half-replaced ranking.
    if (body.size() < 2 + 2 * stored) throw RangeError("ranking cut short");
    for (size_t i = 0; i < stored; ++i) topOrgs[i] = bytes::GetU16(body, 2 + 2 * i);
    if (n > TopPlaces) throw RangeError("ranking of more than 8");
}

int32_t Tzor_OrgManager::GetOwnRank() const {
    auto* players = find<Tzor_PlayerManager>();
    const int32_t own = OcOwnId();
    const Tzor_Player* record = players ? players->GetPlayer(players->IndexOfId(own)) : nullptr;
    if (!record) return -1;
    const int32_t at = IndexOfId(record->orgId);
    if (at < 0) return -1;
    const auto& ids = orgs[static_cast<size_t>(at)].memberIds;
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == own) return i == 0 ? 1 : i <= 2 ? 2 : i <= 6 ? 3 : 4;
    return -1;
}
