#pragma once
// What the scene controller needs of the stage and the windows: the stage controller, the request
// builders, the pointer, the battle and mini-game frames, the map, the event engine and sound all live
// above the controller or are not built here, so app/ implements this interface and installs it at
// start-up. Notices go through the notices service and log lines to the log; neither is asked of here.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "base/hook.h"

class Tzor_Object;
namespace platform {
class Surface;
}

class SceneHost {
public:
    virtual ~SceneHost() = default;

    // The particle system's frame step, and dropping its particles on a scene change.
    virtual void ParticleStep() = 0;
    virtual void ParticleClear() = 0;
    // The stage controller's scene-ready handling, run as if the message had come; false when nobody
    // handles it, and the controller simply stops waiting.
    virtual bool SceneReadyFallback() = 0;
    virtual bool BattleExists() = 0;
    virtual void QuitGame() = 0;
    virtual void ResetRoute() = 0;
    virtual void UpdateClock() = 0;
    virtual void UpdateDaylight() = 0;
    virtual void SendRestFinished() = 0;
    // The own walking group's leader id, 0 when in none.
    virtual int32_t OwnGroupLeader() = 0;

    // The pointer's timed action: its mode's limit passed (finish) or still running (progress).
    virtual int32_t PointerMode() = 0;
    virtual int32_t PointerToolSubKind() = 0;  // mode 22: 2 takes longer
    virtual uint32_t PointerDuration() = 0;    // mode 53: the pointer's own duration
    virtual bool FastPractice() = 0;           // the main window's fast-practice flag
    virtual bool ConfirmationBoost() = 0;      // mode 65 started through the item-use confirmation
    virtual void CompleteTimedAction() = 0;
    virtual void TickTimedAction() = 0;
    virtual void AutoPractice() = 0;
    // Light-mask rules the battle decides: a battle mode that lights the scene fully.
    virtual bool BattleFullyLit() = 0;

    // The event engine: the head effect.
    virtual void RunHeadEffect() = 0;

    // The per-kind update of kinds other than the world ones (battle 2, mini-game 3, ship 5, editors 7
    // and 9, martial-arts creation 11), and the battle frame reporting the battle over (kind 2).
    virtual void KindUpdate(uint8_t kind) = 0;
    // The world update's steps of the slices above the controller: the advanced life skills' tick and
    // the furnace's.
    virtual void AdvancedSkillTick() = 0;
    virtual void FurnaceTick() = 0;
    virtual bool BattleOver() = 0;
    // The gathering-work tick while the own character works (the farm variant on its own plot), and the
    // farm plots' growth on the farm maps.
    virtual void GatheringWork(bool farmPlot) = 0;
    virtual void GrowFarmPlots() = 0;

    // Requests: in-group scene change (93), scene change (8), option byte, scene state, walk.
    virtual void SendSceneChangeInGroup(uint16_t map, int16_t x, uint8_t facing, uint16_t y) = 0;
    virtual void RequestSceneChange(uint16_t map, int16_t x, uint8_t facing, uint16_t y) = 0;
    virtual void SendOptionByte(uint8_t value) = 0;
    virtual void SendSceneState(uint8_t value) = 0;
    virtual void SendWalkTo(uint16_t x, uint16_t y, uint8_t facing) = 0;
    virtual std::string AccountName() = 0;

    // Scene entry: the control panel's caption and the pointer's picture.
    virtual void SetMapCaption(const std::string& caption) = 0;
    virtual void SetPointerPicture(int32_t picture) = 0;
    // Loading the scene of a kind; the free point the kind's terrain gives for a blocked position
    // (nothing when the position is free or no terrain is loaded).
    virtual void LoadScene(uint8_t kind, int32_t map) = 0;
    virtual std::optional<std::pair<int32_t, int32_t>> FreePoint(uint8_t kind, int32_t map, int32_t x, int32_t y) = 0;
    virtual void LoadEventObjects(int32_t map) = 0;
    virtual void ReloadNpcs(int32_t map) = 0;
    virtual void RefreshWeather(int32_t map) = 0;
    // The organisation owning headquarters 1..9; nothing while the owner table is not kept (the access
    // check then waits).
    virtual std::optional<int32_t> HeadquartersOwner(int32_t headquarters) = 0;
    virtual int32_t OwnOrganisation() = 0;

