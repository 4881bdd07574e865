/*
 * Shows a race whose course the server decides: HandleMessage stores what arrives, Update moves
 * the sprites towards it, and Draw paints the current phase. RaceState leads from Countdown
 * through Starting and Racing to Finished; the clock's end triggers the first change, the first
 * usable position message the second and the result message the last. Entrants, Sharks and
 * SharkAnis share one index, which IndexOf finds from a player id. The sharks swim to the left, so
 * a greater distance means a smaller x. Once the player's own shark nears the middle it is frozen,
 * and the rivals are placed relative to it.
 */
#include "games/minigames/bolk_sharkrace.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "games/minigames/minigame_host.h"
#include "games/tablegames/bolk_ani.h"
#include "games/tablegames/bolk_game.h"
#include "player/pet_services.h"
#include "ui/kit_paint.h"
#include "world/games_services.h"
#include "world/zor_scene.h"

const MiniGameClass SharkRaceClass = MiniGameClassOf<TBolk_SharkRace>("TBolk_SharkRace");

namespace {

constexpr const char* SharkStripNames[5] = {"F_S_Threshold", "F_S_Deep", "F_S_Deep", "F_S_Shoal", "F_S_destination"};
// The sizes add up the fields read per record: lane, id, colour and speed (1+4+1+8); id, speed,
// section and distance (4+8+1+2); id, wins and losses (4+2+2). They must change together with the
// reads, as the loops use them to tell whether a whole record is left.
constexpr size_t SharkRecordBytes = 14, SharkPositionBytes = 15, SharkResultBytes = 8;

const std::string& SharkNumeral(int32_t k) {
    static const std::array<std::string, 10> numerals{"一"_gbk, "二"_gbk, "三"_gbk, "四"_gbk, "五"_gbk,
                                                      "六"_gbk, "七"_gbk, "八"_gbk, "九"_gbk, "十"_gbk};
    static const std::string none;
    // k counts from 0, so a rank is passed as rank - 1. A rank not known yet or above ten gives an
    // empty text.
    return k >= 0 && k < 10 ? numerals[static_cast<size_t>(k)] : none;
}

// The name, then blanks up to `width` bytes: the result lines' columns.
void AppendSharkPadded(std::string& line, const std::string& name, size_t width) {
    line.append(name);
    // A longer name is kept whole and pushes the rest of its line to the right.
    if (name.size() < width) line.append(width - name.size(), ' ');
}

}  // namespace

TBolk_SharkRace::TBolk_SharkRace(const MiniGameArgs&) {
    Field.kind = SharkOwnerKind::Race;
    Field.L = 97, Field.T = 12, Field.R = 703, Field.B = 458;
    for (size_t i = 0; i < Strips.size(); ++i) {
        Strips[i] = std::make_unique<TBolk_GameUnit>(&Sheets, SharkStripNames[i], 3, &Field);
        // Strips 1 to 3 scroll (kind 1); the first and the last one stand still (kind 0).
        Strips[i]->Setup(85, 0, 630, 470, 1, i >= 1 && i <= 3 ? 1 : 0);
        Strips[i]->Speed = 6;
    }
    FramePicture = Sheets.Get("F_S_BF");
    BitePicture = Sheets.Get("F_S_AniF");
    CountdownNum = std::make_unique<TBolk_Num>(0, &Sheets.Archive());
    CountdownNum->SetBounds(400, 235, 55, 55);
    CountdownNum->Start(5);
    // The clock calls this back when it runs out, which is how the Countdown phase ends.
    CountdownNum->OnEnd = [this] { StartRace(); };
    Gate = std::make_unique<TBolk_GameUnit>(&Sheets, "A_S_Paling", 8, &Field);
    Gate->Setup(407, 95, 148, 296, 0, 7);
    for (size_t i = 0; i < Balls.size(); ++i) {
        Balls[i] = std::make_unique<TBolk_GameUnit>(&Sheets, "A_S_EndBall", 8, &Field);
        Balls[i]->Setup(155, 95 + 65 * static_cast<int32_t>(i), 62, 61, 0, 8);
        // A random interval per ball keeps the balls from turning in step.
        Balls[i]->FrameInterval = 300 + ClientRandom(200);
        Balls[i]->Speed = 200;
    }
    Bite = std::make_unique<TBolk_Ani>(Sheets.Archive(), "A_S_Atk", 16, 1);
    Bite->PlayMode = TBolk_Ani::OnceAlongFirstRow;
    for (auto& b : Branches) {
        b = std::make_unique<TBolk_GameUnit>(&Sheets, "F_S_Branch1", 1, &Field);
        // Setup leaves a branch visible at size 0 x 0, so it draws nothing but is not free yet. At
        // 5 pixels per update it leaves the field after 141 updates, unless Positions hides it
        // earlier.
        b->Setup(0, 0, 0, 0, 1, 2);
        b->Speed = 5;
    }
}

