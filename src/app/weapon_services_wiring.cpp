#include "app/weapon_services_wiring.h"

#include <optional>
#include <string>
#include <utility>

#include "account/feature_choice_master.h"
#include "app/item_rows_wiring.h"
#include "base/global.h"
#include "featurewin/dask_bonus.h"
#include "featurewin/gun_bullets.h"
#include "featurewin/hq_building_menu.h"
#include "featurewin/learn_points.h"
#include "featurewin/npc_services.h"
#include "featurewin/weapon_power.h"
#include "handlers/wedding_messages.h"
#include "hud/shortcut_rows.h"
#include "itemwin/zor_itemform.h"
#include "player/attribute_weapon_tables.h"
#include "player/rule_tables.h"

namespace {

uint16_t WswWord(const std::string& r, size_t at) {
    return r.size() < at + 2 ? 0 : static_cast<uint16_t>(static_cast<uint8_t>(r[at]) | static_cast<uint8_t>(r[at + 1]) << 8);
}

TDask_Bonus* WswBonus() { return find<TDask_Bonus>(); }

}  // namespace

void WireWeaponItemRows() {
    ItemRowWindows& w = TheItemRowWindows();
    // 58006, 58116 and 58136 open their reward lists (modes 5..7).
    w.bonus = [](const ItemRowUse&, int32_t mode) { OpenBonusWindow(static_cast<uint8_t>(mode), {}); };
    w.learningPointConversion = [](const ItemRowUse&) {
        TClrLearnPt::Open();
        TClrLearnPt::Release();
    };
    TheItemRowHooks().bonusWindowExists = [] { return WswBonus() != nullptr; };
}

void WireWeaponServices() {
    // The stage's attribute-weapon tables as the server filled them (message 50).
    RuleHooks().attributeWeaponRecord = [](int32_t k) {
        return k >= 1 && k <= 40 ? TheAttributeWeapons().second.Record(static_cast<size_t>(k)) : std::string();
    };
    RuleHooks().equippedAttributeWeaponRecord = [](int32_t k) {
        return k >= 1 && k <= 4 ? TheAttributeWeapons().first.Record(static_cast<size_t>(k)) : std::string();
    };
    TheServiceHooks().attributeWeaponKey = [](int32_t entry) -> std::optional<uint16_t> {
        if (entry < 1 || entry > 4) return std::nullopt;
        return WswWord(TheAttributeWeapons().first.Record(static_cast<size_t>(entry)), 0);
    };
    TheServiceHooks().ancientWeapon = [](int32_t entry) -> std::optional<std::pair<uint16_t, uint16_t>> {
        if (entry < 1 || entry > 20) return std::nullopt;
        const std::string& r = TheAttributeWeapons().second.Record(static_cast<size_t>(entry));
        return std::make_pair(WswWord(r, 0), WswWord(r, 6));
    };
    TheHqMenuHooks().openWeaponPowerAdd = [] { OpenWeaponPowerAdd(); };
    TheMasterChoiceHooks().openGunBullets = [](uint16_t gun, uint16_t value) { OpenGunBullets(GunEntryOf(gun, value)); };

    // The referrer questions of code 174 keep the bonus window (hidden, mode 1) for their answers.
    WeddingHooks& wedding = TheWeddingHooks();
    wedding.openBonus = [] { OpenBonusWindow(1, {}, false); };
    wedding.referrerAccount = [](bool ok, const std::string& text) {
        if (auto* w = WswBonus()) w->OnReferrerAccount(ok, text);
    };
    wedding.referrerName = [](bool ok, const std::string& text) {
        if (auto* w = WswBonus()) w->OnReferrerName(ok, text);
    };
    // The bag's quick actions (a double click on an item).
    ItemFormHooks& bag = Tzor_ItemForm::Hooks();
    bag.quickActionsOpen = [] { return WswBonus() != nullptr; };
    bag.openQuickActions = [](const std::string& text) { OpenBonusWindow(4, text); };
    // No item is known yet whose recycling overrides its kind's refusal.
    TheBonusHooks().recyclable = [](uint16_t) { return false; };
    WireWeaponItemRows();
}

void UnwireWeaponServices() {
    RuleHooks().attributeWeaponRecord = nullptr;
    RuleHooks().equippedAttributeWeaponRecord = nullptr;
    TheServiceHooks().attributeWeaponKey = nullptr;
    TheServiceHooks().ancientWeapon = nullptr;
    TheHqMenuHooks().openWeaponPowerAdd = nullptr;
    TheMasterChoiceHooks().openGunBullets = nullptr;
    WeddingHooks& wedding = TheWeddingHooks();
    wedding.openBonus = nullptr;
    wedding.referrerAccount = nullptr;
    wedding.referrerName = nullptr;
    Tzor_ItemForm::Hooks().quickActionsOpen = nullptr;
    Tzor_ItemForm::Hooks().openQuickActions = nullptr;
    TheBonusHooks() = BonusHooks{};
    TheItemRowWindows().bonus = nullptr;
    TheItemRowWindows().learningPointConversion = nullptr;
    TheItemRowHooks().bonusWindowExists = nullptr;
}
