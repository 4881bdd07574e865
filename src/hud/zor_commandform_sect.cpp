// The answers of the player-founded sect's name questions: titles, warnings, the succession and the end
// of the apprentices' consent wait. Names are cut to 16 bytes (whole characters) before they are looked
// up or sent.
#include <string>

#include "base/notices.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_rules.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "player/zor_role.h"
#include "ui/zor_edit.h"
#include "world/zor_man.h"

namespace {

constexpr size_t ScNameBytes = 16;
// The title question narrows the shared editor to 8, and GiveSectTitle sets it back to 16.
constexpr int32_t ScTitleChars = 8, ScEditorChars = 16;

// The first 16 bytes, never splitting a two-byte character.
std::string ScCutName(const std::string& text) {
    // Three letters and seven two-byte characters make 17 bytes: after the sixth i is 15, the next
    // step would reach 17, and 15 bytes are kept.
    size_t i = 0;
    while (i < text.size()) {
        // The cast matters: where char is signed, a lead byte would be negative and never reach
        // 0x80.
        const size_t step = static_cast<uint8_t>(text[i]) >= 0x80 ? 2 : 1;
        // The second test drops a lead byte left alone at the end of the text.
        if (i + step > ScNameBytes || i + step > text.size()) break;
        i += step;
    }
    return text.substr(0, i);
}

// Null also when there is no player manager; callers take null as not on line.
const Tzor_Player* ScPlayerNamed(const std::string& name) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
}

// The own sect is the own player record's, as for the other players compared with it.
int32_t ScOwnSect() {
    const Tzor_Player* own = OwnDirectoryRecord();
    return own ? own->sectId : 0;
}

void ScSend(uint8_t subCode, const std::string& payload) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSectCommand(subCode, payload);
}

void ScEditorLimit(int32_t chars) {
    // The editor belongs to the shared input form, so a limit set here stays for later questions
    // until it is changed.
    if (auto* ask = find<Tzor_TextInputForm>(); ask && ask->editor) ask->editor->SetMaxLength(chars);
}

}  // namespace

void Tzor_CommandForm::AskSectTitle(bool ok, const std::string& text) {
    if (!ok || text.empty()) return;
    const Tzor_Player* p = ScPlayerNamed(text);
    if (!p) return notices::Notice("此人不在线上"_gbk);
    if (p->sectId != ScOwnSect()) return notices::Notice("此人非本门派"_gbk);
    // The second question returns only the title, so the target waits in this field. The
    // succession uses the same field, and whichever question was answered last owns it.
    sectCharacterId = p->id;
    ScEditorLimit(ScTitleChars);
    if (auto* ask = find<Tzor_TextInputForm>())
        ask->AskText("请输入要给门派弟子的封号"_gbk, [](bool ok2, const std::string& title) {
            if (auto* form = find<Tzor_CommandForm>()) form->GiveSectTitle(ok2, title);
        });
}

void Tzor_CommandForm::GiveSectTitle(bool ok, const std::string& text) {
    // Set back before the cancel test; otherwise a cancelled title would leave the next question
    // limited to 8.
    ScEditorLimit(ScEditorChars);
    if (!ok || text.empty()) return;
    // The payload is the character id followed directly by the title.
    ScSend(13, PackDWord(static_cast<uint32_t>(sectCharacterId)) + text);
}

void Tzor_CommandForm::WarnSectMember(bool ok, const std::string& text) {
    if (!ok || text.empty()) return;
    const std::string name = ScCutName(text);
    // a name not on line is the server's to judge
    if (const Tzor_Player* p = ScPlayerNamed(name)) {
        if (p->sectId != ScOwnSect()) return notices::Notice("此人非本门派"_gbk);
        if (p->id == cmdrules::OwnId()) return notices::Notice("掌门不能警告自己"_gbk);
        const auto* role = find<Tzor_Role>();
        // A masterId of 0 means no master and must not be compared as an id.
        if (role && role->masterId != 0 && p->id == role->masterId) return notices::Notice("不能警告自己的师父"_gbk);
    }
    ScSend(26, name);
}

// No lookup here: the cut name goes out whether or not the player is on line.
void Tzor_CommandForm::UnwarnSectMember(bool ok, const std::string& text) {
    if (!ok || text.empty()) return;
    ScSend(30, ScCutName(text));
}

void Tzor_CommandForm::AskSectSuccessor(bool ok, const std::string& text) {
    if (!ok || text.empty()) return;
    const std::string name = ScCutName(text);
    const Tzor_Player* p = ScPlayerNamed(name);
    // Unlike a warning, the hand-over sends an id, which only a player found on line can give.
    if (!p) return notices::Notice("此人不在线上"_gbk);
    if (p->sectId != ScOwnSect()) return notices::Notice("此人非本门派"_gbk);
    sectCharacterId = p->id;
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(0, "确定要把掌门的位置让给"_gbk + name + "(会扣名声喔)"_gbk, [](bool ok2, int32_t) {
            if (auto* form = find<Tzor_CommandForm>()) form->ConfirmSectSuccessor(ok2);
        });
}

void Tzor_CommandForm::ConfirmSectSuccessor(bool ok) {
    if (ok) ScSend(6, PackDWord(static_cast<uint32_t>(sectCharacterId)));
}

// The end is sent even when no waiting window is showing; the window is hidden, not destroyed.
void Tzor_CommandForm::EndApprenticeConsent() {
    ScSend(33, {});
    if (auto* waiting = find<TDask_OKCancelForm>(); waiting && waiting->visible) waiting->SetVisible(false);
}
