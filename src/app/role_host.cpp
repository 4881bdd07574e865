#include "app/role_host.h"
#include "crafts/compose_links.h"  // the composition windows
#include "crafts/gathering_work.h"  // the gathering work and farm plots
#include "app/self_art_wiring.h"
#include "app/topup_wiring.h"  // the QR top-up pictures
#include "app/arts_panel_wiring.h"  // the martial-arts panel

#include <memory>

#include "base/global.h"
#include "base/hook.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "battle/battle_items.h"
#include "battle/kesh_fight.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "features/stalls/vosk_work.h"
#include "sea/dask_boatmanager.h"
#include "featurewin/form3.h"
#include "handlers/helpers.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "player/role_host.h"
#include "player/item_guards.h"  // the item movement guards
#include "player/item_use_frame.h"
#include "itemwin/zor_itemform.h"
#include "ui/uipaint.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "player/auto_eat.h"
#include "world/children/child_links.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/vosk_draw.h"
#include "world/zor_mapobject.h"
#include "world/role_scene.h"

namespace {

// A step whose owner is not built yet: noted once, answered as NullRoleHost answers.
template <class R> R RhUnwired(const char* name, R none) {
    Unwired(name);
    return none;
}

template <class F> void RhSend(F f) {
    if (auto* sender = find<Tzor_MsgSender>()) f(*sender);
}

// The own character's record answers whether the map point is within its reach for the role's work tool
// or compose item; false without it.
template <class F> bool RhOwnReaches(int32_t x, int32_t y, F reaches) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!own) return false;
    const auto* map = find<Tzor_MapCtrl>();
    return reaches(*own, x - (map ? map->viewX : 0), y - (map ? map->viewY : 0));
}

// The map object under the pointer, when the window manager has one there.
Tzor_MapObject* RhMapObjectUnderPointer() {
    auto* windows = find<Tzor_MenuHandler>();
    return windows ? dynamic_cast<Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
}

// Every subsystem is looked up when asked, so that the host outlives none of them: an absent options
// object, pointer, bag window or sender answers "none". The steps whose owners are not built yet note
// themselves once (src/app/unwired.txt) and answer as NullRoleHost does.
class AppRoleHost final : public SceneRoleAnswers<RoleHost> {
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
    // Option 84: use the learning-point items by themselves when the points change in battle.
    bool AutoStoreLearningPoints() override {
        const auto* options = find<Tzor_GameSet>();
        return options && options->Option(84) != 0;
    }
    void AutoEat() override {
        if (auto* role = find<Tzor_Role>()) AutoEatFromShortcutBar(*role);
    }
    void RefreshAssistant() override {
        const auto* role = find<Tzor_Role>();
        if (!role || role->assistantEnabled == 0) return;
        if (auto* assistant = find<TForm3>()) assistant->ToggleAssistant(0);
    }
    void RefreshQrPictures() override { ::RefreshQrPictures(); }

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
    // The bag's picture without the belt row goes with the layout without it.
    void ItemWindowWithoutBelt() override {
        if (auto* bag = find<Tzor_ItemForm>()) {
            bag->background = Painter().FindPic("frm004");
            bag->ArrangeLayout(2);
        }
    }
    void OpenItemWindow(uint16_t item) override {
        if (item == 37466) {
            // The service-centre letter: the command panel's position 8019 (its common refusals first).
            if (auto* panel = find<Tzor_CommandForm>()) panel->RunCommand(8019);
            return;
        }
        if (item != 37750) return;
        auto* input = find<Tzor_TextInputForm>();
        if (!input) return;
        input->AskTextTagged(37750, "确定选择「更改名称」"_gbk, [](bool ok, const std::string& name, int32_t) {
            if (auto* panel = find<Tzor_CommandForm>()) panel->ConfirmRename(ok, name);
        });
    }

    // ---- the battle state ----
    bool InBattle() override { return find<TKesh_Fight>() != nullptr; }
    void MarkBattleChanged() override {
        if (auto* fight = find<TKesh_Fight>()) fight->roleChanged = true;
    }
    int32_t BattleMode() override {
        const auto* fight = find<TKesh_Fight>();
        return fight ? fight->battleKind : -1;
    }
    bool AttributeWeaponEffect() override { return battleitems::AttributeWeaponEffect(find<TKesh_Fight>()); }
    bool ClayFigureEffect() override { return battleitems::ClayFigureEffect(find<TKesh_Fight>()); }
    void RebuildBattleSkills() override {
        if (auto* fight = find<TKesh_Fight>()) fight->AssignSkillsToCommands();
    }
    void ChildRecoverInnerPower(int64_t innerPower) override { ::ChildRecoverInnerPower(innerPower); }
    int32_t CreatedArtWeaponNature() override { return SelfArtWeaponNature(); }

