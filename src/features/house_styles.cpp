/*
 * Builds the fixed price table of the house kinds from four row makers, which differ between rows
 * of one set only in the kind number. The table is made on the first call and every caller gets a
 * reference to that same constant array.
 */
#include "features/house_styles.h"

#include "base/gbk.h"

namespace {

// Four sets of identical rows: village large, village small, town large, town small.
Rmirv_HomeStyle VillageLarge(uint8_t k) { return {"村庄大房子"_gbk, k, 2, 4000000, 9000000, 20000, 1000000}; }
Rmirv_HomeStyle VillageSmall(uint8_t k) { return {"村庄小房子"_gbk, k, 1, 3600000, 6000000, 12500, 500000}; }
Rmirv_HomeStyle TownLarge(uint8_t k) { return {"城镇大房子"_gbk, k, 2, 6000000, 20000000, 40000, 2600000}; }
Rmirv_HomeStyle TownSmall(uint8_t k) { return {"城镇小房子"_gbk, k, 1, 5000000, 12000000, 25000, 1400000}; }

}  // namespace

const std::array<Rmirv_HomeStyle, 20>& HouseStyleTable() {
    // Position and number must agree, since row k - 1 is read as kind k: TownLarge(12) stands at
    // index 11. Nothing checks this, so a row moved or inserted needs its number changed too.
    static const std::array<Rmirv_HomeStyle, 20> table = {
        VillageLarge(1), VillageLarge(2), VillageSmall(3), VillageSmall(4), VillageSmall(5),
        VillageSmall(6), VillageLarge(7), VillageLarge(8), VillageSmall(9), VillageSmall(10),
        VillageSmall(11), TownLarge(12),  TownLarge(13),  TownSmall(14),  TownSmall(15),
        TownSmall(16),   TownLarge(17),   TownLarge(18),  TownSmall(19),  TownSmall(20)};
    return table;
}
