/*
 * Turns a press on the command panel into an action. PressCommand records a position number,
 * Update counts a few frames down, hides the panel and calls RunCommand, which passes a snapshot
 * of the client's state through the common checks and receives a refusal or a command number.
 * RunCommandRule then looks that number up in a table of ranges and calls the rule, which makes
 * its own tests and may send a message, open a window or change a channel. Rules that need a
 * target only arm a pick; their handler runs on a later click and therefore looks up its objects
 * again.
 */
#include "account/topup_forms.h"  // the top-up command
#include "base/notices.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_system.h"
#include "hud/b_setbackmusicform.h"
#include "hud/channel_stand_in.h"

#include <algorithm>

#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "account/zor_password.h"
#include "account/zor_textinput.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/gbk.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/ground_pointer.h"
#include "world/zor_manmanager.h"
#include "hud/zor_commandform_table.h"
#include "hud/zor_commandform_combat.h"
#include "hud/zor_commandform_rules.h"
#include "hud/dask_stoplisten.h"
#include "hud/chat_options.h"
#include "hud/zor_channelform.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/event_services.h"
#include "world/emotes.h"
#include "world/games_services.h"
#include "world/prison_maps.h"
#include "world/sea_services.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"


namespace {

template <class R, class... A> R CfAsk(const Hook<R(A...)>& hook, R fallback, A... args) {
    return hook ? hook(args...) : fallback;
}

Tzor_MsgSender* CfSender() { return find<Tzor_MsgSender>(); }

// Gives 0 when there is no role. Pick handlers also use 0 for no character, so those that need a
// target test for 0 before comparing with the own id.
int32_t CfOwnId() {
    const auto* role = find<Tzor_Role>();
    return role ? role->id : 0;
}

bool CfGameMaster() {
    const auto* role = find<Tzor_Role>();
    return role && role->gameMaster != 0;
}

// True in the restricted mode as well. The channel pop-up's HandOverList is narrower, which is why
// CfChannelRule asks CfMasked in addition.
bool CfHandOver() {
    const auto* link = find<Tzor_Commute>();
    return link && link->OnSecondLink();
}

bool CfMasked() {
    const auto* link = find<Tzor_Commute>();
    return link && link->RestrictedMode();
}

// On horseback the team commands refuse ("骑马不可组队").
bool CfRiding() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own && own->riding != 0;
}

// The options' flag of chat channel 0..7 taking part in the channel switch.
bool CfHotKeyChannel(int32_t channel) {
    return channel >= 0 && channel <= 7 && TheChatOptions().Option(ChatOptions::HotKeyBase + channel, 0) != 0;
}

// Staff characters keep their commands quiet; the id ranges count only for an account the server
// marked as game master, so an ordinary account with a low id loses nothing.
bool CfStaffSilent() { const int32_t id = CfOwnId(); return CfGameMaster() && id >= 71 && id <= 400; }
// A narrower range inside that of CfStaffSilent: a marked account with id 350 is quiet for the
// commands testing the wider range but not for those testing this one.
bool CfGmSilent() { const int32_t id = CfOwnId(); return CfGameMaster() && id >= 100 && id <= 300; }

// The active chat input: the ship-control window when visible, else the control panel when visible.
void CfSelectChannel(int32_t channel) {
    SeaServices& sea = TheSeaServices();
    if (sea.ShipChatShown()) return sea.SetShipChannel(channel, false);
    // When neither the ship's chat nor the panel is visible the selection is dropped without a
    // notice.
    if (auto* panel = find<Tzor_ControlForm>(); panel && panel->visible) panel->SelectChannel(channel);
}

void CfSwitchChannel() {
    auto* panel = find<Tzor_ControlForm>();
    if (CfHandOver()) {
        // The hand-over mode has three channels and ignores the hot-key flags: 0, 1, 2 and back to
        // 0. A channel above 2 left over from the ordinary mode also goes to 0.
        if (panel && panel->visible) panel->SetChannelQuiet(panel->chatChannel >= 2 ? 0 : panel->chatChannel + 1);
        return;
    }
    const auto flag = [](int32_t c) { return CfHotKeyChannel(c); };
    if (SeaServices& sea = TheSeaServices(); sea.ShipChatShown()) {
        const int32_t c = sea.ShipChannel();
        const int32_t next = Tzor_CommandForm::NextHotKeyChannel(c, flag);
        // NextHotKeyChannel returns the current channel when no other takes part, and then nothing
        // is set.
        if (next != c) sea.SetShipChannel(next, true);
        return;
    }
    if (!panel || !panel->visible) return;
    const int32_t c = panel->chatChannel;
    const int32_t next = Tzor_CommandForm::NextHotKeyChannel(c, flag);
    if (next != c) panel->SetChannelQuiet(next);
}

