/*
 * Runs a two-well falling-ball duel as a state machine stepped once per frame. Update moves the
 * computer's ball, sets the speeds, raises the stones and lowers both balls, then steps each well
 * through falling (1), waiting after a pop (2) and fetching the next ball (3). Landings and
 * cascades go through SearchGroup, which clears a group, settles the columns, scores, and may push
 * stones into the other well. Draw also changes state: it advances the blasts and writes
 * ElapsedSeconds, which RaiseWells reads, so the rising needs both calls. Once a top row is
 * occupied, Update counts a short delay and asks the host to end the game.
 */
#include "games/minigames/fyx_magicball.h"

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
#include "media/sernsound.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "world/games_services.h"
#include "world/zor_scene.h"

const MiniGameClass MagicBallClass = MiniGameClassOf<Tfyx_MagicBall>("Tfyx_MagicBall");

namespace {

uint8_t MagicBallColour() { return static_cast<uint8_t>(ClientRandom(7) + 1); }

void MagicBallText24(int32_t x, int32_t y, const std::string& text, uint16_t colour) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawText24ToPic(x, y, 0, colour, 0, 640, 24, text, SceneFramePic, true);
}

}  // namespace

// The entry numbers skip MB003: colours 1 and 2 keep their own number, while 3 to 7 move up by
// one, so colour 3 gives MB004 and colour 7 gives MB008.
std::string MagicBallEntry(uint8_t colour) {
    if (colour == Tfyx_MagicBall::StoneColour) return "MB010";
    return "MB00" + std::to_string(colour <= 2 ? colour : colour + 1);
}

const char* MagicBallArchive(uint8_t colour) {
    return colour == Tfyx_MagicBall::StoneColour ? "Pic\\DaskGame4.mrg" : "Pic\\DaskGame3.mrg";
}

// Leaves Colour alone, so whoever shows the ball must set a colour as well as Filled and Shown.
void Tfyx_Ball::Reset(uint32_t now) {
    AnimTick = now;
    AnimInterval = 300;
    AnimFrame = 1;
    Filled = Shown = 0;
    Unvisited = 1;
    Look = 2;
}

Tfyx_MagicBall::Tfyx_MagicBall(const MiniGameArgs& args) {
    PlayerSide = args.a == 1 ? 1 : 0;
    OpponentOn = args.b != 0 ? 1 : 0;
    dask::LoadBackground("Pic\\DaskGB3.mrg", "MB000", Background);
    // An exception here is only logged and the duel goes on; the drawing code tests Loaded and
    // skips a picture that is not there.
    try {
        Tzor_MrgFile balls("Pic\\DaskGame3.mrg");
        for (uint8_t k = 1; k <= 7; ++k) dask::LoadSprite(balls, MagicBallEntry(k), BallPics[k]);
        for (size_t v = 0; v < BlastPics.size(); ++v) dask::LoadSprite(balls, "MB01" + std::to_string(v + 1), BlastPics[v]);
    } catch (const std::exception& e) {
        LogError(std::string("ball duel pictures: ") + e.what());
    }
    dask::LoadSprite(MagicBallArchive(StoneColour), MagicBallEntry(StoneColour), BallPics[0]);
    // All clocks start from one tick, so no interval has already run out at the first Update.
    const uint32_t now = FrameTick;
    LastStep = {now, now};
    StartTick = DecideTick = DropTick = RiseTick = now;
    PopTick = {now, now};
    for (auto& well : Wells)
        for (auto& row : well)
            for (Tfyx_Ball& b : row) b.Reset(now);
    for (int32_t w = 0; w < 2; ++w) {
        for (Tfyx_Ball* b : {&Falling[size_t(w)], &Preview[size_t(w)]}) {
            b->Reset(now);
            b->Colour = MagicBallColour();
            b->Filled = b->Shown = 1;
        }
    }
    PlayMusic(MusicName);
}

Tfyx_MagicBall::~Tfyx_MagicBall() {
    StopMusic();
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        const bool scene1 = scene->GetMusicKind() == 2;
        PlayMusic(scene1 ? "SCENE1" : "BAK001");
        scene->currentMusicKind = scene1 ? 2 : 1;
    }
}

