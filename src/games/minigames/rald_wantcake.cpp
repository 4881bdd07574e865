/*
 * Runs a guessing game on a grid of 24 boxes: MouseDown judges a click at once, and Draw handles
 * what depends on time. Draw first shows an introduction, and its end sets Accepting, without
 * which clicks are ignored. A win, the last try or the time limit sets State to 2; from then on
 * Draw asks EndDue, which tells the host to end the game after three seconds. Random serves both
 * the clicks and the flickering cakes.
 */
#include "games/minigames/rald_wantcake.h"

#include <chrono>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/nowms.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "world/games_services.h"

const MiniGameClass WantCakeClass = MiniGameClassOf<TRALD_WantCake>("TRALD_WantCake");

namespace {

// The stopwatches read the client's one millisecond clock, like everything else that times a frame.
RALDTime::Clock ClientClock() {
    return [] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(NowMs())); };
}

uint32_t Now() { return static_cast<uint32_t>(NowMs()); }

void Text24(int32_t x, int32_t y, uint16_t colour, const std::string& text, int32_t width = 200) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawText24ToPic(x, y, 1, colour, 0, width, 30, text, SceneFramePic, true);
}

void DrawSprite(const Tzor_Mem8bit& sprite, int32_t x, int32_t y) {
    if (sprite.Loaded) SceneFramePic.Draw(x, y, sprite, true);
}

}  // namespace

TRALD_WantCake::TRALD_WantCake(const MiniGameArgs&)
    : Random(ClientRandom), FlashTimer(ClientClock()), IntroTimer(ClientClock()), TokenTimer(ClientClock()),
      EndTimer(ClientClock()) {
    dask::LoadBackground(BackgroundArchive, "cakebg", Background);
    try {
        Tzor_MrgFile archive(SpriteArchive);
        for (size_t i = 0; i < CakeSprites.size(); ++i) dask::LoadSprite(archive, "cake" + std::to_string(i + 1), CakeSprites[i]);
        dask::LoadSprite(archive, "cakeopen", OpenSprite);
        dask::LoadSprite(archive, "miss", MissSprite);
        dask::LoadSprite(archive, "start", StartSprite);
        dask::LoadSprite(archive, IsSimplifiedChinese(false) ? "tokenGB" : "token", TokenSprite);
    } catch (const std::exception& e) {
        // The boxes still take clicks and judge them without the pictures.
        LogError(std::string("find-the-cake pictures: ") + e.what());
    }
    StartTick = Now();
    for (int32_t column = 0; column < 6; ++column)
        for (int32_t row = 0; row < 4; ++row)
            HitBoxes[size_t(4 * column + row)] = {135 + 100 * column, 85 + 100 * row, 200 + 100 * column, 130 + 100 * row};
}

int32_t TRALD_WantCake::BoxAt(int32_t x, int32_t y) const {
    for (int32_t n = 1; n <= Boxes; ++n) {
        const Box& b = HitBoxes[size_t(n - 1)];
        if (x >= b.Left && x < b.Right && y >= b.Top && y < b.Bottom) return n;
    }
    return 0;
}

bool TRALD_WantCake::TokenTest(int32_t n) {
    // No box holds the token in advance; each click draws anew, so a box that lost may win later.
    // With even draws each factor that fits has a chance of 1 in 5: box 12 wins by 3 * 4 or 4 * 3,
    // 9 times in 25, while 7 is no such product and cannot win.
    for (int32_t factor = 1; factor <= 4; ++factor)
        if (n == factor * (static_cast<int32_t>(Random(5)) + 1)) return true;
    return false;
}

void TRALD_WantCake::MouseDown(const MiniGameMouse& m) {
    if (!Accepting || State == 2 || m.button != 0) return;
    const int32_t n = BoxAt(m.x, m.y);
    if (n == 0) return;
    ShowFlash = FlashActive = true;
    // The last try first records a loss, and the token test below must follow it so that this
    // click can still win and overwrite the result.
    if (TriesLeft > 0 && --TriesLeft == 0) {
        MiniGameResult = 0;
        State = 2;
    }
    if (TokenTest(n)) {
        Found = true;
        MiniGameResult = 1;
        State = 2;
    }
}

