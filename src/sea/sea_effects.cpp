/*
 * Plays strips of frames from the picture archives against the frame clock. The fires step
 * themselves at the start of their public draw calls, by at most one frame a call, while the timer
 * bar moves only when its owner calls Start and then Advance. The jumping digits differ: they move
 * one table entry per draw, and the clock only decides when the whole number ends. Pictures come
 * through one loader and are held by shared pointers, so they outlive the archive they were read
 * from. Fires also reach back into the ship manager, to follow a ship or to add splashes.
 */
#include "sea/sea_effects.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "base/client_options.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "sea/dask_boatmanager.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"

namespace {

constexpr int32_t SeaFxScreenWidth = 800;
constexpr int32_t SeaFxScreenHeight = 600;
// The part of the screen above the bottom panel.
constexpr int32_t SeaFxPanelTop = 490;

// One keyed picture (key colour black, no stipple) of an open archive, shared by every object that shows
// it while any of them lives. A missing or damaged entry raises GeneralError: the object that wanted it
// is not made.
std::shared_ptr<const Tzor_Mem8bit> SeaFxLoad(Tzor_MrgFile& archive, const char* entry) {
    // Looked up ahead of the cache, so a missing entry raises its error without leaving a key in
    // the map.
    const int32_t index = archive.IndexOf(entry);
    if (index < 0) throw GeneralError(std::string("picture missing: ") + entry);
    // Weak pointers: the map keeps no picture alive. When the last object showing a strip goes,
    // its pixels go too, and the next load decodes them again.
    static std::map<std::string, std::weak_ptr<const Tzor_Mem8bit>> shared;
    // The address of the archive object is part of the key, so two archive objects open on the
    // same path do not share a picture.
    const std::string key = archive.Path() + '\n' + entry + '\n' + std::to_string(reinterpret_cast<uintptr_t>(&archive));
    if (auto live = shared[key].lock()) return live;
    auto pic = std::make_shared<Tzor_Mem8bit>();
    archive.SeekEntry(index, 0);
    if (!pic->LoadFromMrg(archive, index)) throw GeneralError(std::string("picture damaged: ") + entry);
    pic->SetKeyColour(0);
    pic->SetKeyFlag(true);
    pic->MakeRunForm();
    // Keys stay behind after their pictures die, so a map grown past 256 is swept before the
    // store. The sweep may drop this key's own empty slot; the next line makes it again.
    if (shared.size() > 256) std::erase_if(shared, [](const auto& e) { return e.second.expired(); });
    shared[key] = pic;
    return pic;
}

// Passed more than period ms since the clock; a clock ahead of the tick waits.
bool SeaFxDue(uint32_t now, uint32_t clock, uint32_t period) { return now >= clock && now - clock > period; }

}  // namespace

// ---- impact fires ----

const TDask_AmmuFire::TypeInfo* TDask_AmmuFire::Info(uint8_t type) {
    // Indexed by type - 1. The empty thirteenth row only keeps the later types in place, and Info
    // refuses type 13 so that its null entry name is never loaded.
    static constexpr TypeInfo Rows[] = {
        {70, 50, 9, "Ammu01", 0},     {230, 210, 15, "Ammu02", 0}, {250, 210, 18, "Ammu03", 0},
        {78, 105, 6, "BigW", 0},      {58, 85, 6, "MinW", 0},      {23, 48, 6, "SmlW", 0},
        {248, 247, 6, "mwood", 1},    {320, 320, 8, "bwood", 1},   {120, 180, 11, "bfire3", 1},
        {110, 110, 11, "bfire5", 1},  {100, 100, 7, "sdrop", 2},   {60, 60, 4, "sdman", 2},
        {0, 0, 0, nullptr, 0},        {48, 48, 10, "torpedo1", 3}, {96, 96, 10, "torpedo2", 3},
        {144, 144, 10, "torpedo3", 3},
    };
    if (type < 1 || type > 16 || type == 13) return nullptr;
    return &Rows[type - 1];
}

