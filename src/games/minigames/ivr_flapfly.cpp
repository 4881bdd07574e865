/*
 * Runs a fly-stabbing game with three fixed stab spots. KeyDown judges a stab against the flies'
 * current positions, KeyUp arms the next one, and Update gives each fly a new course from time to
 * time. Draw moves the flies as well as painting them, so their speed follows the number of
 * drawings. It also counts down, sets the result and ends the game. Once ended_ is set, Draw and
 * KeyDown do nothing more.
 */
#include "games/minigames/ivr_flapfly.h"

#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "media/zor_file.h"
#include "media/zor_jil.h"
#include "media/zor_tpu_chin.h"
#include "world/games_services.h"

const MiniGameClass FlapFlyClass = MiniGameClassOf<Tivr_FlapFly>("Tivr_FlapFly");

namespace {

constexpr uint32_t StabGapMs = 500, PlayMs = 50'000, TurnMs = 1200, StabPoseMs = 200;
constexpr int32_t GameX = 74, GameY = 4;

// The wing frames of "FlyLR": left-facing first and second, right-facing first and second.
constexpr PicRect FlyFrames[2][2] = {{{0, 0, 44, 45}, {45, 0, 90, 45}}, {{91, 0, 134, 45}, {135, 0, 180, 45}}};

int32_t Jitter() { return static_cast<int32_t>(ClientRandom(8)); }

// Without the font object the text is left out and the game plays on.
void Text(bool big, int32_t x, int32_t y, std::string_view text, uint16_t colour, int32_t wrap) {
    auto* font = find<Tzor_Chinese>();
    if (!font) return;
    if (big) font->DrawText24ToPic(x, y, 1, colour, 0, wrap, 16, text, SceneFramePic, true);
    else font->DrawTextToPic(x, y, 1, colour, 0, wrap, 16, text, SceneFramePic, true);
}

// The 800 x 600 JPEG backdrop of this game (the frame's loader makes 640 x 480 pictures only).
void LoadBackdrop(Tzor_PlainPic& picture) try {
    Tzor_MrgFile file(Tivr_FlapFly::BackgroundArchive);
    const int32_t index = file.IndexOf("FlyBG");
    // A missing entry or unreadable JPEG returns before the picture gets its size, and Draw then
    // skips a backdrop that is not loaded.
    if (index < 0) return;
    file.SeekEntry(index, 0);
    TIJL_JpgToBmp jpeg;
    jpeg.OpenFromMrg(index, file);
    if (!jpeg.Loaded()) return;
    picture.SetSize(800, 600);
    jpeg.DecodeRect(picture, {0, 0, 800, 600});
} catch (const std::exception& e) {
    LogError(std::string("fly game background: ") + e.what());
}

}  // namespace

// A fly is its own sprite sheet, hence *this as the source; its position is moved from the game
// area to the screen.
void Tivr_Fly::DrawFrame(bool leftFacing, int32_t frame) {
    if (Loaded) SceneFramePic.DrawRect(X + GameX, Y + GameY, *this, FlyFrames[leftFacing ? 0 : 1][frame], true);
}

// Moves the fly by random amounts, turns it at the edges and draws it. Directions run 1 to 8 from
// down through right, up and left, so 3 is right and 7 is left.
void Tivr_Fly::Step(uint32_t now) {
    switch (Direction) {
    case 1: Y += Jitter(); break;
    case 2: X += Jitter(), Y += Jitter(); break;
    case 3: X += Jitter(); break;
    case 4: X += Jitter(), Y -= Jitter(); break;
    case 5: Y -= Jitter(); break;
    case 6: X -= Jitter(), Y -= Jitter(); break;
    case 7: X -= Jitter(); break;
    default: X -= Jitter(), Y += Jitter(); break;
    }
    // Goes three directions on, wrapping after 8: a fly heading left (7) leaves the edge down and
    // right (2). In a corner both tests apply and it turns twice.
    auto turn = [this] { Direction = ((Direction + 2) % 8) + 1; };
    if (X <= 10) X += 8, turn();
    if (Y <= 10) Y += 8, turn();
    if (X >= 600) X -= 8, turn();
    if (Y >= 150) Y -= 8, turn();
    // One wing beat: the first frame up to 50 ms, the second up to 99 ms, then a restart.
    const uint32_t beat = now - FlapAt;
    const bool leftFacing = Direction >= 5;
    if (beat <= 50) DrawFrame(leftFacing, 0);
    else if (beat < 100) DrawFrame(leftFacing, 1);
    else FlapAt = now;  // a new beat, not drawn in this frame
}

