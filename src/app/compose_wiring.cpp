#include "app/compose_wiring.h"

#include <memory>

#include "base/global.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "features/stalls/vosk_work.h"
#include "handlers/helpers.h"
#include "player/auto_eat.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "world/zor_scene.h"

namespace {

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

}  // namespace

void WireCompositionFacts() {
    Facts() = std::make_unique<ClientCompositionFacts>();
    SetCompositionFacts(Facts().get());
}

void UnwireCompositionFacts() {
    SetCompositionFacts(nullptr);
    Facts().reset();
}