// The pointer shows the pick's picture and the next click on the scene runs the handler, which asks for
// the character under the pointer.
void CfPick(int32_t picture, std::function<void()> handler) { BeginCharacterPick(picture, std::move(handler)); }

// For use inside a pick handler, where the callers treat 0 as no character under the pointer.
int32_t CfPicked() { return PickedCharacterId(); }

std::vector<int32_t> CfNearby() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ListNearbyIds() : std::vector<int32_t>{};
}

// ---- the command rules ----

void CfChannelRule(Tzor_CommandForm&, int32_t command) {
    // The table sends 1000..1006 here, so channel is 0..6, in the numbering of the ordinary mode.
    const int32_t channel = command - 1000;
    const bool handOver = CfHandOver();
    if ((channel == 1 || channel == 2) && handOver) return;
    // Team talk is 5 in the ordinary numbering but 2 in the hand-over list, so command 1005 has to
    // be translated. Commands 1001 and 1002 are dropped above because 1 and 2 name other channels
    // in that mode.
    if (channel == 5 && handOver && !CfMasked()) {
        if (auto* panel = find<Tzor_ControlForm>()) panel->SelectChannel(2);
        return;
    }
    // The ship's control window comes first; in the shipyard the building panel stands in for the
    // hidden control panel's chat line.
    if (TheSeaServices().ShipChatShown()) return CfSelectChannel(channel);
    if (ChannelStandIn* building = TheChannelStandIn(); building && channel >= 0 && channel <= 6)
        return building->SelectChannel(channel);
    CfSelectChannel(channel);
}

void CfSwitchRule(Tzor_CommandForm&, int32_t) { CfSwitchChannel(); }

// 1007 the chat block list, 1008 the friends list; one list window at a time.
void CfChatListRule(Tzor_CommandForm&, int32_t command) { TDask_StopListen::OpenNew(command == 1007 ? 1 : 2); }

void CfOnlineFriendsRule(Tzor_CommandForm&, int32_t) { FillListWindow(255, 101, {}); }

// The channels the switch command steps through; the window stays registered, hidden between uses.
void CfChannelHotKeyRule(Tzor_CommandForm&, int32_t) {
    auto* keys = find<TDask_ChannelHotKey>();
    if (!keys) {
        keys = &make<TDask_ChannelHotKey>();
        if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(keys);
    }
    keys->Open();
}

// The immortals' channel (8) answers only to the low ids the server gives its own accounts.
void CfGameMasterChannelRule(Tzor_CommandForm&, int32_t) {
    if (CfOwnId() >= 1100) return;
    SeaServices& sea = TheSeaServices();
    if (sea.ShipChatShown()) return sea.SetShipChannel(8, false);
    if (auto* panel = find<Tzor_ControlForm>(); panel && panel->visible) panel->SelectChannel(8);
}

// Works in two steps: the rule only arms the pick, and the handler decides between player and NPC
// when the click comes. The handler captures nothing and finds the panel again, since the panel
// may be gone by then.
void CfEvaluateRule(Tzor_CommandForm&, int32_t) {
    CfPick(6, [] {
        const int32_t target = CfPicked();
        auto* panel = find<Tzor_CommandForm>();
        if (target == 0) {
            // An NPC is evaluated by its kind number, raised past the players' ids.
            auto* windows = find<Tzor_MenuHandler>();
            const auto* npc = windows ? dynamic_cast<const Tzor_NPC*>(windows->UnderPointer()) : nullptr;
            if (!npc) return;
            if (panel) panel->lastEvaluatedName = npc->FName;
            // The offset keeps kind numbers apart from player ids within one message field: kind
            // 37 is sent as 100,000,037.
            if (auto* sender = CfSender()) sender->SendEvaluate(int32_t{npc->FKind} + 100'000'000);
            return;
        }
        // Evaluating oneself is ignored without a notice.
        if (target == CfOwnId()) return;
        if (panel)
            if (auto* players = find<Tzor_PlayerManager>())
                if (const auto* p = players->GetPlayer(players->IndexOfId(target))) panel->lastEvaluatedName = p->name;
        if (auto* sender = CfSender()) sender->SendEvaluate(target);
    });
}

