// The mini-game host's reach into the client: the scene controller's entry points, the effects and
// contest switches that start games, the game-screen windows, the pointer and the sender.
#include "app/minigame_wiring.h"
#include "app/bag_wiring.h"

#include <memory>
#include <utility>

#include "artwin/dask_drillwugon.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/notices.h"
#include "crafts/windows/mirv_goldstove.h"
#include "events/windows/dask_stitchqa.h"
#include "games/minigames/minigame_host.h"
#include "games/windows/dask_casino.h"
#include "housing/mirv_homehandle.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "trade/windows/mirv_importantmes.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/games_services.h"
#include "world/scene_events/vosk_effects.h"
#include "world/scene_events/vosk_event.h"
#include "world/shows/weather.h"
#include "world/zor_scene.h"

namespace {

// The command panel's toy flag: item 58464 started the jigsaw.
bool ItemGameFlag = false;

class ClientMiniGameServices final : public MiniGameServices {
public:
    uint32_t Tick() override { return FrameTick; }
    uint8_t SceneMode() override {
        const auto* scene = find<Tzor_SceneCtrl>();
        return scene ? scene->sceneKind : 0;
    }
    void SetSceneMode(uint8_t mode) override {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->sceneKind = mode;
    }
    void Publish(int32_t id, uint8_t savedMode, uint32_t lastEnd) override {
        if (auto* scene = find<Tzor_SceneCtrl>()) {
            scene->miniGameId = static_cast<uint8_t>(id);
            scene->savedSceneKind = savedMode;
            scene->miniGameEndTick = lastEnd;
        }
    }
    void SendWeddingCommand(uint8_t payload) override {
        if (auto* s = find<Tzor_MsgSender>()) s->SendWeddingCommand(std::string(1, static_cast<char>(payload)));
    }
    void SendOptionValue(uint8_t code, uint8_t value) override {
        if (auto* s = find<Tzor_MsgSender>()) s->SendOptionValue(code, value);
    }
    void SendQuizRequest() override {
        if (auto* s = find<Tzor_MsgSender>()) s->SendMiscRequest(13, 0, 0, {});
    }
    void SendSkillAward(uint8_t kind, uint8_t value) override {
        if (auto* s = find<Tzor_MsgSender>()) s->SendMiniGameResult(kind, value);
    }
    // The side buttons are drawn by the control panel; the important-notice window is a window.
    void HideSideWindows() override { SideWindows(false); }
    void ShowSideWindows() override { SideWindows(true); }
    void SetMessageMode(int32_t mode, bool clearSecond) override {
        auto* notes = find<Tzor_NoteForm>();
        if (!notes) return;
        notes->displayMode = static_cast<uint8_t>(mode);
        // The framed look belongs to mode 2: a game's start takes the window out of it.
        if (clearSecond) notes->framed = false;
    }
    void FocusChat() override {
        auto* windows = find<Tzor_MenuHandler>();
        auto* panel = find<Tzor_ControlForm>();
        if (windows && panel && panel->chatEditor) windows->SetFocus(panel->chatEditor);
    }
    bool ControlPanelShown() override {
        const auto* panel = find<Tzor_ControlForm>();
        return panel && panel->visible;
    }
    void PressOnWindows(uint8_t button, uint8_t shift, int32_t x, int32_t y) override {
        if (auto* windows = find<Tzor_MenuHandler>()) windows->MiniGameMouseDown(button, shift, x, y);
    }
    int32_t Sect() override {
        const auto* role = find<Tzor_Role>();
        return role ? role->GetSect() : 0;
    }
    std::optional<int32_t> ArtLevel(uint16_t art) override {
        const auto* role = find<Tzor_Role>();
        if (!role || !role->HasSkill(art)) return std::nullopt;
        return static_cast<int32_t>(role->GetSkillLevel(art));
    }
    bool HoldsExactlyOne(uint16_t item) override {
        const auto* role = find<Tzor_Role>();
        return role && role->CompareItemCount(item, 2, 1);
    }
    bool GameMaster() override {
        const auto* role = find<Tzor_Role>();
        return role && role->gameMaster != 0;
    }
    std::optional<MiniGameEffect> HeadEffect() override {
        const auto* scene = find<Tzor_SceneCtrl>();
        if (!scene || scene->Effects.empty() || !scene->Effects.front()) return std::nullopt;
        const TVosk_Effect& e = *scene->Effects.front();
        return MiniGameEffect{e.kind, e.tableIndex};
    }
    void BranchOnResult(int32_t value, int32_t position) override {
        RunMiniGameBranch(value, position);
    }
    void EndEffect() override {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
    }
    void Notice(const std::string& text) override { notices::Notice(text, 0); }
    void SetCursor(int32_t slot) override {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->ApplyCursor(slot);
    }
    void DefaultCursor() override {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->ApplyCursor(cursor->mode);
    }
    void LoadBirdCursors() override {
        auto* cursor = find<Tzor_Cursor>();
        if (!cursor || !cursor->hooks.loadFile) return;
        cursor->hooks.loadFile(16, "cursor\\Cur80_01.ani");
        cursor->hooks.loadFile(17, "cursor\\Cur80_03.ani");
        cursor->hooks.loadFile(18, "cursor\\Cur80_04.ani");
    }
    // The command panel's toy flag (item 58464 started the jigsaw) and the home game board's flag: a
    // game started from either ends as a practice game.
    bool ToyFlag() override { return ItemGameFlag; }
    bool HomeFlag() override {
        const auto* home = find<Tmirv_homeHandle>();
        return home && home->gameBoardOpen != 0;
    }
    void ClearPracticeFlags() override {
        if (ToyFlag()) ItemGameFlag = false;
        else if (auto* home = find<Tmirv_homeHandle>()) home->gameBoardOpen = 0;
    }
    void FreeWeatherManager() override {
        ::FreeWeatherManager();
    }
    void FreeQuizWindow() override {
        // Mini-game 17's quiz goes with its game; nothing is sent.
        if (auto* quiz = find<TDask_StitchQA>()) quiz->Close();
    }
    // The action the game interrupted takes its pointer back, by the style the hall command left on the
    // pointer: the practice window shows again with the practice pointer, automatic work goes on with
    // its pointer, the furnace keeps its own.
    void RestoreInterruptedPointer() override {
        auto* cursor = find<Tzor_Cursor>();
        if (!cursor) return;
        const uint8_t style = std::exchange(cursor->style, uint8_t{0});
        if (style == 1) {
            if (auto* drill = find<TDask_DrillWugon>(); drill && !drill->visible) {
                drill->SetVisible(true);
                if (!drill->idle) cursor->LoadModeCursor(1, 45, "cursor\\cur36_02.ani");
            }
        } else {
            RestoreKeptWorkPointer(*cursor, style);
        }
    }
    void Log(const std::string& line) override { LogInfo(line); }

private:
    static void SideWindows(bool show) {
        if (show) QueueShowSysButtons();
        else QueueHideSysButtons();
        auto* windows = find<Tzor_MenuHandler>();
        auto* notice = find<Tmirv_ImportantMes>();
        if (!windows || !notice) return;
        if (show) windows->QueueShow(notice);
        else windows->QueueHide(notice);
    }
};

struct Installed {
    ClientMiniGameServices services;
    MiniGameHost host{services};
};

std::unique_ptr<Installed>& Slot() {
    static std::unique_ptr<Installed> installed;
    return installed;
}

}  // namespace

