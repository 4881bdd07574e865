#include "app/role_host.h"

#include <memory>

#include "base/global.h"
#include "base/hook.h"
#include "battle/kesh_fight.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "player/role_host.h"
#include "itemwin/zor_itemform.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {

// A step whose owner is not built yet: noted once, answered as NullRoleHost answers.
template <class R> R RhUnwired(const char* name, R none) {
    Unwired(name);
    return none;
}

template <class F> void RhSend(F f) {
    if (auto* sender = find<Tzor_MsgSender>()) f(*sender);
}

// Every subsystem is looked up when asked, so that the host outlives none of them: an absent options
// object, pointer, bag window or sender answers "none". The steps whose owners are not built yet note
// themselves once (src/app/unwired.txt) and answer as NullRoleHost does.
class AppRoleHost final : public RoleHost {
public:
    // ---- the options ----
    std::vector<uint8_t>* SavedShortcuts() override {
        auto* options = find<Tzor_GameSet>();
        return options ? &options->ShortcutStorage : nullptr;
    }
    int32_t CurrentShortcutPage() override {
        const auto* options = find<Tzor_GameSet>();
        return options ? static_cast<int32_t>(options->ShortcutPage) : 0;
    }
    void SetShortcutPage(int32_t page) override {
        if (auto* options = find<Tzor_GameSet>()) options->ShortcutPage = static_cast<uint16_t>(page);
    }
    bool AutoStoreLearningPoints() override { return RhUnwired("RoleHost.AutoStoreLearningPoints", false); }
    void AutoEat() override { Unwired("RoleHost.AutoEat"); }

    // ---- the inventory window ----
    bool ItemWindowShown() override {
        const auto* bag = find<Tzor_ItemForm>();
        return bag && bag->visible;
    }
    void HideItemWindow() override {
        auto* bag = find<Tzor_ItemForm>();
        auto* windows = find<Tzor_MenuHandler>();
        if (!bag || !windows) return;
        bag->CloseClicked();
        windows->QueueHide(bag);
    }
    bool IsItemWindowItem(uint16_t item, uint16_t value, uint8_t uses) override {
        const auto* bag = find<Tzor_ItemForm>();
        return bag && bag->rememberedItem == item && uint16_t(bag->rememberedValue) == value &&
               bag->rememberedUses == uses;
    }
    void ItemWindowWithoutBelt() override {
        if (auto* bag = find<Tzor_ItemForm>()) bag->ArrangeLayout(2);
    }
    void OpenItemWindow(uint16_t) override { Unwired("RoleHost.OpenItemWindow"); }

    // ---- the battle state ----
    bool InBattle() override { return find<TKesh_Fight>() != nullptr; }
    void MarkBattleChanged() override { Unwired("RoleHost.MarkBattleChanged"); }
    int32_t BattleMode() override {
        const auto* fight = find<TKesh_Fight>();
        return fight ? fight->battleKind : -1;
    }
    bool AttributeWeaponEffect() override { return RhUnwired("RoleHost.AttributeWeaponEffect", false); }
    bool ClayFigureEffect() override { return RhUnwired("RoleHost.ClayFigureEffect", false); }
    void RebuildBattleSkills() override { Unwired("RoleHost.RebuildBattleSkills"); }
    int32_t CreatedArtWeaponNature() override { return RhUnwired("RoleHost.CreatedArtWeaponNature", -1); }

    // ---- the stage controller ----
    bool DropLocked() override {
        const auto* stage = find<Tzor_StageCtrl>();
        return stage && stage->dropLocked != 0;
    }
    bool ContestRunning() override { return RhUnwired("RoleHost.ContestRunning", false); }
    void CopyAutoWorkToStage(const Tzor_Role&, bool) override { Unwired("RoleHost.CopyAutoWorkToStage"); }

    // ---- other subsystems' rules and tables ----
    bool RefuseActivatedItem(uint16_t, uint16_t, uint8_t) override {
        return RhUnwired("RoleHost.RefuseActivatedItem", false);
    }
    std::vector<std::pair<uint16_t, uint8_t>> ContestRows() override {
        return RhUnwired("RoleHost.ContestRows", std::vector<std::pair<uint16_t, uint8_t>>{});
    }
    std::string SkillName(int32_t) override { return RhUnwired("RoleHost.SkillName", std::string()); }
    void RebuildSkillLists() override { Unwired("RoleHost.RebuildSkillLists"); }

    // ---- the advanced life skills ----
    bool HungerGuard() override { return RhUnwired("RoleHost.HungerGuard", false); }
    bool ThirstGuard() override { return RhUnwired("RoleHost.ThirstGuard", false); }
    void SumWorkBonuses(int32_t) override { Unwired("RoleHost.SumWorkBonuses"); }
    int32_t AdvancedWorkState() override { return RhUnwired("RoleHost.AdvancedWorkState", 0); }
    void SetAdvancedWorkState(int32_t) override { Unwired("RoleHost.SetAdvancedWorkState"); }
    bool TakePillSlot(uint16_t, uint16_t, uint8_t) override {
        return RhUnwired("RoleHost.TakePillSlot", false);
    }

