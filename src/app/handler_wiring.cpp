#include "app/games_wiring.h"  // the mini-game host and the dice tables
#include "app/storage_services_wiring.h"
#include "app/handler_wiring.h"
#include "app/trade_wiring.h"  // the secure trade
#include "app/sea_slice_wiring.h"
#include "app/crafts_wiring.h"
#include "app/pets_wiring.h"  // the pets slice
#include "app/society_wiring.h"  // the society slice
#include "player/pet_services.h"
#include "app/world_map_wiring.h"  // world map, jail list, target picks
#include "app/auction_wiring.h"  // auction house, item mall, card market, bounties
#include "app/home_storage_wiring.h"  // cabinet, jewel box, storage bag, portable service windows
#include "app/events_wiring.h"  // the events slice's door
#include "app/housing_wiring.h"  // the housing messages and the house floors
#include "sea/windows/ship_windows_session.h"  // the ferry panel and the crew windows
#include "app/shipyard_windows_wiring.h"  // new ship, supply, building panel and ship item windows
#include "sea/ship_building_scene.h"  // the ship construction model and its scene
#include "app/shows_wiring.h"
#include "app/compose_wiring.h"  // what composition reads of the running client
#include "crafts/compose_links.h"  // the composition windows
#include "app/cross_server_wiring.h"  // the cross-server windows
#include "app/leftover_slots_wiring.h"
#include "app/self_art_wiring.h"
#include "app/system_menu_wiring.h"
#include "app/shop_bank_wiring.h"
#include "app/feature_confirm_wiring.h"
#include "app/feature_lists_wiring.h"
#include "app/command_panel_answers_wiring.h"
#include "app/rest_couple_wiring.h"
#include "crafts/stall_openers.h"
#include "crafts/life_tools.h"  // repair, radar, furnace and crystal refining
#include "app/house_windows_wiring.h"  // the house attributes window, housing dialogs, command menu, offers, rights list
#include "app/weapon_services_wiring.h"  // weapon upgrade, learning points, treasure map, bullets, bonus window

#include <cstdio>
#include <memory>

#include "app/arts_drill_wiring.h"
#include "app/arts_panel_wiring.h"
#include "app/battle_wiring.h"
#include "app/team_battle_wiring.h"
#include "app/boards_wiring.h"
#include "app/children_wiring.h"
#include "app/social_wiring.h"
#include "app/hq_deposit_wiring.h"
#include "app/handler_host.h"
#include "app/helper_host.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "handlers/apprentice_messages.h"
#include "handlers/bulletins.h"
#include "handlers/helpers.h"
#include "trade/handlers/trade.h"
#include "battle/kesh.h"
#include "events/famous_fight_windows.h"
#include "events/lottery_windows.h"
#include "events/reel_windows.h"
#include "games/windows/dask_casino.h"
#include "featurewin/form3.h"
#include "housing/hq_editor_scene.h"
#include "hud/dask_notepop.h"
#include "hud/zor_commandform.h"
#include "hud/zor_noteform.h"
#include "itemwin/zor_iteminfoform.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"
#include "hud/zor_controlform.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "platform/files.h"
#include "app/contest_wiring.h"
#include "app/main_form.h"
#include "shell/zor_gameset.h"

