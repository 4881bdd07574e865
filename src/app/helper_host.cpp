#include "app/helper_host.h"
#include "crafts/advanced_activity.h"
#include "app/world_map_wiring.h"  // the jail list and face-change window a battle hides
#include "account/topup_forms.h"  // the server number

#include <cstdio>
#include <string>

#include "base/global.h"
#include "base/hook.h"
#include "base/server_list.h"
#include "account/zor_textinput.h"
#include "app/main_form.h"
#include "app/arts_panel_wiring.h"  // the martial-arts panel
#include "app/arts_slots_wiring.h"  // the joint-move invitation's answer
#include "app/shop_bank_wiring.h"  // the NPC shop and recipe windows keep the player busy
#include "artwin/dask_drillwugon.h"
#include "artwin/dask_studywugon.h"
#include "hud/zor_commandform.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_cursor.h"
#include "world/vosk_draw.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "handlers/helper_host.h"
#include "handlers/helpers.h"
#include "hud/zor_controlform.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "platform/files.h"
#include "pets/windows/fyx_mercenaryform.h"  // --- mercenary window ---
#include "hud/fyx_airlight.h"    // --- sky-lantern window ---
#include "hud/fyx_giveflower.h"  // --- flower window ---
#include "events/cross_server_windows.h"  // --- cross-server windows ---
#include "trade/windows/auction_house.h"
#include "events/windows/rald_pop5.h"     // --- conference menu ---
#include "app/hq_menu_wiring.h"       // --- holy beast window ---

namespace {

class AppHelperHost final : public HelperHost {
public:
    void SetForm(TForm1* form) { form_ = form; }
    // The practice window and the item text input close; the flower, lantern, list, face and mercenary
    // windows of the list are not part of this client yet. On the battle server's link the cross-server
    // camp window and game list close.
    void HideBattleWindows() override {
        if (find<TDask_DrillWugon>()) TDask_DrillWugon::CloseInstance();
        if (auto* input = find<TDask_TextInputForm>()) input->Close();
        if (auto* w = find<Tfyx_MercenaryForm>(); w && w->visible) w->Hide();  // --- mercenary window ---
        HideFlowerWindow();      // --- flower window ---
        HideSkyLanternWindow();  // --- sky-lantern window ---
        // --- cross-server windows ---
        CloseCrossServerWindowsForBattle();
        // --- end of the cross-server windows ---
        HideJailAndFaceWindows();  // --- jail list and face-change window ---
    }
    bool SalesWindowOpen() override { return AuctionHouseOpen(); }
    void CloseSalesWindow() override { CloseAuctionHouse(); }
    // Either of the main window's first two edition flags keeps names to five bytes.
    bool ShortNames() override { return form_ && (form_->edition[0] != 0 || form_->edition[1] != 0); }
    bool HandedOver() override {
        auto* link = find<Tzor_Commute>();
        return link && link->HandOverPending();
    }
    // server.ini lies in the program folder, beside the program's own files.
    bool ServerListReadable() override { return ::ServerListReadable(ProgramRoot()); }
    int32_t ShortcutPage() override {
        auto* panel = find<Tzor_ControlForm>();
        return panel ? panel->shortcutPage : 1;
    }
    void SaveShortcutPage() override {
        if (auto* role = find<Tzor_Role>()) role->SaveShortcutPage();
    }
    void LoadShortcutPage(int32_t page) override {
        if (auto* panel = find<Tzor_ControlForm>(); panel && page >= 1 && page <= panel->shortcutPageCount)
            panel->shortcutPage = page;
    }
    // A battle ends the advanced work under way and the practice timer.
    void StopAdvancedWork() override {
        auto* skills = find<Tmirv_HighLevelSkill>();
        if (!skills) return;
        if (skills->workState == 0 && skills->workObject != 0) skills->StopRunningWork();
        skills->practiceStart = 0;
    }
    void CloseBattleBlockedWindows() override {
        CloseConferenceMenu();  // --- conference menu: any mode ---
        CloseHolyBeastWindow();
    }
    int32_t ServerNumber() override { return TopUpServerNumber(); }
    // Every character passes the name-character test (a lead byte without its trail fails).
    bool IsValidNameText(const std::string& name) override {
        auto* stage = find<Tzor_StageCtrl>();
        return stage && stage->IsCleanName(name);
    }
    bool SimplifiedDisplay() override { return IsSimplifiedChinese(false); }
    // The study window, the NPC shop window and the composition recipe window.
    bool BusyWindowOpen() override { return find<TDask_StudyWugon>() || ShopOrRecipeWindowOpen(); }
    void SetPracticeBattle() override { ArtsSetPracticeBattle(); }
    void ClearPendingInvitation() override { ArtsClearPendingInvitation(); }
    // The automatic supply is the porter the advanced-skill controller runs.
    bool AutoSupplyOn() override { return AutoSupplyRunning(); }
    void CheckEquippedWeapon(uint16_t item) override { AskBurstArtForWeapon(item); }
    bool StartAutoWorkCycle(int32_t kind) override {
        auto* role = find<Tzor_Role>();
        return role && role->StartAutoWorkCycle(kind);
    }
    // The role's automatic work ends, the pointer leaves its work mode and the map stops picking work areas.
    void StopAutoWork() override {
        if (auto* role = find<Tzor_Role>()) role->ContinueOrStopAutoWork(false);
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(0);
        if (auto* draw = find<TVosk_Draw>()) draw->workPickMode = false;
    }
    std::pair<uint8_t, uint16_t> StageAutoWork() override {
        const StageHelperState& saved = HelperState();
        return {saved.savedWork.kind, saved.resumeItem};
    }
    // The rating answers the panel's evaluate command, whose target it remembers by name.
    std::string CommandTargetName() override {
        auto* panel = find<Tzor_CommandForm>();
        return panel ? panel->lastEvaluatedName : std::string();
    }
    void RebuildSkillLists() override { RebuildMartialArtsPanel(); }
    void ClearFactionPending() override {
        if (auto* factions = find<Tzor_FactionManager>()) factions->pending = 0;
    }
    // The own directory record leaves the sect: no sect, no sect name, no title within it.
    void ClearSectStanding() override {
        auto* players = find<Tzor_PlayerManager>();
        const auto* role = find<Tzor_Role>();
        if (!players || !role) return;
        if (Tzor_Player* own = players->GetPlayer(players->IndexOfId(role->id))) {
            own->sectId = 0;
            own->SetSectName("");
            own->SetTitle("");
        }
    }
    ActivitySources GatherActivitySources() override { return GatherAdvancedActivitySources(); }
    // The saved practice comes back with the refill on.
    void MarkPractising() override {
        if (auto* w = find<TDask_DrillWugon>()) w->SwitchRefillOn();
    }

private:
    TForm1* form_ = nullptr;
};

AppHelperHost TheAppHelperHost;

}  // namespace

void InstallHelperHost(TForm1* form) {
    TheAppHelperHost.SetForm(form);
    HelperHostSlot().Install(&TheAppHelperHost);
}

void UninstallHelperHost() {
    if (HelperHostSlot().Installed() == &TheAppHelperHost) HelperHostSlot().Install(nullptr);
}
