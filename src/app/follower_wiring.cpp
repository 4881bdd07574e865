#include "app/follower_wiring.h"

#include <array>

#include "base/global.h"
#include "base/notices.h"
#include "battle/kesh_fight.h"
#include "media/zor_db.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/pets.h"
#include "player/zor_role.h"
#include "world/children/child_links.h"
#include "world/zor_followers.h"
#include "world/zor_man_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"
#include "world/scene_light.h"

void WireFollowers() {
    // No scene of this client sets the scene controller's small-figure flag: the NPCs, followers and
    // children draw full size.
    Tzor_NPCManager::Hooks().smallFigures = [] { return false; };
    // On the second server's link, names carry their home server's short name.
    Tzor_ManManager::Hooks().crossServer = [] {
        const auto* link = find<Tzor_Commute>();
        return link && link->OnSecondLink();
    };
    // A character's event moves its followers, then its child.
    Tzor_ManManager::Hooks().followers = [](Tzor_Man& man, ManManagerHooks::FollowerEvent event) {
        FollowersOnEvent(man, event);
        ChildFollowsMan(man, event);
    };
    FollowerHooks& h = TheFollowerHooks();
    h.notice = [](const std::string& text) {
        notices::Notice(text, 0);
    };
    h.chatLine = [](const std::string& text, int32_t kind) {
        notices::ChatLine(text, kind, 0, 1);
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
    // The glows are the mask archive's four picture pairs; they fall into the scene's light picture.
    LightHooks& light = TheLightHooks();
    light.glowPicture = [](int32_t level, bool second) -> const GlowPicture* {
        static std::array<GlowPicture, 8> glows;
        if (level < 1 || level > 4) return nullptr;
        const size_t at = static_cast<size_t>(level - 1) * 2 + (second ? 1 : 0);
        const Tzor_PlainPic& pic = MaskPictures[at];
        if (!pic.Pixels || pic.Width <= 0 || pic.Height <= 0) return nullptr;
        glows[at] = {pic.Width, pic.Height, pic.Pitch, static_cast<const uint16_t*>(pic.Pixels)};
        return &glows[at];
    };
    light.lightPicture = [] { return Tzor_SceneCtrl::LightPicture(); };
    // The own role's current pet shows on the own character: a new kind makes (or changes) its pet, a
    // new name renames it.
    PetHooks& pets = ThePetHooks();
    pets.petKindChanged = [](int32_t kind) {
        auto* men = find<Tzor_ManManager>();
        Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        const auto* role = find<Tzor_Role>();
        if (!own) return;
        if (kind > 0) own->SetPet(kind, role ? role->GetPetName() : std::string());
        else own->RemovePet();
    };
    pets.petChanged = [](const char* field, int64_t, const std::string& text) {
        auto* men = find<Tzor_ManManager>();
        Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        if (own && own->pet && std::string_view(field) == "name") own->pet->name = text;
    };
}
