#pragma once
// What the own character needs of the layers above it: the scene and its map character, the options'
// shortcut pages, the inventory and martial-arts windows, the pointer, the battle state, the stage
// controller, the advanced life skills, the gathering work and the request builders. app/ implements it and installs it through
// Tzor_Role::InstallHost; until then the role talks to NullRoleHost. Notices do not pass here: the role
// raises them on the notices service (base/notices.h).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Tzor_Role;

// What the role shows on its map character: looks, good and evil, PK value, the costume and life-skill
// marks, and qi when the role sets it (none keeps the character's).
struct OwnLooks {
    uint8_t face = 0, figure = 0;
    int16_t goodEvil = 0;
    uint8_t pkValue = 0;
    std::optional<int32_t> qi;
    uint8_t costumeMarker = 0, lifeSkillTitle = 0;
};

class RoleHost {
public:
    virtual ~RoleHost() = default;

    // ---- the scene and the own map character ----
    // The scene's map number (0 without a scene) and kind (-1 without a scene).
    virtual int32_t SceneNumber() = 0;
    virtual int32_t SceneKind() = 0;
    // The own character's map point ({0, 0} without it), its group leader (0 none), and whether the
    // characters' list has it riding a mount.
    virtual std::pair<int32_t, int32_t> OwnPosition() = 0;
    virtual int32_t OwnGroupLeader() = 0;
    virtual bool OwnHasMount() = 0;
    // Its worn list entry of a slot 1..9 (what the entry message and the bag reset set), and the look
    // of a worn kind: put on with its value and uses, or taken off.
    virtual void SetOwnWornEntry(int32_t slot, uint16_t item) = 0;
    virtual void WearOnOwn(int32_t slot, uint16_t item, uint16_t value, uint8_t uses) = 0;
    virtual void TakeOffOwn(int32_t slot) = 0;
    // Its player record's sect (attribute 65), organisation (70) and party (75).
    virtual void SetOwnAffiliation(int32_t code, int64_t value) = 0;
    virtual void SetOwnPkValue(uint8_t value) = 0;
    virtual void MirrorOwnLooks(const OwnLooks& looks) = 0;
    // Its status marks: each mark whose bit is set in clearMarks goes out, the first status byte is
    // replaced and the top two bits of the second; false without the character (nothing changed).
    virtual bool MirrorOwnStatus(uint32_t clearMarks, uint8_t first, uint8_t secondTop) = 0;
    // What walks with it after the entry message: the cargo, the mercenary companion when one is
    // contracted, and the carried pet (0 keeps the character's).
    virtual void ShowOwnCompanions(uint16_t cargoKind, std::optional<std::pair<uint16_t, std::string>> companion,
                                   uint16_t petKind) = 0;
    // An item the own character dropped lies at the map point until the server answers.
    virtual void DropOnGround(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y) = 0;
    // That dropped copy goes (the same item, value and uses) while the server has not answered yet.
    virtual void RemoveOwnGroundDrop(uint16_t item, uint16_t value, uint8_t uses) = 0;

    // ---- the options ----
    // The saved shortcut pages (50 pages of 8 entries of ShortcutSlot::Bytes; null: no options) and the
    // shortcut bar's current page 1..50 (anything else: none), which is changed here too.
    virtual std::vector<uint8_t>* SavedShortcuts() = 0;
    virtual int32_t CurrentShortcutPage() = 0;
    virtual void SetShortcutPage(int32_t page) = 0;
    // The client option that stores learning points in items automatically.
    virtual bool AutoStoreLearningPoints() = 0;
    // Eating from the shortcut bar when essence runs low.
    virtual void AutoEat() = 0;
    // After the entry message: the assistant panel's first-time set-up and refresh when the server
    // enabled it (neither shown nor hidden), and the QR top-up pictures.
    virtual void RefreshAssistant() = 0;
    virtual void RefreshQrPictures() = 0;

    // ---- the inventory window ----
    virtual bool ItemWindowShown() = 0;
    // Hides it, with its closing step.
    virtual void HideItemWindow() = 0;
    // Whether it is handling exactly this item (special-class items are unlinked only then).
    virtual bool IsItemWindowItem(uint16_t item, uint16_t value, uint8_t uses) = 0;
    // Switches it to its layout without belt-bag cells.
    virtual void ItemWindowWithoutBelt() = 0;
    // Items whose use opens a window instead (37466 the command panel's command 8019, 37750 the rename
    // question).
    virtual void OpenItemWindow(uint16_t item) = 0;

