/*
 * Draws two point pages through the painter and tells the caller which buttons to show, leaving
 * the page data unchanged.
 */
#include "artwin/info_point_pages.h"

#include "base/gbk.h"
#include "ui/uipaint.h"

namespace {

constexpr uint16_t Label = 0xFFE0, Value = 0xFFFF;
constexpr uint16_t FirstAttributeWeapon = 15901, LastAttributeWeapon = 15906;

void Text(int32_t x, int32_t y, uint16_t colour, const std::string& text, int32_t style = 0) {
    // One line: the wrap width holds the whole text (0 would stand every glyph on a line of its own).
    Painter().DrawText(0, x, y, style, colour, 0, 9 * static_cast<int32_t>(text.size()), 16, text, true);
}

}  // namespace

bool DrawSkillPointPage(const SkillPointPage& page) {
    Text(370, 170, Label, "绝技"_gbk, 1);
    for (int32_t i = 1; i <= 5; ++i) {
        // Names and points share an index; the five rows run from y 195 to 275.
        const auto at = static_cast<size_t>(i - 1);
        Text(380, 175 + 20 * i, Label, page.names[at]);
        Text(510, 175 + 20 * i, Value, std::to_string(page.points[at]));
    }
    Text(380, 335, Label, "-------------------");
    Text(380, 350, Label, "剩余点数"_gbk);
    Text(506, 350, Value, std::to_string(page.remaining));
    Text(530, 350, Label, page.thirdRebirth ? "/250" : "/210");
    return !page.readOnly;
}

WeaponAttributeButton DrawWeaponPointPage(const WeaponPointPage& page) {
    WeaponAttributeButton button;
    int32_t d = 0;
    // Without a sect the button and the values sit 17 pixels lower. This is set before the early
    // return, so a hidden button carries the right position too.
    if (!page.hasSect) {
        button.y = 307;
        d = 17;
    }
    if (page.weaponItem < FirstAttributeWeapon || page.weaponItem > LastAttributeWeapon) return button;
    for (const auto& entry : page.entries) {
        // Empty slots are passed over and the first entry whose key equals weaponValue is drawn;
        // without a match the page stays blank and the button hidden.
        if (!entry || entry->key != page.weaponValue) continue;
        Text(368, 302 + d, Label, "熟练值"_gbk);
        Text(368, 319 + d, Label, "属性点"_gbk);
        Text(458, 302 + d, Value, std::to_string(entry->proficiency));
        Text(458, 319 + d, Value, std::to_string(entry->points));
        if (entry->points > 0) {
            button.shown = true;
            button.tag = entry->key;
        }
        break;
    }
    return button;
}