MiniGameHost* InstalledMiniGameHost() { return Slot() ? &Slot()->host : nullptr; }

// The script branch of a kind-26 game: the effect's event for a result of 1 or of 0.
void RunMiniGameBranch(int32_t result, int32_t position) {
    auto* pack = find<TVosk_EventPack>();
    if (!pack) return;
    try {
        pack->RunOutcomeEvent(result, position);
    } catch (const RangeError&) {
        // A script whose branch names no effect or event ends the game without a branch.
        LogError("mini-game branch: no such effect or event (" + std::to_string(position) + ")");
    }
}

void SetItemGameFlag() { ItemGameFlag = true; }

void WireMiniGames() {
    auto& installed = Slot();
    installed = std::make_unique<Installed>();
    MiniGameHost& host = installed->host;
    GamesServicesSlot().Install(&host);

    EffectHooks& effects = TheEffectHooks();
    effects.startMiniGame = [](int32_t id) {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->StartMiniGame(id);
    };
    effects.clearMiniGameWon = [] { MiniGameResult = 0; };
    effects.setMessageMode = [](int32_t mode) {
        if (auto* notes = find<Tzor_NoteForm>()) notes->displayMode = static_cast<uint8_t>(mode);
    };
}

void UnwireMiniGames() {
    EffectHooks& effects = TheEffectHooks();
    effects.startMiniGame = nullptr;
    effects.clearMiniGameWon = nullptr;
    effects.setMessageMode = nullptr;
    GamesServicesSlot().Install(nullptr);
    Slot().reset();
    ItemGameFlag = false;
}
