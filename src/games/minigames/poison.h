#pragma once
// The poison-gathering game (mini-games 7 and 49): five kinds of creature run between five holes of the
// 640 x 480 board in waves of one to four; the pot asks for one kind at a time, and a creature of that
// kind grabbed with the mouse and dropped into the pot scores its kind number plus one. After 60 s the
// score is the result; the game ends itself 3 s later. Positions are game positions (the play area's
// (74, 4) added on screen). Distances are worked out in single precision and truncated.
#include <array>
#include <cstdint>
#include <string>

#include "games/minigames/dask_frame.h"
#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class TPoison {
public:
    static constexpr int32_t KindCount = 5, HoleCount = 5;
    static constexpr int32_t SpriteW = 92, SpriteH = 60, OffsetX = 46, OffsetY = 30;
    static constexpr uint16_t NoKind = 7;
    static constexpr PicRect Pot{235, 370, 340, 464};
    static constexpr const char* WantedText = "0113001234012000123401210";

    struct PoisonCreature {
        int32_t X = 0, Y = 0, DrawY = 0, StartX = 0, StartY = 0, DX = 0, DY = 0;
        int16_t OffsetX = 46, OffsetY = 30;
        int16_t HoleX = 0, HoleY = 0;
        uint16_t Speed = 40;
        uint8_t KindNo = 0;
        bool Hidden = true, FacesLeft = false, FacesRight = false;
        uint32_t PauseAt = 0, LegStartAt = 0;
        uint8_t FromHole = 1, ToHole = 1;
        int32_t TargetX = 0, TargetY = 0;
        bool Caught = false, Paused = false, InHand = false, Rising = true, Falling = false;
    };

    explicit TPoison(const MiniGameArgs& args = {});

    void Update(const MiniGamePointer& pointer = {});
    void Draw();
    void MouseDown(const MiniGameMouse& m) { PressX = m.x, PressY = m.y, Pressed = true; }
    void MouseUp(const MiniGameMouse& m) { ReleaseX = m.x, ReleaseY = m.y, Pressed = false; }

    void StartWave();
    void PickWantedKind();
    void PickTargetHole(int32_t kind);
    void MoveCreature(int32_t kind);
    bool IsPausePoint(int32_t kind) const;
    bool TryGrab(int32_t kind) const;
    bool TryDropInPot(int32_t kind) const;
    // Puts the creature into hole h (1..5): its sprite's top-left at the hole point minus (46, 30).
    void PlaceInHole(int32_t kind, int32_t hole);
    bool InWave(int32_t kind) const { return WaveKinds.find(char('0' + kind)) != std::string::npos; }
    static int32_t HoleX(int32_t hole);
    static int32_t HoleY(int32_t hole);
    // The grab box of the kind, relative to the sprite's top-left.
    static PicRect GrabBox(int32_t kind);

    Tzor_PlainPic Background;
    Tzor_Mem8bit CreaturePic, ScenePic, PotPic, HandPic, BorderV, BorderH;
    TDask_Number NumberBoard;
    std::array<PoisonCreature, KindCount> Creatures;
    int32_t SecondsLeft = 60;
    uint32_t LastSecondAt = 0, TimeUpAt = 0;
    uint16_t AnimFrame = 1;
    uint32_t LastAnimAt = 0;
    int8_t WaveSize = 0, WaveDone = 0;
    std::string WaveKinds;
    int8_t WantedKind = 0;
    uint16_t HeldKind = 0;
    int16_t HandState = 1;  // 1 idle, 2 empty grab, 3 holding
    uint16_t HandFrame = 0;
    uint32_t LastHandAt = 0;
    uint16_t PotFrame = 0;
    uint32_t LastPotAt = 0, HopAnimAt = 0;
    uint16_t HopSpeed = 40;
    uint16_t Score = 0;
    int32_t PressX = 0, PressY = 0;
    bool Pressed = false;
    int32_t ReleaseX = 0, ReleaseY = 0;
    bool Holding = false;
    bool GrabbedThisUpdate = false;
    // The pointer of the last update, in game positions (the hand and the pot follow it).
    int32_t PointerX = 0, PointerY = 0;

private:
    void DrawCreature(int32_t kind, uint32_t now);
    void Sound(int32_t kind);
};

extern const MiniGameClass PoisonClass;
