#pragma once
// Catching fruit (mini-games 12 and 54): fruit, and now and then a bad item, fall from the top; a click
// sends the catcher walking there and it catches what falls on it. The spawn that brings the dropped
// fruits to 60 ends the game with the score as its result. Screen positions; the 640 x 480 picture
// stands at (80, 0).
#include <array>
#include <cstdint>
#include <functional>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class CFruit {
public:
    static constexpr const char* BackgroundArchive = "pic\\ozt_jpg.mrg";
    static constexpr const char* SpriteArchive = "pic\\ozt_bmp.mrg";
    static constexpr int32_t Slots = 20, BadKind = 5, FruitsPerGame = 60;

    struct Fruit {
        int32_t State = -1;  // -1 free, 1 falling
        int32_t Kind = 0;    // 0..4 fruit, 5 the bad item
        int32_t X = 0, Y = 0;
    };
    struct FruitInfo {
        int32_t Kind = 0, Unused = 0, Effect = 0;  // effect -1 a fruit, 1 the bad item
    };
    static FruitInfo InfoOf(int32_t kind) { return {kind, 0, kind == BadKind ? 1 : -1}; }

    class Role {
    public:
        int32_t X = 400, Y = 405;
        int32_t State = 1;  // 1 standing, 2 walking
        int32_t Dir = 0;    // 1 right, -1 left, 0 after stopping
        int32_t Frame = 0;
        int32_t TargetX = 400, TargetY = 405;
        int32_t Mood = -1;       // -1 none, 1 hurt, 2 pleased
        int32_t MoodTimer = -1;  // -1 off, else the 100 ms steps shown so far
        void Move();
        void SetState(int32_t state);
        PicRect FrameRect() const;
    };

    explicit CFruit(const MiniGameArgs& args = {});

    void Update(const MiniGamePointer& = {});
    void Draw();
    void MouseDown(const MiniGameMouse& m);
    MiniGameFacts Facts() const;

    void SpawnFruit();
    void DropFruits();
    void CatchFruits();

    std::function<uint32_t(uint32_t)> Random;

    Tzor_PlainPic Background;
    Tzor_Mem8bit FruitPic;
    std::array<Fruit, Slots> Fruits{};
    Role Catcher;
    int32_t SplashX = 0, SplashY = 0;
    int32_t Dropped = 0;
    int32_t Score = 0;
    // The paces of the steps; 0 at the start, so the first update runs all four.
    uint32_t FallAt = 0, SpawnAt = 0, MoveAt = 0, MoodAt = 0;
};

extern const MiniGameClass FruitClass;
