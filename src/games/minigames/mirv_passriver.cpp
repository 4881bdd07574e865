/*
 * Runs a raft puzzle whose state lies in bank, seat and raft flags. MouseDown seats or lands
 * people and sends the raft off; Draw moves it, shows the scene and judges rules, clock and win.
 * Riders change banks inside StepRaft, so a crossing is judged from its first step and not on
 * arrival. Clicks move nobody while the raft is under way, so RaftRight names the bank where the
 * raft lies whenever people board or land.
 */
#include "games/minigames/mirv_passriver.h"
#include "games/minigames/mirv_table_end.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/global.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "games/minigames/dask_frame.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "media/zor_jil.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "world/games_services.h"
#include "world/zor_scene.h"

const MiniGameClass PassRiverClass = MiniGameClassOf<Tmirv_PassRiver>("Tmirv_PassRiver");

namespace {

struct Spot {
    int32_t x, y;
};
// Indexed by PersonIndex, as are People and the numbered LRole and RRole pictures, so a new order
// in the enum must be carried into both spot tables.
constexpr Spot LeftSpots[Tmirv_PassRiver::PeopleCount] = {{93, 323},  {163, 363}, {90, 220},  {145, 255},
                                                          {200, 290}, {255, 325}, {310, 360}, {365, 390}};
constexpr Spot RightSpots[Tmirv_PassRiver::PeopleCount] = {{580, 0},  {650, 30}, {375, -5}, {430, 10},
                                                           {500, 65}, {565, 85}, {610, 120}, {655, 150}};


// False means that the entry is missing or did not load. The picture has not been resized by then,
// and Draw tests its Loaded flag before using it.
bool LoadJpeg(Tzor_MrgFile& archive, std::string_view entry, Tzor_PlainPic& picture, int32_t width, int32_t height) {
    const int32_t index = archive.IndexOf(entry);
    if (index < 0) return false;
    archive.SeekEntry(index, 0);
    TIJL_JpgToBmp jpeg;
    jpeg.OpenFromMrg(index, archive);
    if (!jpeg.Loaded()) return false;
    picture.SetSize(width, height);
    jpeg.DecodeRect(picture, {0, 0, width, height});
    return true;
}

// The 16-pixel texts of the introduction and the no-rower line: wrapped, line step 30, on black.
void Text16(int32_t x, int32_t y, int32_t wrap, std::string_view text, uint16_t colour) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawTextToPic(x, y, 1, colour, 0, wrap, 30, text, SceneFramePic, true);
}
void Text24(int32_t x, int32_t y, std::string_view text) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawText24ToPic(x, y, 1, 0xFFE0, 0, 300, 30, text, SceneFramePic, true);
}

}  // namespace

Tmirv_PassRiver::Tmirv_PassRiver(const MiniGameArgs&) {
    // The lookup comes first because the sprite "RPButton" is loaded below only if this number is
    // still negative.
    if (const auto* pics = find<Tzor_CachePicDB>(); pics && IsSimplifiedChinese(false)) GoCachePic = pics->FindPic("RPBtns");
    try {
        Tzor_MrgFile backgrounds(BackgroundArchive);
        LoadJpeg(backgrounds, "RBG", RiverPic, 800, 600);
        LoadJpeg(backgrounds, "GMIST", IntroPic, 640, 480);
    } catch (const std::exception& e) {
        LogError(std::string("river crossing backgrounds: ") + e.what());
    }
    try {
        Tzor_MrgFile sprites(SpriteArchive);
        for (int32_t i = 0; i < PeopleCount; ++i) {
            dask::LoadSprite(sprites, "LRole" + std::to_string(i + 1), People[size_t(i)].LeftPic);
            dask::LoadSprite(sprites, "RRole" + std::to_string(i + 1), People[size_t(i)].RightPic);
        }
        dask::LoadSprite(sprites, "RBoat", RaftPic);
        for (int32_t i = 0; i < 3; ++i) dask::LoadSprite(sprites, "Hit" + std::to_string(i + 1), HitPics[size_t(i)]);
        dask::LoadSprite(sprites, "RFight", FightPic);
        if (GoCachePic < 0) dask::LoadSprite(sprites, "RPButton", GoPic);
    } catch (const std::exception& e) {
        // The puzzle still plays (and can be won) without its pictures.
        LogError(std::string("river crossing pictures: ") + e.what());
    }
    // MoveTo sets the click box along with the place: the Hero at 93, 323 gets a box reaching to
    // 143, 423.
    for (int32_t i = 0; i < PeopleCount; ++i) People[size_t(i)].MoveTo(LeftSpots[i].x, LeftSpots[i].y);
    StartTime = FrameTick;
}

