/*
 * Runs a round of five pictures as a small state machine kept in Phase. MouseDown judges clicks
 * and either moves Phase on or lowers PicturesLeft when a picture is solved; the next Update sees
 * that PicturesLeft and PicturesSetUp differ and builds the new picture. Draw paints the state,
 * but it also runs the clock, ages the miss marks, stores the result and ends the game.
 * ChancesLeft, LeftIndex, TokensLeft and MissCount hold the last index in use, so -1 means none.
 */
#include "games/minigames/halvo_game.h"
#include "games/minigames/mirv_table_end.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/random.h"
#include "media/zor_file.h"
#include "world/games_services.h"

const MiniGameClass FindErrorClass = MiniGameClassOf<THalvo_FindError>("THalvo_FindError");

namespace {

using Point = THalvo_FindError::Point;
// Rows are pictures and columns are points, in the order of the patch names in the archive: row 0,
// entry 4, {455,164}, belongs to patch "G105". Reordering entries would put patches in the wrong
// place.
constexpr std::array<std::array<Point, THalvo_FindError::PointCount>, THalvo_FindError::PictureCount> Points{{
    {{{467,70}, {449,113}, {438,139}, {474,140}, {455,164}, {420,178}, {454,188}, {496,203}, {429,212}, {445,239}, {501,240}, {413,244}, {373,266}, {475,260}, {477,297}, {426,317}, {494,339}, {422,362}, {447,397}, {477,392}}},
    {{{507,117}, {550,133}, {415,154}, {464,159}, {493,191}, {443,192}, {475,213}, {532,206}, {505,253}, {453,246}, {416,264}, {366,256}, {359,277}, {347,303}, {560,280}, {516,283}, {466,306}, {535,319}, {494,361}, {419,358}}},
    {{{387,100}, {427,122}, {448,113}, {468,97}, {467,127}, {520,102}, {455,161}, {520,151}, {396,212}, {424,219}, {457,224}, {504,238}, {428,254}, {391,291}, {422,293}, {513,283}, {425,359}, {490,355}, {392,382}, {492,401}}},
    {{{473,63}, {426,71}, {522,99}, {462,113}, {429,139}, {487,146}, {458,165}, {459,183}, {397,180}, {520,168}, {438,213}, {493,215}, {482,245}, {456,258}, {388,267}, {480,309}, {468,330}, {433,323}, {422,397}, {468,397}}},
    {{{456,82}, {540,82}, {356,113}, {347,174}, {410,165}, {455,166}, {539,158}, {503,194}, {491,224}, {378,232}, {455,244}, {406,257}, {540,254}, {432,277}, {380,319}, {466,320}, {523,336}, {412,356}, {448,357}, {439,383}}},
    {{{457,63}, {477,91}, {481,127}, {425,132}, {466,153}, {418,168}, {508,178}, {462,190}, {357,189}, {390,218}, {510,232}, {432,256}, {401,276}, {409,304}, {467,301}, {500,306}, {441,349}, {474,350}, {409,383}, {514,384}}},
    {{{428,97}, {538,115}, {500,129}, {442,132}, {408,146}, {364,175}, {538,151}, {495,182}, {469,179}, {439,191}, {408,199}, {476,208}, {410,249}, {456,255}, {444,300}, {406,328}, {437,330}, {487,337}, {402,361}, {503,372}}},
    {{{464,75}, {435,95}, {481,112}, {537,113}, {410,144}, {449,139}, {487,154}, {462,174}, {417,182}, {347,181}, {532,202}, {553,237}, {508,249}, {451,234}, {452,261}, {388,247}, {366,308}, {474,316}, {467,355}, {526,351}}},
    {{{354,111}, {472,100}, {537,131}, {488,146}, {442,164}, {390,192}, {426,192}, {461,217}, {497,189}, {531,194}, {391,247}, {432,270}, {521,270}, {361,319}, {443,313}, {473,338}, {496,342}, {417,354}, {384,388}, {518,380}}},
    {{{402,87}, {444,88}, {494,87}, {397,115}, {453,120}, {378,148}, {412,171}, {448,158}, {508,170}, {483,194}, {440,214}, {405,227}, {363,247}, {450,275}, {523,264}, {441,316}, {392,335}, {513,336}, {473,362}, {447,384}}},
    {{{379,69}, {452,76}, {542,84}, {444,114}, {475,115}, {450,150}, {478,151}, {553,149}, {512,160}, {404,176}, {453,184}, {436,209}, {460,241}, {385,248}, {456,277}, {363,301}, {399,357}, {491,357}, {414,388}, {483,391}}},
    {{{501,77}, {451,94}, {346,134}, {403,139}, {470,121}, {534,126}, {436,161}, {394,188}, {461,203}, {498,213}, {368,236}, {459,235}, {539,228}, {437,276}, {394,290}, {439,317}, {528,290}, {503,338}, {463,372}, {396,379}}},
    {{{429,60}, {492,78}, {537,89}, {475,110}, {366,101}, {348,165}, {392,168}, {451,149}, {504,161}, {547,171}, {477,194}, {538,219}, {421,246}, {544,277}, {506,303}, {472,272}, {430,302}, {347,288}, {471,346}, {377,375}}},
    {{{419,68}, {392,88}, {434,95}, {417,130}, {470,132}, {444,155}, {408,187}, {466,201}, {526,179}, {377,248}, {429,240}, {483,244}, {556,236}, {412,287}, {447,294}, {503,294}, {529,264}, {485,328}, {382,346}, {483,360}}},
    {{{463,103}, {402,111}, {379,134}, {403,183}, {455,181}, {490,197}, {532,187}, {456,219}, {430,214}, {456,243}, {360,233}, {397,256}, {349,284}, {548,248}, {545,283}, {487,292}, {429,297}, {412,345}, {480,345}, {552,337}}},
}};


// A picture that did not load is skipped, so a missing sprite leaves a gap and the game goes on.
void Sprite(const Tzor_MemSur& s, int32_t x, int32_t y, bool keyed) {
    if (s.Loaded) SceneFramePic.Draw(x, y, s, keyed);
}

}  // namespace

