#pragma once
// The catch-the-falling game (mini-games 14, 47, 48, 52 and 60, variants 0..4): up to 30 figures fall one
// after another from five lanes and the player walks a catcher along the bottom with the mouse or the
// arrow keys. Too many misses, the end of the supply or (variant 1) a full load stop it; three seconds
// later it ends itself with success when at most two figures were not caught. Variants 1 and 4 also
// tell the server how many were caught. All the logic runs in Draw.
#include <array>
#include <cstdint>

#include "games/minigames/minigame_game.h"
#include "games/minigames/quen_catchfish.h"  // FishTimer: the frame-tick Mark / HasElapsed stopwatch
#include "media/zor_graph.h"

struct CatchManFaller {
    uint8_t Lane = 0;   // 1..5
    uint8_t Speed = 0;  // 1..3: falls 2 x Speed pixels a frame
    int32_t X = 0, Y = 0;
    uint8_t State = 0;  // 0 falling, 1 caught, 2 dead, 3 gone
    FishTimer FrameTimer, DeadTimer;
    int32_t Frame = 0;  // sprite 0..5
};

class TQuen_CatchManHandle {
public:
    static constexpr int32_t Figures = 30;
    static constexpr const char* BackgroundArchive = "pic\\CatchMan.mrg";
    static constexpr const char* CatcherArchive = "pic\\CatchMp.mrg";
    enum : uint8_t { FigureFalling = 0, FigureCaught = 1, FigureDead = 2, FigureGone = 3 };
    enum : int32_t { WalkLeft = 0, Standing = 1, WalkRight = 2, Catching = 3 };

    explicit TQuen_CatchManHandle(const MiniGameArgs& args = {});
    ~TQuen_CatchManHandle();
    TQuen_CatchManHandle(const TQuen_CatchManHandle&) = delete;
    TQuen_CatchManHandle& operator=(const TQuen_CatchManHandle&) = delete;

    void Draw();
    void MouseDown(const MiniGameMouse& mouse);
    // The arrow keys (37 left, 39 right); the scene's key routing calls it.
    void KeyDown(uint16_t key);
    void SpawnFaller();
    MiniGameFacts Facts() const;
    // Success: at most two of the thirty figures were not caught.
    bool Succeeded() const { return Figures - Caught <= 2; }

    // The archive and entry names of a variant's figure pictures (4 falling frames, caught, dead).
    static const char* FigureArchive(int32_t variant);
    static std::array<const char*, 6> FigureEntries(int32_t variant);

    int32_t Variant = 0;
    int32_t MaxMisses = 3;
    Tzor_PlainPic Background;
    std::array<Tzor_Mem8bit, 11> CatcherSprites;
    // The six pictures every figure of the variant shows (the figures share them).
    std::array<Tzor_Mem8bit, 6> FigureSprites;
    int32_t CatcherW = 0, CatcherH = 0, FallerW = 0, FallerH = 0;
    int32_t Pose = Standing, PoseFrame = 1;
    int32_t CatcherX = 300, CatcherY = 320, TargetX = 300;
    FishTimer FrameTimer, MoveTimer, SpawnTimer, CatchTimer;
    std::array<CatchManFaller, Figures> Fallers{};
    int32_t Spawned = 0, Caught = 0, Missed = 0;
    bool Finished = false;
    uint32_t FinishTime = 0;
    bool WeatherStarted = false;

private:
    void SetTarget(int32_t x);
    void StepFaller(CatchManFaller& f, uint32_t now);
    bool ended_ = false;
};

extern const MiniGameClass CatchManClass;
