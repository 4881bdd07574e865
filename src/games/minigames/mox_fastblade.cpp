/*
 * Runs the duel as a set of flags and tick stamps that Update, Draw and KeyDown share. A bout goes
 * from Shuffling to Watching, then to a strike by one side, then to Bleeding and BoutOver, after
 * which Update either resets the flags for the next bout or starts the ending. Draw is part of
 * this logic: it opens the keyboard for the next key, counts the shown time down and starts the
 * blood timer, so a bout can't finish without being drawn.
 */
#include "games/minigames/mox_fastblade.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "media/zor_file.h"
#include "world/games_services.h"

const MiniGameClass FastBladeClass = MiniGameClassOf<TMox_FastBlade>("TMox_FastBlade");

namespace {

constexpr int32_t ArrowSize = 50;
constexpr int32_t BoxStep = 71;
constexpr uint32_t ShuffleStepMs = 60, ShuffleMs = 4000, InputMs = 3000, BlowMs = 250, BloodMs = 1000,
                   EndMs = 3000, CountdownStepMs = 80;
constexpr float CountdownStep = 0.0938f;

// The order must match the Sprite enum, since the constructor loads name i into Sprites[i].
constexpr const char* SpriteNames[TMox_FastBlade::SpriteCount] = {
    "QKLeft", "QKRight", "QKPStop", "QKPAtck1", "QKPAtck2", "QKPDefe", "QKNStop", "QKNAtck1",
    "QKNAtck2", "QKNDefe", "QKBarr",  "QKOarr",  "QKInBG",  "QKIN",     "QKBlood"};

// Cells lie side by side in one row: index 2 with a size of 50 x 50 gives {100, 0, 150, 50}.
PicRect Cell(int32_t index, int32_t width, int32_t height) { return {index * width, 0, (index + 1) * width, height}; }

}  // namespace

TMox_FastBlade::TMox_FastBlade(const MiniGameArgs&) {
    dask::LoadBackground(BackgroundArchive, "QKBG", Background);
    try {
        Tzor_MrgFile archive(SpriteArchive);
        for (int32_t i = 0; i < SpriteCount; ++i) dask::LoadSprite(archive, SpriteNames[i], Sprites[size_t(i)]);
    } catch (const std::exception& e) {
        // The duel still runs (and can be won) without its pictures.
        LogError(std::string("quick-blade duel pictures: ") + e.what());
    }
    ShuffleTick = BoutTick = OpponentTick = FrameTick;
    NewSequence();
}

void TMox_FastBlade::NewSequence() {
    // Once the duel is decided the arrows stay as they are and no new shuffle begins.
    if (Wins != WinsNeeded && Lives != 0) {
        for (uint8_t& a : Arrows) a = static_cast<uint8_t>(ClientRandom(4));
        Shuffling = true;
    } else {
        Shuffling = false;
    }
}

void TMox_FastBlade::Update(const MiniGamePointer&) {
    const uint32_t now = FrameTick;
    if (Shuffling) {
        if (now - ShuffleTick > ShuffleStepMs) {
            // All arrows advance together and 3 wraps to 0, so the values stay valid both as cell
            // numbers and as the codes KeyDown compares with.
            for (uint8_t& a : Arrows) a = static_cast<uint8_t>((a + 1) % 4);
            ShuffleTick = now;
        }
        // The input time starts only when the shuffle stops.
        InputTick = now;
        Watching = true;
        CountdownTick = now;
    }
    // The shuffle is stopped by BoutTick, which the reset below sets again for the next bout.
    // Later expiries within the same bout change nothing, as Shuffling is already false.
    if (now - BoutTick > ShuffleMs) {
        Shuffling = false;
        BoutTick = now;
    }
    if (OpponentStrikes) RunTimers(1);
    if (PlayerStrikes) RunTimers(2);
    if (Watching) {
        RunTimers(3);
        if (!Shuffling) InputShown = true;
    }
    // This must follow the Watching block, which may set InputShown in the same update in which
    // timer 3 reports the time as up; here it is cleared again before Draw sees it.
    if (TimeUp) {
        OpponentStrikes = true;
        InputShown = HasInput = AcceptKeys = false;
        --Lives;
        OpponentTick = now;
        TimeUp = false;
    }
    if (Bleeding) RunTimers(4);
    if (BoutOver) {
        if (Wins >= WinsNeeded || Lives <= 0) {
            Outcome = Wins >= WinsNeeded ? 1 : 2;
            MiniGameResult = Outcome == 1 ? 1 : 0;
            Ending = true;
            OpponentStrikes = PlayerStrikes = false;
            Shuffling = false;
            // BoutOver stays true once the duel is decided, so this branch runs on each later
            // update. Without the flag EndTime would move along with the clock and the ending
            // would never expire.
            if (!endRecorded_) {
                EndTime = now;
                endRecorded_ = true;
            }
        } else {
            NewSequence();
            Shuffling = true;
            // Clearing Watching is harmless here, because the shuffle sets it again on the next
            // update together with a fresh InputTick.
            InputShown = OpponentStrikes = AcceptKeys = PlayerStrikes = PlayerBlow = BoutOver = Watching = false;
            BoutTick = OpponentTick = now;
            InputPos = 0;
            AnimSteps = 0;
            Countdown = 3.0f;
        }
    }
    if (Ending) RunTimers(5);
}

