#include "app/weapon_services_wiring.h"

#include <functional>
#include <optional>
#include <string_view>
#include <string>
#include <utility>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/list_item_use.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "featurewin/npc_services.h"
#include "hud/shortcut_rows.h"
#include "hud/zor_commandform_combat.h"
#include "player/attribute_weapon_tables.h"
#include "player/guardians.h"
#include "player/item_use_frame.h"
#include "player/rule_tables.h"
#include "trade/windows/dask_bonus.h"
#include "trade/windows/dask_treasure.h"
#include "trade/windows/learn_points.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_npc.h"

namespace {

uint16_t WswWord(const std::string& r, size_t at) {
    return r.size() < at + 2 ? 0 : static_cast<uint16_t>(static_cast<uint8_t>(r[at]) | static_cast<uint8_t>(r[at + 1]) << 8);
}

uint8_t WswByte(const std::string& r, size_t at) { return r.size() > at ? static_cast<uint8_t>(r[at]) : 0; }

// The sect-command grants: the four-entry table for the sect tokens (commands at 8 and 10), the
// twenty own places of the larger table for the sect weapons (commands at 9 and 11).
std::vector<CommandButtonHooks::SectGrant> WswSectGrants(bool tokens) {
    const AttributeWeaponTable& t = tokens ? TheAttributeWeapons().first : TheAttributeWeapons().second;
    const size_t places = tokens ? t.Places() : t.OwnPlaces(), shift = tokens ? 0 : 1;
    std::vector<CommandButtonHooks::SectGrant> out;
    for (size_t p = 1; p <= places; ++p) {
        const std::string& r = t.Record(p);
        out.push_back({WswWord(r, 0), WswByte(r, 8 + shift), WswByte(r, 10 + shift)});
    }
    return out;
}

// The bag's item uses that open these windows, by the feature names of the item rows.
constexpr const char* WswFeatures[] = {"TDask_Bonus", "TDask_Treasure", "TClrLearnPt"};

void WswOpenFeature(std::string_view what, uint16_t item, int32_t slot) {
    const auto closeBag = [] {
        if (auto& close = Tzor_ItemUse::Hooks().closeBag) close();
    };
    if (what == "TDask_Bonus") {
        // 58006, 58116 and 58136 open their reward lists; an open bonus window stays as it is.
        const uint8_t mode = item == 58116 ? 6 : item == 58136 ? 7 : 5;
        OpenBonusWindow(mode, {});
        return closeBag();
    }
    if (what == "TDask_Treasure") {
        OpenTreasureMapItem(slot);
        return closeBag();
    }
    if (what == "TClrLearnPt") {
        TClrLearnPt::Open();
        closeBag();
        return TClrLearnPt::Release();
    }
}

// The items of the four special weapon classes.
}  // namespace

void OpenLearningPointConversion() {
    TClrLearnPt::Open();
    TClrLearnPt::Release();
}

void WireWeaponServices() {
    // The stage's attribute-weapon tables as the server filled them (message 50).
    TheServiceHooks().attributeWeaponKey = [](int32_t entry) -> std::optional<uint16_t> {
        if (entry < 1 || entry > 4) return std::nullopt;
        return WswWord(TheAttributeWeapons().first.Record(static_cast<size_t>(entry)), 0);
    };
    TheServiceHooks().ancientWeapon = [](int32_t entry) -> std::optional<std::pair<uint16_t, uint16_t>> {
        if (entry < 1 || entry > OwnAncientWeaponRecords) return std::nullopt;
        const std::optional<AncientWeaponEntry> e = OwnAncientWeapon(entry);
        if (!e) return std::make_pair(uint16_t{0}, uint16_t{0});
        return std::make_pair(e->weaponValue, e->weaponItem);
    };
    TheCommandButtonHooks().sectGrants = WswSectGrants;

    for (const char* name : WswFeatures)
        Tzor_ItemUse::Hooks().openFeature.Register(name, [name](uint16_t item, int32_t slot) { WswOpenFeature(name, item, slot); });
}

void UnwireWeaponServices() {
    for (const char* name : WswFeatures) Tzor_ItemUse::Hooks().openFeature.Unregister(name);
    TheServiceHooks().attributeWeaponKey = nullptr;
    TheServiceHooks().ancientWeapon = nullptr;
    TheCommandButtonHooks().sectGrants = nullptr;
}