int32_t TRALD_WantCake::SecondsSinceStart() const { return static_cast<int32_t>((Now() - StartTick) / 1000); }

// A true result means the host has been told to end the game, so Draw must return at once without
// using its members.
bool TRALD_WantCake::EndDue() {
    EndTimer.MarkStart();
    if (!EndTimer.HasElapsed(3000)) return false;
    // The host frees the game after this call returns: nothing of it is touched afterwards.
    GamesServicesSlot().Get().EndMiniGame();
    return true;
}

void TRALD_WantCake::Draw() {
    if (State == 2) {
        Ending = true;
        if (EndDue()) return;
    }
    DrawCakes();
    if (Ending) Text24(351, 25, 2016, "游戏即将结束"_gbk);
    // Both sides are widened to signed 64 bits so that an overrun goes negative; 500 ms past the
    // limit gives -500 instead of a huge unsigned value.
    const int64_t remaining = int64_t{TimeLimit} * 1000 - int64_t{Now() - StartTick};
    if (InIntro) {
        DrawIntro();
    } else {
        // The limit counts from construction, so the introduction uses up part of it, but running
        // out is judged only once the introduction is over.
        if (remaining <= 0) {
            State = 2;
            Text24(351, 25, 2016, "游戏即将结束"_gbk);
            if (EndDue()) return;
        }
        if (State == 0) {
            Text24(591, 25, 0xFFE0, "剩余时间:"_gbk + std::to_string(TimeLimit - SecondsSinceStart()));
            Text24(351, 25, 2016, "剩余次数:"_gbk + std::to_string(TriesLeft));
        }
    }
    if (ShowFlash) DrawMissFlash();
    if (Found) DrawFound();
}

void TRALD_WantCake::DrawCakes() {
    if (Background.Loaded) SceneFramePic.Draw(100, 0, Background, false);
    if (++KindCounter > 6) KindCounter = 1;
    for (int32_t column = 0; column < 6; ++column)
        for (int32_t row = 0; row < 4; ++row) {
            // The counter runs 1 to 6 and bounds the draw, so the kind is 1 for counters 1 and 2
            // and at most 5 for counter 6. Kinds are redrawn on each Draw and say nothing about
            // which box wins. These 24 draws also advance the source that TokenTest uses.
            int32_t kind = static_cast<int32_t>(Random(static_cast<uint32_t>(KindCounter)));
            if (kind == 0) kind = 1;
            DrawSprite(CakeSprites[size_t(kind - 1)], 10 + 100 * column, -50 + 100 * row);
        }
}

void TRALD_WantCake::DrawIntro() {
    IntroTimer.MarkStart();
    DrawSprite(OpenSprite, 300, 160);
    Text24(361, 20, 0xF800, "找烧饼:"_gbk);
    Text24(271, 50, 31, "玩家需于 20 秒内找到"_gbk, 260);
    if (TokenTimer.HasElapsed(3000)) TokenShown = false;
    if (TokenShown) DrawSprite(TokenSprite, 380, 100);
    else DrawSprite(StartSprite, 280, 220);
    Text24(591, 25, 0xFFE0, "倒数开始:"_gbk + std::to_string(TimeLimit - SecondsSinceStart() - 100));
    if (IntroTimer.HasElapsed(5000)) {
        InIntro = false;
        Accepting = true;
    }
}

void TRALD_WantCake::DrawMissFlash() {
    FlashTimer.MarkStart();
    if (!FlashActive) return;
    DrawSprite(OpenSprite, 300, 160);
    DrawSprite(MissSprite, 300, 200);
    // Both flags drop together, so the next box clicked can start the flash again.
    if (FlashTimer.HasElapsed(400)) FlashActive = ShowFlash = false;
}

void TRALD_WantCake::DrawFound() {
    DrawSprite(OpenSprite, 300, 160);
    DrawSprite(TokenSprite, 380, 100);
    Text24(351, 55, 0xFFE0, "找到了玄铁令"_gbk);
}