    // ---- the stage controller ----
    bool DropLocked() override {
        const auto* stage = find<Tzor_StageCtrl>();
        return stage && stage->dropLocked != 0;
    }
    bool ContestRunning() override {
        const auto* stage = find<Tzor_StageCtrl>();
        return stage && stage->contestFlag != 0;
    }
    // The saved activity's role values are the automatic work as it last started (the tool in the
    // saved item); a stop clears the whole saved activity, so no stopped work is taken up again.
    void CopyAutoWorkToStage(const Tzor_Role& role, bool clear) override {
        if (clear) return ClearSavedActivity();
        StageHelperState& saved = HelperState();
        saved.savedWork = role.AutoWorkValues();
        saved.resumeItem = role.autoTool;
    }

    // ---- other subsystems' rules and tables ----
    bool RefuseActivatedItem(uint16_t item, uint16_t value, uint8_t uses) override {
        return ::RefuseActivatedItem(item, value, uses);  // the item movement guards
    }
    std::vector<std::pair<uint16_t, uint8_t>> ContestRows() override {
        const auto* factions = find<Tzor_FactionManager>();
        if (!factions) return {};
        std::vector<std::pair<uint16_t, uint8_t>> rows;
        for (const Tzor_FactionManager::Switch& s : factions->switches) rows.emplace_back(s.sect, s.on ? 1 : 0);
        return rows;
    }
    std::string SkillName(int32_t code) override {
        const auto* arts = find<TQuen_KFManager>();
        return arts ? arts->GetSkillName(code) : std::string();
    }
    void RebuildSkillLists() override { RebuildMartialArtsPanel(); }

    // ---- the advanced life skills ----
    bool HungerGuard() override { return Tzor_ItemUse::State().breadFlag != 0; }
    bool ThirstGuard() override { return Tzor_ItemUse::State().waterFlag != 0; }
    void SumWorkBonuses(int32_t afterUnequip) override {
        if (auto* skills = find<Tmirv_HighLevelSkill>()) {
            skills->SumWorkBonuses(afterUnequip);
            skills->SumExtraBonuses();
        }
    }
    int32_t AdvancedWorkState() override {
        const auto* skills = find<Tmirv_HighLevelSkill>();
        return skills ? skills->workState : 0;
    }
    void SetAdvancedWorkState(int32_t state) override {
        if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->workState = state;
    }
    bool TakePillSlot(uint16_t item, uint16_t value, uint8_t uses) override {
        auto* skills = find<Tmirv_HighLevelSkill>();
        return skills && skills->TakeScrollPill(item, value, uses, FrameTick);
    }
    bool PillRowBusy(int32_t row) override {
        const auto* skills = find<Tmirv_HighLevelSkill>();
        return skills && skills->PillRowBusy(row);
    }
    bool DefencePillBusy(int32_t index) override {
        const auto* skills = find<Tmirv_HighLevelSkill>();
        return skills && skills->DefencePillBusy(index);
    }
    void StorePillRow(int32_t row, uint16_t item, uint16_t value, uint8_t uses, uint32_t start) override {
        if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->StorePillRow(row, item, value, uses, start);
    }

