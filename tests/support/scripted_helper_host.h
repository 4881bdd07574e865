/*
 * Stands in for the stage helpers' host during a test by forwarding calls to callbacks the test
 * may assign. A call enters through a virtual override, which looks at its std::function at that
 * moment, so a test can set, swap or clear a callback between calls. With an empty callback, the
 * methods that return a value ask NullHelperHost, while those that return nothing go through Run
 * and do nothing. The installed host lives in one shared slot, so nested hosts have to be
 * destroyed in the reverse order of their making.
 */
#pragma once
// The shared stage helpers' host for tests: each method runs its std::function when a test sets it and
// otherwise answers as the NullHelperHost does. Made, it installs itself; destroyed, it puts back the
// host that was installed before.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "handlers/helper_host.h"

class ScriptedHelperHost : public NullHelperHost {
public:
    // previous_ is read in the initialiser list, before the body installs this object. Read
    // afterwards it would hold this very host, and the destructor would leave a destroyed object
    // installed.
    ScriptedHelperHost() : previous_(HelperHostSlot().Installed()) { HelperHostSlot().Install(this); }
    // Writes previous_ back whatever is installed at that moment. With A made first and B second,
    // B puts A back and then A puts back the host before it; in the other order B would reinstall
    // A after its end.
    ~ScriptedHelperHost() override { HelperHostSlot().Install(previous_); }
    // A copy would never have installed itself, yet its destructor would still write to the slot.
    ScriptedHelperHost(const ScriptedHelperHost&) = delete;
    ScriptedHelperHost& operator=(const ScriptedHelperHost&) = delete;

    std::function<void()> hideBattleWindows;
    std::function<bool()> salesWindowOpen;
    std::function<void()> closeSalesWindow;
    std::function<bool()> shortNames, handedOver, serverListReadable;
    std::function<int32_t()> shortcutPage;
    std::function<void()> saveShortcutPage;
    std::function<void(int32_t page)> loadShortcutPage;
    std::function<void()> stopAdvancedWork, closeBattleBlockedWindows;
    std::function<int32_t()> serverNumber;
    std::function<bool(const std::string& name)> isValidNameText;
    std::function<bool()> simplifiedDisplay, busyWindowOpen;
    std::function<void()> setPracticeBattle, clearPendingInvitation;
    std::function<bool()> autoSupplyOn;
    std::function<void(uint16_t item)> checkEquippedWeapon;
    std::function<bool(int32_t kind)> startAutoWorkCycle;
    std::function<void()> stopAutoWork;
    std::function<std::pair<uint8_t, uint16_t>()> stageAutoWork;
    std::function<std::string()> commandTargetName;
    std::function<void()> rebuildSkillLists, clearFactionPending, clearSectStanding;
    std::function<ActivitySources()> activitySources;
    std::function<void()> markPractising;

    // Run does not fall back on NullHelperHost, so an unset callback here means no effect at all.
    void HideBattleWindows() override { Run(hideBattleWindows); }
    // Calling an empty std::function throws std::bad_function_call, so the callback is tested
    // before it is called.
    bool SalesWindowOpen() override { return salesWindowOpen ? salesWindowOpen() : NullHelperHost::SalesWindowOpen(); }
    void CloseSalesWindow() override { Run(closeSalesWindow); }
    bool ShortNames() override { return shortNames ? shortNames() : NullHelperHost::ShortNames(); }
    bool HandedOver() override { return handedOver ? handedOver() : NullHelperHost::HandedOver(); }
    bool ServerListReadable() override {
        return serverListReadable ? serverListReadable() : NullHelperHost::ServerListReadable();
    }
    int32_t ShortcutPage() override { return shortcutPage ? shortcutPage() : NullHelperHost::ShortcutPage(); }
    void SaveShortcutPage() override { Run(saveShortcutPage); }
    void LoadShortcutPage(int32_t page) override { Run(loadShortcutPage, page); }
    void StopAdvancedWork() override { Run(stopAdvancedWork); }
    void CloseBattleBlockedWindows() override { Run(closeBattleBlockedWindows); }
    int32_t ServerNumber() override { return serverNumber ? serverNumber() : NullHelperHost::ServerNumber(); }
    bool IsValidNameText(const std::string& name) override {
        return isValidNameText ? isValidNameText(name) : NullHelperHost::IsValidNameText(name);
    }
    bool SimplifiedDisplay() override {
        return simplifiedDisplay ? simplifiedDisplay() : NullHelperHost::SimplifiedDisplay();
    }
    bool BusyWindowOpen() override { return busyWindowOpen ? busyWindowOpen() : NullHelperHost::BusyWindowOpen(); }
    void SetPracticeBattle() override { Run(setPracticeBattle); }
    void ClearPendingInvitation() override { Run(clearPendingInvitation); }
    bool AutoSupplyOn() override { return autoSupplyOn ? autoSupplyOn() : NullHelperHost::AutoSupplyOn(); }
    void CheckEquippedWeapon(uint16_t item) override { Run(checkEquippedWeapon, item); }
    bool StartAutoWorkCycle(int32_t kind) override {
        return startAutoWorkCycle ? startAutoWorkCycle(kind) : NullHelperHost::StartAutoWorkCycle(kind);
    }
    void StopAutoWork() override { Run(stopAutoWork); }
    std::pair<uint8_t, uint16_t> StageAutoWork() override {
        return stageAutoWork ? stageAutoWork() : NullHelperHost::StageAutoWork();
    }
    std::string CommandTargetName() override {
        return commandTargetName ? commandTargetName() : NullHelperHost::CommandTargetName();
    }
    void RebuildSkillLists() override { Run(rebuildSkillLists); }
    void ClearFactionPending() override { Run(clearFactionPending); }
    void ClearSectStanding() override { Run(clearSectStanding); }
    // The callback's name lacks the method's Gather. What it returns is the whole answer; nothing
    // from NullHelperHost is merged in.
    ActivitySources GatherActivitySources() override {
        return activitySources ? activitySources() : NullHelperHost::GatherActivitySources();
    }
    void MarkPractising() override { Run(markPractising); }

private:
    // Drops the callback's result, so it suits only the methods that return nothing.
    template <class F, class... A> static void Run(const F& f, A&&... a) {
        if (f) f(std::forward<A>(a)...);
    }

    // Not owned: the host that was installed before has to outlive this one, since the destructor
    // hands it back to the slot.
    HelperHost* previous_;
};