// The tests run from standing conditions to the time gap, so a call in the wrong scene or from
// within a party gets its notice even during the gap. A call inside the gap is dropped silently.
void CfHelpRule(Tzor_CommandForm& form, int32_t) {
    if (CfStaffSilent()) return;
    if (CurrentSceneKind() != 2) return notices::Notice("非战斗中，不得执行本指令"_gbk);
    if (OwnPartyId() != 0) return notices::Notice("组队无法求救"_gbk);
    const uint32_t now = FrameTick;
    // The unsigned difference survives a wrap of the tick counter. The constructor sets
    // lastHelpCall to the current tick, so the first call also has to wait until the gap has
    // passed since the panel was built.
    if (now - form.lastHelpCall <= Tzor_CommandForm::HelpCallGapMs) return;
    auto ids = CfNearby();
    // The list is cut to 255 ids before sending; the characters beyond that are left out.
    if (ids.size() > 255) ids.resize(255);
    if (auto* sender = CfSender()) sender->SendIdList(ids);
    form.lastHelpCall = now;
}

bool CfJailMap(int32_t map) { return combatcommands::IsJailMap(map); }

int32_t CfSceneMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

// The scene's own notice for a case: true when the map forbids the command and said so.
bool CfSceneNotice(uint8_t action) {
    auto* scene = find<Tzor_SceneCtrl>();
    return scene && scene->ShowSceneNotice(action);
}

// The party of a player in the directory, 0 for none or an unknown player.
int32_t CfPartyOf(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
    return p ? p->partyId : 0;
}

// The walking group that the own party's leader leads exists.
bool CfOwnGroupExists() {
    // Goes from the own directory record to the party, from there to its leader, and looks for a
    // group under the leader's id. A gap anywhere in that chain counts as no group.
    const Tzor_Player* own = OwnDirectoryRecord();
    auto* parties = find<Tzor_PartyManager>();
    const Tzor_Party* party = own && own->partyId != 0 && parties ? parties->FindParty(static_cast<uint16_t>(own->partyId)) : nullptr;
    const auto* groups = find<Tzor_GroupManager>();
    return party && groups && groups->IndexOfGroup(party->leaderId) >= 0;
}

// The tests with a notice of their own come first. A home map refuses only while the walking group
// exists, and CfSceneNotice has already told the player when it returns true, so that case returns
// without a second notice.
void CfCreateTeamRule(Tzor_CommandForm&, int32_t) {
    if (CfRiding()) return notices::Notice("骑马不可组队"_gbk);
    const int32_t map = CfSceneMap();
    if (CfJailMap(map)) return notices::Notice("此场景不能使用此指令"_gbk);
    if (combatcommands::IsHomeMap(map) && CfOwnGroupExists()) return notices::Notice("玩家的家无法组队"_gbk);
    if (CfSceneNotice(0)) return;
    if (CfGmSilent()) return;
    if (OwnPartyId() != 0) return notices::Notice("无法组队"_gbk);
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    input->AskText("请输入队伍名称"_gbk, [](bool ok, const std::string& name) {
        const auto* role = find<Tzor_Role>();
        // The answer comes after the player has typed, when the rule's earlier tests may be out of
        // date, so the transport state is looked at here. A cancelled input sends nothing.
        if (!ok || (role && role->transport != 0)) return;
        if (auto* sender = CfSender()) sender->SendTeamName(name);
    });
}

void CfInviteRule(Tzor_CommandForm&, int32_t) {
    if (CfStaffSilent()) return;
    if (CfRiding()) return notices::Notice("骑马不可组队"_gbk);
    if (CfJailMap(CfSceneMap())) return notices::Notice("此场景不能使用此指令"_gbk);
    // Only the leader may invite, so a player without a party is turned away here as well:
    // LeadsOwnParty is false when no party is found.
    if (!LeadsOwnParty()) return notices::Notice("你不是队长"_gbk);
    if (CfSceneNotice(0)) return;
    CfPick(6, [] {
        const int32_t target = CfPicked();
        if (target == 0) return;
        // Ids 100..400 are the server's staff figures, whom no team takes.
        if (target >= 100 && target <= 400) return;
        const auto* men = find<Tzor_ManManager>();
        const Tzor_Man* man = men ? men->FindMan(target) : nullptr;
        // The order of the tests matters: a found man implies that men is set, so the reach test
        // at the end may use both. A target unknown to the directory has party 0 and passes the
        // party test, leaving the decision to the others.
        if (target == CfOwnId() || CfPartyOf(target) != 0 || !man || !men->CanReachMan(*man))
            return notices::Notice("所选对象无法加入队伍"_gbk);
        if (auto* sender = CfSender()) sender->SendTeamInvite(target);
    });
}

