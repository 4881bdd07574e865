#include "base/notices.h"
#include "handlers/chat.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "base/texthelpers.h"
#include "battle/kesh_fight.h"
#include "events/windows/rald_warkind19form.h"
#include "handlers/handler_host.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_talkerpop.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The scenes of the team battle where a speaker may be shown as its fighter or hero.
bool IsTeamBattleScene(int32_t s) {
    static constexpr std::pair<int32_t, int32_t> Ranges[] = {
        {17001, 17004}, {17011, 17090}, {17128, 17129}, {17164, 17172}, {17174, 17175}, {17316, 17333},
    };
    for (auto [low, high] : Ranges)
        if (s >= low && s <= high) return true;
    return false;
}

bool InScenes(int32_t scene, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    for (auto [low, high] : ranges)
        if (scene >= low && scene <= high) return true;
    return false;
}

// In the team battle's war scenes a speaker who is one of the war-mode window's players is shown by
// its fighter's name, with the camp's tag where the camps meet, on channel 6; an empty text when the
// speaker is none of theirs.
std::string WarSceneLine(int32_t scene, int32_t sender, const std::string& text) {
    const auto* hud = find<Trald_Warkind_19_Form>();
    const auto* fight = find<TKesh_Fight>();
    if (!hud || !fight || !hud->HasPlayer(sender)) return {};
    const int32_t at = fight->FindFighterById(sender);
    if (at < 0 || at >= static_cast<int32_t>(fight->fighters.size())) return {};
    const Human& speaker = fight->fighters[static_cast<size_t>(at)];
    if (InScenes(scene, {{17001, 17004}})) return "<雁门关> "_gbk + speaker.name + ": " + text;
    if (InScenes(scene, {{17128, 17129}, {17164, 17172}, {17174, 17175}, {17316, 17333}})) {
        if (speaker.camp != fight->fighters[0].camp) return {};
        return (speaker.camp == 1 ? "<日月神教> "_gbk : "<九霄剑盟> "_gbk) + speaker.name + ": " + text;
    }
    return {};
}

// The channel's tag; empty for a channel without one.
std::string TagOf(uint8_t channel) {
    switch (channel) {
        case 1: return "<全>"_gbk;
        case 2: return "<仙>"_gbk;
        case 3: return "<密>"_gbk;
        case 4: return "<门>"_gbk;
        case 5: return "<组>"_gbk;
        case 6: return "<队>"_gbk;
        case 7: return "<轻>"_gbk;
        case 8: return "<卖>"_gbk;
        case 9: return "<谣>"_gbk;
        case 11: return "<情>"_gbk;
        case 12: return "<友>"_gbk;
        case 13: return "<愿>"_gbk;
        default: return {};
    }
}

bool IsGameMaster(int32_t id) { return id >= GameMasterIdFirst && id <= GameMasterIdLast; }

int32_t OwnId() { return TheHandlerHost().OwnId(); }

Tzor_Player* FindPlayer(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

std::string OwnName() {
    auto* role = find<Tzor_Role>();
    return role ? role->GetName() : std::string();
}

bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The channel-3 probe: only a sender the server speaks for gets the answer.
bool AnswerProbe(uint8_t channel, int32_t sender, std::string_view rest) {
    const SharedKeys& keys = TheSharedKeys();
    if (channel != 3 || !IsGameMaster(sender) || rest.size() != 10 || rest != keys.chatProbe) return false;
    std::string reply;
    bytes::PutU16(reply, keys.chatProbeReply);
    the<Tzor_Commute>().QueueMessage(std::move(reply));
    return true;
}

// The line of channels 11 and 13 (a flower or letter, a wish), or nothing when the target is unknown.
std::optional<std::string> TargetLine(uint8_t channel, const std::string& shown, int32_t target,
                                      const std::string& text) {
    const std::string tag = TagOf(channel);
    if (target == OwnId()) {
        if (channel == 11) return tag + shown + ": " + OwnName() + ", " + text;
        if (!text.empty()) return tag + shown + ": " + OwnName() + "," + text;
        return tag + shown + "默然不语地送了一个天灯给"_gbk + "你"_gbk;
    }
    Tzor_Player* to = FindPlayer(target);
    if (!to) return std::nullopt;
    const std::string& toName = to->GetDisplayName();
    if (channel == 11) {
        if (!IsBlank(text)) return tag + shown + "封"_gbk + toName + "说"_gbk + ": " + text;
        return tag + shown + "送花给"_gbk + toName;
    }
    if (!text.empty()) return tag + shown + "为"_gbk + toName + "许愿"_gbk + ": " + text;
    return tag + shown + "默然不语地送了一个天灯给"_gbk + toName;
}

}  // namespace

