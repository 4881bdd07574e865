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

#include "events/windows/rald_warkind19form.h"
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
#include "sea/windows/dask_ctrlboat.h"
#include "ui/zor_dlgbutton.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/game_calendar.h"
#include "world/man_util.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The item table's name of an item: the first field of its record, a short string.
std::string ItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return {};
    const int32_t row = table->GetItemRecordIndex(item);
    if (row <= 0 || static_cast<size_t>(row) >= table->records.size()) return {};
    bytes::Cursor c(table->records[static_cast<size_t>(row)]);
    const std::string_view name = c.Text8();
    return c.Overrun() ? std::string() : std::string(name);
}

// The computer's date and time, through the platform's clock (which tests hold still).
std::string LocalDate() {
    const platform::LocalDateTime now = platform::LocalNow();
    return std::to_string(now.year) + "年"_gbk + std::to_string(now.month) + "月"_gbk + std::to_string(now.day) + "日"_gbk;
}

std::string LocalTime() {
    const platform::LocalDateTime now = platform::LocalNow();
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", now.hour % 100, now.minute % 100);
    return text;
}

// The panel's game-master test and the computer's clock.
void WirePanelValues() {
    PanelValues& panel = Tzor_ControlForm::panelValues;
    panel.listedGameMaster = [] {
        const auto* stage = find<Tzor_StageCtrl>();
        return stage && stage->IsListedGmId(0);
    };
    panel.localDate = LocalDate;
    panel.localTime = LocalTime;
}

}  // namespace

bool HasForbiddenWordNow(const std::string& text) { return ChatHasForbiddenWord(text); }

void ChooseTalkTarget(int32_t playerId) {
    auto* ship = find<TDask_CtrlBoat>();
    auto* war = find<Trald_Warkind_19_Form>();
    auto* panel = find<Tzor_ControlForm>();
    const bool panelShows = panel && panel->visible;
    if (ship && ship->visible) ship->SetTalkTarget(playerId);
    else if (war && war->visible && !panelShows) war->SetTalkTarget(playerId);
    else if (panelShows) panel->SetTalkTarget(playerId);
}

void WireChat() {
    ChatOptions& o = TheChatOptions();
    o = ChatOptions{};
    if (auto* set = find<Tzor_GameSet>()) {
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
    o.dataRoot = DataRoot().empty() ? o.workFolder : std::filesystem::path(DataRoot());
    o.ownId = [] {
        auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->ownCharacterId : 0;
    };

    Tzor_NoteForm::itemNameOf = ItemName;
    ItemLinkHooks& links = TheItemLinkHooks();
    links.known = [](const chattext::Descriptor& d) {
        const auto* notes = find<Tzor_NoteForm>();
        return notes && notes->HasItemLink(d);
    };
    links.nameOf = [](uint16_t item) {
        const auto& nameOf = Tzor_NoteForm::itemNameOf;
        return nameOf ? nameOf(item) : std::string();
    };
    Tzor_Editor::itemNameOf = ItemName;
    Tzor_NoteForm::inBattle = [] {
        auto* scene = find<Tzor_SceneCtrl>();
        return scene && scene->sceneKind == 2;
    };
    Tzor_NoteForm::setTalkTarget = ChooseTalkTarget;
    Tzor_NoteForm::closeTooltip = [] {
        if (auto* m = find<Tzor_MenuHandler>()) m->OpenPopup(nullptr);
    };
    WirePanelValues();
    WireCommandServices();
    Tzor_DlgButton::services.gameMaster = [] {
        auto* role = find<Tzor_Role>();
        return role && role->gameMaster != 0;
    };
    Tzor_DlgButton::services.focusChatLine = [] {
        // --- the team battle window: its own chat line while the control panel is hidden ---
        if (TeamBattleFocusChatLine()) return;
        if (auto* panel = find<Tzor_ControlForm>(); panel && panel->editor)
            if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(panel->editor);
    };
}

void UnwireChat() {
    UnwireCommandServices();
    TheChatOptions() = ChatOptions{};
    Tzor_NoteForm::itemNameOf = nullptr;
    TheItemLinkHooks() = ItemLinkHooks{};
    Tzor_Editor::itemNameOf = nullptr;
    Tzor_NoteForm::inBattle = nullptr;
    Tzor_NoteForm::setTalkTarget = nullptr;
    Tzor_NoteForm::closeTooltip = nullptr;
    // The panel's values of this stage only: the titles, the battle counters and the pregnancy mark are
    // wired once for the whole run by their own features.
    PanelValues& panel = Tzor_ControlForm::panelValues;
    panel.listedGameMaster = nullptr;
    panel.localDate = nullptr;
    panel.localTime = nullptr;
    Tzor_DlgButton::services = ChannelButtonServices{};
}
