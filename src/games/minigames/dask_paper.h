#pragma once
// Paper cutting (ids 6, 26, 51, 63): a stack of ten sheets stands in a holder; holding the left button
// runs a blade marker up and down beside it and releasing cuts at its height. A cut on the stack takes
// the top sheet, one above or below it loses; ten cuts within 60 s win. The level (1..10) makes the stack
// and its sheets thinner. Id 51 uses up an item and reports [155][55] to the server, id 63 reports an
// event result.
#include <array>
#include <cstdint>

#include "games/minigames/dask_frame.h"
#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class TDask_Paper {
public:
    static constexpr int32_t Sheets = 10, MinLevel = 1, MaxLevel = 10;
    static constexpr uint16_t TicketItem = 58664;

    // a: the level; the host passes up to 40, played as at most 10.
    explicit TDask_Paper(const MiniGameArgs& args = {});

    void Update(const MiniGamePointer& = {});
    void Draw();
    void DrawIdle();
    void MouseDown(const MiniGameMouse& m);
    void MouseUp(const MiniGameMouse& m) {
        if (m.button == 0) Pressed = 0;
    }
    // Judges a cut at blade line b.
    void JudgeCut(int32_t b);

    int32_t MiniGameId = 0;
    int32_t Level = 1;
    Tzor_PlainPic Background;
    Tzor_Mem8bit BorderH, BorderV, StackPic, MarkerPic, IdlePic, CutPic, FlyPic, FailPic, WinPic;
    int32_t SheetsLeft = Sheets;
    int16_t Thickness = 16;
    int16_t SecondsLeft = 62;
    uint32_t SecondAt = 0, IdleAt = 0, CutAt = 0, FlyAt = 0, EndAt = 0;
    int16_t IdleFrame = 1, CutFrame = 0, FlyFrame = 0;
    uint8_t Cutting = 0, Failed = 0, Pressed = 0, Started = 0;

    PicRect StackRect{43, 7, 70, 187};
    int16_t StackTop = 147, StackLower = 327;
    int32_t MarkerX = 77, MarkerY = 118, MarkerStartY = 118;
    uint8_t MarkerUp = 0;
    int16_t MarkerSpeed = 8;
    uint32_t MarkerAt = 0;
    int32_t CutLock = 0;
    TDask_Number Board;

private:
    void Fail(uint32_t now);
    void Report();
};

extern const MiniGameClass PaperClass;