void CfKickRule(Tzor_CommandForm&, int32_t) {
    if (CfStaffSilent()) return;
    if (CfRiding()) return notices::Notice("骑马不可组队"_gbk);
    if (!LeadsOwnParty()) return notices::Notice("你不是队长"_gbk);
    CfPick(6, [] {
        const int32_t target = CfPicked();
        if (target == 0) return;
        // The test for 0 is needed beside the comparison. If the own party has ended since the
        // pick was armed, OwnPartyId is 0, and a target without a party would otherwise compare as
        // equal.
        if (target == CfOwnId() || CfPartyOf(target) == 0 || CfPartyOf(target) != OwnPartyId())
            return notices::Notice("所选对象无法加入队伍"_gbk);
        if (auto* sender = CfSender()) sender->SendTeamMemberCommand(target);
    });
}

void CfLeaveRule(Tzor_CommandForm&, int32_t) {
    // Does nothing while the team dice are running or when there is no party to leave.
    if (CfStaffSilent() || TheGamesServices().TeamDiceRunning() || OwnPartyId() == 0) return;
    auto* sender = CfSender();
    if (!sender) return;
    // A leader sends the same message here as CfDisbandRule does; only an ordinary member sends
    // the separate one for leaving.
    if (LeadsOwnParty()) sender->SendTeamLeave();
    else sender->SendLeaveTeam();
}

void CfDisbandRule(Tzor_CommandForm&, int32_t) {
    if (CfStaffSilent() || TheGamesServices().TeamDiceRunning()) return;
    // Scene kind 4 blocks disbanding without a notice. CfLeaveRule has no such test, although it
    // sends the same message for a leader.
    if (CurrentSceneKind() != 4 && OwnPartyId() != 0 && LeadsOwnParty())
        if (auto* sender = CfSender()) sender->SendTeamLeave();
}

void CfRapportRule(Tzor_CommandForm&, int32_t command) {
    // The table sends both 3005 and 3006 here. 3006 sends partner command 3 at once; 3005 first
    // asks for confirmation and sends 4 only on a yes.
    if (command == 3006) {
        if (CfStaffSilent()) return;
        if (auto* sender = CfSender()) sender->SendPartnerCommand(3);
        return;
    }
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(0, "您确定要取消合体对象"_gbk, [](bool ok, int32_t) {
            if (ok)
                if (auto* sender = CfSender()) sender->SendPartnerCommand(4);
        });
}

void CfEmoteRule(Tzor_CommandForm& form, int32_t command) {
    // Command 4005 becomes emote 5. The number is kept in the form because the handler captures
    // nothing and reads it when the click comes.
    form.emote = static_cast<uint8_t>(command - 4000);
    CfPick(7, [] {
        auto* panel = find<Tzor_CommandForm>();
        if (!panel) return;
        const int32_t target = CfPicked();
        const auto ids = CfNearby();
        // Only the display at once depends on the target. Picking oneself skips it, but the
        // message below is sent either way.
        if (target != CfOwnId()) {
            // The emote shows on the own character at once, with its line in the message window.
            auto* men = find<Tzor_ManManager>();
            if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr) StartEmote(*own, panel->emote, target);
        }
        if (auto* sender = CfSender()) sender->SendActionToScreen(target, panel->emote, ids);
    });
}

// One command's own rule.
struct CfRule {
    // Both ends belong to the range, so a single command has first equal to last.
    int32_t first, last;
    void (*run)(Tzor_CommandForm& form, int32_t command);
};

