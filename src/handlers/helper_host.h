#pragma once
// What the shared stage helpers (handlers/helpers.h) need of what lies above the handlers: the windows,
// the pointer, the command panel, the advanced-skill controller and the stage controller. app/
// implements it and installs it at start-up.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "base/hook.h"
#include "world/saved_activity.h"

class HelperHost {
public:
    virtual ~HelperHost() = default;

    // Each window of the player-kill list that exists and is shown is queued for hiding; the practice
    // window, the item text input and (after a hand-over) the cross-server windows close.
    virtual void HideBattleWindows() = 0;
    // The auction sales window: open, and closing it.
    virtual bool SalesWindowOpen() = 0;
    virtual void CloseSalesWindow() = 0;
    // The main window's two name-shortening flags.
    virtual bool ShortNames() = 0;
    // The transport's hand-over flag, and whether the server list file can be read.
    virtual bool HandedOver() = 0;
    virtual bool ServerListReadable() = 0;
    // The shortcut bar of the control panel.
    virtual int32_t ShortcutPage() = 0;
    virtual void SaveShortcutPage() = 0;
    virtual void LoadShortcutPage(int32_t page) = 0;
    // The advanced work and the windows a battle start closes.
    virtual void StopAdvancedWork() = 0;
    virtual void CloseBattleBlockedWindows() = 0;
    // The stage controller's server number (the forbidden words are not tested on 201..400).
    virtual int32_t ServerNumber() = 0;
    virtual bool IsValidNameText(const std::string& name) = 0;
    virtual bool SimplifiedDisplay() = 0;
    virtual bool BusyWindowOpen() = 0;
    // The scene controller's practice-battle flag and the command panel's pending invitation value.
    virtual void SetPracticeBattle() = 0;
    virtual void ClearPendingInvitation() = 0;
    // The advanced-skill controller's automatic-supply switch and the player's work.
    virtual bool AutoSupplyOn() = 0;
    virtual void CheckEquippedWeapon(uint16_t item) = 0;
    // Starts the next automatic cycle (1 materials, 2 tool); false when none started.
    virtual bool StartAutoWorkCycle(int32_t kind) = 0;
    // Automatic work stops: the role's work state, the pointer's mode, the map's work flag and mark.
    virtual void StopAutoWork() = 0;
    // The stage controller's copy of the automatic work as it last started (kept past scene changes,
    // cleared when it stops or the player walks through a door): its kind (0 none) and tool.
    virtual std::pair<uint8_t, uint16_t> StageAutoWork() = 0;
    // The command panel's current target, the skills panel, the faction directory's pending flag and
    // the own sect rank and values.
    virtual std::string CommandTargetName() = 0;
    virtual void RebuildSkillLists() = 0;
    virtual void ClearFactionPending() = 0;
    virtual void ClearSectStanding() = 0;
    // The saved activity's sources, and marking the practice window as practising.
    virtual ActivitySources GatherActivitySources() = 0;
    virtual void MarkPractising() = 0;
};

// The helpers on their own (tests, and before app/ installs the real host): nothing opens or closes,
// a name is judged on the forbidden words alone, texts are taken as simplified Chinese, and every
// other question is answered "no" or "none".
class NullHelperHost : public HelperHost {
public:
    void HideBattleWindows() override {}
    bool SalesWindowOpen() override { return false; }
    void CloseSalesWindow() override {}
    bool ShortNames() override { return false; }
    bool HandedOver() override { return false; }
    bool ServerListReadable() override { return false; }
    int32_t ShortcutPage() override { return 0; }
    void SaveShortcutPage() override {}
    void LoadShortcutPage(int32_t) override {}
    void StopAdvancedWork() override {}
    void CloseBattleBlockedWindows() override {}
    int32_t ServerNumber() override { return 0; }
    bool IsValidNameText(const std::string&) override { return true; }
    bool SimplifiedDisplay() override { return true; }
    bool BusyWindowOpen() override { return false; }
    void SetPracticeBattle() override {}
    void ClearPendingInvitation() override {}
    bool AutoSupplyOn() override { return false; }
    void CheckEquippedWeapon(uint16_t) override {}
    bool StartAutoWorkCycle(int32_t) override { return false; }
    void StopAutoWork() override {}
    std::pair<uint8_t, uint16_t> StageAutoWork() override { return {0, 0}; }
    std::string CommandTargetName() override { return {}; }
    void RebuildSkillLists() override {}
    void ClearFactionPending() override {}
    void ClearSectStanding() override {}
    ActivitySources GatherActivitySources() override { return {}; }
    void MarkPractising() override {}
};

// The installed host ("HelperHost"); until app/ installs one it answers with a NullHelperHost.
HostSlot<HelperHost>& HelperHostSlot();
inline HelperHost& TheHelperHost() { return HelperHostSlot().Get(); }
