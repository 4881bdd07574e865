#include "battle/kesh.h"

#include "base/global.h"

KeshBattleRequest& TKesh::Request() {
    static KeshBattleRequest request;
    return request;
}

TKesh& BattleScreen() {
    if (TKesh* screen = find<TKesh>()) return *screen;
    return make<TKesh>();
}
