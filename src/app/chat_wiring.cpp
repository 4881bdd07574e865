/*
 * Connects the chat windows, the item links, the edit fields and the channel buttons to the
 * settings, the stage controller and the role through shared option and hook objects. WireChat
 * stores plain pointers into Tzor_GameSet, so that object has to outlive the wired period, while
 * the lambdas find their objects anew on each call. UnwireChat puts the shared objects back to
 * their empty state and also undoes the command services that WireChat started.
 */
#include "app/team_battle_wiring.h"
#include "app/chat_wiring.h"

#include "app/command_wiring.h"

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include <algorithm>
#include <climits>
#include <cstdio>

#include "hud/chat_options.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "player/sect_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "media/zor_file.h"
#include "platform/clock.h"
#include "shell/zor_gameset.h"
#include "text/dirtyword.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_dlgbutton.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/game_calendar.h"
#include "world/man_util.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The panel's game-master test.
void WirePanelValues() {
    PanelValues& panel = Tzor_ControlForm::panelValues;
    panel.listedGameMaster = [] {
        // Without a stage controller the answer is false, so nobody counts as a listed game master
        // before one exists.
        const auto* stage = find<Tzor_StageCtrl>();
        return stage && stage->IsListedGmId(0);
    };
}

}  // namespace

bool HasForbiddenWordNow(const std::string& text) { return ChatHasForbiddenWord(text); }

void ChooseTalkTarget(int32_t playerId) { Tzor_NoteForm::ChooseTalkTarget(playerId); }

void WireChat() {
    ChatOptions& o = TheChatOptions();
    // Starts from an empty object, so that pointers from an earlier wiring cannot remain when no
    // Tzor_GameSet is found below.
    o = ChatOptions{};
    if (auto* set = find<Tzor_GameSet>()) {
        // From here on the chat shares the settings' own containers: a change on either side is
        // seen by the other at once. Only the work folder is copied as a value.
        o.blockedIds = &set->BlockList;
        o.friendNames = &set->FriendNames;
        o.friendMarks = &set->FriendGroups;
        o.friendIds = &set->FriendValues;
        o.options = &set->Options;
        o.chatColours = &set->NoteColors;
        o.lastWorldText = &set->LastChatText;
        o.worldRepeatCount = &set->ChatRepeatCount;
        o.workFolder = set->WorkFolder();
    }
    // Has to follow the block above, because an empty DataRoot falls back on the work folder set
    // there.
    o.dataRoot = DataRoot().empty() ? o.workFolder : std::filesystem::path(DataRoot());
    o.ownId = [] {
        auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->ownCharacterId : 0;
    };

    ItemLinkHooks& links = TheItemLinkHooks();
    links.known = [](const chattext::Descriptor& d) {
        const auto* notes = find<Tzor_NoteForm>();
        // A link is known only while the note window stands; without it each descriptor is
        // refused.
        return notes && notes->HasItemLink(d);
    };
    links.nameOf = Tzor_NoteForm::ItemName;
    Tzor_Editor::itemNameOf = Tzor_NoteForm::ItemName;
    WirePanelValues();
    WireCommandServices();
    Tzor_DlgButton::services.gameMaster = [] {
        auto* role = find<Tzor_Role>();
        return role && role->gameMaster != 0;
    };
    Tzor_DlgButton::services.focusChatLine = [] {
        // --- the team battle window: its own chat line while the control panel is hidden ---
        if (TeamBattleFocusChatLine()) return;
        // Reached only when the team battle window did not take the focus. The panel can stand
        // without an editor, so both are tested before the focus moves.
        if (auto* panel = find<Tzor_ControlForm>(); panel && panel->editor)
            if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(panel->editor);
    };
}

void UnwireChat() {
    UnwireCommandServices();
    TheChatOptions() = ChatOptions{};
    TheItemLinkHooks() = ItemLinkHooks{};
    Tzor_Editor::itemNameOf = nullptr;
    // The panel's values of this stage only: the titles, the battle counters and the pregnancy mark are
    // wired once for the whole run by their own features.
    PanelValues& panel = Tzor_ControlForm::panelValues;
    panel.listedGameMaster = nullptr;
    Tzor_DlgButton::services = ChannelButtonServices{};
}
