#include "base/notices.h"
#include "hud/pettrade_pick.h"

#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"

namespace {

// The character's id as the target of an invitation; -1 for the own character.
int32_t InviteTargetId(const Tzor_MapObject& object, const Tzor_ManManager& men) {
    if (object.own || object.characterId == men.ownId) return -1;
    return object.characterId;
}

}  // namespace

void PickPetTradeTarget() {
    auto* windows = find<Tzor_MenuHandler>();
    auto* object = windows ? dynamic_cast<Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
    if (!object) return;
    if (object->kind == Tzor_MapObject::Kind::Npc) {
        notices::Notice("欲进行Q宝交易请点选玩家"_gbk);
        return;
    }
    auto* men = find<Tzor_ManManager>();
    if (object->kind != Tzor_MapObject::Kind::Character || !men) return;
    const int32_t id = InviteTargetId(*object, *men);
    const Tzor_Man* man = id == -1 ? nullptr : men->FindMan(id);
    if (!man) return;
    // A carried pet whose record's second value is below 1 would not block the trade either; the characters
    // in view carry only their pet's kind until the pet trade brings the pet records, so any pet blocks.
    if (man->petKind == 0) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendPetRequest21(id);
    } else {
        notices::Notice("无法与身上已有Q宝的玩家进行交易"_gbk);
    }
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
}
