#include "crafts/advanced_activity.h"

#include <string>

#include "artwin/dask_drillwugon.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "account/feature_choice_list.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr size_t AaWeaponSlot = 6;      // the weapon in hand
constexpr int32_t AaBurstMode = 23;     // the feature choice list's burst-art question

// The jobs the saved activity knows the practice by: ordinary practice (2) is taken up with its skill,
// series and book; the advanced book (1) and free practice (3) with the held tool.
int32_t AaPracticeJob(uint8_t mode) {
    switch (mode) {
    case 0: return 1;
    case 2: return 2;
    default: return 3;
    }
}

}  // namespace

uint8_t AutoSupplyKind(const Tmirv_HighLevelSkill& skills) {
    if (skills.porterCheck == 0) return 0;
    return skills.porterFlag == 1 || skills.porterFlag == 2 ? skills.porterFlag : 0;
}

bool AutoSupplyRunning() {
    const auto* skills = find<Tmirv_HighLevelSkill>();
    return skills && AutoSupplyKind(*skills) != 0;
}

void AskBurstArtForWeapon(uint16_t item) {
    const auto* role = find<Tzor_Role>();
    if (!role || role->equipment[AaWeaponSlot].item != item) return;
    // The server's attribute weapon records answer: a burst attribute still without its art asks for it.
    if (const auto serial = BurstWeaponToAsk(*role)) ShowFeatureChoiceList(0, AaBurstMode, std::to_string(*serial));
}

ActivitySources GatherAdvancedActivitySources() {
    ActivitySources src;
    if (const auto* drill = find<TDask_DrillWugon>()) {
        src.practiceWindow = true;
        src.practising = drill->autoRefill;
        src.practicePaused = drill->idle;
    }
    const auto* role = find<Tzor_Role>();
    if (role) {
        src.roleWorkState = role->workProgress;
        src.pageBoy = role->pageBoy;
    }
    // The own character's action state shows the gathering under way; only a character the player
    // directory knows counts.
    const auto* men = find<Tzor_ManManager>();
    auto* players = find<Tzor_PlayerManager>();
    if (men && players && players->IndexOfId(men->ownId) >= 0)
        if (const Tzor_Man* own = men->OwnCharacter()) src.ownWorkDisplay = own->actionState;
    if (role && men) src.roleWorkIdIsOwn = men->ownId > 0 && role->areaId == static_cast<uint32_t>(men->ownId);
    // The pointer's advanced-work mode is its skill-work step (1 or 2 while an advanced step is armed).
    if (const auto* cursor = find<Tzor_Cursor>()) {
        src.pointerWorkKind = cursor->workKind;
        src.pointerAdvancedMode = cursor->skillWorkStep;
    }
    const auto* skills = find<Tmirv_HighLevelSkill>();
    if (!skills) return src;
    if (skills->practiceStart != 0) {
        src.jobKind = AaPracticeJob(skills->practiceMode);
        src.jobItem = skills->ordinaryBook;
        src.jobByte = skills->ordinarySkill;
        src.jobSecondByte = skills->ordinarySeries;
    }
    src.commandWorkItem = skills->heldTool.item;
    src.furnaceRunning = skills->remainingRuns > 0;
    src.furnaceRecipe = skills->furnaceRow;
    src.furnaceValue = skills->remainingRuns;
    src.furnaceExtra = skills->servantHired;
    src.supplyKind = AutoSupplyKind(*skills);
    for (size_t i = 0; i < src.supplies.size(); ++i) {
        const auto& slot = skills->porterSlots[i];
        src.supplies[i] = {slot.item, slot.value, slot.uses};
    }
    if (skills->OwlOut()) src.owlErrand = skills->owlChoice;
    return src;
}
