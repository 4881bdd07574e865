/*
 * Keeps the poison mines of the running battle in step with the server. HandleBattleMines picks a
 * routine by the sub-code, and each routine looks up the fight for itself. A mine is recorded
 * twice, as the item of its cell and as an entry in the side events' mineList, so placing and
 * removing have to touch both. A RangeError from a bad coordinate is not caught here, and entries
 * handled before it stay applied.
 */
#include "battle/handlers/battle_mines.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/kesh_fight.h"
#include "world/zor_man.h"

namespace {

constexpr uint8_t MineNoticeColour = 2;

// A mine's cell; a coordinate beyond the largest battlefield ends the message.
void ReadCell(const std::string& body, size_t at, uint8_t& row, uint8_t& column) {
    // The offset is that of the whole entry, whose first two bytes are the mine value. For the
    // second entry, at 5, the row is byte 7 and the column byte 8.
    row = bytes::At(body, at + 2);
    column = bytes::At(body, at + 3);
    // The limit is tested before either caller passes the coordinates to Cell.
    if (row > TKesh_Fight::HighestCell || column > TKesh_Fight::HighestCell) throw RangeError();
}

}  // namespace

void HandleBattleMines(const std::string& body) {
    switch (bytes::At(body, 0)) {
        case 52:
        case 53: HandleBattleMinesPlaced(body); break;
        case 54: HandleBattleMinesRemoved(body); break;
        case 55: HandleBattleMineTriggered(body); break;
        default: break;
    }
}

void HandleBattleMinesPlaced(const std::string& body) {
    auto* f = find<TKesh_Fight>();
    if (!f) return;
    // Entries start at 1, behind the sub-code.
    for (size_t at = 1; at < body.size(); at += 4) {
        const uint16_t mine = bytes::GetU16(body, at);
        uint8_t row = 0, column = 0;
        ReadCell(body, at, row, column);
        BattleCell& cell = f->Cell(row, column);
        cell.item = mine;
        // Mines laid by this message are credited to the camp of fighter slot 0.
        cell.itemCamp = f->fighters[0].camp;
        ++f->sideEvents.mineCount;
        f->sideEvents.mineList.push_back({column, row});
    }
    f->cellItemsChanged = 1;
}

void HandleBattleMinesRemoved(const std::string& body) {
    auto* f = find<TKesh_Fight>();
    if (!f) return;
    for (size_t at = 1; at < body.size(); at += 4) {
        bytes::GetU16(body, at);
        uint8_t row = 0, column = 0;
        ReadCell(body, at, row, column);
        BattleCell& cell = f->Cell(row, column);
        // The cell is cleared whatever item value it holds, as the value in the message is read
        // but not compared.
        cell.item = 0;
        cell.itemCamp = 0;
        for (auto& mine : f->sideEvents.mineList)
            if (mine.column == column && mine.row == row) {
                // The entry is reset in place, not erased, so the list keeps its length and the
                // other entries their positions. Only the first match is reset: a cell listed
                // twice needs two removals.
                mine = {};
                break;
            }
    }
}

void HandleBattleMineTriggered(const std::string& body) {
    const int32_t id = bytes::GetI32(body, 1);
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return;
    const int32_t index = players->IndexOfId(id);
    Tzor_Player* player = index >= 0 ? players->GetPlayer(index) : nullptr;
    // An unknown player ends the handling here, with neither a notice nor a mark. A known one is
    // announced even when no battle is found.
    if (!player) return;
    notices::Notice(player->GetName() + "踩到蛊毒地雷"_gbk, MineNoticeColour);
    auto* f = find<TKesh_Fight>();
    if (!f) return;
    const int32_t count = f->usedFighters < TKesh_Fight::FighterCount ? f->usedFighters : TKesh_Fight::FighterCount;
    for (int32_t i = 0; i < count; ++i)
        if (Human& h = f->fighters[static_cast<size_t>(i)]; h.id == id) {
            // The mark goes to the first fighter slot with this id.
            h.side.mineHit = 1;
            break;
        }
}