void TMox_FastBlade::Attack(bool& strikes, bool& blow, uint32_t& tick) {
    const uint32_t now = FrameTick;
    // Every 250 ms the attack switches between wind-up and blow, and AnimSteps counts the
    // switches. Blows begin at steps 1, 3 and 5 and end at 2, 4 and 6. The end of a blow clears
    // strikes, which the check below restores at 2 and 4, so the attack stops for good at 6.
    if (blow) {
        if (now - tick > BlowMs) {
            strikes = false;
            blow = false;
            ++AnimSteps;
            tick = now;
        }
    } else if (now - tick > BlowMs) {
        blow = true;
        tick = now;
        ++AnimSteps;
    }
    // Between the three blows the attack goes on without its blow picture.
    if (AnimSteps == 2 || AnimSteps == 4) {
        blow = false;
        strikes = true;
    }
}

void TMox_FastBlade::RunTimers(int32_t which) {
    const uint32_t now = FrameTick;
    switch (which) {
    case 1: Attack(OpponentStrikes, OpponentBlow, OpponentTick); break;
    case 2: Attack(PlayerStrikes, PlayerBlow, PlayerTick); break;
    case 3:
        // While the arrows shuffle, Update keeps InputTick at the current time, so this can't
        // expire before they stand still.
        if (now - InputTick > InputMs) {
            AcceptKeys = false;
            TimeUp = true;
            Watching = false;
        }
        break;
    case 4:
        if (now - BloodTick > BloodMs) {
            BoutOver = true;
            Bleeding = false;
        }
        break;
    case 5:
        // The host frees the game after this call: nothing of it is touched afterwards.
        if (now - EndTime > EndMs) GamesServicesSlot().Get().EndMiniGame();
        break;
    default: break;
    }
}

void TMox_FastBlade::KeyDown(uint16_t key, uint8_t) {
    // AcceptKeys is raised by Draw and dropped by each correct key, so at most one key counts per
    // drawing. The position test keeps Entered and Arrows within their eight places.
    if (!AcceptKeys || InputPos > SequenceLength - 1) return;
    int32_t arrow = -1;
    switch (key) {
    case 38: arrow = 0; break;
    case 40: arrow = 1; break;
    case 37: arrow = 2; break;
    case 39: arrow = 3; break;
    // Other keys are ignored and cost no life.
    default: return;
    }
    if (Arrows[size_t(InputPos)] == arrow) {
        Entered[size_t(InputPos)] = static_cast<uint8_t>(arrow);
        ++InputPos;
        HasInput = true;
        AcceptKeys = false;  // the next key only after the next drawing
        if (InputPos == SequenceLength) {
            // Dropping Watching stops the input timer, which would otherwise also take a life
            // during the player's attack.
            Watching = AcceptKeys = OpponentStrikes = InputShown = HasInput = false;
            PlayerStrikes = true;
            ++Wins;
        }
        return;
    }
    // As above, the input timer must stop, or this bout would cost a second life when the time
    // runs out.
    Watching = OpponentBlow = AcceptKeys = InputShown = HasInput = false;
    OpponentStrikes = true;
    --Lives;
    OpponentTick = FrameTick;
}

void TMox_FastBlade::DrawSprite(Sprite which, int32_t x, int32_t y) {
    const Tzor_Mem8bit& s = Sprites[size_t(which)];
    if (s.Loaded) SceneFramePic.Draw(x, y, s, true);
}

