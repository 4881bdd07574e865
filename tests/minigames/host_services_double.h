/*
 * Answers a mini-game host's calls from memory, so a test can drive a game with no real scene or
 * server behind it. A test fills in the scene mode and the head effect first, lets the host call
 * in, then compares the recorded vectors in call order. Time stands still until the test itself
 * moves FrameTick.
 */
#pragma once
// The host's services for games played through the host in their own tests: the tick follows the frame
// tick, and what the host sends, branches, notices and cursors is kept as readable lines.
#include <optional>
#include <string>
#include <vector>

#include "base/frametick.h"
#include "games/minigames/minigame_host.h"

// Sends are recorded as a number and its arguments, so SendOptionValue(2, 5) leaves "36/2/5"; a
// branch is value@position, so result 1 at position 7 reads "1@7". EndEffect empties head, after
// which HeadEffect answers nullopt until a test sets it again. DefaultCursor records 0, the same
// entry as SetCursor(0). Calls with empty bodies, such as Publish and SendQuizRequest, leave no
// trace to check. Order is kept within each vector, not between them.
struct HostServicesDouble final : MiniGameServices {
    uint8_t mode = 0;
    std::optional<MiniGameEffect> head;
    std::vector<std::string> sent, branches, notices;
    std::vector<int32_t> cursors;

    uint32_t Tick() override { return FrameTick; }
    uint8_t SceneMode() override { return mode; }
    void SetSceneMode(uint8_t m) override { mode = m; }
    void Publish(int32_t, uint8_t, uint32_t) override {}
    void SendWeddingCommand(uint8_t p) override { sent.push_back("138/" + std::to_string(p)); }
    void SendOptionValue(uint8_t c, uint8_t v) override { sent.push_back("36/" + std::to_string(c) + "/" + std::to_string(v)); }
    void SendQuizRequest() override {}
    void SendSkillAward(uint8_t k, uint8_t v) override { sent.push_back("110/" + std::to_string(k) + "/" + std::to_string(v)); }
    void HideSideWindows() override {}
    void ShowSideWindows() override {}
    void SetMessageMode(int32_t, bool) override {}
    void FocusChat() override {}
    bool ControlPanelShown() override { return true; }
    void PressOnWindows(uint8_t, uint8_t, int32_t, int32_t) override {}
    int32_t Sect() override { return 0; }
    std::optional<int32_t> ArtLevel(uint16_t) override { return std::nullopt; }
    bool HoldsExactlyOne(uint16_t) override { return false; }
    bool GameMaster() override { return false; }
    std::optional<MiniGameEffect> HeadEffect() override { return head; }
    void BranchOnResult(int32_t v, int32_t pos) override { branches.push_back(std::to_string(v) + "@" + std::to_string(pos)); }
    void EndEffect() override { head.reset(); }
    void Notice(const std::string& text) override { notices.push_back(text); }
    void SetCursor(int32_t slot) override { cursors.push_back(slot); }
    void DefaultCursor() override { cursors.push_back(0); }
    void LoadBirdCursors() override {}
    bool ToyFlag() override { return false; }
    bool HomeFlag() override { return false; }
    void ClearPracticeFlags() override {}
    void FreeWeatherManager() override {}
    void FreeQuizWindow() override {}
    void RestoreInterruptedPointer() override {}
    void Log(const std::string&) override {}
};
