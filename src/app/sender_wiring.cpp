#include "app/sender_wiring.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/global.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "martial/dask_studywugon.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_edit.h"
#include "world/zor_man.h"
#include "world/zor_scene.h"

void WireSenderReads() {
    Tzor_MsgSender::CatalogueReads& r = Tzor_MsgSender::Reads();
    r.endHeadSceneEffect = [] {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
    };
    r.pendingTeleport = []() -> uint8_t* {
        auto* role = find<Tzor_Role>();
        return role ? &role->pendingTeleport : nullptr;
    };
    r.commandChoice = [] {
        auto* panel = find<Tzor_CommandForm>();
        return panel ? panel->currentChoice : uint8_t{0};
    };
    r.headquartersEntryRefused = [] {
        auto* panel = find<Tzor_CommandForm>();
        return panel && panel->entryRefused == 1;
    };
    r.studyWindowOpen = [] { return find<TDask_StudyWugon>() != nullptr; };
    r.friends = [] {
        std::vector<std::pair<std::string, std::string>> list;
        if (auto* set = find<Tzor_GameSet>()) {
            const size_t n = std::min(set->FriendNames.size(), set->FriendGroups.size());
            for (size_t i = 0; i < n; ++i) list.emplace_back(set->FriendNames[i], set->FriendGroups[i]);
        }
        return list;
    };
    r.knownPlayerId = [](const std::string& name) -> int32_t {
        auto* players = find<Tzor_PlayerManager>();
        if (!players) return -1;
        const Tzor_Player* p = players->GetPlayer(players->IndexOfName(name));
        return p ? p->id : -1;
    };
    r.chatEditorLinks = []() -> std::string {
        auto* panel = find<Tzor_ControlForm>();
        auto* editor = panel ? dynamic_cast<Tzor_Editor*>(panel->chatEditor) : nullptr;
        return editor ? editor->GetItemLinks() : std::string();
    };
    r.storePetBankText = [](uint8_t which, const std::string& text) {
        if (auto* stage = find<Tzor_StageCtrl>()) (which == 1 ? stage->firstPetBankText : stage->secondPetBankText) = text;
    };
    r.storePetSkillText = [](const std::string& text) {
        if (auto* stage = find<Tzor_StageCtrl>()) stage->petSkillText = text;
    };
    r.catchManRoleValues = [] {
        auto* role = find<Tzor_Role>();
        return role ? std::pair<int32_t, int32_t>{role->id, role->GetSect()} : std::pair<int32_t, int32_t>{};
    };
}

void UnwireSenderReads() { Tzor_MsgSender::Reads() = {}; }
