/*
 * Runs a ward game in which four patients lose health, angels come down to kill them and the
 * player's clicks heal or kill. Update does the timing: it charges the drain, moves ghosts and
 * angels, sends out new angels and calls Finish once the time is up or nobody is alive. MouseDown
 * changes the same patient and angel records between updates, and Draw paints them, changing
 * nothing but the tool's frame. ActiveAngels has to match the number of angels in state 0, so each
 * change of that state adjusts it as well.
 */
#include "games/minigames/vosk_hos.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "ui/zor_cursor.h"
#include "world/games_services.h"

const MiniGameClass HosClass = MiniGameClassOf<TVosk_Hos>("TVosk_Hos");

namespace {

// The order is that of the Sprite enum, since one index serves both. The constructor loads the
// entries before UDframe from one archive and the last two from another, so a new entry must go on
// the right side of UDframe.
constexpr const char* SpriteNames[TVosk_Hos::SpriteCount] = {"PMLeft", "PMMid", "PMMRight", "Angel", "PosCan", "Sword", "Ghost",
                                                             "SKL",    "SKM",   "SKR",      "LifeBar", "UDframe", "LRframe"};
constexpr int32_t BedX[4] = {44, 212, 352, 506}, BedY[4] = {231, 228, 227, 229}, BedLook[4] = {0, 1, 1, 2};
constexpr int32_t FigureHeight = 90;

bool Inside(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) { return x >= l && x < r && y >= t && y < b; }

void Text(bool big, int32_t x, int32_t y, std::string_view text, uint16_t colour, int32_t wrap) {
    auto* font = find<Tzor_Chinese>();
    if (!font) return;
    if (big) font->DrawText24ToPic(x, y, 0, colour, 0, wrap, 20, text, SceneFramePic, true);
    else font->DrawTextToPic(x, y, 0, colour, 0, wrap, 20, text, SceneFramePic, true);
}

}  // namespace

TVosk_Hos::TVosk_Hos(const MiniGameArgs&) {
    dask::LoadBackground(BackgroundArchive, "HosBack", Background);
    try {
        Tzor_MrgFile archive(SpriteArchive);
        for (int32_t i = 0; i < UDframe; ++i) dask::LoadSprite(archive, SpriteNames[i], Sprites[size_t(i)]);
    } catch (const std::exception& e) {
        // The ward still runs (and can be won) without its pictures.
        LogError(std::string("hospital game pictures: ") + e.what());
    }
    dask::LoadSprite(FrameArchive, SpriteNames[UDframe], Sprites[UDframe]);
    dask::LoadSprite(FrameArchive, SpriteNames[LRframe], Sprites[LRframe]);
    // The sheets never change once loaded: keyed draws walk only their opaque runs.
    for (Tzor_Mem8bit& sheet : Sprites)
        if (sheet.Loaded) sheet.MakeRunForm();
    for (size_t i = 0; i < Patients.size(); ++i) {
        HosPatient& p = Patients[i];
        p.Look = BedLook[i];
        p.Health = 200 - static_cast<int32_t>(ClientRandom(20));
        p.Frame = static_cast<int32_t>(ClientRandom(6));
        p.X = BedX[i];
        p.Y = BedY[i];
    }
    for (HosAngel& a : Angels) {
        a.Bed = static_cast<int32_t>(ClientRandom(4));
        a.X = BedX[a.Bed];
        a.Y = -200 - static_cast<int32_t>(ClientRandom(20));
        a.Frame = static_cast<int32_t>(ClientRandom(7));
        a.State = 2;
    }
    StartedAt = FrameTick;
}

bool TVosk_Hos::Finish() {
    const uint32_t now = FrameTick;
    // The first call fixes the outcome, and Update keeps calling to wait out the 3 seconds. What
    // happens to the patients in that time no longer changes the result.
    if (!Ended) {
        Ended = true;
        EndedAt = now;
        if (now - StartedAt > PlayMs - 1) {
            MiniGameResult = 1;
        } else {
            Loser = true;
            MiniGameResult = 0;
        }
    }
    // The tool sprite is gone once the ward has ended: the player gets the system pointer back.
    if (auto* cursor = find<Tzor_Cursor>()) cursor->ApplyCursor(cursor->mode);
    if (ended_ || now - EndedAt <= EndMs) return false;
    ended_ = true;
    // The host frees the game after this call: nothing of it is touched afterwards.
    GamesServicesSlot().Get().EndMiniGame();
    return true;
}