void Tivr_Fly::DrawStill() { DrawFrame(Direction >= 5, 0); }

// Falls 3 pixels a drawing until it is below the screen. The facing test is the reverse of the
// living fly's, so it flips when hit.
void Tivr_Fly::DrawFalling() {
    Y += 3;
    if (Y <= 699) DrawFrame(Direction <= 4, 0);
}

Tivr_FlapFly::Tivr_FlapFly(const MiniGameArgs&) {
    LoadBackdrop(Background);
    try {
        Tzor_MrgFile archive(SpriteArchive);
        dask::LoadSprite(archive, "FlyMan", StandPic);
        dask::LoadSprite(archive, "FlyManL", StabLeftPic);
        dask::LoadSprite(archive, "FlyManU", StabUpPic);
        dask::LoadSprite(archive, "FlyManR", StabRightPic);
        dask::LoadSprite(archive, "FlyHit", HitPic);
        dask::LoadSprite(archive, "FlyShow", CounterIcon);
        // Each fly loads its own copy of the sheet, because the fly object is the picture.
        for (Tivr_Fly& fly : Flies) dask::LoadSprite(archive, "FlyLR", fly);
    } catch (const std::exception& e) {
        // The flies still fly (unseen) and can be stabbed without their pictures.
        LogError(std::string("fly game pictures: ") + e.what());
    }
    // The sheets never change once loaded: keyed draws walk only their opaque runs.
    for (Tzor_Mem8bit* sheet : {&StandPic, &StabLeftPic, &StabUpPic, &StabRightPic, &HitPic, &CounterIcon})
        if (sheet->Loaded) sheet->MakeRunForm();
    for (Tivr_Fly& fly : Flies)
        if (fly.Loaded) fly.MakeRunForm();
    Reset();
}

// Puts the flies at random places and courses. Some may start beyond the edges; Step pushes those
// back 8 pixels a drawing.
void Tivr_FlapFly::Reset() {
    const uint32_t now = FrameTick;
    // Counting the start as a stab makes the first 500 ms ignore keys.
    StartedAt = LastStabAt = now;
    Pose = 0;
    Armed = true;
    for (Tivr_Fly& fly : Flies) {
        fly.Dead = false;
        fly.Hovering = false;
        fly.X = static_cast<int32_t>(ClientRandom(600)) - 11;
        fly.Y = static_cast<int32_t>(ClientRandom(150)) - 11;
        fly.Direction = static_cast<int32_t>(ClientRandom(8)) + 1;
        fly.TurnAt = fly.FlapAt = now;
    }
    FliesLeft = FlyCount;
    // The stab spots use the flies' game positions, without the screen offset.
    StabLeft = {75, 40, 113, 76};
    StabUp = {245, 7, 283, 43};
    StabRight = {475, 45, 513, 81};
}

void Tivr_FlapFly::Update(const MiniGamePointer&) {
    const uint32_t now = FrameTick;
    for (Tivr_Fly& fly : Flies) {
        if (now - fly.TurnAt <= TurnMs) continue;
        // Four outcomes: fly on, turn one direction either way with wrap between 8 and 1, or
        // hover. Dead flies take part too, but Draw tests Dead first, so only their facing can
        // change.
        switch (ClientRandom(4)) {
        case 0: fly.Hovering = false; break;
        case 1: fly.Hovering = false, fly.Direction = fly.Direction >= 8 ? 1 : fly.Direction + 1; break;
        case 2: fly.Hovering = false, fly.Direction = fly.Direction <= 1 ? 8 : fly.Direction - 1; break;
        default: fly.Hovering = true; break;
        }
        fly.TurnAt = now;
    }
}