// The command table: the panel's own rows, then each command group's block; numbers without a row (4023
// among them) do nothing.
constexpr CfRule CfRules[] = {
    {1000, 1006, CfChannelRule},
    {1007, 1008, CfChatListRule},
    {1009, 1009, CfOnlineFriendsRule},
    {1010, 1010, CfSwitchRule},
    {1011, 1011, CfChannelHotKeyRule},
    {1012, 1012, CfGameMasterChannelRule},
    {2001, 2001, CfEvaluateRule},
    {2002, 2002, CfHelpRule},
    {2008, 2008, CfCreateTeamRule},
    {2009, 2009, CfInviteRule},
    {2010, 2010, CfKickRule},
    {2011, 2011, CfLeaveRule},
    {2012, 2012, CfDisbandRule},
    {3005, 3006, CfRapportRule},
    {4000, 4022, CfEmoteRule},
    {4024, 4025, CfEmoteRule},
    // social, service and organisation commands (zor_commandform_social.cpp, zor_commandform_org.cpp)
    {2015, 2015, cmdrules::BegRule},
    {2017, 2017, cmdrules::PetStatusRule},
    {2018, 2018, cmdrules::PetTradeRule},
    {2019, 2019, cmdrules::MercenaryRule},
    {2020, 2020, cmdrules::AlmsRule},
    {2022, 2022, cmdrules::HomeStatusRule},
    {2023, 2023, cmdrules::HouseTaxRule},
    {2024, 2024, cmdrules::BoardGameHallRule},
    {2025, 2025, cmdrules::RejectListRule},
    {2027, 2027, cmdrules::AffectionRule},
    {2033, 2033, cmdrules::HirePorterRule},
    {2034, 2034, cmdrules::CancelPorterRule},
    {2035, 2035, cmdrules::InlayRule},
    {2036, 2037, cmdrules::PageBoyRule},
    {5000, 5028, cmdrules::OrgCommandRule},
    // fighting and martial-art commands (zor_commandform_combat.cpp)
    {2000, 2000, combatcommands::AttackRule},
    {2003, 2003, combatcommands::ChallengeRule},
    {2004, 2004, combatcommands::SparRule},
    {2005, 2006, combatcommands::JoinBattleRule},
    {2007, 2007, combatcommands::WatchRule},
    {2013, 2013, combatcommands::IntimidateRule},
    {2014, 2014, combatcommands::ArrestRule},
    {2016, 2016, combatcommands::TeamDiceRule},
    {3000, 3000, combatcommands::InnerPracticeRule},
    {3001, 3001, combatcommands::DrillRule},
    {3002, 3002, combatcommands::InnerShareRule},
    {3003, 3003, combatcommands::UseForceRule},
    {3004, 3004, combatcommands::RapportRule},
    {3007, 3010, combatcommands::TalismanRule},
    {3011, 3011, combatcommands::CastrationRule},
    // --- the sect help pages before taking an apprentice, looking for a master and the sect window ---
    {3012, 3012, [](Tzor_CommandForm&, int32_t) { cmdrules::OpenWindow("TDask_Simulate", 1); }},
    {3014, 3014, [](Tzor_CommandForm&, int32_t) { cmdrules::OpenWindow("TDask_Simulate", 2); }},
    {3017, 3017, [](Tzor_CommandForm&, int32_t) { cmdrules::OpenWindow("TDask_Simulate", 3); }},
    // --- system commands (zor_commandform_system.cpp) ---
    {8000, 8001, cmdrules::SystemCommandRule},
    {8005, 8006, cmdrules::SystemCommandRule},
    {8011, 8011, cmdrules::SystemCommandRule},
    {8016, 8016, cmdrules::SystemCommandRule},
    {8002, 8002, cmdrules::SystemCommandRule},
    {8004, 8004, cmdrules::SystemCommandRule},
    {8014, 8014, cmdrules::SystemCommandRule},
    {8017, 8017, cmdrules::SystemCommandRule},
    {8019, 8019, cmdrules::SystemCommandRule},
    {8021, 8023, cmdrules::SystemCommandRule},
    {8029, 8031, cmdrules::SystemCommandRule},
    {8032, 8032, cmdrules::SystemCommandRule},
    {8034, 8037, cmdrules::SystemCommandRule},
    // character deletion asks for both passwords first
    {8003, 8003, [](Tzor_CommandForm&, int32_t) { OpenDeleteRoleForm(Tzor_DeleteRoleForm::DeleteCharacter); }},
    // the display script: the other glyph files at once, the windows' pictures from the next start
    {8033, 8033,
     [](Tzor_CommandForm&, int32_t) {
         // A failed switch of the script is logged and ends here, so the exception does not travel
         // up through RunCommand into the update of the windows. The line in the chat appears only
         // after the switch has succeeded.
         try {
             notices::ChatLine(ToggleChineseType() == 0 ? "系统讯息: 已转化为简体汉字,部分功能需要重启后游戏后才能生效！"_gbk
                                                        : "系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！"_gbk,
                               12, -1, 1);
         } catch (const ClientError& e) {
             LogError(std::string("script switch: ") + e.what());
         }
     }},
    // top-up: the stored-value window or the choice of card and QR payment (account/topup_forms.cpp)
    {8008, 8008, [](Tzor_CommandForm&, int32_t) { RunTopUpCommand(); }},
    // the background-music window
    {8020, 8020,
     [](Tzor_CommandForm&, int32_t) {
         TB_SetBackMusicForm::Open();
         TB_SetBackMusicForm::ShowModal();
     }},
};

