#include "app/bag_wiring.h"

#include "account/list_fills.h"
#include "app/role_host.h"
#include "app/arts_panel_wiring.h"  // the martial-arts panel
#include "app/system_menu_wiring.h"  // the system menu button
#include "hud/rald_showmap.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "hud/zor_sysbutton.h"
#include "hud/zor_sysform.h"
#include "media/zor_tpu_chin.h"
#include "base/gbk.h"
#include <array>
#include "artwin/zor_infoform.h"
#include "artwin/zor_infoform2.h"
#include "artwin/zor_wugonform.h"
#include "player/item_use_frame.h"
#include "itemwin/zor_itemform.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "hud/shortcut_pages.h"
#include "hud/zor_commandform.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "world/event_services.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_scene.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

#include "ui/zor_cursor.h"

namespace {

Tzor_Editor* BwChatLine() {
    auto* panel = find<Tzor_ControlForm>();
    auto* line = panel && panel->visible ? dynamic_cast<Tzor_Editor*>(panel->chatEditor) : nullptr;
    return line && line->visible ? line : nullptr;
}

// The bag window's reach into the control panel, the maze map and the list window. The quick-action
// window and the give-target pick come with their own windows; until then their rows end logged.
void WireItemWindow() {
    ItemFormHooks& h = Tzor_ItemForm::Hooks();
    h.controlPanelVisible = [] {
        const auto* panel = find<Tzor_ControlForm>();
        return panel && panel->visible;
    };
    h.chatLineActive = [] { return BwChatLine() != nullptr; };
    h.insertChatLink = [](const std::string& code) {
        if (Tzor_Editor* line = BwChatLine()) line->InsertItemLink(code);
    };
    h.focusMazeMap = [] {
        auto* windows = find<Tzor_MenuHandler>();
        auto* map = find<Trald_ShowMap>();
        if (windows && map) windows->SetFocus(map);
    };
    h.openPatchBagList = [] { FillListWindow(255, 121, {}); };
}

template <class W> void BwHide(Tzor_MenuHandler& windows) {
    if (auto* w = find<W>(); w && w->visible) windows.QueueHide(w);
}

// The bag's system button: the bag takes the screen's side, so the other panels there make way. In a
// house design scene the bag stays shut (the design's own item bar is in use), and so it does while
// the command panel does not allow the inventory (an escort agency's consignment under way) or advanced
// work runs.
void BwPressBagButton() {
    if (const auto* scene = find<Tzor_SceneCtrl>(); scene && scene->sceneKind == 9) return;
    if (const auto* commands = find<Tzor_CommandForm>(); commands && commands->inventoryAllowed == 0) return;
    // Nor while advanced work repeats on its own (its tool is in use).
    if (const auto* skills = find<Tmirv_HighLevelSkill>(); skills && skills->autoWork != 0) return;
    // Nor while the own character is in its teleport action.
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* own = men->OwnCharacter(); own && own->action == Tzor_Man::Teleporting) return;
    OpenBagWindow();
    auto* windows = find<Tzor_MenuHandler>();
    if (!windows) return;
    BwHide<Tzor_CommandForm>(*windows);
    BwHide<Tzor_InfoForm>(*windows);
    BwHide<Tzor_InfoForm2>(*windows);
    BwHide<Tzor_SysForm>(*windows);
    BwHide<Tzor_WugonForm>(*windows);
}

// The command panel's system button: the panel takes the focus and the side panels make way.
void BwPressCommandButton() {
    auto* windows = find<Tzor_MenuHandler>();
    auto* panel = find<Tzor_CommandForm>();
    if (!windows || !panel) return;
    BwHide<Tzor_ItemForm>(*windows);
    BwHide<Tzor_InfoForm>(*windows);
    BwHide<Tzor_InfoForm2>(*windows);
    BwHide<Tzor_SysForm>(*windows);
    BwHide<Tzor_WugonForm>(*windows);
    windows->SetFormVisible(panel, true);
    windows->SetFocus(panel);
}

// The gates of a panel button's press, in their order: the quiz while it runs and the shark race's
// menus (buttons 0..3), then the scene: the quiz halls while the role takes the quiz (the slide button
// too; the system menu button stays usable during the quiz), the special scenes with a notice (buttons
// 0..3), and the maps where the whole column is inert.
bool BwSysButtonRefused(int32_t index) {
    const bool panelWindow = index <= 3;
    if (panelWindow && TheEventServices().QuizUnderway()) {
        Tzor_Role::ShowRoleNotice("「智力大挑战活动尚未结束」"_gbk);
        return true;
    }
    if (panelWindow && SharkRaceMenusOpen()) return true;
    const auto* scene = find<Tzor_SceneCtrl>();
    const int32_t map = scene ? scene->sceneNumber : 0;
    const auto* role = find<Tzor_Role>();
    const bool quizHall = map == 1300 || map == 2800 || map == 3300 || map == 8100;
    if (quizHall && index == Tzor_PanelSysButton::SlideButton && role && role->quizEventFlag == 1) {
        Tzor_Role::ShowRoleNotice("「智力大挑战活动尚未结束」"_gbk);
        return true;
    }
    if (panelWindow && ((map >= 1741 && map <= 1743) || map == 6457)) {
        Tzor_Role::ShowRoleNotice("特殊场景不能使用此指令"_gbk);
        return true;
    }
    return map == 17004 || (map >= 17011 && map <= 17090);
}

