#include "app/compose_wiring.h"

#include <functional>
#include <memory>

#include "account/dask_form.h"
#include "account/feature_confirm.h"
#include "app/item_rows_wiring.h"
#include "app/mouse_routing.h"
#include "base/global.h"
#include "features/stalls/vosk_work.h"
#include "crafts/windows/vosk_comchooseform1.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "handlers/helpers.h"
#include "player/auto_eat.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/window_openers.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

// What composition reads of the running client beyond the role and the panels.
class ClientCompositionFacts final : public CompositionFacts {
public:
    int32_t SceneNumber() const override {
        const auto* scene = find<Tzor_SceneCtrl>();
        return scene ? scene->sceneNumber : CompositionFacts::SceneNumber();
    }
    uint8_t BeastBranch(int32_t hq) const override { return hq >= 1 && hq <= 8 ? HelperState().beastGrown[static_cast<size_t>(hq)] : 0; }
    uint8_t BeastLevel(int32_t hq) const override { return hq >= 1 && hq <= 8 ? HelperState().beastStage[static_cast<size_t>(hq)] : 0; }
    int32_t WeaponRecordCount() const override { return CountWeaponRecords(); }
    void StopGatheringActivity() override {
        if (auto* work = find<TVosk_Work>()) work->ResetWork();
    }
    // Low spirit before composing eats the spirit food on the shortcut pages first.
    bool AutoUseSpiritItems() override {
        auto* role = find<Tzor_Role>();
        return role && AutoRestoreSpiritFromShortcutBar(*role);
    }
};

std::unique_ptr<ClientCompositionFacts>& Facts() {
    static std::unique_ptr<ClientCompositionFacts> facts;
    return facts;
}

void OpenCompose(uint16_t selector, bool categoryWindow) {
    if (categoryWindow) OpenCategoryWindow(selector);
    else OpenRecipeWindow(selector);
}

}  // namespace

void OpenRoleComposeWindow(uint16_t category, bool categoryWindow) { OpenCompose(category, categoryWindow); }

void WireComposeCursorHooks(Tzor_Cursor& cursor) {
    cursor.hooks.continueComposition = [] {
        auto* w = find<TVosk_ComChooseForm2>();
        if (!w || !w->automatic) return false;
        auto* list = find<TDask_Form>();
        if (list && list->pendingUseSlot != 0)
            if (auto* role = find<Tzor_Role>()) role->SendUseItem(3, list->pendingUseSlot, 0);
        w->ComposeNext();
        return find<TVosk_ComChooseForm2>() == w && w->automatic;
    };
}

void WireCompose() {
    Facts() = std::make_unique<ClientCompositionFacts>();
    SetCompositionFacts(Facts().get());
    CompositionOpenHook() = [] { return find<TVosk_ComChooseForm2>() != nullptr; };
    DisarmCompositionHook() = [] {
        if (auto* w = find<TVosk_ComChooseForm2>()) w->automatic = false;
    };
    Tzor_NPCManager::Hooks().openRecipes = [](int32_t category) { OpenRecipeWindow(static_cast<uint16_t>(category)); };
    FeatureConfirmHooks& confirm = TheFeatureConfirmHooks();
    confirm.openRecipeCategory = [](uint16_t category) { OpenRecipeWindow(category); };
    confirm.openToolCategory = [](uint16_t tool) { OpenCategoryWindow(tool); };
    confirm.compositionCandidate = [](int32_t index) -> std::optional<CompositionCandidate> {
        const auto* w = find<TVosk_ComChooseForm2>();
        if (!w || index < 0 || index >= static_cast<int32_t>(w->baseItems.size())) return std::nullopt;
        const SpecialArmorType& e = w->baseItems[static_cast<size_t>(index)];
        return CompositionCandidate{e.item, e.value, e.uses};
    };
    ItemRowWindows& rows = TheItemRowWindows();
    rows.composition1 = [](const ItemRowUse&, int32_t category) { OpenCategoryWindow(category); };
    rows.composition2 = [](const ItemRowUse&, int32_t category) { OpenRecipeWindow(static_cast<uint16_t>(category)); };
    rows.compositionHold = [] {
        if (auto* w = find<TVosk_ComChooseForm1>()) w->held = true;
        if (auto* w = find<TVosk_ComChooseForm2>()) w->held = true;
    };
    TheWindowOpeners().Register(ServiceWindow::ComposeCategory, [](int32_t category) {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(0);
        OpenRecipeWindow(static_cast<uint16_t>(category));
    });
}

void UnwireCompose() {
    TheWindowOpeners().Unregister({ServiceWindow::ComposeCategory});
    // The recipe table belongs to the session's data folder: a repair may have made it without a window.
    destroy<TVosk_ComPos>();
    SetCompositionFacts(nullptr);
    Facts().reset();
    CompositionOpenHook() = nullptr;
    DisarmCompositionHook() = nullptr;
}
