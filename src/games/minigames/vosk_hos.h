#pragma once
// The hospital game (mini-game 16): four patients lose health over time and angels descend to take them.
// The right button switches between the needle (drives an angel away, and kills a patient it touches)
// and the medicine pot (gives a weak patient health). Won when the 60 seconds run out with a patient
// alive, lost when all died before; the game ends itself 3 s later.
#include <array>
#include <cstdint>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

struct HosPatient {
    int32_t Look = 0;
    int32_t Health = 200;
    int32_t Frame = 0;
    uint32_t StepAt = 0;
    int32_t X = 0, Y = 0;
};

struct HosAngel {
    int32_t X = 0, Y = -200;
    int32_t Frame = 0;
    int32_t State = 2;  // 0 descending, 2 idle
    int32_t Bed = 0;
};

class TVosk_Hos {
public:
    static constexpr const char* BackgroundArchive = "pic\\DaskGB3.mrg";
    static constexpr const char* SpriteArchive = "pic\\DaskGame3.mrg";
    static constexpr const char* FrameArchive = "pic\\DaskGame.mrg";
    static constexpr uint32_t PlayMs = 60'000, EndMs = 3000;

    explicit TVosk_Hos(const MiniGameArgs& args = {});

    void Update(const MiniGamePointer& pointer = {});
    void Draw();
    void MouseDown(const MiniGameMouse& mouse);
    // Decides the outcome at its first call; ends the game 3 s after that.
    bool Finish();  // true once it asked the scene to end the game

    int32_t Level = 1;
    bool Ended = false;
    bool Loser = false;
    uint32_t LastUpdateAt = 0;
    uint32_t StartedAt = 0;
    uint32_t EndedAt = 0;
    Tzor_PlainPic Background;
    int32_t Tool = 1;  // 1 medicine pot, 0 needle
    int32_t CursorFrame = 0;
    std::array<HosPatient, 4> Patients{};
    std::array<HosAngel, 20> Angels{};
    int32_t ActiveAngels = 0;

    enum Sprite : int32_t { PMLeft, PMMid, PMRight, Angel, PosCan, Sword, Ghost, SKL, SKM, SKR, LifeBar, UDframe, LRframe, SpriteCount };
    std::array<Tzor_Mem8bit, SpriteCount> Sprites;
    // The pointer the tool sprite follows (the window manager's, given with every update).
    int32_t PointerX = 0, PointerY = 0;

private:
    void DrawPatients();
    void DrawAngels();
    void DrawLifeBars();
    void DrawCursor();
    // The width of a patient picture by look (its frames are 90 rows each).
    int32_t LookWidth(int32_t look) const;
    bool ended_ = false;  // the end was asked of the scene
};

extern const MiniGameClass HosClass;