TBolk_SharkRace::~TBolk_SharkRace() = default;

// Spreads n lanes evenly over the height. With 4 sharks, lane 2 lies at 90 + 2 * 54 - 12 = 186 in
// the countdown and at the finish, and at 194 while racing. The answer depends on RaceState, so
// Positions and Results switch the state before they ask.
int32_t TBolk_SharkRace::LaneY(int32_t lane, int32_t n) const {
    if (RaceState == Countdown || RaceState == Finished) return 90 + lane * (270 / (n + 1)) - 12;
    if (RaceState == Racing) return 90 + lane * (290 / (n + 1)) - 12;
    return -12;
}

int32_t TBolk_SharkRace::IndexOf(int32_t id) const {
    for (int32_t i = 0; i < EntrantCount; ++i)
        if (Entrants[static_cast<size_t>(i)].playerId == id) return i;
    return -1;
}

// The index is not checked here; callers first rule out the -1 that IndexOf returns for an unknown
// id.
const std::string& TBolk_SharkRace::NameOf(int32_t index) const { return Entrants[static_cast<size_t>(index)].name; }

int32_t TBolk_SharkRace::RemainingShown(int32_t section, int32_t distance) {
    // A section counts as 1000 and is 600 distance units long. Section 1 at distance 300 leaves
    // 3000 - 500 = 2500, shown as 3000; section 3 at 540 leaves 100, shown as 500.
    return ShownStep((4 - section) * 1000 - KitRound(distance * 5.0 / 3.0));
}

// The remainder keeps the sign of d, so every d below 500 shows 500.
int32_t TBolk_SharkRace::ShownStep(int32_t d) { return d - d % 500 + 500; }

TBolk_GameUnit* TBolk_SharkRace::StripShown() const {
    // The terrain comes from the server: a number with no strip shows none.
    return Terrain < Strips.size() ? Strips[Terrain].get() : nullptr;
}

void TBolk_SharkRace::HandleMessage(uint8_t sub, std::string_view body) {
    switch (sub) {
        case 28: return SetUp(body);
        case 31: {
            bytes::Slice(body, 0, 4);
            const int32_t i = IndexOf(bytes::Cursor(body).I32());
            if (i < 0) return;
            Entrants[static_cast<size_t>(i)].gaveUp = 1;
            notices::Notice(NameOf(i) + "放弃比赛！"_gbk, 0);
            return;
        }
        case 32: return Positions(body);
        case 33: return Results(body);
        case 36: {
            bytes::Slice(body, 0, 4);
            const int32_t i = IndexOf(bytes::Cursor(body).I32());
            // The attack is only noted here. Update starts its animation once that shark has swum
            // far enough into view, and a second attack arriving before then replaces the first.
            if (i >= 0) AttackMark = i;
            return;
        }
        case 37: {
            bytes::Slice(body, 0, 8);
            bytes::Cursor c(body);
            // Declarators are evaluated from left to right, so the attacker's id is read before
            // the victim's.
            const int32_t attacker = IndexOf(c.I32()), victim = IndexOf(c.I32());
            Bite->Start(230, 75, 100, 0);
            if (attacker >= 0 && victim >= 0)
                notices::Notice(NameOf(victim) + " 遭 "_gbk + NameOf(attacker) + "咬伤速度减慢"_gbk, 0);
            return;
        }
        default: return;
    }
}

