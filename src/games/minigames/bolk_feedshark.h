#pragma once
// The pet shark's feeding game (mini-game 58): for 60 seconds food and bombs fall through the water, the
// player moves the shark left and right with the pointer, and whatever touches its mouth is eaten. Legs,
// fish and meat add 1, 3 and 5 points, a bomb takes 10 away (never below 0); 30 points win. Every catch
// goes to the server ([159][14][kind]) and the final score ([159][15][score]); the game closes itself
// 3 s after the result is shown.
#include <array>
#include <cstdint>
#include <memory>

#include "games/minigames/bolk_gameunit.h"
#include "games/minigames/minigame_game.h"

class TBolk_Ani;
class TBolk_Num;

class TBolk_SharkGame {
public:
    static constexpr int32_t Items = 30;
    static constexpr int32_t Seconds = 60;
    static constexpr int32_t WinningScore = 30;
    static constexpr uint32_t SpawnGapMs = 100, CloseAfterMs = 3000;
    enum ItemKind : uint8_t { Leg = 1, Fish = 2, Meat = 3, Bomb = 4 };

    explicit TBolk_SharkGame(const MiniGameArgs& args = {});
    ~TBolk_SharkGame();

    void Update(const MiniGamePointer& pointer = {});
    void Draw();
    void MouseMove(const MiniGameMouse& mouse);

    // How many item slots are used and the base fall speed by the seconds left.
    int32_t UsedSlots() const;
    void SpawnItem();
    bool OverlapsItem(int32_t slot, int32_t x, int32_t y) const;
    bool TouchesMouth(const UiRect& r) const;
    // The score after eating an item of the kind.
    static int32_t ScoreAfter(int32_t score, uint8_t kind);
    void Eat(TBolk_GameUnit& item);
    void Finish();

    SharkField Field;
    SharkSheets Sheets;
    std::shared_ptr<const Tzor_Mem8bit> FramePicture, BackPicture;
    std::unique_ptr<TBolk_GameUnit> Shark;
    // Slots 1..30; slot 0 stays unused.
    std::array<std::unique_ptr<TBolk_GameUnit>, Items + 1> Item;
    std::unique_ptr<TBolk_Num> Countdown;
    std::unique_ptr<TBolk_Ani> Result;
    int32_t Score = 0;
    bool Won = false;
    bool Ended = false;
    uint32_t EndTime = 0;
    uint32_t LastSpawn = 0;
};

extern const MiniGameClass SharkGameClass;
