/*
 * Keeps the extra look state of scene characters in one map keyed by id, steps its frame counters
 * and draws what the state calls for. StepManLooks advances the glows and buff slots; drawing then
 * reads them. DrawManLooksBody chooses one body for a character, while DrawManActionLooks adds
 * figures, the head icon and buffs on top. The public drawing functions that take a view origin
 * subtract it themselves, whereas DrawBuffSlots and the Looks helpers expect a screen point. State
 * is made only where it is needed, so a missing entry simply means that there is nothing extra to
 * step or draw.
 */
#include "world/action_looks.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "player/role_lookups.h"
#include "world/man_draw.h"
#include "world/man_pictures.h"
#include "world/man_tints.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

ActionLooksHooks& TheActionLooksHooks() {
    static ActionLooksHooks hooks;
    return hooks;
}

namespace {

// An unordered_map keeps its elements in place when others are added, so a pointer or reference to
// one character's looks stays valid until that id is erased or the map is cleared.
std::unordered_map<int32_t, ManActionLooks>& LooksById() {
    static std::unordered_map<int32_t, ManActionLooks> looks;
    return looks;
}

// Figures draw the standing pose 7 as their pose 2.
int32_t LooksFigurePose(int32_t pose) { return pose == 7 ? 2 : pose; }

void LooksDrawFigure(Tzor_Man& man, int32_t figure, int32_t sx, int32_t sy, int32_t pose, int32_t tint, bool small,
                     Tzor_PlainPic& target) {
    auto* composer = find<Tmainrole>();
    // A figure number of 0 or less draws nothing, so a caller may pass on the 0 that CostumeFigure
    // gives for no costume.
    if (!composer || figure <= 0) return;
    FigureDrawing f;
    f.x = sx;
    f.y = sy;
    f.kind = LooksFigurePose(pose);
    f.direction = man.direction;
    f.frame = man.frame;
    f.figure = figure;
    f.tint = tint;
    if (small) composer->DrawFigureSmall(f, target, &man.pointerHandle);
    else composer->DrawFigure(f, target, &man.pointerHandle);
}

// The body as a model (the character's own, or another model number) at the screen point.
void LooksDrawRole(Tzor_Man& man, int32_t model, int32_t sx, int32_t sy, int32_t pose, int32_t tint, bool small,
                   Tzor_PlainPic& target) {
    auto* composer = find<Tmainrole>();
    if (!composer) return;
    RoleLooks looks;
    looks.model = model;
    // The pose goes in unchanged here; only figures take pose 7 as 2.
    looks.action = pose;
    looks.direction = man.direction;
    looks.frame = man.frame;
    looks.items = man.looks;
    looks.tint = tint;
    RoleDrawing d;
    d.x = sx;
    d.y = sy;
    d.drawShadow = true;
    if (small) composer->DrawRoleSmall(d, looks, target, &man.pointerHandle);
    else composer->DrawRole(d, looks, target, &man.pointerHandle);
}

bool LooksWearShowItem(const Tzor_Man& man) {
    // The item must be positive before the cast: -1 would turn into 65535 and be looked up as a
    // real item number.
    for (int16_t item : man.looks)
        if (item > 0 && IsShowItem(static_cast<uint16_t>(item))) return true;
    return false;
}

// The ids of the players wearing a badge (kinds 4..10), gathered once a frame: looking each character's
// record up in the directory would scan it once per character.
bool LooksHaveBadge(const Tzor_Man& man, uint32_t now) {
    static std::unordered_set<int32_t> ids;
    static uint32_t gatheredAt = 0;
    static const Tzor_PlayerManager* gatheredFrom = nullptr;
    static bool gathered = false;
    const auto* players = find<Tzor_PlayerManager>();
    // The set is rebuilt when the tick or the player manager changes, so callers within one frame
    // must pass the same tick. With 100 characters stepped at one tick, the player list is walked
    // once and the other 99 calls only search the set.
    if (!gathered || gatheredAt != now || gatheredFrom != players) {
        ids.clear();
        if (players)
            for (const Tzor_Player& p : players->players)
                if (p.present && p.weaponEffect >= 4 && p.weaponEffect <= 10) ids.insert(p.id);
        gathered = true;
        gatheredAt = now;
        gatheredFrom = players;
    }
    return !ids.empty() && ids.contains(man.id);
}

// One square frame of a vertical strip, added onto the target.
void LooksAddFrame(Tzor_PlainPic& target, const Tzor_MemSur* picture, int32_t frame, int32_t size, int32_t x,
                   int32_t y) {
    if (!picture || !picture->Loaded || !target.Loaded) return;
    // The rectangle is left, top, right, bottom: frame 3 of a 150-pixel strip takes rows 450 to
    // 600 over the full width.
    target.DrawRectAdditive(x, y, *picture, {0, frame * size, size, frame * size + size}, true);
}

// The text is held as a function pointer, which a constexpr table can store, and is asked for only
// when the label is drawn.
struct TeleportLabel {
    const std::string& (*text)();
    int32_t dx, wrap;
    uint8_t lastBodyFrame, releaseFrames, releaseSize;
};
// By kind 0..3: the label, where it starts, its wrap width; the last release frame the body shows at;
// the release picture's frame count and size.
constexpr TeleportLabel TeleportLabels[] = {{[]() -> const std::string& { return "九门诀"_gbk; }, -20, 50, 8, 16, 180},
                                            {[]() -> const std::string& { return "乾坤诀"_gbk; }, -20, 50, 7, 12, 150},
                                            {[]() -> const std::string& { return "挪动时空仪"_gbk; }, -35, 100, 8, 16, 180},
                                            {[]() -> const std::string& { return "凌波微步"_gbk; }, -20, 80, 7, 12, 150}};

}  // namespace

