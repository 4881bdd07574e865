#pragma once
// The scene effects that talk with the player or start an activity: text pages, a question with
// answers, a conversation, a teaching master, a mini-game, and the NPC-service dispatch. The scene
// controller's runner calls them for the head effect; each says whether the effect ends now.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/hook.h"
#include "world/scene_events/vosk_event.h"

enum class EffectRun : uint8_t { Ended, Running };

// What an effect's NPC tells about itself (an NPC of the NPC manager or a scene object).
struct EffectNpc {
    bool present = false;
    uint16_t number = 0;
    std::string name;
    int32_t portrait = 0, figure = -1;
    std::vector<std::pair<uint16_t, uint16_t>> teaching;  // slots 0..15: (skill, level limit)
};

struct TeachingOffer {
    uint16_t masterNumber = 0;
    std::string ownMasterName;
    std::vector<std::string> names;
    std::vector<uint16_t> skills, limits;
};

// Windows and frames these effects open, wired by app/. An empty hook does nothing (or answers none).
struct EffectHooks {
    Hook<EffectNpc(Tzor_Object* npc)> describeNpc{"EffectHooks.describeNpc"};
    // The NPC table's name of an NPC number; the skill table's name of a skill.
    Hook<std::string(int32_t npcNumber)> npcName{"EffectHooks.npcName"};
    Hook<std::string(int32_t skill)> skillName{"EffectHooks.skillName"};
    // The dialogue window: its first page now; pages; a question; a conversation.
    Hook<std::string()> talkFirstPage{"EffectHooks.talkFirstPage"};
    Hook<void(const EffectNpc&, const std::vector<std::string>& pages)> showPages{"EffectHooks.showPages"};
    Hook<void(const EffectNpc&, const std::string& text, const std::vector<std::string>& answers,
                       std::function<void(int32_t)> chosen)>
        showQuestion{"EffectHooks.showQuestion"};
    Hook<void(const std::vector<int32_t>& speakers, const std::vector<std::string>& texts)> showConversation{"EffectHooks.showConversation"};
    // Teaching: whether the learning window exists; making and showing it with the offer.
    Hook<bool()> studyWindowOpen{"EffectHooks.studyWindowOpen"};
    Hook<void(const TeachingOffer&)> openStudy{"EffectHooks.openStudy"};
    Hook<void()> stopOwnCharacter{"EffectHooks.stopOwnCharacter"};
    Hook<bool()> boatManagerExists{"EffectHooks.boatManagerExists"};
    // Mini-games: the message window's display mode, the won flag and the start.
    Hook<void(int32_t mode)> setMessageMode{"EffectHooks.setMessageMode"};
    Hook<void()> clearMiniGameWon{"EffectHooks.clearMiniGameWon"};
    Hook<void(int32_t game)> startMiniGame{"EffectHooks.startMiniGame"};
    // The role's master NPC number.
    Hook<int32_t()> ownMasterNumber{"EffectHooks.ownMasterNumber"};
    // The NPC services sit above the scene (they fill the feature windows): runs one by number and
    // answers whether the window it opened keeps the effect running.
    Hook<bool(int32_t service)> runNpcService{"EffectHooks.runNpcService"};
    // The same for a service that carries the effect's parameter (kind 27).
    Hook<bool(int32_t service, int32_t parameter)> runParamNpcService{"EffectHooks.runParamNpcService"};
};
EffectHooks& TheEffectHooks();

// Kinds 1, 9 and 28.
EffectRun RunTextPagesEffect(const TVosk_Effect& effect, Tzor_Object* npc);
EffectRun RunQuestionEffect(const TVosk_Effect& effect, Tzor_Object* npc);
EffectRun RunConversationEffect(const TVosk_Effect& effect);
// Kind 15.
EffectRun RunTeachingEffect(Tzor_Object* npc);
// Kinds 18 and 26: the mini-game number of a request number, -1 (and the refusal noticed) when none.
int32_t MiniGameFor(int32_t request, uint8_t kind);
EffectRun RunMiniGameEffect(const TVosk_Effect& effect);
// Kind 19: the common refusals, then the service; service 0 is the talk confirmation.
EffectRun RunNpcServiceEffect(int32_t service);