// Searches in table order and returns the first range that fits, so a new row must not overlap an
// earlier one or it will not be reached for the shared numbers. Command 4023 falls between two
// emote rows and gives null.
const CfRule* CfFindRule(int32_t command) {
    for (const CfRule& rule : CfRules)
        if (rule.run && command >= rule.first && command <= rule.last) return &rule;
    return nullptr;
}

}  // namespace

// Needs both the own record's party number and a party known under it. A number whose party is not
// in the party manager gives 0, whereas CfPartyOf returns the number from the directory as it
// stands.
int32_t OwnPartyId() {
    const Tzor_Player* own = OwnDirectoryRecord();
    auto* parties = find<Tzor_PartyManager>();
    const Tzor_Party* party = own && own->partyId != 0 && parties ? parties->FindParty(static_cast<uint16_t>(own->partyId)) : nullptr;
    return party ? int32_t(party->id) : 0;
}

bool LeadsOwnParty() {
    const Tzor_Player* own = OwnDirectoryRecord();
    auto* parties = find<Tzor_PartyManager>();
    const Tzor_Party* party = own && own->partyId != 0 && parties ? parties->FindParty(static_cast<uint16_t>(own->partyId)) : nullptr;
    // A found party implies a found own record, so own needs no test of its own here.
    return party && party->leaderId == own->id;
}

Tzor_CommandForm::Tzor_CommandForm() {
    SetBounds(150, 30, 523, 458);
    lastHelpCall = lastOrgListRequest = FrameTick;
    // -1 marks a picture not yet looked up. The arrays must not start at 0, because
    // GetCommandPicture would take that for a finished lookup.
    for (auto& tab : pictures_) tab.fill(-1);
    BuildControls();
}

Tzor_CommandForm::~Tzor_CommandForm() { forget<Tzor_CommandForm>(this); }

// Depends on the game master mark of the current role, so the number of positions may change while
// the panel exists. It is asked each time and not stored.
int32_t Tzor_CommandForm::VisiblePositions(int32_t tab) const { return commandpanel::PositionCount(tab, CfGameMaster()); }

// Looks a picture up on first use and keeps its number in pictures_. The position test comes
// before the indexing; tabs count from 1 and the array from 0. A lookup that gave a negative
// number is tried again on the next call.
int32_t Tzor_CommandForm::GetCommandPicture(int32_t tab, int32_t position) const {
    if (position < 0 || position >= VisiblePositions(tab)) return -1;
    int32_t& cached = const_cast<Tzor_CommandForm*>(this)->pictures_[static_cast<size_t>(tab - 1)][static_cast<size_t>(position)];
    if (cached < 0) cached = Painter().FindPic(commandpanel::PictureName(tab, position));
    return cached;
}

// Uses the same numbering as PressCommand, a tab's base plus the position, so a shortcut and a
// press on the panel mean the same command. -1 marks a position the player does not have.
int32_t Tzor_CommandForm::GetShortcutNumber(int32_t tab, int32_t position) const {
    if (position < 0 || position >= VisiblePositions(tab)) return -1;
    return commandpanel::TabBase(tab) + position;
}

std::string Tzor_CommandForm::GetCommandHint(int32_t tab, int32_t position) const {
    if (position < 0 || position >= VisiblePositions(tab)) return {};
    return commandpanel::Hint(tab, position);
}