// The panel's system buttons by index; the others' windows come with their own panels.
void BwPressSysButton(int32_t index) {
    if (BwSysButtonRefused(index)) return;
    if (index == 0) {  // the martial-arts panel (arts_panel_wiring)
        PressMartialArtsButton();
    } else if (index == 2) {
        BwPressBagButton();
    } else if (index == 3) {
        BwPressCommandButton();
    } else if (index == Tzor_PanelSysButton::SlideButton) {
        if (auto* panel = find<Tzor_ControlForm>())
            for (Tzor_SysButton& b : panel->sysButtons) b.Toggle();
    } else {
        PressSystemPanelButton(index);  // the character panel (1) and the system menu (4): system_menu_wiring
    }
}

std::array<Tzor_PanelSysButton*, Tzor_PanelSysButton::Count> BwSysButtons{};

}  // namespace

void WireBagWindows() {
    if (auto* bag = find<Tzor_ItemForm>())
        bag->OnItemRightClick = [](int32_t page, int32_t slot) {
            if (auto* role = find<Tzor_Role>()) Tzor_ItemUse::UseBagItem(*role, page, slot);
        };
}

void BuildSysButtons() {
    auto* panel = find<Tzor_ControlForm>();
    auto* windows = find<Tzor_MenuHandler>();
    if (!panel || !windows) return;
    Tzor_PanelSysButton::Press() = BwPressSysButton;
    // The column stands still, undrawn and unclickable, in battles and on the maps that hide it.
    Tzor_PanelSysButton::Frozen() = [] {
        if (find<TKesh_Fight>()) return true;
        const auto* scene = find<Tzor_SceneCtrl>();
        return scene && scene->sceneNumber >= 17011 && scene->sceneNumber <= 17090;
    };
    const bool simplified = IsSimplifiedChinese(false);
    for (int32_t i = 0; i < Tzor_PanelSysButton::Count; ++i) {
        Tzor_PanelSysButton*& b = BwSysButtons[static_cast<size_t>(i)];
        if (!b) b = new Tzor_PanelSysButton(i, panel->sysButtons[static_cast<size_t>(i)], simplified);
        if (!windows->IsRegistered(b)) windows->AddForm(b);
        windows->SetFormVisible(b, true);
    }
}

void QueueShowSysButtons() {
    auto* windows = find<Tzor_MenuHandler>();
    if (!windows) return;
    for (Tzor_PanelSysButton* b : BwSysButtons)
        if (b && windows->IsRegistered(b)) windows->QueueShow(b);
}

void QueueHideSysButtons() {
    auto* windows = find<Tzor_MenuHandler>();
    if (!windows) return;
    for (Tzor_PanelSysButton* b : BwSysButtons)
        if (b && windows->IsRegistered(b)) windows->QueueHide(b);
}

void FreeSysButtons() {
    auto* windows = find<Tzor_MenuHandler>();
    for (Tzor_PanelSysButton*& b : BwSysButtons) {
        if (b && windows && windows->IsRegistered(b)) windows->RemoveForm(b);
        delete b;
        b = nullptr;
    }
    Tzor_PanelSysButton::Press() = nullptr;
    Tzor_PanelSysButton::Frozen() = nullptr;
}

void OpenBagWindow() {
    if (auto* bag = find<Tzor_ItemForm>()) bag->Open();
}

void WireGroundItems() {
    TheGroundItemHooks().beltBagTaken = [] {
        if (auto* bag = find<Tzor_ItemForm>()) {
            bag->background = Painter().FindPic("Nfrm004");
            bag->ArrangeLayout(1);
        }
    };
}

void WireBag() {
    // What the role needs of the windows, the pointer, the battle and the sender.
    InstallRoleHost();
    WireItemWindow();
    WireGroundItems();

    // The shortcut row's command pages and item page live in the options; the channel switch reads the
    // options' hot-key flags of channels 0..7.
    ShortcutPageStore& pages = TheShortcutPageStore();
    pages.commandPages = []() -> CommandPageArray* {
        auto* options = find<Tzor_GameSet>();
        return options ? &options->CommandPages : nullptr;
    };
    pages.commandPageChanged = [](int32_t page) {
        if (auto* options = find<Tzor_GameSet>()) options->CommandPage = static_cast<uint16_t>(page);
    };
    pages.itemPageChanged = [](int32_t page) {
        if (auto* options = find<Tzor_GameSet>()) options->ShortcutPage = static_cast<uint16_t>(page);
    };
}
