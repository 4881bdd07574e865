#pragma once
// Shark training (mini-game 57): for 30 seconds the player steers the pet shark with the pointer through
// water into which bombs drift from the left; every bomb touched is reported to the server ([159][10]),
// and at the end the count ([159][11][count]). A right press plays the shark's attack, during which it
// stands still and bombs pass through it. The game closes itself 3 s after the count is shown.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "games/minigames/bolk_gameunit.h"
#include "games/minigames/minigame_game.h"

class TBolk_Ani;
class TBolk_Num;

class TBolk_TrainShark {
public:
    static constexpr int32_t Bombs = 40;
    static constexpr int32_t Seconds = 30;
    static constexpr uint32_t CloseAfterMs = 3000;

    explicit TBolk_TrainShark(const MiniGameArgs& args = {});
    ~TBolk_TrainShark();

    void Update(const MiniGamePointer& pointer = {});
    void Draw();
    void MouseDown(const MiniGameMouse& mouse);
    void MouseMove(const MiniGameMouse& mouse);

    // The bombs a launch may use now, and their speed, by the seconds left.
    int32_t Allowance() const;
    int32_t BombSpeed() const;
    void SpawnBombs();
    bool OverlapsBomb(int32_t slot, int32_t x, int32_t y) const;
    bool HitsShark(const UiRect& r) const;
    void Finish();
    void AttackDone() { Attacking = false; }

    SharkField Field;
    SharkSheets Sheets;
    std::unique_ptr<TBolk_GameUnit> Background;
    std::shared_ptr<const Tzor_Mem8bit> FramePicture;
    // Slots 1..40; slot 0 stays unused so the numbers read as the game counts them.
    std::array<std::unique_ptr<TBolk_GameUnit>, Bombs + 1> Bomb;
    std::unique_ptr<TBolk_GameUnit> Shark;
    std::unique_ptr<TBolk_Ani> Attack;
    std::unique_ptr<TBolk_Num> Countdown;
    int32_t Launched = 0;
    int32_t Touched = 0;
    bool Attacking = false;
    bool Ended = false;
    uint32_t EndTime = 0;
};

extern const MiniGameClass TrainSharkClass;
