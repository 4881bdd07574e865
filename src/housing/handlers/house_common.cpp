#include "housing/handlers/house_common.h"

#include <string_view>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace house {

void Notice(const std::string& text) { notices::Notice(text, 0); }

void SetMoney(uint32_t money) {
    if (auto* role = find<Tzor_Role>()) role->StoreAttr(60, money);
}

uint32_t Money() {
    const auto* role = find<Tzor_Role>();
    return role ? role->Money() : 0;
}

int32_t NonNegative(bytes::Cursor& in) {
    const int32_t v = in.I32();
    in.Require();
    if (v < 0) throw RangeError();
    return v;
}

std::string PlayerName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return {};
    const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id));
    return p ? p->name : std::string();
}

std::string ItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

int32_t OwnMap() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->mapNumber : 0;
}

int32_t OwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

uint8_t SceneKind() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneKind : 0;
}

int32_t OwnPlotIndex() {
    const std::string digits = std::to_string(OwnMap());
    const std::string tail = digits.size() > 3 ? digits.substr(3, 2) : std::string();
    const int32_t n = tail.empty() ? 0 : std::stoi(tail);
    return (n + 1) / 2;
}

}  // namespace house

void GetHousingAreaName(uint16_t map, std::string& text) {
    static constexpr std::string_view Villages[] = {"百花村", "雁阳村", "绿柳村", "剑芫村", "怀湘村",
                                                    "天禄村", "梅村",   "欣合村", "沁扬村", "青郎村"};
    static constexpr std::string_view Towns[] = {"大理镇",   "京城小镇", "西夏镇", "扬州小镇",
                                                 "艋□小镇", "打狗小镇", "莞香镇"};
    if (map >= 21000 && map <= 21009) text = platform::Utf8ToGbk(Villages[map - 21000]);
    else if (map >= 22000 && map <= 22006) text = platform::Utf8ToGbk(Towns[map - 22000]);
}

