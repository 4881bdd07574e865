/*
 * Moves, animates and cuts the sprites of the shark games. A game describes its playfield in a
 * SharkField, places a sprite with Setup, Launch or SpawnAs, and then calls Update and Draw;
 * Update picks the movement by Kind and by the owner's kind. The movements leave their result in
 * X, Y and SrcRect, which DrawSlice turns into a clipped piece of the current frame. CentreX,
 * CentreY, TargetX and TargetY change meaning with the movement: a centre and its goal for some
 * kinds, a leading and a trailing edge for others.
 */
#include "games/minigames/bolk_gameunit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/frametick.h"
#include "games/tablegames/bolk_game.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "media/zor_graph.h"
#include "ui/kit_paint.h"

SharkSheets::SharkSheets() : archive_(OpenBolkArchive()) {}
SharkSheets::~SharkSheets() = default;

std::shared_ptr<const Tzor_Mem8bit> SharkSheets::Get(std::string_view entry) {
    // The map compares keys transparently, so a hit needs no temporary string; the key is built
    // only on a miss.
    if (auto it = cache_.find(entry); it != cache_.end()) return it->second;
    std::unique_ptr<Tzor_Mem8bit> loaded = BolkSheet(archive_.get(), entry);
    // The cache hands the picture out unchangeable from here on, so its keyed draws (the race's strips
    // and sharks cover most of the playfield every frame) walk only its opaque runs.
    loaded->MakeRunForm();
    std::shared_ptr<const Tzor_Mem8bit> picture = std::move(loaded);
    cache_.emplace(std::string(entry), picture);
    return picture;
}

bool SharkCornerIn(const UiRect& area, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The test is one-sided: a rectangle that covers the area with its four corners outside it
    // counts as no touch. Callers have to mind which of the two is the larger.
    return area.Holds(x, y) || area.Holds(x + w, y) || area.Holds(x, y + h) || area.Holds(x + w, y + h);
}

void SharkDrawPicture(const Tzor_Mem8bit* picture, int32_t x, int32_t y) {
    if (picture && picture->Loaded && picture->Width > 0 && picture->Height > 0) BolkDraw(picture, x, y);
}

