#include "battle/kesh.h"

void TKesh::DrawBattleText(uint8_t, int32_t, uint16_t, int32_t, std::string_view, int32_t) {}
void TKesh::DrawBar(int32_t, uint8_t, int32_t, int32_t, int32_t) {}
void TKesh::DrawHitNumber(int32_t, int32_t, int32_t, std::string_view, int32_t) {}