// Both numbers count from 0; a pair outside the table gives {0, 0} instead of reading past its
// end.
THalvo_FindError::Point THalvo_FindError::DifferencePoint(int32_t picture, int32_t point) {
    if (picture < 0 || picture >= PictureCount || point < 0 || point >= PointCount) return {0, 0};
    return Points[size_t(picture)][size_t(point)];
}

THalvo_FindError::THalvo_FindError(const MiniGameArgs&) {
    NumberBoard.BoardX = 86, NumberBoard.BoardY = 16;
    dask::LoadBackground(BackgroundArchive, "GMIST", Background);
    // A failure here is logged and the game still starts, without the sprites that were not
    // reached.
    try {
        Tzor_MrgFile sprites(SpriteArchive);
        dask::LoadSprite(sprites, "GCH", ChanceIcon);
        dask::LoadSprite(sprites, "GOO", FoundMark);
        dask::LoadSprite(sprites, "GXX", MissMark);
    } catch (const std::exception& e) {
        LogError(std::string("spot-the-difference pictures: ") + e.what());
    }
    ChanceIcon.SetKeyFlag(false);
}

// Defined here because the header only forward-declares Tzor_MrgFile, and the unique_ptr needs the
// full type to delete it.
THalvo_FindError::~THalvo_FindError() = default;

// Draws an unused picture and its differences, then loads one patch for each. Chosen, NotFound and
// Patches are parallel arrays sharing one index. Chances, tokens and the clock are left alone, so
// they carry over from picture to picture.
void THalvo_FindError::SetUpPicture() {
    int32_t pick = 0;
    // Ends because a game uses five of the fifteen pictures, so a free one is always left.
    do pick = int32_t(ClientRandom(PictureCount));
    while (PictureUsed[size_t(pick)]);
    Picture = uint8_t(pick);
    PictureUsed[size_t(pick)] = true;
    PointUsed.fill(false);
    MissAge.fill(0);
    MissCount = -1;
    // PicturesLeft 4 gives index 2, so 3 differences; PicturesLeft 0 gives index 10, so 11
    // differences.
    MaxIndex = LeftIndex = int8_t(10 - 2 * PicturesLeft);
    const size_t n = size_t(MaxIndex + 1);
    Chosen.assign(n, 0);
    NotFound.assign(n, true);
    FoundList.clear();
    Patches.clear();
    try {
        // Opened once and kept for the later pictures; after a failure the pointer stays null and
        // the next picture tries again.
        if (!Archive) Archive = std::make_unique<Tzor_MrgFile>(SpriteArchive);
    } catch (const std::exception& e) {
        LogError(std::string("spot-the-difference archive: ") + e.what());
    }
    for (size_t i = 0; i < n; ++i) {
        int32_t point = 0;
        // Repeats are drawn again so that no point is picked twice; at most 11 of the 20 points
        // are needed.
        do point = int32_t(ClientRandom(PointCount));
        while (PointUsed[size_t(point)]);
        PointUsed[size_t(point)] = true;
        Chosen[i] = uint8_t(point);
        // Added even when the archive is missing, since PatchArea and Draw index Patches without a
        // check.
        Patches.push_back(std::make_unique<Tzor_Mem8bit>());
    }
    if (Archive) {
        dask::LoadSprite(*Archive, "GB" + std::to_string(Picture + 1), PictureSprite);
        dask::LoadSprite(*Archive, "GDO", TokenIcon);
        dask::LoadSprite(*Archive, "GQU", LeftIcon);
        for (size_t i = 0; i < n; ++i) {
            char name[32];
            // Names count from 1 and pad the point to two digits: picture 11 with point 2 becomes
            // "G1203".
            std::snprintf(name, sizeof name, "G%d%02d", Picture + 1, Chosen[i] + 1);
            dask::LoadSprite(*Archive, name, *Patches[i]);
            Patches[i]->SetKeyFlag(false);
        }
    }
    for (Tzor_Mem8bit* s : {&PictureSprite, &TokenIcon, &LeftIcon}) s->SetKeyFlag(false);
    // Marks this picture as built, so Update does not build it again on its next call.
    PicturesSetUp = PicturesLeft;
}