void WireArtsStudy(), UnwireArtsStudy();  // arts_study_wiring.cpp
void WireCharPanel(), UnwireCharPanel();  // char_panel_wiring.cpp
#include "app/arts_offline_wiring.h"
#include "app/arts_slots_wiring.h"
void WireNumberLottery(), UnwireNumberLottery();  // lottery_messages_wiring.cpp
void WireEquipServices(), UnwireEquipServices();  // equip_services_wiring.cpp
void WireWeather(), UnwireWeather();  // weather_wiring.cpp
#include "crafts/advanced_skill_links.h"
#include "app/cart_wiring.h"
#include "app/reel_wiring.h"
#include "app/sea_wiring.h"  // the ship manager's answers and the map entry's clean-up
#include "app/topup_wiring.h"
#include "app/mail_wiring.h"
#include "app/work_notice_wiring.h"
#include "app/event_mall_wiring.h"
#include "app/event_values_wiring.h"
#include "app/action_looks_wiring.h"
#include "app/decorations_wiring.h"
#include "app/hq_menu_wiring.h"
#include "app/machines_wiring.h"
#include "app/card_gift_wiring.h"
#include "app/cart_windows_wiring.h"
#include "app/world_objects_wiring.h"
#include "app/item_families_wiring.h"
#include "app/ship_control_wiring.h"
#include "sea/windows/harbour_session.h"
#include "app/sea_base_wiring.h"

namespace {

// The client's handler host lives from the wiring to the unwiring.
std::unique_ptr<ClientHandlerHost>& InstalledHost() {
    static std::unique_ptr<ClientHandlerHost> host;
    return host;
}

}  // namespace

void WireHandlerHooks(TForm1& form) {
    auto& host = InstalledHost();
    host = std::make_unique<ClientHandlerHost>(&form);
    HandlerHostSlot().Install(host.get());
    InstallHelperHost(&form);
    WireTradeAndBulletinHooks();
    WireSea();  // the ship manager's answers and the map entry's clean-up
    WireShipControl();  // the ship control window's answers to the ship manager, pointer, panels and battle
    WireCarts();  // carriages and ferries: vehicle messages, riding buttons, the map entry's clean-up
    WireArtsStudy();  // learning from a master
    WireHqMenu();  // the headquarters building menu, necklace upgrade and holy beast
    WireRestAndCouple();  // rest, lanterns and rename, hearts, guest chat
    WireSelfArt();  // self-created arts, the light designer and preview, teaching
    WireArtsDrill();
    WireArtsPanel();
    WireArtsOffline();  // offline practice
    WireArtsSlots();  // the martial-arts slots of the battle, the scene and the services
    WireBattle();
    WireTeamBattle();
    WireContestDuels();  // the duel answer's waiting challenge
    WireMiniGames();  // the mini-game host
    AttachLotteryWindows();  // the number lottery's ticket and prize windows
    WireChatMenuHooks();
    WireNumberLottery();  // the number lottery's draw option
    WireTopUp();  // the top-up windows, the QR manager and the expired-account cards
    WireShopBank();  // the NPC shop, the bank and the received objects
    WireBoards();  // the ranking boards, the tool-set list and the confession board
    WireMail();  // the mail windows, the confession letter and the pass-code window
    WireHqDeposit();  // the item deposit window, the headquarters bids and war news
    WireChildren();  // the own child's window, command menu and the options' answers for children
    WireSystemMenu(form);  // options, system menu, help and prize pictures, region map, screenshots
    WireEquipServices();  // forgetting, inlay, appearance, costumes, castration
    WireCharPanel();  // character panels, rebirth and stunt points
    WireLeftoverSlots();
    WireFeatureConfirm();  // the feature lists' choices
    WireFeatureLists();  // the feature choice lists, flowers and sky lanterns
    WireCommandPanelAnswers();  // renaming answers, the practice window, the shortcut's remembered item, the options' modal state
    WireWorkNotices();  // work, escort and post, player state, practice, small notices, pills and dice
    WireDice();  // the NPC and team dice tables, their routing and messages 154, 155
    WireCompose();  // the recipe and category windows and their openers
    WireCompositionFacts();
    WireEventMall();  // event NPC points, battle mines and battle-side events
    WireEventValues();  // the war chest, the kind-25/28 boards and the event stage
    WireCrossServer();  // the cross-server game list, camp and ranking windows
    AttachFamousFightWindows();  // the famous-sect war-chest windows
    WireActionLooks();  // the event objects' view of the teleport action, the companion figure list
    WireDecorations();  // wish lantern windows, arrow volley and trap, triple effect, important notice
    WireTrade();  // the trade slice's door for the core
    WireCrafts();  // the crafts slice's door for the core
    WirePets();  // the pets slice: its door for the core and the other slices, its windows' openers
    WireEvents();  // the events slice: its door for the core, the contest, event boards, lobby and lanterns
    WireSociety();  // the society slice's door for the core
    WireSeaSlice();  // the sea slice's door for the core
    WireWeather();  // the weather's callers and the sky lanterns' option
    WireShows();  // fireworks, the wedding show and the flying items
    WireAdvancedSkill();  // the advanced life-skill engine
    WireStalls();  // the street and portable stall windows
    WireLifeTools();  // repair, radar, furnace and crystal refining
    WireHomeStorage();  // the jewel box and the portable service windows
    WireHousing();  // the housing slice's door for the core and the house floors' furniture kinds
    WireWorldMap();  // the world map's markers, the jail list, the target picks
    WireAuction();  // auction house, item mall, card market, bounties
    WireMachines();  // the prize-group choice of the slot-machine NPC and service 160, the special box
    WireStorageServices();  // strong box, porter, logistics store, escort agency, post office
    WireCartWindows();  // ticket and timetable windows, the horse stable and menu, the mount at scene changes
    WireWeaponServices();  // weapon upgrade, gun bullets, the bonus window and the attribute-weapon tables
    WireWorldObjects();  // the world-object table: map blocks, placing, work areas, the wish and roasting
    WireItemFamilies();  // wear, automatic eating, race markers and the bag's family rows
    AttachShipWindows();  // ferry panel, crew pop-up, crew job and invitation windows
    WireShipyardWindows();
    WireCardGift();  // card collection, daily gift, item exchange
    WireSeaBase();  // the organisation rank view's feeding figures from the sea base
    AttachReelWindows();  // the reel machine, the zodiac choice and the 0-31 lottery
    WireReels();  // the reel service's variant flag and the zodiac band's draw option
    AttachHarbour();  // the shipyard menu, market and ship lists
    WireHouseWindows();  // the house windows
}

