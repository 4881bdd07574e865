#include "app/follower_wiring.h"

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "world/zor_followers.h"
#include "world/zor_man_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"

void WireFollowers() {
    Tzor_ManManager::Hooks().followers = FollowersOnEvent;
    FollowerHooks& h = TheFollowerHooks();
    h.notice = [](const std::string& text) {
        if (auto* notes = find<Tzor_NoteForm>()) notes->AddNotice(text, 0);
    };
    h.chatLine = [](const std::string& text, int32_t kind) {
        if (auto* notes = find<Tzor_NoteForm>()) notes->AddChatLine(text, kind, 0, 1);
    };
    h.sendHorseCommand = [](uint8_t value) {
        if (auto* s = find<Tzor_MsgSender>()) s->SendHorseCommand(value);
    };
    h.sendPetRequest34 = [] {
        if (auto* s = find<Tzor_MsgSender>()) s->SendPetRequest34();
    };
    h.sendPetRequest26 = [] {
        if (auto* s = find<Tzor_MsgSender>()) s->SendPetRequest26();
    };
    h.battleExists = [] { return find<TKesh_Fight>() != nullptr; };
    h.smallFigures = [] {
        const auto& npc = Tzor_NPCManager::Hooks();
        return npc.smallFigures && npc.smallFigures();
    };
    h.shichen = [] { return CurrentNpcClock().shichen; };
}
