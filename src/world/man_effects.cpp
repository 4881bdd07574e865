/*
 * Draws the timed effects of a scene character and moves them on as a side effect of drawing.
 * DrawManTail gathers the body's effects, drawing the mark, glow, action looks and flash pictures
 * in that order, then checks the potion timers when the character is the own one. Elapsed times
 * come from unsigned subtraction of ticks, so an interval stays right across a wrap of the tick.
 * Animation state lives on the character, while the pictures come from the shared set and are
 * loaded just before use.
 */
#include "world/man_effects.h"
#include "world/action_looks.h"

#include <algorithm>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_graph.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "world/man_pictures.h"
#include "world/scene_light.h"
#include "world/zor_manmanager.h"

namespace {

void EffRestart(ManEffectClock& clock, uint32_t now) {
    clock.frame = 0;
    clock.counter = 0;
    clock.tick = now;
}

}  // namespace

void StepEffectClock(ManEffectClock& clock, uint32_t now, int32_t frames) {
    const uint32_t since = now - clock.tick;
    // The product is widened to 64 bits so that a large counter cannot overflow it. With period
    // 180 the first step comes 1 ms after the start (0 < 1) and the second at 181 ms. A call moves
    // at most one frame, so after a long pause later calls catch up one by one.
    if (static_cast<int64_t>(clock.period) * clock.counter < static_cast<int64_t>(since)) {
        ++clock.counter;
        ++clock.frame;
        if (frames <= 0 || clock.frame >= frames) clock.frame = 0;
    }
}

void StartPregnancyMark(Tzor_Man& man, uint32_t now) {
    ManEffectClock& c = man.drawing.effects;
    man.markBits |= ManPregnancyBit;
    EffRestart(c, now);
    c.period = 180;
}

void DrawManFlight(Tzor_Man& man, ManSharedPictures& pictures, int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    if (!(man.markBits & Tzor_Man::FlightBit)) return;
    // Runs before the picture flag is tested, so the cycle goes on while the hearts are hidden.
    // The tick is set to the present, so time lost in a slow frame is dropped, unlike in
    // StepEffectClock. A period of 0 holds the frame.
    if (man.flightFramePeriod != 0 && FrameTick - man.flightFrameTick >= man.flightFramePeriod) {
        man.flightFrame = static_cast<uint8_t>((man.flightFrame + 1) % 15);
        man.flightFrameTick = FrameTick;
    }
    if (man.flightPictureFlag == 0) return;
    pictures.LoadHearts();
    const int32_t y = man.FlightAtSea() ? man.displayY : man.y;
    // Frames are stacked 180 rows apart: frame 14 covers rows 2520 to 2700.
    const int32_t top = man.flightFrame * 180;
    const PicRect frame{0, top, 180, top + 180};
    const int32_t x = man.baseX - viewX - 120;
    if (man.whirled && pictures.hearts[0].Pixels) target.DrawRectAdditive(x, y - viewY - 145, pictures.hearts[0], frame, true);
    if (pictures.hearts[1].Pixels) target.DrawRectAdditive(x, man.baseY - viewY - 100, pictures.hearts[1], frame, true);
}

void DrawPregnancyMark(Tzor_Man& man, ManSharedPictures& pictures, uint8_t sceneKind, int32_t viewX,
                       int32_t viewY, Tzor_PlainPic& target) {
    if (!(man.markBits & ManPregnancyBit)) return;
    ManEffectClock& c = man.drawing.effects;
    // A mark set without its clock (the list marks a character on entry) starts its clock here.
    if (c.period == 0) {
        // With a period of 0 the product in StepEffectClock would stay 0 and the frame would move
        // on whenever any time had passed. Setting the tick to FrameTick makes the elapsed time 0,
        // so the step below keeps the current frame on this call.
        c.period = 180;
        c.tick = FrameTick;
    }
    // Stepped ahead of the scene test, so the animation keeps time even in scene kinds that return
    // without drawing.
    StepEffectClock(c, FrameTick, 14);
    int32_t rise = 0;
    if (sceneKind == 0 || sceneKind == 8)
        rise = 105;
    else if (sceneKind == 1 || sceneKind == 6)
        rise = 120;
    else
        return;
    pictures.LoadPregnancyMark();
    const Tzor_Mem8bit& pic = pictures.pregnancyMark;
    if (!pic.Pixels) return;
    target.DrawRectAdditive(man.x - viewX - 75, man.y - viewY - rise, pic, PicRect{0, c.frame * 150, 150, c.frame * 150 + 150},
                            true);
}

bool StartFlashPic(Tzor_Man& man, int32_t pictureId, int32_t seconds) {
    if (seconds < 0) return false;
    // The first match settles the result: if its Start fails, no later drawer is tried.
    for (TSingleFlashPicDraw& d : man.drawing.flash)
        if (!d.HasPicture() || d.GetPictureId() == pictureId) return d.Start(pictureId, seconds);
    return false;
}

bool StopFlashPic(Tzor_Man& man, int32_t pictureId) {
    for (TSingleFlashPicDraw& d : man.drawing.flash)
        if (d.IsActive() && d.GetPictureId() == pictureId) {
            d.Clear();
            return true;
        }
    return false;
}

