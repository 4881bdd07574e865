// The organisation commands the player answers in the shared dialogs: each answer is checked against
// the directories before any request goes out, and the requests share the role's request quota.
#include <string>
#include <string_view>

#include "base/gbk.h"
#include "base/global.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr size_t OcNameLimit = 17; // bytes, eight two-byte characters fit

void OcNotice(const std::string& text) {
    if (auto* notes = find<Tzor_NoteForm>()) notes->AddNotice(text, 0);
}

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

void Tzor_OrgManager::OnCreate(bool ok, const std::string& name) {
    if (!ok) return;
    if (hooks.hasForbiddenWord && hooks.hasForbiddenWord(name)) {
        if (hooks.messageBox) hooks.messageBox("请输入正确名称"_gbk);
        return;
    }
    if (OcTrim(OcHalfWidthBlanks(name)).empty()) return OcNotice("组织名字不能空白"_gbk);
    if (name.size() >= OcNameLimit) return OcNotice("名字不能超过8个字"_gbk);
    if (auto* sender = OcPacedSender()) sender->SendFoundOrg(name);
}

void Tzor_OrgManager::OnSetRank(bool ok, const std::string& answer) {
    if (!ok) return;
    const std::string_view all(answer);
    const size_t mark = all.find("@#@");
    if (mark == std::string_view::npos) return OcNotice("姓名不能空白"_gbk);
    // The byte count comes from the form's text: only digits count, and never past the answer's end.
    size_t n = 0;
    for (char c : OcTrim(all.substr(0, mark))) {
        if (c < '0' || c > '9' || n > all.size()) {
            n = 0;
            break;
        }
        n = n * 10 + static_cast<size_t>(c - '0');
    }
    const std::string_view rest = all.substr(mark + 3);
    if (n == 0 || n > rest.size()) return OcNotice("姓名不能空白"_gbk);
    const std::string name(rest.substr(0, n));
    const std::string_view value = OcTrim(rest.substr(n));
    if (value.empty()) return OcNotice("位阶不能空白"_gbk);
    // Only a whole number 2..5 is a rank: "25" or "3x" would reach the server as some other byte.
    if (value.size() != 1 || value[0] < '2' || value[0] > '5') return OcNotice("请输入2~5数字"_gbk);
    const auto rank = static_cast<uint8_t>(value[0] - '0');

    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* player = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    if (!player) {
        rankChangeName = name;
        if (auto* sender = OcPacedSender()) sender->SendAppointRank(0, rank, name);
        return;
    }
    auto* men = find<Tzor_ManManager>();
    if (men && player->id == men->ownId) return OcNotice("帮主可以让位，位阶不能改变"_gbk);
    auto* role = find<Tzor_Role>();
    if (!role || player->orgId == 0 || player->orgId != role->GetOrganizationId())
        return OcNotice("此人不是帮内人"_gbk);
    if (auto* sender = OcPacedSender()) sender->SendAppointRank(player->id, rank, {});
}