// A filled top row decides before the scores do; the scores count only when both wells' top cells
// were found filled.
int32_t Tfyx_MagicBall::GetOutcome() const {
    if (GameState != Over) return -1;
    if (Outcome == PlayerTopFilled) return 1;
    if (Outcome == OpponentTopFilled) return 0;
    return Score[1] > Score[0] ? 1 : 0;
}

MiniGameFacts Tfyx_MagicBall::Facts() const {
    MiniGameFacts f;
    f.succeeded = GetOutcome() == 0;
    return f;
}

// A ball in row r blocks the move once the falling ball's lower edge is below that row's upper
// edge. At FallY 100 a ball in row 5 does not block (25 * 4 = 100), but at 101 it does. Columns
// outside the well count as blocked.
bool Tfyx_MagicBall::MoveBlocked(int32_t w, int32_t column) const {
    if (column < 0 || column >= Columns) return true;
    for (int32_t r = 1; r < Rows; ++r)
        if (Cell(w, r, column).Holds() && CellSize * (r - 1) < FallY[size_t(w)]) return true;
    return false;
}

void Tfyx_MagicBall::KeyDown(uint16_t key, uint8_t) {
    const size_t s = PlayerSide;
    const int32_t c = Column[s];
    if (key == 37) {
        if (c > MinColumn && !MoveBlocked(int32_t(s), c - 1)) Column[s] = c - 1;
    } else if (key == 39) {
        if (c < MaxColumn && !MoveBlocked(int32_t(s), c + 1)) Column[s] = c + 1;
    } else if (key == 40) {
        // A press can overshoot the floor, as from 349 to 359. That does no harm to the landing,
        // which stores the ball by row and not by pixel.
        if (FallY[s] < FloorY) {
            FallY[s] += 10;
            Score[s] += 1;
        }
    }
}

void Tfyx_MagicBall::Update(const MiniGamePointer&) {
    if (ended_) return;
    const uint32_t now = FrameTick;
    // The order matters: both balls take their moves for this frame before StepWells tests for
    // landing, and sounds queued by that test are played in the same update.
    if (OpponentOn && GameState == Running) RunOpponent(now);
    UpdateSpeed(now);
    RaiseWells(now);
    AdvanceFall(now);
    StepWells(now);
    PlayPendingSound();
    if (GameState == Over) {
        // EndFrames starts at 0, so 31 updates pass, counting the one that ended the duel, before
        // the next one closes the game. ended_ has to be set before the call, since no member may
        // be written after it.
        if (EndFrames > 30) {
            ended_ = true;
            // The host frees the game after this call: nothing of it is touched afterwards.
            GamesServicesSlot().Get().EndMiniGame();
            return;
        }
        ++EndFrames;
    }
}

// During the first minute the field defaults hold, 1 pixel per 150 ms. After that the age of the
// duel picks a step for both wells: at 150000 ms it is 10 pixels per 70 ms, with the opponent
// deciding every 200 ms.
void Tfyx_MagicBall::UpdateSpeed(uint32_t now) {
    const uint32_t t = now - StartTick;
    if (t <= 60000) return;
    uint8_t pixels = 12;
    uint16_t step = 50, decide = 190;
    if (t <= 120000) pixels = 5, step = 100, decide = 300;
    else if (t <= 180000) pixels = 10, step = 70, decide = 200;
    StepPixels = {pixels, pixels};
    StepInterval = {step, step};
    DecideInterval = decide;
}

// Fills the leftmost columns first. What stood in row 0 of a raised column is overwritten and
// lost, and a ball pushed up into row 0 ends the duel at the next landing check.
void Tfyx_MagicBall::PushStones(int32_t w, int32_t columns) {
    for (int32_t c = 0; c < columns && c < Columns; ++c) {
        for (int32_t r = 0; r + 1 < Rows; ++r) Cell(w, r, c) = Cell(w, r + 1, c);
        Tfyx_Ball& b = Cell(w, Rows - 1, c);
        b.Colour = StoneColour;
        b.Filled = b.Shown = 1;
        b.Look = 1;
        b.Unvisited = 1;
    }
}

