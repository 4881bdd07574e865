#include "app/games_wiring.h"

#include "app/bag_wiring.h"
#include "base/global.h"
#include "events/windows/dask_stitchqa.h"
#include "housing/mirv_homehandle.h"
#include "shell/zor_stagectrl.h"
#include "trade/windows/mirv_importantmes.h"
#include "ui/zor_menuhandler.h"

// The six side buttons and the important-notice window leave the screen of a game or a dice table.
void GameScreenWindows(bool show) {
    if (show) QueueShowSysButtons();
    else QueueHideSysButtons();
    auto* windows = find<Tzor_MenuHandler>();
    auto* notice = find<Tmirv_ImportantMes>();
    if (!windows || !notice) return;
    if (show) windows->QueueShow(notice);
    else windows->QueueHide(notice);
}

namespace {

class ClientMiniGameServices final : public GamesMiniGameServices {
public:
    void HideSideWindows() override { GameScreenWindows(false); }
    void ShowSideWindows() override { GameScreenWindows(true); }
    // The home game board's flag: a game chosen there ends as a practice game.
    bool HomeFlag() override {
        const auto* home = find<Tmirv_homeHandle>();
        return home && home->gameBoardOpen != 0;
    }
    void FreeQuizWindow() override {
        // Mini-game 17's quiz goes with its game; nothing is sent.
        if (auto* quiz = find<TDask_StitchQA>()) quiz->Close();
    }

protected:
    void ClearHomeFlag() override {
        if (auto* home = find<Tmirv_homeHandle>()) home->gameBoardOpen = 0;
    }
};

class ClientDiceTableServices final : public GamesDiceServices {
public:
    void HideHud() override { GameScreenWindows(false); }
    void ShowHud() override { GameScreenWindows(true); }
    int32_t OwnId() override {
        const auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->ownCharacterId : 0;
    }
};

}  // namespace

void WireMiniGames() {
    static ClientMiniGameServices services;
    InstallMiniGameHost(services);
}

void UnwireMiniGames() { RemoveMiniGameHost(); }

void WireDice() {
    static ClientDiceTableServices services;
    InstallDiceTables(services);
}

void UnwireDice() { RemoveDiceTables(); }
