/*
 * Gives the two dice tables their access to the client: scene, money, team, prompts, screen
 * buttons and outgoing messages go through one services object that holds no state. Its methods
 * look their target up at the call and give a neutral answer, or do nothing, when it is absent.
 * Wiring installs the services before it routes the host's draw and mouse calls to the tables.
 * Unwiring cuts that routing, discards the tables and only then removes the services, so they are
 * still installed while the tables go.
 */
#include "app/dice_wiring.h"
#include "app/bag_wiring.h"

#include <algorithm>
#include <cstdint>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "app/minigame_wiring.h"
#include "base/global.h"
#include "base/notices.h"
#include "games/minigames/minigame_host.h"
#include "games/tablegames/quen_dice.h"
#include "games/tablegames/quen_multidice.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "trade/windows/mirv_importantmes.h"
#include "ui/zor_menuhandler.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The scene effect whose request opens the NPC table; the table's close finishes it.
constexpr uint8_t DiceEffectKind = 25;

// Without a sender the message is dropped silently. The callable runs before this returns, which
// is why the callers may capture their arguments by reference.
template <class F> void DwSend(F f) {
    if (auto* sender = find<Tzor_MsgSender>()) f(*sender);
}

class ClientDiceTableServices final : public DiceTableServices {
public:
    uint8_t SceneMode() override {
        const auto* scene = find<Tzor_SceneCtrl>();
        return scene ? scene->sceneKind : 0;
    }
    void SetSceneMode(uint8_t mode) override {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->sceneKind = mode;
    }
    void SetDiceMode(int32_t mode) override {
        if (MiniGameHost* host = InstalledMiniGameHost()) host->DiceMode = mode;
    }
    void HideHud() override { Hud(false); }
    void ShowHud() override { Hud(true); }
    int64_t Money() override {
        const auto* role = find<Tzor_Role>();
        return role ? int64_t{role->Money()} : 0;
    }
    // The role keeps money as an unsigned 32-bit amount.
    void SetMoney(int64_t money) override {
        // The clamp turns -5 into 0 and 5'000'000'000 into 4'294'967'295, so neither can wrap into
        // a false amount.
        if (auto* role = find<Tzor_Role>()) role->StoreAttr(60, std::clamp<int64_t>(money, 0, UINT32_MAX));
    }
    int32_t OwnId() override {
        const auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->ownCharacterId : 0;
    }
    std::vector<int32_t> OwnTeam() override {
        auto* men = find<Tzor_ManManager>();
        auto* groups = find<Tzor_GroupManager>();
        const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        // A leader id of 0 means no team and gives the same empty list as a missing character.
        if (!own || !groups || own->groupLeader == 0) return {};
        // The leader comes first and the loop skips that id, so leader 7 with members 3, 7 and 9
        // gives 7, 3, 9. If the group is not found, the list holds the leader alone.
        std::vector<int32_t> team{own->groupLeader};
        if (const Tzor_Group* g = groups->GetGroup(groups->IndexOfGroup(own->groupLeader)))
            for (int32_t id : g->members)
                if (id != own->groupLeader) team.push_back(id);
        return team;
    }
    void AskNumber(const std::string& prompt, std::function<void(bool, int32_t)> answer) override {
        auto* input = find<Tzor_TextInputForm>();
        // Without the input form the refusal arrives inside this very call, so a caller must be
        // ready for its answer before AskNumber returns.
        if (!input) return answer(false, 0);
        input->AskNumber(prompt, 0, std::move(answer));
    }
    void AskOkCancel(const std::string& prompt, std::function<void(bool)> answer) override {
        auto* dialog = find<Tzor_OKCancelForm>();
        if (!dialog) return answer(false);
        // The id is not needed here: 0 goes in and the lambda drops the number that comes back.
        // The answer is moved into the lambda because it must outlive this call.
        dialog->AskWithId(0, prompt, [answer = std::move(answer)](bool ok, int32_t) { answer(ok); });
    }
    void EndDiceEffect() override {
        // Only the keeper's own effect goes: a later effect waiting behind it is no business of the table.
        auto* scene = find<Tzor_SceneCtrl>();
        if (scene && !scene->Effects.empty() && scene->Effects.front() &&
            scene->Effects.front()->kind == DiceEffectKind)
            scene->EndEffect();
    }
    void Notice(const std::string& text) override { notices::Notice(text, 0); }
    void SendDiceBets(const std::string& bets) override {
        DwSend([&](Tzor_MsgSender& s) { s.SendDiceBets(bets); });
    }
    void SendDiceCommand(uint8_t code) override {
        DwSend([&](Tzor_MsgSender& s) { s.SendDiceCommand(code); });
    }
    void SendTeamDiceStake(uint8_t code, int32_t amount) override {
        DwSend([&](Tzor_MsgSender& s) { s.SendTeamDiceStake(code, amount); });
    }
    void SendTeamDiceCommand(uint8_t code) override {
        DwSend([&](Tzor_MsgSender& s) { s.SendTeamDiceCommand(code); });
    }
    void SendDiceTableLeave() override {
        DwSend([](Tzor_MsgSender& s) { s.SendDiceTableLeave(); });
    }

private:
    // The six side buttons and the important-notice window leave the table's screen.
    static void Hud(bool show) {
        // The buttons are queued before the lookups below, so they change even when there is no
        // notice window.
        if (show) QueueShowSysButtons();
        else QueueHideSysButtons();
        auto* windows = find<Tzor_MenuHandler>();
        auto* notice = find<Tmirv_ImportantMes>();
        if (!windows || !notice) return;
        if (show) windows->QueueShow(notice);
        else windows->QueueHide(notice);
    }
};

ClientDiceTableServices& DwServices() {
    // A function-local static lives until the program ends, so the pointer in the slot stays valid
    // for as long as it is installed.
    static ClientDiceTableServices services;
    return services;
}

}  // namespace

void WireDice() {
    DiceTableServicesSlot().Install(&DwServices());
    // The host must be installed before this runs: without one only the services are set, and a
    // host that comes later gets no routing from here.
    if (MiniGameHost* host = InstalledMiniGameHost()) {
        // Plain functions that look the table up on every call: a table that closed inside one of its own
        // calls is freed at the next call, never under its own feet.
        host->diceTables[0] = {NpcDiceDraw, NpcDiceMouseDown, NpcDiceMouseUp, NpcDiceMouseMove};
        host->diceTables[1] = {TeamDiceDraw, TeamDiceMouseDown, TeamDiceMouseUp, TeamDiceMouseMove};
    }
}

void UnwireDice() {
    if (MiniGameHost* host = InstalledMiniGameHost()) host->diceTables = {};
    DiscardNpcDiceTable();
    DiscardTeamDiceTable();
    DiceTableServicesSlot().Install(nullptr);
}