// FrameRect and Step rely on the sizes and LastFrame set here: type 7 has 6 frames, so LastFrame
// is 5. With a null ship archive Picture stays null, which DrawInto checks before it draws.
TDask_AmmuFire::TDask_AmmuFire(uint8_t type, Tzor_MrgFile* shipArchive, Tzor_MrgFile* shipArchive01) {
    const TypeInfo* info = Info(type);
    if (!info) throw RangeError();
    FireType = type;
    FrameWidth = info->width;
    FrameHeight = info->height;
    LastFrame = static_cast<uint8_t>(info->frames - 1);
    switch (info->archive) {
        case 0:
            if (shipArchive) Picture = SeaFxLoad(*shipArchive, info->entry);
            break;
        case 1:
            if (shipArchive01) Picture = SeaFxLoad(*shipArchive01, info->entry);
            break;
        default: {
            // Open for this block only; the decoded picture does not need the archive afterwards.
            Tzor_MrgFile own(info->archive == 2 ? "pic\\ItemNpc1.mrg" : "pic\\DaskShip.mrg");
            Picture = SeaFxLoad(own, info->entry);
        }
    }
    // The first frame shows for its full period.
    FrameTime = PulseTime = FrameTick;
}

TDask_AmmuFire::~TDask_AmmuFire() = default;

PicRect TDask_AmmuFire::FrameRect() const { return {0, Frame * FrameHeight, FrameWidth, (Frame + 1) * FrameHeight}; }

// The first ten types change frame after more than 100 ms, the later ones after more than 60 ms.
// The last frame gets its full period as well: type 7 ends on its sixth change, a little over 600
// ms after it was made.
void TDask_AmmuFire::Step() {
    if (Finished) return;
    const uint32_t now = FrameTick;
    if (FireType <= 10) {
        if (SeaFxDue(now, FrameTime, 100)) {
            if (Frame >= LastFrame) {
                Finished = 1;
                // Finished is already set here, so a further Step returns at once and the splashes
                // are thrown only once.
                if (FireType == 7 || FireType == 8) ThrowSplashes();
            } else {
                ++Frame;
            }
            // Set to the present tick, not moved on by one period: after a long pause the fire
            // continues with the next frame instead of racing through the missed ones.
            FrameTime = now;
        }
        if (AttachIndex != -1 && !Finished) FollowShip();
    } else if (SeaFxDue(now, FrameTime, 60)) {
        if (Frame >= LastFrame) {
            Frame = 0;
            Finished = 1;
        } else {
            ++Frame;
        }
        FrameTime = now;
    }
    // Pulse runs 0 to 4 and round again on its own 250 ms clock, independent of the frames.
    if (SeaFxDue(now, PulseTime, 250)) {
        Pulse = Pulse >= 4 ? 0 : static_cast<uint8_t>(Pulse + 1);
        PulseTime = now;
    }
}

// Throws two rounds of four splashes, one towards each corner of the blast. Step still writes to
// this fire after the call, so it must stay alive through both manager calls.
void TDask_AmmuFire::ThrowSplashes() {
    auto* boats = find<TDask_BoatManager>();
    if (!boats) return;
    const int32_t x = PosX, y = PosY;
    for (int round = 0; round < 2; ++round)
        for (int corner = 0; corner < 4; ++corner) {
            // Both offsets are drawn before the corner is chosen and push the splash outwards.
            // With x = 1000 and r = 30 a left corner lands at 1030 and a right one at 1230.
            const auto r = static_cast<int32_t>(ClientRandom(100));
            const auto s = static_cast<int32_t>(ClientRandom(100));
            int32_t px = 0, py = 0;
            switch (corner) {
                case 0: px = x - r + 60, py = y - s + 100; break;
                case 1: px = x + r + 200, py = y + s + 240; break;
                case 2: px = x + r + 200, py = y - s + 100; break;
                default: px = x - r + 60, py = y + s + 240; break;
            }
            try {
                boats->AddFireEffect(0, 6, px, py, 0);
            } catch (const ClientError&) {
                // A splash without its picture is left out; the blast that threw it is drawn all the same.
            }
        }
    // Called once, after all eight are added, and also when some of them failed to load.
    boats->TrimFireSlots();
}

