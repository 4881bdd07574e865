/*
 * Plays one round of a dice bet, with the mouse handler leaving requests that Draw acts on. Draw
 * starts the roll once both a choice and a throw are noted, counts the steps, picks random dice
 * and compares their parity with the choice. RollFrame is the position in the tumble, while
 * RollCount counts steps since the last press and decides whether a result may show. The first
 * result shown starts the countdown to End, which a leave request reaches at once.
 */
#include "games/minigames/mirv_oddevengame.h"

#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "games/minigames/mirv_table_end.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "world/games_services.h"

const MiniGameClass OddEvenGameClass = MiniGameClassOf<Tmirv_OddEvenGame>("Tmirv_OddEvenGame");

namespace {

// "100" .. "109", then "110" .. "112".
std::string RollFrameName(int32_t i) { return i < 10 ? "10" + std::to_string(i) : "1" + std::to_string(i); }

}  // namespace

Tmirv_OddEvenGame::Tmirv_OddEvenGame(const MiniGameArgs&) {
    const bool simplified = IsSimplifiedChinese(false);
    // One suffix serves the sprite names and the cached pictures alike: "Throw1" becomes "Throw1s"
    // on a simplified display.
    const std::string s = simplified ? "s" : "";
    mirv::LoadJpeg(BackgroundArchive, "BG2", Background, 800, 600);
    try {
        Tzor_MrgFile dice(DiceArchive);
        for (int32_t i = 0; i < 6; ++i) dask::LoadSprite(dice, std::to_string(i + 1), DieFaces[size_t(i)]);
        for (int32_t i = 0; i < RollSteps; ++i) dask::LoadSprite(dice, RollFrameName(i), RollFrames[size_t(i)]);
        dask::LoadSprite(dice, "Throw1" + s, ThrowUp);
        dask::LoadSprite(dice, "Throw2" + s, ThrowDown);
    } catch (const std::exception& e) {
        LogError(std::string("odd-or-even dice pictures: ") + e.what());
    }
    try {
        Tzor_MrgFile buttons(ButtonArchive);
        dask::LoadSprite(buttons, "Leavea" + s, LeaveUp);
        dask::LoadSprite(buttons, "Leaveb" + s, LeaveDown);
    } catch (const std::exception& e) {
        LogError(std::string("odd-or-even buttons: ") + e.what());
    }
    // Without the cache the four numbers keep their -1 and Draw skips these pictures, though the
    // odd and even areas still take clicks.
    if (const auto* pics = find<Tzor_CachePicDB>()) {
        OddOff = pics->FindPic("gbl001" + s);
        OddOn = pics->FindPic("gbl002" + s);
        EvenOff = pics->FindPic("gbl003" + s);
        EvenOn = pics->FindPic("gbl004" + s);
    }
}

void Tmirv_OddEvenGame::MouseDown(const MiniGameMouse& m) {
    // Any press hides a result shown: the count of steps since the last press starts again.
    RollCount = 0;
    if (m.button != 0) return;
    if (mirv::Holds(ThrowButton, m.x, m.y)) ThrowPressed = ThrowAsked = 1;
    if (mirv::Holds(LeaveButton, m.x, m.y)) LeavePressed = LeaveAsked = 1;
    // The choice stays open during the roll: Draw compares it when the dice lie still, so the last
    // one picked counts.
    if (mirv::Holds(OddButton, m.x, m.y)) {
        OddSelected = 1, EvenSelected = 0;
        Choice = 0;
        ChoiceMade = 1;
    }
    if (mirv::Holds(EvenButton, m.x, m.y)) {
        EvenSelected = 1, OddSelected = 0;
        Choice = 1;
        ChoiceMade = 1;
    }
}

void Tmirv_OddEvenGame::End() {
    mirv::SendTableLeave();
    // The host frees the game once this call has returned.
    GamesServicesSlot().Get().EndMiniGame();
}

void Tmirv_OddEvenGame::Draw() {
    const uint32_t now = FrameTick;
    mirv::DrawWhole(0, 0, Background, false);
    // These places repeat the corners of ThrowButton and LeaveButton, which MouseDown tests, so
    // picture and click area must move together.
    mirv::DrawWhole(200, 420, ThrowPressed ? ThrowDown : ThrowUp);
    mirv::DrawWhole(480, 420, LeavePressed ? LeaveDown : LeaveUp);
    if (auto* pics = find<Tzor_CachePicDB>(); pics && SceneFramePic.Loaded) {
        const int32_t odd = OddSelected ? OddOn : OddOff, even = EvenSelected ? EvenOn : EvenOff;
        if (odd >= 0) pics->DrawPicToPic(odd, SceneFramePic, 150, 80, true);
        if (even >= 0) pics->DrawPicToPic(even, SceneFramePic, 150, 150, true);
    }
    // A throw pressed before a choice is kept, and the roll starts in the first frame after odd or
    // even is picked too.
    if (ThrowAsked && ChoiceMade) Rolling = 1;
    if (Rolling) {
        Stopwatch.Mark();
        if (Stopwatch.HasElapsed(StepMs)) {
            ++RollFrame;
            ++RollCount;
            // RollFrame returns to 0 on the 13th step, about 2600 ms after the start. ThrowAsked
            // must be cleared here, or the test above would start the roll again in the next
            // frame.
            if (RollFrame == RollSteps) {
                RollFrame = 0;
                ThrowAsked = 0;
                // The values 0 to 5 index the faces 1 to 6. Leaving out 1 on both dice changes the
                // sum by 2 and keeps its parity: 2 and 5 show as 3 and 6, and both 7 and 9 are
                // odd.
                Die1 = static_cast<int32_t>(ClientRandom(6));
                Die2 = static_cast<int32_t>(ClientRandom(6));
            }
        }
    } else if (RollCount < RollSteps) {
        mirv::Text24(330, 90, "请选择单或双"_gbk);
    }
    // If a press comes after step 5, RollCount is 8 when RollFrame first returns to 0, so neither
    // branch draws and the tumble goes on. At the second return it is 21 and the dice rest.
    if (RollFrame >= 1 && RollFrame <= RollSteps - 1) {
        mirv::DrawWhole(300, 0, RollFrames[size_t(RollFrame)]);
    } else if (RollCount >= RollSteps) {
        // A press during the roll restarts the step count while the dice go on tumbling: they come to rest
        // at the first rest at least 13 steps after that press, rather than tumbling for ever.
        Rolling = 0;
        mirv::DrawWhole(390, 230, DieFaces[size_t(Die1)]);
        mirv::DrawWhole(420, 205, DieFaces[size_t(Die2)]);
        const bool won = IsEven() == Choice;
        MiniGameResult = won ? 1 : 0;
        mirv::Text24(330, 90, won ? "你赢了"_gbk : "你输了"_gbk);
        // The time is taken once, so later frames with the result do not push the end back.
        if (!EndPending) {
            EndPending = 1;
            EndStart = now;
        }
    }
    // Returning here keeps a frame in which both conditions hold from sending the leave message
    // twice.
    if (EndPending && now - EndStart > ShowMs) return End();
    if (LeaveAsked) return End();
}