void Tfyx_MagicBall::RaiseWells(uint32_t now) {
    // RiseTick still holds the start time when the 120 seconds are over, so the first rise comes
    // as soon as ElapsedSeconds shows 121; later ones follow at intervals of just over 60 seconds.
    if (GameState != Running || ElapsedSeconds <= RiseAfter || now - RiseTick <= RiseInterval) return;
    PushStones(0, Columns);
    PushStones(1, Columns);
    RiseTick = now;
}

void Tfyx_MagicBall::AdvanceFall(uint32_t now) {
    for (size_t w = 0; w < 2; ++w) {
        // At most one step is taken per update; time lost in a slow frame is not made up.
        if (now - LastStep[w] <= StepInterval[w]) continue;
        if (FallY[w] < FloorY) FallY[w] += StepPixels[w];
        LastStep[w] = now;
    }
}

void Tfyx_MagicBall::StepWells(uint32_t now) {
    for (int32_t w = 0; w < 2; ++w) {
        switch (WellState[size_t(w)]) {
        case 1: LandingCheck(w, now); break;
        case 2:
            if (now - PopTick[size_t(w)] > CascadeDelay) CascadeCheck(w, now);
            break;
        case 3: NextBall(w); break;
        default: break;
        }
    }
}

void Tfyx_MagicBall::LandingCheck(int32_t w, uint32_t now) {
    const size_t s = size_t(w);
    if (GameState == Running) {
        // The top rows of both wells are examined whichever well is being stepped, and the first
        // column from the left with an occupied top cell settles the outcome. Past this loop row 0
        // is known to be empty.
        for (int32_t c = 0; c < Columns; ++c) {
            const bool mine = Cell(0, 0, c).Holds(), theirs = Cell(1, 0, c).Holds();
            if (!mine && !theirs) continue;
            Outcome = mine ? (theirs ? BothTopFilled : PlayerTopFilled) : OpponentTopFilled;
            GameState = Over;
            return;
        }
        const int32_t c = Column[s];
        // The ball rests one row above the highest filled cell of its column, or on the bottom row
        // if there is none. With row 9 the highest filled, it lands in row 8 once FallY reaches
        // 200.
        int32_t row = Rows - 1;
        for (int32_t r = 1; r < Rows; ++r)
            if (Cell(w, r, c).Filled) {
                row = r - 1;
                break;
            }
        if (FallY[s] < CellSize * row) return;
        Falling[s].Filled = Falling[s].Shown = 0;
        Tfyx_Ball& cell = Cell(w, row, c);
        cell.Colour = Falling[s].Colour;
        cell.Filled = cell.Shown = 1;
        cell.Look = 1;
        // There is a single sound slot, so a group found by the search just below replaces this
        // landing sound with its own.
        SoundName = "sg19";
        SoundRepeats = 1;
        if (SearchGroup(w, row, c)) {
            WellState[s] = 2;
            PopTick[s] = now;
        } else {
            WellState[s] = 3;
        }
        return;
    }
    Falling[s].Filled = Falling[s].Shown = 0;
    // This branch runs again on later updates; PlayPendingSound clears EndSoundOn after playing,
    // which keeps the closing sound from being queued again.
    if (EndSoundOn) {
        SoundName = Outcome == OpponentTopFilled ? "sg17" : "800901";
        SoundRepeats = 1;
    }
}

void Tfyx_MagicBall::NextBall(int32_t w) {
    const size_t s = size_t(w);
    Column[s] = static_cast<int32_t>(ClientRandom(8));
    FallY[s] = 0;
    Falling[s].Colour = Preview[s].Colour;
    Falling[s].Filled = Falling[s].Shown = 1;
    Preview[s].Colour = MagicBallColour();
    WellState[s] = 1;
}

// Stops at the first group that pops, because SearchGroup has then moved the balls this scan was
// walking over. State 2 is entered again, so each link of a chain waits out CascadeDelay; a scan
// without a find releases the next ball.
void Tfyx_MagicBall::CascadeCheck(int32_t w, uint32_t now) {
    for (int32_t c = 0; c < Columns; ++c)
        for (int32_t r = 0; r < Rows; ++r) {
            const Tfyx_Ball& b = Cell(w, r, c);
            if (!b.Holds() || b.Colour == StoneColour) continue;
            if (SearchGroup(w, r, c)) {
                WellState[size_t(w)] = 2;
                PopTick[size_t(w)] = now;
                return;
            }
        }
    WellState[size_t(w)] = 3;
}

