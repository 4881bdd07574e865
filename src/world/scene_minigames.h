#pragma once
// The scene controller's mini-game host: the scene controller forwards its mini-game and dice entry
// points to the host that app/ installs (the host lives in the games slice, above the scene).
#include <cstdint>

class SceneMiniGames {
public:
    virtual ~SceneMiniGames() = default;
    virtual void StartMiniGame(int32_t id) = 0;
    virtual void EndMiniGame() = 0;
    virtual void TickMiniGame() = 0;
    virtual void DrawMiniGame() = 0;
    virtual void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) = 0;
    virtual void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) = 0;
    virtual void MouseMove(uint8_t shift, int32_t x, int32_t y) = 0;
    // The game's own key handling; the editor keys the scene controller passes on itself.
    virtual void KeyDown(uint16_t key, uint8_t shift) = 0;
    virtual void KeyUp(uint16_t key, uint8_t shift) = 0;
    virtual void DrawDiceGame() = 0;
    virtual void DiceMouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) = 0;
    virtual void DiceMouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) = 0;
    virtual void DiceMouseMove(uint8_t shift, int32_t x, int32_t y) = 0;
};

// The host with no game to give anything to: what the scene has before app/ installs the real one, and
// a base for stand-ins that care about one or two entry points.
class NoSceneMiniGames : public SceneMiniGames {
public:
    void StartMiniGame(int32_t) override {}
    void EndMiniGame() override {}
    void TickMiniGame() override {}
    void DrawMiniGame() override {}
    void MouseDown(uint8_t, uint8_t, int32_t, int32_t) override {}
    void MouseUp(uint8_t, uint8_t, int32_t, int32_t) override {}
    void MouseMove(uint8_t, int32_t, int32_t) override {}
    void KeyDown(uint16_t, uint8_t) override {}
    void KeyUp(uint16_t, uint8_t) override {}
    void DrawDiceGame() override {}
    void DiceMouseDown(uint8_t, uint8_t, int32_t, int32_t) override {}
    void DiceMouseUp(uint8_t, uint8_t, int32_t, int32_t) override {}
    void DiceMouseMove(uint8_t, int32_t, int32_t) override {}
};

#include "base/hook.h"
// The installed host; until app/ installs one a call logs once and does nothing.
HostSlot<SceneMiniGames>& SceneMiniGamesSlot();
