/*
 * Runs a timed reaction game in which clicks set flags and the per-frame Draw does the rest.
 * MouseDown starts the play, opens a swing or a jump and books a kill; Draw steps the assassin
 * through five places, moves weapon and swordsman, and settles win or loss. Step and Struck tell
 * MouseDown when a cut counts; Hurt tells Draw that a blow is under way, and a landing jump clears
 * it. Inside Draw the assassin must come before the swordsman and the swordsman before the Hurt
 * test, or a landing would not cancel that frame's blow.
 */
#include "games/minigames/mirv_killassassin.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/random.h"
#include "games/minigames/dask_event.h"
#include "games/minigames/dask_frame.h"
#include "games/minigames/mirv_table_end.h"
#include "media/zor_file.h"
#include "world/games_services.h"

const MiniGameClass KillAssassinClass = MiniGameClassOf<Tmirv_KillAssassin>("Tmirv_KillAssassin");

namespace {

constexpr PicRect BloodCell0{0, 0, 144, 94}, BloodCell1{144, 0, 288, 94};
constexpr uint32_t RoadMs = 60, RunMs = 130, BleedMs = 200, WeaponStepMs = 100, WeaponFlightMs = 500,
                   RiseMs = 20, FallMs = 260, StrikeBlowMs = 20, BlowLandsMs = 300, SwingMs = 500;
// A jump climbs from 217 by 200 a step down to -2783 (15 steps), then comes back by 1000 a step:
// -1783, -783, 217, which is exactly GroundY. At 20 ms and 260 ms a step he is airborne for at
// least 1080 ms, a little longer than the 1000 ms of a strike phase.
constexpr int32_t GroundY = 217, RiseStep = 200, TopY = GroundY - 15 * RiseStep, FallStep = 1000;
constexpr int32_t WeaponStartX = 292, WeaponStartY = 255;
// Where the blood of a cut assassin shows, from his picture's place.
constexpr int32_t BloodShift[3][2] = {{300, 0}, {250, 25}, {200, 25}};
constexpr char KindLetter[3] = {'a', 'b', 'c'};

// The hit box is worked out from the fifth place, since an assassin can be cut only after reaching
// it. The first kind stands at 170, 160 with a cell of 421 by 215, so the box runs from 415, 200
// to 546, 315.
void SetKind(Tmirv_KillAssassin::AssassinKind& k, std::array<std::array<int32_t, 2>, 5> places, int32_t w,
             int32_t h, bool cuttable) {
    k.places = places;
    k.cellWidth = w;
    k.cellHeight = h;
    k.cuttable = cuttable;
    const int32_t fx = places[4][0], fy = places[4][1];
    // The body of a swordsman is a smaller box inside his picture than that of a thrower.
    k.hitBox = cuttable ? PicRect{fx + 245, fy + 40, fx + w - 45, fy + h - 60}
                        : PicRect{fx + 60, fy + 80, fx + w - 60, fy + h - 60};
}

}  // namespace

Tmirv_KillAssassin::Tmirv_KillAssassin(const MiniGameArgs& args) : MiniGameId(args.id) {
    // The index into Kinds also picks the letter in KindLetter and the row in BloodShift, so these
    // tables must keep one order.
    SetKind(Kinds[0], {{{280, 80}, {380, 110}, {280, 140}, {340, 160}, {170, 160}}}, 421, 215, true);
    SetKind(Kinds[1], {{{380, 80}, {300, 110}, {380, 140}, {360, 170}, {290, 225}}}, 404, 266, true);
    SetKind(Kinds[2], {{{340, 80}, {420, 110}, {340, 140}, {410, 170}, {425, 175}}}, 323, 264, false);
    try {
        Tzor_MrgFile backgrounds(BackgroundArchive);
        mirv::LoadJpeg(backgrounds, "KABG", Background, 800, 600);
        for (int32_t i = 0; i < 3; ++i)
            mirv::LoadJpeg(backgrounds, "BGMove" + std::to_string(i + 1), RoadPics[size_t(i)], 800, 600);
    } catch (const std::exception& e) {
        LogError(std::string("assassin backgrounds: ") + e.what());
    }
    // A second try block keeps the archives apart: a failure with the backgrounds does not stop
    // the sprites from loading.
    try {
        Tzor_MrgFile sprites(SpriteArchive);
        for (int32_t i = 0; i < 5; ++i) dask::LoadSprite(sprites, "Killer" + std::to_string(i + 1), KillerPics[size_t(i)]);
        for (int32_t k = 0; k < 3; ++k)
            for (int32_t i = 0; i < 5; ++i)
                dask::LoadSprite(sprites, std::string("Ass") + KindLetter[k] + std::to_string(i + 1),
                                 Kinds[size_t(k)].pictures[size_t(i)]);
        dask::LoadSprite(sprites, "HideW", WeaponPic);
        dask::LoadSprite(sprites, "Blooding", BloodPic);
    } catch (const std::exception& e) {
        // The game still runs (and can be won) without its pictures.
        LogError(std::string("assassin pictures: ") + e.what());
    }
    Kind = static_cast<uint8_t>(ClientRandom(3));
}