// The ship is looked up by index at each step rather than kept as a pointer. When the lookup gives
// none, the fire stays at its last place.
void TDask_AmmuFire::FollowShip() {
    const auto* boats = find<TDask_BoatManager>();
    if (!boats) return;
    const TDask_Boat* ship = FollowsNpcShip ? boats->NpcBoatAt(AttachIndex) : boats->BoatAt(AttachIndex);
    if (!ship) return;
    PosX = ship->x - OffsetX;
    PosY = ship->y - OffsetY;
}

void TDask_AmmuFire::DrawInto(Tzor_PlainPic& target, int32_t x, int32_t y) {
    if (!Picture || !Picture->Loaded || !target.Loaded) return;
    target.DrawRectAdditive(x, y, *Picture, FrameRect(), true);
}

void TDask_AmmuFire::DrawOnSurface(Tzor_PlainPic& target, int32_t viewX, int32_t viewY) {
    Step();
    if (Finished || !target.Loaded) return;
    // Only the part above the bottom panel: a view of the target's top rows.
    Tzor_PlainPic above;
    // The borrowed view shares the target's pixels and keeps its pitch; only the height is cut, so
    // drawing clips at row 490 and rows still line up.
    above.Borrow(target.Pixels, std::min(target.Width, SeaFxScreenWidth), std::min(target.Height, SeaFxPanelTop), target.Pitch);
    DrawInto(above, PosX - viewX, PosY - viewY);
}

void TDask_AmmuFire::DrawToScene(int32_t viewX, int32_t viewY) {
    Step();
    if (!Finished) DrawInto(SceneFramePic, PosX - viewX, PosY - viewY);
}

// ---- ship fires ----

TDask_BoatFire::TDask_BoatFire(uint8_t type, Tzor_MrgFile* shipArchive) {
    if (type != 1 && type != 2) throw RangeError();
    FireType = type;
    FrameWidth = type == 1 ? 230 : 250;
    FrameHeight = 210;
    LastFrame = type == 1 ? 12 : 16;
    if (shipArchive) Picture = SeaFxLoad(*shipArchive, type == 1 ? "Ammu02" : "Ammu03");
    // LoopFrame reads FireType, so the type has to be set first. The fire starts inside its loop,
    // at frame 4 or 8, and the lead-in frames of the strip are never shown.
    Frame = LoopFrame();
    FrameTime = GlowTime = FrameTick;
}

TDask_BoatFire::~TDask_BoatFire() = default;

void TDask_BoatFire::Step() {
    if (Finished) return;
    const uint32_t now = FrameTick;
    if (SeaFxDue(now, FrameTime, 100)) {
        // Type 1 goes from frame 12 back to 4, a loop of nine frames lasting a little over 900 ms.
        Frame = Frame >= LastFrame ? LoopFrame() : static_cast<uint8_t>(Frame + 1);
        FrameTime = now;
    }
    if (SeaFxDue(now, GlowTime, 250)) {
        Glow = static_cast<uint8_t>(1 - Glow);
        GlowTime = now;
    }
}

void TDask_BoatFire::Draw(int32_t viewX, int32_t viewY, const Tzor_MemSur* glow0, const Tzor_MemSur* glow1) {
    Step();
    if (!SceneFramePic.Loaded) return;
    if (Picture && Picture->Loaded) {
        const PicRect frame{0, Frame * FrameHeight, FrameWidth, (Frame + 1) * FrameHeight};
        SceneFramePic.DrawRectAdditive(PosX - viewX, PosY - viewY, *Picture, frame, true);
    }
    DrawGlow(viewX, viewY, glow0, glow1);
}