// Only records the press; Update runs it later. A second press before then replaces the number and
// starts the countdown again.
void Tzor_CommandForm::PressCommand(int32_t column, int32_t row) {
    if (currentTab < 1 || currentTab > commandpanel::TabCount) {
        pendingNumber = 0;
    } else {
        // Turns the visible cell into a position in the whole tab. Scrolled down by 2 rows, the
        // cell in row 1 and column 0 is position 3 * Columns.
        const int32_t position = (firstRow[static_cast<size_t>(currentTab - 1)] + row) * commandpanel::Columns + column;
        pendingNumber = commandpanel::TabBase(currentTab) + position;
    }
    pendingFrames = PendingFrames;
}

void Tzor_CommandForm::TabChanged(int32_t tab) {
    // An invalid tab keeps the current one, but the display is refreshed all the same so that it
    // shows the tab really in force.
    if (tab >= 1 && tab <= commandpanel::TabCount) currentTab = tab;
    ShowTabState();
}

void Tzor_CommandForm::ScrollChanged(int32_t row) {
    const size_t t = static_cast<size_t>(currentTab - 1);
    // Each tab keeps its own scroll position. With a maximum of 3, a request for row 5 gives 3 and
    // a negative one gives 0. The index relies on currentTab being a valid tab, counted from 1.
    firstRow[t] = std::clamp(row, 0, maxFirstRow[t]);
}

void Tzor_CommandForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Runs the command in the update that brings the counter to 0. While the panel is hidden the
    // method returns earlier, so a pending countdown stands still until the panel is shown again.
    if (pendingFrames > 0 && --pendingFrames == 0) {
        // The panel is hidden before the command runs, so a rule that opens a window or arms a
        // pick starts with the panel out of the way. The return then skips the controls of the
        // hidden panel.
        SetVisible(false);
        RunCommand(pendingNumber);
        return;
    }
    UpdateControls(manager);
}

void Tzor_CommandForm::DropCommand(int32_t tab, int32_t position, int32_t slot) {
    const int32_t number = GetShortcutNumber(tab, position);
    auto* control = find<Tzor_ControlForm>();
    if (number < 0 || !control) return;
    // Slots 0..7 are the shortcut places and take the picture along; another slot value adds the
    // command as a tag.
    if (slot >= 0 && slot < 8) return control->DropCommandOnSlot(slot, number, GetCommandPicture(tab, position));
    control->AddTagCommand(number);
}

// Collects everything the common checks look at into one value, so that they need no globals. An
// object that does not exist leaves a neutral value, such as 0 or false, and does not stop the
// command by itself.
CommandCheckState Tzor_CommandForm::GatherCheckState() const {
    CommandCheckState s;
    const auto* role = find<Tzor_Role>();
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    s.quizOpen = TheEventServices().QuizUnderway();
    s.famousFightOpen = TheEventServices().FamousFightOpen();
    s.sceneMap = CfSceneMap();
    // The jail and hand-over checks ask where the own character stands (its map, set on scene entry);
    // the scene's map stands in while there is no own character.
    s.ownMap = own ? own->mapNumber : s.sceneMap;
    s.lightnessJump = own && own->action == Tzor_Man::Jumping;
    const auto* manager = find<Tzor_MenuHandler>();
    s.modalOpen = manager && manager->modalWindow != nullptr;
    s.casinoLobby = TheGamesServices().HallShown();
    s.drillOpen = cmdrules::WindowExists("TDask_DrillWugon");
    s.sceneKind = CurrentSceneKind();
    s.comaStatus = role ? role->statuses[9] : 0;
    s.vehicle = role ? role->transport : 0;
    s.prisonMap = IsPrisonMap(s.ownMap);
    s.face = own ? own->GetFace() : 0;
    s.handOver = CfHandOver();
    s.masked = CfMasked();
    // Passed as a function and not as a value because asking may use up part of the quota. It is
    // called only if the checks get that far, so a command refused earlier costs nothing. Without
    // a role the answer is yes.
    s.takeQuota = [] {
        auto* r = find<Tzor_Role>();
        return !r || r->TakeRequestQuota() != 0;
    };
    return s;
}

// The number passed in is a panel position, and the checks supply the command to run. A refusal
// with an empty notice ends silently, and a result with neither refusal nor command does nothing.
void Tzor_CommandForm::RunCommand(int32_t positionNumber) {
    const CommandCheckResult checked = RunCommonCommandChecks(GatherCheckState(), positionNumber);
    if (checked.refusal) {
        if (!checked.refusal->notice.empty()) notices::Notice(checked.refusal->notice);
        return;
    }
    if (checked.command) RunCommandRule(*checked.command);
}