// The per-character death and kill logs live with the options.
void WireTradeAndBulletinHooks() {
    TheBulletinHooks().addDeathLog = [](const std::string& entry) {
        if (auto* options = find<Tzor_GameSet>()) options->DeathNotes.push_back(entry);
    };
    TheBulletinHooks().addKillLog = [](const std::string& entry) {
        if (auto* options = find<Tzor_GameSet>()) options->KillNotes.push_back(entry);
    };
}

void WireChatMenuHooks() {
    // The board-game hall lobby and the shark race room (or its table) refuse the invitation silently.
    TDask_NotePop::sparRoomOpen = [] {
        const auto* lobby = find<TDask_Casino>();
        return (lobby && lobby->visible) || ThePetServices().SharkRaceRoomOpen();
    };
    TDask_NotePop::sparSent = [] {
        if (auto* panel = find<Tzor_CommandForm>()) panel->sparDialogId = 0;
        if (auto* stage = find<Tzor_StageCtrl>()) stage->sparWaiting = 1;
    };
}

void WireGmSenderHooks(Tzor_MsgSender& sender) {
    // The window manager's game-master fields: the reply handler shows what was asked from them, and
    // Alt+Z repeats them.
    sender.recordGmCommand = [](const Tzor_MsgSender::GmCommandRecord& r) {
        auto* windows = find<Tzor_MenuHandler>();
        if (!windows) return;
        windows->gmTarget = r.target;
        windows->gmFunction = r.command;
        if (r.value) windows->gmValue = *r.value;
        if (r.count) windows->gmByte = *r.count;
        if (r.text) windows->gmText = *r.text;
    };
    sender.gmWindowText = [] {
        auto* gm = find<TQuen_GMForm>();
        return gm ? gm->text : std::string();
    };
    sender.clearWatchEntry = [](uint8_t index) {
        if (index < TKesh::WatchCount) BattleScreen().watch[index] = 0;
    };
    sender.headquartersTimerSent = [] {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->headquartersTimerSent = true;
    };
}

