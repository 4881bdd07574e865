/*
 * Turns one horse or shark message body into changes on the characters in the scene, on the
 * player's role, or into a notice or the stable window. Byte 0 selects the handler in
 * HandleHorseAndShark and the payload starts at byte 1, which is why the cursors here open at
 * offset 1. Handlers for other characters look the figure up by id and do nothing when it is not
 * in the scene. Values that belong to no figure are kept in the single object behind
 * TheOwnHorseValues.
 */
#include "pets/handlers/horse_messages.h"


#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "pets/handlers/role_horse.h"
#include "pets/handlers/shark_messages.h"
#include "pets/windows/zor_horseform.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

// 17 is the sum of the reads in Horses: id 4, riding 1, kind 1, name length 1, name field 10.
constexpr size_t HorseEntryBytes = 17, StableEntryBytes = 22;

// Null when there is no manager or no such character, so callers must test the result.
Tzor_Man* ManOnScene(int32_t id) {
    auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(id) : nullptr;
}

Tzor_Man* OwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

// Raises RangeError for a negative id, before the caller has looked up or changed a character.
int32_t IdAt(bytes::Cursor& in) {
    const int32_t id = in.I32();
    in.Require();
    if (id < 0) throw RangeError();
    return id;
}

// Kind byte 0 takes the horse away; any other gives the kind one below it with the name.
void GiveHorse(Tzor_Man& man, uint8_t kindPlusOne, std::string_view name) {
    if (kindPlusOne == 0) return man.RemoveHorse();
    // Kind byte 3 sets kind 2. The name can only follow SetHorse, since it is stored on the horse.
    man.SetHorse(kindPlusOne - 1);
    if (man.horse) man.horse->SetName(name);
}

void HorseName(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t id = IdAt(in);
    Tzor_Man* man = ManOnScene(id);
    if (man && man->horse) man->horse->SetName(in.Rest());
}

void Riding(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t id = IdAt(in);
    const uint8_t how = in.U8();
    // Checked before the lookup, so a short message raises even if the character is not in the
    // scene.
    in.Require();
    Tzor_Man* man = ManOnScene(id);
    if (!man) return;
    if (how == 1) man->Mount();
    else if (how == 2) man->Dismount();
}

void HorseLost(const std::string& body) {
    bytes::Cursor in(body, 1);
    // A rider gets back its walking move and speed as the horse goes.
    if (Tzor_Man* man = ManOnScene(IdAt(in))) man->RemoveHorse();
}

void HorseChanged(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t id = IdAt(in);
    const uint8_t kind = in.U8();
    in.Require();
    if (Tzor_Man* man = ManOnScene(id)) GiveHorse(*man, kind, in.Rest());
}

// Whole 17-byte entries only: a cut record at the end is no horse.
void Horses(const std::string& body) {
    bytes::Cursor in(body, 1);
    while (in.Remaining() >= HorseEntryBytes) {
        // The entry has its own cursor and the outer one is already past it, so skipping an
        // unknown character keeps the next entry aligned.
        bytes::Cursor e(in.Bytes(HorseEntryBytes));
        const int32_t id = e.I32();
        const uint8_t riding = e.U8(), kind = e.U8();
        const size_t length = e.U8();
        const std::string_view room = e.Bytes(10);
        Tzor_Man* man = ManOnScene(id);
        if (!man) continue;
        // The length byte is clamped to the 10-byte field: a claimed 200 takes 10 bytes, a claimed
        // 4 takes 4.
        GiveHorse(*man, kind, room.substr(0, std::min<size_t>(length, room.size())));
        if (riding == 1) man->Mount();
        else if (riding == 2) man->Dismount();
    }
}

void OpenStable(const std::string& entries) {
    // A list too short for one whole horse lists none: nothing to collect, as with an empty one.
    if (entries.size() < HorseRecord::Bytes) return notices::Notice("没有马匹可领"_gbk, 0);
    if (!find<Tzor_MenuHandler>()) return;  // no windows yet
    Tzor_HorseForm& stable = FormInstance<Tzor_HorseForm>();
    stable.SetHorses(entries);
    stable.Show();
}

void Stable(const std::string& body) {
    // Returning here also keeps the unsigned size() - 1 below from wrapping on an empty body.
    if (body.size() <= 1) return notices::Notice("没有马匹可领"_gbk, 0);
    // The window takes whole entries; bytes past the last one are not a horse.
    const size_t whole = (body.size() - 1) / StableEntryBytes * StableEntryBytes;
    OpenStable(body.substr(1, whole));
}

}  // namespace

OwnHorseValues& TheOwnHorseValues() {
    // Created on the first call and kept for the run; callers get a reference, so what they write
    // stays.
    static OwnHorseValues values;
    return values;
}

void HandleHorseFood(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t food = in.U16();
    in.Require();
    auto* role = find<Tzor_Role>();
    Tzor_Man* own = OwnMan();
    if (role) role->SetMountStamina(food);
    if (own && own->horse) own->horse->stamina = food;
    if (food == 0) {
        // The kind is read before the horse is removed, because it selects the notice.
        const uint8_t kindByte = role ? role->mountKind : 0;
        if (own) own->RemoveHorse();
        notices::Notice(kindByte == 5 ? "马儿回马厩"_gbk : "马儿死亡"_gbk, 0);
        return;
    }
    int32_t maximum = role ? role->mountStaminaMax : 0;
    // The figure's own maximum takes precedence over the role's.
    if (own && own->horse) maximum = own->horse->staminaMax;
    // Warns below a tenth of the maximum: with 500, food 49 warns and 50 does not. A maximum of 0
    // never warns.
    if (food * 10 < maximum) notices::Notice("马儿快饿死了"_gbk, 0);
}

void HandleHorseAndShark(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    switch (sub) {
        case 2: return HorseName(body);
        case 3: return Riding(body);
        case 4: return HandleHorseFood(body);
        case 5: return HorseLost(body);
        case 6: return HorseChanged(body);
        case 7: return Horses(body);
        case 8: return Stable(body);
        case 9: return HandleRoleHorseRecord(body);
        case 10: return notices::Notice("马厩中的马儿 "_gbk + body.substr(1) + " 老死"_gbk, 0);
        case 11: return HandleCharacterJump(body);
        case 12: {
            const uint8_t seconds = bytes::At(body, 1);
            return notices::Notice("马儿正在休息，需"_gbk + std::to_string(seconds) + "秒才能领"_gbk, 0);
        }
        case 13: {
            const uint8_t state = bytes::At(body, 1);
            TheOwnHorseValues().state = state;
            return;
        }
        case 50: {
            bytes::Cursor in(body, 1);
            const int32_t value = in.I32();
            in.Require();
            TheOwnHorseValues().sideValue = value;
            return;
        }
        case 53: {
            bytes::Cursor in(body, 1);
            const uint16_t item = in.U16(), value = in.U16();
            const uint8_t state = in.U8();
            // A short body raises here, before an item is added.
            in.Require();
            if (auto* role = find<Tzor_Role>()) role->AddItem(item, value, state, 0);
            return;
        }
        default:
            // A sub-code that neither this switch nor the shark check knows is ignored.
            if (IsSharkSubCode(sub)) HandleSharkMessage(body);
            return;
    }
}