void Tivr_FlapFly::KeyDown(uint16_t key, uint8_t) {
    const uint32_t now = FrameTick;
    // Keys count only while flies and time remain, more than 500 ms after the last stab and after
    // a release. Escape passes the same test.
    if (FliesLeft <= 0 || now - StartedAt >= PlayMs || now - LastStabAt <= StabGapMs || !Armed || ended_) return;
    if (key == VkEscape) {
        ended_ = true;
        // The host frees the game after this call: nothing of it is touched afterwards.
        GamesServicesSlot().Get().EndMiniGame();
        return;
    }
    const FlyRect* spot = nullptr;
    switch (key) {
    case VkLeft: Pose = 1, spot = &StabLeft; break;
    case VkUp: Pose = 2, spot = &StabUp; break;
    case VkRight: Pose = 3, spot = &StabRight; break;
    default: return;
    }
    // Cleared until KeyUp, so a held key that repeats gives one stab only.
    Armed = false;
    LastStabAt = now;
    // One stab kills every living fly in the spot. HitSpot is set only on a hit, so a miss shows
    // no hit picture.
    for (Tivr_Fly& fly : Flies) {
        if (fly.Dead || !fly.IsIn(*spot)) continue;
        HitSpot = Pose;
        fly.Dead = true;
        if (--FliesLeft == 0) AllDeadAt = now;
    }
}

void Tivr_FlapFly::KeyUp(uint16_t key, uint8_t) {
    // Only the key of the last stab arms the next one, which is why Pose keeps its value after the
    // stab picture is gone.
    if ((key == VkLeft && Pose == 1) || (key == VkUp && Pose == 2) || (key == VkRight && Pose == 3)) Armed = true;
}

void Tivr_FlapFly::Draw() {
    if (ended_) return;
    const uint32_t now = FrameTick;
    if (Background.Loaded) SceneFramePic.Draw(GameX, GameY, Background, false);
    const Tzor_Mem8bit* figure = &StandPic;
    // The stab figure shows for 200 ms, then the standing one returns although Pose is still set.
    if (Pose != 0 && now - LastStabAt < StabPoseMs) figure = Pose == 1 ? &StabLeftPic : Pose == 2 ? &StabUpPic : &StabRightPic;
    if (figure->Loaded) SceneFramePic.Draw(179, 29, *figure, true);
    if (HitSpot != 0) {
        // Indexed by HitSpot from 1 to 3; entry 0 is filler. The hit picture plays two frames of
        // 100 ms.
        static constexpr int32_t SpotX[4] = {0, 164, 339, 564}, SpotY[4] = {0, 59, 19, 64};
        const uint32_t since = now - LastStabAt;
        if (since >= 200) {
            HitSpot = 0;
        } else if (HitPic.Loaded) {
            const PicRect frame = since < 100 ? PicRect{0, 0, 37, 36} : PicRect{38, 0, 76, 36};
            SceneFramePic.DrawRect(SpotX[HitSpot], SpotY[HitSpot], HitPic, frame, true);
        }
    }
    for (Tivr_Fly& fly : Flies) {
        if (fly.Dead) fly.DrawFalling();
        else if (fly.Hovering) fly.DrawStill();
        else fly.Step(now);
    }
    if (CounterIcon.Loaded) SceneFramePic.Draw(74, 379, CounterIcon, true);
    Text(true, 149, 404, "* " + std::to_string(FlyCount - FliesLeft), 0xFFE0, 640);
    Text(false, 494, 434, "游戏说明：用←键、↑键、→键将头上乱飞的苍蝇全部刺死。。"_gbk, 0xFFE0, 220);
    // Signed, because it runs on below zero: 50 at the start, 0 after 50 s, when KeyDown also
    // stops taking stabs, and -5 after 55 s. The time-up line shows between those last two.
    const int32_t r = 50 - static_cast<int32_t>((now - StartedAt) / 1000);
    if (FliesLeft > 0) {
        if (r > 0) {
            Text(true, 79, 444, "剩余时间 : "_gbk + std::to_string(r), 0xFFE0, 640);
        } else if (r > -5) {
            Text(true, 79, 444, "时间到，苍蝇功修练失败!"_gbk, 0xF800, 640);
            MiniGameResult = 0;
        } else {
            // Set before the call, because the game must not be touched after it.
            ended_ = true;
            GamesServicesSlot().Get().EndMiniGame();
        }
        return;
    }
    // Reached once no fly is left, whatever the clock says, so a win stands even if the 50 s pass
    // meanwhile.
    Text(true, 79, 444, "苍蝇功修练成功!!"_gbk, 0xFFFF, 640);
    MiniGameResult = 1;
    // Whole seconds must exceed 5, so the success line stays for 6 s.
    if ((now - AllDeadAt) / 1000 > 5) {
        ended_ = true;
        GamesServicesSlot().Get().EndMiniGame();
    }
}