    // ---- the battle state, while one exists ----
    virtual bool InBattle() = 0;
    virtual void MarkBattleChanged() = 0;
    // Its mode; -1 without a battle.
    virtual int32_t BattleMode() = 0;
    // Whether an attribute-weapon effect or the clay-figure effect still runs.
    virtual bool AttributeWeaponEffect() = 0;
    virtual bool ClayFigureEffect() = 0;
    // Rebuilds its command skill lists.
    virtual void RebuildBattleSkills() = 0;
    // A child out with the player whose inner-power figure reaches the new inner power recovers with it.
    virtual void ChildRecoverInnerPower(int64_t innerPower) = 0;
    // The weapon nature of the martial art being created (a weapon class; 18 when none is needed; -1
    // not known, which matches no weapon).
    virtual int32_t CreatedArtWeaponNature() = 0;

    // ---- the stage controller ----
    virtual bool DropLocked() = 0;
    virtual bool ContestRunning() = 0;
    // The saved activity keeps the automatic work as it starts; clear forgets the whole saved activity.
    virtual void CopyAutoWorkToStage(const Tzor_Role& role, bool clear) = 0;

    // ---- other subsystems' rules and tables ----
    // The storage services' activated-item test: true refuses (it shows its own text).
    virtual bool RefuseActivatedItem(uint16_t item, uint16_t value, uint8_t uses) = 0;
    // The faction directory's contest rows 1..12: sect number and open flag (row r at index r-1).
    virtual std::vector<std::pair<uint16_t, uint8_t>> ContestRows() = 0;
    // The martial-arts table's name of a skill code, and the martial-arts window's skill lists.
    virtual std::string SkillName(int32_t code) = 0;
    virtual void RebuildSkillLists() = 0;

    // ---- the advanced life skills ----
    virtual bool HungerGuard() = 0;
    virtual bool ThirstGuard() = 0;
    // Recomputes the work bonuses after equipping (afterUnequip 1 after taking off).
    virtual void SumWorkBonuses(int32_t afterUnequip) = 0;
    virtual int32_t AdvancedWorkState() = 0;
    virtual void SetAdvancedWorkState(int32_t state) = 0;
    // The pill slot of 37339 / 37340: true when it was free and now holds the item.
    virtual bool TakePillSlot(uint16_t item, uint16_t value, uint8_t uses) = 0;
    // The timed-pill rows 0..16 and the four defence pills: the server's start and end messages set and
    // clear their busy values, and a pill is refused while its value is set.
    virtual bool PillRowBusy(int32_t row) = 0;
    virtual bool DefencePillBusy(int32_t index) = 0;
    // The pill taken goes into its row; a non-zero `start` also starts the row's own time (the rows the
    // client times itself).
    virtual void StorePillRow(int32_t row, uint16_t item, uint16_t value, uint8_t uses, uint32_t start) = 0;

    // ---- the pointer ----
    // The live shortcut entry it picked up for a target action (255 none), and cancelling that action.
    virtual int32_t PointerPickedEntry() = 0;
    virtual void SetPointerPickedEntry(int32_t entry) = 0;
    virtual void CancelPointerAction() = 0;
    // Its mode (work modes 20..24).
    virtual int32_t PointerMode() = 0;
    virtual void SetPointerMode(int32_t mode) = 0;
    virtual void LoadToolCursors(uint16_t tool) = 0;
    virtual void LoadCombineCursors(uint16_t item) = 0;
    virtual void ShowStudyPointer() = 0;
    // Arms the pick target: onClick runs on the next target click.
    virtual void ArmPickTarget(std::function<void()> onClick) = 0;
    // Lets the terrain report the work spot under the pointer (trees, water, rocks, farm plots).
    virtual void ArmTerrainWorkPick() = 0;
    // The healing command's pick: mode 6, then picked with a character id (-1 none).
    virtual void PickHealTarget(std::function<void(int32_t id)> picked) = 0;
    virtual void PickMarriageTarget() = 0;
    // The map point under it, whether it is over a world object, and the NPC kind under it (0 none).
    virtual std::pair<int32_t, int32_t> PointerMapPoint() = 0;
    virtual bool PointerOverWorldObject() = 0;
    virtual uint16_t NpcKindUnderPointer() = 0;

