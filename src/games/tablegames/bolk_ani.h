#pragma once
// The kit's frame animation over a sheet of equal frames numbered row by row: either its own picture
// sheet, drawn into the scene's work picture, or a UI picture, drawn on the back surface. A plain object
// that its owner steps and draws once a frame with Run (or steps alone with Advance).
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "ui/uipaint.h"

class Tzor_Mem8bit;
class Tzor_MrgFile;

class TBolk_Ani {
  public:
    enum : uint8_t { Loop = 1, OnceAlongFirstRow = 2, ForDuration = 3, SlideLeft = 4 };
    enum : uint8_t { OwnSheet = 1, UiPicture = 2 };
    // Each step of a sliding animation moves it this many pixels to the left.
    static constexpr int32_t SlideStep = 3;

    // The sheet is read from the open archive (which stays the caller's); an entry that is not there
    // leaves an empty sheet that draws nothing. Fewer than one column or row counts as one.
    TBolk_Ani(Tzor_MrgFile& archive, std::string_view entryName, int32_t columns, int32_t rows);
    // Frames of a UI picture; the owner sets the play mode.
    static std::unique_ptr<TBolk_Ani> CreateFromUIPicture(int32_t pictureNumber, int32_t frameWidth,
                                                          int32_t frameHeight, int32_t columns, int32_t rows);
    virtual ~TBolk_Ani();
    TBolk_Ani(const TBolk_Ani&) = delete;
    TBolk_Ani& operator=(const TBolk_Ani&) = delete;

    // Negative delays and durations count as 0. The first Advance after it steps at once.
    void Start(int32_t x, int32_t y, int32_t frameDelay, int32_t duration);
    // Per frame: Advance, then DrawFrame, while running.
    virtual void Run();
    void Advance();
    void DrawFrame() const;

    bool Running = false;
    std::unique_ptr<Tzor_Mem8bit> Sheet;
    int32_t UIPicture = -1;
    int32_t Columns = 1;
    int32_t Rows = 1;
    UiRect FrameRect;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t FrameWidth = 0;
    int32_t FrameHeight = 0;
    uint32_t FrameDelay = 0;
    uint32_t Duration = 0;
    uint32_t LastFrameTime = 0;
    uint32_t StartTime = 0;
    int32_t FrameIndex = 0;
    // The table game that plays the animation learns here that it ran out (mode 1) or stepped (mode 2).
    std::function<void()> OnEnd;
    uint8_t PlayMode = Loop;
    uint8_t SourceKind = OwnSheet;
    int32_t StopX = 0;

  private:
    TBolk_Ani() = default;
    void Stop();
};