int32_t SharkTrunc(double v) {
    // Casting a double outside the int32 range is undefined, so the limits are tested before the
    // cast. NaN needs its own test because it would fail both comparisons and reach the cast.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

TBolk_GameUnit::TBolk_GameUnit(SharkSheets* sheets, std::string_view picture, int32_t frameCount,
                               const SharkField* owner)
    : Owner(owner), sheets_(sheets) {
    if (sheets_ && !picture.empty()) Picture = sheets_->Get(picture);
    // Kept within 1..255 so that it fits the byte and Update never divides by 0.
    FrameCount = static_cast<uint8_t>(std::clamp(frameCount, 1, 255));
    LastFrameTime = FrameTick;
}

void TBolk_GameUnit::Setup(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed, uint8_t kind) {
    X = x, Y = y, Width = width, Height = height;
    SrcRect = {0, 0, width, height};
    CentreX = x + width / 2;
    CentreY = y + height / 2;
    // With the target on the centre, the kinds that chase a target stand still until a game moves
    // TargetX or TargetY.
    TargetX = CentreX;
    TargetY = CentreY;
    Speed = speed;
    Kind = kind;
    if (kind == 1) Picture2 = true;
    Visible = 1;
}

// Restarts a sprite with the size and picture it already has. In the race x is the left edge and y
// the centre line: x 715 with width 123 gives CentreX 776, and the equal TargetY keeps the shark
// in its lane.
void TBolk_GameUnit::Launch(int32_t x, int32_t y, int32_t speed) {
    X = x, Y = y;
    CentreX = x, CentreY = y;
    if (Owner && Owner->kind == SharkOwnerKind::Training) TargetX = Owner->R - Width;
    if (Owner && Owner->kind == SharkOwnerKind::Race) {
        CentreX = x + Width / 2;
        TargetY = CentreY;
    }
    Speed = speed;
    Visible = 1;
    Frozen = 0;
}

void TBolk_GameUnit::SpawnAs(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed,
                             std::string_view picture) {
    X = x, Y = y, Width = width, Height = height;
    // For sliding and falling sprites these are the leading edges, starting at the entry side,
    // while the target starts one sprite size before the far side. A leg 95 high in the feeding
    // field (B 458) gets TargetY 363.
    CentreY = y;
    CentreX = x;
    if (Owner && (Owner->kind == SharkOwnerKind::Training || Owner->kind == SharkOwnerKind::Race))
        TargetX = Owner->R - width;
    if (Owner && Owner->kind == SharkOwnerKind::Feeding) TargetY = Owner->B - height;
    Picture = sheets_ ? sheets_->Get(picture) : nullptr;
    Speed = speed;
    Visible = 1;
    SrcRect = {0, 0, width, height};
    Frozen = 0;
}

void TBolk_GameUnit::Update() {
    // Kind 7 plays its frames once and stays on the last one.
    if (Kind == 7 && Frame == FrameCount - 1) return;
    const uint32_t now = FrameTick;
    // The animation comes before the Frozen test, so a frozen sprite still plays its frames in
    // place.
    if (now - LastFrameTime > FrameInterval) {
        Frame = static_cast<uint8_t>((Frame + 1) % std::max<uint8_t>(FrameCount, 1));
        LastFrameTime = now;
    }
    // Kinds 6 and 8 move at most once per 30 ms; the other kinds move at each call, so their pace
    // follows the frame rate.
    if ((Kind == 6 || Kind == 8) && now - LastStepTime < 30) return;
    if (Frozen || !Owner) return;
    const SharkField& f = *Owner;
    const SharkOwnerKind o = f.kind;
    using K = SharkOwnerKind;
    switch (Kind) {
        case 1:
            if (o == K::Training || o == K::Race) MoveStrip(f);
            break;
        case 2:
            if (o == K::Training || o == K::Race) MoveSlideRight(f);
            break;
        case 3:
            if (o == K::Training || o == K::Feeding) MoveFollow(f);
            break;
        case 4:
            if (o == K::Training || o == K::Feeding) MoveFall(f);
            break;
        case 5:
            if (o == K::Feeding) MoveSideways(f);
            break;
        case 6:
            if (o == K::Race) MoveRacer(f, now);
            break;
        case 8:
            if (o == K::Race) MoveJump(f, now);
            break;
        default: break;  // 0 and 7 stand still
    }
}

// The seam runs right by Speed and restarts at L - 12: the picture's right end is drawn left of it and
// its left part right of it.
void TBolk_GameUnit::MoveStrip(const SharkField& f) {
    const int32_t W = Width, H = Height;
    CentreX += Speed;
    TargetX += Speed;
    if (TargetX > f.R + 12) TargetX = f.L - 12;
    // In the race (L 97, R 703, width 630) a strip set up at x 85 has its seam at 406 after one
    // step of 6. Columns 309..630 then fill 85..406, and columns 0..297 fill 406..703.
    if (TargetX < CentreX) {
        X = TargetX;
        SrcRect = CentreX > f.R + 12 ? UiRect{0, 0, f.R - TargetX, H} : UiRect{0, 0, W, H};
    } else {
        X = f.L - 12;
        SrcRect = {W - (CentreX - f.L + 12), 0, W, H};
    }
    // Past the restart, the second piece fills the gap at the left: with X 103, columns 624..630
    // go to 97..103. With X 91 the rectangle is inverted and DrawSlice draws nothing for it.
    if (X > f.L - 12) {
        X2 = f.L;
        SrcRect2 = {W - X + f.L, 0, W, H};
    } else if (X == f.L - 12) {
        X2 = TargetX;
        SrcRect2 = {0, 0, f.R - TargetX, H};
    }
}

void TBolk_GameUnit::MoveSlideRight(const SharkField& f) {
    const int32_t W = Width, H = Height;
    CentreX += Speed;  // the right edge
    TargetX += Speed;
    if (CentreX > f.R + W) Visible = 0;
    if (TargetX > f.R) TargetX = f.L;
    // TargetX trails the right edge by about one width. Until it wraps to L the sprite is still
    // entering, so X stays at L and a growing right part shows; after the wrap TargetX is the left
    // edge.
    if (TargetX < CentreX) {
        X = TargetX;
        SrcRect = CentreX > f.R ? UiRect{0, 0, f.R - TargetX, H} : UiRect{0, 0, W, H};
    } else {
        X = f.L;
        SrcRect = {W + f.L - CentreX, 0, W, H};
    }
}

bool TBolk_GameUnit::StepTowardTarget() {
    const int32_t dx = TargetX - CentreX, dy = TargetY - CentreY;
    // Leaves before the division below, where the distance would be 0.
    if (dx == 0 && dy == 0) return false;
    const float distance = std::sqrt(static_cast<float>(dx) * static_cast<float>(dx) +
                                     static_cast<float>(dy) * static_cast<float>(dy));
    // The step is Speed * 15 / 2000 pixels along the line to the target, about 3 for Speed 400.
    // Each axis is truncated towards 0 on its own, so a slanted step comes out a little shorter.
    const float f = static_cast<float>(Speed) * 15.0f / (distance * 2000.0f);
    CentreX += SharkTrunc(static_cast<float>(dx) * f);
    CentreY += SharkTrunc(static_cast<float>(dy) * f);
    return true;
}

void TBolk_GameUnit::MoveFollow(const SharkField& f) {
    const int32_t W = Width, H = Height;
    if (UiRect{CentreX - 5, Y, CentreX + 5, Y + H}.Holds(f.pointerX, f.pointerY)) {
        TargetX = CentreX;
        TargetY = CentreY;
        return;
    }
    if (!StepTowardTarget()) return;
    // std::clamp is undefined when its upper bound is below the lower one; the max keeps the
    // bounds in order for a sprite larger than the field.
    CentreX = std::clamp(CentreX, f.L + W / 2, std::max(f.L + W / 2, f.R - W / 2));
    CentreY = std::clamp(CentreY, f.T + H / 2 + 45, std::max(f.T + H / 2 + 45, f.B - H / 2 - 70));
    X = CentreX - W / 2;
    Y = CentreY - H / 2;
}

void TBolk_GameUnit::MoveFall(const SharkField& f) {
    if (Speed == 0) return;
    const int32_t W = Width, H = Height;
    CentreY += Speed;  // the bottom edge
    TargetY += Speed;
    if (CentreY > f.B + H) Visible = 0;
    if (TargetY > f.B) TargetY = f.T;
    // The vertical twin of MoveSlideRight. A leg falling at speed 2 first shows its lowest 2 rows
    // at the top edge and is whole after 48 steps, when TargetY wraps to T and becomes its top
    // edge.
    if (TargetY < CentreY) {
        Y = TargetY;
        SrcRect = CentreY > f.B ? UiRect{0, 0, W, f.B - TargetY} : UiRect{0, 0, W, H};
    } else {
        Y = f.T;
        SrcRect = {0, H + f.T - CentreY, W, H};
    }
}

void TBolk_GameUnit::MoveSideways(const SharkField& f) {
    const int32_t W = Width, H = Height;
    if (std::abs(f.pointerX - CentreX) < 5) {
        TargetX = CentreX;
        TargetY = CentreY;
        return;
    }
    // Levelling the target makes the step purely horizontal.
    TargetY = CentreY;
    if (!StepTowardTarget()) return;
    CentreX = std::clamp(CentreX, f.L + W / 2, std::max(f.L + W / 2, f.R - W / 2));
    if (CentreY < f.T + H / 2) CentreY = f.T + H / 2;
    // A centre within 12 pixels of the lowest place drops onto it. The feeding shark (height 136,
    // B 458) starts at centre 390, which is past 378, so it is held at 390.
    if (CentreY > f.B - H / 2 - 12) CentreY = f.B - H / 2;
    X = CentreX - W / 2;
    Y = CentreY - H / 2;
}

void TBolk_GameUnit::MoveRacer(const SharkField& f, uint32_t now) {
    LastStepTime = now;
    const int32_t W = Width, H = Height;
    const int32_t dx = TargetX - CentreX, dy = TargetY - CentreY;
    if (dx == 0 && dy == 0) return;
    const float distance = std::sqrt(static_cast<float>(dx) * static_cast<float>(dx) +
                                     static_cast<float>(dy) * static_cast<float>(dy));
    // A step covers StepFactor * RealSpeed / 2000 pixels: 100 and 80 give about 4.
    const float factor = static_cast<float>(StepFactor) * static_cast<float>(RealSpeed) / (distance * 2000.0f);
    // A step never overshoots the target (a huge or broken speed from the server included).
    const float px = static_cast<float>(dx) * factor, py = static_cast<float>(dy) * factor;
    int32_t sx = std::fabs(px) <= std::abs(static_cast<float>(dx)) ? SharkTrunc(px) : dx;
    // From StepFactor 10000 on, a step too small for one pixel still moves one, so a shark with
    // nearly the same speed as the player's does not get stuck. For dx 0 this line yields -1,
    // which the later dx test sets back to 0.
    if (StepFactor >= 10000 && sx == 0) sx = dx > 0 ? 1 : -1;
    const int32_t sy = std::fabs(py) <= std::abs(static_cast<float>(dy)) ? SharkTrunc(py) : dy;
    if (dx == 0) sx = 0;
    CentreX += sx;
    CentreY += sy;
    SrcRect = {0, 0, W, H};
    // Lets the shark reach 11 pixels past R, under the frame picture. With width 123 and R 703,
    // centre 700 puts the left edge at 639 and shows 75 columns.
    if (CentreX >= f.R - W / 2 && CentreX < f.R + W / 2) SrcRect = {0, 0, f.R + 11 - (CentreX - W / 2), H};
    X = CentreX - W / 2;
    Y = CentreY - H / 2;
    // X is pinned to L 12 pixels before the shark touches the edge, and the source may then start
    // below 0. Centre 165 gives -7, which DrawSlice turns back into a draw at 104, so nothing
    // jumps on screen.
    if (CentreX < f.L + W / 2 + 12) {
        X = f.L;
        SrcRect = {W / 2 - (CentreX - f.L), 0, W, H};
    }
    Visible = f.Holds(X, Y) ? 1 : 0;
}

void TBolk_GameUnit::MoveJump(const SharkField& f, uint32_t now) {
    LastStepTime = now;
    const int32_t W = Width, H = Height;
    // No speed is involved: the sprite lands on TargetX at once, so the game sets the pace by how
    // far it moves the target.
    CentreX = TargetX;
    SrcRect = {0, 0, W, H};
    X = CentreX - W / 2;
    if (CentreX < f.L + W / 2) {
        X = f.L;
        SrcRect = {W / 2 - (CentreX - f.L), 0, W, H};
    }
    Visible = f.Holds(X, Y) ? 1 : 0;
}

void TBolk_GameUnit::DrawSlice(int32_t x, int32_t y, const UiRect& src) const {
    const Tzor_Mem8bit* p = Picture.get();
    if (!p || !p->Loaded || p->Width <= 0 || p->Height <= 0) return;
    // src counts from the left of a single frame; shift moves it to the current frame in the
    // sheet.
    const int32_t shift = Frame * Width;
    // Only what lies inside the current frame and the sheet is drawn.
    const int32_t frameRight = std::min(shift + Width, p->Width);
    UiRect r{std::max(src.left + shift, shift), std::max(src.top, 0), std::min(src.right + shift, frameRight),
             std::min(src.bottom, p->Height)};
    if (r.right <= r.left || r.bottom <= r.top) return;
    // What was cut off at the left or top moves the destination by the same amount, so the
    // remaining pixels keep their place.
    x += r.left - (src.left + shift);
    y += r.top - src.top;
    BolkDrawRect(p, x, y, r);
}

void TBolk_GameUnit::Draw() const {
    if (!Owner || !Visible) return;
    DrawSlice(X, Y, SrcRect);
    if (Picture2) DrawSlice(X2, Y, SrcRect2);
}

std::string_view SharkSheetOfColour(int32_t colour) {
    switch (colour) {
        case 2: return "A_S_Blue";
        case 3: return "A_S_Green";
        case 4: return "A_S_Red";
        default: return "A_S_Black";
    }
}

void SendSharkGame(std::initializer_list<uint8_t> payload) {
    // Without an installed sender the request is dropped silently.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSharkGameCommand(std::string(payload.begin(), payload.end()));
}