    // ---- the pointer ----
    int32_t PointerPickedEntry() override {
        const auto* cursor = find<Tzor_Cursor>();
        return cursor ? cursor->shortcutEntry : 255;
    }
    void SetPointerPickedEntry(int32_t entry) override {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->shortcutEntry = static_cast<uint8_t>(entry);
    }
    void CancelPointerAction() override {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    }
    int32_t PointerMode() override {
        const auto* cursor = find<Tzor_Cursor>();
        return cursor ? cursor->mode : 0;
    }
    void SetPointerMode(int32_t mode) override {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(mode);
    }
    void LoadToolCursors(uint16_t tool) override {
        if (auto* cursor = find<Tzor_Cursor>()) {
            cursor->LoadToolCursors(tool);
            cursor->toolSubKind = TVosk_Work::GetToolWorkKind(tool);
        }
    }
    void LoadCombineCursors(uint16_t item) override {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadSecondToolCursors(item);
    }
    // The reading pointer in slot 15; its start is the reading time that spaces the next book.
    void ShowStudyPointer() override {
        auto* cursor = find<Tzor_Cursor>();
        if (!cursor) return;
        cursor->LoadModeCursor(1, 15, "cursor\\cur29_02.ani");
        cursor->actionStart = FrameTick;
        ItemUseState& use = Tzor_ItemUse::State();
        use.readingTimeMs = FrameTick;
        use.readingTimeSet = true;
    }
    // The pick runs on a later click: by then the role the callback names may be gone with its stage.
    void ArmPickTarget(std::function<void()> onClick) override {
        if (auto* cursor = find<Tzor_Cursor>())
            cursor->BeginPickTarget([onClick = std::move(onClick)] {
                if (find<Tzor_Role>()) onClick();
            });
    }
    void ArmTerrainWorkPick() override {
        if (auto* terrain = find<TVosk_Draw>()) terrain->workPickMode = true;
    }
    void PickHealTarget(std::function<void(int32_t)> picked) override {
        auto* cursor = find<Tzor_Cursor>();
        if (!cursor) return;
        cursor->SetMode(6);
        cursor->BeginPickTarget([picked = std::move(picked)] {
            if (!find<Tzor_Role>()) return;
            const Tzor_MapObject* object = RhMapObjectUnderPointer();
            const bool character = object && object->kind == Tzor_MapObject::Kind::Character && object->characterId != 0;
            picked(character ? object->characterId : -1);
        });
    }
    // Pointer mode 6 picks the partner; the command window's proposal answers the pick.
    void PickMarriageTarget() override {
        auto* cursor = find<Tzor_Cursor>();
        if (!cursor) return;
        cursor->SetMode(6);
        cursor->BeginPickTarget([] {
            if (auto* commands = find<Tzor_CommandForm>()) commands->PickProposal();
        });
    }
    std::pair<int32_t, int32_t> PointerMapPoint() override {
        const auto* windows = find<Tzor_MenuHandler>();
        const auto* map = find<Tzor_MapCtrl>();
        if (!windows) return {0, 0};
        return {windows->pointerX + (map ? map->viewX : 0), windows->pointerY + (map ? map->viewY : 0)};
    }
    bool PointerOverWorldObject() override {
        const Tzor_MapObject* object = RhMapObjectUnderPointer();
        return object && object->kind == Tzor_MapObject::Kind::WorldObject;
    }
    uint16_t NpcKindUnderPointer() override {
        const Tzor_MapObject* object = RhMapObjectUnderPointer();
        return object && object->kind == Tzor_MapObject::Kind::Npc ? static_cast<uint16_t>(object->npcKind) : 0;
    }

    // ---- gathering work and composing ----
    int32_t FarmPlotAt(int32_t x, int32_t y) override { return GatheringFarmPlotAt(x, y); }
    bool FarmPlotSeeded(int32_t plot) override { return GatheringFarmPlotSeeded(plot); }
    // The tool is the role's work tool, which the record's reach reads itself.
    bool InWorkRange(int32_t x, int32_t y, uint16_t) override {
        return RhOwnReaches(x, y, [](const Tzor_Man& own, int32_t sx, int32_t sy) { return own.InToolReach(sx, sy); });
    }
    // Both boat flags: at sea and on the ship's deck.
    bool OnBoat() override {
        const auto* boats = find<TDask_BoatManager>();
        return boats && boats->atSea && boats->onDeck;
    }
    bool TryWorkAt(int32_t x, int32_t y, uint8_t uses, uint16_t value, uint16_t tool) override {
        return GatheringTryWorkAt(x, y, uses, value, tool);
    }
    // The terrain's work kind and component under the pointer, as its pick left them.
    std::optional<std::pair<int32_t, uint32_t>> CurrentWorkArea() override {
        const auto* terrain = find<TVosk_Draw>();
        if (!terrain || terrain->pickedWorkKind < 0 || terrain->pickedWorkKind >= 256) return std::nullopt;
        return std::pair<int32_t, uint32_t>{terrain->pickedWorkKind, static_cast<uint32_t>(std::max(terrain->pickedComponentId, 0))};
    }
    void SetWorkAreaKind(int32_t kind) override {
        if (auto* terrain = find<TVosk_Draw>()) terrain->pickedWorkKind = kind;
    }
    void SetWorkPickMode(bool on) override {
        if (auto* terrain = find<TVosk_Draw>()) terrain->workPickMode = on;
    }
    bool InCombineRange(int32_t x, int32_t y) override {
        return RhOwnReaches(x, y, [](const Tzor_Man& own, int32_t sx, int32_t sy) { return own.InComposeReach(sx, sy); });
    }
    void OpenComposeWindow(uint16_t category, bool categoryWindow) override { OpenRoleComposeWindow(category, categoryWindow); }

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
    // Laid out as the builder's A (the target), B (value), C (item), D (uses) under sub-code area.
    void SendWorkRequest(uint8_t action, uint8_t mode, uint8_t area, uint8_t uses, uint16_t value, uint16_t item,
                         int32_t target) override {
        RhSend([&](Tzor_MsgSender& s) { s.SendWorkRequest(action, mode, target, value, item, uses, area); });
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
