/*
 * Replaces the scene controller's surroundings with callbacks, so a test can drive the controller
 * and watch the order of what it triggers. Events go through Run, which ignores an empty callback;
 * questions without arguments go through Ask, which returns a fixed value written at the call. The
 * few methods whose answer also says whether anything was scripted test their callback themselves.
 * Hosts share one slot and restore it without a check, so they have to be destroyed in the reverse
 * order of their making.
 */
#pragma once
// The scene controller's host for tests: each method runs its std::function when a test sets it and
// otherwise answers as the NullSceneHost does. Made, it installs itself; destroyed, it puts back the
// host that was installed before.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "world/scene_host.h"

class ScriptedSceneHost : public NullSceneHost {
public:
    // The earlier host is saved before this one takes the slot; the other way round the destructor
    // would reinstall this object.
    ScriptedSceneHost() : previous_(SceneHostSlot().Installed()) { SceneHostSlot().Install(this); }
    // Restores without looking at who is installed, so a host made later must already be gone.
    ~ScriptedSceneHost() override { SceneHostSlot().Install(previous_); }
    ScriptedSceneHost(const ScriptedSceneHost&) = delete;
    ScriptedSceneHost& operator=(const ScriptedSceneHost&) = delete;

    std::function<void()> particleStep, particleClear;
    // Set: the fallback runs and the controller leaves the wait to it.
    std::function<void()> sceneReadyFallback;
    std::function<bool()> battleExists;
    std::function<void()> quitGame, resetRoute, updateClock, updateDaylight, sendRestFinished;
    // One declaration makes three independent callbacks of the same type; setting one leaves the
    // others empty.
    std::function<int32_t()> ownGroupLeader, pointerMode, pointerToolSubKind;
    std::function<uint32_t()> pointerDuration;
    std::function<bool()> fastPractice, confirmationBoost, battleFullyLit;
    std::function<void()> completeTimedAction, tickTimedAction, autoPractice;
    std::function<void()> runHeadEffect;
    std::function<void(uint8_t)> kindUpdate;
    std::function<void()> advancedSkillTick, furnaceTick;
    std::function<bool()> battleOver;
    std::function<void(bool)> gatheringWork;
    std::function<void()> growFarmPlots;
    // Mind the order: facing stands between x and y. For the call (7, 30, 2, 45) a lambda written
    // as map, x, y, facing would compile and take 2 for y and 45 for facing. sendWalkTo below has
    // facing last.
    std::function<void(uint16_t map, int16_t x, uint8_t facing, uint16_t y)> sendSceneChangeInGroup, requestSceneChange;
    std::function<void(uint8_t)> sendOptionByte, sendSceneState;
    std::function<void(uint16_t x, uint16_t y, uint8_t facing)> sendWalkTo;
    std::function<std::string()> accountName;
    std::function<void(const std::string&)> setMapCaption;
    std::function<void(int32_t)> setPointerPicture;
    std::function<void(uint8_t kind, int32_t map)> loadScene;
    // Returning std::nullopt from the callback gives the same answer as leaving it unset.
    std::function<std::optional<std::pair<int32_t, int32_t>>(uint8_t kind, int32_t map, int32_t x, int32_t y)> freePoint;
    std::function<void(int32_t)> loadEventObjects, reloadNpcs, refreshWeather;
    // Set: the owner table is kept.
    std::function<int32_t(int32_t headquarters)> headquartersOwner;
    std::function<int32_t()> ownOrganisation;
    // drawOverlays gets only the kind, so a test can check when overlays are asked for but not
    // draw on the surface.
    std::function<void(uint8_t)> drawKind, drawOverMap, drawOverlays;
    std::function<void()> effectManagerTick, resetInputState, leaveBattle;
    std::function<bool()> battleModeFive, shipBuildingExists;
    std::function<void(const std::string&)> playSoundEffect;
    std::function<void(int32_t)> applyShichen;
    std::function<void()> applyKe;

