/*
 * Maps headquarters ids to names and holders, and map numbers to ids. Id 0 means none throughout,
 * so the result of CurrentHeadquarters can go straight into the other lookups.
 */
#include "world/headquarters_names.h"

#include <array>

#include "base/gbk.h"
#include "base/global.h"
#include "world/zor_directory.h"
#include "world/zor_scene.h"

const std::string& HeadquartersName(int32_t id) {
    // The table stores addresses only, so it relies on the strings behind the _gbk literals
    // staying alive.
    static const std::array<const std::string*, 8> Names = {&"破军城"_gbk, &"贪狼城"_gbk, &"天魁城"_gbk, &"艮山城"_gbk,
                                                             &"巽风城"_gbk, &"光明顶"_gbk, &"大燕城"_gbk, &"五毒城"_gbk};
    static const std::string None;
    return id >= 1 && id <= 8 ? *Names[static_cast<size_t>(id - 1)] : None;
}

int32_t HeadquartersOfMap(int32_t map) {
    // Two map ranges share the ids: 9608 and 9603 both give 3.
    if (map >= 9606 && map <= 9613) return map - 9605;
    if (map >= 9601 && map <= 9605) return map - 9600;
    return 0;
}

int32_t CurrentHeadquarters() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? HeadquartersOfMap(scene->sceneNumber) : 0;
}

uint16_t HeadquartersHolder(int32_t headquarters) {
    const auto* orgs = find<Tzor_OrgManager>();
    // Bounded by the list's actual size, so a short or empty list yields 0.
    if (!orgs || headquarters < 1 || headquarters > static_cast<int32_t>(orgs->topOrgs.size())) return 0;
    return orgs->topOrgs[static_cast<size_t>(headquarters - 1)];
}
