#pragma once
// The quick-blade duel (mini-game 28): each bout eight arrows are shuffled for four seconds and then stand
// still; the player types them with the arrow keys within three seconds. A whole correct sequence is a
// blow at the opponent (a win), a wrong key or the time running out a blow at the player (a life lost).
// Five wins end it with result 1, five lost lives with result 0; the game ends itself 3 s later.
#include <array>
#include <cstdint>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class TMox_FastBlade {
public:
    static constexpr const char* BackgroundArchive = "pic\\DaskGB3.mrg";
    static constexpr const char* SpriteArchive = "pic\\DaskGame4.mrg";
    static constexpr int32_t SequenceLength = 8;
    static constexpr int32_t MaxLives = 5, WinsNeeded = 5;

    explicit TMox_FastBlade(const MiniGameArgs& args = {});

    void NewSequence();
    void Update(const MiniGamePointer& pointer = {});
    void Draw();
    void KeyDown(uint16_t key, uint8_t shift = 0);
    // The timed steps of the update: 1 the opponent's attack, 2 the player's, 3 the input time, 4 the
    // blood, 5 the end.
    void RunTimers(int32_t which);

    Tzor_PlainPic Background;
    enum Sprite : int32_t {
        Left, Right, PStop, PAtck1, PAtck2, PDefe, NStop, NAtck1, NAtck2, NDefe, BArr, OArr, InBG, In, Blood,
        SpriteCount
    };
    std::array<Tzor_Mem8bit, SpriteCount> Sprites;

    // Each arrow: 0 up, 1 down, 2 left, 3 right.
    std::array<uint8_t, SequenceLength> Arrows{};
    std::array<uint8_t, SequenceLength> Entered{};
    int32_t InputPos = 0;
    bool Shuffling = true;
    int32_t Lives = MaxLives;
    int32_t Wins = 0;
    float Countdown = 3.0f;
    bool InputShown = false;
    bool HasInput = false;
    bool AcceptKeys = false;
    bool Watching = false;
    bool TimeUp = false;
    bool OpponentStrikes = false, OpponentBlow = false;
    bool PlayerStrikes = false, PlayerBlow = false;
    bool Bleeding = false;
    bool BoutOver = false;
    int32_t AnimSteps = 0;
    int32_t Outcome = 0;  // 0 none, 1 victory, 2 defeat
    bool Ending = false;
    uint32_t EndTime = 0;
    uint32_t ShuffleTick = 0, BoutTick = 0, OpponentTick = 0;
    uint32_t InputTick = 0, CountdownTick = 0, PlayerTick = 0, BloodTick = 0;

private:
    void Attack(bool& strikes, bool& blow, uint32_t& tick);
    void DrawSprite(Sprite which, int32_t x, int32_t y);
    void DrawSpriteRect(Sprite which, int32_t x, int32_t y, const PicRect& rect);
    void DrawOpponentBar();
    void DrawPlayerBar();
    void DrawBlood(int32_t x, int32_t y);
    bool endRecorded_ = false;
};

extern const MiniGameClass FastBladeClass;