void HandleChat(const std::string& body) {
    bytes::Cursor head(body);
    const uint8_t channel = head.U8();
    const int32_t sender = head.I32();
    head.Require();
    std::string rest(head.Rest());
    if (AnswerProbe(channel, sender, rest)) return;

    auto* notes = find<Tzor_NoteForm>();
    if (!notes) return;  // no message window: nowhere to show the line
    notes->TakeItemLinks(rest);

    std::string name;
    Tzor_Player* from = nullptr;
    if (!IsGameMaster(sender)) {
        from = FindPlayer(sender);
        if (!from && channel != 2) return;
        if (TheHandlerHost().IsBlocked(sender)) return;
        if (from) name = from->GetDisplayName();
    } else {
        name = "GM" + std::to_string(sender);
    }
    name = TheHandlerHost().MaskName(name);
    std::string shown = name;
    auto* role = find<Tzor_Role>();
    if (role && role->gameMaster && OwnId() < 1101) shown = std::to_string(sender) + " " + name;

    // The target of a flower or a wish stands in front of the text.
    int32_t target = 0;
    if (channel == 11 || channel == 13) {
        bytes::Cursor c(rest);
        target = c.I32();
        c.Require();
        rest.erase(0, 4);
    }
    const std::string text = Tzor_ControlForm::FilterDirtyWords(rest, UpperCaseAscii(rest));

    std::string line;
    int32_t kind = channel;
    switch (channel) {
        case 9:
            line = OwnId() > 1099 ? TagOf(9) + ": " + text : TagOf(9) + shown + ": " + text;
            break;
        case 11:
        case 13: {
            auto built = TargetLine(channel, shown, target, text);
            if (!built) return;
            line = *built;
            kind = 14;
            break;
        }
        case 12:
            if (!TheHandlerHost().Channel12On()) return;
            line = TagOf(12) + shown + ": " + text;
            kind = 13;
            break;
        default:
            if (TagOf(channel).empty()) break;  // an unknown channel gives an empty line
            line = TagOf(channel) + shown + ": " + text;
            break;
    }
    if (channel == 3)
        if (auto* talkers = find<Tzor_TalkerPop>()) talkers->AddTalker(sender, name);

    // The guarded war scenes hide who speaks.
    const int32_t scene = find<Tzor_SceneCtrl>() ? find<Tzor_SceneCtrl>()->sceneNumber : 0;
    if (scene >= 17334 && scene <= 17336) {
        if (channel == 6) {
            // Only a speaker the directory knows; the side of the speaker is the directory's to tell
            // once its records carry it.
            if (!from) return;
            line = "<伺服器>"_gbk + from->GetName() + ": " + text;
        } else if (channel == 7) {
            line = "<轻>蒙面人: "_gbk + text;
        }
    }
    // The whisper of channel 7 is also said aloud over the speaker when it stands on the scene, its item
    // links checked against the links this message carried.
    if (channel == 7)
        if (auto* men = find<Tzor_ManManager>())
            if (Tzor_Man* speaker = men->FindMan(sender)) speaker->ShowSpeech(text, true);
    if (IsTeamBattleScene(scene)) {
        std::string war = WarSceneLine(scene, sender, text);
        if (!war.empty()) {
            notes->AddChatLine(war, 6, sender, 1);
            return;
        }
    }
    notes->AddChatLine(line, kind, sender, 1);
}

void HandleMute(const std::string& body) {
    bytes::Cursor c(body);
    const uint8_t sub = c.U8();
    c.Require();
    auto* panel = find<Tzor_ControlForm>();
    if (!panel) return;
    switch (sub) {
        case 1: panel->talkAllowed = false; break;
        case 2: panel->talkAllowed = panel->publicTalkAllowed = true; break;
        case 3: panel->publicTalkAllowed = false; break;
        default: return;
    }
    notices::Notice(sub == 2 ? "您已经被解言了"_gbk : "您已经被禁言了"_gbk, 0);
}