// Packs the column downwards, stones included, keeping its order. With rows 14, 13 and 11
// occupied, row 11 moves to 12 and rows 11 to 0 are emptied. Emptied cells keep their old Colour,
// so test Holds before reading it.
void Tfyx_MagicBall::SettleColumn(int32_t w, int32_t c) {
    int32_t to = Rows - 1;
    for (int32_t r = Rows - 1; r >= 0; --r) {
        if (!Cell(w, r, c).Holds()) continue;
        if (to != r) Cell(w, to, c) = Cell(w, r, c);
        --to;
    }
    for (; to >= 0; --to) {
        Tfyx_Ball& b = Cell(w, to, c);
        b.Filled = b.Shown = 0;
        b.Look = 2;
    }
}

// A breadth-first search over equal colours. A cell is marked only when taken from the queue, so
// it can be queued and counted twice: a two-by-two square gives n = 5. That needs a closed ring of
// at least four balls, so three balls never reach the popping size.
bool Tfyx_MagicBall::SearchGroup(int32_t w, int32_t r0, int32_t c0) {
    const size_t s = size_t(w);
    auto& queue = Queue[s];
    int32_t head = 0, tail = 0, count = 0, n = 1;
    queue[size_t(tail++)] = {uint8_t(r0), uint8_t(c0)};
    count = 1;
    while (count > 0) {
        const auto [r8, c8] = queue[size_t(head)];
        const int32_t r = r8, c = c8;
        Tfyx_Ball& cell = Cell(w, r, c);
        const uint8_t k = cell.Colour;
        if (k != StoneColour) {
            const std::pair<int32_t, int32_t> around[4] = {{r, c - 1}, {r, c + 1}, {r - 1, c}, {r + 1, c}};
            // The limit r > 1 keeps a search from climbing out of row 1 into row 0, though a
            // search may start in row 0.
            const bool allowed[4] = {c > MinColumn, c < MaxColumn, r > 1, r < Rows - 1};
            for (int32_t i = 0; i < 4; ++i) {
                if (!allowed[i]) continue;
                Tfyx_Ball& nb = Cell(w, around[i].first, around[i].second);
                if (!nb.Holds() || !nb.Unvisited || nb.Colour != k) continue;
                // A full queue takes no more entries: the group is counted as far as it was queued.
                if (tail >= QueueCapacity) continue;
                cell.Look = 3;
                nb.Look = 3;
                queue[size_t(tail++)] = {uint8_t(around[i].first), uint8_t(around[i].second)};
                ++count;
                ++n;
            }
        }
        cell.Unvisited = 0;
        --count;
        ++head;
    }
    QueueHead[s] = head;
    QueueTail[s] = tail;
    QueueCount[s] = count;
    // Must come before the early return: a cell left marked would be invisible to later searches.
    // Look is not restored, so members of a group too small to pop keep 3 and go on blinking.
    for (int32_t i = 0; i < tail; ++i) Cell(w, queue[size_t(i)].first, queue[size_t(i)].second).Unvisited = 1;
    if (n <= PopAbove) return false;

    SoundName = "sg16";
    SoundRepeats = 2;
    ColumnHit[s].fill(0);
    BlastCount[s] = 0;
    for (int32_t i = 0; i < tail; ++i) {
        const int32_t r = queue[size_t(i)].first, c = queue[size_t(i)].second;
        Tfyx_Ball& b = Cell(w, r, c);
        // The second queue entry of a cell fails Holds here, so each ball gets a single blast.
        if (!b.Holds() || b.Look != 3) continue;
        b.Filled = b.Shown = 0;
        Tfyx_BallBoom& blast = Blasts[s][size_t(BlastCount[s])];
        blast.X = CellX(w, c) - 58;
        blast.Y = CellY(r) - 76;
        blast.Placed = 1;
        blast.Playing = 1;
        blast.AnimFrame = 1;
        blast.AnimTick = FrameTick;
        // Maps seven colours onto four blasts: 1 and 2 keep their number, and 3, 4, 5, 6, 7 become
        // 4, 1, 2, 3, 4.
        blast.Variant = static_cast<uint8_t>(b.Colour <= 2 ? b.Colour : (b.Colour % 4) + 1);
        // The index stops at 19, so in a very large group the later balls reuse the last slot
        // instead of running past the array.
        if (BlastCount[s] < 19) ++BlastCount[s];
        ColumnHit[s][size_t(c)] = 1;
    }
    // Settling waits until the whole group is cleared, because the queue holds positions that
    // would be stale once a column moved.
    for (int32_t c = 0; c < Columns; ++c)
        if (ColumnHit[s][size_t(c)]) SettleColumn(w, c);
    if (n > StonesAbove) {
        SoundName = "390903b";
        SoundRepeats = 2;
        // Pushes rows of at most eight: n = 10 gives a full row and then two more stones in
        // columns 0 and 1.
        for (int32_t left = n; left > 0; left -= 8) PushStones(1 - w, std::min(left, 8));
    }
    if (n == 4) Score[s] += 300;
    else if (n == 5) Score[s] += 500;
    else if (n >= 6) Score[s] += (3 * n) / 2;
    return true;
}