    // ---- the pointer ----
    int32_t PointerPickedEntry() override {
        const auto* cursor = find<Tzor_Cursor>();
        return cursor ? cursor->shortcutEntry : 255;
    }
    void SetPointerPickedEntry(int32_t entry) override {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->shortcutEntry = static_cast<uint8_t>(entry);
    }
    void CancelPointerAction() override { Unwired("RoleHost.CancelPointerAction"); }
    int32_t PointerMode() override {
        const auto* cursor = find<Tzor_Cursor>();
        return cursor ? cursor->mode : 0;
    }
    void SetPointerMode(int32_t mode) override {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(mode);
    }
    void LoadToolCursors(uint16_t) override { Unwired("RoleHost.LoadToolCursors"); }
    void LoadCombineCursors(uint16_t) override { Unwired("RoleHost.LoadCombineCursors"); }
    void ShowStudyPointer() override { Unwired("RoleHost.ShowStudyPointer"); }
    void ArmPickTarget(std::function<void()>) override { Unwired("RoleHost.ArmPickTarget"); }
    void PickHealTarget(std::function<void(int32_t)>) override { Unwired("RoleHost.PickHealTarget"); }
    void PickMarriageTarget() override { Unwired("RoleHost.PickMarriageTarget"); }
    std::pair<int32_t, int32_t> PointerMapPoint() override {
        return RhUnwired("RoleHost.PointerMapPoint", std::pair<int32_t, int32_t>{0, 0});
    }
    bool PointerOverWorldObject() override { return RhUnwired("RoleHost.PointerOverWorldObject", false); }
    uint16_t NpcKindUnderPointer() override { return RhUnwired("RoleHost.NpcKindUnderPointer", uint16_t{0}); }

    // ---- gathering work and composing ----
    int32_t FarmPlotAt(int32_t, int32_t) override { return RhUnwired("RoleHost.FarmPlotAt", 0); }
    bool FarmPlotSeeded(int32_t) override { return RhUnwired("RoleHost.FarmPlotSeeded", false); }
    bool InWorkRange(int32_t, int32_t, uint16_t) override { return RhUnwired("RoleHost.InWorkRange", false); }
    bool OnBoat() override { return RhUnwired("RoleHost.OnBoat", false); }
    bool TryWorkAt(int32_t, int32_t, uint8_t, uint16_t, uint16_t) override {
        return RhUnwired("RoleHost.TryWorkAt", false);
    }
    std::optional<std::pair<int32_t, uint32_t>> CurrentWorkArea() override {
        return RhUnwired("RoleHost.CurrentWorkArea", std::optional<std::pair<int32_t, uint32_t>>());
    }
    void SetWorkAreaKind(int32_t) override { Unwired("RoleHost.SetWorkAreaKind"); }
    bool InCombineRange(int32_t, int32_t) override { return RhUnwired("RoleHost.InCombineRange", false); }
    void OpenComposeWindow(uint16_t, bool) override { Unwired("RoleHost.OpenComposeWindow"); }

    // ---- requests ----
    void SendUseRequest(uint16_t item, uint16_t value, uint8_t uses, uint8_t count, int32_t target) override {
        RhSend([&](Tzor_MsgSender& s) { s.SendUseItem(item, value, uses, count, target); });
    }
    void SendDrop(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y) override {
        RhSend([&](Tzor_MsgSender& s) { s.SendDropItem(item, value, uses, x, y); });
    }
    void SendEquip(uint8_t slot, uint16_t item, uint16_t value, uint8_t uses) override {
        RhSend([&](Tzor_MsgSender& s) { s.SendEquipItem(slot, item, value, uses); });
    }
    void SendUnequip(uint8_t slot) override {
        RhSend([&](Tzor_MsgSender& s) { s.SendUnequipItem(slot); });
    }
    void SendStudy(uint16_t item, uint16_t value, uint8_t uses) override {
        RhSend([&](Tzor_MsgSender& s) { s.SendReadBook({item, value, uses}); });
    }
    void SendSelectMartialArt(uint8_t slot, uint16_t skill) override {
        RhSend([&](Tzor_MsgSender& s) { s.SendSelectMartialArt(slot, skill); });
    }
    void SendInnerForce(uint8_t code, int32_t targetId) override {
        RhSend([&](Tzor_MsgSender& s) { s.SendInnerForceCommand(code, targetId); });
    }
    void SendBeltRequest(uint8_t subCode, uint16_t item, uint16_t value, uint8_t uses) override {
        RhSend([&](Tzor_MsgSender& s) {
            s.SendGameCommand(subCode,
                              PackWord(item) + PackWord(value) + std::string(1, static_cast<char>(uses)));
        });
    }
    void SendContestRequest(uint8_t subCode, uint16_t sect) override {
        RhSend([&](Tzor_MsgSender& s) { s.SendContestCommand(subCode, PackWord(sect)); });
    }
    void SendWorkRequest(uint8_t, uint8_t, uint8_t, uint8_t, uint16_t, uint16_t, int32_t) override {
        Unwired("RoleHost.SendWorkRequest");
    }
    void SendWeddingRequest(std::string_view payload) override {
        RhSend([&](Tzor_MsgSender& s) { s.SendWeddingCommand(payload); });
    }
};

std::unique_ptr<AppRoleHost>& TheAppRoleHost() {
    static std::unique_ptr<AppRoleHost> host;
    return host;
}

} // namespace

void InstallRoleHost() {
    auto& host = TheAppRoleHost();
    if (!host) host = std::make_unique<AppRoleHost>();
    Tzor_Role::InstallHost(host.get());
}

void UninstallRoleHost() {
    auto& host = TheAppRoleHost();
    if (host && Tzor_Role::InstalledHost() == host.get()) Tzor_Role::InstallHost(nullptr);
    host.reset();
}
