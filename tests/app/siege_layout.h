#pragma once
// The practice siege's headquarters layout, held by the client as the headquarters drawer would hold
// it: the client keeps no stored layouts of its own yet, and the siege's building list reads them.
#include "base/global.h"
#include "devserver/practice_battle_siege.h"
#include "features/vosk_kbuildingnpc.h"

inline void HoldPracticeSiegeLayout() {
    TVosk_KBuildingNPC* layout = find<TVosk_KBuildingNPC>();
    if (!layout) layout = &make<TVosk_KBuildingNPC>();
    TVosk_KBuildingNPC::Layout pieces;
    for (const PracticeSiegePiece& p : PracticeSiegePieces()) {
        HeadquartersPiece h;
        h.kind = p.kind;
        h.code = p.code;
        h.row = p.row;
        h.column = p.column;
        h.rowSpan = p.rows;
        h.columnSpan = p.columns;
        pieces.push_back(h);
    }
    layout->stored.resize(PracticeSiegeLayoutNumber + 1);
    layout->stored[PracticeSiegeLayoutNumber] = pieces;
    layout->working = pieces;
}
