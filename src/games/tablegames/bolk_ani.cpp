/*
 * Steps a strip of equal frames by the shared FrameTick clock and paints the current cell. Start
 * resets the timing and the frame number. Each Run then calls Advance, which picks FrameRect and
 * applies the play mode's end rule, and DrawFrame, which paints FrameRect from the object's own
 * sheet or from a UI picture. OnEnd is the way back to the owner.
 */
#include "games/tablegames/bolk_ani.h"

#include <algorithm>
#include <cstdint>

#include "base/frametick.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "ui/kit_paint.h"

TBolk_Ani::TBolk_Ani(Tzor_MrgFile& archive, std::string_view entryName, int32_t columns, int32_t rows)
    : Sheet(std::make_unique<Tzor_Mem8bit>()), Columns(std::max(columns, 1)), Rows(std::max(rows, 1)) {
    const int32_t entry = archive.IndexOf(entryName);
    if (entry >= 0) {
        archive.SeekEntry(entry, 0);
        Sheet->LoadFromMrg(archive, entry);
    }
    Sheet->SetKeyFlag(true);
    // Whole-number division: a sheet 100 pixels wide in 6 columns gives 16-pixel frames, and its
    // last 4 pixels are not shown.
    FrameWidth = Sheet->Width / Columns;
    FrameHeight = Sheet->Height / Rows;
    FrameRect = {0, 0, FrameWidth, FrameHeight};
}

std::unique_ptr<TBolk_Ani> TBolk_Ani::CreateFromUIPicture(int32_t pictureNumber, int32_t frameWidth,
                                                          int32_t frameHeight, int32_t columns,
                                                          int32_t rows) {
    std::unique_ptr<TBolk_Ani> ani(new TBolk_Ani);
    ani->UIPicture = pictureNumber;
    ani->FrameWidth = frameWidth;
    ani->FrameHeight = frameHeight;
    ani->Columns = std::max(columns, 1);
    ani->Rows = std::max(rows, 1);
    ani->FrameRect = {0, 0, frameWidth, frameHeight};
    ani->SourceKind = UiPicture;
    // Mode 0 matches no case in Advance, so the frames cycle without end until the owner picks a
    // mode.
    ani->PlayMode = 0;
    return ani;
}

TBolk_Ani::~TBolk_Ani() = default;

void TBolk_Ani::Start(int32_t x, int32_t y, int32_t frameDelay, int32_t duration) {
    Running = true;
    FrameDelay = static_cast<uint32_t>(std::max(frameDelay, 0));
    Duration = static_cast<uint32_t>(std::max(duration, 0));
    StartTime = FrameTick;
    LastFrameTime = 0;
    X = x;
    Y = y;
    FrameIndex = 0;
}

void TBolk_Ani::Run() {
    if (!Running) return;
    Advance();
    DrawFrame();
}

void TBolk_Ani::Stop() {
    // Cleared before the callback, so an OnEnd that calls Start again leaves the animation
    // running.
    Running = false;
    if (OnEnd) OnEnd();
}

void TBolk_Ani::Advance() {
    if (!Running) return;
    if (FrameTick - LastFrameTime > FrameDelay) {
        LastFrameTime = FrameTick;
        // Columns and rows are public: an owner may have set them to anything.
        const int32_t columns = std::max(Columns, 1);
        const int64_t frames = int64_t{columns} * std::max(Rows, 1);
        // FrameIndex holds the frame to show next and is wrapped only here: with 8 frames an index
        // of 8 becomes 0 and -1 becomes 7.
        if (FrameIndex < 0 || FrameIndex >= frames)
            FrameIndex = static_cast<int32_t>(((FrameIndex % frames) + frames) % frames);
        const int32_t row = FrameIndex / columns;
        const int32_t column = FrameIndex % columns;
        const auto at = [](int64_t cell, int32_t size) {
            return static_cast<int32_t>(std::clamp<int64_t>(cell * size, INT32_MIN, INT32_MAX));
        };
        FrameRect = {at(column, FrameWidth), at(row, FrameHeight), at(column + 1, FrameWidth),
                     at(row + 1, FrameHeight)};
        ++FrameIndex;
    }
    switch (PlayMode) {
    case OnceAlongFirstRow:
        // Ends one short of the row: the last column is never shown (the emote sheets rely on it).
        if (FrameIndex == Columns - 1) Stop();
        break;
    case ForDuration:
        if (Duration != 0 && FrameTick - StartTime > Duration) Stop();
        break;
    case SlideLeft:
        // Moves on every Advance, not just when a frame is due, and OnEnd is called at each step.
        X -= SlideStep;
        if (X < StopX) Running = false;
        if (OnEnd) OnEnd();
        break;
    default:
        break;
    }
}

// Does not look at Running, so Run still paints the last frame after Advance has stopped the
// animation.
void TBolk_Ani::DrawFrame() const {
    if (SourceKind == OwnSheet) {
        if (Sheet) KitPaint().DrawStripRect(*Sheet, X, Y, FrameRect, true);
    } else if (SourceKind == UiPicture) {
        Painter().DrawPicRect(UIPicture, X, Y, FrameRect, true);
    }
}

