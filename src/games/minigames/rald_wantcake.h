#pragma once
// Find the cake (mini-game 22): 24 shuffling sesame cakes, one hiding a token. After a 5 s introduction
// every click on a cake uses one of five tries, and whether that cake holds the token is drawn at the
// click. Found, out of tries or out of the 105 s from creation, the game ends itself 3 s later. All the
// logic runs in the drawing; the host gives it left presses in screen positions.
#include <array>
#include <cstdint>
#include <functional>

#include "games/minigames/minigame_game.h"
#include "features/minigames/rald_time.h"
#include "media/zor_graph.h"

class TRALD_WantCake {
public:
    static constexpr const char* BackgroundArchive = "pic\\DaskGB3.mrg";
    static constexpr const char* SpriteArchive = "pic\\DaskGame4.mrg";
    static constexpr int32_t Boxes = 24;

    struct Box {
        int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    };

    explicit TRALD_WantCake(const MiniGameArgs& args = {});

    void Draw();
    void MouseDown(const MiniGameMouse& m);
    // Whether box n (1..24) holds the token on this click: four draws of 1..5, the first success wins.
    bool TokenTest(int32_t n);
    // The box (1..24) under a screen point, 0 for none.
    int32_t BoxAt(int32_t x, int32_t y) const;

    // The chance source: a uniform value in 0 .. n-1 (the client's generator unless a test scripts it).
    std::function<uint32_t(uint32_t)> Random;

    Tzor_PlainPic Background;
    std::array<Tzor_Mem8bit, 6> CakeSprites;
    Tzor_Mem8bit OpenSprite, MissSprite, StartSprite, TokenSprite;
    RALDTime FlashTimer, IntroTimer, TokenTimer, EndTimer;
    int32_t KindCounter = 1;
    std::array<Box, Boxes> HitBoxes{};
    uint8_t TriesLeft = 5;
    uint8_t State = 0;  // 0 playing, 2 ended
    uint32_t StartTick = 0;
    int32_t TimeLimit = 105;
    bool InIntro = true;
    bool ShowFlash = false;
    bool TokenShown = true;
    bool FlashActive = false;
    bool Accepting = false;
    bool Ending = false;
    bool Found = false;

private:
    // The end delay: true when the game has ended itself (the caller returns at once).
    bool EndDue();
    void DrawCakes();
    void DrawIntro();
    void DrawMissFlash();
    void DrawFound();
    int32_t SecondsSinceStart() const;
};

extern const MiniGameClass WantCakeClass;
