/*
 * Keeps two tables of weapon records in step with the server's messages and sets the weapon effect
 * shown on players. In the record messages the first byte picks the table, and a record is found
 * in it by its key. Places count from 1: the player's own lie first, up to OwnPlaces(), and those
 * of other owners follow up to Places(). A place whose key is 0 is free, so gaining a weapon fills
 * such a place and removing one zeroes it.
 */
#include "handlers/attribute_weapons.h"

#include <array>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "player/attribute_weapon_tables.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t WeaponSlot = 6;  // the equipment slot of the weapon in hand

bool IsSecond(const std::string& body) { return bytes::At(body, 0) >= 105; }
AttributeWeaponTable& TableOf(const std::string& body) {
    return IsSecond(body) ? TheAttributeWeapons().second : TheAttributeWeapons().first;
}

int32_t OwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// Puts the record into its key's place among places first..last, else into the first free one of them;
// false when neither exists.
bool Store(AttributeWeaponTable& t, size_t first, size_t last, std::string_view record, bool matchKey) {
    const uint16_t key = AttributeWeaponTable::KeyOf(std::string(record));
    size_t free = 0;
    for (size_t p = first; p <= last; ++p) {
        const uint16_t held = AttributeWeaponTable::KeyOf(t.Record(p));
        // The test for 0 keeps a record without a key from matching a free place; it is stored
        // like a new record instead.
        if (matchKey && held == key && held != 0) {
            t.MutableRecord(p).assign(record);
            return true;
        }
        // The loop runs on after the first free place, since the same key may still be held
        // further along.
        if (held == 0 && free == 0) free = p;
    }
    if (free == 0) return false;
    t.MutableRecord(free).assign(record);
    return true;
}

// Gives 0 when no place holds the key. A search for key 0 would find the first free place, so the
// callers rule that key out.
size_t PlaceOfKey(const AttributeWeaponTable& t, uint16_t key) {
    for (size_t p = 1; p <= t.Places(); ++p)
        if (AttributeWeaponTable::KeyOf(t.Record(p)) == key) return p;
    return 0;
}

void SetEffect(int32_t id, uint8_t effect) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return;
    const int32_t index = players->IndexOfId(id);
    if (Tzor_Player* p = index >= 0 ? players->GetPlayer(index) : nullptr) p->weaponEffect = effect;
}

}  // namespace

void HandleWeaponGained(const std::string& body) {
    AttributeWeaponTable& t = TableOf(body);
    bytes::Cursor c(body, 1);
    // A record cut short by the end of the body is not stored: its attribute bytes would be made up.
    if (const std::string_view record = c.Bytes(t.RecordBytes()); !c.Overrun())
        Store(t, 1, t.OwnPlaces(), record, false);
    notices::Notice("获得属性武器"_gbk, 0);
}

void HandleWeaponRecords(const std::string& body) {
    AttributeWeaponTable& t = TableOf(body);
    bytes::GetU16(body, 1);
    const int32_t own = OwnId();
    // Records follow one another from offset 3; a last piece shorter than one record is left out.
    for (size_t at = 3; at + t.RecordBytes() <= body.size(); at += t.RecordBytes()) {
        const std::string record = body.substr(at, t.RecordBytes());
        // Matching by key makes a repeated message overwrite the record where it lies rather than
        // take up a second place.
        if (AttributeWeaponTable::OwnerOf(record) == own) Store(t, 1, t.OwnPlaces(), record, true);
        else Store(t, t.OwnPlaces() + 1, t.Places(), record, true);
    }
}

void HandleWeaponValues(const std::string& body) {
    const bool second = IsSecond(body);
    AttributeWeaponTable& t = TableOf(body);
    const uint16_t p = bytes::GetU16(body, 1);
    const uint16_t q = bytes::GetU16(body, 3);
    const auto* role = find<Tzor_Role>();
    const uint16_t key = role ? role->equipment[WeaponSlot].value : 0;
    const size_t place = PlaceOfKey(t, key);
    if (place == 0 || key == 0) {
        bytes::At(body, 5);
        return;
    }
    std::string& record = t.MutableRecord(place);
    // In the second table these fields lie one byte further on: sub-code 77 writes p at 18, q at
    // 14 and the single byte at 13, while 107 writes them at 19, 15 and 14.
    const size_t shift = second ? 1 : 0;
    bytes::SetLE(record, 18 + shift, p, 2);
    bytes::SetLE(record, 14 + shift, q, 2);
    bytes::SetLE(record, 13 + shift, bytes::At(body, 5), 1);
}

void HandleWeaponRemoved(const std::string& body) {
    AttributeWeaponTable& t = TableOf(body);
    const uint16_t key = bytes::GetU16(body, 1);
    if (key == 0) return;  // free places hold key 0: there is nothing to remove
    if (const size_t place = PlaceOfKey(t, key)) t.MutableRecord(place).assign(t.RecordBytes(), '\0');
}

void HandleWeaponResult(const std::string& body) {
    static const std::array<const std::string*, 6> Texts{&"设定成功"_gbk, &"属性点数已满"_gbk, &"属性种类已满"_gbk,
                                                         &"属性点数不足"_gbk, &"属性点数相斥"_gbk, &"合成失败"_gbk};
    const uint8_t result = bytes::At(body, 1);
    // Results count from 1, so 1 takes Texts[0] and 6 takes Texts[5]; 0 must be refused before the
    // subtraction.
    if (result < 1 || result > Texts.size()) throw RangeError();
    notices::Notice(*Texts[result - 1u], 0);
}

void HandleWeaponEffects(const std::string& body) {
    if (bytes::At(body, 0) == 110) {
        const int32_t id = bytes::GetI32(body, 1);
        SetEffect(id, bytes::At(body, 5));
        return;
    }
    bytes::GetU16(body, 1);
    // An entry is five bytes, a four-byte player id and the effect. An id that the player manager
    // does not hold changes nothing.
    for (size_t at = 3; at < body.size(); at += 5) {
        const int32_t id = bytes::GetI32(body, at);
        SetEffect(id, bytes::At(body, at + 4));
    }
}