// Makes a default entry when the id has none, so code that only reads should use FindActionLooks;
// otherwise the map would fill with characters that have no extra looks.
ManActionLooks& ActionLooksOf(const Tzor_Man& man) { return LooksById()[man.id]; }

ManActionLooks* FindActionLooks(const Tzor_Man& man) {
    auto& all = LooksById();
    const auto it = all.find(man.id);
    return it == all.end() ? nullptr : &it->second;
}

// An unknown id is ignored. References to the erased entry must not be used afterwards, and a
// later ActionLooksOf for the same id starts from defaults.
void ForgetActionLooks(int32_t id) { LooksById().erase(id); }
void ClearActionLooks() { LooksById().clear(); }

std::optional<LookFigure> ActionFigure(uint8_t code) {
    switch (code) {
        case 1: return LookFigure{10697, -50, -25};
        case 2: return LookFigure{10696, -50, -25};
        case 13: return LookFigure{10692, 0, 0};
        case 14: return LookFigure{10694, 0, 0};
        case 15: return LookFigure{10695, 0, 0};
        default: return std::nullopt;
    }
}

std::optional<LookFigure> SideFigure(uint8_t code, uint8_t direction) {
    static constexpr std::array<std::pair<int32_t, int32_t>, 8> Offsets{
        {{-50, -25}, {65, 25}, {60, 0}, {60, -25}, {50, -25}, {-50, -25}, {-50, 0}, {-65, 25}}};
    static constexpr std::array<int32_t, 6> Figures{10786, 10789, 10792, 10787, 10785, 10793};
    // This test keeps code - 1 inside the table: code 0 would otherwise index before its start.
    // The direction is masked to 0..7 instead, so 9 counts as 1. Code 2 with direction 1 gives
    // figure 10789 at 65 right and 25 down.
    if (code < 1 || code > Figures.size()) return std::nullopt;
    const auto [dx, dy] = Offsets[direction & 7];
    return LookFigure{Figures[code - 1], dx, dy};
}

int32_t CostumeFigure(int32_t costume, uint8_t face) {
    // A face of 99 still belongs to the first set and 100 is the first of the second. Costumes 2,
    // 3 and 4 share one figure in each set.
    const bool second = face > 99;
    if (costume == 1) return second ? 10774 : 10772;
    if (costume >= 2 && costume <= 4) return second ? 10775 : 10773;
    return 0;
}