// A full raft is not enough: FemaleA with MaleA cannot leave, while the Hero may go alone.
bool Tmirv_PassRiver::CanCross() const {
    if (!Seat1Taken && !Seat2Taken) return false;
    return People[Hero].OnRaft || People[Master].OnRaft || People[Wife].OnRaft;
}

// A person's side is the OnLeft flag, which boarding does not change, so somebody seated at the
// bank still counts as being there.
bool Tmirv_PassRiver::CheckRules() {
    const auto side = [&](int32_t i) { return People[size_t(i)].OnLeft; };
    const auto anyOn = [&](std::initializer_list<int32_t> who, uint8_t bank) {
        return std::any_of(who.begin(), who.end(), [&](int32_t i) { return side(i) == bank; });
    };
    bool broken = false;
    // If the Hero takes the Master over first, his OnLeft becomes 0 while the Robber keeps 1 with
    // FemaleA beside him, and the rule breaks. Taking the Robber along keeps the two equal. The
    // else chain sets one strike flag at most, so DrawRuleScene has a single scene to show.
    if (side(Hero) != side(Robber) && anyOn({Master, FemaleA, FemaleB, Wife, MaleA, MaleB}, side(Robber)))
        RobberStrikes = 1, broken = true;
    else if (side(Wife) != side(Master) && anyOn({MaleA, MaleB}, side(Master)))
        MasterStrikes = 1, broken = true;
    else if (side(Master) != side(Wife) && anyOn({FemaleA, FemaleB}, side(Wife)))
        WifeStrikes = 1, broken = true;
    // RuleChecked stops Draw from checking again, which keeps the first breach on record, and
    // makes MouseDown ignore further moves.
    if (broken) {
        RuleChecked = 1;
        MiniGameResult = 0;
    }
    return broken;
}

bool Tmirv_PassRiver::CheckWin() {
    // Riders count as soon as OnRight is set, so the last ones need not step off the raft.
    if (!std::all_of(People.begin(), People.end(), [](const Person& p) { return p.OnRight != 0; })) return false;
    MiniGameResult = 1;
    return true;
}

void Tmirv_PassRiver::HandlePerson(int32_t index) {
    Person& p = People[size_t(index)];
    const bool right = RaftRight != 0;
    // People react only if they are on the raft's bank. This holds for riders as well, since
    // StepRaft has switched their flags on the way.
    if (!(right ? p.OnRight : p.OnLeft)) return;
    if (p.OnRaft) {
        // Each person has a spot of their own on either bank, so landing needs no search for a
        // free place. FacesRight changes here and not on boarding.
        const Spot spot = right ? RightSpots[index] : LeftSpots[index];
        p.MoveTo(spot.x, spot.y);
        p.OnRaft = 0;
        p.FacesRight = right ? 1 : 0;
        (p.Seat == 1 ? Seat1Taken : Seat2Taken) = 0;
        p.Seat = 0;
        return;
    }
    if (RaftFull()) return;
    // Seat 1 is preferred: if its rider has stepped off while seat 2 is taken, the next person
    // gets 1.
    const uint8_t seat = Seat1Taken ? 2 : 1;
    if (seat == 1) p.MoveTo(Seat1X, Seat1Y), Seat1Taken = 1;
    else p.MoveTo(Seat2X, Seat2Y), Seat2Taken = 1;
    p.OnRaft = 1;
    p.Seat = seat;
}