void TMox_FastBlade::DrawSpriteRect(Sprite which, int32_t x, int32_t y, const PicRect& rect) {
    const Tzor_Mem8bit& s = Sprites[size_t(which)];
    if (!s.Loaded || rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
    SceneFramePic.DrawRect(x, y, s, rect, true);
}

void TMox_FastBlade::DrawOpponentBar() {
    // The bar shrinks from its left end while its right end stays at 354. After 2 wins cut is 108,
    // so columns 108 to 269 are drawn from x 193. After 5 wins cut is 270, beyond the right edge,
    // and DrawSpriteRect draws nothing.
    const int32_t cut = 54 * std::clamp(Wins, 0, WinsNeeded);
    DrawSpriteRect(Left, 85 + cut, 29, {cut, 0, 269, 18});
}

void TMox_FastBlade::DrawPlayerBar() { DrawSpriteRect(Right, 430, 29, {0, 0, 54 * std::clamp(Lives, 0, MaxLives), 18}); }

void TMox_FastBlade::DrawBlood(int32_t x, int32_t y) {
    for (int32_t i = 0; i < 3; ++i) DrawSpriteRect(Blood, x, y, Cell(i, 188, 204));
    // Each drawing of a blow restarts the blood time. The gaps of 250 ms between blows are shorter
    // than BloodMs, so the bout ends about a second after the last blow was drawn.
    Bleeding = true;
    BloodTick = FrameTick;
}

void TMox_FastBlade::Draw() {
    const uint32_t now = FrameTick;
    if (Background.Loaded) SceneFramePic.Draw(dask::AreaLeft, dask::AreaTop, Background, false);
    DrawOpponentBar();
    DrawPlayerBar();
    if (InputShown) {
        DrawSprite(InBG, 128, 141);
        DrawSpriteRect(In, 128, 141, Cell(1, ArrowSize, ArrowSize));
        AcceptKeys = true;
        // This number is for show; the real limit is InputMs in timer 3. 32 steps of 0.0938 bring
        // it from 3.0 to about zero.
        if (now - CountdownTick > CountdownStepMs) {
            Countdown -= CountdownStep;
            CountdownTick = now;
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(Countdown));
        dask::DrawText24(SceneFramePic, 364, 204, text, 0xFFE0, 0xF800);
    }
    if (HasInput) {
        for (int32_t i = 0; i < InputPos; ++i) {
            DrawSpriteRect(OArr, 128 + BoxStep * i, 141, Cell(Entered[size_t(i)], ArrowSize, ArrowSize));
            DrawSpriteRect(In, 128 + BoxStep * i, 141, Cell(0, ArrowSize, ArrowSize));
        }
        // The marker moves to the box after the last correct key: with InputPos 3 it stands at 199
        // + 142 = 341, the fourth box. After the eighth key there is no next box.
        if (InputPos > 0 && InputPos < SequenceLength)
            DrawSpriteRect(In, 199 + BoxStep * (InputPos - 1), 141, Cell(1, ArrowSize, ArrowSize));
    }
    for (int32_t i = 0; i < SequenceLength; ++i)
        DrawSpriteRect(BArr, 128 + BoxStep * i, 73, Cell(Arrows[size_t(i)], ArrowSize, ArrowSize));
    // The P pictures on the left are the opponent and the N pictures on the right the player, so
    // this blow puts the blood on the right.
    if (OpponentStrikes) {
        if (OpponentBlow) {
            DrawSprite(PAtck2, 114, 149);
            DrawSprite(NDefe, 264, 189);
            DrawPlayerBar();
            DrawBlood(404, 194);
        } else {
            DrawSprite(PAtck1, 124, 149);
        }
    }
    if (PlayerStrikes) {
        if (PlayerBlow) {
            DrawSprite(NAtck2, 264, 189);
            DrawSprite(PDefe, 124, 149);
            DrawOpponentBar();
            DrawBlood(194, 204);
        } else {
            DrawSprite(NAtck1, 264, 189);
        }
    }
    // A fighter stands at rest while it neither attacks nor takes a blow; otherwise the resting
    // pose would be drawn over the attack or defence picture.
    if (!PlayerBlow && !OpponentStrikes) DrawSprite(PStop, 124, 149);
    if (!PlayerStrikes && !OpponentBlow) DrawSprite(NStop, 264, 189);
    if (Outcome == 1) dask::DrawText24(SceneFramePic, 364, 204, "Winer!", 31, 0xF800);
    else if (Outcome == 2) dask::DrawText24(SceneFramePic, 364, 204, "Loser!", 31, 0xF800);
}
