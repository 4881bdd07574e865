/*
 * Shows a random sequence of points and checks that the player repeats it. MouseDown only stores
 * the click in AimX and AimY; Update passes it to CheckStrike, which records a hit or fails the
 * game. Draw does more than paint: it times the show, opens input, declares the win and starts the
 * next stage. A finished stage passes from Draw (StageDone) to Update (StageOver) and back to
 * Draw, so both must keep being called.
 */
#include "games/minigames/hitlight.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "media/zor_file.h"
#include "world/games_services.h"

const MiniGameClass HitLightClass = MiniGameClassOf<THitLight>("THitLight");

namespace {

// Top-left corners in play-area positions; DrawCell adds the area's corner, while the strike test
// compares with them directly.
constexpr std::array<std::pair<int16_t, int16_t>, THitLight::PointCount> Positions{{
    {307, 43}, {307, 79}, {307, 142}, {307, 178}, {271, 214}, {271, 250}, {347, 214}, {347, 250}, {259, 316}, {244, 370},
    {231, 421}, {357, 316}, {372, 370}, {385, 421}, {163, 193}, {196, 167}, {230, 142}, {388, 142}, {422, 167}, {455, 193},
}};

constexpr uint32_t ShowStepMs = 1000, LightStepMs = 40, StruckStepMs = 35, ClearedPauseMs = 2500, NextStageMs = 1000,
                   EndMs = 4000;
constexpr uint16_t Red = 0xF800;

void Text(int32_t x, int32_t y, const std::string& text, uint16_t back) {
    dask::DrawText16(SceneFramePic, x, y, text, 31, back);
}

}  // namespace

THitLight::THitLight(const MiniGameArgs& args) {
    dask::LoadBackground(dask::BackgroundArchive, "HitBG", Background, true);
    try {
        Tzor_MrgFile archive(dask::SpriteArchive);
        dask::LoadSprite(archive, "Hit01", PointPic);
        dask::LoadSprite(archive, "Hit02", NumberPic);
    } catch (const std::exception& e) {
        LogError(std::string("acupoint pictures: ") + e.what());
    }
    const uint32_t now = FrameTick;
    for (size_t i = 0; i < Points.size(); ++i) Points[i] = {Positions[i].first, Positions[i].second, now, 0};
    // A longer sequence than there are points could never be drawn.
    const int32_t level = std::clamp(args.a, 0, PointCount);
    // A length from the caller makes a single stage, as first and final size are equal. Otherwise
    // stages run 3, 5, 7, 9, 11, or 3, 5, 7 when b is 1. Stages grow by 2, so FinalSize must be
    // odd in the staged game to be met exactly.
    if (level != 0) {
        StageSize = static_cast<int16_t>(level);
        FinalSize = static_cast<uint8_t>(level);
    } else {
        StageSize = 3;
        FinalSize = 11;
    }
    if (args.b == 1) StageSize = 3, FinalSize = 7;
    // Also selects the result: nonzero reports 1 or 0, zero reports the length of the last cleared
    // stage.
    FixedLevel = static_cast<uint8_t>(level);
    ShowAt = StageAt = MissAt = EndAt = now;
    DrawSequence();
}

// Draws distinct points by rejecting repeats. It ends only while StageSize is at most PointCount,
// which the constructor's clamp and the cap in Draw ensure.
void THitLight::DrawSequence() {
    Sequence.clear();
    while (static_cast<int32_t>(Sequence.size()) < StageSize) {
        const auto p = static_cast<int32_t>(ClientRandom(PointCount));
        if (std::find(Sequence.begin(), Sequence.end(), p) == Sequence.end()) Sequence.push_back(p);
    }
}

// n counts from 1 and row from 0: row 1, n 3 gives {36, 18, 54, 36}.
PicRect THitLight::NumberCell(int32_t row, int32_t n) {
    return {(n - 1) * NumberSize, row * NumberSize, n * NumberSize, row * NumberSize + NumberSize};
}