void Tmirv_PassRiver::MouseDown(const MiniGameMouse& m) {
    // The press that closes the introduction runs on through the code below, so it can already
    // seat somebody or bring up the no-rower line.
    Started = 1;
    if (CheckWin() || RuleChecked || Failed) return;
    if (Crossing) return;
    for (int32_t i = 0; i < PeopleCount; ++i)
        if (mirv::Holds(People[size_t(i)].Box, m.x, m.y)) HandlePerson(i);
    if (!mirv::Holds(GoButton, m.x, m.y)) return;
    if (CanCross()) {
        NoRower = 0;
        Crossing = 1;
        // RaftRight flips at departure, so during the crossing it names the goal, and StepRaft
        // takes its direction from it.
        RaftRight = RaftRight ? 0 : 1;
    } else {
        NoRower = 1;
    }
}

void Tmirv_PassRiver::StepRaft(uint32_t now) {
    const bool toRight = RaftRight != 0;
    // The stop is tested before a step, so the raft runs a little past its limit. From 135 it
    // passes 383, reaches 391 and halts after 32 steps, about a second at 30 ms each. On the way
    // back 135 is not yet below 135, so it takes 33 steps and halts at 127.
    if (toRight ? RaftX > RaftRightStop : RaftX < RaftLeftStop) {
        Crossing = 0;
        return;
    }
    MoveClock.Mark(now);
    if (!MoveClock.HasElapsed(now, RaftStepMs)) return;
    RaftX += toRight ? RaftStep : -RaftStep;
    // The seats keep fixed offsets from the raft (135 + 25 = 160 at the start) and move even when
    // empty, because HandlePerson places the next passenger by them.
    Seat1X = RaftX + 25, Seat1Y = RaftY + 55;
    Seat2X = RaftX + 110, Seat2Y = RaftY + 55;
    for (Person& p : People) {
        if (!p.OnRaft) continue;
        if (p.Seat == 1) p.MoveTo(Seat1X, Seat1Y);
        else p.MoveTo(Seat2X, Seat2Y);
        p.OnLeft = toRight ? 0 : 1;
        p.OnRight = toRight ? 1 : 0;
    }
}

void Tmirv_PassRiver::DrawSprite(const Tzor_MemSur& s, int32_t x, int32_t y) {
    if (s.Loaded) SceneFramePic.Draw(x, y, s, true);
}

void Tmirv_PassRiver::DrawRuleScene(uint32_t now) {
    struct Scene {
        uint8_t strikes;
        int32_t pic;
        PicRect even, odd;
        int32_t victimY;
    };
    // The picture number is not the row number: the master's scene uses 2 and the wife's 1. The
    // two cells also differ in place and width from scene to scene.
    const Scene scenes[3] = {{RobberStrikes, 0, {0, 0, 74, 111}, {74, 0, 148, 111}, 330},
                             {MasterStrikes, 2, {0, 0, 80, 116}, {78, 0, 160, 116}, 345},
                             {WifeStrikes, 1, {0, 0, 78, 128}, {80, 0, 156, 128}, 340}};
    for (int32_t k = 0; k < 3; ++k) {
        const Scene& s = scenes[k];
        if (!s.strikes) continue;
        const Tzor_Mem8bit& pic = HitPics[size_t(s.pic)];
        // The parity of the tick picks the cell, so the fight flickers without a clock of its own.
        const bool odd = now & 1;
        if (pic.Loaded) SceneFramePic.DrawRect(600, 250, pic, odd ? s.odd : s.even, true);
        if (odd) DrawSprite(FightPic, 600, 305);
        int32_t victim = -1;
        if (k == 0) {
            // The victim shown is the first in enum order on the robber's bank. Starting at Master
            // skips the Hero and the Robber, and the loop relies on MaleB being last.
            for (int32_t i = Master; i <= MaleB && victim < 0; ++i)
                if (People[size_t(i)].OnLeft == People[Robber].OnLeft) victim = i;
        } else {
            const int32_t boss = k == 1 ? Master : Wife;
            const int32_t first = k == 1 ? MaleA : FemaleA, second = k == 1 ? MaleB : FemaleB;
            if (People[size_t(first)].OnLeft == People[size_t(boss)].OnLeft) victim = first;
            else if (People[size_t(second)].OnLeft == People[size_t(boss)].OnLeft) victim = second;
        }
        if (victim >= 0) DrawSprite(People[size_t(victim)].RightPic, 570, s.victimY);
    }
}

