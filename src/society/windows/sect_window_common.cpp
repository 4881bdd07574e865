/*
 * Answers who the own character is and which sect it belongs to, and trims, pads and looks up
 * names for the sect windows. Nothing is cached: each call asks the registered managers again and
 * falls back to a neutral value when one is absent.
 */
#include "society/windows/sect_window_common.h"

#include "base/global.h"
#include "player/zor_role.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace sectwin {

int32_t OwnCharacterId() {
    const auto* role = find<Tzor_Role>();
    return role ? role->id : 0;
}

// The role is asked only when the directory has no own record; a record with sect 0 is returned as
// it is.
uint16_t OwnSectId() {
    if (auto* players = find<Tzor_PlayerManager>())
        if (const Tzor_Player* own = players->GetPlayer(players->IndexOfId(OwnCharacterId())))
            return own->sectId;
    const auto* role = find<Tzor_Role>();
    return role ? role->GetSect() : 0;
}

Tzor_Faction* OwnSectRecord() {
    auto* sects = find<Tzor_FactionManager>();
    const uint16_t own = OwnSectId();
    return sects && own ? sects->GetFaction(sects->IndexOfId(own)) : nullptr;
}

// The cast matters: where char is signed, GBK bytes from 128 up would be negative, pass the <= 32
// test and be cut off.
std::string_view TrimControls(std::string_view s) {
    while (!s.empty() && static_cast<uint8_t>(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && static_cast<uint8_t>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

std::string PadRight(std::string_view text, size_t width) {
    std::string out(text);
    if (out.size() < width) out.resize(width, ' ');
    return out;
}

int32_t PlayerIdOfName(std::string_view name) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return -1;
    const Tzor_Player* p = players->GetPlayer(players->IndexOfName(name));
    return p ? p->id : -1;
}

}  // namespace sectwin
