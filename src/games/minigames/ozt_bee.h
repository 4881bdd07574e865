#pragma once
// Netting bees (mini-game 13): bees fly in from the sides and zigzag over a meadow; a left press on a
// bee nets it and a release over the marked jar delivers it, one point a bee. After 60 s the score is
// the result. The pointer shows the net (empty, swung, holding a bee) and is the game's carrying state.
// Screen positions; the 640 x 480 picture stands at (80, 0).
#include <array>
#include <cstdint>
#include <functional>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class CBee {
public:
    static constexpr const char* BackgroundArchive = "pic\\ozt_jpg.mrg";
    static constexpr const char* SpriteArchive = "pic\\ozt_bmp.mrg";
    static constexpr int32_t Slots = 5;
    // The pointer slots: an empty net, a swing that missed, a bee in the net.
    static constexpr int32_t EmptyNet = 19, MissedSwing = 20, BeeInNet = 21;
    static constexpr std::array<const char*, 3> CursorFiles = {"cursor\\Cur82_01.ani", "cursor\\Cur82_02.ani",
                                                               "cursor\\Cur82_03.ani"};
    struct Point {
        int32_t X = 0, Y = 0;
    };
    static constexpr std::array<Point, 3> Jars = {{{210, 86}, {400, 86}, {600, 86}}};

    struct Bee {
        int32_t State = -1;  // -1 free, 1 flying
        int32_t X = 0, Y = 0;
        int32_t Dir = 1;     // 1 right, -1 left
        int32_t Frame = 0;
        int32_t TargetX = 0, TargetY = 0;
    };

    explicit CBee(const MiniGameArgs& args = {});
    ~CBee();
    CBee(const CBee&) = delete;
    CBee& operator=(const CBee&) = delete;

    void Update(const MiniGamePointer& = {});
    void Draw();
    void MouseDown(const MiniGameMouse& m);
    void MouseUp(const MiniGameMouse& m);

    void SpawnBee();
    void MoveBees();
    void CheckBee(Bee& bee);
    // The first flying bee within 13 pixels on both axes; nullptr when none.
    Bee* FindBeeAt(int32_t x, int32_t y);
    Point RandomBeePoint();

    std::function<uint32_t(uint32_t)> Random;

    Tzor_PlainPic Background;
    Tzor_Mem8bit BeePic;
    std::array<Bee, Slots> Bees{};
    int32_t TargetJar = 0;
    int32_t JarFrame = 0;
    int32_t Score = 0;
    int32_t SecondsLeft = 60;
    int32_t Cursor = EmptyNet;
    // The paces of the steps; 0 at the start, so the first update runs all three.
    uint32_t BeeFrameAt = 0, BeeMoveAt = 0, BeeSecondAt = 0;

private:
    void SetCursor(int32_t slot);
};

extern const MiniGameClass BeeClass;
