/*
 * Lets a test script what a role asks of its surroundings and record what it sends out. Tzor_Role
 * keeps one installed host; while this object is in place, calls made through it land in the
 * overrides here, which run the test's callback or pass the same arguments to NullRoleHost. The
 * pill methods are the exception: they have no callback and work on the Tmirv_HighLevelSkill
 * object that find returns. Callbacks are looked up on each call, so they can be set or replaced
 * at any time during the test.
 */
#pragma once
// The role's host for tests: every method runs its member of the same name (lower-case first letter)
// when a test set it, and answers as NullRoleHost otherwise; the questions about the scene and the own
// map character are answered by the scene objects the test made, as the client's host answers them. Made, it is the installed host; destroyed,
// the host installed before it is back.
//
//     ScriptedRoleHost host;
//     host.battleMode = [] { return 1; };
#include <functional>
#include <utility>

#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "player/role_host.h"
#include "player/zor_role.h"
#include "world/role_scene.h"

// SceneRoleAnswers sits between this class and NullRoleHost. The fallbacks below name NullRoleHost
// outright, which would pass over an override of the same method in SceneRoleAnswers, so a
// question meant to be answered from the scene must not get an override here.
class ScriptedRoleHost final : public SceneRoleAnswers<NullRoleHost> {
public:
    // before_ has to be filled before InstallHost runs; afterwards InstalledHost would return this
    // object and the earlier host would be lost.
    ScriptedRoleHost() : before_(Tzor_Role::InstalledHost()) { Tzor_Role::InstallHost(this); }
    // Restores only while this host is still the installed one, so a host that was installed later
    // and is still in use is not pushed out. The body runs before the members are destroyed, so
    // the callbacks still exist until the host is out of place.
    ~ScriptedRoleHost() override {
        if (Tzor_Role::InstalledHost() == this) Tzor_Role::InstallHost(before_);
    }
    // Two objects with the same before_ would both claim the right to restore it, and a copy would
    // not be the address that was installed.
    ScriptedRoleHost(const ScriptedRoleHost&) = delete;
    ScriptedRoleHost& operator=(const ScriptedRoleHost&) = delete;

