/*
 * Runs a timed search for small figures in six stages, driven by mouse clicks and by frame
 * drawing. The constructor sets up stage 1 and decodes the picture for stage 2. A click marks a
 * doll as found and hands over to NextStage, which begins another stage or records the win. Draw
 * does the timing as well as the painting: it opens clicking after the intro, detects the time
 * limit and ends the game. The highest flag set in StageOn tells them which stage is running.
 */
#include "games/minigames/mirv_finddirtdoll.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "games/minigames/mirv_table_end.h"
#include "media/zor_file.h"
#include "world/scene_light.h"
#include "world/games_services.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

const MiniGameClass FindDirtDollClass = MiniGameClassOf<Tmirv_FindDirtDollGame>("Tmirv_FindDirtDollGame");

namespace {

constexpr int32_t DollWidth = 6, DollHeight = 10;

}  // namespace

// The limit includes the 10 s intro, so stage 1 leaves 30 s of its 40 s for searching. Stages
// outside 1 to 6 use the nearest valid entry.
uint32_t Tmirv_FindDirtDollGame::TimeLimit(int32_t stage) {
    static constexpr uint32_t Limits[Stages] = {40'000, 40'000, 40'000, 50'000, 60'000, 70'000};
    return Limits[size_t(std::clamp(stage, 1, Stages) - 1)];
}

Tmirv_FindDirtDollGame::Tmirv_FindDirtDollGame(const MiniGameArgs&) {
    for (uint8_t& b : StageBackground) b = static_cast<uint8_t>(ClientRandom(Backgrounds));
    try {
        Archive = std::make_unique<Tzor_MrgFile>(BackgroundArchive);
    } catch (const std::exception& e) {
        LogError(std::string("clay-doll backgrounds: ") + e.what());
    }
    PrepareBackground(1);
    // PrepareBackground fills just the waiting picture, so stage 1 is swapped into view before
    // stage 2 is decoded.
    std::swap(Background, nextBackground_);
    PrepareBackground(2);
    try {
        Tzor_MrgFile sprites(SpriteArchive);
        for (int32_t i = 0; i < 3; ++i) dask::LoadSprite(sprites, "DDoll" + std::to_string(i + 1), DollPics[size_t(i)]);
    } catch (const std::exception& e) {
        LogError(std::string("clay-doll pictures: ") + e.what());
    }
    PlaceDolls(1);
    StageOn[0] = 1;
    Intro = 1;
    StageStart = StageClock = FrameTick;
}

// The destructor is defined here because the header merely declares Tzor_MrgFile, and unique_ptr
// needs the complete type to delete it.
Tmirv_FindDirtDollGame::~Tmirv_FindDirtDollGame() = default;

void Tmirv_FindDirtDollGame::PrepareBackground(int32_t stage) {
    // Cleared first, so an early return or a failed decode leaves it false and NextStage keeps the
    // current picture. Starting stage 6 asks for stage 7, which returns here.
    nextReady_ = false;
    if (!Archive || stage < 1 || stage > Stages) return;
    try {
        const std::string entry = "DDBG" + std::to_string(StageBackground[size_t(stage - 1)] + 1);
        nextReady_ = mirv::LoadJpeg(*Archive, entry, nextBackground_, 640, 480);
    } catch (const std::exception& e) {
        LogError(std::string("clay-doll background: ") + e.what());
    }
}

void Tmirv_FindDirtDollGame::PlaceDolls(int32_t stage) {
    for (int32_t i = 0; i < DollCount(stage); ++i) {
        Doll& d = Dolls[size_t(i)];
        const int32_t x = 92 + static_cast<int32_t>(ClientRandom(580));
        const int32_t y = 25 + static_cast<int32_t>(ClientRandom(430));
        d.Box = {x, y, x + DollWidth, y + DollHeight};
        d.Look = static_cast<uint8_t>(ClientRandom(3));
        d.Found = 0;
    }
}

int32_t Tmirv_FindDirtDollGame::CurrentStage() const {
    // Flags of earlier stages stay set, so the search has to run from the top down.
    for (int32_t s = Stages; s >= 1; --s)
        if (StageOn[size_t(s - 1)]) return s;
    return 1;
}

void Tmirv_FindDirtDollGame::MouseDown(const MiniGameMouse& m) {
    const int32_t stage = CurrentStage();
    if (ClicksOn) {
        for (int32_t i = 0; i < DollCount(stage); ++i) {
            Doll& d = Dolls[size_t(i)];
            if (!mirv::Holds(d.Box, m.x, m.y)) continue;
            // Moving the box away keeps another click on the same spot from counting this doll
            // twice. The break limits a click to one doll where boxes overlap.
            d.Box = {0, 0, 0, 0};
            d.Found = 1;
            ++FoundInStage;
            break;
        }
    }
    NextStage(stage);
}

