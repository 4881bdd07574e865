// The mini-game tables as data: one row per id with what its start sends and makes, which events its
// game receives, and how its end reports. A game built later puts its class into its row's `game`.
#include <algorithm>
#include <array>
#include <string>

#include "base/gbk.h"
#include "games/minigames/minigame_host.h"
#include "games/minigames/vosk_drinkwine.h"
#include "games/minigames/mox_fastblade.h"
#include "games/minigames/ozt_bee.h"
#include "games/minigames/ozt_fruit.h"
#include "games/minigames/quen_firetoad.h"
#include "games/minigames/rald_wantcake.h"
#include "games/minigames/big_eagle.h"
#include "games/minigames/ivr_flapfly.h"
#include "games/minigames/quen_catchfish.h"
#include "games/minigames/vosk_hos.h"
#include "games/minigames/mirv_finddirtdoll.h"
#include "games/minigames/mirv_interforce.h"
#include "games/minigames/mirv_killassassin.h"
#include "games/minigames/mirv_oddevengame.h"
#include "games/minigames/hitlight.h"
#include "games/minigames/enemyfight.h"
#include "games/minigames/flystone.h"
#include "games/minigames/bird.h"
#include "games/minigames/dask_paper.h"
#include "games/minigames/mirv_passriver.h"
#include "games/minigames/dask_jigsaw.h"
#include "games/minigames/halvo_game.h"
#include "games/minigames/poison.h"
#include "games/minigames/bolk_trainshark.h"
#include "games/minigames/bolk_feedshark.h"
#include "games/minigames/bolk_sharkrace.h"
#include "games/minigames/quen_catchman.h"
#include "games/minigames/fyx_carvebee.h"
#include "games/minigames/fyx_magicball.h"
#include "games/tablegames/b_go_game.h"
#include "games/tablegames/b_gobang.h"
#include "games/tablegames/bolk_chessmj.h"
#include "games/tablegames/bolk_poker.h"
#include "games/tablegames/mirv_chessman.h"
#include "games/tablegames/rald_mj.h"