    // Hands out a pointer, so the vector has to live outside the callback, for example as a local
    // of the test that the lambda captures by reference. A vector local to the lambda would be
    // gone before the caller reads it.
    std::function<std::vector<uint8_t>*()> savedShortcuts;
    std::function<int32_t()> currentShortcutPage;
    std::function<void(int32_t)> setShortcutPage;
    std::function<bool()> autoStoreLearningPoints;
    std::function<void()> autoEat;
    std::function<bool()> itemWindowShown;
    std::function<void()> hideItemWindow;
    // Item callbacks mostly take item, value and uses in this order. The first two are both
    // uint16_t, so a lambda that names them the other way round still compiles and sees them
    // swapped.
    std::function<bool(uint16_t, uint16_t, uint8_t)> isItemWindowItem;
    std::function<void()> itemWindowWithoutBelt;
    std::function<void(uint16_t)> openItemWindow;
    std::function<bool()> inBattle;
    std::function<void()> markBattleChanged;
    std::function<int32_t()> battleMode;
    std::function<bool()> attributeWeaponEffect;
    std::function<bool()> clayFigureEffect;
    std::function<void()> rebuildBattleSkills;
    std::function<int32_t()> createdArtWeaponNature;
    std::function<bool()> dropLocked;
    std::function<bool()> contestRunning;
    // The role arrives by reference; a lambda that checks it after the call should copy the fields
    // it needs.
    std::function<void(const Tzor_Role&, bool)> copyAutoWorkToStage;
    std::function<bool(uint16_t, uint16_t, uint8_t)> refuseActivatedItem;
    // The list is returned by value, so the test may build it afresh on each call and let it
    // change between calls.
    std::function<std::vector<std::pair<uint16_t, uint8_t>>()> contestRows;
    std::function<std::string(int32_t)> skillName;
    std::function<void()> rebuildSkillLists;
    std::function<bool()> hungerGuard;
    std::function<bool()> thirstGuard;
    std::function<void(int32_t)> sumWorkBonuses;
    std::function<int32_t()> advancedWorkState;
    std::function<void(int32_t)> setAdvancedWorkState;
    std::function<bool(uint16_t, uint16_t, uint8_t)> takePillSlot;
    std::function<int32_t()> pointerPickedEntry;
    std::function<void(int32_t)> setPointerPickedEntry;
    std::function<void()> cancelPointerAction;
    std::function<int32_t()> pointerMode;
    std::function<void(int32_t)> setPointerMode;
    std::function<void(uint16_t)> loadToolCursors;
    std::function<void(uint16_t)> loadCombineCursors;
    std::function<void()> showStudyPointer;
    // The test receives the click action itself. It can run the action at once, keep it and run it
    // later to play a delayed click, or drop it to leave the target unclicked.
    std::function<void(std::function<void()>)> armPickTarget;
    // The argument is the continuation that wants the chosen id. A callback that runs picked(42)
    // plays a target with id 42 chosen on the spot; one that stores picked can answer later or not
    // at all.
    std::function<void(std::function<void(int32_t id)>)> pickHealTarget;
    std::function<void()> pickMarriageTarget;
    std::function<std::pair<int32_t, int32_t>()> pointerMapPoint;
    std::function<bool()> pointerOverWorldObject;
    std::function<uint16_t()> npcKindUnderPointer;
    // Unlike the other map questions that take x and y, this one answers with a number, and that
    // number is what farmPlotSeeded takes as its plot.
    std::function<int32_t(int32_t, int32_t)> farmPlotAt;
    std::function<bool(int32_t)> farmPlotSeeded;
    std::function<bool(int32_t, int32_t, uint16_t)> inWorkRange;
    std::function<bool()> onBoat;
    // The order here is x, y, uses, value, tool: uses comes before value, the reverse of the item
    // callbacks above.
    std::function<bool(int32_t, int32_t, uint8_t, uint16_t, uint16_t)> tryWorkAt;
    // An empty optional is an answer of its own. A test that wants no work area, whatever
    // NullRoleHost says, sets a callback that returns std::nullopt; leaving the member unset asks
    // NullRoleHost instead.
    std::function<std::optional<std::pair<int32_t, uint32_t>>()> currentWorkArea;
    std::function<void(int32_t)> setWorkAreaKind;
    std::function<bool(int32_t, int32_t)> inCombineRange;
    std::function<void(uint16_t, bool)> openComposeWindow;
    // After item, value and uses come count and target. Uses and count are both uint8_t, so only
    // their position tells them apart.
    std::function<void(uint16_t, uint16_t, uint8_t, uint8_t, int32_t)> sendUseRequest;
    std::function<void(uint16_t, uint16_t, uint8_t, uint16_t, uint16_t)> sendDrop;
    // The slot comes first and the item's three numbers follow; sendUnequip takes the slot alone.
    std::function<void(uint8_t, uint16_t, uint16_t, uint8_t)> sendEquip;
    std::function<void(uint8_t)> sendUnequip;
    std::function<void(uint16_t, uint16_t, uint8_t)> sendStudy;
    std::function<void(uint8_t, uint16_t)> sendSelectMartialArt;
    std::function<void(uint8_t, int32_t)> sendInnerForce;
    // The sub code leads, then the same item, value and uses as in the item callbacks.
    std::function<void(uint8_t, uint16_t, uint16_t, uint8_t)> sendBeltRequest;
    std::function<void(uint8_t, uint16_t)> sendContestRequest;
    // The order is action, mode, area, uses, value, item, target. The four leading bytes share one
    // type, and value precedes item here, so a lambda written from the order of sendUseRequest
    // would compile and record the two swapped.
    std::function<void(uint8_t, uint8_t, uint8_t, uint8_t, uint16_t, uint16_t, int32_t)> sendWorkRequest;
    // The view does not own its characters. A test that keeps the payload for a later check should
    // store it as a std::string inside the callback.
    std::function<void(std::string_view)> sendWeddingRequest;

