#pragma once
// The drinking contest (mini-game ids 1 and 62, 62 being the event variant): the player pours by holding
// the left button and drinks by releasing it, the opponent pours and drinks on its own; whoever fills
// the wine gauge first decides the game. Pouring, drinking and spilling are timed on the frame tick;
// the drinks themselves land in DrawCups, so a gauge filled in one frame ends the game in the next
// update.
#include <cstdint>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class TVosk_DrinkWine {
public:
    // The two creation values the host passes (1 and 150) play no part.
    explicit TVosk_DrinkWine(const MiniGameArgs& args);

    void Update(const MiniGamePointer&);
    void Draw();
    void DrawCups();
    void MouseDown(const MiniGameMouse&) { Pressed = 1, Released = 0; }
    void MouseUp(const MiniGameMouse&) { Pressed = 0, Released = 1; }

    static constexpr int16_t OpponentCupEmpty = 290, PlayerCupEmpty = 53;
    static constexpr int16_t GaugeEmpty = 228, GaugeTop = 7;
    static constexpr uint32_t WaitMs = 2'000, LingerMs = 3'000, PourMs = 150, FrameMs = 100, SipMs = 500;

    bool OpponentFull() const { return OpponentGauge.Top <= GaugeFull[0]; }
    bool PlayerFull() const { return PlayerGauge.Top <= GaugeFull[1]; }

    int32_t MiniGameId = 0;
    Tzor_PlainPic Background;  // 640 x 480, drawn unkeyed
    Tzor_Mem8bit OpponentPic, PlayerPic, GaugePic;

    uint8_t State = 0;  // 0 waiting, 1 playing, 2 finished
    uint32_t StateAt = 0;
    uint32_t OpponentPourAt = 0, PlayerPourAt = 0;
    uint32_t OpponentDrinkAt = 0, PlayerDrinkAt = 0;
    uint32_t SpillAt = 0;
    uint8_t OpponentDrinking = 0, PlayerDrinking = 0;
    uint8_t OpponentRefill = 0, PlayerRefill = 0;
    // Source rectangles of the wine: only their tops move (the empty values above).
    PicRect OpponentCup{111, OpponentCupEmpty, 144, 290};
    PicRect PlayerCup{944, PlayerCupEmpty, 1005, 53};
    int16_t OpponentStop = 0;
    int16_t CupRim = 0;
    int16_t GaugeFull[2] = {GaugeTop, GaugeTop};  // opponent, player
    PicRect OpponentGauge{42, GaugeEmpty, 69, 228};
    PicRect PlayerGauge{42, GaugeEmpty, 69, 228};
    uint16_t OpponentDrinkFrame = 0, PlayerDrinkFrame = 0, SpillFrame = 0;
    int8_t OpponentPourStep = 0, PlayerPourStep = 0;
    int8_t OpponentPourCount = 0, PlayerPourCount = 0;
    uint8_t Pressed = 0, Released = 0;

    // A new stop level for the opponent's next cup: 241..263.
    static int16_t DrawOpponentStop();

private:
    void DrawStill();
};

// The host's table entry for the class.
extern const MiniGameClass DrinkWineClass;
