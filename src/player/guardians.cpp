#include "player/guardians.h"

#include <algorithm>

#include "base/gbk.h"

GuardianTable& TheGuardians() {
    static GuardianTable table;
    return table;
}

const std::string& GuardianName(int32_t kind) {
    static const std::string* const names[] = {&"二郎神"_gbk, &"水  神"_gbk, &"哪  咤"_gbk,
                                               &"雷震子"_gbk, &"花  神"_gbk, &"土地公"_gbk};
    static const std::string none;
    return kind >= 1 && kind <= 6 ? *names[kind - 1] : none;
}

AncientWeaponTable& TheAncientWeapons() {
    static AncientWeaponTable table;
    return table;
}

const AncientWeaponEntry* AncientWeaponTable::Find(uint16_t weaponValue) const {
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [weaponValue](const AncientWeaponEntry& e) { return e.weaponValue == weaponValue; });
    return at == entries.end() ? nullptr : &*at;
}
