/*
 * Reads and changes the own map character on behalf of the role, and ends whatever the player has
 * under way. The rolescene functions keep no state: they look up the scene, the characters or the
 * ground items on each call, so they may run before these exist, when getters give a fixed answer
 * and setters do nothing. AbortPendingActions works on the character, the role, the pointer and
 * the hooks in one fixed pass, and sends the matching commands to the server.
 */
#include "world/role_scene.h"

#include "base/global.h"
#include "net/msgsender.h"
#include "player/role_host.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/trade_services.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

Tzor_Man* RsOwn() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

}  // namespace

namespace rolescene {

int32_t SceneNumber() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

int32_t SceneKind() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneKind : -1;
}

std::pair<int32_t, int32_t> OwnPosition() {
    const Tzor_Man* own = RsOwn();
    return own ? std::pair{own->x, own->y} : std::pair{0, 0};
}

int32_t OwnGroupLeader() {
    const Tzor_Man* own = RsOwn();
    return own ? own->groupLeader : 0;
}

bool OwnHasMount() {
    const auto* men = find<Tzor_ManManager>();
    return men && men->OwnHasMount();
}

void SetOwnWornEntry(int32_t slot, uint16_t item) {
    Tzor_Man* own = RsOwn();
    // The sign is tested before the cast, because a negative slot would turn into a huge index.
    if (own && slot >= 0 && static_cast<size_t>(slot) < own->wornItems.size())
        own->wornItems[static_cast<size_t>(slot)] = item;
}

void WearOnOwn(int32_t slot, uint16_t item, uint16_t value, uint8_t uses) {
    // The slot is passed on as a byte, so larger values are refused; 256 would otherwise wrap to
    // slot 0.
    if (Tzor_Man* own = RsOwn(); own && slot >= 0 && slot <= 0xFF)
        own->SetWornItem(static_cast<uint8_t>(slot), item, value, uses);
}

void TakeOffOwn(int32_t slot) {
    if (Tzor_Man* own = RsOwn(); own && slot >= 0 && slot <= 0xFF) own->ClearWornItem(static_cast<uint8_t>(slot));
}

void SetOwnAffiliation(int32_t code, int64_t value) {
    Tzor_Man* own = RsOwn();
    Tzor_Player* record = own ? own->Player() : nullptr;
    if (!record) return;
    // The code picks the field, and the 64-bit value is cut to that field's 16 bits. Other codes
    // change nothing.
    if (code == 65) record->sectId = static_cast<uint16_t>(value);
    else if (code == 70) record->orgId = static_cast<uint16_t>(value);
    else if (code == 75) record->partyId = static_cast<int16_t>(value);
}

void SetOwnPkValue(uint8_t value) {
    if (Tzor_Man* own = RsOwn()) own->pkValue = value;
}

void MirrorOwnLooks(const OwnLooks& looks) {
    Tzor_Man* own = RsOwn();
    if (!own) return;
    own->SetFace(looks.face);
    own->SetFigure(looks.figure);
    own->goodEvil = looks.goodEvil;
    own->pkValue = looks.pkValue;
    // Without a qi value the character keeps the one it has; the other looks are overwritten on
    // each call.
    if (looks.qi) own->qi = *looks.qi;
    own->costumeMarker = looks.costumeMarker;
    own->lifeSkillTitle = looks.lifeSkillTitle;
}

bool MirrorOwnStatus(uint32_t clearMarks, uint8_t first, uint8_t secondTop) {
    Tzor_Man* own = RsOwn();
    if (!own) return false;
    // Bit i clears mark i: a mask of 5 zeroes marks 0 and 2 and leaves the rest.
    for (size_t i = 0; i < own->statusMarks.size(); ++i)
        if (clearMarks >> i & 1) own->statusMarks[i] = 0;
    own->statusBytes[0] = first;
    // Only the top two bits are replaced. With 0x15 held and 0xC3 passed in, the result is 0xD5.
    own->statusBytes[1] = static_cast<uint8_t>((own->statusBytes[1] & 0x3F) | (secondTop & 0xC0));
    return true;
}

void ShowOwnCompanions(uint16_t cargoKind, std::optional<std::pair<uint16_t, std::string>> companion,
                       uint16_t petKind) {
    Tzor_Man* own = RsOwn();
    if (!own) return;
    own->cargoKind = cargoKind;
    // No companion given means no change, as does pet kind 0 below, whereas the cargo kind is
    // written even when it is 0.
    if (companion) {
        own->companionKind = companion->first;
        own->companionName = std::move(companion->second);
    }
    if (petKind != 0) own->petKind = petKind;
}

void DropOnGround(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y) {
    if (auto* ground = find<Tzor_GdItemManager>()) ground->AddOwnedItem(item, value, uses, x, y, -1);
}

void RemoveOwnGroundDrop(uint16_t item, uint16_t value, uint8_t uses) {
    if (auto* ground = find<Tzor_GdItemManager>()) ground->RemoveOwnDrop(item, value, uses);
}

}  // namespace rolescene

void AbortPendingActions() {
    const AbortHooks& h = AbortActionHooks();
    Tzor_Role* role = find<Tzor_Role>();
    // A jump under way lands where it started.
    if (Tzor_Man* own = RsOwn(); own && own->action == Tzor_Man::Teleporting && own->teleportFlag != 0) {
        // The flag is held by both the role and the character, so both are cleared. Of the
        // position only y is put back.
        if (role) role->SetTeleportFlag(0);
        own->teleportFlag = 0;
        own->action = Tzor_Man::Standing;
        own->SetY(own->teleportBaseY);
        own->shown = 1;
    }
    if (h.closeDrill) h.closeDrill();
    if (h.stopAdvancedWork) h.stopAdvancedWork();
    Tzor_Cursor* cursor = find<Tzor_Cursor>();
    // An armed pick is called off at the server too, and then the pointer is returned to mode 0
    // with no shortcut entry kept.
    if (cursor && cursor->pickArmed) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(6, {});
        cursor->SetMode(0);
        cursor->SetActionMode(false);
        cursor->shortcutEntry = 255;
        cursor->pickArmed = false;
    }
    if (cursor && cursor->locked && h.resetOwnCharacterState) h.resetOwnCharacterState();
    if (role) role->EndWorkCycle();
    // The hook runs even without a cursor, since it stands before that test; its answer decides
    // whether the pointer is reset.
    if (h.closeGoldStove && h.closeGoldStove() && cursor) {
        cursor->SetMode(0);
        cursor->SetActionMode(false);
    }
    // Sent on each abort, without asking whether a stall is open.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendStallCommand(25, {});
    if (h.closeStallWindows) h.closeStallWindows();
    if (h.hidePopups) h.hidePopups();
    TheTradeServices().AbortAuctionHouse();
}
