/*
 * Lets the player pair one weapon with one crystal and sends the pair to the server. FillBagGrid
 * offers candidates from two bag pages, and the drop callbacks test each dragged item and record
 * it in weapon or crystal. Confirm reads only those two records, not the cells, so records and
 * cells have to be changed together. The item tests live in the weaponpower namespace and depend
 * on number ranges and on the attribute weapon table.
 */
#include "trade/windows/weapon_power.h"

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "itemwin/dask_grid.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "player/attribute_weapon_tables.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace weaponpower {

namespace {
// First item number of each series; a series is five consecutive numbers, and the offset within it
// indexes WpForgeMaps.
constexpr uint16_t WpSeriesFirst[6] = {11180, 12181, 13105, 14095, 15119, 18120};
constexpr int32_t WpForgeMaps[5] = {9607, 9608, 9606, 9610, 9609};
}  // namespace

int32_t ForgeMapOf(uint16_t item) {
    // Item 12183 lies in the series starting at 12181, offset 2, so its map is 9606. The ranges
    // don't overlap, so the first match is the only one. Zero is free to mean "not such a weapon"
    // because no forge map is 0.
    for (uint16_t first : WpSeriesFirst)
        if (item >= first && item < first + 5) return WpForgeMaps[item - first];
    return 0;
}

bool IsAncientWeapon(uint16_t item) { return ForgeMapOf(item) != 0; }

bool IsAttributeCrystal(uint16_t item) { return item >= 44076 && item <= 44086; }

bool IsAnnouncedAttributeWeapon(uint16_t item, uint16_t value) {
    const AttributeWeaponTable& t = TheAttributeWeapons().second;
    // Places count from 1, not 0.
    for (size_t p = 1; p <= t.Places(); ++p) {
        const std::string& r = t.Record(p);
        // The last word read covers bytes 6 and 7, so a shorter record is skipped before any byte
        // is touched.
        if (r.size() < 8) continue;
        const auto word = [&r](size_t at) {
            // Low byte first; the casts to uint8_t keep bytes above 0x7F from being sign-extended
            // into the high half.
            return static_cast<uint16_t>(static_cast<uint8_t>(r[at]) | static_cast<uint8_t>(r[at + 1]) << 8);
        };
        if (word(0) == value && word(6) == item) return true;
    }
    return false;
}

std::string UpgradeRequest(uint16_t weaponValue, uint16_t crystalItem) {
    // The two halves differ in kind: the weapon goes by its value, which tells apart this
    // particular piece, and the crystal by its item number. The length is given explicitly for the
    // two leading bytes.
    return std::string("\x31\x72", 2) + PackWord(weaponValue) + PackWord(crystalItem);
}

}  // namespace weaponpower

namespace {

const std::string WpWeaponCaption = "WeapPowerWeapon", WpCrystalCaption = "WeapPowerCrystal";

// Makes a grid of a single cell as a child of the window; the two cells differ only in position,
// caption and grid id.
TDask_Grid* WpCell(Trald_WeapPowerAdd* w, int32_t x, const std::string& caption, uint8_t gridId) {
    auto* g = new TDask_Grid(w);
    g->SetBounds(x, 322, 36, 36);
    g->visible = g->enabled = true;
    g->Setup(1, 1, 0, gridId);
    g->caption = caption;
    g->SwapLocked = true;
    return g;
}

}  // namespace

Trald_WeapPowerAdd::Trald_WeapPowerAdd() {
    SetBounds(277, 24, 483, 363);
    backgroundPic = Painter().FindPic("psn001");
    okButton = MakeHudButton(this, 100, 385, 60, 24, "famark24", [this] { Confirm(); });
    cancelButton = MakeHudButton(this, 200, 385, 60, 24, "advskl01", [this] { Close(); });
    bagGrid = new TDask_Grid(this);
    bagGrid->SetBounds(64, 131, 232, 168);
    bagGrid->visible = bagGrid->enabled = true;
    bagGrid->SetPicture("market03");
    bagGrid->Setup(0, 0, 0, 1);
    bagGrid->OnDropIn = [this](uint16_t item, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) {
        return CheckBagDrop(item);
    };
    weaponCell = WpCell(this, 110, WpWeaponCaption, 2);
    weaponCell->OnDropIn = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t, const std::string&) {
        return CheckWeaponDrop(item, value, uses);
    };
    crystalCell = WpCell(this, 204, WpCrystalCaption, 3);
    crystalCell->OnDropIn = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t, const std::string&) {
        return CheckCrystalDrop(item, value, uses);
    };
}

