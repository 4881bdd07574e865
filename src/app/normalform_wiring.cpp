#include "app/normalform_wiring.h"

#include "base/global.h"
#include "hud/bolk_normalform.h"
#include "shell/zor_stagectrl.h"
#include "world/zor_npc.h"

void WireNormalForm() {
    TBolk_NormalForm::elixirState = []() -> ElixirStateBlock* {
        auto* stage = find<Tzor_StageCtrl>();
        return stage ? &stage->ElixirState : nullptr;
    };
    // A banner of the sect-war map shows the eight prizes of its group in the item showcase.
    Tzor_NPCManager::Hooks().openBannerItems = [](int32_t group) {
        TBolk_NormalForm& w = TBolk_NormalForm::Open(2);
        w.ShowQuestion({});
        w.ShowItemTab(group);
    };
}

void UnwireNormalForm() {
    if (find<TBolk_NormalForm>()) TBolk_NormalForm::CloseInstance();
    TBolk_NormalForm::elixirState = nullptr;
    Tzor_NPCManager::Hooks().openBannerItems = nullptr;
}
