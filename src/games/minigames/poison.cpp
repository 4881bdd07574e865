/*
 * Sends creatures in waves from hole to hole, where the player can grab them and drop the wanted
 * kind into the pot for points. Update moves the creatures and applies the press and release
 * points, then clears them, so they act for one update. Draw does more than paint: it counts the
 * seconds, starts the next wave when WaveDone reaches WaveSize, stores the result and resets the
 * start time of kind 0. A creature counts towards WaveDone whether it is potted or reaches its
 * target.
 */
#include "games/minigames/poison.h"
#include "games/minigames/mirv_table_end.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/random.h"
#include "media/zor_file.h"
#include "world/games_services.h"

const MiniGameClass PoisonClass = MiniGameClassOf<TPoison>("TPoison");

namespace {

// Holes are numbered from 1 in the rest of the code; entry 0 here is hole 1.
constexpr int32_t Holes[TPoison::HoleCount][2] = {{103, 155}, {508, 23}, {293, 225}, {132, 405}, {580, 317}};
struct NextHoles {
    int32_t count;
    int32_t holes[4];
};
// The ways run in both directions, which gives twelve legs. IsPausePoint has a case for each of
// them and needs a new one if a way is added.
constexpr NextHoles Next[TPoison::HoleCount] = {{2, {2, 3}}, {2, {1, 3}}, {4, {1, 2, 4, 5}}, {2, {3, 5}}, {2, {3, 4}}};
constexpr uint16_t Speeds[TPoison::KindCount] = {40, 38, 40, 42, 44};
// The left-facing row of each kind in the creature sheet; the right-facing row lies 60 below.
constexpr int32_t RowTop[TPoison::KindCount] = {120, 0, 360, 240, 480};
constexpr PicRect Boxes[TPoison::KindCount] = {
    {6, 6, 61, 41}, {17, 16, 71, 47}, {24, 19, 58, 48}, {17, 21, 74, 45}, {13, 24, 71, 43}};
constexpr int32_t ScenePieces[5][2] = {{114, 69}, {210, 62}, {438, 15}, {100, 221}, {476, 221}};
// Turns milliseconds times speed into pixels: at speed 40, 1000 ms make 280 pixels.
constexpr float Pace = 0.007f;


// A leg component: |component| x distance / length, truncated, with the component's sign.
int32_t LegComponent(int32_t component, float distance, float length) {
    // A zero length would divide by zero below.
    if (component == 0 || length <= 0.0f) return 0;
    // Example: component -30, distance 20 and length 50 give 30 * 20 / 50 = 12, returned as -12.
    // The cap of one million keeps the conversion to an integer in range after a very long pause.
    const float v = float(std::abs(component)) * distance / length;
    const int32_t t = int32_t(std::trunc(std::min(v, 1.0e6f)));
    return component < 0 ? -t : t;
}

}  // namespace

int32_t TPoison::HoleX(int32_t hole) { return Holes[std::clamp(hole, 1, HoleCount) - 1][0]; }
int32_t TPoison::HoleY(int32_t hole) { return Holes[std::clamp(hole, 1, HoleCount) - 1][1]; }
PicRect TPoison::GrabBox(int32_t kind) { return Boxes[std::clamp(kind, 0, KindCount - 1)]; }

TPoison::TPoison(const MiniGameArgs&) {
    NumberBoard.BoardX = 84, NumberBoard.BoardY = 14;
    dask::LoadBackground(dask::BackgroundArchive, "PoisonBG", Background);
    try {
        Tzor_MrgFile sprites(dask::SpriteArchive);
        dask::LoadSprite(sprites, "Poison01", CreaturePic);
        dask::LoadSprite(sprites, "Poison02", ScenePic);
        dask::LoadSprite(sprites, "Poison03", PotPic);
        dask::LoadSprite(sprites, "Poison04", HandPic);
        dask::LoadSprite(sprites, "LRframe", BorderV);
        dask::LoadSprite(sprites, "UDframe", BorderH);
    } catch (const std::exception& e) {
        LogError(std::string("poison game pictures: ") + e.what());
    }
    const uint32_t now = FrameTick;
    for (int32_t k = 0; k < KindCount; ++k) {
        PoisonCreature& c = Creatures[size_t(k)];
        c.Speed = Speeds[k];
        c.KindNo = uint8_t(k + 1);
        PlaceInHole(k, 1 + int32_t(ClientRandom(5)));
        PickTargetHole(k);
        // Every creature starts hidden, so StartWave must run after this loop to uncover the
        // chosen ones.
        c.Hidden = true;
        c.Rising = true;
        c.PauseAt = c.LegStartAt = now;
    }
    StartWave();
    PickWantedKind();
    LastSecondAt = LastAnimAt = LastHandAt = LastPotAt = HopAnimAt = now;
}

