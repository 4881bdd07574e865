#pragma once
// The spot-the-difference game (mini-game 32): two copies of a picture side by side, the right one with
// patches that differ; five pictures in a row with 3, 5, 7, 9 and 11 differences. Five wrong clicks or
// 99 seconds lose (result 0), finding all 35 differences wins (result 1); three hint tokens each blink a
// circle on a difference not yet found. Clicks and drawing are in screen positions, difference points
// in game positions (the play area's (74, 4) added on screen).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "games/minigames/dask_frame.h"
#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class Tzor_MrgFile;

class THalvo_FindError {
public:
    static constexpr const char* BackgroundArchive = "pic\\DaskGB3.mrg";
    static constexpr const char* SpriteArchive = "pic\\DaskGame4.mrg";
    static constexpr int32_t PictureCount = 15, PointCount = 20;
    static constexpr int32_t RightPictureX = 414, LeftPictureX = 128, PictureY = 55;
    static constexpr int32_t TokenX = 88, TokenY = 319, ChanceY = 98, IconStep = 38;
    static constexpr uint32_t TimeLimitMs = 99'000, EndDelayMs = 3000;

    struct Point {
        int32_t x, y;
    };
    // The difference points of picture n (0..14), point k (0..19), top-left of the patch.
    static Point DifferencePoint(int32_t picture, int32_t point);

    explicit THalvo_FindError(const MiniGameArgs& args = {});
    ~THalvo_FindError();

    void Update(const MiniGamePointer& pointer = {});
    void Draw();
    void MouseDown(const MiniGameMouse& m);
    void ShowHint();
    // The screen rectangle of difference i's patch.
    PicRect PatchArea(int32_t i) const;

    Tzor_PlainPic Background;
    Tzor_Mem8bit PictureSprite, ChanceIcon, TokenIcon, LeftIcon, FoundMark, MissMark;
    std::vector<std::unique_ptr<Tzor_Mem8bit>> Patches;
    std::unique_ptr<Tzor_MrgFile> Archive;
    TDask_Number NumberBoard;
    std::vector<uint8_t> Chosen;
    std::vector<bool> NotFound;
    std::vector<uint8_t> FoundList;
    int8_t MaxIndex = 0, LeftIndex = 0;
    int8_t ChancesLeft = 4;
    int8_t MissCount = -1;
    int8_t TokensLeft = 2;
    std::array<Point, 5> MissAt{};
    std::array<uint16_t, 5> MissAge{};
    uint8_t Picture = 0;
    std::array<bool, 16> PictureUsed{};
    std::array<bool, PointCount> PointUsed{};
    bool Ended = false;
    uint32_t StartedAt = 0, EndedAt = 0;
    int32_t SecondsLeft = 99;
    int32_t HintX = 0, HintY = 0;
    uint32_t HintAt = 0;
    bool HintShown = false;
    int8_t Phase = 0;  // 0 instructions, 1 playing, 2 lost by clicks, 3 won, 4 lost by time
    int8_t PicturesLeft = 4;
    int8_t PicturesSetUp = 0;

private:
    void SetUpPicture();
};

extern const MiniGameClass FindErrorClass;
