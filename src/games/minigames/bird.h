#pragma once
// Grabbing birds (ids 5, 25, 64): birds fly criss-cross over a courtyard; the player grabs one with the
// left button, carries it and lets it go over the one open cage, which then changes. All birds caged
// within 60 s win (the result is the bird count), the clock running out loses (0). Id 64 reports its
// outcome as an event result.
#include <cstdint>
#include <vector>

#include "games/minigames/dask_frame.h"
#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

struct BirdRecord {
    int32_t X = 0, Y = 0;
    int32_t StartX = 0, StartY = 0;
    int32_t TargetX = 0, TargetY = 0;
    int32_t DX = 0, DY = 0;
    uint8_t Caged = 0, Carried = 0;
    uint8_t Row = 3;  // 1 flying right, 2 flying left, 3 straight
    uint32_t LegAt = 0;
};

class TBird {
public:
    static constexpr int32_t MaxBirds = 36;

    // a: the level 1..5, b: the bird count.
    explicit TBird(const MiniGameArgs& args = {});

    void Update(const MiniGamePointer& pointer);
    void Draw();
    void MouseDown(const MiniGameMouse& m) {
        if (m.button == 0) PressX = m.x, PressY = m.y;
    }
    void MouseUp(const MiniGameMouse& m) {
        if (m.button == 0) ReleaseX = m.x, ReleaseY = m.y;
    }
    bool TryGrab(int32_t bx, int32_t by);
    bool TryCage();
    void DrawCages();
    // The open area box of cage k (1..4).
    static PicRect CageBox(int32_t k);

    int32_t MiniGameId = 0;
    int32_t BirdCount = 0;
    std::vector<BirdRecord> Birds;
    Tzor_PlainPic Background;
    Tzor_Mem8bit BirdPic, CagePic;
    int32_t Speed = 8;
    int16_t SoundEvery = 7;
    int32_t SecondsLeft = 63;
    int32_t Remaining = 0;
    int32_t ActiveCount = 0;
    int16_t OpenCage = 1;
    uint8_t WingFrame = 1, Blink = 1;
    uint8_t GrabbedThis = 0, Pending = 1;
    int32_t PressX = 0, PressY = 0, ReleaseX = 0, ReleaseY = 0;
    uint32_t WingAt = 0, SecondAt = 0, BlinkAt = 0, EndAt = 0;
    TDask_Number Board;

private:
    void NewLeg(BirdRecord& b, uint32_t now);
};

extern const MiniGameClass BirdClass;
