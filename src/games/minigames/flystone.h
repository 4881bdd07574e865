#pragma once
// Light-foot jumping (id 4): logs and rocks rise slowly out of a gorge while drifting left and right; the
// figure stands on them, runs toward the pointer and jumps with the mouse buttons. Falling out of the
// gorge or losing all life on rocks and spikes loses; lasting 60 s wins. TFlyStone keeps the gorge,
// platforms and clock, TPlayerJump the figure; TLightJump is what the host holds and drives in its order
// (the platforms first on both the tick and the frame).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "games/minigames/dask_frame.h"
#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

namespace platform {
class Surface;
}

struct PlatformRecord {
    int32_t X = 0, Y = 0;
    int32_t StartX = 0, StartY = 0;
    int32_t LeftX = 0, RightX = 0, TargetX = 0;
    int32_t Kind = 1;  // 1 log, 2 spinning rock, 3 rock, 4 breaking log
    int16_t Frame = 0;
    uint32_t DriftAt = 0, RiseAt = 0, FrameAt = 0;
};

// Size and standing surface of a platform kind: a figure on it has y = platform y + surface - 75.
struct PlatformShape {
    int32_t width, height, surface;
};
PlatformShape ShapeOfKind(int32_t kind);

class TPlayerJump;

class TFlyStone {
public:
    static constexpr size_t PlatformCount = 6;
    static constexpr const char* KindText = "121131411311311141141211141121";

    TFlyStone();
    void Update();
    void Draw();
    void RespawnPlatform(size_t i);

    Tzor_PlainPic Background;
    Tzor_Mem8bit TrunkPic, RockPic, Rock2Pic, SpikePic;
    int32_t PlatformW = 168, PlatformH = 34;
    std::array<PlatformRecord, PlatformCount> Platforms{};
    int32_t Active = 1;
    int32_t SecondsLeft = 60;
    int16_t DriftSpeed = 20, RiseSpeed = 7;
    uint32_t SpawnAt = 0, SecondAt = 0;
    uint8_t Breaking = 0;
    uint32_t BreakAt = 0;
    TDask_Number Board;
    TPlayerJump* Figure = nullptr;  // set by the game once the figure exists

private:
    void PlacePlatform(PlatformRecord& p, bool respawn);
};

class TPlayerJump {
public:
    explicit TPlayerJump(TFlyStone& stones);
    void Update(int32_t x);
    void Draw();
    // The life bar over the figure, in screen pixels, on the composed frame.
    void DrawLifeBar(Tzor_PlainPic& screen) const;

    Tzor_Mem8bit PlayerPic;
    int32_t X = 0, Y = 0, StartX = 0, StartY = 0;
    int32_t OffsetX = 0;
    int32_t AnchorX = 42;
    int32_t Life = 37;
    uint32_t HurtAt = 0;
    int16_t Gravity = 7;
    int16_t JumpSpeed = 45;
    uint32_t MoveAt = 0, FrameAt = 0, EndAt = 0;
    int16_t RunFrame = 1, StandFrame = 1;
    uint8_t InAir = 0, Failed = 0, Pending = 1;
    uint8_t FacingRight = 0, FacingLeft = 0;
    uint8_t JumpLeft = 0, JumpRight = 0;

private:
    void RestartRun(uint32_t now);
    TFlyStone& stones_;
};

class TLightJump {
public:
    explicit TLightJump(const MiniGameArgs& args = {});
    void Update(const MiniGamePointer& pointer);
    void Draw();
    void MouseDown(const MiniGameMouse& m) {
        if (m.button == 0) Player->JumpLeft = 1;
        else if (m.button == 1) Player->JumpRight = 1;
    }

    std::unique_ptr<TFlyStone> Stones;
    std::unique_ptr<TPlayerJump> Player;
};

extern const MiniGameClass LightJumpClass;

// The frame draw's call: the running jumping game's life bar on the composed back surface (nothing while
// another game or none runs).
void DrawJumpLifeBar(platform::Surface& back);
