#pragma once
// What the game core asks of the games slice: the scene controller's mini-game and dice entry points,
// and the command panel's hall command and team-dice check. One door, which the slice's mini-game host
// implements and app/ installs at start-up; until then the null implementation below answers.
#include <cstdint>

class GamesServices {
public:
    virtual ~GamesServices() = default;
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
    // The command panel's hall command: the pointer's action is kept, then the hall's kind pop-up shows
    // in the given mode.
    virtual void OpenHall(uint8_t /*mode*/) {}
    // The board-game hall is up.
    virtual bool HallShown() { return false; }
    // A team dice game is running (the team commands stay silent meanwhile).
    virtual bool TeamDiceRunning() { return false; }
    // A game closed without a result: the slice frees whatever object it runs.
    virtual void FreeRunningGame() {}
};

// The slice absent: what the core has before app/ installs the real one, and a base for stand-ins that
// care about one or two entry points.
class NoGamesServices : public GamesServices {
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
// The installed slice; until app/ installs one a call logs once and does nothing.
HostSlot<GamesServices>& GamesServicesSlot();
inline GamesServices& TheGamesServices() { return GamesServicesSlot().Get(); }