void TPoison::PlaceInHole(int32_t kind, int32_t hole) {
    PoisonCreature& c = Creatures[size_t(kind)];
    c.FromHole = uint8_t(hole);
    c.HoleX = int16_t(HoleX(hole)), c.HoleY = int16_t(HoleY(hole));
    // X and Y are the corner of the picture; adding OffsetX and OffsetY gives the point that is
    // compared with holes and targets.
    c.X = c.StartX = HoleX(hole) - OffsetX;
    c.Y = c.StartY = c.DrawY = HoleY(hole) - OffsetY;
}

void TPoison::StartWave() {
    // A wave has one to four different kinds out of five, so the loop below can find enough of
    // them.
    WaveSize = int8_t(1 + ClientRandom(4));
    WaveKinds.clear();
    while (int32_t(WaveKinds.size()) < WaveSize) {
        const int32_t kind = int32_t(ClientRandom(5));
        if (InWave(kind)) continue;
        // Kinds are kept as the digits '0' to '4', and InWave turns down one that was already
        // drawn. Targets are not chosen here: the constructor does it before this call and Draw
        // after it.
        WaveKinds.push_back(char('0' + kind));
        Creatures[size_t(kind)].Hidden = false;
        Creatures[size_t(kind)].LegStartAt = FrameTick;
    }
}

void TPoison::PickWantedKind() {
    int8_t kind = WantedKind;
    do {
        const int32_t p = int32_t(ClientRandom(26));
        // Draws 0 and 1 both give the first character, and 2 to 25 the following ones. The loop
        // repeats until the kind changes, so WantedText must hold at least two different kinds.
        // The wanted kind need not be in the current wave.
        kind = int8_t(WantedText[std::max(p, 1) - 1] - '0');
    } while (kind == WantedKind);
    WantedKind = kind;
}

void TPoison::PickTargetHole(int32_t kind) {
    PoisonCreature& c = Creatures[size_t(kind)];
    const NextHoles& n = Next[std::clamp<int32_t>(c.FromHole, 1, HoleCount) - 1];
    c.ToHole = uint8_t(n.holes[ClientRandom(uint32_t(n.count))]);
    c.TargetX = HoleX(c.ToHole), c.TargetY = HoleY(c.ToHole);
    bool right = false;
    switch (c.FromHole) {
    case 1:
    case 4: right = true; break;
    // From hole 3 the way can go to either side: holes 2 and 5 lie to its right, 1 and 4 to its
    // left. Holes 1 and 4 have their neighbours on the right, 2 and 5 on the left.
    case 3: right = c.ToHole == 2 || c.ToHole == 5; break;
    default: right = false; break;
    }
    c.FacesRight = right;
    c.FacesLeft = !right;
}

bool TPoison::IsPausePoint(int32_t kind) const {
    const PoisonCreature& c = Creatures[size_t(kind)];
    const uint16_t cx = uint16_t(c.X + OffsetX), cy = uint16_t(c.Y + OffsetY);
    // The leg is coded as two digits, so 13 is from hole 1 to hole 3. The limits lie near the
    // middle of each leg, and the test stays true for the rest of the way, so the caller has to
    // remember that the pause was taken.
    switch (c.FromHole * 10 + c.ToHole) {
    case 12: return cx > 300;
    case 21: return cx < 300;
    case 13: return cx > 208 || cy > 185;
    case 31: return cx < 208 || cy < 185;
    case 32: return cx > 387 || cy < 161;
    case 23: return cx < 387 || cy > 161;
    case 34: return cx < 208 || cy > 328;
    case 43: return cx > 208 || cy < 328;
    case 35: return cx > 448 || cy > 298;
    case 53: return cx < 448 || cy < 298;
    case 45: return cx > 350;
    case 54: return cx < 350;
    default: return false;
    }
}

bool TPoison::TryGrab(int32_t kind) const {
    const PoisonCreature& c = Creatures[size_t(kind)];
    const PicRect b = GrabBox(kind);
    // Kind 0 hops, so its box follows the drawn height and not its place on the ground.
    const int32_t top = kind == 0 ? c.DrawY : c.Y;
    return mirv::Holds({c.X + b.Left, top + b.Top, c.X + b.Right, top + b.Bottom}, PressX, PressY);
}