// PicturesSetUp starts at 0 and PicturesLeft at 4, so the first call builds the first picture.
void THalvo_FindError::Update(const MiniGamePointer&) {
    if (PicturesSetUp != PicturesLeft && !Ended) SetUpPicture();
}

// The table's game position is shifted by the play area's corner: {467,70} starts at screen (541,
// 74). The size comes from the loaded patch.
PicRect THalvo_FindError::PatchArea(int32_t i) const {
    const Point p = DifferencePoint(Picture, Chosen[size_t(i)]);
    const Tzor_Mem8bit& patch = *Patches[size_t(i)];
    return {p.x + dask::AreaLeft, p.y + dask::AreaTop, p.x + patch.Width + dask::AreaLeft, p.y + patch.Height + dask::AreaTop};
}

void THalvo_FindError::MouseDown(const MiniGameMouse& m) {
    // The first click only closes the instructions and starts the clock, which then runs through
    // all five pictures; it is not judged as a guess.
    if (Phase == 0) {
        Phase = 1;
        StartedAt = FrameTick;
        return;
    }
    // A click between the deciding one and the next drawing changes nothing either.
    if (Ended || Phase != 1 || Chosen.empty()) return;
    const PicRect right{RightPictureX, PictureY, RightPictureX + PictureSprite.Width, PictureY + PictureSprite.Height};
    if (!mirv::Holds(right, m.x, m.y)) {
        // The clickable strip shrinks with the tokens: 2 gives three icon heights, -1 gives none.
        // Clicks outside the right picture cost no chance.
        const PicRect tokens{TokenX, TokenY, TokenX + TokenIcon.Width, TokenY + TokenIcon.Height * (TokensLeft + 1)};
        if (mirv::Holds(tokens, m.x, m.y)) ShowHint();
        return;
    }
    bool hit = false;
    // The loop does not stop at the first match, so one click can find two overlapping
    // differences.
    for (int32_t i = 0; i <= MaxIndex; ++i) {
        if (!mirv::Holds(PatchArea(i), m.x, m.y)) continue;
        hit = true;
        // A difference already found still counts as a hit, so clicking it again costs nothing.
        if (!NotFound[size_t(i)]) continue;
        FoundList.push_back(Chosen[size_t(i)]);
        --LeftIndex;
        NotFound[size_t(i)] = false;
        if (LeftIndex == -1) {
            // PicturesLeft 0 means the last picture was in play, so the game is won; otherwise
            // lowering it makes Update build the next one.
            if (PicturesLeft <= 0) Phase = 3;
            else --PicturesLeft;
        }
    }
    if (hit) return;
    --ChancesLeft;
    // Starting from 4, the fifth miss brings this to -1 and loses the game.
    if (ChancesLeft == -1) Phase = 2;
    // Keeps the index inside the five slots of MissAt and MissAge.
    if (MissCount >= int8_t(MissAt.size()) - 1) return;
    ++MissCount;
    // Shifted by half the mark's size so that it is centred on the click.
    MissAt[size_t(MissCount)] = {m.x - MissMark.Width / 2, m.y - MissMark.Height / 2};
    MissAge[size_t(MissCount)] = 0;
}