void TBolk_SharkRace::SetUp(std::string_view body) {
    bytes::Slice(body, 0, 3);
    bytes::Cursor c(body);
    Entrants = {};
    EntrantCount = 0;
    for (int32_t& t : SectionTerrain) t = c.U8();
    const int32_t own = BolkOwnId();
    // Stops at a full table or at an incomplete last record, so a longer message cannot write past
    // Entrants.
    while (EntrantCount < MaxEntrants && c.Remaining() >= SharkRecordBytes) {
        TShark_Data& e = Entrants[static_cast<size_t>(EntrantCount)];
        e.section = static_cast<uint8_t>(SectionTerrain[0]);
        e.lane = c.U8();
        e.playerId = c.I32();
        e.colour = c.U8();
        // The speed travels as the raw bits of a double, hence the bit cast instead of a
        // conversion.
        e.speed = std::bit_cast<double>(c.U64());
        e.name = ThePetServices().SharkRaceEntrantName(e.playerId);
        e.gaveUp = 0;
        // When the player is not among the entrants this keeps its old value, so readers compare
        // it with the count and fall back to 0.
        if (e.playerId == own) OwnIndex = static_cast<uint8_t>(EntrantCount);
        ++EntrantCount;
    }
    const int32_t n = EntrantCount;
    // Both lists are rebuilt in the order of Entrants, because the other methods index the three
    // side by side.
    Sharks.clear();
    SharkAnis.clear();
    for (int32_t j = 0; j < n; ++j) {
        const TShark_Data& e = Entrants[static_cast<size_t>(j)];
        // A colour the sheets do not know takes the default sheet.
        const std::string_view sheet = SharkSheetOfColour(e.colour);
        auto shark = std::make_unique<TBolk_GameUnit>(&Sheets, sheet, 8, &Field);
        shark->Setup(580, LaneY(e.lane, n), 123, 50, 0, 6);
        shark->StepFactor = 100;
        shark->RealSpeed = e.speed * 2;
        // Target and centre coincide, so the sharks wait in place during the countdown while their
        // frames play.
        shark->TargetY = shark->CentreY;
        Sharks.push_back(std::move(shark));
        auto ani = std::make_unique<TBolk_Ani>(Sheets.Archive(), std::string(sheet) + "J", 16, 1);
        ani->PlayMode = TBolk_Ani::OnceAlongFirstRow;
        SharkAnis.push_back(std::move(ani));
    }
    RaceState = Countdown;
}

void TBolk_SharkRace::StartRace() {
    RaceState = Starting;
    for (auto& s : Sharks) {
        // SetUp gave the sharks Speed 0, so the interval is 650 until Positions sets one from the
        // real speed. Racers move by StepFactor and RealSpeed, and 200 doubles the step that SetUp
        // chose.
        s->FrameInterval = static_cast<uint32_t>(650 - s->Speed);
        s->StepFactor = 200;
    }
}

void TBolk_SharkRace::FreezeSharks() {
    for (auto& s : Sharks) s->Frozen = 1;
}