bool TPoison::TryDropInPot(int32_t kind) const { return mirv::Holds(Pot, ReleaseX, ReleaseY) && kind == WantedKind; }

void TPoison::MoveCreature(int32_t kind) {
    PoisonCreature& c = Creatures[size_t(kind)];
    if (c.Hidden || c.Caught) return;
    const uint32_t now = FrameTick;
    // A zero press point means no press. GrabbedThisUpdate lets one press take a single creature
    // where several overlap; Update goes through the kinds in rising order, so the lowest wins.
    if ((PressX != 0 || PressY != 0) && !c.InHand && !GrabbedThisUpdate && TryGrab(kind)) {
        c.InHand = true;
        GrabbedThisUpdate = true;
        Holding = true;
        HeldKind = uint16_t(kind);
        HandState = 3;
        dask::PlaySound("sg06");
    }
    if (ReleaseX != 0 && ReleaseY != 0 && c.InHand) {
        // Tested before the state changes, because PickWantedKind below replaces the kind it is
        // compared with.
        const bool scored = TryDropInPot(kind);
        HeldKind = NoKind;
        HandState = 1;
        Holding = false;
        if (scored) {
            dask::PlaySound("sg08");
            c.Caught = true;
            c.InHand = false;
            // The caught creature is moved to its target hole right away, so it has a valid
            // starting hole when a later wave picks it.
            PlaceInHole(kind, c.ToHole);
            c.Hidden = true;
            // Higher kinds are worth more: kind 0 gives 1 point, kind 4 gives 5.
            Score = uint16_t(Score + kind + 1);
            ++WaveDone;
            PickWantedKind();
            return;
        }
        c.InHand = false;
        const PicRect b = GrabBox(kind);
        // The creature is set down around the release point and flees to a random spot 20 to 119
        // pixels above it. Reaching that spot takes it to its old target hole without points.
        c.X = ReleaseX - (b.Right - b.Left) / 2;
        c.Y = c.DrawY = ReleaseY - (b.Bottom - b.Top) / 2;
        c.TargetX = ReleaseX - 25 + int32_t(ClientRandom(50));
        c.TargetY = ReleaseY - 20 - int32_t(ClientRandom(100));
        c.StartX = c.X, c.StartY = c.Y;
        c.LegStartAt = now;
    }
    if (c.InHand) return;
    if (kind == 0 && c.Paused) {
        if (now - c.PauseAt <= 250) return;
        c.Paused = false;
        HopAnimAt = now;
    }
    if (kind == 1 || kind == 2) {
        // Paused stays set after the wait is over, and that keeps the creature from stopping again
        // on the same leg. The next wave that includes it clears the flag.
        if (!c.Paused && IsPausePoint(kind)) c.Paused = true, c.PauseAt = now;
        if (c.Paused && now - c.PauseAt <= (kind == 1 ? 300u : 150u)) {
            // The leg is restarted from the present place throughout the pause; otherwise the
            // creature would jump ahead by the distance of the waiting time when it goes on.
            c.StartX = c.X, c.StartY = c.Y;
            c.LegStartAt = now;
            return;
        }
    }
    const float d = float(now - c.LegStartAt) * float(c.Speed) * Pace;
    if (kind == 0) {
        // Kind 0 moves on from its current place, with the time counted since DrawCreature last
        // reset LegStartAt. The other kinds are computed afresh from the start of the leg, so
        // their rounding doesn't add up.
        c.DX = c.TargetX - c.X - OffsetX;
        c.DY = c.TargetY - c.Y - OffsetY;
        const float len = std::sqrt(float(c.DX) * float(c.DX) + float(c.DY) * float(c.DY));
        c.X += LegComponent(c.DX, d, len);
        c.Y += LegComponent(c.DY, d, len);
        if (c.DY != 0) {
            const float h = float(now - c.LegStartAt) * float(HopSpeed) * Pace;
            // The hop changes DrawY alone, while Y keeps following the ground. Once the picture is
            // more than 35 above Y it falls, and when it drops below Y the creature rests and the
            // next hop is set up.
            const int32_t rise = int32_t(std::trunc(h)) + std::abs(LegComponent(c.DY, h, len));
            if (c.Rising) {
                c.DrawY -= rise;
                if (c.Y - c.DrawY > 35) c.Rising = false, c.Falling = true;
            } else if (c.Falling) {
                c.DrawY += rise;
                if (c.DrawY > c.Y) {
                    c.Rising = true, c.Falling = false;
                    c.Paused = true;
                    c.PauseAt = now;
                }
            }
        }
    } else {
        c.DX = c.TargetX - c.StartX - OffsetX;
        c.DY = c.TargetY - c.StartY - OffsetY;
        const float len = std::sqrt(float(c.DX) * float(c.DX) + float(c.DY) * float(c.DY));
        c.X = c.StartX + LegComponent(c.DX, d, len);
        c.Y = c.StartY + LegComponent(c.DY, d, len);
        c.DrawY = c.Y;
    }
    // One axis reaching its target is enough, since truncated steps can leave the other a little
    // short. PlaceInHole then puts the creature exactly on the hole.
    const bool arrived = (c.DX >= 0 && c.X + OffsetX >= c.TargetX) || (c.DX <= 0 && c.X + OffsetX <= c.TargetX) ||
                         (c.DY >= 0 && c.Y + OffsetY >= c.TargetY) || (c.DY <= 0 && c.Y + OffsetY <= c.TargetY);
    if (!arrived) return;
    PlaceInHole(kind, c.ToHole);
    c.Hidden = true;
    c.LegStartAt = now;
    // An escaped creature counts as done too, or the wave would never finish.
    ++WaveDone;
}