void TVosk_Hos::Update(const MiniGamePointer& pointer) {
    const uint32_t now = FrameTick;
    PointerX = pointer.screenX;
    PointerY = pointer.screenY;
    if (LastUpdateAt == 0) LastUpdateAt = now;
    if (now - StartedAt > PlayMs && Finish()) return;
    // One level per 10 seconds: 1 at the start, 3 after 25 seconds. It is both the limit on angels
    // in flight and the chance in percent that a try sends one out.
    Level = static_cast<int32_t>((now - StartedAt) / 10'000 + 1);
    bool anyAlive = false;
    for (HosPatient& p : Patients) {
        const bool aliveBefore = p.Health > 0;
        anyAlive = anyAlive || aliveBefore;
        if (p.StepAt == 0) p.StepAt = now;
        if (p.Health > 0 && now - p.StepAt > 100 && !Ended) {
            // The part of 100 ms not yet charged stays for the next step, so the drain is one point per
            // 100 ms whatever the frame rate.
            const uint32_t points = (now - p.StepAt) / 100;
            p.Health -= static_cast<int32_t>(points);
            p.StepAt += points * 100;
        }
        if (aliveBefore && p.Health <= 0) {
            p.Health = 0;
            p.Frame = 0;
            p.StepAt = now;
        }
        // A ghost climbs 15 pixels per step until its Y is under -99; from 231 that takes 23 steps
        // and ends at -114, where DrawPatients no longer shows it.
        if (p.Health > 0) {
            if (now - p.StepAt > 50) p.Frame = (p.Frame + 1) % 6;
        } else if (now - p.StepAt > 200 && p.Y >= -99) {
            p.Y -= 15;  // the ghost rises
            p.StepAt = now;
            p.Frame = (p.Frame + 1) % 6;
        }
    }
    // anyAlive was read before this update's drain, so the loss is noticed one update after the
    // last death.
    if (!anyAlive && Finish()) return;
    for (HosAngel& a : Angels) {
        if (a.State == 0) {
            // One pixel per full 10 ms since the last update. From -90 to past 214 is 305 pixels,
            // which gives the player about 3 seconds to reach the angel.
            a.Y += static_cast<int32_t>((now - LastUpdateAt) / 10);
            if (a.Y > 214 && !Ended) {
                a.State = 2;
                --ActiveAngels;
                Patients[size_t(a.Bed)].Health = 0;
            }
        }
        if (ActiveAngels < Level) {
            // This sits inside the loop, so an update can make up to 20 tries. Each picks a random
            // angel, which must be idle, pass a chance of Level in 100 and have a living patient
            // in its bed; the last condition is dropped after the end.
            HosAngel& k = Angels[ClientRandom(static_cast<uint32_t>(Angels.size()))];
            if (k.State == 2 && static_cast<int32_t>(ClientRandom(100)) < Level &&
                (Ended || Patients[size_t(k.Bed)].Health >= 1)) {
                k.State = 0;
                k.Y = -90;
                ++ActiveAngels;
            }
        }
        a.Frame = (a.Frame + 1) % 7;
    }
    LastUpdateAt = now;
}

int32_t TVosk_Hos::LookWidth(int32_t look) const { return Sprites[size_t(PMLeft + std::clamp(look, 0, 2))].Width; }

void TVosk_Hos::MouseDown(const MiniGameMouse& m) {
    if (m.button == 1) {
        Tool = (Tool + 1) % 2;
        return;
    }
    // One click is tested against patients and angels alike. With the needle, an angel low enough
    // to overlap a patient's box cannot be struck inside that box without killing the patient: at
    // the first bed the box starts at y 230.
    for (HosPatient& p : Patients) {
        if (!Inside(m.x, m.y, p.X + 69, p.Y - 1, p.X + LookWidth(p.Look) + 79, p.Y + 99)) continue;
        // The pot adds 30 up to a limit of 200 and leaves patients at 180 or more alone: 150
        // becomes 180, 175 becomes 200. The dead stay dead.
        if (Tool == 0) p.Health = 0;
        else if (p.Health > 0 && p.Health < 180) p.Health = std::min(p.Health + 30, 200);
    }
    for (HosAngel& a : Angels) {
        if (a.State != 0 || Tool != 0 || !Inside(m.x, m.y, a.X + 69, a.Y - 1, a.X + 144, a.Y + 99)) continue;
        a.State = 2;
        --ActiveAngels;
    }
}

void TVosk_Hos::DrawPatients() {
    static constexpr int32_t Dead[3] = {SKL, SKM, SKR};
    for (const HosPatient& p : Patients) {
        const int32_t look = std::clamp(p.Look, 0, 2);
        if (p.Health > 0) {
            const Tzor_Mem8bit& pic = Sprites[size_t(PMLeft + look)];
            if (pic.Loaded)
                SceneFramePic.DrawRect(p.X + 74, 232, pic, {0, p.Frame * FigureHeight, pic.Width, (p.Frame + 1) * FigureHeight}, true);
            continue;
        }
        const Tzor_Mem8bit& dead = Sprites[size_t(Dead[look])];
        if (dead.Loaded) SceneFramePic.Draw(p.X + 79, 232, dead, true);
        const Tzor_Mem8bit& ghost = Sprites[Ghost];
        if (p.Y >= -99 && ghost.Loaded)
            SceneFramePic.DrawRect(p.X + 79, p.Y + 4, ghost, {0, p.Frame * FigureHeight, ghost.Width, (p.Frame + 1) * FigureHeight}, true);
    }
}

void TVosk_Hos::DrawAngels() {
    const Tzor_Mem8bit& pic = Sprites[Angel];
    for (const HosAngel& a : Angels)
        if (a.State == 0 && a.Y >= -94)
            dask::DrawClipped(SceneFramePic, a.X + 74, a.Y + 4, pic, {0, a.Frame * FigureHeight, pic.Width, (a.Frame + 1) * FigureHeight});
}

void TVosk_Hos::DrawLifeBars() {
    const Tzor_Mem8bit& bar = Sprites[LifeBar];
    if (!bar.Loaded) return;
    for (const HosPatient& p : Patients) {
        // 50 columns stand for 200 health, rounded down: 181 gives 45, and 1 to 3 give 0, so a
        // patient near death shows no bar.
        const int32_t columns = static_cast<int32_t>(std::trunc(static_cast<double>(p.Health) / 200.0 * 50.0));
        if (p.Health != 0 && columns > 0) SceneFramePic.DrawRect(p.X + 74, 304, bar, {0, 0, columns, 5}, true);
    }
}

void TVosk_Hos::DrawCursor() {
    const bool pot = Tool == 1;
    const Tzor_Mem8bit& pic = Sprites[pot ? PosCan : Sword];
    const int32_t frames = pot ? 4 : 2, height = pot ? 70 : 50;
    // The modulo comes before drawing, so a frame left over from the four-frame pot is valid for
    // the two-frame needle.
    CursorFrame = (CursorFrame + 1) % frames;
    if (pic.Loaded)
        SceneFramePic.DrawRect(PointerX - pic.Width / 2, PointerY - (pot ? 35 : 25), pic,
                               {0, CursorFrame * height, pic.Width, (CursorFrame + 1) * height}, true);
}

void TVosk_Hos::Draw() {
    const uint32_t now = FrameTick;
    if (Background.Loaded) SceneFramePic.Draw(74, 4, Background, false);
    Text(false, 488, 400, "1.按滑鼠右键切换针与药罐"_gbk, 0xFFE0, 200);
    Text(false, 488, 420, "2.用针赶走天使"_gbk, 0xFFE0, 200);
    Text(false, 488, 440, "3.用药罐医治病患"_gbk, 0xFFE0, 200);
    DrawPatients();
    DrawAngels();
    DrawLifeBars();
    if (!Ended) {
        DrawCursor();
        Text(true, 380, 400, std::to_string(60 - static_cast<int32_t>((now - StartedAt) / 1000)), 0xF800, 100);
    } else if (now % 2 == 0) {
        if (Loser) {
            Text(true, 380, 200, "Loser", 0xF800, 100);
        } else {
            Text(true, 380, 200, "Winner", 0xFFE0, 100);
            Text(true, 300, 300, "Score:", 0xFFE0, 100);
        }
    }
    // The frame goes on last so that it covers figures and angels that reach over the edge of the
    // ward.
    const Tzor_Mem8bit &sides = Sprites[LRframe], &ends = Sprites[UDframe];
    if (sides.Loaded) {
        SceneFramePic.DrawRect(74, 4, sides, {0, 0, 11, 480}, true);
        SceneFramePic.DrawRect(703, 4, sides, {11, 0, 22, 480}, true);
    }
    if (ends.Loaded) {
        SceneFramePic.DrawRect(85, 4, ends, {0, 0, 618, 11}, true);
        SceneFramePic.DrawRect(85, 473, ends, {0, 11, 618, 22}, true);
    }
}
