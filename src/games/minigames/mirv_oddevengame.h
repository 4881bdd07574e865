#pragma once
// The odd-or-even dice game (mini-game 21): the player picks odd or even, presses the throw button, the
// two dice tumble for 13 steps of 200 ms and come to rest; the parity of their sum against the choice is
// the result. It shows for 3 s, then the game reports and ends itself; the leave button ends it at once.
// Choice, throw and dice are all local: the server learns only that the game is over.
#include <array>
#include <cstdint>

#include "base/stopwatch.h"
#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class Tmirv_OddEvenGame {
public:
    static constexpr const char* BackgroundArchive = "pic\\GambleB2.mrg";
    static constexpr const char* DiceArchive = "pic\\Gamble2.mrg";
    static constexpr const char* ButtonArchive = "pic\\Gamble1.mrg";
    static constexpr PicRect ThrowButton{200, 420, 338, 463};
    static constexpr PicRect LeaveButton{480, 420, 618, 463};
    static constexpr PicRect OddButton{150, 80, 220, 125};
    static constexpr PicRect EvenButton{150, 150, 220, 195};
    static constexpr int32_t RollSteps = 13;
    static constexpr uint32_t StepMs = 200, ShowMs = 3000;

    explicit Tmirv_OddEvenGame(const MiniGameArgs& args = {});

    void Draw();
    void MouseDown(const MiniGameMouse& m);
    // 1 when the sum of the two dice is even.
    uint8_t IsEven() const { return (Die1 + Die2) % 2 == 0 ? 1 : 0; }

    Tzor_PlainPic Background;
    std::array<Tzor_Mem8bit, 6> DieFaces;
    std::array<Tzor_Mem8bit, RollSteps> RollFrames;
    Tzor_Mem8bit ThrowUp, ThrowDown, LeaveUp, LeaveDown;
    int32_t OddOff = -1, OddOn = -1, EvenOff = -1, EvenOn = -1;
    TquenTime Stopwatch;
    int32_t RollFrame = 0;
    int32_t RollCount = 0;
    uint8_t ThrowAsked = 0;
    int32_t Die1 = 0, Die2 = 0;
    uint8_t Choice = 0;  // 0 odd, 1 even
    uint8_t ChoiceMade = 0;
    uint8_t OddSelected = 0, EvenSelected = 0;
    uint8_t Rolling = 0;
    uint8_t ThrowPressed = 0, LeavePressed = 0;
    uint8_t LeaveAsked = 0;
    uint8_t EndPending = 0;
    uint32_t EndStart = 0;

private:
    void End();
};

extern const MiniGameClass OddEvenGameClass;