// Looks for a ball of the falling colour, columns left to right and each from the bottom up. It
// prefers a gap between two such balls, then an empty cell to the left, to the right, and last the
// ball's own column if nothing lies above it. Without a match it takes the lowest empty cell,
// leftmost first.
int32_t Tfyx_MagicBall::ChooseTarget() const {
    const uint8_t k = Falling[1].Colour;
    auto holds = [&](int32_t r, int32_t c) {
        return c >= 0 && c < Columns && Cell(1, r, c).Holds() && Cell(1, r, c).Colour == k;
    };
    // Unlike holds, this does not check the column, so callers must test the range first.
    auto filled = [&](int32_t r, int32_t c) { return Cell(1, r, c).Filled != 0; };
    for (int32_t c = 0; c < Columns; ++c)
        for (int32_t r = Rows - 1; r >= 0; --r) {
            if (!holds(r, c)) continue;
            if (c >= 2 && holds(r, c - 2) && !filled(r, c - 1)) return c - 1;
            if (c <= 5 && holds(r, c + 2) && !filled(r, c + 1)) return c + 1;
            if (c > MinColumn && !filled(r, c - 1)) return c - 1;
            if (c < MaxColumn && !filled(r, c + 1)) return c + 1;
            bool above = false;
            for (int32_t u = 0; u < r; ++u) above = above || filled(u, c);
            if (!above) return c;
        }
    for (int32_t r = Rows - 1; r >= 0; --r)
        for (int32_t c = 0; c < Columns; ++c)
            if (!filled(r, c)) return c;
    return Column[1];
}

void Tfyx_MagicBall::RunOpponent(uint32_t now) {
    if (now - DecideTick > DecideInterval) {
        const int32_t target = ChooseTarget();
        const int32_t c = Column[1];
        // The ball moves one column per decision, so a distant target takes several; the quick
        // drop below waits until the target column is reached.
        const int32_t next = target > c ? c + 1 : target < c ? c - 1 : c;
        if (next != c && !MoveBlocked(1, next)) Column[1] = next;
        DecideTick = now;
        TargetColumn = target;
    }
    if (now - DropTick > DropInterval && TargetColumn == Column[1]) {
        FallY[1] += 9;
        Score[1] += 1;
        DropTick = now;
    }
}

// Plays once per update, so a repeat count of 2 sounds on two successive updates.
void Tfyx_MagicBall::PlayPendingSound() {
    if (SoundRepeats == 0) return;
    if (!SoundName.empty()) PlaySoundEffect(SoundName, true);
    --SoundRepeats;
    if (GameState == Over) EndSoundOn = 0;
}