void Tmirv_PassRiver::EndReport() {
    if (auto* sender = find<Tzor_MsgSender>()) {
        const uint8_t table = find<Tzor_SceneCtrl>() ? the<Tzor_SceneCtrl>().TableNumber : 0;
        // The braces build the string from single characters, so a zero byte, as in the second
        // command or for table 0, is kept as data.
        sender->SendGameCommand(190, std::string{char(table), char(3)});
        sender->SendGameCommand(22, std::string{char(5), char(0)});
    }
}

void Tmirv_PassRiver::Draw() {
    const uint32_t now = FrameTick;
    if (!Started) {
        if (IntroPic.Loaded) SceneFramePic.Draw(80, 0, IntroPic, false);
        Text16(340, 120, 520, "游戏说明"_gbk, 0x07FF);
        Text16(150, 150, 520,
               "河边有一个木筏，一次可以上去两个人，但是只有师父、师母、大侠可以移动木筏，游戏目的只有一个，就是将所有人都带到对岸去，不过有三点需要注意。"_gbk,
               0x07FF);
        Text16(150, 240, 520, "1.当大侠跟大盗不在同一边时，大盗会伤害与他同一边的任何人。"_gbk, 0x07FF);
        Text16(150, 270, 520, "2.当师父看见师母不在的时候，会趁机教训男弟子。"_gbk, 0x07FF);
        Text16(150, 300, 520, "3.当师母看见师父不在的时候，会趁机教训女弟子。"_gbk, 0x07FF);
        Text16(280, 330, 520, "请点选滑鼠开始游戏……"_gbk, 0xF81F);
        // The 120 s are counted from the last frame of the introduction.
        StartTime = now;
        return;
    }
    // The raft moves before anything is drawn or judged, so pictures and raft agree within a frame
    // and CheckRules sees the riders on their new bank.
    if (Crossing) StepRaft(now);
    if (RiverPic.Loaded) SceneFramePic.Draw(80, 0, RiverPic, false);
    DrawSprite(RaftPic, RaftX, RaftY);
    if (auto* pics = find<Tzor_CachePicDB>(); pics && GoCachePic >= 0 && SceneFramePic.Loaded)
        pics->DrawPicToPic(GoCachePic, SceneFramePic, GoButton.Left, GoButton.Top, true);
    else
        DrawSprite(GoPic, GoButton.Left, GoButton.Top);
    for (const Person& p : People) DrawSprite(p.FacesRight ? p.RightPic : p.LeftPic, p.X, p.Y);
    if (NoRower) Text16(450, 10, 300, "船上没有人会开船"_gbk, 0xFFE0);
    if (!RuleChecked && CheckRules()) Failed = 1, FailTime = now;
    if (!Failed && now - StartTime > TimeLimitMs) Failed = 1, FailTime = now;
    // The cap keeps the unsigned countdown from wrapping below 0. After 30,500 ms this gives 30,
    // and 90 is shown.
    const uint32_t seconds = std::min<uint32_t>((now - StartTime) / 1000, TimeLimitMs / 1000);
    Text24(380, 10, std::to_string(TimeLimitMs / 1000 - seconds));
    if (Failed) {
        Text24(325, 250, "闯关失败"_gbk);
        if (now - FailTime > FailDelayMs) {
            EndReport();
            // The host frees the game after this call: nothing of it is touched afterwards.
            GamesServicesSlot().Get().EndMiniGame();
            return;
        }
    }
    DrawRuleScene(now);
    if (CheckWin()) {
        Text24(325, 250, "闯关成功"_gbk);
        // Mark latches the first frame of the win and leaves it alone in later ones, so the 6 s
        // are counted from there.
        WinClock.Mark(now);
        if (WinClock.HasElapsed(now, WinDelayMs)) {
            EndReport();
            GamesServicesSlot().Get().EndMiniGame();
            return;
        }
    }
}