void TPoison::Sound(int32_t kind) {
    const PoisonCreature& c = Creatures[size_t(kind)];
    if (c.Hidden) return;
    switch (kind) {
    case 0:
        if (SecondsLeft % 4 == 0) dask::PlaySound("sg14");
        break;
    case 1:
    case 2:
        if (!c.Paused) dask::PlaySound("sg20");
        break;
    case 3:
        // 60 is a multiple of 6, so without the second test this would sound in the opening
        // second.
        if (SecondsLeft % 6 == 0 && SecondsLeft != 60) dask::PlaySound("sg15");
        break;
    default:
        if (SecondsLeft % 7 == 0 && SecondsLeft != 60) dask::PlaySound("sg10");
        break;
    }
}

void TPoison::Update(const MiniGamePointer& pointer) {
    PointerX = pointer.areaX, PointerY = pointer.areaY;
    if (SecondsLeft < 1) {
        // The last picture stands for three seconds, during which Draw stores the result, before
        // the host is told to end.
        if (FrameTick - TimeUpAt > 3000) {
            // The host frees the game after this call: nothing of it is touched afterwards.
            GamesServicesSlot().Get().EndMiniGame();
        }
        return;
    }
    for (int32_t k = 0; k < KindCount; ++k) {
        if (!InWave(k)) continue;
        MoveCreature(k);
        Sound(k);
    }
    // This comes after the creatures have moved, because a successful grab sets Holding there. A
    // press that caught nothing shows the empty grasp.
    if (Pressed && !Holding) {
        HandState = 2;
        Pressed = false;
    } else if (Holding) {
        HandState = 3;
    }
    PressX = PressY = ReleaseX = ReleaseY = 0;
    GrabbedThisUpdate = false;
}

void TPoison::DrawCreature(int32_t kind, uint32_t now) {
    PoisonCreature& c = Creatures[size_t(kind)];
    const int32_t row = RowTop[kind] + (c.FacesRight ? SpriteH : 0);
    int32_t column = (AnimFrame - 1) * SpriteW;
    if (kind == 0) {
        // Kind 0 takes its picture from the hop and not from AnimFrame: column 0 at rest, 92 for
        // the first 100 ms of the rise, then 184, and 276 while falling.
        if (c.Rising) column = c.Paused ? 0 : (now - HopAnimAt < 100 ? 92 : 184);
        else column = 276;
        // MoveCreature adds to the present place for this kind, so the time must start again after
        // each drawing or the same stretch would be covered repeatedly.
        c.LegStartAt = now;
    }
    if (CreaturePic.Loaded)
        dask::DrawClipped(SceneFramePic, c.X + dask::AreaLeft, c.DrawY + dask::AreaTop, CreaturePic,
                          {column, row, column + SpriteW, row + SpriteH});
}

