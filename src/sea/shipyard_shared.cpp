#include "sea/shipyard_shared.h"

#include "base/gbk.h"

const std::array<std::string, 8>& SupplyNames() {
    static const std::array<std::string, 8> names{"粮食"_gbk, "水手"_gbk, "雷火弹"_gbk, "迅雷弹"_gbk,
                                                  "火鸟弹"_gbk, "天弓弹"_gbk, "火炎弹"_gbk, "霹雳弹"_gbk};
    return names;
}

const std::string& ShipKindName(int32_t kind) {
    static const std::string none;
    return kind >= 1 && kind <= 8 ? ShipKindNames()[static_cast<size_t>(kind - 1)] : none;
}
