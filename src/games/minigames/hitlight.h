#pragma once
// The acupoint memory game (ids 2, 18, 46): points of a figure light one a second, then the player strikes
// them in the same order with the left button. Each cleared stage adds two points to the next one; a
// wrong point fails the game, clearing the last stage wins it, and 4 s later the game ends itself.
#include <array>
#include <cstdint>
#include <vector>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class THitLight {
public:
    static constexpr int32_t PointCount = 20, PointSize = 22, NumberSize = 18;

    struct Acupoint {
        int32_t X = 0, Y = 0;
        uint32_t FrameAt = 0;
        int16_t Frame = 0;  // 0 draws nothing, else 1..6
    };

    // a: the one-stage length (0 for the staged game), b: 1 for the three-stage variant.
    explicit THitLight(const MiniGameArgs& args = {});

    void Update(const MiniGamePointer& = {});
    void Draw();
    void MouseDown(const MiniGameMouse& m) {
        if (m.button == 0) AimX = m.x, AimY = m.y;
    }
    void CheckStrike();
    static PicRect NumberCell(int32_t row, int32_t n);
    // Whether the area point lies in the strike box of point `index`.
    bool InStrikeBox(int32_t index, int32_t x, int32_t y) const;

    Tzor_PlainPic Background;
    Tzor_Mem8bit PointPic, NumberPic;
    std::array<Acupoint, PointCount> Points{};
    std::vector<int32_t> Sequence, Struck;
    int16_t StageSize = 3;
    uint8_t FinalSize = 11;
    uint8_t FixedLevel = 0;
    int16_t Shown = 0, Next = 0, StageDone = 0, MissFrame = 0;
    int16_t MissX = 0, MissY = 0;
    uint8_t InputOpen = 0, StageOver = 0, Failed = 0, Cleared = 0;
    uint32_t ShowAt = 0, StageAt = 0, MissAt = 0, EndAt = 0;
    int32_t AimX = 0, AimY = 0;

private:
    void DrawSequence();
    void DrawCell(const Acupoint& p, int32_t row, int32_t frame);
};

extern const MiniGameClass HitLightClass;