    // Draw passes of the kinds; what the map kinds draw over the map once its weather is drawn.
    virtual void DrawKind(uint8_t kind) = 0;
    virtual void DrawOverMap(uint8_t kind) = 0;
    virtual void DrawOverlays(uint8_t kind, platform::Surface& back) = 0;
    virtual void EffectManagerTick() = 0;
    // Scene-change resets of the window manager's input state, and leaving the battle screen.
    virtual void ResetInputState() = 0;
    virtual void LeaveBattle() = 0;
    // Daylight: a battle of mode 5, the ship-building screen, a sound effect by name; the NPC manager's
    // time-bound NPCs for a new shichen or ke.
    virtual bool BattleModeFive() = 0;
    virtual bool ShipBuildingExists() = 0;
    virtual void PlaySoundEffect(const std::string& name) = 0;
    virtual void ApplyShichen(int32_t shichen) = 0;
    virtual void ApplyKe() = 0;
};

// The controller on its own (tests, and before app/ installs the real host): nothing happens, every
// question is answered "no" or "none".
class NullSceneHost : public SceneHost {
public:
    void ParticleStep() override {}
    void ParticleClear() override {}
    bool SceneReadyFallback() override { return false; }
    bool BattleExists() override { return false; }
    void QuitGame() override {}
    void ResetRoute() override {}
    void UpdateClock() override {}
    void UpdateDaylight() override {}
    void SendRestFinished() override {}
    int32_t OwnGroupLeader() override { return 0; }
    int32_t PointerMode() override { return 0; }
    int32_t PointerToolSubKind() override { return 0; }
    uint32_t PointerDuration() override { return 0; }
    bool FastPractice() override { return false; }
    bool ConfirmationBoost() override { return false; }
    void CompleteTimedAction() override {}
    void TickTimedAction() override {}
    void AutoPractice() override {}
    bool BattleFullyLit() override { return false; }
    void RunHeadEffect() override {}
    void KindUpdate(uint8_t) override {}
    void AdvancedSkillTick() override {}
    void FurnaceTick() override {}
    bool BattleOver() override { return false; }
    void GatheringWork(bool) override {}
    void GrowFarmPlots() override {}
    void SendSceneChangeInGroup(uint16_t, int16_t, uint8_t, uint16_t) override {}
    void RequestSceneChange(uint16_t, int16_t, uint8_t, uint16_t) override {}
    void SendOptionByte(uint8_t) override {}
    void SendSceneState(uint8_t) override {}
    void SendWalkTo(uint16_t, uint16_t, uint8_t) override {}
    std::string AccountName() override { return {}; }
    void SetMapCaption(const std::string&) override {}
    void SetPointerPicture(int32_t) override {}
    void LoadScene(uint8_t, int32_t) override {}
    std::optional<std::pair<int32_t, int32_t>> FreePoint(uint8_t, int32_t, int32_t, int32_t) override {
        return std::nullopt;
    }
    void LoadEventObjects(int32_t) override {}
    void ReloadNpcs(int32_t) override {}
    void RefreshWeather(int32_t) override {}
    std::optional<int32_t> HeadquartersOwner(int32_t) override { return std::nullopt; }
    int32_t OwnOrganisation() override { return 0; }
    void DrawKind(uint8_t) override {}
    void DrawOverMap(uint8_t) override {}
    void DrawOverlays(uint8_t, platform::Surface&) override {}
    void EffectManagerTick() override {}
    void ResetInputState() override {}
    void LeaveBattle() override {}
    bool BattleModeFive() override { return false; }
    bool ShipBuildingExists() override { return false; }
    void PlaySoundEffect(const std::string&) override {}
    void ApplyShichen(int32_t) override {}
    void ApplyKe() override {}
};

// The installed host ("SceneHost"); until app/ installs one it answers with a NullSceneHost.
HostSlot<SceneHost>& SceneHostSlot();
inline SceneHost& TheSceneHost() { return SceneHostSlot().Get(); }
