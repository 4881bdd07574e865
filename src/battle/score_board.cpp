#include "battle/battle_painter.h"
#include "battle/kesh.h"

// Until the score board and the panels are built they show nothing.
void TMyImage::DrawScoreBoard() {}
void TKesh::DrawSectPanel(int32_t, int32_t, int32_t) {}
void TKesh::DrawOrganisationPanel(int32_t, int32_t, int32_t) {}
void TKesh::DrawStatusPanel(int32_t, int32_t, int32_t) {}
void TKesh::DrawTeamStatusPanel(int32_t, int32_t, int32_t) {}
void TKesh::DrawLifePanel(int32_t, int32_t, int32_t) {}
void TKesh::DrawCompanionLifeLine(int32_t, int32_t, int32_t, int32_t) {}
void TKesh::DrawParticipant(int32_t) {}