bool Tzor_CommandForm::HasCommandRule(int32_t command) { return CfFindRule(command) != nullptr; }

// Runs the rule without the common checks, which belong to RunCommand; a caller coming here
// directly must have made them already. False means that the table has no row for the command.
bool Tzor_CommandForm::RunCommandRule(int32_t command) {
    const CfRule* rule = CfFindRule(command);
    if (!rule) return false;
    rule->run(*this, command);
    return true;
}

int32_t Tzor_CommandForm::NextHotKeyChannel(int32_t current, const std::function<bool(int32_t)>& flag) {
    // From 7 upwards the search starts before channel 0, so all eight channels are tried in order.
    // This also covers the immortals' channel 8, which is not part of the round.
    const int32_t start = current >= 7 ? -1 : current;
    for (int32_t step = 1; step <= 8; ++step) {
        const int32_t c = (start + step) % 8;
        // With current 3 the order is 4, 5, 6, 7, 0, 1, 2; coming back to 3 ends the search. If
        // only channel 1 is flagged, the sixth step returns it. With no flag set the current
        // channel is returned, which the callers take as no change.
        if (c == start) break;
        if (flag && flag(c)) return c;
    }
    return current;
}

void Tzor_CommandForm::ResetOwnCharacterState() {
    // The own character's circling flight is its only passing look: it ends here, whatever its step.
    if (auto* men = find<Tzor_ManManager>()) men->ClearFlight(men->IndexOfId(men->ownId));
    // The message goes out whether or not a flight was running. The cursor's action is cancelled
    // as well, so an armed pick does not outlive the reset.
    if (auto* sender = CfSender()) sender->SendActionCommand(11, {});
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
}

// Uses the panel's cache when the panel exists. Otherwise it makes the same range test itself and
// looks the picture up on each call, so shortcuts can be drawn before the panel has been built.
int32_t CommandPictureOf(int32_t tab, int32_t position) {
    if (const auto* panel = find<Tzor_CommandForm>()) return panel->GetCommandPicture(tab, position);
    if (position < 0 || position >= commandpanel::PositionCount(tab, CfGameMaster())) return -1;
    return Painter().FindPic(commandpanel::PictureName(tab, position));
}

// A lead byte takes its trail byte with it, whatever that byte is; a lead byte at the very end is no
// blank, so it passes (the server judges the name itself).
bool TextHasNoBlanks(std::string_view text) {
    if (text.empty()) return false;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<uint8_t>(text[i]);
        // Bytes up to 32 count as blanks, which includes the control characters. The text "a b"
        // fails at index 1, while a lead byte 0xB0 followed by 0x20 passes, because the second
        // byte is skipped as part of the character. Testing each byte alone would refuse such
        // names.
        if (b >= 0x80) {
            i += 2;
        } else if (b > 32) {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// ---- the shared helpers of the rule files of the other command groups ----

namespace cmdrules {
// These forward to the helpers above, which are local to this translation unit, so the rules of
// the other groups use the same id ranges and the same pick as the rules here.
Tzor_MsgSender* Sender() { return CfSender(); }
int32_t OwnId() { return CfOwnId(); }
bool StaffSilent() { return CfStaffSilent(); }
bool GmSilent() { return CfGmSilent(); }
void Pick(int32_t picture, std::function<void()> handler) { CfPick(picture, std::move(handler)); }
int32_t Picked() { return CfPicked(); }
std::vector<int32_t> Nearby() { return CfNearby(); }
int32_t SceneMap() { return CfSceneMap(); }
bool TeamMember() { return OwnPartyId() != 0; }
}  // namespace cmdrules

// A pick in pointer mode 101 re-arms with this step: nothing in this client takes a third target, so
// the pick ends and the pointer returns.
void Tzor_CommandForm::ThirdStep() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
}

// Greets once in the panel's lifetime: greetedMaster is set at the end even when no message could
// be sent, and later calls return at once. The emote number is passed directly and not through the
// emote field, so a pick armed by CfEmoteRule keeps its own number.
void Tzor_CommandForm::GreetMaster(int32_t masterId) {
    if (greetedMaster != 0) return;
    auto ids = CfNearby();
    if (ids.size() > 255) ids.resize(255);
    auto* men = find<Tzor_ManManager>();
    if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr) StartEmote(*own, 27, masterId);
    if (auto* sender = CfSender()) sender->SendActionToScreen(masterId, 27, ids);
    greetedMaster = 1;
}