    // ---- gathering work and composing ----
    virtual int32_t FarmPlotAt(int32_t x, int32_t y) = 0; // 1..20, 0 none
    virtual bool FarmPlotSeeded(int32_t plot) = 0;
    virtual bool InWorkRange(int32_t x, int32_t y, uint16_t tool) = 0;
    virtual bool OnBoat() = 0;
    // The work at a map point: true when accepted (it sends the request).
    virtual bool TryWorkAt(int32_t x, int32_t y, uint8_t uses, uint16_t value, uint16_t tool) = 0;
    // The terrain's current work area (kind, id); none keeps the role's.
    virtual std::optional<std::pair<int32_t, uint32_t>> CurrentWorkArea() = 0;
    virtual void SetWorkAreaKind(int32_t kind) = 0;
    // The terrain picks the work area under the pointer while a work tool is armed.
    virtual void SetWorkPickMode(bool on) = 0;
    virtual bool InCombineRange(int32_t x, int32_t y) = 0;
    // The composing windows a combine click opens (41002's category window, or a category's recipes).
    virtual void OpenComposeWindow(uint16_t category, bool categoryWindow) = 0;

    // ---- requests ----
    // Use (11), drop (13), equip (21), unequip (22), study (96), select martial art (97), inner force
    // (98), the belt bag (152/14 store, 152/15 take out), the sect contest gear (155/9 hand out, 155/10
    // give back), the work request and the wedding request (payload after its sub-code).
    virtual void SendUseRequest(uint16_t item, uint16_t value, uint8_t uses, uint8_t count,
                                int32_t target) = 0;
    virtual void SendDrop(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y) = 0;
    virtual void SendEquip(uint8_t slot, uint16_t item, uint16_t value, uint8_t uses) = 0;
    virtual void SendUnequip(uint8_t slot) = 0;
    virtual void SendStudy(uint16_t item, uint16_t value, uint8_t uses) = 0;
    virtual void SendSelectMartialArt(uint8_t slot, uint16_t skill) = 0;
    virtual void SendInnerForce(uint8_t code, int32_t targetId) = 0;
    virtual void SendBeltRequest(uint8_t subCode, uint16_t item, uint16_t value, uint8_t uses) = 0;
    virtual void SendContestRequest(uint8_t subCode, uint16_t sect) = 0;
    virtual void SendWorkRequest(uint8_t action, uint8_t mode, uint8_t area, uint8_t uses, uint16_t value,
                                 uint16_t item, int32_t target) = 0;
    virtual void SendWeddingRequest(std::string_view payload) = 0;
};

// Nothing above the role: no scene, options, windows, battle, pointer or sender. Every question answers
// "none" (false, 0, empty; -1 scene kind, battle mode and weapon nature, 255 picked entry) and every step does
// nothing; the role's rules then take their no-neighbour paths.
class NullRoleHost : public RoleHost {
public:
    int32_t SceneNumber() override { return 0; }
    int32_t SceneKind() override { return -1; }
    std::pair<int32_t, int32_t> OwnPosition() override { return {0, 0}; }
    int32_t OwnGroupLeader() override { return 0; }
    bool OwnHasMount() override { return false; }
    void SetOwnWornEntry(int32_t, uint16_t) override {}
    void WearOnOwn(int32_t, uint16_t, uint16_t, uint8_t) override {}
    void TakeOffOwn(int32_t) override {}
    void SetOwnAffiliation(int32_t, int64_t) override {}
    void SetOwnPkValue(uint8_t) override {}
    void MirrorOwnLooks(const OwnLooks&) override {}
    bool MirrorOwnStatus(uint32_t, uint8_t, uint8_t) override { return false; }
    void ShowOwnCompanions(uint16_t, std::optional<std::pair<uint16_t, std::string>>, uint16_t) override {}
    void DropOnGround(uint16_t, uint16_t, uint8_t, uint16_t, uint16_t) override {}
    void RemoveOwnGroundDrop(uint16_t, uint16_t, uint8_t) override {}

    std::vector<uint8_t>* SavedShortcuts() override { return nullptr; }
    int32_t CurrentShortcutPage() override { return 0; }
    void SetShortcutPage(int32_t) override {}
    bool AutoStoreLearningPoints() override { return false; }
    void AutoEat() override {}
    void RefreshAssistant() override {}
    void RefreshQrPictures() override {}