// The press that starts the game is also handled as a swing or jump, but is not counted, so the
// first assassin still has his own press left.
void Tmirv_KillAssassin::MouseDown(const MiniGameMouse& m) {
    if (Started) {
        // After the starting press only the first press per assassin counts.
        ClickCount = static_cast<uint8_t>(std::min(ClickCount + 1, 255));
        // The count stops at 255 instead of wrapping to 0, after which another press on the same
        // assassin would pass as the first. Draw sets it back to 0 for the next assassin.
        if (ClickCount > 1) return;
    }
    Started = 1;
    if (Over) return;
    const uint32_t now = FrameTick;
    // Neither a swing nor a jump can begin while a blow is under way, so a jump has to be started
    // before the strike phase.
    if (!Hurt) {
        Swinging = 1;
        SwingTime = now;
        if (mirv::Holds(PlayerBox, m.x, m.y)) {
            JumpClock.Mark();
            Jumping = 1;
        }
    }
    const AssassinKind& kind = Kinds[Kind];
    // A cut counts between arrival and blow, while Step is 5 and Struck still 0. Done makes Draw
    // stop showing him, so he never gets to the strike phase.
    if (Step == 5 && !Struck && kind.cuttable && mirv::Holds(kind.hitBox, m.x, m.y)) {
        ++Kills;
        Done = 1;
        DoneTime = now;
        Bleeding = 1;
        BloodClock.Mark();
    }
}

// Draw calls this while the assassin is not Done and the game not Over. He starts at place 1,
// moves on after 300 ms at a time and reaches place 5 about 1200 ms later. From then on the time
// since arrival decides: up to 500 ms he can be cut, up to 1500 ms he strikes, after that he
// leaves.
void Tmirv_KillAssassin::DrawAssassin(uint32_t now) {
    AssassinKind& kind = Kinds[Kind];
    // ArrivalTime is rewritten during the approach and freezes in the frame that brings Step to 5,
    // because Arrived is set further down in that same call.
    if (!Arrived) {
        ArrivalTime = now;
        StepClock.Mark();
        if (StepClock.HasElapsed(StepMs)) ++Step;
    }
    if (Step >= 5) {
        Step = 5;
        Arrived = 1;
        const auto [x, y] = kind.places[4];
        if (now - ArrivalTime > StayMs) {
            Done = 1;
            DoneTime = now;
        } else if (now - ArrivalTime <= CutWindowMs) {
            mirv::DrawCell(x, y, kind.pictures[4], {0, 0, kind.cellWidth, kind.cellHeight});
        } else {
            // The strike phase: the blow is being dealt every frame until he leaves.
            mirv::DrawCell(x, y, kind.pictures[4], {kind.cellWidth, 0, 2 * kind.cellWidth, kind.cellHeight});
            // Struck closes the time for a cut. Hurt is set anew in each frame of this phase, so a
            // jump that lands before he leaves is followed by another blow.
            Struck = 1;
            Hurt = 1;
            StrikeClock.Mark();
            if (!kind.cuttable) {
                WeaponClock.Mark();
                WeaponFlying = 1;
            }
        }
        return;
    }
    // A newly set up assassin has Step 0, which would make the index below -1.
    if (Step == 0) Step = 1;
    const auto [x, y] = kind.places[size_t(Step - 1)];
    mirv::DrawWhole(x, y, kind.pictures[size_t(Step - 1)]);
}

// The first state that holds draws and returns, so a jump hides a swing and a swing hides the run.
// A click on the swordsman sets both flags; the swing then expires after the landing.
void Tmirv_KillAssassin::DrawSwordsman(uint32_t now) {
    if (Jumping) {
        mirv::DrawWhole(PlayerX, PlayerY, KillerPics[1]);
        JumpClock.Mark();
        if (!Descending) {
            if (JumpClock.HasElapsed(RiseMs)) {
                PlayerY -= RiseStep;
                if (PlayerY <= TopY) Descending = 1;
            }
        } else if (JumpClock.HasElapsed(FallMs)) {
            PlayerY += FallStep;
            if (PlayerY >= GroundY) {
                PlayerY = GroundY;
                Jumping = Descending = Hurt = 0;
            }
        }
        return;
    }
    if (Swinging) {
        // The swing picture follows the kind of assassin, and its offset from PlayerY goes with
        // its height: -250 for 478, -80 for 350, +45 for 228.
        switch (Kind) {
        case 0: mirv::DrawCell(PlayerX, PlayerY - 250, KillerPics[2], {488, 0, 976, 478}); break;
        case 1: mirv::DrawCell(PlayerX, PlayerY + 45, KillerPics[4], {618, 0, 1236, 228}); break;
        default: mirv::DrawCell(PlayerX, PlayerY - 80, KillerPics[3], {588, 0, 1176, 350}); break;
        }
        if (now - SwingTime > SwingMs) Swinging = 0;
        return;
    }
    RunClock.Mark();
    const bool stride = RunClock.HasElapsed(RunMs);
    mirv::DrawCell(PlayerX, PlayerY, KillerPics[0], stride ? PicRect{0, 0, 264, 265} : PicRect{264, 0, 528, 265});
}

