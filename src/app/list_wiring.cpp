/*
 * Gives the list window its friend names, item tooltip and death notices. The callbacks look up
 * their source object on each call and answer with an empty list, false or no action when it is
 * gone, so they hold no pointers between calls.
 */
#include "app/list_wiring.h"

#include "account/list_actions.h"
#include "account/dask_form.h"
#include "account/list_fills.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "itemwin/zor_iteminfoform.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"

void WireListWindow() {
    TheListFillSources().friendNames = [] {
        auto* options = find<Tzor_GameSet>();
        return options ? options->FriendNames : std::vector<std::string>();
    };
    // The item rows' tooltip is the item description window.
    TheListWindowHooks().showItemTip = [](uint16_t item, uint16_t value, int32_t price, int32_t y, int32_t x,
                                          uint8_t uses) {
        if (auto* info = find<Tzor_ItemInfoForm>()) info->ShowItem(item, value, uses, x, y, price);
    };
    TheListWindowHooks().itemTipVisible = [] {
        auto* info = find<Tzor_ItemInfoForm>();
        return info && info->visible;
    };
    // The death notices the options keep, in their stored order: line 1 the deaths, line 2 the kills.
    TheListActionHooks().deathNotices = [](int32_t line) {
        const auto* options = find<Tzor_GameSet>();
        if (!options) return std::vector<std::string>();
        // Any line other than 1 or 2 gives an empty list.
        return line == 1 ? options->DeathNotes : line == 2 ? options->KillNotes : std::vector<std::string>();
    };
}

void UnwireListWindow() {
    TheListFillSources().friendNames = nullptr;
    TheListActionHooks().deathNotices = nullptr;
    TheListWindowHooks().showItemTip = nullptr;
    TheListWindowHooks().itemTipVisible = nullptr;
}
