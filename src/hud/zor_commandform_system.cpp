#include "hud/zor_commandform_system.h"

#include "account/list_fills.h"
#include "account/zor_password.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/picture_windows.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_rules.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

SystemCommandServices& TheSystemCommandServices() {
    static SystemCommandServices services;
    return services;
}

namespace cmdrules {
namespace {

void Ask(const std::string& prompt, Tzor_TextInputForm::TextCallback answer) {
    if (auto* input = find<Tzor_TextInputForm>()) input->AskText(prompt, std::move(answer));
}

std::string Trimmed(const std::string& text) {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

void LeaveSect() {
    if (StaffSilent()) return;
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* own = players ? players->GetPlayer(players->IndexOfId(OwnId())) : nullptr;
    const int16_t sect = own ? own->sectId : 0;
    if (sect <= 0) return notices::Notice("你不属于任何门派"_gbk, 0);
    if (auto* sects = find<Tzor_FactionManager>(); sects && sects->IsMaster(uint16_t(sect), OwnId()))
        return notices::Notice("掌门人不能叛派"_gbk, 0);
    // The passwords are typed in the masked fields of the confirmation window.
    OpenDeleteRoleForm(Tzor_DeleteRoleForm::LeaveSect);
}

}  // namespace

void SetNickname(bool ok, const std::string& text) {
    if (!ok) return;
    const auto& forbidden = TheSystemCommandServices().forbiddenWord;
    if ((forbidden && forbidden(text)) || !TextHasNoBlanks(text)) return notices::Notice("不正确的新外号"_gbk, 0);
    if (auto* sender = Sender()) sender->SendNickname(text);
}

void AuthoriseCorpsePick(bool ok, const std::string& text) {
    if (!ok) return;
    const std::string name = Trimmed(text);
    if (name.empty()) return notices::Notice("姓名不能空白"_gbk, 0);
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    if (!p) return notices::Notice("此人目前不在线上"_gbk, 0);
    if (auto* sender = Sender()) sender->SendCorpseRights(p->id == OwnId() ? 0 : p->id);
}

void SystemCommandRule(Tzor_CommandForm&, int32_t command) {
    switch (command) {
    case 8000: return LeaveSect();
    case 8001: return Ask("请输入新的外号"_gbk, SetNickname);
    case 8005: return Ask("请输入授权捡自己尸体的人姓名(取消授权请输入自己名字)"_gbk, AuthoriseCorpsePick);
    case 8006:
        if (auto* windows = find<Tzor_MenuHandler>()) windows->QueueShow(&FormInstance<Tzor_NewInfoForm>());
        return;
    case 8011:
        if (auto* sender = Sender(); sender && find<Tzor_Role>()) sender->ShowPointsNotice(the<Tzor_Role>().points);
        return;
    case 8016: return FillListWindow(255, 100, {});
    default: return;
    }
}

}  // namespace cmdrules
