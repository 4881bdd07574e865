#include "app/feature_choice_wiring.h"

#include "account/feature_choice_items.h"
#include "account/feature_choice_master.h"
#include "base/global.h"
#include "account/feature_choice_list.h"
#include "hud/zor_commandform_rules.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

void WireFeatureChoices() {
    // The modes the feature-choice window does not lay out itself come to the list window's fills.
    TheFeatureChoiceHooks().otherMode = [](int32_t mode, std::string_view data) { ShowOtherFeatureChoice(mode, data); };
    TheFeatureChoiceSources().gatewayAddress = [] {
        const auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->gatewayAddress : std::string();
    };
    TheMasterChoiceHooks().masterSwitchOn = [] {
        const auto* options = find<Tzor_GameSet>();
        return options && options->Option(79) != 0;
    };
    TheMasterChoiceHooks().markDuelWaiting = [] {
        if (auto* stage = find<Tzor_StageCtrl>()) stage->sparWaiting = 1;
    };
    // The near duel picks its partner in the scene with the challenge pointer.
    TheMasterChoiceHooks().pickDuelTarget = [] {
        cmdrules::Pick(1, [] {
            const int32_t picked = cmdrules::Picked();
            if (picked == 0) return;
            const auto* men = find<Tzor_ManManager>();
            const Tzor_Man* man = men ? men->FindMan(picked) : nullptr;
            SparWithPicked(man ? man->GetTargetId() : picked, false);
        });
    };
    // The command panel's inlay list opens the inlay window on the page of the line.
    TheSocialCommandServices().inlayChoice = [](int32_t line) { ChooseInlayMode(line); };
}

void UnwireFeatureChoices() {
    TheFeatureChoiceHooks().otherMode = nullptr;
    TheFeatureChoiceSources().gatewayAddress = nullptr;
    TheMasterChoiceHooks().masterSwitchOn = nullptr;
    TheMasterChoiceHooks().markDuelWaiting = nullptr;
    TheMasterChoiceHooks().pickDuelTarget = nullptr;
    TheSocialCommandServices().inlayChoice = nullptr;
}