// Game 61 offers its result to the event first; the table leave is sent if that call returns
// false, and for other ids at once.
void Tmirv_KillAssassin::Report() {
    const bool won = !Failed;
    if (MiniGameId == 61 && QueueEventGameResult(won)) return;
    mirv::SendTableLeave();
}

void Tmirv_KillAssassin::Draw() {
    const uint32_t now = FrameTick;
    mirv::DrawWhole(80, 0, Background, false);
    if (!Started) {
        mirv::Text16(240, 200,
                     "奔跑的路上会有数量众多的刺客过来袭击，要看准时机挥剑攻击才可以打倒刺客，遇到射暗器的刺客，点选自己则可以跳跃闪开"_gbk,
                     330, 0xFFE0);
        mirv::Text16(280, 330, "请点选滑鼠开始游戏……"_gbk, 200, 0xF81F);
        // StartTime moves along until the first press, so reading the instructions costs no play
        // time.
        StartTime = now;
        ClickCount = 0;
        return;
    }
    RoadClock.Mark();
    if (RoadClock.HasElapsed(RoadMs)) RoadFrame = static_cast<uint8_t>((RoadFrame + 1) % 3);
    mirv::DrawWhole(80, 259, RoadPics[RoadFrame], false);

    if (BloodClock.HasElapsed(BleedMs)) Bleeding = 0;
    if (Bleeding) {
        // Step keeps its value for 1000 ms after a kill, so the 200 ms of blood stay where he was
        // cut. The clamp keeps the index within 0 to 4 even if Step is 0.
        const AssassinKind& kind = Kinds[Kind];
        const auto [x, y] = kind.places[size_t(std::clamp<int32_t>(Step, 1, 5) - 1)];
        mirv::DrawCell(x + BloodShift[Kind][0], y + BloodShift[Kind][1], BloodPic, BloodCell0);
    }
    if (!Over && !Done) DrawAssassin(now);

    // A DoneTime of 0 means that no assassin is waiting to be replaced. The pause is the same
    // after a kill and after one who left unharmed.
    if (DoneTime != 0 && now - DoneTime > NextMs) {
        ClickCount = 0;
        Done = 0;
        Arrived = 0;
        Step = 0;
        Kind = static_cast<uint8_t>(ClientRandom(3));
        DoneTime = 0;
        Struck = 0;
    }

    // The weapon is for the eye only: its position is not tested against the swordsman, whose fate
    // rests on Hurt and Jumping below.
    if (WeaponFlying) {
        if (WeaponClock.HasElapsed(WeaponStepMs)) {
            WeaponX -= 52;
            WeaponY += 20;
        }
        mirv::DrawCell(WeaponX, WeaponY, WeaponPic, (now & 1) ? PicRect{66, 0, 132, 32} : PicRect{0, 0, 66, 32});
        if (WeaponClock.HasElapsed(WeaponFlightMs)) {
            WeaponX = WeaponStartX;
            WeaponY = WeaponStartY;
            WeaponFlying = 0;
        }
    }

    DrawSwordsman(now);

    // The blow is settled before the kills are counted, so if both fall in one frame Over is
    // already set and the loss stands.
    if (Hurt && !Jumping) {
        mirv::DrawCell(PlayerX + 200, PlayerY + 25, BloodPic, StrikeClock.HasElapsed(StrikeBlowMs) ? BloodCell0 : BloodCell1);
        if (StrikeClock.HasElapsed(BlowLandsMs)) {
            Hurt = 0;
            Over = 1;
            OverTime = now;
            Failed = 1;
            MiniGameResult = 0;
        }
    }
    if (!Over && Kills >= KillsToWin) {
        Over = 1;
        OverTime = now;
        Failed = 0;
        MiniGameResult = 1;
    }
    mirv::Text16(100, 15, "砍杀人数: "_gbk + std::to_string(Kills));
    if (!Over && now - StartTime > GameMs && Kills < KillsToWin) {
        Over = 1;
        OverTime = now;
        Failed = 1;
        MiniGameResult = 0;
    }
    // Without the cap the unsigned countdown would wrap: after 61,500 ms, 60 - 61 would show
    // 4294967295 instead of 0.
    const uint32_t elapsed = std::min<uint32_t>((now - StartTime) / 1000, 60);
    mirv::Text24(380, 10, std::to_string(60 - elapsed));
    if (Over) {
        mirv::Text24(325, 250, Failed ? "闯关失败"_gbk : "闯关成功"_gbk);
        if (now - OverTime > EndMs) {
            Report();
            // The host frees the game once this call has returned.
            GamesServicesSlot().Get().EndMiniGame();
        }
    }
}
