#include "battle/kesh.h"

#include "base/global.h"

KeshBattleRequest& TKesh::Request() {
    static KeshBattleRequest request;
    return request;
}

void TKesh::StartBattle(uint16_t number, uint8_t kind) {
    battleNumber = number;
    battleKind = kind;
    started = true;
    movingPicture = false;
}

TKesh& BattleScreen() {
    if (TKesh* screen = find<TKesh>()) return *screen;
    return make<TKesh>();
}
