#pragma once
// The games slice as the client runs it: the mini-game host with its services, the two dice tables with
// theirs and the host's dice routing, and the table games' kit. The services read the game core and the
// core windows directly; what lies in another slice or above (the side buttons and the important notice,
// the home game board's flag, the event quiz, the stage's own id) is left to the installer, which derives
// from the two service classes below.
#include <cstdint>
#include <string>
#include <vector>

#include "games/minigames/minigame_host.h"
#include "games/tablegames/quen_dice.h"

class GamesMiniGameServices : public MiniGameServices {
public:
    uint32_t Tick() override;
    uint8_t SceneMode() override;
    void SetSceneMode(uint8_t mode) override;
    void Publish(int32_t id, uint8_t savedMode, uint32_t lastEnd) override;
    void SendWeddingCommand(uint8_t payload) override;
    void SendOptionValue(uint8_t code, uint8_t value) override;
    void SendQuizRequest() override;
    void SendSkillAward(uint8_t kind, uint8_t value) override;
    void SetMessageMode(int32_t mode, bool clearSecond) override;
    void FocusChat() override;
    bool ControlPanelShown() override;
    void PressOnWindows(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
    int32_t Sect() override;
    std::optional<int32_t> ArtLevel(uint16_t art) override;
    bool HoldsExactlyOne(uint16_t item) override;
    bool GameMaster() override;
    std::optional<MiniGameEffect> HeadEffect() override;
    void BranchOnResult(int32_t value, int32_t position) override;
    void EndEffect() override;
    void Notice(const std::string& text) override;
    void SetCursor(int32_t slot) override;
    void DefaultCursor() override;
    void LoadBirdCursors() override;
    // The toy flag (item 58464 started the jigsaw) is the slice's; after a practice end it is cleared,
    // or else the home game board's flag, which the housing windows keep.
    bool ToyFlag() override;
    void ClearPracticeFlags() override;
    void FreeWeatherManager() override;
    void RestoreInterruptedPointer() override;
    void Log(const std::string& line) override;

protected:
    virtual void ClearHomeFlag() = 0;
};

class GamesDiceServices : public DiceTableServices {
public:
    uint8_t SceneMode() override;
    void SetSceneMode(uint8_t mode) override;
    void SetDiceMode(int32_t mode) override;
    int64_t Money() override;
    void SetMoney(int64_t money) override;
    std::vector<int32_t> OwnTeam() override;
    void AskNumber(const std::string& prompt, std::function<void(bool, int32_t)> answer) override;
    void AskOkCancel(const std::string& prompt, std::function<void(bool)> answer) override;
    void EndDiceEffect() override;
    void Notice(const std::string& text) override;
    void SendDiceBets(const std::string& bets) override;
    void SendDiceCommand(uint8_t code) override;
    void SendTeamDiceStake(uint8_t code, int32_t amount) override;
    void SendTeamDiceCommand(uint8_t code) override;
    void SendDiceTableLeave() override;
};

// The host made on the given services and installed as the core's games door, with the effects that
// start a game; removing it frees the host and clears the toy flag.
void InstallMiniGameHost(GamesMiniGameServices& services);
void RemoveMiniGameHost();
// The installed host; null while none is installed.
MiniGameHost* InstalledMiniGameHost();
// The dice tables' services and the host's dice routing; removing them discards an open table.
void InstallDiceTables(GamesDiceServices& services);
void RemoveDiceTables();
// The table games' kit shows item tips in the item tip window; at the game windows' end its hint pop-up
// goes with them.
void AttachTableGamesKit();
void DetachTableGamesKit();

// The script branch of a kind-26 game at its end: the event of the effect at the position for a win (1)
// or a loss (0); other results and a script naming no such effect or event branch nowhere.
void RunMiniGameBranch(int32_t result, int32_t position);
// Using item 58464 starts the jigsaw as a toy: its end is a practice end.
void SetItemGameFlag();