    void ParticleStep() override { Run(particleStep); }
    void ParticleClear() override { Run(particleClear); }
    // The result tells the controller whether a fallback was there, not how it went: a set
    // callback returns nothing and the method then answers true.
    bool SceneReadyFallback() override {
        if (!sceneReadyFallback) return false;
        sceneReadyFallback();
        return true;
    }
    // The answer for an unset callback is written here and does not come from NullSceneHost, so a
    // changed default there would not show up in these methods.
    bool BattleExists() override { return Ask(battleExists, false); }
    void QuitGame() override { Run(quitGame); }
    void ResetRoute() override { Run(resetRoute); }
    void UpdateClock() override { Run(updateClock); }
    void UpdateDaylight() override { Run(updateDaylight); }
    void SendRestFinished() override { Run(sendRestFinished); }
    int32_t OwnGroupLeader() override { return Ask(ownGroupLeader, 0); }
    int32_t PointerMode() override { return Ask(pointerMode, 0); }
    int32_t PointerToolSubKind() override { return Ask(pointerToolSubKind, 0); }
    // The u makes Ask deduce an unsigned type. With a plain 0 the callback's uint32_t would pass
    // through int on its way back.
    uint32_t PointerDuration() override { return Ask(pointerDuration, 0u); }
    bool FastPractice() override { return Ask(fastPractice, false); }
    bool ConfirmationBoost() override { return Ask(confirmationBoost, false); }
    void CompleteTimedAction() override { Run(completeTimedAction); }
    void TickTimedAction() override { Run(tickTimedAction); }
    void AutoPractice() override { Run(autoPractice); }
    bool BattleFullyLit() override { return Ask(battleFullyLit, false); }
    void RunHeadEffect() override { Run(runHeadEffect); }
    void KindUpdate(uint8_t kind) override { Run(kindUpdate, kind); }
    void AdvancedSkillTick() override { Run(advancedSkillTick); }
    void FurnaceTick() override { Run(furnaceTick); }
    bool BattleOver() override { return Ask(battleOver, false); }
    void GatheringWork(bool farmPlot) override { Run(gatheringWork, farmPlot); }
    void GrowFarmPlots() override { Run(growFarmPlots); }
    void SendSceneChangeInGroup(uint16_t map, int16_t x, uint8_t facing, uint16_t y) override {
        Run(sendSceneChangeInGroup, map, x, facing, y);
    }
    void RequestSceneChange(uint16_t map, int16_t x, uint8_t facing, uint16_t y) override {
        Run(requestSceneChange, map, x, facing, y);
    }
    void SendOptionByte(uint8_t value) override { Run(sendOptionByte, value); }
    void SendSceneState(uint8_t value) override { Run(sendSceneState, value); }
    void SendWalkTo(uint16_t x, uint16_t y, uint8_t facing) override { Run(sendWalkTo, x, y, facing); }
    // An unset callback gives an empty name.
    std::string AccountName() override { return Ask(accountName, std::string()); }
    void SetMapCaption(const std::string& caption) override { Run(setMapCaption, caption); }
    void SetPointerPicture(int32_t picture) override { Run(setPointerPicture, picture); }
    void LoadScene(uint8_t kind, int32_t map) override { Run(loadScene, kind, map); }
    // Written out because Ask calls its callback without arguments.
    std::optional<std::pair<int32_t, int32_t>> FreePoint(uint8_t kind, int32_t map, int32_t x, int32_t y) override {
        return freePoint ? freePoint(kind, map, x, y) : std::nullopt;
    }
    void LoadEventObjects(int32_t map) override { Run(loadEventObjects, map); }
    void ReloadNpcs(int32_t map) override { Run(reloadNpcs, map); }
    void RefreshWeather(int32_t map) override { Run(refreshWeather, map); }
    // A callback's number is wrapped in the optional whatever it is, so 0 counts as an answer.
    // Only an unset callback gives an empty optional.
    std::optional<int32_t> HeadquartersOwner(int32_t headquarters) override {
        if (!headquartersOwner) return std::nullopt;
        return headquartersOwner(headquarters);
    }
    int32_t OwnOrganisation() override { return Ask(ownOrganisation, 0); }
    void DrawKind(uint8_t kind) override { Run(drawKind, kind); }
    void DrawOverMap(uint8_t kind) override { Run(drawOverMap, kind); }
    // The surface stays unnamed because it is not used; nothing is drawn on it here.
    void DrawOverlays(uint8_t kind, platform::Surface&) override { Run(drawOverlays, kind); }
    void EffectManagerTick() override { Run(effectManagerTick); }
    void ResetInputState() override { Run(resetInputState); }
    void LeaveBattle() override { Run(leaveBattle); }
    bool BattleModeFive() override { return Ask(battleModeFive, false); }
    bool ShipBuildingExists() override { return Ask(shipBuildingExists, false); }
    void PlaySoundEffect(const std::string& name) override { Run(playSoundEffect, name); }
    void ApplyShichen(int32_t shichen) override { Run(applyShichen, shichen); }
    void ApplyKe() override { Run(applyKe); }

private:
    // Testing f first matters, since calling an empty std::function throws. The arguments are
    // forwarded, so a const string reference reaches the callback without a copy made here.
    template <class F, class... A> static void Run(const F& f, A&&... a) {
        if (f) f(std::forward<A>(a)...);
    }
    // The return type is taken from otherwise, not from the callback, so the fallback has to be
    // written in the type the method returns.
    template <class F, class R> static R Ask(const F& f, R otherwise) { return f ? f() : otherwise; }

    // Not owned, and it has to be alive when the destructor installs it again.
    SceneHost* previous_;
};