void Tfyx_MagicBall::DrawBall(const Tfyx_Ball& b, int32_t x, int32_t y, uint32_t now) {
    const Tzor_Mem8bit& pic = BallPics[b.Colour == StoneColour ? 0 : std::clamp<size_t>(b.Colour, 1, 7)];
    if (!pic.Loaded) return;
    const int32_t h = pic.Height / 2;
    bool upper = b.Look != 2;
    // The halves alternate every AnimInterval: with 300 ms, the upper shows for 0 to 299 and the
    // lower for 300 to 599. The cells share the tick set at construction, so they blink in step.
    if (b.Look == 3) upper = ((now - b.AnimTick) / b.AnimInterval) % 2 == 0;
    SceneFramePic.DrawRect(x, y, pic, {0, upper ? 0 : h, pic.Width, upper ? h : 2 * h}, true);
}

void Tfyx_MagicBall::Draw() {
    if (ended_) return;
    const uint32_t now = FrameTick;
    if (Background.Loaded) SceneFramePic.Draw(OriginX, OriginY, Background, false);
    for (int32_t w = 0; w < 2; ++w)
        for (int32_t r = 0; r < Rows; ++r)
            for (int32_t c = 0; c < Columns; ++c)
                if (const Tfyx_Ball& b = Cell(w, r, c); b.Holds()) DrawBall(b, CellX(w, c), CellY(r), now);
    for (int32_t w = 0; w < 2; ++w)
        if (Falling[size_t(w)].Holds()) DrawBall(Falling[size_t(w)], CellX(w, Column[size_t(w)]), OriginY + WellY + FallY[size_t(w)], now);
    DrawBall(Preview[0], 87, 67, now);
    DrawBall(Preview[1], 676, 67, now);
    for (size_t w = 0; w < 2; ++w)
        for (int32_t i = 0; i <= BlastCount[w] && i < BlastsPerWell; ++i) {
            Tfyx_BallBoom& blast = Blasts[w][size_t(i)];
            if (!blast.Placed || !blast.Playing) continue;
            if (now - blast.AnimTick > blast.AnimInterval) {
                blast.AnimTick = now;
                // After the sixth frame the blast stops and its slot is skipped until a new pop
                // fills it.
                if (++blast.AnimFrame > 6) {
                    blast.AnimFrame = 1;
                    blast.Playing = 0;
                    continue;
                }
            }
            const Tzor_Mem8bit& pic = BlastPics[size_t(std::clamp<int32_t>(blast.Variant, 1, 4) - 1)];
            if (!pic.Loaded) continue;
            const int32_t h = pic.Height / 6;
            SceneFramePic.DrawRectAdditive(blast.X, blast.Y, pic, {0, h * (blast.AnimFrame - 1), pic.Width, h * blast.AnimFrame}, true);
        }
    // The clock freezes when the duel is over.
    if (GameState == Running) ElapsedSeconds = static_cast<int32_t>((now - StartTick) / 1000);
    const std::string seconds = std::to_string(ElapsedSeconds);
    // Centres the digits in a field 101 wide at 14 pixels each: three digits start (101 - 42) / 2
    // = 29 pixels in.
    MagicBallText24(OriginX + 275 + (101 - 14 * int32_t(seconds.size())) / 2, OriginY + 443, seconds, 0xFFE0);
    const std::string mine = std::to_string(Score[0]), theirs = std::to_string(Score[1]);
    // Scores are right-aligned by taking off 12 pixels per digit, so a four-digit score starts at
    // 310 - 48 = 262.
    MagicBallText24(310 - 12 * int32_t(mine.size()), 450, mine, 0x07FF);
    MagicBallText24(611 - 12 * int32_t(theirs.size()), 450, theirs, 0x07FF);
    if (auto* font = find<Tzor_Chinese>())
        font->DrawTextToPic(OriginX + 100, OriginY, 0, 0xFFE0, 0, 648, 12, "请使用键盘的左右键控制球的方向，向下键加速球的落下速度"_gbk,
                            SceneFramePic, true);
    if (GameState != Over) return;
    int32_t verdict = Outcome == PlayerTopFilled ? -1 : Outcome == OpponentTopFilled ? 1 : 0;
    if (verdict == 0) verdict = Score[0] > Score[1] ? 1 : Score[0] < Score[1] ? -1 : 0;
    if (verdict < 0) MagicBallText24(338, 120, "You Lose!", 0xF800);
    else if (verdict > 0) MagicBallText24(345, 113, "You Win!", 0xFFE0);
    else MagicBallText24(345, 113, "不分胜负"_gbk, 0xFFE0);
}
