#pragma once
// The drifting fog of one kind of battle: four fog pictures that drift up and to the left over the
// battle picture and come back in from the lower right once they have drifted out.
#include <array>
#include <cstdint>

#include "base/stopwatch.h"
#include "media/zor_graph.h"

class Tmirv_MovingPic {
public:
    static constexpr int32_t Count = 4;
    static constexpr uint32_t StepMs = 100;
    // Loads "BFog1", "BFog2", "SFog1" and "SFog2" of pic\ItemNpc3.mrg (a missing archive or entry leaves
    // that picture out) and places each at random around the field offset (ox, oy).
    Tmirv_MovingPic(int32_t ox, int32_t oy);
    // Every 100 ms each picture moves by (-5, -2); one that left by the left or the top comes back in
    // from the lower right of the 800 x 600 screen.
    void Update();
    // Update, then the four pictures keyed into target at their place plus the field offset.
    void Draw(int32_t ox, int32_t oy, Tzor_PlainPic& target);

    std::array<Tzor_Mem8bit, Count> pictures;
    std::array<int32_t, Count> x{}, y{};

private:
    TquenTime stopwatch_;
};
