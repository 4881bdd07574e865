/*
 * Gives the self-created-art windows shared lookups and conversions. The functions that need the
 * role or the scene look it up on each call and return 0 or an empty text when it is absent, so
 * callers need no check of their own.
 */
#include "artwin/self_art_common.h"

#include <cmath>

#include "base/gbk.h"
#include "base/global.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

SelfArtHooks& TheSelfArtHooks() {
    static SelfArtHooks hooks;
    return hooks;
}

const std::string& BasicArtName(int32_t code) {
    static const std::array<std::string, 15> names{
        "基本刀法"_gbk, "基本枪法"_gbk, "基本剑法"_gbk, "基本鞭法"_gbk, "基本棍法"_gbk,
        "基本内功"_gbk, "基本刺术"_gbk, "基本身法"_gbk, "基本毒术"_gbk, "基本医术"_gbk,
        "基本阵法"_gbk, "搏击格斗"_gbk, "闪躲纵跃"_gbk, "拆招卸力"_gbk, "基本暗器"_gbk};
    static const std::string none;
    return code >= 0 && code < 15 ? names[static_cast<size_t>(code)] : none;
}

int32_t BasicArtLevel(int32_t code) {
    const auto* role = find<Tzor_Role>();
    if (!role || code < 0 || code > 14) return 0;
    // The levels lie two attributes apart: code 0 reads 100 and code 14 reads 128.
    return static_cast<int32_t>(role->Attr(100 + 2 * code));
}

// Code 12 gives 8013, 13 gives 8015 and 14 gives 8014; BasicOfTeachNumber must stay its exact
// inverse.
int32_t TeachNumberOfBasic(int32_t code) {
    if (code == 13) return 8015;
    if (code == 14) return 8014;
    return code >= 0 && code < 13 ? 8001 + code : -1;
}

int32_t BasicOfTeachNumber(int32_t number) {
    if (number == 8015) return 13;
    if (number == 8014) return 14;
    return number >= 8001 && number <= 8013 ? number - 8001 : -1;
}

// Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundHalfEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

int32_t OwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

std::string SceneName(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men && id != 0 ? men->FindMan(id) : nullptr;
    return man ? man->GetName() : std::string();
}
