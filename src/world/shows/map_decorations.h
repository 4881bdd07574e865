#pragma once
// Two decorations a scene effect starts over the map, each held through its global reference while it
// runs and freed by the scene's draw step once it is over:
//  - Tmirv_MovingArrow: a volley of eight arrows from the view's corners and edges;
//  - Tmirv_MovinGjiguan: a trap that springs in four frames where an NPC stands, the NPC hidden meanwhile.
// Both draw keyed into the scene picture after the map, the weather and the frame animation.
#include <array>
#include <cstdint>
#include <string>

#include "base/stopwatch.h"
#include "media/zor_graph.h"

class Tmirv_MovingArrow {
public:
    static constexpr int32_t Count = 8;
    static constexpr uint32_t StepMs = 10;
    struct Arrow {
        Tzor_Mem8bit picture;
        int32_t x = 0, y = 0;
        int32_t stepX = 0, stepY = 0;
    };
    // Loads the arrows of pic\ItemNpc5.mrg (a missing archive or entry leaves that picture out) and
    // places them at the corners and edges of the view whose origin is (vx, vy).
    Tmirv_MovingArrow(int32_t vx, int32_t vy);
    // At most one step per call once 10 ms have passed; the volley is over once an arrow's map position
    // passes x -100 or y -80. The test is on map coordinates: far from the map's corner the arrows fly
    // on, unseen, until they get there.
    void Update();
    // Update, then the arrows keyed into target at their place less the current view origin.
    void Draw(int32_t viewX, int32_t viewY, Tzor_PlainPic& target);

    std::array<Arrow, Count> arrows;
    uint8_t active = 1;

private:
    TquenTime stopwatch_;
};

class Tmirv_MovinGjiguan {
public:
    static constexpr uint32_t FrameMs = 560;
    static constexpr int32_t FrameWidth = 38;
    static constexpr int32_t FirstNpcKind = 41234, LastNpcKind = 41243;
    // The trap's picture entry in pic\ItemNpc5.mrg and its frame height; kinds outside 1..10 name no
    // picture (the trap still runs its time, drawing nothing).
    static const char* EntryOf(int32_t kind);
    static int32_t FrameHeightOf(int32_t kind);

    // Loads the kind's picture; the trap springs at the map point (x, y).
    Tmirv_MovinGjiguan(int32_t kind, int32_t x, int32_t y);
    // Every 560 ms the next frame; the step that would leave frame 3 ends the trap and shows again the
    // NPC it hid.
    void Update();
    // Update, then the current frame keyed into target at its place less the view origin.
    void Draw(int32_t viewX, int32_t viewY, Tzor_PlainPic& target);

    Tzor_Mem8bit picture;
    uint8_t frame = 0;
    uint8_t kind = 0;
    PicRect sourceRect{};
    int32_t x = 0, y = 0;
    uint32_t frameTick = 0;
    uint8_t active = 1;
    // The NPC the trap hid (its number on the map it was hidden on); 0 when it hid none.
    int32_t hiddenNpc = 0;
    int32_t hiddenOnMap = 0;
};

// The scene's first draw step after the map, the weather and the frame animation: the volley, then the
// trap, each freed right after the draw in which it ended.
void DrawMapDecorations(int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
