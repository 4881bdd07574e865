#include "app/list_wiring.h"

#include "account/list_actions.h"
#include "account/list_fills.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"

void WireListWindow() {
    TheListFillSources().friendNames = [] {
        auto* options = find<Tzor_GameSet>();
        return options ? options->FriendNames : std::vector<std::string>();
    };
    TheListFillSources().medicineChest = [] {
        std::vector<std::pair<uint16_t, uint16_t>> slots;
        if (auto* role = find<Tzor_Role>())
            for (const MedicineEntry& e : role->medicineBox) slots.emplace_back(e.item, e.count);
        return slots;
    };
    // The advanced-skill state is the game session's; the list reads it while it is there.
    TheListActionHooks().hasStrongBox = [] {
        const auto* skill = find<Tmirv_HighLevelSkill>();
        return skill && skill->hasStrongBox;
    };
}

void UnwireListWindow() {
    TheListFillSources().friendNames = nullptr;
    TheListFillSources().medicineChest = nullptr;
    TheListActionHooks().hasStrongBox = nullptr;
}