// Picks a random difference still unfound and spends a token. The difference is not marked as
// found, so it must still be clicked and may be hinted again.
void THalvo_FindError::ShowHint() {
    // Without this check the loop below would never end once everything is found, as between
    // solving a picture and the next Update.
    if (std::none_of(NotFound.begin(), NotFound.end(), [](bool b) { return b; })) return;
    int32_t i = 0;
    do i = int32_t(ClientRandom(uint32_t(MaxIndex + 1)));
    while (!NotFound[size_t(i)]);
    const Point p = DifferencePoint(Picture, Chosen[size_t(i)]);
    const Tzor_Mem8bit& patch = *Patches[size_t(i)];
    // Kept in game positions; Draw adds the play area's corner.
    HintX = p.x + patch.Width / 2 - FoundMark.Width / 2;
    HintY = p.y + patch.Height / 2 - FoundMark.Height / 2;
    HintAt = FrameTick;
    HintShown = true;
    --TokensLeft;
}

void THalvo_FindError::Draw() {
    const uint32_t now = FrameTick;
    if (Background.Loaded) SceneFramePic.Draw(dask::AreaLeft, dask::AreaTop, Background, false);
    if (Phase == 0) {
        dask::DrawText16(SceneFramePic, 244, 164,
                         "游戏说明：请比较左右图片，用滑鼠在右边图片上点选出两图相异之处，亦可使用左下方的令牌来使用提示功能。请点选滑鼠开始游戏……"_gbk,
                         31, 0xF800, 40);
        return;
    }
    Sprite(PictureSprite, LeftPictureX, PictureY, false);
    Sprite(PictureSprite, RightPictureX, PictureY, false);
    for (int32_t n = 0; n <= ChancesLeft; ++n) Sprite(ChanceIcon, TokenX, ChanceY + IconStep * n, false);
    for (int32_t n = 0; n <= TokensLeft; ++n) Sprite(TokenIcon, TokenX, TokenY + IconStep * n, false);
    for (int32_t n = 0; n <= LeftIndex; ++n) Sprite(LeftIcon, 180 + 40 * n, 12, false);
    // Both copies show the same picture; the patches laid over the right one make the differences.
    // The found circles go on top, centred on their patch.
    for (size_t i = 0; i < Patches.size(); ++i) {
        const PicRect a = PatchArea(int32_t(i));
        Sprite(*Patches[i], a.Left, a.Top, false);
        if (!NotFound[i])
            Sprite(FoundMark, a.Left + (a.Right - a.Left) / 2 - FoundMark.Width / 2,
                   a.Top + (a.Bottom - a.Top) / 2 - FoundMark.Height / 2, true);
    }
    for (int32_t k = 0; k <= MissCount; ++k) {
        // Age counts drawings, not milliseconds: the mark shows in three bursts of six drawings,
        // then stays hidden.
        const uint16_t age = MissAge[size_t(k)];
        if (age <= 5 || (age >= 10 && age <= 15) || (age >= 20 && age <= 25)) Sprite(MissMark, MissAt[size_t(k)].x, MissAt[size_t(k)].y, true);
        // Stops at the maximum, because wrapping to 0 would make an old mark blink again.
        if (MissAge[size_t(k)] < 0xFFFF) ++MissAge[size_t(k)];
    }
    if (HintShown) {
        const uint32_t since = now - HintAt;
        // Three blinks of about 250 ms with equal gaps; after 1250 ms the hint stays hidden though
        // HintShown remains set.
        if (since <= 250 || (since >= 500 && since <= 750) || (since >= 1000 && since <= 1250))
            Sprite(FoundMark, HintX + dask::AreaLeft, HintY + dask::AreaTop, true);
    }
    if (Phase == 1 && !Ended) {
        const uint32_t elapsed = now - StartedAt;
        // Whole seconds are taken off 99, so 1500 ms elapsed shows 98; the cap keeps the number
        // from going below 0.
        SecondsLeft = 99 - int32_t(std::min(elapsed, TimeLimitMs) / 1000);
        if (elapsed >= TimeLimitMs) {
            SecondsLeft = 0;
            Ended = true;
            Phase = 4;
            // A loss by time stamps its end here, since the block below stamps only when Ended is
            // not yet set.
            EndedAt = now;
        }
    }
    if (Phase == 2 || Phase == 3 || Phase == 4) {
        const bool won = Phase == 3;
        dask::DrawText24(SceneFramePic, 369, 439, won ? "胜利!"_gbk : "失败!"_gbk, 0xF800, 31);
        MiniGameResult = won ? 1 : 0;
        // Stamped once, on the first drawing after the deciding click; stamping on each drawing
        // would keep the end delay from running out.
        if (!Ended) {
            Ended = true;
            EndedAt = now;
        }
    }
    if (Ended && now - EndedAt > EndDelayMs) {
        // The host frees the game after this call: nothing of it is touched afterwards.
        GamesServicesSlot().Get().EndMiniGame();
        return;
    }
    NumberBoard.Draw(SceneFramePic, SecondsLeft);
}