int32_t SpecialFormShown(ManActionLooks& looks, uint16_t code, uint32_t now) {
    if (code != 41107 && code != 41109 && code != 41111) return code;
    // The unsigned difference stays right when the tick wraps round. With formTick at 1000, tick
    // 1200 still shows 41107; tick 1201 shows 41108 and restarts the period. Because the call
    // writes formTick, it belongs once in a character's frame: a second call at the same tick
    // would return the plain code again.
    if (now - looks.formTick <= ManActionLooks::FormBlinkMs) return code;
    looks.formTick = now;
    return code + 1;
}

bool SpecialFormYieldsBody(uint16_t code, int32_t pose) {
    const int32_t thousands = code / 1000;
    // Integer division picks the family: 41107 / 1000 is 41, so pose 1 gives way there but not in
    // a 42xxx form. Poses 8 and 9 give way for every code.
    return (pose == 1 && (thousands == 41 || thousands == 43)) || pose == 8 || pose == 9;
}

void StepBuffSlots(ManActionLooks& looks, ManSharedPictures& pictures, uint32_t now) {
    for (size_t n = 0; n < looks.buffs.size(); ++n) {
        ManBuffSlot& s = looks.buffs[n];
        if (!s.active) continue;
        const ManBuffAnimation& a = pictures.Buff(n);
        // A negative period is raised to 0 before the cast, since -1 would become a huge unsigned
        // number and hold the frame still. One call moves a slot by one frame at most; after a
        // long gap the missed frames are dropped, because the tick is set to now.
        if (now - s.tick <= static_cast<uint32_t>(std::max(a.framePeriod, 0))) continue;
        s.tick = now;
        ++s.frame;
        // With 12 frames, frame 11 steps to 12 and returns to 0, which also ends a slot that plays
        // once. A frame count of 0 takes this path on the first step.
        if (s.frame >= a.frameCount) {
            s.frame = 0;
            if (s.playOnce) s.active = 0;
        }
    }
}

void StepEffectCounters(ManActionLooks& looks, bool wearsShowItem, bool hasBadge, uint32_t now,
                        ManSharedPictures* pictures) {
    if (wearsShowItem && now - looks.showItemTick > ManActionLooks::GlowStepMs) {
        auto& f = looks.showItemFrames;
        // The limits are the last frames shown, not counts: 10 steps to 11, which is above 10, and
        // returns to 0, making 11 frames. The second counter runs 0..28, so the two drift apart.
        f[0] = f[0] + 1 > ManActionLooks::ShowFrameAMost ? 0 : f[0] + 1;
        f[1] = f[1] + 1 > ManActionLooks::ShowFrameBMost ? 0 : f[1] + 1;
        looks.showItemTick = now;
    }
    if (hasBadge && now - looks.badgeTick > ManActionLooks::GlowStepMs) {
        // All seven badge counters move together whichever badge is worn, each wrapping at its own
        // last frame. While the condition is false they keep their values.
        for (size_t k = 0; k < looks.badgeFrames.size(); ++k) {
            int16_t& f = looks.badgeFrames[k];
            f = f + 1 > ManActionLooks::BadgeFrameMost[k] ? 0 : f + 1;
        }
        looks.badgeTick = now;
    }
    if (pictures) StepBuffSlots(looks, *pictures, now);
}

void StartBuffSlot(Tzor_Man& man, int32_t slot, uint32_t now) {
    if (slot < 1 || slot > 7) return;
    // Slots count from 1 and the array from 0, so slot 3 is buffs[2]. Starting a slot that is
    // already running begins it again. playOnce is left alone: slot 1 ends by itself, while
    // StepBuffSlots keeps looping the others.
    ManBuffSlot& s = ActionLooksOf(man).buffs[static_cast<size_t>(slot - 1)];
    s.active = 1;
    s.frame = 0;
    s.tick = now;
}

void StepManLooks(Tzor_Man& man, uint32_t now) {
    const bool showItem = LooksWearShowItem(man), badge = LooksHaveBadge(man, now);
    // An entry is made only when a glow has to be counted. Without one, only an existing entry is
    // stepped, for instance one made by StartBuffSlot.
    ManActionLooks* looks = showItem || badge ? &ActionLooksOf(man) : FindActionLooks(man);
    if (!looks) return;
    const auto* men = find<Tzor_ManManager>();
    StepEffectCounters(*looks, showItem, badge, now, men ? men->pictures.get() : nullptr);
}

