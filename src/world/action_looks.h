#pragma once
// The extra looks a scene character can wear over or instead of its body: a special form (another model
// or figure), the costume of the four special bodies, a figure walking beside it, the action figures the
// server sets, the head icon, the teleport action's pictures and the seven buff animations; and the
// frame counters of its show-item and badge glows. The state lives beside the characters by id (the
// character record stays as it is) and goes when the character leaves the scene.
#include <array>
#include <cstdint>
#include <optional>

#include "base/hook.h"

class Tzor_Man;
class Tzor_PlainPic;
class TSingleFlashPicDraw;
struct ManSharedPictures;

struct ManBuffSlot {
    uint8_t active = 0;
    int16_t frame = 0;
    uint8_t playOnce = 0;
    uint32_t tick = 0;
};

struct ManActionLooks {
    static constexpr std::array<int16_t, 7> BadgeFrameMost{14, 16, 17, 13, 27, 16, 15};
    static constexpr int16_t ShowFrameAMost = 10, ShowFrameBMost = 28;
    static constexpr uint32_t GlowStepMs = 80, FormBlinkMs = 200;

    std::array<int16_t, 2> showItemFrames{};
    uint32_t showItemTick = 0;
    std::array<int16_t, 7> badgeFrames{};  // badge kinds 4..10
    uint32_t badgeTick = 0;
    std::array<ManBuffSlot, 7> buffs = [] {  // slots 1..7; the first plays once
        std::array<ManBuffSlot, 7> b{};
        b[0].playOnce = 1;
        return b;
    }();
    uint32_t formTick = 0;
};

// The looks of the character, made on first use; Find gives null when it has none yet.
ManActionLooks& ActionLooksOf(const Tzor_Man& man);
ManActionLooks* FindActionLooks(const Tzor_Man& man);
// The character left the scene; the game stage ended.
void ForgetActionLooks(int32_t id);
void ClearActionLooks();

// A figure and where it stands from the character's screen point.
struct LookFigure {
    int32_t figure = 0, dx = 0, dy = 0;
    bool operator==(const LookFigure&) const = default;
};
// Action codes 1, 2, 13, 14 and 15 (the server's action codes, and a team-battle hero's kind).
std::optional<LookFigure> ActionFigure(uint8_t code);
// Codes 1..6, placed by the direction the character faces (0..7).
std::optional<LookFigure> SideFigure(uint8_t code, uint8_t direction);
// Costume 1..4 of the special bodies; the face byte above 99 picks the second set. 0 for none.
int32_t CostumeFigure(int32_t costume, uint8_t face);
inline constexpr int32_t CompanionFigureNumber = 20507;

// What the special form shows this frame: the figure of a blinking form (41107, 41109, 41111) shows its
// next number for one frame every 200 ms; other codes show themselves.
int32_t SpecialFormShown(ManActionLooks& looks, uint16_t code, uint32_t now);
// The special form gives way to the normal body: walking in a 41xxx or 43xxx form, or riding.
bool SpecialFormYieldsBody(uint16_t code, int32_t pose);

// One frame of the glow counters (each only while its condition holds) and of the buff slots; an active
// slot reads its animation on first use.
void StepEffectCounters(ManActionLooks& looks, bool wearsShowItem, bool hasBadge, uint32_t now,
                        ManSharedPictures* pictures);
void StepBuffSlots(ManActionLooks& looks, ManSharedPictures& pictures, uint32_t now);
// Starts buff slot 1..7 at its first frame; other slots change nothing.
void StartBuffSlot(Tzor_Man& man, int32_t slot, uint32_t now);

// The per-frame step of every character, after its own step.
void StepManLooks(Tzor_Man& man, uint32_t now);

// ---- drawing into the scene picture ----
// The body, replaced as the character's looks say: special form, the special bodies' costume, the
// teleport action, else the plain body. `small` draws the small figures.
void DrawManLooksBody(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target, bool small, int32_t tint);
// The teleport action: the casting picture, the lifted body with its label, the release picture.
void DrawTeleportAction(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target, bool small, int32_t tint);
// The tail's action looks: the companion figure, action code 1 (an action figure), 2 (a figure beside
// the character), 3 (the head icon), then the buff slots.
void DrawManActionLooks(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target, uint8_t sceneKind);
void DrawHeadIcon(const Tzor_Man& man, int32_t code, int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
// The buff slots at the screen point (the character's, or a fighter's in battle): slot 1 playing hides
// slots 2..6.
void DrawBuffSlots(ManActionLooks& looks, int32_t sx, int32_t sy, uint8_t sceneKind, Tzor_PlainPic& target);

// What the looks ask of the layers above; app/ wires them.
struct ActionLooksHooks {
    // The character carries the companion figure (the server's list of 188/59, cleared by 188/58).
    Hook<bool(int32_t id)> companionFigure{"ActionLooksHooks.companionFigure"};
};
ActionLooksHooks& TheActionLooksHooks();
