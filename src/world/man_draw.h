#pragma once
// How a scene character is drawn: its figure through the sprite composer into the scene picture, and
// its speech line and labels as text on the back surface.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "world/map_drawlist.h"

class Tzor_Man;
class Tzor_PlainPic;
namespace platform {
class Surface;
}

// Name colour of the labels: red names first, then standing beyond ±350.
uint16_t LabelNameColour(int32_t redName, int32_t standing);
// The speech line's name colour follows the sign of the standing only.
uint16_t SpeechNameColour(int32_t redName, int32_t standing);
// Sect names of the fixed sects 10..41; empty for any other id.
std::string_view FixedSectName(int32_t sectId);
// Trade title 1..110: the trade then the level; empty for other titles.
std::string TradeTitle(int32_t title);
// Placement of a badge by how many remain to be drawn (1..8; others give (0, 0)), and the badge origin's
// height above the feet by the number of badges (at most 8).
std::pair<int32_t, int32_t> BadgeOffset(int32_t remaining);
std::pair<int32_t, int32_t> ShortBadgeOffset(int32_t remaining);
int32_t BadgeOriginRise(int32_t count);

// The composer's pose and model of a character this frame.
struct ManPose {
    int32_t model = 0;
    int32_t action = 7;
};
ManPose PoseOf(const Tzor_Man& man);

// The figure layer of the main pass: the body, then the tail (pregnancy mark and flash pictures).
void DrawManFigure(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target, uint8_t sceneKind = 0);
void DrawManBody(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target, uint8_t sceneKind);
// The status mark over the head (fighting, the animations of kinds 3..6, 11, 13 and 15), animated every
// 240 ms; scaled down to the mark's size on the world map and at sea, larger in rooms.
void DrawManStatusMark(Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back, uint8_t sceneKind);
// The challenge's fight mark over the character for its 8 seconds, on the back surface.
void DrawManFightMark(Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back);
// The speech line (name and text) while the character speaks; nothing while the own role rides a
// vehicle without the inside view.
void DrawManSpeech(const Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back);
// The name under a character circling in a pair (the whirled flight).
void DrawFlightName(const Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back);
// The full label: sect, organisation, nickname and name.
void DrawManLabels(const Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back);
// The label of a character seen from inside a vehicle: badges on the short rows, the id for a game
// master, the fixed sect's line, the organisation, the trade title, the nickname and the name.
void DrawManShortLabel(const Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back);

