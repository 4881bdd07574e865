// The goods a house's purchase stall lists: its list takes only items of the stall's number ranges whose
// class is 1 or 2, and the practice items carry class 0. Twelve swords (11050..11061, class 1) and twelve
// charms (13040..13051, class 2) fill more than two pages of the list. Their names open with a bracketed
// prefix, which the list leaves out. None of them is among the goods a child may be sent to buy. The
// practice server's "/purchasegoods" gives two of the first sword and one of the first charm
// (practice_house_stalls.h).
#include <string>
#include <vector>

#include "base/gbk.h"
#include "support/table_writer.h"

namespace datakit {

std::vector<fixtures::ItemSpec> HousePurchaseGoods() {
    std::vector<fixtures::ItemSpec> items;
    for (uint16_t i = 0; i < 12; ++i) {
        fixtures::ItemSpec sword = fixtures::MakeItem(static_cast<uint16_t>(11050 + i), "(练习)收购剑"_gbk + std::to_string(i + 1), 1, 50, 2, 6);
        sword.handling = 1;
        sword.price = 1000 + 100 * i;
        sword.icon = 2;
        sword.description = "收购摊的练习货品"_gbk;
        items.push_back(sword);
        fixtures::ItemSpec charm = fixtures::MakeItem(static_cast<uint16_t>(13040 + i), "(练习)收购护符"_gbk + std::to_string(i + 1), 3, 50, 1);
        charm.handling = 2;
        charm.price = 400 + 10 * i;
        charm.icon = 4;
        charm.description = "收购摊的练习货品"_gbk;
        items.push_back(charm);
    }
    return items;
}

}  // namespace datakit