// A box 24 pixels wide and high, starting 3 before the corner: point {307, 43} takes x 304 to 327
// and y 40 to 63.
bool THitLight::InStrikeBox(int32_t index, int32_t x, int32_t y) const {
    const Acupoint& p = Points[static_cast<size_t>(index)];
    return x >= p.X - 3 && x < p.X + 21 && y >= p.Y - 3 && y < p.Y + 21;
}

// The row picks the look: 0 for a point being shown, 1 for one struck correctly, 2 for the wrong
// one.
void THitLight::DrawCell(const Acupoint& p, int32_t row, int32_t frame) {
    if (frame < 1 || frame > 6 || !PointPic.Loaded) return;
    SceneFramePic.DrawRect(p.X + dask::AreaLeft, p.Y + dask::AreaTop, PointPic,
                           {(frame - 1) * PointSize, row * PointSize, frame * PointSize, (row + 1) * PointSize}, true);
}

void THitLight::Draw() {
    const uint32_t now = FrameTick;
    if (Background.Loaded) SceneFramePic.Draw(dask::AreaLeft, dask::AreaTop, Background, true);
    if (Failed) {
        if (FixedLevel != 0) {
            Text(349, 204, "闯关失败"_gbk, Red);
        } else {
            // The size that failed tells how many stages were passed: 5 means one. Failing at 3
            // has no line, as none was passed.
            switch (StageSize) {
            case 5: Text(349, 204, "只过第一关"_gbk, Red); break;
            case 7: Text(349, 204, "只过第二关"_gbk, Red); break;
            case 9: Text(349, 204, "只过第三关"_gbk, Red); break;
            case 11: Text(349, 204, "只过第四关"_gbk, Red); break;
            default: break;
            }
        }
    }
    if (Shown == 0) {
        if (StageSize == 3) Text(329, 204, "即将开穴，预备...!"_gbk, 0);
        else Text(374, 214, "开始!"_gbk, 0);
    }
    // Shown 0 is the announcement, 1 to StageSize the number of points lit, and StageSize + 1 the
    // end of the show. With three points it runs from 0 to 4.
    if (Shown < StageSize + 1) {
        const size_t lit = std::min(static_cast<size_t>(std::max<int16_t>(Shown, 0)), Sequence.size());
        for (size_t i = 0; i < lit; ++i) {
            Acupoint& p = Points[static_cast<size_t>(Sequence[i])];
            if (p.Frame < 6 && dask::StepDue(p.FrameAt, now, LightStepMs)) ++p.Frame;
            DrawCell(p, 0, p.Frame);
        }
        if (!Cleared && dask::StepDue(ShowAt, now, ShowStepMs)) {
            ++Shown;
            if (Shown <= StageSize) dask::PlaySound("sg19");
        }
    }
    if (Shown == StageSize + 1 && !InputOpen) {
        InputOpen = 1;
        AimX = AimY = 0;  // presses made while the points were shown do not count
    }
    if (!StageOver) {
        for (int32_t index : Struck) {
            Acupoint& p = Points[static_cast<size_t>(index)];
            // Struck points keep looping through the frames, with 0 as a blank step.
            if (dask::StepDue(p.FrameAt, now, StruckStepMs) && ++p.Frame > 6) p.Frame = 0;
            DrawCell(p, 1, p.Frame);
        }
        const auto count = static_cast<int32_t>(Struck.size());
        if (!Struck.empty() && count == StageSize) {
            if (now - StageAt < ClearedPauseMs + 1 || Cleared) {
                // The last stage wins at once, without the pause; Cleared keeps the result, sound
                // and EndAt from being set again.
                if (count == FinalSize && !Cleared) {
                    MiniGameResult = FixedLevel != 0 ? 1 : StageSize;
                    Cleared = 1;
                    dask::PlaySound("sg17");
                    EndAt = now;
                } else if (count != FinalSize) {
                    Text(324, 204, "下一穴关，接招..."_gbk, 0);
                }
            }
            // After the pause this tells Update that the stage is finished.
            if (now - StageAt > ClearedPauseMs && !Cleared) StageDone = static_cast<int16_t>(count);
        } else if (count < StageSize) {
            // Renewed while strikes are missing, so it stops at the last one and the pause is
            // measured from there.
            StageAt = now;
        }
    } else if (Failed && NumberPic.Loaded) {
        for (size_t i = 0; i < Sequence.size(); ++i) {
            const Acupoint& p = Points[static_cast<size_t>(Sequence[i])];
            // After a failure the whole order is shown as numbers, with the point that was due
            // taken from the second row.
            const int32_t row = static_cast<int32_t>(i) == Next ? 1 : 0;
            SceneFramePic.DrawRect(p.X + dask::AreaLeft + 2, p.Y + dask::AreaTop + 2, NumberPic,
                                   NumberCell(row, static_cast<int32_t>(i) + 1), true);
        }
    }
    if (Cleared) {
        if (FixedLevel == 0) Text(345, 204, "恭喜完全过关"_gbk, Red);
        return;
    }
    if (Failed) {
        if (dask::StepDue(MissAt, now, StruckStepMs) && ++MissFrame > 6) MissFrame = 0;
        Acupoint miss{MissX, MissY, 0, 0};
        DrawCell(miss, 2, MissFrame);
    }
    // StageAt was restarted by Update when it closed the stage, so the next one begins about a
    // second after that. StageDone keeps the old size and cannot match the larger StageSize until
    // the new stage is done.
    if (StageSize == StageDone && StageSize != FinalSize && now - StageAt > NextStageMs) {
        InputOpen = 0;
        Shown = Next = 0;
        StageSize = static_cast<int16_t>(std::min(StageSize + 2, PointCount));
        Struck.clear();
        DrawSequence();
        AimX = AimY = 0;
        StageOver = 0;
        ShowAt = now;
    }
}

