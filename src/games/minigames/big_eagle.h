#pragma once
// The great-eagle climbing game (mini-game 8): three eagles fly back and forth one above another; the
// figure rides the lowest and jumps on a left press. Landing on the eagle above climbs a row, landing on
// the top one clears a stage and scrolls the sky down until that eagle is at the bottom. Nine stages,
// ten lives, 121 seconds; the result is the number of stages cleared.
#include <array>
#include <cstdint>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

struct EagleRecord {
    int32_t X = 0, Y = 0;
    uint8_t Kind = 1;
    uint32_t DrawnAt = 0;
    uint32_t MovedAt = 0;
    uint16_t Speed = 0;
    int16_t TurnLeftAt = -10, TurnRightAt = 480;
    bool Carries = false;
    bool FliesLeft = false, FliesRight = true;
};

class TBigEagle {
public:
    static constexpr const char* SkyArchive = "pic\\DaskGB2.mrg";
    static constexpr const char* SpriteArchive = "pic\\DaskGame2.mrg";
    static constexpr const char* FrameArchive = "pic\\DaskGame.mrg";
    static constexpr int32_t EagleSize = 160, ManSize = 62;
    static constexpr int32_t FinalStage = 19;

    explicit TBigEagle(const MiniGameArgs& args = {});

    void Update(const MiniGamePointer& pointer = {});
    void Draw();
    void MouseDown(const MiniGameMouse& mouse = {});

    // Copies position, direction, speed and both times; not the kind and not the carrying.
    static void CopyEagle(const EagleRecord& from, EagleRecord& to);
    // One step of the stage scroll; false once the scroll is over.
    bool AdvanceStep();
    void DrawEagles();
    void DrawMan();
    void FinalFlight();
    // The kinds of eagles 0..2 at the current stage.
    void TakeStageKinds();
    bool InAir() const { return Jumping || Falling; }

    Tzor_PlainPic SkyA, SkyB, SkyC;
    Tzor_Mem8bit EaglePic, ManPic, BorderH, BorderV;
    std::array<EagleRecord, 4> Eagles{};
    uint8_t ScrollSpeed = 18;
    uint8_t FallFrame = 1;
    uint8_t WingFrame = 1;
    uint32_t LastWingAt = 0, LastFallFrameAt = 0, AdvanceStepAt = 0, LastSecondAt = 0;
    uint32_t EndedAt = 0;
    int32_t ScrollSplit = 480;
    int32_t ScrollDone = 0;
    bool FirstIsA = true;
    bool Won = false;
    bool Lost = false;
    uint8_t Lives = 10;
    int32_t ManX = 295, ManY = 350;
    bool ManFacesLeft = false, ManFacesRight = true;
    int16_t SecondsLeft = 121;
    bool Advancing = false;
    bool Jumping = false;
    bool JumpRequested = false;
    bool Falling = false;
    uint8_t Stage = 1;
    int8_t Pose = 1;  // 0 stunned, 1 riding, 2 jumping, 3 falling, 4 recovering
    static constexpr const char* EagleKinds = "146752689624476924668";
    uint32_t JumpAt = 0;

private:
    void DrawEagle(EagleRecord& e, bool stamp);
};

extern const MiniGameClass BigEagleClass;