// ---- drawing ----

void DrawTeleportAction(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target, bool small, int32_t tint) {
    // DrawManLooksBody comes here by teleportFlag, while this test goes by the action; with any
    // other action nothing is drawn.
    if (man.action != Tzor_Man::Teleporting) return;
    const int32_t sx = man.x - viewX;
    // The casting picture is centred on teleportBaseY, while the body, label and release picture
    // follow liftedY.
    LooksAddFrame(target, man.castingPicture.get(), man.castingFrame, 150, sx - 75, man.teleportBaseY - viewY - 75);
    // A kind outside the table gets the casting picture alone, and the index below stays in range.
    if (man.teleportKind >= std::size(TeleportLabels)) return;
    const TeleportLabel& k = TeleportLabels[man.teleportKind];
    const int32_t ly = man.liftedY - viewY;
    const int32_t pose = PoseOf(man).action;
    if (man.releaseFrame <= k.lastBodyFrame) {
        if (man.effectFlag != 0) {
            if (man.effectItem < 10000) LooksDrawRole(man, man.effectItem, sx, ly, pose, tint, small, target);
            else LooksDrawFigure(man, man.effectItem, sx, ly, pose, tint, small, target);
        } else {
            LooksDrawRole(man, PoseOf(man).model, sx, ly, pose, tint, small, target);
        }
        if (auto* text = find<Tzor_Chinese>(); text && target.Loaded)
            text->DrawTextToPic(sx + k.dx, ly - 50, 0, 0xFFE0, 0, k.wrap, 16, k.text(), target, true);
    }
    // The body test above and this one overlap: for kind 1 the body shows through frame 7 and the
    // release picture through frame 11, so frames 8 to 11 show the release without a body.
    if (man.teleportElapsed > 2000 && man.releaseFrame < k.releaseFrames) {
        const int32_t size = k.releaseSize, half = size / 2;
        // Both sizes end 20 pixels below the lifted point: 180 - 160 and 150 - 130. A new size
        // needs its own rise.
        const int32_t rise = size == 180 ? 160 : 130;
        LooksAddFrame(target, man.releasePicture.get(), man.releaseFrame, size, sx - half, ly - rise);
    }
}

void DrawManLooksBody(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target, bool small, int32_t tint) {
    // The first match wins: special form, then costume, then plain body. The teleport action
    // replaces whichever was chosen, except where the special form yields to the normal body,
    // which is tested before teleportFlag.
    const ManPose pose = PoseOf(man);
    const int32_t sx = man.x - viewX, sy = man.y - viewY;
    if (man.effectFlag != 0) {
        const uint16_t code = man.effectItem;
        if (SpecialFormYieldsBody(code, pose.action)) return LooksDrawRole(man, pose.model, sx, sy, pose.action, tint, small, target);
        if (code == 41107 || code == 41109 || code == 41111) {
            if (man.teleportFlag != 0) return DrawTeleportAction(man, viewX, viewY, target, small, tint);
            ManActionLooks* looks = FindActionLooks(man);
            // A new entry has formTick 0, which would normally look like a period long over, and
            // the form would open on its next number.
            if (!looks) {  // the form's first frame starts its blink period
                looks = &ActionLooksOf(man);
                looks->formTick = FrameTick;
            }
            const int32_t figure = SpecialFormShown(*looks, code, FrameTick);
            return LooksDrawFigure(man, figure, sx, sy, pose.action, tint, small, target);
        }
        if (man.teleportFlag != 0) return DrawTeleportAction(man, viewX, viewY, target, small, tint);
        if (code <= 10000) return LooksDrawRole(man, code, sx, sy, pose.action, tint, small, target);
        return LooksDrawFigure(man, code, sx, sy, pose.action, tint, small, target);
    }
    const auto* players = find<Tzor_PlayerManager>();
    // Only a positive id is looked up among the players; others, or a missing player manager,
    // count as costume 0 and fall through to the plain body.
    if (const int32_t costume = man.id > 0 && players ? players->SpecialBodyIndex(man.id) : 0; costume != 0) {
        if (man.teleportFlag != 0) return DrawTeleportAction(man, viewX, viewY, target, small, tint);
        return LooksDrawFigure(man, CostumeFigure(costume, man.GetFace()), sx, sy, pose.action, tint, small, target);
    }
    if (man.teleportFlag != 0) return DrawTeleportAction(man, viewX, viewY, target, small, tint);
    LooksDrawRole(man, pose.model, sx, sy, pose.action, tint, small, target);
}