// Works in a fixed order: read the records, rank the sharks, start the race if it has not begun,
// change the terrain, and last set the targets. The targets come last because the two relaunches
// clear Frozen, which decides how they are computed.
void TBolk_SharkRace::Positions(std::string_view body) {
    bytes::Cursor c(body);
    while (c.Remaining() >= SharkPositionBytes) {
        const int32_t i = IndexOf(c.I32());
        // A record of a player not in the race ends the message, without recomputing anything.
        if (i < 0) return;
        TShark_Data& e = Entrants[static_cast<size_t>(i)];
        e.speed = std::bit_cast<double>(c.U64());
        e.section = c.U8();
        e.distance = c.U16();
        TBolk_GameUnit& s = *Sharks[static_cast<size_t>(i)];
        s.RealSpeed = e.speed;
        // Faster sharks beat their fins faster: speed 35 starts from 175 ms, and the random part
        // keeps equal speeds out of step.
        const uint32_t interval = e.speed < 30 ? 200 : e.speed < 40 ? 175 : e.speed < 50 ? 150 : e.speed < 60 ? 125 : 100;
        s.FrameInterval = interval - ClientRandom(25);
    }
    const int32_t n = EntrantCount;
    if (n == 0) return;
    const size_t own = OwnIndex < n ? OwnIndex : 0;
    const TShark_Data& me = Entrants[own];
    Remaining = RemainingShown(me.section, me.distance);
    for (int32_t i = 0; i < n; ++i) {
        TShark_Data& a = Entrants[static_cast<size_t>(i)];
        int32_t ahead = 0;
        for (int32_t j = 0; j < n; ++j) {
            const TShark_Data& b = Entrants[static_cast<size_t>(j)];
            // A shark that gave up no longer counts as ahead of the others. Equal places share a
            // rank: distances 300, 300 and 200 in one section give 1, 1 and 3.
            if (j == i || b.gaveUp) continue;
            if (b.section > a.section || (b.section == a.section && b.distance > a.distance)) ++ahead;
        }
        a.rank = static_cast<uint8_t>(1 + ahead);
    }
    OwnRank = me.rank;
    TBolk_GameUnit& ownShark = *Sharks[own];
    if (RaceState == Countdown || RaceState == Starting) {
        // Set before the launches, since LaneY spaces the lanes by state. x 715 lies beyond the
        // right edge at 703, so the sharks swim in from outside.
        RaceState = Racing;
        ownShark.Frozen = 0;
        for (int32_t i = 0; i < n; ++i)
            Sharks[static_cast<size_t>(i)]->Launch(715, LaneY(Entrants[static_cast<size_t>(i)].lane, n), 0);
    }
    // Sections outside 1..3 have no terrain of their own: the strip stays.
    if (me.section >= 1 && me.section <= 3) {
        const int32_t terrain = SectionTerrain[me.section - 1u];
        if (terrain != Terrain) {
            Terrain = static_cast<uint8_t>(std::clamp(terrain, 0, 255));
            ownShark.Frozen = 0;
            for (int32_t i = 0; i < n; ++i) {
                const TShark_Data& e = Entrants[static_cast<size_t>(i)];
                // The player's shark enters the new terrain at 715 and rivals in the same section
                // keep their gap: one that is 50 ahead starts at 665. Rivals in a later section
                // wait off the left side at -38, those in an earlier one off the right at 838.
                const int32_t x = e.section == me.section ? 715 + me.distance - e.distance
                                  : e.section > me.section ? -38
                                                           : 838;
                Sharks[static_cast<size_t>(i)]->Launch(x, LaneY(e.lane, n), 0);
            }
            if (Terrain != 1)
                for (auto& b : Branches) b->Visible = 0;
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        const TShark_Data& e = Entrants[static_cast<size_t>(i)];
        TBolk_GameUnit& s = *Sharks[static_cast<size_t>(i)];
        // With the player's shark held in the middle, a rival's place is the distance between the
        // two: 40 ahead means 40 pixels further left.
        if (ownShark.Frozen) {
            if (static_cast<size_t>(i) != own) s.TargetX = ownShark.CentreX - (e.distance - me.distance);
            s.RealSpeed = std::fabs(e.speed - me.speed);
            // Above a difference of 10 the factor cancels the speed, so a difference of 20 gives
            // 500 and a step of about 5 pixels. Below that, 10000 switches on the one-pixel
            // minimum in MoveRacer, without which equal speeds would never close a gap.
            s.StepFactor = s.RealSpeed > 10 ? SharkTrunc(10000 / s.RealSpeed) : 10000;
        } else {
            s.TargetX = e.gaveUp ? 838 : 715 - e.distance;
            s.RealSpeed = e.speed;
            s.StepFactor = 90;
        }
        // Runs after both cases and overrides them: a rival in another section heads off screen,
        // whatever its distance there.
        if (static_cast<size_t>(i) != own && e.section != me.section) {
            s.TargetX = e.section < me.section ? 838 : -38;
            s.RealSpeed = e.speed;
            s.StepFactor = 90;
        }
    }
}

void TBolk_SharkRace::Results(std::string_view body) {
    const int32_t n = EntrantCount;
    // Set before the loop because LaneY uses the finish spacing only in this state.
    RaceState = Finished;
    for (int32_t i = 0; i < n; ++i) {
        TBolk_GameUnit& s = *Sharks[static_cast<size_t>(i)];
        const TShark_Data& e = Entrants[static_cast<size_t>(i)];
        s.Launch(715, LaneY(e.lane, n), 0);
        s.StepFactor = 100;
        s.RealSpeed = e.speed * 5;
    }
    Terrain = 4;
    EndTime = FrameTick;
    // With 4 entrants there are 7 lines: at most 6 for places, and the last one is kept for the
    // prize.
    ResultLines.assign(static_cast<size_t>(n + 3), std::string());
    bytes::Cursor c(body);
    int32_t written = 0;
    while (c.Remaining() >= SharkResultBytes) {
        const int32_t i = IndexOf(c.I32());
        // Read before the id is checked, so that skipping an unknown player leaves the cursor at
        // the next record.
        const uint16_t wins = c.U16(), losses = c.U16();
        if (i < 0) continue;
        // The lines end before the prize line; a repeated id finds no line left.
        if (written >= n + 2 || written >= 10) break;
        // The first record is the winner's; the extra speed brings that shark to the line ahead of
        // an equally fast rival.
        if (written == 0) Sharks[static_cast<size_t>(i)]->RealSpeed += 20;
        std::string& line = ResultLines[static_cast<size_t>(written)];
        line = "第"_gbk;
        line.append(SharkNumeral(written)).append("名"_gbk).append("  ");
        AppendSharkPadded(line, NameOf(i), 17);
        line.append("  ").append(std::to_string(wins)).append("胜"_gbk).append(std::to_string(losses)).append("负"_gbk);
        ++written;
    }
    const auto* scene = find<Tzor_SceneCtrl>();
    if (scene && scene->raceStakeKind != 0) {
        // The stake is multiplied by the places written: 100 with 4 lines gives 400. The 64-bit
        // product keeps a large stake from overflowing.
        const int64_t prize = int64_t{scene->raceStake} * written;
        ResultLines.back() = "恭喜第一名获得"_gbk + (scene->raceStakeKind == 1 ? "青岚币"_gbk : "娱乐币"_gbk) + "  " +
                             std::to_string(prize) + "两"_gbk;
    }
}

// Pulls the sharks left by moving the target 5 pixels at each call, and towards height 210 while
// they are right of `above`. The vertical goal is one pixel away, and MoveRacer truncates its
// share to 0 unless the step reaches the target, so the lanes close in slowly.
void TBolk_SharkRace::DriftTowardMiddle(int32_t above) {
    for (auto& s : Sharks) {
        s->TargetX -= 5;
        if (s->X > above) s->TargetY = s->CentreY < 210 ? s->CentreY + 1 : s->CentreY - 1;
        s->Update();
        if (s->X < 97) FreezeSharks();
    }
}

void TBolk_SharkRace::SpawnBranches() {
    for (auto& b : Branches) {
        // A free slot tries with a chance of one in six, so the branches do not appear together.
        if (b->Visible || ClientRandom(6) != 0) continue;
        const uint32_t k = 1 + ClientRandom(12);
        if (k == 7 || k == 9) {
            // Both shapes enter at the left edge, and their ranges of 315 and 242 fit their
            // heights of 40 and 113: either way the lower edge stays under 400.
            b->SpawnAs(97, 45 + static_cast<int32_t>(ClientRandom(315)), 113, 40, 1, "F_S_Branch2");
            b->Tag = 2;
        } else if (k == 8 || k == 10) {
            b->SpawnAs(97, 45 + static_cast<int32_t>(ClientRandom(242)), 40, 113, 1, "F_S_Branch3");
            b->Tag = 3;
        } else {
            // The other rolls end the pass for the remaining slots too, which thins the branches
            // out further.
            break;
        }
    }
    for (auto& b : Branches) b->Update();
}

void TBolk_SharkRace::Update(const MiniGamePointer&) {
    if (Terrain != 0)
        if (TBolk_GameUnit* strip = StripShown()) strip->Update();
    switch (RaceState) {
        case Countdown:
            CountdownNum->Tick();
            for (auto& s : Sharks) s->Update();
            break;
        case Starting:
            DriftTowardMiddle(385);
            Gate->Update();
            break;
        case Racing: {
            const size_t own = OwnIndex < Sharks.size() ? OwnIndex : 0;
            // x 338 is where a shark 123 wide sits in the middle of the 630 wide strip. From then
            // on it stays there while the water scrolls, and Positions places the rivals around
            // it.
            if (own < Sharks.size() && Sharks[own]->X < 85 + (630 - 123) / 2) Sharks[own]->Frozen = 1;
            if (AttackMark >= 0 && static_cast<size_t>(AttackMark) < Sharks.size()) {
                const TBolk_GameUnit& s = *Sharks[static_cast<size_t>(AttackMark)];
                if (s.X < 715 - 340) {
                    TBolk_Ani& ani = *SharkAnis[static_cast<size_t>(AttackMark)];
                    ani.Start(s.X - ani.FrameWidth / 2, s.Y - ani.FrameHeight / 2, 100, 0);
                    // Cleared so that one attack message starts one animation.
                    AttackMark = -1;
                }
            }
            for (auto& s : Sharks) s->Update();
            if (Terrain == 1) SpawnBranches();
            break;
        }
        case Finished: {
            if (FrameTick - EndTime > CloseAfterMs) return GamesServicesSlot().Get().EndMiniGame();
            DriftTowardMiddle(185);
            // The line is the right edge of the first ball, 217 at the start. Reached is never
            // cleared here, so the balls keep moving even though they take the line with them.
            const int32_t line = Balls[0]->X + Balls[0]->Width;
            if (!Reached)
                for (auto& s : Sharks)
                    if (s->X < line) Reached = 1;
            for (size_t i = 0; i < Balls.size(); ++i) {
                // The target is counted from the ball's present centre, so calls that fall within
                // the 30 ms pause do not add up. The differing steps of 1 and 2 pixels bend the
                // row of balls as it is pushed away.
                if (Reached) Balls[i]->TargetX = Balls[i]->CentreX - (i == 0 || i == 3 ? 1 : 2);
                Balls[i]->Update();
            }
            break;
        }
        default: break;
    }
}

void TBolk_SharkRace::Draw() {
    if (TBolk_GameUnit* strip = StripShown()) strip->Draw();
    switch (RaceState) {
        case Countdown:
            CountdownNum->Draw();
            for (auto& s : Sharks) s->Draw();
            Gate->Draw();
            break;
        case Starting:
            for (auto& s : Sharks) s->Draw();
            Gate->Draw();
            break;
        case Racing: {
            for (size_t i = 0; i < Sharks.size(); ++i) {
                const TBolk_GameUnit& s = *Sharks[i];
                // While it runs, the attack animation takes the place of the swimming sprite.
                if (SharkAnis[i]->Running && s.Visible) SharkAnis[i]->Run();
                else s.Draw();
                // The rank is left out when its position is outside the playfield, as for sharks
                // waiting beyond an edge.
                if (Field.Holds(s.CentreX - 24, s.CentreY - 12))
                    KitPaint().DrawText24(s.CentreX - 24, s.CentreY - 12, 0, i == OwnIndex ? 0xF800 : 0xFE04, 0, 640,
                                          20, std::to_string(Entrants[i].rank), true);
            }
            if (Terrain == 1)
                for (auto& b : Branches) b->Draw();
            KitPaint().DrawText24(208, 420, 0, 0xF800, 0, 640, 20,
                                  "目前名次："_gbk + "第"_gbk + SharkNumeral(OwnRank - 1) + "名"_gbk + "  " +
                                      "距离终点："_gbk + std::to_string(Remaining),
                                  true);
            if (Bite->Running) {
                Bite->Run();
                SharkDrawPicture(BitePicture.get(), 225, 70);
            }
            break;
        }
        case Finished:
            for (size_t i = 0; i < Sharks.size(); ++i)
                if (!Entrants[i].gaveUp) Sharks[i]->Draw();
            for (auto& b : Balls) b->Draw();
            for (size_t b = 0; b < ResultLines.size(); ++b)
                KitPaint().DrawText24(164, 90 + 30 * static_cast<int32_t>(b), 0, 0x07FF, 0, 512, 20, ResultLines[b], true);
            break;
        default: break;
    }
    // Drawn last to cover what sticks out of the playfield: strips begin 12 pixels left of it and
    // sharks may reach 11 pixels past its right edge.
    SharkDrawPicture(FramePicture.get(), 85, 0);
}

TBolk_SharkRace* RunningSharkRace() {
    auto* host = dynamic_cast<MiniGameHost*>(GamesServicesSlot().Installed());
    // Comparing the class address proves which type the game object has, so this test must come
    // before the static_cast. A host that is absent, idle or running another game gives null.
    if (!host || !host->Running() || host->GameClass() != &SharkRaceClass || !host->Game()) return nullptr;
    return static_cast<TBolk_SharkRace*>(host->Game());
}
