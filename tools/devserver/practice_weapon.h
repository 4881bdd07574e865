#pragma once
// The practice server's item windows: the weapon upgrade, the learning points, the gun bullets, the
// treasure dig, the bonus window's requests, the system recycling and the notice marquee. Each request is
// read by its own reader and logged with its exact bytes in hexadecimal.
//  - chat commands: "/marquee TEXT" -> 188/66 (the standing notice); "/referrer" -> 174/20 and
//    "/referrername" -> 174/21 (the referrer questions); "/checkin" -> 184/13 (a check-in code and pass
//    phrase); "/weaponkit" -> 119 (an ancient weapon of map 9606 and a crystal) and 50/105 (the weapon
//    announced as an attribute weapon); "/gunkit" -> 119 (three bullets).
//  - 49/114 weapon value, crystal -> 11 (the crystal leaves the bag) and the weapon's new record 50/105;
//    refused (nothing sent) for a crystal outside 44076..44086 or a weapon never announced; with a
//    seventh byte (the attribute code of the ancient-weapon list) it is logged only.
//  - 165/1 -> the notice of a conversion (nothing else changes).
//  - 163/7 and 163/8 gun item, value, uses -> 190/9 or 190/10 with the gun's new value (one shot more
//    or less loaded); refused when the gun is full or empty.
//  - 138/16 id -> logged (one referrer per account); 138/17 pack -> 174/19 result and the points left
//    (3, 5 or 10 points for packs 1..3 out of 12 at the start).
//  - 49/60 name -> logged; 152/100..102 row -> 119 one reward item; 152/9 treasure item -> logged.
//  - 153 "#" entries of item, value, uses, count -> logged with the units recycled.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct PracticeWeaponAccount {
    std::map<uint16_t, uint16_t> announced;  // attribute weapons: item value -> item
    int32_t bonusPoints = 12;
    int32_t referrer = 0;
    int32_t recycled = 0;  // units taken by the system recycling
};

struct PracticeWeaponAnswer {
    std::vector<std::string> replies;  // whole messages, type byte first
    std::string log;                   // empty: not a request of these windows
};

class PracticeWeapons {
public:
    static constexpr uint16_t KitWeapon = 11182, KitWeaponValue = 0x1234, KitCrystal = 44080, Bullet = 58214;
    PracticeWeaponAnswer Answer(int32_t player, std::string_view request);
    PracticeWeaponAccount& AccountOf(int32_t player) { return accounts_[player]; }

private:
    std::map<int32_t, PracticeWeaponAccount> accounts_;
};
