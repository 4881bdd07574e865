#pragma once
// Small rules the self-created-art, designer and teaching windows share, and what they need of the
// layers above them (wired by app/).
#include <array>
#include <cstdint>
#include <string>

#include "base/hook.h"

struct SelfArtHooks {
    // The banned-word test of names (false on servers of kinds 3 and 4).
    Hook<bool(const std::string& text)> hasForbiddenWord{"SelfArtHooks.hasForbiddenWord"};
    // The light preview draws a character of the scene at a screen point with the preview's pose.
    Hook<void(int32_t id, int32_t x, int32_t y, int32_t frame, int32_t direction, int32_t action)> drawCharacter{
        "SelfArtHooks.drawCharacter"};
    // One of the preview's training figures (figure 10507) at a screen point.
    Hook<void(int32_t x, int32_t y, int32_t frame)> drawTrainingFigure{"SelfArtHooks.drawTrainingFigure"};
    // The partner pick: loads cursor\cur24_02.ani into slot 50, pointer mode 50, and arms the pick.
    Hook<void()> armPartnerPick{"SelfArtHooks.armPartnerPick"};
    // The light preview's screen: the stage's six edge buttons and the important-notice window are
    // queued to hide while it lives and to show again when it closes.
    Hook<void(bool shown)> sideWindows{"SelfArtHooks.sideWindows"};
};
SelfArtHooks& TheSelfArtHooks();

// The names of the 15 basic arts by code 0..14 (GBK).
const std::string& BasicArtName(int32_t code);
// The own level of basic art 0..14; 0 without a role or for another code.
int32_t BasicArtLevel(int32_t code);
// The teaching number of a basic art (8001 + code, with 13 and 14 swapped on the wire) and back;
// -1 for a number that stands for no basic art.
int32_t TeachNumberOfBasic(int32_t code);
int32_t BasicOfTeachNumber(int32_t number);
// Nearest whole number, halves to the even neighbour (binary64).
int32_t RoundHalfEven(double v);
// The own character's id; 0 when none.
int32_t OwnId();
// The name of a character on the scene; empty when it is not there.
std::string SceneName(int32_t id);
