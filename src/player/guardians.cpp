#include "player/guardians.h"

#include <cstring>

#include "base/bytes.h"
#include "base/gbk.h"
#include "player/attribute_weapon_tables.h"

GuardianTable& TheGuardians() {
    static GuardianTable table;
    return table;
}

GuardianRecord GuardianRecord::Decode(const std::array<uint8_t, Bytes>& raw) {
    GuardianRecord r;
    r.kind = raw[0];
    r.level = raw[1];
    for (size_t i = 0; i < r.points.size(); ++i) r.points[i] = raw[2 + i];
    r.experience = raw[8];
    r.piety = raw[9];
    r.freePoints = raw[10];
    r.offerings = raw[11];
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(raw[12 + i]) << (8 * i);
    std::memcpy(&r.entrusted, &bits, sizeof bits);
    uint32_t possession = 0;
    for (size_t i = 0; i < 4; ++i) possession |= static_cast<uint32_t>(raw[20 + i]) << (8 * i);
    r.possession = static_cast<int32_t>(possession);
    return r;
}

const std::string& GuardianName(int32_t kind) {
    static const std::string* const names[] = {&"二郎神"_gbk, &"水  神"_gbk, &"哪  咤"_gbk,
                                               &"雷震子"_gbk, &"花  神"_gbk, &"土地公"_gbk};
    static const std::string none;
    return kind >= 1 && kind <= 6 ? *names[kind - 1] : none;
}

std::optional<AncientWeaponEntry> OwnAncientWeapon(int32_t record) {
    if (record < 1 || record > OwnAncientWeaponRecords) return std::nullopt;
    const std::string& r = TheAttributeWeapons().second.Record(static_cast<size_t>(record));
    if (r.size() < 25 || bytes::GetU16(r, 0) == 0) return std::nullopt;
    AncientWeaponEntry e;
    e.weaponValue = bytes::GetU16(r, 0);
    e.weaponItem = bytes::GetU16(r, 6);
    e.code1 = bytes::At(r, 9);
    e.level1 = bytes::At(r, 10);
    e.code2 = bytes::At(r, 11);
    e.level2 = bytes::At(r, 12);
    e.burstArt = bytes::GetU16(r, 23);
    return e;
}

std::optional<AncientWeaponEntry> FindOwnAncientWeapon(uint16_t weaponValue) {
    for (int32_t record = 1; record <= OwnAncientWeaponRecords; ++record)
        if (const auto e = OwnAncientWeapon(record); e && e->weaponValue == weaponValue) return e;
    return std::nullopt;
}
