#pragma once
// The character panel's special-skill page and attribute-weapon page: what they draw and which of the
// page's buttons they show. The panel owns the buttons and the scroll bar; it hands the painters what
// they read of the own character and the raised-weapon table, and applies the buttons they return.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "account/feature_confirm.h"

struct SkillPointPage {
    std::array<std::string, 5> names;   // "抗流血" .. "抗一般毒"
    std::array<uint8_t, 5> points{};
    int32_t remaining = 0;
    bool thirdRebirth = false;
    bool readOnly = false;
};

// Draws the special-skill page; the answer is whether the five resistance buttons and the page's two
// further buttons show (exactly when the panel is not read-only).
bool DrawSkillPointPage(const SkillPointPage& page);

struct WeaponPointPage {
    bool hasSect = false;
    uint16_t weaponItem = 0, weaponValue = 0;
    std::array<std::optional<AttributeWeaponEntry>, 4> entries;
};

// Where the weapon attribute button goes and whether it shows; its tag is the weapon key.
struct WeaponAttributeButton {
    int32_t x = 348, y = 290;
    bool shown = false;
    int32_t tag = 1;
};

// Draws the attribute weapon's values; the button the panel hid before the call shows only while the
// matching entry has points left.
WeaponAttributeButton DrawWeaponPointPage(const WeaponPointPage& page);