void TDask_BoatFire::DrawGlow(int32_t viewX, int32_t viewY, const Tzor_MemSur* glow0, const Tzor_MemSur* glow1) const {
    const Tzor_MemSur* glow = Glow ? glow1 : glow0;
    Tzor_PlainPic& target = SceneFramePic;
    if (!glow || !glow->Loaded || !glow->Pixels || !target.Loaded) return;
    const int32_t x = PosX - viewX, y = PosY - viewY + 50;
    // The clip is in the glow picture's own coordinates, which is why its left and top are added
    // to x and y for the destination.
    const PicRect clip = ClipToDestination(x, y, glow->Width, glow->Height, std::min(target.Width, SeaFxScreenWidth),
                                           std::min(target.Height, SeaFxScreenHeight));
    if (clip.Empty()) return;
    BlitMax(glow->Pixels, target.Pixels, clip, x + clip.Left, y + clip.Top, glow->Pitch, target.Pitch);
}

// ---- timer bar ----

void TDask_TimeBar::Start(uint8_t style, const Rect& barRect, int16_t duration, uint16_t fillColour, uint16_t frameColour,
                          const Rect& frameRect) {
    // Every field is set anew, so a bar can be started again at any time. FillRect begins with no
    // width at the left edge and RestRect as the whole bar.
    Style = style;
    Duration = duration;
    FillColour = fillColour;
    FrameColour = frameColour;
    BarRect = barRect;
    FrameRect = frameRect;
    RestRect = barRect;
    FullWidth = std::max(0, barRect.right - barRect.left);
    // A bar of no duration is full at once rather than dividing by zero.
    Rate = duration > 0 ? static_cast<double>(FullWidth) * 2 / duration : 0;
    FillRect = {barRect.left, barRect.top, barRect.left, barRect.bottom};
    FillStart = barRect.left;
    Step = 0;
    Done = 0;
    StartTime = FrameTick;
    Elapsed = 0;
    if (duration <= 0) {
        FillRect.right = barRect.left + FullWidth;
        Done = 1;
    }
}

void TDask_TimeBar::Advance() {
    // A tick earlier than the start counts as no time passed, not as a huge unsigned difference.
    Elapsed = FrameTick >= StartTime ? FrameTick - StartTime : 0;
    if (FillWidth() < FullWidth) {
        // Duration is in seconds, and the 2 in Rate cancels against the 2000 here. A 100 px bar
        // over 4 seconds has Rate 50; after 1000 ms that gives 25 px. The limit is applied before
        // the cast, so a long wait cannot overflow the integer.
        Step = static_cast<int32_t>(std::min<double>(static_cast<double>(Elapsed) * Rate / 2000, FullWidth));
        FillRect.right = std::min(FillStart + Step, BarRect.left + FullWidth);
    }
    if (FillWidth() >= FullWidth) Done = 1;
    // The rest begins where the fill ends, so the two rectangles together cover the bar.
    RestRect.left = FillRect.right;
}

// ---- jumping numbers ----

TWemo_SingleNumJump::TWemo_SingleNumJump() = default;
TWemo_SingleNumJump::~TWemo_SingleNumJump() = default;

// The digits lie one under another from row 30 down: 7 takes rows 135 to 149.
void TWemo_SingleNumJump::SetDigit(uint8_t digit) { SourceRect = {0, 30 + 15 * digit, 15, 45 + 15 * digit}; }

void TWemo_SingleNumJump::Draw(int32_t viewX, int32_t viewY, bool pictureDigits, char glyph) {
    // JumpStep is a public field, so it is held within the 22 entries of the table before it
    // serves as an index.
    const int32_t step = std::clamp(JumpStep, 0, 21);
    const int32_t x = PosX - viewX;
    const int32_t y = PosY - viewY - TWemo_HitNumJump::JumpTable[static_cast<size_t>(step)];
    if (SceneFramePic.Loaded) {
        // The minus sign has no cell in use here and goes through the font, as does a digit whose
        // picture did not load.
        if (pictureDigits && glyph != '-' && Picture && Picture->Loaded) {
            SceneFramePic.DrawRect(x, y, *Picture, SourceRect, true);
        } else if (auto* font = find<Tzor_Chinese>()) {
            font->DrawTextToPic(x, y, 0, 0xF800, 0, 468, 15, std::string(1, glyph), SceneFramePic, true);
        }
    }
    if (JumpStep < 21) ++JumpStep;
}

