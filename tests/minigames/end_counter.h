#pragma once
// A scene that only counts the ends a game asks for, standing in for the host in a game's own tests.
#include <cstdint>

#include "world/scene_minigames.h"

struct EndCounter final : SceneMiniGames {
    int32_t ends = 0;
    void StartMiniGame(int32_t) override {}
    void EndMiniGame() override { ++ends; }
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
