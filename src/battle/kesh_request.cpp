#include "battle/kesh.h"

KeshBattleRequest& TKesh::Request() {
    static KeshBattleRequest request;
    return request;
}