TWemo_HitNumJump::TWemo_HitNumJump() {
    std::unique_ptr<Tzor_MrgFile> archive;
    try {
        archive = std::make_unique<Tzor_MrgFile>("pic\\FlashPic02.mrg");
    } catch (const ClientError&) {
        archive.reset();  // the digits fall back to text
    }
    // Each slot gets its object even without an archive, because Show and Draw use the pointers
    // unchecked. The first digit's picture stays alive, so the other five share it.
    for (auto& d : Digits) {
        d = std::make_unique<TWemo_SingleNumJump>();
        if (!archive) continue;
        try {
            d->Picture = SeaFxLoad(*archive, "613");
        } catch (const ClientError&) {
            d->Picture.reset();
        }
    }
}

TWemo_HitNumJump::~TWemo_HitNumJump() = default;

void TWemo_HitNumJump::Show(int32_t value, int32_t x, int32_t y) {
    Value = value;
    Done = 0;
    ShownAt = 0;
    drawn_ = false;
    Negative = value < 0;
    // Six digit places: a larger magnitude shows as the largest six-digit one.
    const int64_t magnitude = std::min<int64_t>(std::llabs(static_cast<int64_t>(value)), Largest);
    int64_t rest = magnitude;
    DigitCount = 0;
    for (int32_t i = 0; i < DigitSlots; ++i) {
        TWemo_SingleNumJump& d = *Digits[static_cast<size_t>(i)];
        d.SetDigit(static_cast<uint8_t>(rest % 10));
        rest /= 10;
        d.PosX = x + 60 - 15 * i;
        d.PosY = y;
        // Slot i starts i entries into the jump table. The units reach the first lift, entry 5, on
        // their sixth draw and the hundreds on their fourth, so the jump runs from the highest
        // digit to the lowest.
        d.JumpStep = i;
    }
    // The test for a zero count makes the value 0 show one digit. For -1250 the count is 4, which
    // puts the sign at x.
    for (int64_t m = magnitude; DigitCount == 0 || m > 0; m /= 10) ++DigitCount;
    SignX = x + 60 - 15 * DigitCount;
    SignY = y;
    SignStep = DigitCount;
}

void TWemo_HitNumJump::Draw(int32_t viewX, int32_t viewY) {
    if (Done) return;
    const uint32_t now = FrameTick;
    // The 2000 ms begin with the first draw, so a number prepared early loses none of its time.
    if (!drawn_) {
        drawn_ = true;
        ShownAt = now;
    }
    if (now - ShownAt > 2000) {
        Done = 1;
        return;
    }
    const bool pictures = ClientOption(PictureDigitsOption) != 0;
    if (Negative) {
        // The sign is a temporary object, so its step is copied back afterwards; otherwise it
        // would never leave its starting entry.
        TWemo_SingleNumJump sign;
        sign.PosX = SignX;
        sign.PosY = SignY;
        sign.JumpStep = SignStep;
        sign.Draw(viewX, viewY, pictures, '-');
        SignStep = sign.JumpStep;
    }
    const int32_t count = std::clamp<int32_t>(DigitCount, 1, DigitSlots);
    // Must split the value just as Show does: the glyphs drawn as text and the cells set by
    // SetDigit have to name the same digits.
    int64_t rest = std::min<int64_t>(std::llabs(static_cast<int64_t>(Value)), Largest);
    std::array<char, DigitSlots> glyphs{};
    for (char& g : glyphs) {
        g = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    for (int32_t i = count - 1; i >= 0; --i) Digits[static_cast<size_t>(i)]->Draw(viewX, viewY, pictures, glyphs[static_cast<size_t>(i)]);
}