void DrawManTail(Tzor_Man& man, uint8_t sceneKind, int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    auto* men = find<Tzor_ManManager>();
    // Only the mark depends on the shared pictures; without them the rest of the tail is still
    // drawn.
    if (men && men->pictures) DrawPregnancyMark(man, *men->pictures, sceneKind, viewX, viewY, target);
    // A timed glow lights the ground around the character; the two pictures alternate with its frames.
    DrawGlowAt(man.glowKind, (man.frame & 1) != 0, man.x - viewX, man.y - viewY, GlowBlend::Max);
    DrawManActionLooks(man, viewX, viewY, target, sceneKind);  // action figures, head icon, buff slots
    for (TSingleFlashPicDraw& d : man.drawing.flash) d.Draw(man.x, man.y, viewX, viewY, target);
    if (men && &man == men->OwnCharacter())
        if (auto* role = find<Tzor_Role>()) CheckOwnPotionTimers(*role, man.mapNumber, FrameTick);
}

void CheckOwnPotionTimers(Tzor_Role& role, int32_t ownMap, uint32_t now) {
    const auto& notice = Tzor_ManManager::Hooks().notice;
    auto say = [&notice](const std::string& text) {
        if (notice) notice(text);
    };
    // Whole seconds are compared: a limit of 10 still holds at 10999 ms and has run out at 11000
    // ms. A negative limit counts as 0, since cast to unsigned it would become huge and the timer
    // would hardly ever end.
    auto ranOut = [now](const KTime& t) { return (now - t.startMs) / 1000 > static_cast<uint32_t>(std::max(t.durationS, 0)); };
    if (const KTime& aura = role.pillTimers[0]; aura.running && ranOut(aura)) {
        say("「杀气不减丹」药效已过"_gbk);
        role.StopPillTimer(0);
    }
    // Each practice potion in turn: its automatic use (off once the character has left the caves, else a
    // new potion as soon as none works), then its running effect, which ends on leaving the caves or
    // when its time is up.
    const bool inCave = ownMap >= 13000 && ownMap <= 13185;
    struct Practice {
        size_t timer;
        // A reference, so clearing it in the loop below switches off the shared setting itself.
        uint8_t& autoUse;
        void (*use)(Tzor_Role&, uint32_t);
        const std::string& stopped;
        const std::string& left;
        const std::string& over;
    };
    PracticePotionAuto& automatic = ThePracticePotionAuto();
    const Practice practices[] = {
        {1, automatic.practice, UsePracticePotion, "停止,自动使用「练功丹」"_gbk, "离开练功山洞，「练功丹」药效结束"_gbk,
         "「练功丹」药效已过"_gbk},
        {2, automatic.force, UseForcePracticePotion, "停止,自动使用「内力练功丹」"_gbk,
         "离开练功山洞，「内力练功丹」药效结束"_gbk, "「内力练功丹」药效已过"_gbk},
    };
    for (const Practice& p : practices) {
        // Must come before the automatic use, or a potion would be used outside the caves.
        if (p.autoUse != 0 && !inCave) {
            p.autoUse = 0;
            say(p.stopped);
        }
        if (p.autoUse != 0 && role.pillTimers[p.timer].running == 0) p.use(role, now);
        const KTime& timer = role.pillTimers[p.timer];
        if (!timer.running) continue;
        // Tested before the cave, so a timer that ends just as the character leaves gives one
        // notice, not two.
        if (ranOut(timer)) {
            say(p.over);
            role.StopPillTimer(p.timer);
        } else if (!inCave) {
            say(p.left);
            role.StopPillTimer(p.timer);
        }
    }
}

void PlayOverlayEffect(Tzor_Man& man, int32_t viewX, int32_t viewY) {
    if (man.overlayShown == 0) return;
    int32_t x = man.x, y = man.y;
    const auto* role = find<Tzor_Role>();
    const ManManagerHooks& h = Tzor_ManManager::Hooks();
    // The carriage is the own role's, so while it rides, the overlay of whichever character is
    // passed in skips the view offset.
    if (role && role->carriageId != 0) {
        // A ride on a carriage draws in map coordinates.
    } else if (man.ship != 0 && h.seaSceneShown && h.seaSceneShown()) {
        x = man.displayX - viewX;
        y = man.displayY - viewY;
    } else {
        x -= viewX;
        y -= viewY;
    }
    x += man.overlayOffsetX;
    y += man.overlayOffsetY;
    if (auto* arts = find<TQuen_KFManager>()) {
        int32_t kind = 0;
        const int32_t slot = arts->LoadSkillEffect(man.overlayId, kind, 0, 0);
        arts->EffectSpeed = 10;
        if (man.overlayKind != 0) arts->PlaySkillEffect(x, y, x, y, slot);
        else arts->PlaySkillEffectPlain(x, y, x, y, slot, 1);
    }
    // Tested after playing, so an overlay is played at least once even with a duration of 0. With
    // 3000 it stays shown at 2999 ms and is cleared at 3000 ms.
    man.overlayShown = FrameTick - man.overlayStart < man.overlayDuration ? 1 : 0;
}
