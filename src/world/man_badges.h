#pragma once
// The honour badges round a character's figure (main pass, after the body).
#include <cstdint>

class Tzor_Man;
class Tzor_PlainPic;

// The place (1..3) of the player among the ranked players whose place pictures show, 0 for none.
int32_t RankPlaceOf(int32_t id);
// One of the first three ids of the second honour list: the top-three picture shows over it.
bool IsTopThree(int32_t id);
// The badges by the table of the world map (scene kind 0) or of the rooms (kinds 1, 6, 8), the
// three-picture effect among them; other scene kinds draw none.
void DrawManBadges(Tzor_Man& man, uint8_t sceneKind, int32_t viewX, int32_t viewY, Tzor_PlainPic& target);
