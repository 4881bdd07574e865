#include "battle/kesh_fight.h"

#include "base/global.h"
#include "martial/kf_sprites.h"
#include "martial/quen_kf_unit.h"

TKesh_Fight::~TKesh_Fight() {
    TRALD_PureShow::Release();
    if (auto* kf = find<TQuen_KFManager>()) kf->FighterStatuses.clear();
    forget<TKesh_Fight>(this);
}
