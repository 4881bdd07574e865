#pragma once
// Zone records as the battle set-up makes them: pieces placed in the working headquarters layout, then
// the set-up step that reads the layout and the NPC data of the running client. The battle state must
// already be a zone battle (modes 5, 11, 13, 15, or 12 with a zone number).
#include <cstdint>
#include <string>

#include "base/global.h"
#include "battle/zone_records.h"
#include "features/vosk_kbuildingnpc.h"
#include "player/npc_data.h"

namespace zonelayout {

// The layout and NPC data the set-up reads, for a test's lifetime.
struct Layout {
    Made<TVosk_KBuildingNPC> layout;
    Made<Tzor_NpcData> npcs;

    // Every kind not in the NPC table reads its first record: a deployment byte of 5 keeps the pieces'
    // cells open to the area tests (a 0 would block them).
    explicit Layout(uint8_t deployByte = 5) {
        std::string& first = npcs->base[0];
        if (first.size() < 52) first.resize(52);
        first[51] = static_cast<char>(deployByte);
    }

    // A piece with its anchor (bottom-right) cell and footprint; returns its record number.
    int32_t Place(uint16_t kind, uint16_t code, uint16_t row, uint16_t column, int32_t rows = 1, int32_t columns = 1,
                  uint8_t state = 0) {
        HeadquartersPiece p;
        p.kind = kind;
        p.code = code;
        p.row = row;
        p.column = column;
        p.rowSpan = rows;
        p.columnSpan = columns;
        p.state = state;
        layout->working.push_back(p);
        return static_cast<int32_t>(layout->working.size()) - 1;
    }
    // The battle set-up's zone step.
    void SetUp() { BattleZoneSetUp(); }
};

}  // namespace zonelayout
