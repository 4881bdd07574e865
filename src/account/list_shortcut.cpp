/*
 * Asks for a quantity when a shortcut cell is double-clicked and applies the answer once it
 * arrives. The click checks the cell, the map and the shark race room, passes the slot to a hook
 * and opens the number prompt, whose callback carries the item and the count shown. A separate
 * function records a wrong guess on a character and announces it.
 */
#include <algorithm>

#include "account/list_actions.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "player/pet_services.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

bool LsNoShortcutMap(int32_t map) {
    return (map >= 1741 && map <= 1743) || map == 1750 || map == 1751 || map == 6457;
}

}  // namespace

void DoubleClickShortcutCell(int32_t cell) {
    auto* role = find<Tzor_Role>();
    auto* input = find<Tzor_TextInputForm>();
    if (!role || !input || cell < 0 || cell >= static_cast<int32_t>(role->shortcuts.size())) return;
    if (const auto* scene = find<Tzor_SceneCtrl>(); scene && LsNoShortcutMap(scene->sceneNumber)) return;
    const ListActionHooks& h = TheListActionHooks();
    if (ThePetServices().SharkRaceRoomOpen()) return;
    const ShortcutSlot s = role->shortcuts[static_cast<size_t>(cell)];
    if (h.rememberShortcutItem) h.rememberShortcutItem(s.item, s.value, s.uses);
    // Class 1 items count only where value and uses match the slot as well; other items count by
    // item number alone.
    const int32_t count =
        GetSpecialItemClass(s.item) == 1 ? role->CountMatchingItems(s.item, s.value, s.uses) : role->CountItemInBags(s.item);
    const auto* table = find<Tzor_ItemTable>();
    const std::string name = table ? table->NameOf(s.item) : std::string();
    const uint16_t item = s.item;
    input->AskNumber("请输入要放置「"_gbk + name + "」的物品到装备栏的数量"_gbk + "(1.." + std::to_string(count) + ")", 0,
                     [item, count](bool ok, int32_t number) { AnswerShortcutPlaceCount(item, count, ok, number); });
}

void AnswerShortcutPlaceCount(uint16_t item, int32_t shown, bool ok, int32_t number) {
    if (!ok || number <= 0) return;
    // The number is capped at the count the prompt showed: 8 typed against 5 shown passes 5.
    if (auto* role = find<Tzor_Role>()) role->RemoveItemShortcuts(item, std::min(number, shown));
}

void AnswerWrongGuess(Tzor_Man& own, uint8_t keptValue) {
    own.guessed = 1;
    own.guessedValue = keptValue;
    notices::Notice("猜错了"_gbk, 0);
}