void TPoison::Draw() {
    const uint32_t now = FrameTick;
    Tzor_PlainPic& s = SceneFramePic;
    if (Background.Loaded) s.Draw(dask::AreaLeft, dask::AreaTop, Background, false);
    NumberBoard.Draw(s, SecondsLeft);
    if (PotPic.Loaded) s.DrawRect(411, 389, PotPic, {525, 0, 605, 80}, true);
    if (CreaturePic.Loaded) {
        const int32_t row = RowTop[std::clamp<int32_t>(WantedKind, 0, KindCount - 1)];
        s.DrawRect(409, 394, CreaturePic, {0, row, SpriteW, row + SpriteH}, true);
    }
    if (now - LastSecondAt > 1000 && SecondsLeft > 0) {
        --SecondsLeft;
        LastSecondAt = now;
        if (SecondsLeft == 0) TimeUpAt = now;
    }
    if (now - LastAnimAt > 150) {
        AnimFrame = AnimFrame >= 4 ? 1 : uint16_t(AnimFrame + 1);
        LastAnimAt = now;
    }
    if (SecondsLeft > 0)
        for (int32_t k = 0; k < KindCount; ++k) {
            const PoisonCreature& c = Creatures[size_t(k)];
            if (!c.Hidden && !c.Caught && !c.InHand) DrawCreature(k, now);
        }
    if (WaveDone >= WaveSize) {
        WaveDone = 0;
        // StartWave must come first, as the loop below asks InWave about the new wave. It also
        // clears Caught, without which a potted creature would not move again.
        StartWave();
        for (int32_t k = 0; k < KindCount; ++k) {
            if (!InWave(k)) continue;
            PoisonCreature& c = Creatures[size_t(k)];
            PickTargetHole(k);
            c.Rising = true;
            c.Caught = c.Falling = c.Paused = c.Hidden = c.InHand = false;
            c.PauseAt = c.LegStartAt = now;
            HopAnimAt = now;
        }
    }
    if (PotPic.Loaded) {
        s.DrawRect(309, 374, PotPic, {0, 0, 105, 94}, true);
        // The pot moves only while the wanted kind is held over it, as a sign that a release here
        // will score. PotFrame 2 shows the cell {210, 0, 315, 94}.
        if (HeldKind == uint16_t(WantedKind) && mirv::Holds(Pot, PointerX, PointerY)) {
            if (now - LastPotAt > 60) {
                PotFrame = PotFrame >= 4 ? 0 : uint16_t(PotFrame + 1);
                LastPotAt = now;
            }
            s.DrawRect(309, 374, PotPic, {PotFrame * 105, 0, PotFrame * 105 + 105, 94}, true);
        }
    }
    // Drawn after the creatures, so these pieces cover them where they overlap.
    if (ScenePic.Loaded)
        for (int32_t i = 0; i < 5; ++i) s.DrawRect(ScenePieces[i][0], ScenePieces[i][1], ScenePic, {i * 227, 0, i * 227 + 227, 252}, true);
    dask::DrawText16(s, 494, 424, "获得"_gbk + std::to_string(Score) + " " + "点"_gbk, 0xFFFF, 31, 20);
    if (SecondsLeft < 1) {
        dask::DrawText24(s, 344, 204, "Time is up!", 0xFFFF, 0xF800);
        MiniGameResult = Score;
        ReleaseX = ReleaseY = 0;
    }
    if (BorderV.Loaded) {
        s.DrawRect(74, 4, BorderV, {0, 0, 11, 480}, true);
        s.DrawRect(703, 4, BorderV, {11, 0, 22, 480}, true);
    }
    if (BorderH.Loaded) {
        s.DrawRect(85, 4, BorderH, {0, 0, 618, 11}, true);
        s.DrawRect(85, 473, BorderH, {0, 11, 618, 22}, true);
    }
    // Frame 6 is the hand at rest. State 2 plays frames 0 to 4 and state 3 plays 3 to 5; past the
    // last one the hand falls back to state 1. While something is held, Update sets state 3 again,
    // so the grip repeats.
    int32_t frame = 6;
    if (HandState == 2 || HandState == 3) {
        const int32_t first = HandState == 2 ? 0 : 3, last = HandState == 2 ? 4 : 5;
        if (now - LastHandAt > 60) {
            ++HandFrame;
            LastHandAt = now;
        }
        // Testing the sum also covers a change of state in mid-run: HandFrame 3 left from state 2
        // gives 6 in state 3, which starts over instead of showing a wrong cell.
        if (first + HandFrame > last) {
            HandFrame = 0;
            HandState = 1;
        } else {
            frame = first + HandFrame;
        }
    }
    if (HandPic.Loaded) s.DrawRect(PointerX + 49, PointerY - 21, HandPic, {frame * 64, 0, frame * 64 + 64, 64}, true);
}