namespace {

using R = MiniGameRow;
using W = MiniGameReportWhen;
using F = MiniGameFinish;
using C = MiniGameEndContext;

// The number is appended as plain decimal digits, so text that needs a suffix after it has to add
// that itself, as FishReport does.
std::string Plus(const std::string& text, int32_t n) { return text + std::to_string(n); }

// ---- reports ----

void BranchResult(C& c) {
    // Nothing is reported unless kind is 26, the script effect. The result then goes to the branch
    // unchanged, so a report that derives its own 0 or 1 must store it in c.result before calling
    // this.
    if (c.kind == 26) c.branch(c.result);
}

// Kind 18 gets both an award and a notice, kind 26 just the branch. A result other than 1 counts
// as a loss under either, so award and branch carry 1 or 0.
void DrinkReport(C& c) {
    const bool won = c.result == 1;
    if (c.kind == 18) {
        c.award(4, won ? 1 : 0);
        c.notice(won ? "基本内功熟练度加10，酒醉度加最大的一半"_gbk : "酒量尚需练习"_gbk);
    } else if (c.kind == 26) {
        c.branch(won ? 1 : 0);
    }
}

// The result has to equal a step exactly: 7 sits at index 2 and gives grade 3 with 12 points,
// while 8 matches nothing and leaves the grade at 0.
void HitLightReport(C& c) {
    static constexpr std::array<std::pair<int32_t, int32_t>, 5> Steps{{{3, 3}, {5, 8}, {7, 12}, {9, 17}, {11, 25}}};
    int32_t grade = 0, points = 0;
    for (size_t i = 0; i < Steps.size(); ++i)
        if (c.result == Steps[i].first) grade = static_cast<int32_t>(i) + 1, points = Steps[i].second;
    // The award goes out before the failure return below, so a grade of 0 is reported too.
    c.award(1, grade);
    if (grade == 0) return c.notice("能力太差尚待加强"_gbk);
    // A sect other than these three has had its award above and gets no notice.
    if (c.sect == 19) c.notice(Plus("恒山身法熟练度加"_gbk, points));
    else if (c.sect == 25) c.notice(Plus("基本暗器熟练度加"_gbk, points));
    else if (c.sect == 36) c.notice(Plus("搏击格斗熟练度加"_gbk, points));
}

void JumpReport(C& c) {
    const bool won = c.result == 1;
    // Award and branch depend on the kind, but the notice at the end does not: it is sent for a
    // loss as well as a win.
    if (c.kind == 18) c.award(3, won ? 1 : 0);
    else if (c.kind == 26) c.branch(won ? 1 : 0);
    const int32_t s = c.sect;
    int32_t points = 0;
    // Sect 11 gains 15 for a win and 3 for a loss, sect 12 gains 12 or 2, sect 19 gains 12 or 3. A
    // sect in none of these tests keeps 0.
    if (won) points = (s == 11 || s == 15) ? 15 : (s == 12 || s == 19) ? 12 : (s == 32 || s == 33 || s == 36) ? 10 : 0;
    else points = (s == 11 || s == 19) ? 3 : (s == 12 || s == 15 || s == 32 || s == 33 || s == 36) ? 2 : 0;
    // This stays null for a sect the switch does not list, which suppresses the notice. A sect
    // added to the points above needs a case here as well.
    const std::string* text = nullptr;
    switch (s) {
    case 11: text = &"武当身法熟练度加"_gbk; break;
    case 12: text = &"峨嵋身法熟练度加"_gbk; break;
    case 15: text = &"华山身法熟练度加"_gbk; break;
    case 19: text = &"基本轻功熟练度加"_gbk; break;
    case 32: text = &"雪遁步行熟练度加"_gbk; break;
    case 33: text = &"基本身法熟练度加"_gbk; break;
    case 36: text = &"月影舞步熟练度加"_gbk; break;
    default: break;
    }
    if (text) c.notice(Plus(*text, points));
}

// The steps are exact bird counts. 27 gives grade 30 and 50 points, while 28 runs through the loop
// without a match and ends with grade 0 and the failure notice.
void BirdReport(C& c) {
    static constexpr std::array<std::array<int32_t, 3>, 4> Steps{{{9, 10, 5}, {18, 20, 20}, {27, 30, 50}, {36, 40, 100}}};
    for (const auto& [birds, grade, points] : Steps)
        if (c.result == birds) {
            c.award(6, grade);
            return c.notice(Plus("天罗地网势熟练度加"_gbk, points));
        }
    c.award(6, 0);
    c.notice("古墓弟子为你感到惭愧"_gbk);
}

// Under a script effect the paper game branches as the sheet-cutting game does: all 10 sheets cut is
// a success.
void PaperReport(C& c) {
    // Counts from 1 to 10 are awarded as they are; a value outside that range is awarded as 0.
    if (c.kind == 18) c.award(2, c.result >= 1 && c.result <= 10 ? c.result : 0);
    else if (c.kind == 26) c.branch(c.result == 10 ? 1 : 0);
    if (c.result != 0) c.notice(Plus("血刀刀法熟练度加"_gbk, c.result * 10));
    else c.notice("血刀弟子为你感到惭愧"_gbk);
}

void PoisonReport(C& c) {
    // The cap is written back to the context, so the award and the notice both use it: a result of
    // 200 is reported as 127.
    if (c.result >= 127) c.result = 127;
    if (c.result >= 10) {
        c.award(5, c.result);
        c.notice(Plus("毒术熟练度加"_gbk, c.result));
    } else if (c.result >= 1) {
        // From 1 to 9 the award carries the count itself, while the notice names a flat 5 points.
        c.award(5, c.result);
        c.notice(Plus("毒术熟练度加"_gbk, 5));
    } else {
        c.notice("星宿弟子全部倒下被你打败，齐喊有够逊"_gbk);
    }
}

void EagleReport(C& c) {
    if (c.kind == 18) {
        // The cap matters for the award and the notice: 12 is awarded as 9 and announced as 90.
        // The branch under kind 26 needs no cap because it just tests for 9 or more.
        if (c.result > 8) c.result = 9;
        c.award(7, c.result);
        if (c.sect == 10) c.notice(Plus("翻腾术熟练度加"_gbk, c.result * 10));
        else if (c.sect == 23) c.notice(Plus("金雁功熟练度加"_gbk, c.result * 10));
    } else if (c.kind == 26) {
        c.branch(c.result < 9 ? 0 : 1);
    }
}

void NeedleReport(C& c) {
    // The conditional binds more loosely than ||, so this reads as (succeeded || gameMaster) ? 1 :
    // 0. A game master passes whatever the game recorded, and the incoming result is discarded.
    c.result = c.facts.succeeded || c.gameMaster ? 1 : 0;
    if (c.kind == 26 && c.result == 1) return c.branch(1);
    c.award(8, c.result);
}

void CreatureNeedleReport(C& c) {
    // BranchResult reads c.result, so it has to be set first. Unlike in NeedleReport, gameMaster
    // plays no part here.
    c.result = c.facts.succeeded ? 1 : 0;
    BranchResult(c);
}

void FishReport(C& c) {
    // The second count weighs three times the first: 4 and 2 make 4 + 3 * 2 = 10, awarded as 10
    // and announced as 100.
    const int32_t n = c.facts.firstCount + 3 * c.facts.secondCount;
    c.award(10, n);
    c.notice("基本内功熟练度上升"_gbk + std::to_string(n * 10) + "点"_gbk);
}

void FishEventReport(C& c) {
    if (c.kind != 26) return;
    // Both counts weigh the same here, unlike in FishReport: 4 and 2 make 6 and fail, 7 and 3
    // reach the 10 needed.
    c.result = c.facts.firstCount + c.facts.secondCount >= 10 ? 1 : 0;
    c.branch(c.result);
}

void FruitReport(C& c) {
    c.award(11, c.result);
    c.notice(Plus("基本身法熟练度加"_gbk, c.result));
    c.notice("门派技能熟练度加50"_gbk);
}

void FruitEventReport(C& c) {
    if (c.kind != 26) return;
    // The score in the facts decides, not the incoming result: 19 fails and 20 succeeds.
    c.result = c.facts.score > 19 ? 1 : 0;
    c.branch(c.result);
}

void BeeReport(C& c) {
    c.award(9, c.result);
    c.notice(Plus("天罗地网势熟练度加"_gbk, c.result * 10));
    c.notice("门派技能熟练度加50"_gbk);
}

void BallReport(C& c) {
    c.result = c.facts.succeeded ? 1 : 0;
    BranchResult(c);
}

void AboveSixReport(C& c) {
    // The raw result is replaced by 0 or 1 before it is sent: 6 fails and 7 passes.
    c.result = c.result > 6 ? 1 : 0;
    BranchResult(c);
}

void NonZeroReport(C& c) {
    if (c.kind == 26) c.branch(c.result != 0 ? 1 : 0);
}
void TenReport(C& c) {
    if (c.kind == 26) c.branch(c.result == 10 ? 1 : 0);
}
void TwentyFiveReport(C& c) {
    if (c.kind == 26) c.branch(c.result >= 25 ? 1 : 0);
}

// ---- the rows ----

constexpr uint16_t U = RouteUpdate, D = RouteDraw, LP = RouteLeftPress, RP = RouteRightPress,
                   LR = RouteLeftRelease, MV = RouteMove, K = RouteKeys, A = RouteArea, BC = RouteBirdCursor;

// Fields not passed here keep the MiniGameRow defaults until MakeRows sets them. The rows marked
// W::Never pass a null report, so a caller must check before calling it.
R Row(int32_t id, uint16_t route, W when, void (*report)(C&)) {
    R r;
    r.id = id;
    r.route = route;
    r.when = when;
    r.report = report;
    return r;
}
// The row is taken and returned by value, so these helpers can be nested inside put. Leaving out b
// writes 0 to it.
R With(R r, int32_t a, int32_t b = 0) {
    r.a = a;
    r.b = b;
    return r;
}
// Just the address is stored, so the class object has to live as long as the table. It need not be
// initialized yet when the table is built.
R Game(R r, const MiniGameClass& game) {
    r.game = &game;
    return r;
}

// The order of the passes matters. Rows are placed first, then single fields such as game are set
// on them, unused ids are cleared, and the loop over all rows derives further settings from each
// id.
std::array<R, 65> MakeRows() {
    std::array<R, 65> rows{};
    // The id doubles as the array index, so it must stay within 0 to 64; a higher id needs a
    // larger array. The whole row is replaced, so a field set before put is lost.
    auto put = [&](R r) { rows[static_cast<size_t>(r.id)] = r; };
    for (int32_t id : {1, 62}) put(With(Row(id, U | D | LP | LR | A, id == 1 ? W::Allowed : W::Never, id == 1 ? DrinkReport : nullptr), 1, 150));
    for (int32_t id : {1, 62}) rows[static_cast<size_t>(id)].game = &DrinkWineClass;
    put(Row(2, U | D | LP | A, W::Allowed, HitLightReport));
    {
        R r = Row(18, U | D | LP | A, W::Always, BranchResult);
        r.args = MiniGameArgKind::HitLevel;
        put(r);
    }
    put(With(Row(46, U | D | LP | A, W::Always, AboveSixReport), 0, 1));
    put(Row(3, U | D, W::Allowed, BranchResult));
    put(Row(4, U | D | LP | RP | A, W::Allowed, JumpReport));
    {
        R r = Row(5, U | D | LP | LR | A | BC, W::Allowed, BirdReport);
        r.args = MiniGameArgKind::BirdCount;
        put(r);
    }
    put(With(Row(25, U | D | LP | LR | A | BC, W::Always, NonZeroReport), 5, 15));
    put(With(Row(64, U | D | LP | LR | A | BC, W::Never, nullptr), 5, 15));
    {
        R r = Row(6, U | D | LP | LR | A, W::Allowed, PaperReport);
        r.args = MiniGameArgKind::PaperLevel;
        put(r);
    }
    put(With(Row(26, U | D | LP | LR | A, W::Always, TenReport), 1));
    put(With(Row(51, U | D | LP | LR | A, W::Never, nullptr), 1));
    put(With(Row(63, U | D | LP | LR | A, W::Never, nullptr), 1));
    put(Row(7, U | D | LP | LR | A, W::Allowed, PoisonReport));
    put(Row(49, U | D | LP | LR | A, W::Always, TwentyFiveReport));
    put(Row(8, U | D | LP, W::Allowed, EagleReport));
    rows[8].game = &BigEagleClass;
    put(Row(9, U | D | LP | LR, W::Allowed, NeedleReport));
    put(With(Row(19, U | D | LP | LR, W::Allowed, CreatureNeedleReport), 1));
    put(Row(11, U | D | LP | LR, W::Allowed, FishReport));
    put(Row(53, U | D | LP | LR, W::Allowed, FishEventReport));
    // The pond draws its own pointer: the system's is hidden while it runs.
    for (size_t id : {11, 53}) rows[id].game = &CatchFishClass, rows[id].startExtra = MiniGameStartExtra::HideCursor, rows[id].resetsCursor = true;
    put(Row(12, U | D | LP, W::Allowed, FruitReport));
    put(Row(54, U | D | LP, W::Allowed, FruitEventReport));
    put(Row(13, U | D | LP | LR, W::Allowed, BeeReport));
    {
        int32_t variant = 0;
        // The position in the list decides the variant: 14 gets 0, 47 gets 1, 48 gets 2, 52 gets 3
        // and 60 gets 4. Reordering the ids would change them.
        for (int32_t id : {14, 47, 48, 52, 60}) put(With(Row(id, U | D | LP | LR | K, W::Allowed, BranchResult), variant++));
    }
    put(Row(15, D | LP | LR | MV | K, W::Allowed, BranchResult));
    put(Row(16, U | D | LP | RP, W::Allowed, BranchResult));
    // The ward's tool sprite stands in for the system pointer, hidden while it runs.
    rows[16].game = &HosClass, rows[16].startExtra = MiniGameStartExtra::HideCursor, rows[16].resetsCursor = true;
    // With no route at all this row receives no events, and it is given no class either; the loop
    // below marks it as needing no game.
    put(Row(17, 0, W::Allowed, BranchResult));
    // The duel's arrows reach its object through the host's falling-game keys, not its class's key entry.
    put(With(Row(20, U | D, W::Allowed, BallReport), 0, 1));
    for (int32_t id : {21, 23, 29, 30, 31}) put(Row(id, D | LP, W::Always, BranchResult));
    put(Row(22, D | LP, W::Always, BranchResult));
    put(With(Row(24, U | D | LP | LR, W::Always, BranchResult), 0));
    // Subtracting 32 gives 33, 34 and 35 the values 1, 2 and 3, continuing from the 0 of row 24.
    // Row 50 shares the value 1 with row 33.
    for (int32_t id : {33, 34, 35}) put(With(Row(id, U | D | LP | LR, W::Always, BranchResult), id - 32));
    put(With(Row(50, U | D | LP | LR, W::Never, nullptr), 1));
    put(Row(27, U | D | K, W::Always, BranchResult));
    rows[27].game = &FlapFlyClass;
    put(Game(Row(28, U | D | K, W::Always, BranchResult), FastBladeClass));
    put(Row(32, U | D | LP, W::Always, BranchResult));
    put(Row(61, D | LP, W::Never, nullptr));
    put(Row(36, D | LP, W::Never, nullptr));
    put(Row(39, D | LP, W::Never, nullptr));
    put(Row(37, D | LP | LR | MV, W::Never, nullptr));
    put(Row(38, D | LP | RP | LR | MV, W::Never, nullptr));
    put(With(Row(55, U | D | LP | MV, W::Never, nullptr), 10));
    put(Row(56, U | D | LP, W::Never, nullptr));
    put(Row(57, U | D | RP | MV, W::Never, nullptr));
    put(Row(58, U | D | MV, W::Never, nullptr));
    put(Row(59, U | D, W::Never, nullptr));
    // --- the pet shark's training, feeding and race ---
    rows[57].game = &TrainSharkClass;
    rows[58].game = &SharkGameClass;
    rows[59].game = &SharkRaceClass;

    // --- fire toad, cake, fruit, bees ---
    rows[15].game = &FireToadClass;
    rows[22].game = &WantCakeClass;
    for (int32_t id : {12, 54}) rows[static_cast<size_t>(id)].game = &FruitClass;
    rows[13].game = &BeeClass;
    // --- acupoints, dodging arrows, jumping, birds, paper cutting ---
    for (int32_t id : {2, 18, 46}) rows[static_cast<size_t>(id)].game = &HitLightClass;
    rows[3].game = &DodgeArrowsClass;
    rows[4].game = &LightJumpClass;
    for (int32_t id : {5, 25, 64}) rows[static_cast<size_t>(id)].game = &BirdClass;
    for (int32_t id : {6, 26, 51, 63}) rows[static_cast<size_t>(id)].game = &PaperClass;
    // --- river crossing, poison, jigsaw, spot-the-difference ---
    rows[31].game = &PassRiverClass;
    for (int32_t id : {24, 33, 34, 35, 50}) rows[static_cast<size_t>(id)].game = &JigsawClass;
    rows[32].game = &FindErrorClass;
    for (int32_t id : {7, 49}) rows[static_cast<size_t>(id)].game = &PoisonClass;
    // --- end of river crossing, poison, jigsaw, spot-the-difference ---
    // --- catch-the-falling, the needle game, the falling-ball duel ---
    for (int32_t id : {14, 47, 48, 52, 60}) rows[static_cast<size_t>(id)].game = &CatchManClass;
    for (int32_t id : {9, 19}) rows[static_cast<size_t>(id)].game = &CarveBeeClass;
    rows[20].game = &MagicBallClass;
    // --- end of catch-the-falling, the needle game, the falling-ball duel ---
    // --- the table games: Go, Chinese chess, mahjong, five-in-a-row, chess-piece mahjong, cards ---
    static constexpr MiniGameClass GoGameClass = MiniGameClassOf<TB_GoGame>("TB_GoGame");
    static constexpr MiniGameClass ChessGameClass = MiniGameClassOf<Tmirv_ChessMan>("Tmirv_ChessMan");
    static constexpr MiniGameClass MahjongTableClass = MiniGameClassOf<TRALD_Mj>("TRALD_Mj");
    static constexpr MiniGameClass GoBangClass = MiniGameClassOf<TB_GoBang>("TB_GoBang");
    static constexpr MiniGameClass ChessMahjongClass = MiniGameClassOf<TBolk_ChessMJ>("TBolk_ChessMJ");
    static constexpr MiniGameClass CardTableClass = MiniGameClassOf<TBolk_Poker>("TBolk_Poker");
    rows[36].game = &GoGameClass;
    rows[37].game = &ChessGameClass;
    rows[38].game = &MahjongTableClass;
    rows[39].game = &GoBangClass;
    rows[55].game = &ChessMahjongClass;
    rows[56].game = &CardTableClass;

    // Ids that start nothing have no row: a start with one of them is refused.
    for (int32_t id : {0, 10, 40, 41, 42, 43, 44, 45}) rows[static_cast<size_t>(id)] = R{};
    for (auto& r : rows) {
        const int32_t id = r.id;
        // An id of 0 marks an entry without a row, and the settings below are not applied to it.
        if (id == 0) continue;
        // Ids 40 to 45 lie in the first range but were cleared above, so of that range just 36 to
        // 39 get here.
        const bool table = (id >= 36 && id <= 45) || id == 49 || id == 55 || id == 56 || (id >= 61 && id <= 64);
        // Rows 50 and 51 send no start either, but unlike the table ids they keep the default
        // finish.
        r.sendsStart = !(table || id == 50 || id == 51);
        if (table) r.finish = F::NoRequest;
        if (id >= 57 && id <= 59) r.finish = F::SharkOnly;
        r.reuse = id == 19 || id == 20 || id == 38 || (id >= 55 && id <= 59);
        if (id == 5 || id == 25 || id == 64) r.startExtra = MiniGameStartExtra::BirdCursors, r.resetsCursor = true;
        if (id == 7 || id == 49) r.startExtra = MiniGameStartExtra::HideCursor, r.resetsCursor = true;
        // The quiz runs without a game object, so needsGame has to be off for a row whose game
        // pointer is left unset.
        if (id == 17) r.startExtra = MiniGameStartExtra::QuizRequest, r.keepsSceneMode = true, r.needsGame = false,
            r.freesQuiz = true;
        r.freesWeather = id == 14 || id == 47 || id == 48 || id == 52 || id == 60;
        static constexpr int32_t ForcedToOne[] = {3, 9, 14, 16, 17, 19, 22, 23, 25, 27, 28, 30, 31, 32};
        if (std::find(std::begin(ForcedToOne), std::end(ForcedToOne), id) != std::end(ForcedToOne)) r.forcedResult = 1;
        // A forced result has to suit the row's own report: TenReport accepts 10 and nothing else,
        // and AboveSixReport needs at least 7.
        if (id == 26) r.forcedResult = 10;
        if (id == 46) r.forcedResult = 7;
        if (id == 49) r.forcedResult = 20;
    }
    // --- odd-or-even dice, clay dolls, inner force, assassins ---
    rows[21].game = &OddEvenGameClass;
    // Setting classes after the loop works because the loop neither reads nor writes game. Calling
    // put here would wipe the settings the loop has made.
    rows[23].game = &FindDirtDollClass;
    rows[29].game = &InterForceClass;
    for (int32_t id : {30, 61}) rows[static_cast<size_t>(id)].game = &KillAssassinClass;
    return rows;
}

// The table is built on the first call and then shared, so row pointers stay valid until the
// program's statics are destroyed.
std::array<R, 65>& Rows() {
    static std::array<R, 65> rows = MakeRows();
    return rows;
}

}  // namespace

// The pointer leads into the shared table, so a change made through it is seen by later lookups,
// including those through MiniGameRowOf.
MiniGameRow* MutableMiniGameRow(int32_t id) {
    if (id < 1 || id >= static_cast<int32_t>(Rows().size())) return nullptr;
    R& r = Rows()[static_cast<size_t>(id)];
    // An unused id inside the range is caught here: entry 40 was cleared, so its stored id does
    // not equal 40 and the result is null.
    return r.id == id ? &r : nullptr;
}

const MiniGameRow* MiniGameRowOf(int32_t id) { return MutableMiniGameRow(id); }