void UnwireHandlerHooks() {
    UnwireHouseWindows();
    DetachHarbour();
    UnwireReels();
    DetachReelWindows();
    UnwireSeaBase();
    UnwireCardGift();
    EndShipBuildingScene();  // the construction model ends with the game stage
    DetachShipWindows();  // the ferry panel and the crew windows close with the game stage
    UnwireShipyardWindows();
    UnwireItemFamilies();
    UnwireWorldObjects();
    UnwireWeaponServices();
    UnwireCartWindows();
    UnwireStorageServices();
    UnwireMachines();
    UnwireAuction();
    ResetHeadquartersEditor();
    UnwireWorldMap();
    UnwireHousing();
    UnwireEvents();
    UnwireHomeStorage();
    UnwireLifeTools();
    UnwireStalls();
    UnwireAdvancedSkill();
    UnwireSea();
    UnwireShipControl();
    UnwireCarts();
    UnwireShows();  // fireworks, the wedding show and the flying items
    UnwireWeather();
    UnwireActionLooks();
    UnwireDecorations();  // wish lantern windows, arrow volley and trap, triple effect, important notice
    DetachFamousFightWindows();  // the famous-sect war-chest windows
    UnwireCrossServer();  // the cross-server game list, camp and ranking windows
    UnwireEventMall();  // event NPC points, battle mines and battle-side events
    UnwireEventValues();  // the war chest, the kind-25/28 boards and the event stage
    UnwireCompositionFacts();
    UnwireCompose();  // the recipe and category windows and their openers
    UnwireDice();  // the NPC and team dice tables
    UnwireWorkNotices();  // work, escort and post, player state, practice, small notices, pills and dice
    UnwireCommandPanelAnswers();
    UnwireFeatureLists();
    UnwireFeatureConfirm();
    UnwireLeftoverSlots();
    UnwireCharPanel();  // character panels, rebirth and stunt points
    UnwireEquipServices();
    UnwireSystemMenu();  // options, system menu, help and prize pictures, region map, screenshots
    UnwireSociety();  // the society door and the command panel's organisation, sect and help windows
    UnwireChildren();  // the own child's window, command menu and the options' answers for children
    UnwireHqDeposit();  // the item deposit window, the headquarters bids and war news
    TheApprenticeState() = ApprenticeState{};  // the master-and-apprentice answers waiting
    UnwireMail();  // the mail windows, the confession letter and the pass-code window
    UnwireBoards();  // the ranking boards, the tool-set list and the confession board
    UnwireShopBank();  // the NPC shop, the bank and the received objects
    TDask_NotePop::sparRoomOpen = nullptr;
    TDask_NotePop::sparSent = nullptr;
    UnwireTopUp();  // the top-up windows, the QR manager and the expired-account cards
    HandlerHostSlot().Install(nullptr);
    InstalledHost().reset();
    UninstallHelperHost();
    TheBulletinHooks() = BulletinHooks{};
    UnwireSelfArt();  // self-created arts, the light designer and preview, teaching
    UnwireArtsStudy();  // learning from a master
    UnwireRestAndCouple();  // rest, lanterns and rename, hearts, guest chat
    UnwireArtsDrill();
    UnwireArtsPanel();
    UnwireArtsSlots();
    UnwireBattle();
    UnwireTeamBattle();
    DetachLotteryWindows();  // the number lottery's ticket and prize windows
    UnwireContestDuels();
    UnwireMiniGames();  // the mini-game host
    UnwireArtsOffline();  // offline practice
    UnwireNumberLottery();  // the number lottery's draw option
    UnwireHqMenu();
    UnwirePets();
}