void Tmirv_FindDirtDollGame::NextStage(int32_t stage) {
    if (FoundInStage != DollCount(stage)) return;
    const uint32_t now = FrameTick;
    if (stage == Stages) {
        Won = 1;
        // From here on StageStart holds the time of the win, which Draw measures WinShowMs from.
        StageStart = now;
        WinTimer = 1;
        return;
    }
    ClicksOn = 0;
    // The picture was decoded when the stage before began.
    if (nextReady_) std::swap(Background, nextBackground_);
    FoundInStage = 0;
    for (Doll& d : Dolls) d.Look = d.Found = 0;
    // The flags count from 0, so index stage belongs to the following stage: finishing stage 1
    // sets StageOn[1], and CurrentStage returns 2.
    StageOn[size_t(stage)] = 1;
    Intro = 1;
    StageStart = StageClock = now;
    PlaceDolls(stage + 1);
    PrepareBackground(stage + 2);
}

void Tmirv_FindDirtDollGame::DrawDolls(int32_t stage) {
    mirv::DrawWhole(80, 0, Background, false);
    for (int32_t i = 0; i < DollCount(stage); ++i) {
        const Doll& d = Dolls[size_t(i)];
        if (!d.Found) mirv::DrawWhole(d.Box.Left, d.Box.Top, DollPics[d.Look % 3]);
    }
}

void Tmirv_FindDirtDollGame::DrawHighlight(int32_t kind, int32_t x, int32_t y) {
    if (kind < 1 || kind > 4) return;
    const auto* scene = find<Tzor_SceneCtrl>();
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // The glow is skipped unless the player's own character is on the map that the scene shows.
    if (!scene || !own || scene->sceneNumber != own->mapNumber) return;
    DrawGlowAt(kind, false, x, y, GlowBlend::MaxDoubled);
}

void Tmirv_FindDirtDollGame::Draw() {
    const uint32_t now = FrameTick;
    if (Won) {
        MiniGameResult = 1;
        mirv::Text24(250, 250, "终 于 过 关 了!"_gbk);
        if (WinTimer && now - StageStart > WinShowMs) {
            mirv::SendTableLeave();
            // The host frees the game once this call has returned.
            GamesServicesSlot().Get().EndMiniGame();
        }
        return;
    }
    const int32_t stage = CurrentStage();
    const uint32_t e = now - StageClock;
    const uint32_t limit = TimeLimit(stage);
    DrawDolls(stage);
    if (Intro) {
        if (stage == 1) {
            mirv::Text24(240, 180, "游 戏 即 将 开 始 了!"_gbk);
        } else {
            mirv::Text24(240, 150, "眼睛累了吗? 休息一下吧!"_gbk);
            mirv::Text24(240, 180, "下 一 关 即 将 开 始 了"_gbk);
        }
        // The countdown runs from 9 to 0. Without the IntroMs test, the unsigned subtraction would
        // wrap at 10 s.
        if (now - StageStart < IntroMs) mirv::Text24(360, 250, std::to_string(9 - (now - StageStart) / 1000));
    }
    if (now - StageStart > IntroMs) {
        Intro = 0;
        ClicksOn = 1;
    }
    if (e > IntroMs && e < limit) {
        // In stage 1 this shows 39 - 10 = 29 just after the intro and 0 during the last second.
        mirv::Text24(380, 2, std::to_string(int64_t(limit / 1000 - 1) - int64_t(e / 1000)));
        mirv::Text16(550, 2, "还剩"_gbk + std::to_string(DollCount(stage) - FoundInStage) + "只小泥偶"_gbk);
    }
    if (e > limit) {
        // This must follow the intro check above, which turns clicking on again in each frame
        // after the intro.
        ClicksOn = 0;
        MiniGameResult = 0;
        mirv::Text24(250, 250, "找 泥 偶 失 败"_gbk);
        // Whole seconds alternate: after a 40 s limit the dolls show during second 40 and are
        // hidden during second 41.
        const bool shown = (e / 1000) % 2 == 0;
        for (int32_t i = 0; i < DollCount(stage); ++i) {
            const Doll& d = Dolls[size_t(i)];
            if (d.Found) continue;
            DrawHighlight(1, d.Box.Left, d.Box.Top);
            const Tzor_Mem8bit& pic = DollPics[d.Look % 3];
            if (shown && SceneFramePic.Loaded && pic.Loaded) SceneFramePic.DrawBrightness(d.Box.Left, d.Box.Top, pic, 1, true);
        }
        if (e > limit + FailShowMs) {
            mirv::SendTableLeave();
            GamesServicesSlot().Get().EndMiniGame();
        }
    }
}