void DrawBuffSlots(ManActionLooks& looks, int32_t sx, int32_t sy, uint8_t sceneKind, Tzor_PlainPic& target) {
    const auto* men = find<Tzor_ManManager>();
    if (!men || !men->pictures || !target.Loaded) return;
    for (size_t n = 0; n < looks.buffs.size(); ++n) {
        const ManBuffSlot& s = looks.buffs[n];
        if (!s.active) continue;
        if (n >= 1 && n <= 5 && looks.buffs[0].active) return;
        const ManBuffAnimation& a = men->pictures->Buff(n);
        // Such a slot is only left undrawn; its frames still advance in StepBuffSlots.
        if (!a.picture.Loaded || a.frameWidth <= 0 || a.frameHeight <= 0) continue;
        // The frame is centred 54 pixels above the point, slots 2..6 sit 18 higher, and scene kind
        // 0 lowers all by 13. A 100-pixel frame in slot 3 there starts at sy - 50 - 54 - 18 + 13,
        // that is sy - 109.
        int32_t y = sy - a.frameHeight / 2 - 54;
        if (n >= 1 && n <= 5) y -= 18;
        if (sceneKind == 0) y += 13;
        const int32_t x = sx - a.frameWidth / 2;
        // Layout 2 stacks frames downwards, any other value sets them side by side. Frame 2 of 64
        // by 48 is {0, 96, 64, 144} in the first case and {128, 0, 192, 48} in the second.
        const PicRect r = a.layout == 2 ? PicRect{0, s.frame * a.frameHeight, a.frameWidth, (s.frame + 1) * a.frameHeight}
                                        : PicRect{s.frame * a.frameWidth, 0, (s.frame + 1) * a.frameWidth, a.frameHeight};
        target.DrawRectAdditive(x, y, a.picture, r, true);
    }
}

void DrawManActionLooks(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target, uint8_t sceneKind) {
    const int32_t sx = man.x - viewX, sy = man.y - viewY;
    // The extras are independent of each other and may all appear at once. They are drawn untinted
    // and at full size, whatever tint or size the body was given.
    const int32_t pose = PoseOf(man).action, tint = 0;
    if (const auto& companion = TheActionLooksHooks().companionFigure; companion && companion(man.id))
        LooksDrawFigure(man, CompanionFigureNumber, sx - 50, sy - 25, pose, tint, false, target);
    if (const auto f = ActionFigure(man.MarkA)) LooksDrawFigure(man, f->figure, sx + f->dx, sy + f->dy, pose, tint, false, target);
    if (const auto f = SideFigure(man.MarkB, man.direction)) LooksDrawFigure(man, f->figure, sx + f->dx, sy + f->dy, pose, tint, false, target);
    DrawHeadIcon(man, man.MarkC, viewX, viewY, target);
    if (ManActionLooks* looks = FindActionLooks(man)) DrawBuffSlots(*looks, sx, sy, sceneKind, target);
}

void DrawHeadIcon(const Tzor_Man& man, int32_t code, int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    const auto* men = find<Tzor_ManManager>();
    // The range test comes before Ensure, so a character without an icon (code 0) asks for no
    // pictures. It also keeps code - 1 within the six icons.
    if (code < 1 || code > 6 || !men || !men->pictures || !target.Loaded) return;
    men->pictures->Ensure(ManSharedPictures::Group::Gods);
    const Tzor_Mem8bit& icon = men->pictures->gods[static_cast<size_t>(code - 1)];
    if (!icon.Loaded) return;
    // The counter belongs to the manager, so the icons of all characters change in step. A counter
    // of 6 gives frame 2, columns 64 to 96.
    const int32_t f = men->counters[5] & 3;
    target.DrawRect(man.x - viewX - 13, man.y - viewY - 145, icon, {32 * f, 0, 32 * f + 32, 32}, true);
}