Trald_WeapPowerAdd::~Trald_WeapPowerAdd() { forget<Trald_WeapPowerAdd>(this); }

void Trald_WeapPowerAdd::Show() {
    FillBagGrid();
    orgwin::ShowModal(this);
}

void Trald_WeapPowerAdd::FillBagGrid() {
    // AddItem is called below for 1 and 4, so a grid that has not got its four lists yet is left
    // alone.
    if (bagGrid->CellLists.size() < 4) return;
    // Cleared before the role is looked up: without a role the grid ends up empty, not showing old
    // items.
    for (auto& list : bagGrid->CellLists) list.clear();
    const auto* role = find<Tzor_Role>();
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!role) return;
    // Weapons are matched against the map the player's own character stands on; a weapon forged
    // for another map isn't listed.
    const int32_t map = own ? own->mapNumber : 0;
    for (const InventorySlot& s : role->Page(1).slots)
        if (s.item != 0 && weaponpower::ForgeMapOf(s.item) == map) bagGrid->AddItem(1, s.item, s.value, s.uses, s.state);
    for (const InventorySlot& s : role->Page(4).slots)
        if (weaponpower::IsAttributeCrystal(s.item)) bagGrid->AddItem(4, s.item, s.value, s.uses, s.state);
}

// Two refusals with different effects: a wrong tab or item gives a notice, while a weapon missing
// from the announced records is turned down silently. The record is written only after both tests,
// so a refused drop keeps the earlier choice.
bool Trald_WeapPowerAdd::CheckWeaponDrop(uint16_t item, uint16_t value, uint8_t uses) {
    if (bagGrid->CurrentTab() != 0 || !weaponpower::IsAncientWeapon(item)) {
        notices::Notice("请挑选上古武器"_gbk);
        return false;
    }
    if (!weaponpower::IsAnnouncedAttributeWeapon(item, value)) return false;
    weapon = {item, value, uses};
    return true;
}

// Unlike the weapon test this one doesn't ask which tab is open; the item number alone decides.
bool Trald_WeapPowerAdd::CheckCrystalDrop(uint16_t item, uint16_t value, uint8_t uses) {
    if (!weaponpower::IsAttributeCrystal(item)) {
        notices::Notice("请放入属性水晶"_gbk);
        return false;
    }
    crystal = {item, value, uses};
    return true;
}

// Dropping an item back on the bag undoes its choice. Record and cell are emptied together,
// otherwise Confirm would send an item its cell no longer shows. Other items change nothing, and
// the drop is accepted in every case.
bool Trald_WeapPowerAdd::CheckBagDrop(uint16_t item) {
    if (weaponpower::IsAncientWeapon(item)) {
        weapon = {};
        for (auto& list : weaponCell->CellLists)
            for (auto& cell : list) cell = {};
    } else if (weaponpower::IsAttributeCrystal(item)) {
        crystal = {};
        for (auto& list : crystalCell->CellLists)
            for (auto& cell : list) cell = {};
    }
    return true;
}

void Trald_WeapPowerAdd::Confirm() {
    // An item number of 0 marks an empty choice, so a half-filled window sends nothing.
    if (weapon.item != 0 && crystal.item != 0)
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendRawMessage(weaponpower::UpgradeRequest(weapon.value, crystal.item));
    Close();
}

void Trald_WeapPowerAdd::Close() { CloseFormLater(this); }

void Trald_WeapPowerAdd::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(backgroundPic, left, top, true);
    p.DrawText(2, left + 132, top + 58, 0, 0xFE04, 0, 0, 24, "属性升级"_gbk, true);
    p.DrawText(0, left + 115, top + 302, 0, 31, 0, 0, 15, "上古武器"_gbk, true);
    p.DrawText(0, left + 200, top + 302, 0, 0x07E0, 0, 0, 15, "属性水晶"_gbk, true);
}

void Trald_WeapPowerAdd::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Drawn before UpdateChildren, so whatever the children paint lands on top of the background.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void OpenWeaponPowerAdd() {
    // An open window is left as it is; calling Show again would refill the bag grid.
    if (find<Trald_WeapPowerAdd>()) return;
    FormInstance<Trald_WeapPowerAdd>().Show();
}