void THitLight::Update(const MiniGamePointer&) {
    const uint32_t now = FrameTick;
    if ((Failed || Cleared) && now - EndAt > EndMs) {
        // The host frees the game after this call.
        GamesServicesSlot().Get().EndMiniGame();
        return;
    }
    if (!InputOpen || StageOver || Failed) return;
    // A click on a point already struck is dropped here; otherwise CheckStrike would treat it as a
    // wrong point.
    for (int32_t index : Struck)
        if (InStrikeBox(index, AimX, AimY)) AimX = AimY = 0;
    // Zero in either coordinate means no strike is waiting.
    if (AimX != 0 && AimY != 0 && !Sequence.empty() && static_cast<int32_t>(Struck.size()) < StageSize) CheckStrike();
    if (StageDone == StageSize) {
        StageAt = now;
        StageOver = 1;
    }
}

// Compares the waiting click with the point due next. A click outside all boxes changes nothing,
// so missing the figure is not punished.
void THitLight::CheckStrike() {
    const uint32_t now = FrameTick;
    if (Next < 0 || Next >= static_cast<int16_t>(Sequence.size())) return;
    const int32_t due = Sequence[static_cast<size_t>(Next)];
    if (InStrikeBox(due, AimX, AimY)) {
        Struck.push_back(due);
        ++Next;
        Points[static_cast<size_t>(due)].FrameAt = now;
        // The show can leave the frame at 6, so the struck animation is restarted.
        Points[static_cast<size_t>(due)].Frame = 0;
        AimX = AimY = 0;
        dask::PlaySound("sg18", true);
        if (static_cast<int32_t>(Struck.size()) == StageSize) dask::PlaySound("sg16");
        return;
    }
    // The boxes in the table do not overlap, so at most one point matches.
    for (int32_t i = 0; i < PointCount; ++i) {
        if (!InStrikeBox(i, AimX, AimY)) continue;
        dask::PlaySound("sg01");
        Failed = 1;
        // Failing at size 7 reports 5, the stage cleared before it; failing at 3 reports 1.
        MiniGameResult = FixedLevel != 0 ? 0 : StageSize - 2;
        StageOver = 1;
        MissX = static_cast<int16_t>(Points[static_cast<size_t>(i)].X);
        MissY = static_cast<int16_t>(Points[static_cast<size_t>(i)].Y);
        EndAt = MissAt = now;
    }
}