    // Returns the test's own storage, so what the caller writes through the pointer can be seen in
    // the test's vector.
    std::vector<uint8_t>* SavedShortcuts() override {
        return savedShortcuts ? savedShortcuts() : NullRoleHost::SavedShortcuts();
    }
    int32_t CurrentShortcutPage() override {
        return currentShortcutPage ? currentShortcutPage() : NullRoleHost::CurrentShortcutPage();
    }
    // Both branches of the conditional are void expressions, which C++ allows to be returned from
    // a void function. That keeps these methods in the same shape as the ones with a value, and an
    // unset callback still reaches NullRoleHost.
    void SetShortcutPage(int32_t page) override {
        return setShortcutPage ? setShortcutPage(page) : NullRoleHost::SetShortcutPage(page);
    }
    bool AutoStoreLearningPoints() override {
        return autoStoreLearningPoints ? autoStoreLearningPoints() : NullRoleHost::AutoStoreLearningPoints();
    }
    void AutoEat() override { return autoEat ? autoEat() : NullRoleHost::AutoEat(); }
    bool ItemWindowShown() override {
        return itemWindowShown ? itemWindowShown() : NullRoleHost::ItemWindowShown();
    }
    void HideItemWindow() override {
        return hideItemWindow ? hideItemWindow() : NullRoleHost::HideItemWindow();
    }
    bool IsItemWindowItem(uint16_t item, uint16_t value, uint8_t uses) override {
        return isItemWindowItem ? isItemWindowItem(item, value, uses)
                                : NullRoleHost::IsItemWindowItem(item, value, uses);
    }
    void ItemWindowWithoutBelt() override {
        return itemWindowWithoutBelt ? itemWindowWithoutBelt() : NullRoleHost::ItemWindowWithoutBelt();
    }
    void OpenItemWindow(uint16_t item) override {
        return openItemWindow ? openItemWindow(item) : NullRoleHost::OpenItemWindow(item);
    }
    bool InBattle() override { return inBattle ? inBattle() : NullRoleHost::InBattle(); }
    void MarkBattleChanged() override {
        return markBattleChanged ? markBattleChanged() : NullRoleHost::MarkBattleChanged();
    }
    int32_t BattleMode() override { return battleMode ? battleMode() : NullRoleHost::BattleMode(); }
    bool AttributeWeaponEffect() override {
        return attributeWeaponEffect ? attributeWeaponEffect() : NullRoleHost::AttributeWeaponEffect();
    }
    bool ClayFigureEffect() override {
        return clayFigureEffect ? clayFigureEffect() : NullRoleHost::ClayFigureEffect();
    }
    void RebuildBattleSkills() override {
        return rebuildBattleSkills ? rebuildBattleSkills() : NullRoleHost::RebuildBattleSkills();
    }
    int32_t CreatedArtWeaponNature() override {
        return createdArtWeaponNature ? createdArtWeaponNature() : NullRoleHost::CreatedArtWeaponNature();
    }
    bool DropLocked() override { return dropLocked ? dropLocked() : NullRoleHost::DropLocked(); }
    bool ContestRunning() override {
        return contestRunning ? contestRunning() : NullRoleHost::ContestRunning();
    }
    // The role is passed on as the same object, without a copy, so the callback can compare its
    // address with that of the role under test.
    void CopyAutoWorkToStage(const Tzor_Role& role, bool clear) override {
        return copyAutoWorkToStage ? copyAutoWorkToStage(role, clear)
                                   : NullRoleHost::CopyAutoWorkToStage(role, clear);
    }
    bool RefuseActivatedItem(uint16_t item, uint16_t value, uint8_t uses) override {
        return refuseActivatedItem ? refuseActivatedItem(item, value, uses)
                                   : NullRoleHost::RefuseActivatedItem(item, value, uses);
    }
    std::vector<std::pair<uint16_t, uint8_t>> ContestRows() override {
        return contestRows ? contestRows() : NullRoleHost::ContestRows();
    }
    std::string SkillName(int32_t code) override {
        return skillName ? skillName(code) : NullRoleHost::SkillName(code);
    }
    void RebuildSkillLists() override {
        return rebuildSkillLists ? rebuildSkillLists() : NullRoleHost::RebuildSkillLists();
    }
    bool HungerGuard() override { return hungerGuard ? hungerGuard() : NullRoleHost::HungerGuard(); }
    bool ThirstGuard() override { return thirstGuard ? thirstGuard() : NullRoleHost::ThirstGuard(); }
    // The number is handed on unchanged, so the callback sees exactly what the role passed.
    void SumWorkBonuses(int32_t afterUnequip) override {
        return sumWorkBonuses ? sumWorkBonuses(afterUnequip) : NullRoleHost::SumWorkBonuses(afterUnequip);
    }
    int32_t AdvancedWorkState() override {
        return advancedWorkState ? advancedWorkState() : NullRoleHost::AdvancedWorkState();
    }
    void SetAdvancedWorkState(int32_t state) override {
        return setAdvancedWorkState ? setAdvancedWorkState(state) : NullRoleHost::SetAdvancedWorkState(state);
    }
    bool TakePillSlot(uint16_t item, uint16_t value, uint8_t uses) override {
        return takePillSlot ? takePillSlot(item, value, uses) : NullRoleHost::TakePillSlot(item, value, uses);
    }
    // The pill rows are those of the advanced-skill state when the test made one, as the client's host
    // keeps them.
    bool PillRowBusy(int32_t row) override {
        // Looked up on each call and not kept, so the test may make the skills object after this
        // host. Without one the row counts as free.
        const auto* skills = find<Tmirv_HighLevelSkill>();
        return skills && skills->PillRowBusy(row);
    }
    // Takes an index of its own and asks a separate question from PillRowBusy; without a skills
    // object the answer is again false.
    bool DefencePillBusy(int32_t index) override {
        const auto* skills = find<Tmirv_HighLevelSkill>();
        return skills && skills->DefencePillBusy(index);
    }
    // Without a skills object the pill is dropped silently, and PillRowBusy goes on answering
    // false for that row. A test that checks stored pills has to make the object first.
    void StorePillRow(int32_t row, uint16_t item, uint16_t value, uint8_t uses, uint32_t start) override {
        if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->StorePillRow(row, item, value, uses, start);
    }
    int32_t PointerPickedEntry() override {
        return pointerPickedEntry ? pointerPickedEntry() : NullRoleHost::PointerPickedEntry();
    }
    void SetPointerPickedEntry(int32_t entry) override {
        return setPointerPickedEntry ? setPointerPickedEntry(entry)
                                     : NullRoleHost::SetPointerPickedEntry(entry);
    }
    void CancelPointerAction() override {
        return cancelPointerAction ? cancelPointerAction() : NullRoleHost::CancelPointerAction();
    }
    int32_t PointerMode() override { return pointerMode ? pointerMode() : NullRoleHost::PointerMode(); }
    void SetPointerMode(int32_t mode) override {
        return setPointerMode ? setPointerMode(mode) : NullRoleHost::SetPointerMode(mode);
    }
    void LoadToolCursors(uint16_t tool) override {
        return loadToolCursors ? loadToolCursors(tool) : NullRoleHost::LoadToolCursors(tool);
    }
    void LoadCombineCursors(uint16_t item) override {
        return loadCombineCursors ? loadCombineCursors(item) : NullRoleHost::LoadCombineCursors(item);
    }
    void ShowStudyPointer() override {
        return showStudyPointer ? showStudyPointer() : NullRoleHost::ShowStudyPointer();
    }
    // std::move stands in both branches, but only the chosen one is evaluated, so the action is
    // moved once. It must not be used after this statement.
    void ArmPickTarget(std::function<void()> onClick) override {
        return armPickTarget ? armPickTarget(std::move(onClick))
                             : NullRoleHost::ArmPickTarget(std::move(onClick));
    }
    // Moved on like the click action above. Whoever receives picked decides whether and when it
    // runs; this method never runs it itself.
    void PickHealTarget(std::function<void(int32_t id)> picked) override {
        return pickHealTarget ? pickHealTarget(std::move(picked))
                              : NullRoleHost::PickHealTarget(std::move(picked));
    }
    void PickMarriageTarget() override {
        return pickMarriageTarget ? pickMarriageTarget() : NullRoleHost::PickMarriageTarget();
    }
    std::pair<int32_t, int32_t> PointerMapPoint() override {
        return pointerMapPoint ? pointerMapPoint() : NullRoleHost::PointerMapPoint();
    }
    bool PointerOverWorldObject() override {
        return pointerOverWorldObject ? pointerOverWorldObject() : NullRoleHost::PointerOverWorldObject();
    }
    uint16_t NpcKindUnderPointer() override {
        return npcKindUnderPointer ? npcKindUnderPointer() : NullRoleHost::NpcKindUnderPointer();
    }
    int32_t FarmPlotAt(int32_t x, int32_t y) override {
        return farmPlotAt ? farmPlotAt(x, y) : NullRoleHost::FarmPlotAt(x, y);
    }
    bool FarmPlotSeeded(int32_t plot) override {
        return farmPlotSeeded ? farmPlotSeeded(plot) : NullRoleHost::FarmPlotSeeded(plot);
    }
    bool InWorkRange(int32_t x, int32_t y, uint16_t tool) override {
        return inWorkRange ? inWorkRange(x, y, tool) : NullRoleHost::InWorkRange(x, y, tool);
    }
    bool OnBoat() override { return onBoat ? onBoat() : NullRoleHost::OnBoat(); }
    // Passes the arguments on in their own order, uses before value, and returns the callback's
    // verdict as it is.
    bool TryWorkAt(int32_t x, int32_t y, uint8_t uses, uint16_t value, uint16_t tool) override {
        return tryWorkAt ? tryWorkAt(x, y, uses, value, tool)
                         : NullRoleHost::TryWorkAt(x, y, uses, value, tool);
    }
    // Tests whether the callback is set, not whether its answer holds a value: an empty optional
    // from the callback is returned as it is and does not lead to NullRoleHost.
    std::optional<std::pair<int32_t, uint32_t>> CurrentWorkArea() override {
        return currentWorkArea ? currentWorkArea() : NullRoleHost::CurrentWorkArea();
    }
    void SetWorkAreaKind(int32_t kind) override {
        return setWorkAreaKind ? setWorkAreaKind(kind) : NullRoleHost::SetWorkAreaKind(kind);
    }
    bool InCombineRange(int32_t x, int32_t y) override {
        return inCombineRange ? inCombineRange(x, y) : NullRoleHost::InCombineRange(x, y);
    }
    // Both arguments go to one callback, so a test tells the two kinds of window apart by the
    // flag.
    void OpenComposeWindow(uint16_t category, bool categoryWindow) override {
        return openComposeWindow ? openComposeWindow(category, categoryWindow)
                                 : NullRoleHost::OpenComposeWindow(category, categoryWindow);
    }
    // The Send methods hand over the separate fields, before this class builds any message from
    // them. A test therefore compares plain numbers and needs no packet layout.
    void SendUseRequest(uint16_t item, uint16_t value, uint8_t uses, uint8_t count, int32_t target) override {
        return sendUseRequest ? sendUseRequest(item, value, uses, count, target)
                              : NullRoleHost::SendUseRequest(item, value, uses, count, target);
    }
    void SendDrop(uint16_t item, uint16_t value, uint8_t uses, uint16_t x, uint16_t y) override {
        return sendDrop ? sendDrop(item, value, uses, x, y) : NullRoleHost::SendDrop(item, value, uses, x, y);
    }
    void SendEquip(uint8_t slot, uint16_t item, uint16_t value, uint8_t uses) override {
        return sendEquip ? sendEquip(slot, item, value, uses)
                         : NullRoleHost::SendEquip(slot, item, value, uses);
    }
    // Carries only the slot, so a test that wants to know which item came off has to look at the
    // role.
    void SendUnequip(uint8_t slot) override {
        return sendUnequip ? sendUnequip(slot) : NullRoleHost::SendUnequip(slot);
    }
    void SendStudy(uint16_t item, uint16_t value, uint8_t uses) override {
        return sendStudy ? sendStudy(item, value, uses) : NullRoleHost::SendStudy(item, value, uses);
    }
    void SendSelectMartialArt(uint8_t slot, uint16_t skill) override {
        return sendSelectMartialArt ? sendSelectMartialArt(slot, skill)
                                    : NullRoleHost::SendSelectMartialArt(slot, skill);
    }
    void SendInnerForce(uint8_t code, int32_t targetId) override {
        return sendInnerForce ? sendInnerForce(code, targetId) : NullRoleHost::SendInnerForce(code, targetId);
    }
    void SendBeltRequest(uint8_t subCode, uint16_t item, uint16_t value, uint8_t uses) override {
        return sendBeltRequest ? sendBeltRequest(subCode, item, value, uses)
                               : NullRoleHost::SendBeltRequest(subCode, item, value, uses);
    }
    void SendContestRequest(uint8_t subCode, uint16_t sect) override {
        return sendContestRequest ? sendContestRequest(subCode, sect)
                                  : NullRoleHost::SendContestRequest(subCode, sect);
    }
    // Seven numbers of three widths, where a swapped pair would convert without an error; keep
    // this call, the member's signature and the fallback in the same order.
    void SendWorkRequest(uint8_t action, uint8_t mode, uint8_t area, uint8_t uses, uint16_t value,
                         uint16_t item, int32_t target) override {
        return sendWorkRequest ? sendWorkRequest(action, mode, area, uses, value, item, target)
                               : NullRoleHost::SendWorkRequest(action, mode, area, uses, value, item, target);
    }
    // Passes the view on without copying, so it stays valid only as long as the caller's
    // characters do.
    void SendWeddingRequest(std::string_view payload) override {
        return sendWeddingRequest ? sendWeddingRequest(payload) : NullRoleHost::SendWeddingRequest(payload);
    }

private:
    // Not owned. It is handed back to InstallHost by the destructor, so that host has to outlive
    // this one if this one is still installed at its end.
    RoleHost* before_;
};
