#pragma once
// Find the clay dolls (mini-game 23): six stages of 3, 6 ... 18 small dolls scattered over a background;
// each doll is found with a click inside its 6 x 10 box before the stage's time runs out. All dolls of a
// stage start the next (a fresh background, decoded ahead so the change costs no frame); the last doll of
// stage 6 wins. Time running out shows the dolls not found blinking, and the game ends 5 s later.
#include <array>
#include <cstdint>
#include <memory>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class Tzor_MrgFile;

class Tmirv_FindDirtDollGame {
public:
    static constexpr const char* BackgroundArchive = "pic\\DaskGB3.mrg";
    static constexpr const char* SpriteArchive = "pic\\DaskGame4.mrg";
    static constexpr int32_t Stages = 6, MaxDolls = 18, Backgrounds = 18;
    static constexpr uint32_t IntroMs = 10'000, FailShowMs = 5000, WinShowMs = 5000;

    struct Doll {
        PicRect Box;
        uint8_t Found = 0;
        uint8_t Look = 0;
    };

    explicit Tmirv_FindDirtDollGame(const MiniGameArgs& args = {});
    ~Tmirv_FindDirtDollGame();

    void Draw();
    void MouseDown(const MiniGameMouse& m);
    void NextStage(int32_t stage);
    void DrawHighlight(int32_t kind, int32_t x, int32_t y);

    // The highest stage begun (1..6).
    int32_t CurrentStage() const;
    static int32_t DollCount(int32_t stage) { return 3 * stage; }
    // The stage's time limit, counted from the start of its intro.
    static uint32_t TimeLimit(int32_t stage);

    Tzor_PlainPic Background;
    std::unique_ptr<Tzor_MrgFile> Archive;
    std::array<uint8_t, Stages> StageBackground{};
    std::array<Tzor_Mem8bit, 3> DollPics;
    std::array<Doll, MaxDolls> Dolls;
    std::array<uint8_t, Stages> StageOn{};
    uint8_t Won = 0;
    uint8_t FoundInStage = 0;
    uint32_t StageStart = 0;
    uint32_t StageClock = 0;
    uint8_t WinTimer = 0;
    uint8_t Intro = 0;
    uint8_t ClicksOn = 0;

private:
    void PlaceDolls(int32_t stage);
    // Decodes stage's background into the waiting picture, ahead of the click that begins the stage.
    void PrepareBackground(int32_t stage);
    void DrawDolls(int32_t stage);
    Tzor_PlainPic nextBackground_;
    bool nextReady_ = false;
};

extern const MiniGameClass FindDirtDollClass;
