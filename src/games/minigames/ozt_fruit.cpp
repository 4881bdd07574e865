/*
 * Lets items fall in fixed slots and walks a catcher to the last clicked spot to meet them. Update
 * drives four independent paces: falling, spawning, walking with catching, and the fading of the
 * catcher's mood. Dropped counts fruits as they spawn and decides the end, while Score changes
 * when something is caught. A slot becomes free again when its item is caught or lands.
 */
#include "games/minigames/ozt_fruit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/gbk.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "media/zor_tpu_chin.h"
#include "world/games_services.h"

const MiniGameClass FruitClass = MiniGameClassOf<CFruit>("CFruit");

CFruit::CFruit(const MiniGameArgs&) : Random(ClientRandom) {
    dask::LoadBackground(BackgroundArchive, "fruit", Background);
    dask::LoadSprite(SpriteArchive, "fruit", FruitPic);
}

MiniGameFacts CFruit::Facts() const {
    MiniGameFacts f;
    f.score = Score;
    return f;
}

void CFruit::MouseDown(const MiniGameMouse& m) {
    // This is the same range that Move keeps X in, so the catcher can get to each target it is
    // given.
    Catcher.TargetX = std::clamp(m.x, 140, 660);
    Catcher.TargetY = m.y;
}

void CFruit::Update(const MiniGamePointer&) {
    const uint32_t t = static_cast<uint32_t>(NowMs());
    if (t - FallAt > 90) {
        DropFruits();
        FallAt = t;
    }
    if (t - SpawnAt > 1400) {
        SpawnFruit();
        SpawnAt = t;
        // Tested right after the spawn, so the 60th fruit ends the game as it appears, and items
        // still in the air no longer count. Bad items don't raise Dropped: at 1400 ms a spawn the
        // game lasts at least about 84 s, and longer with each bad one.
        if (Dropped == FruitsPerGame) {
            MiniGameResult = Score;
            // The host frees the game after this call returns.
            GamesServicesSlot().Get().EndMiniGame();
            return;
        }
    }
    if (t - MoveAt > 120) {
        MoveAt = t;
        Catcher.Move();
        // Catching follows the step, so it uses the catcher's new place. Items fall 10 pixels per
        // 90 ms and are in reach at heights 390 to 420, so they don't normally slip through
        // between two checks.
        CatchFruits();
    }
    if (t - MoodAt > 100) {
        MoodAt = t;
        // A catch sets the timer to 0; it then counts 1, 2, and at 3 the mood ends, after roughly
        // 300 ms.
        if (Catcher.MoodTimer != -1 && ++Catcher.MoodTimer > 2) {
            Catcher.MoodTimer = -1;
            Catcher.Mood = -1;
        }
    }
}

void CFruit::SpawnFruit() {
    auto free = std::find_if(Fruits.begin(), Fruits.end(), [](const Fruit& f) { return f.State == -1; });
    // An item takes 47 steps of 90 ms to land, about 4.2 s, so around four are in the air at once
    // and the 20 slots leave ample room.
    if (free == Fruits.end()) return;
    free->X = static_cast<int32_t>(Random(540)) + 130;
    free->Y = 0;
    free->State = 1;
    free->Kind = static_cast<int32_t>(Random(6));
    if (free->Kind < BadKind) ++Dropped;
}

void CFruit::DropFruits() {
    for (Fruit& f : Fruits) {
        if (f.State != 1) continue;
        f.Y += 10;
        if (f.Y <= 460) continue;
        f.Y = 460;
        f.State = -1;
        // A bad item leaves no splash. The place of the last landed fruit stays stored, so its
        // splash remains until another fruit lands.
        if (InfoOf(f.Kind).Effect == -1) SplashX = f.X, SplashY = 460;
    }
}

void CFruit::CatchFruits() {
    for (Fruit& f : Fruits) {
        if (f.State != 1 || std::abs(f.X - Catcher.X) >= 20 || std::abs(f.Y - Catcher.Y) >= 20) continue;
        f.State = -1;
        if (InfoOf(f.Kind).Effect == 1) {
            Catcher.Mood = 1;
            // The loss of 5 stops at zero: a score of 3 becomes 0.
            Score = std::max(0, Score - 5);
        } else {
            ++Score;
            Catcher.Mood = 2;
        }
        Catcher.MoodTimer = 0;
    }
}

void CFruit::Role::SetState(int32_t state) {
    if (State == 1 && state == 2) Frame = 0;
    // Stopping clears Dir, which is why Move sets Dir before it calls this.
    if (State == 2 && state == 1) Frame = 0, Dir = 0;
    State = state;
}

void CFruit::Role::Move() {
    Dir = X < TargetX ? 1 : -1;
    // A walk of 15 pixels a step can't jump over the 19 pixels that count as arrival. From 400 to
    // 500 the catcher passes 490, still 10 short, and stops after reaching 505.
    SetState(std::abs(TargetX - X) < 10 ? 1 : 2);
    int32_t step = 0;
    if (State == 1) {
        Frame = 0;
    } else {
        step = Dir * 15;
        if (++Frame > 3) Frame = 0;
    }
    X = std::clamp(X + step, 140, 660);
}

PicRect CFruit::Role::FrameRect() const {
    if (State == 1) return {0, 300, 120, 410};
    // Walking right uses the row at 80 and walking left the one at 190, with four columns of 120:
    // frame 2 to the left is {240, 190, 360, 300}.
    const int32_t r = Dir == 1 ? 80 : Dir == -1 ? 190 : 0;
    return {Frame * 120, r, Frame * 120 + 120, r + 110};
}

void CFruit::Draw() {
    if (Background.Loaded) SceneFramePic.Draw(80, 0, Background, false);
    if (FruitPic.Loaded) {
        const PicRect cell = Catcher.FrameRect();
        const int32_t x = Catcher.X - 60, y = Catcher.Y - 55;
        if (Catcher.Mood == 1) SceneFramePic.DrawRectBrightness(x, y, FruitPic, 40, cell, true);
        else if (Catcher.Mood == 2) SceneFramePic.DrawRectBrightness(x, y, FruitPic, 128, cell, true);
        else SceneFramePic.DrawRect(x, y, FruitPic, cell, true);
        for (const Fruit& f : Fruits)
            if (f.State == 1) SceneFramePic.DrawRect(f.X - 20, f.Y - 20, FruitPic, {40 * f.Kind, 0, 40 * f.Kind + 40, 40}, true);
        // Zero stands for no splash yet; real ones have X of at least 130 and Y 460.
        if (SplashX != 0 && SplashY != 0) SceneFramePic.DrawRect(SplashX - 20, SplashY - 20, FruitPic, {0, 40, 40, 80}, true);
    }
    if (auto* font = find<Tzor_Chinese>())
        font->DrawText24ToPic(80, 0, 1, 0xFFE0, 0, 640, 24,
                              "分数="_gbk + std::to_string(Score) + "/" + std::to_string(Dropped), SceneFramePic, true);
}