    bool ItemWindowShown() override { return false; }
    void HideItemWindow() override {}
    bool IsItemWindowItem(uint16_t, uint16_t, uint8_t) override { return false; }
    void ItemWindowWithoutBelt() override {}
    void OpenItemWindow(uint16_t) override {}

    bool InBattle() override { return false; }
    void MarkBattleChanged() override {}
    int32_t BattleMode() override { return -1; }
    bool AttributeWeaponEffect() override { return false; }
    bool ClayFigureEffect() override { return false; }
    void RebuildBattleSkills() override {}
    void ChildRecoverInnerPower(int64_t) override {}
    int32_t CreatedArtWeaponNature() override { return -1; }

    bool DropLocked() override { return false; }
    bool ContestRunning() override { return false; }
    void CopyAutoWorkToStage(const Tzor_Role&, bool) override {}

    bool RefuseActivatedItem(uint16_t, uint16_t, uint8_t) override { return false; }
    std::vector<std::pair<uint16_t, uint8_t>> ContestRows() override { return {}; }
    std::string SkillName(int32_t) override { return {}; }
    void RebuildSkillLists() override {}

    bool HungerGuard() override { return false; }
    bool ThirstGuard() override { return false; }
    void SumWorkBonuses(int32_t) override {}
    int32_t AdvancedWorkState() override { return 0; }
    void SetAdvancedWorkState(int32_t) override {}
    bool TakePillSlot(uint16_t, uint16_t, uint8_t) override { return false; }
    bool PillRowBusy(int32_t) override { return false; }
    bool DefencePillBusy(int32_t) override { return false; }
    void StorePillRow(int32_t, uint16_t, uint16_t, uint8_t, uint32_t) override {}

    int32_t PointerPickedEntry() override { return 255; }
    void SetPointerPickedEntry(int32_t) override {}
    void CancelPointerAction() override {}
    int32_t PointerMode() override { return 0; }
    void SetPointerMode(int32_t) override {}
    void LoadToolCursors(uint16_t) override {}
    void LoadCombineCursors(uint16_t) override {}
    void ShowStudyPointer() override {}
    void ArmPickTarget(std::function<void()>) override {}
    void ArmTerrainWorkPick() override {}
    void PickHealTarget(std::function<void(int32_t)>) override {}
    void PickMarriageTarget() override {}
    std::pair<int32_t, int32_t> PointerMapPoint() override { return {0, 0}; }
    bool PointerOverWorldObject() override { return false; }
    uint16_t NpcKindUnderPointer() override { return 0; }

    int32_t FarmPlotAt(int32_t, int32_t) override { return 0; }
    bool FarmPlotSeeded(int32_t) override { return false; }
    bool InWorkRange(int32_t, int32_t, uint16_t) override { return false; }
    bool OnBoat() override { return false; }
    bool TryWorkAt(int32_t, int32_t, uint8_t, uint16_t, uint16_t) override { return false; }
    std::optional<std::pair<int32_t, uint32_t>> CurrentWorkArea() override { return std::nullopt; }
    void SetWorkAreaKind(int32_t) override {}
    void SetWorkPickMode(bool) override {}
    bool InCombineRange(int32_t, int32_t) override { return false; }
    void OpenComposeWindow(uint16_t, bool) override {}

    void SendUseRequest(uint16_t, uint16_t, uint8_t, uint8_t, int32_t) override {}
    void SendDrop(uint16_t, uint16_t, uint8_t, uint16_t, uint16_t) override {}
    void SendEquip(uint8_t, uint16_t, uint16_t, uint8_t) override {}
    void SendUnequip(uint8_t) override {}
    void SendStudy(uint16_t, uint16_t, uint8_t) override {}
    void SendSelectMartialArt(uint8_t, uint16_t) override {}
    void SendInnerForce(uint8_t, int32_t) override {}
    void SendBeltRequest(uint8_t, uint16_t, uint16_t, uint8_t) override {}
    void SendContestRequest(uint8_t, uint16_t) override {}
    void SendWorkRequest(uint8_t, uint8_t, uint8_t, uint8_t, uint16_t, uint16_t, int32_t) override {}
    void SendWeddingRequest(std::string_view) override {}
};
