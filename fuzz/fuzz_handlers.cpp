// Every routed handler over one message: the input's first byte is the message type, the rest its
// body. The message runs in its guard on a scene with its managers, the own character and another on
// it, an item table of known kinds and the transport, as the game stage has them; state carries over
// from input to input as it does from message to message. A handler may drop its message with a
// client error but never read past the body, and the scene's lists stay within their capacities.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/auction_wiring.h"  // --- the auction house, the mall, the card market and bounties ---
#include "app/card_gift_wiring.h"  // --- the daily gift window the login state opens ---
#include "app/games_wiring.h"  // --- the dice tables ---
#include "events/famous_fight_windows.h"  // --- the famous-sect war-chest windows ---
#include "events/lantern_links.h"  // --- rocket fireworks, money showers, riddle lanterns ---
#include "app/game_session.h"
#include "app/home_storage_wiring.h"  // --- the jewel box and the portable windows ---
#include "app/house_windows_wiring.h"  // --- the offer answer, the rights list and the house menus ---
#include "app/housing_wiring.h"  // --- the housing slice: interiors, layout editors, the game board ---
#include "app/hq_deposit_wiring.h"  // --- the deposit window, headquarters bids and war news ---
#include "crafts/life_tools.h"  // --- repair, radar, workers, furnace and refining windows ---
#include "events/events_slice.h"  // --- the events slice's door: the quiz and the cross-server tables ---
#include "world/event_services.h"
#include "app/sea_base_wiring.h"  // --- the rank view's feeding figures from the sea base ---
#include "app/shipyard_windows_wiring.h"  // --- the supply window, the new ship window, the building panel ---
#include "app/storage_services_wiring.h"  // --- the strong box, porter, escort and post office windows ---
#include "app/world_objects_wiring.h"  // --- camp fires, castles, the wish tree and work areas ---
#include "housing/house_editor_scene.h"
#include "housing/housing_scene.h"
#include "housing/hq_editor_scene.h"
#include "base/frametick.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/siege_records.h"
#include "crafts/handlers/stall_messages.h"
#include "events/event_lobby.h"  // --- the famous-sect slot window ---
#include "events/windows/rald_selfamousfight.h"
#include "features/events/stage_events.h"
#include "features/vosk_kbuildingnpc.h"
#include "games/tablegames/quen_dice.h"
#include "games/tablegames/quen_multidice.h"
#include "handlers/helpers.h"
#include "handlers/routing.h"
#include "handlers/type189.h"
#include "housing/handlers/home_furniture_messages.h"  // --- the cabinet and bookcase ---
#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_permit.h"
#include "housing/windows/mirv_pickup.h"
#include "housing/windows/mirv_tradeans.h"
#include "hud/zor_noteform.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_graph.h"
#include "net/message_guard.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "pets/handlers/horse_messages.h"  // --- the horse stable ---
#include "pets/windows/zor_horseform.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "sea/ammunition_manager.h"  // --- thrown objects ---
#include "sea/build_ship.h"  // --- the ship under construction ---
#include "sea/dask_boatmanager.h"  // --- ships at sea ---
#include "sea/windows/dask_ctrlboat.h"  // --- the ship control window ---
#include "sea/windows/main_sel_form.h"  // --- the shipyard market ---
#include "sea/windows/sea_supply.h"
#include "sea/windows/vosk_mapform.h"  // --- the world map's marks ---
#include "society/windows/dask_askmarry.h"
#include "society/windows/dask_bookwedding.h"
#include "society/windows/dask_wedgift.h"
#include "support/handler_host_double.h"
#include "support/message_windows.h"
#include "support/scripted_helper_host.h"
#include "support/table_writer.h"
#include "trade/quen_bank.h"  // --- the shop, bank and auction objects ---
#include "trade/quen_sells.h"
#include "trade/vosk_store.h"
#include "trade/windows/auction_house.h"
#include "ui/zor_cursor.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/objects/world_objects.h"
#include "world/zor_directory.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

void Check(bool ok, int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_handlers: check at line %d failed\n", line);
    __builtin_trap();
}

// --- the wedding windows ---
template <class W> void WeddingClose(W* w) { CloseFormLater(w); }

struct Game {
    WireFakeLink link;
    int32_t own = 77;
    HandlerHostDouble host;
    ScriptedHelperHost helpers;
    Game() {
        MakeMessageWindows(link);
        make<Tzor_MenuHandler>();  // windows the messages open register with it
        auto& items = make<Tzor_ItemTable>();
        int32_t row = 1;
        for (auto [number, kind] : std::initializer_list<std::pair<uint16_t, uint8_t>>{{1, 1},
                                                                                       {11001, 1},
                                                                                       {27173, 1},
                                                                                       {12183, 1},
                                                                                       {20001, 10},
                                                                                       {28007, 30},
                                                                                       {45001, 30},
                                                                                       {30001, 18},
                                                                                       {37001, 27},
                                                                                       {58397, 38},
                                                                                       {58137, 38},
                                                                                       {53818, 38},
                                                                                       {34001, 34},
                                                                                       {50060, 40}})
            items.SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i", kind, 100, 1)));
        make<GameSession>(std::nullopt);
        the<Tzor_ManManager>().ownId = own;
        the<Tzor_Role>().id = own;
        // --- game-master views: the monitor record, the lock list and the combat table act only for a
        // character the server flagged as a game master ---
        the<Tzor_Role>().gameMaster = 1;
        the<Tzor_ManManager>().AddMan(own);
        the<Tzor_ManManager>().AddMan(500);
        HandlerHostDouble& h = host;
        h.ownId = [this] { return own; };
        h.setOwnId = [this](int32_t id) { own = id; };
        h.currentStage = [] { return uint8_t{3}; };
        make<TQuen_KFManager>();
        make<StageEvents>();  // the stage controller's event state, which type 169 writes
        make<TVosk_MapForm>();  // --- the world map's marks (149) ---
        h.showMessageThen = [](const std::string&, std::function<void()> then) {
            if (then) then();
        };
        helpers.autoSupplyOn = [] { return true; };
        // The pointer's advanced step is seen working: a rest or a broken tool starts it again at the target.
        if (!find<Tzor_Cursor>()) make<Tzor_Cursor>();
        the<Tzor_Cursor>().skillWorkStep = 2;
        helpers.startAutoWorkCycle = [](int32_t) { return false; };
        // --- the famous-sect war-chest windows the battle's NPC services open ---
        AttachFamousFightWindows();
        // --- the deposit window's store totals, the bid list and the war news read what the messages hold ---
        WireHqDeposit();
        // --- the repair, radar, workers and furnace windows take what the 189 sub-codes carry ---
        WireLifeTools();
        WireFireworks();
        // --- the events slice's door: the quiz state the command panel asks, the other servers' tables ---
        EventServicesSlot().Install(&TheEventsSlice());
        // --- the strong box, porter, escort agency and post office windows the 185, 73 and 77 messages fill ---
        WireStorageServices();
        // --- the cabinet and bookcase: a house layout in the input gives its pieces their kinds ---
        WireHomeStorage();
        // --- the dice tables: 154 opens them, 155 and 171 move them ---
        WireDice();
        // --- the auction house: results, queues and own lots reach its main window; the catalogue opens the mall ---
        WireAuction();
        // --- the daily login state opens the gift window, which draws from the state it carries ---
        WireCardGift();
        // --- the world-object table: 189/2 lays work areas; each input's objects then take a frame ---
        WireWorldObjects();
        // --- the supply window: 186/45 and the ship control window's 33 and 73 open it with their lists ---
        WireShipyardWindows();
        // --- the house floors and the headquarters layout reach the interior engines ---
        WireHousing();
        AttachHousingSession();
        // --- the offer answer, the rights list and the house tax menu open on 188/11, 35, 7, 31 and 187/9 ---
        WireHouseWindows();
        // --- 187/1 opens the house layout editor on the house drawer, 187/4 its stock window ---
        AttachHouseEditor();
        // --- the sea base: 194 fills its editor, depot and beast windows; 188/82..90 reach the facilities ---
        WireSeaBase();
        // --- the headquarters editor's toolbar, stock window and cabinet menu (180/5-9) ---
        AttachHeadquartersEditor();
    }
    void Settle() {
        // --- world objects animate once, as the scene's tick has them ---
        if (auto* objects = find<TDask_ItemNpcManager>()) {
            objects->Tick(FrameTick += 97);
            Check(objects->ScanLimit() <= TDask_ItemNpcManager::Capacity);
        }
        // --- the house windows a message opened draw what it left them ---
        if (auto* w = find<Tmirv_TradeAnsForm>()) w->Draw();
        if (auto* w = find<Tmirv_PermitFriListForm>()) w->Draw();
        if (auto* w = find<Tmirv_PickUpForm>()) w->Draw();
        // --- the famous-sect slot window closes, so the next slot list opens and fills it again ---
        if (auto* w = find<Trald_SelFamousFight_Num>()) w->Close();
        // --- windows closed by a message are freed, as the stage's tick does ---
        the<Tzor_MenuHandler>().ProcessQueues();
        // --- the wedding windows ---
        WeddingClose(find<TDask_AskMarry>());
        WeddingClose(find<TDask_BookWedding>());
        WeddingClose(find<TDask_WedGift>());
        the<Tzor_MenuHandler>().ProcessQueues();
        the<Tzor_Commute>().ClearSendLists();
        the<Tzor_NoteForm>().chatLines.clear();
        the<Tzor_NoteForm>().notices.clear();
        auto* ground = find<Tzor_GdItemManager>();
        if (ground) Check(ground->Count() <= Tzor_GdItemManager::Capacity);
        if (auto* bodies = find<Tzor_BodyManager>())
            Check(bodies->bodies.size() <= Tzor_BodyManager::Capacity);
        // --- ships at sea: the slots stay within their capacities and the tops cover every ship ---
        if (auto* boats = find<TDask_BoatManager>()) {
            Check(boats->equipmentCount >= 0 && boats->equipmentCount <= TDask_BoatManager::EquipmentCapacity);
            Check(boats->boatTop >= 0 && boats->boatTop <= TDask_BoatManager::BoatCapacity);
            for (int32_t i = boats->boatTop; i < TDask_BoatManager::BoatCapacity; ++i) Check(!boats->BoatAt(i));
            Check(boats->npcCount >= 0 && boats->npcCount <= TDask_BoatManager::NpcCapacity);
            Check(boats->npcTop >= 0 && boats->npcTop <= TDask_BoatManager::NpcCapacity);
            Check(boats->shotTop <= TDask_BoatManager::ShotCapacity && boats->fireTop <= TDask_BoatManager::FireCapacity);
            Check(!boats->boardedShip || boats->boardedShip == boats->FindBoat(boats->boardedShipId));
        }
        // --- the ship control window: its selection and places stay within their tables ---
        if (auto* ship = find<TDask_CtrlBoat>()) {
            Check(ship->selectedAmmo >= 1 && ship->selectedAmmo <= 6);
            Check(ship->mastWorkers >= 0 && ship->mastWorkers <= shipctl::MastSlots);
            Check(ship->chosenSetting >= 1 && ship->chosenSetting <= 16 && ship->effectiveSetting >= 1 && ship->effectiveSetting <= 16);
            ship->ComputePower();
            Check(ship->power >= 0);
        }
        // --- the supply window: its rows and rooms stay within their tables; it closes for the next input ---
        if (auto* supply = find<TDask_SeaSupply>()) {
            Check(supply->rowCount == (supply->kind == 3 ? 8 : 7) && supply->ammunitionRoom >= 0);
            for (int32_t r = 1; r <= supply->rowCount; ++r) supply->ValidateRow(r);
            supply->Close();
            the<Tzor_MenuHandler>().ProcessQueues();
        }
        // --- thrown objects: the flights run out and every landed ball and burnt-out fire frees its slot ---
        if (auto* ammo = find<TDask_AmmuManager>()) {
            for (uint32_t t : {100u, 20'000u}) ammo->UpdateShots(FrameTick + t);
            // The sea base's blasts run more frames than a burst: the frame clock moves until they end.
            for (int32_t frame = 0; frame < 64 && ammo->FireCount > 0; ++frame) ammo->UpdateShots(FrameTick += 100);
            Check(ammo->ShotCount == 0 && ammo->FireCount == 0 && ammo->ShotHigh == 0 && ammo->FireHigh == 0);
        }
        // --- the dice tables: a team table stays open so that every 171 reaches its reader, in the scene
        // kind the messages left ---
        if (!TQuen_MultiDiceHandle::Current()) {
            Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
            const uint8_t kind = scene.sceneKind;
            TQuen_MultiDiceHandle::Open();
            scene.sceneKind = kind;
        }
        ReapDiceTables();
        if (auto* stable = find<Tzor_HorseForm>())  // --- the horse stable keeps four slots ---
            Check(stable->HorseCount >= 0 && stable->HorseCount <= int32_t(Tzor_HorseForm::Slots) &&
                  stable->CurrentHorse <= stable->LastHorse && stable->LastHorse < Tzor_HorseForm::Slots);
        if (auto* home = find<Tmirv_homeHandle>()) {  // --- the house stalls keep 12 wanted items and 30 sales ---
            Check(home->purchaseStall.wantedCount <= HousePurchaseStall::Entries && home->salesStallCount <= HouseSalesStall::Entries &&
                  home->buyerStallCount <= HouseSalesStall::Entries);
            Check(home->purchaseStall.catalogue.size() <= 2500);
        }
        if (auto* role = find<Tzor_Role>()) {
            int32_t total = 0;
            for (const BagPage& p : role->pages) {
                Check(p.length >= 0 && p.length <= BagPage::Slots && p.count >= 0 && p.count <= p.length);
                total += p.count;
            }
            Check(role->totalCount == total);
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    if (size == 0) return 0;
    // An exact-size copy, so that a read past the body is caught.
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    // --- battle-field event updates: their type-169 sub-codes run in a small battle of their own ---
    static constexpr uint8_t FieldSubs[] = {25, 26, 27, 28, 29, 30, 31, 37, 40, 41, 42, 43, 45, 48, 49, 55,
                                            57, 58, 60, 70, 118, 119, 189, 190, 191, 196, 197, 201, 202, 207};
    const bool fieldBattle = data[0] == 169 && !body.empty() && !find<TKesh_Fight>() &&
                             std::find(std::begin(FieldSubs), std::end(FieldSubs), uint8_t(body[0])) != std::end(FieldSubs);
    if (fieldBattle) {
        TKesh_Fight& f = make<TKesh_Fight>();
        f.battleKind = static_cast<uint8_t>(body[0]) == 207 ? 28 : 13;
        f.setup.battleNumber = 1736603;
        for (int32_t i : {0, 1}) {
            Human& h = f.fighters[static_cast<size_t>(i)];
            h.inUse = 1;
            h.id = h.kind = i == 0 ? game.own : 500;
            h.life = h.maxLife = 100;
        }
        f.usedFighters = 2;
        Human& u = f.units[3];
        u.inUse = 1;
        u.kind = 58066;
        u.id = 100'000'000 + 3 * 100'000 + 58066;
        u.life = 1000;
        f.usedUnits = 4;
        f.merged = {f.fighters[0], f.fighters[1], u};
    }
    // --- end of the battle-field block ---
    // --- type 169 counters, buildings and boss tables: they act only in a battle, so each such message
    // runs in one of its own, over a small headquarters layout ---
    const bool inBattle = data[0] == 169 && size > 1 &&
                          (data[1] == 72 || data[1] == 73 || data[1] == 75 || data[1] == 130 || data[1] == 131 ||
                           data[1] == 132 || data[1] == 149 || data[1] == 152 || data[1] == 215);
    if (inBattle) {
        auto& fight = make<TKesh_Fight>();
        fight.usedUnits = 2;
        fight.units[0].inUse = fight.units[1].inUse = 1;
        fight.units[1].kind = 44005;
        fight.setup.battleNumber = 3;
        auto& layout = make<TVosk_KBuildingNPC>();
        layout.working = {{45006, 1, 0}, {44005, 2, 0}, {46010, 3, 0}};
        for (size_t i = 0; i < layout.working.size(); ++i) {
            SiegeBuilding& b = fight.siegeBuildings[i];
            b.anchorRow = static_cast<uint16_t>(5 + 10 * i);
            b.anchorColumn = 250;
            b.rowCount = 8;
            b.columnCount = 260;  // over the field's edge
        }
    }
    // --- the shop, bank and auction messages act on their service objects: made when missing ---
    static constexpr uint8_t ServiceTypes[] = {9, 10, 26, 27, 38, 39, 40, 52, 55, 56, 58, 60, 136};
    if (std::find(std::begin(ServiceTypes), std::end(ServiceTypes), data[0]) != std::end(ServiceTypes)) {
        if (!find<TVosk_Store>()) make<TVosk_Store>();
        if (!find<TQuen_SellsHandle>()) OpenAuctionHouse();
        if (!find<TQuen_BankHandle>()) GetBankHandle().Service = static_cast<int32_t>(size % 3) - 1;
    }
    if (data[0] == 181 && !find<TQuen_SellsHandle>()) OpenAuctionHouse();  // its own-lots list
    // --- end of the service objects ---
    // --- battle-side events and mines: the type-50 fighter marks and the type-183 mines act only in a
    // battle, so each runs in a small one of its own ---
    const bool sideBattle = !body.empty() && !find<TKesh_Fight>() &&
                            ((data[0] == 50 && (body[0] == 79 || body[0] == 81 || body[0] == 84 || body[0] == 85 ||
                                                body[0] == 87 || body[0] == 88)) ||
                             (data[0] == 183 && body[0] >= 52 && body[0] <= 55));
    if (sideBattle) {
        TKesh_Fight& f = make<TKesh_Fight>();
        for (int32_t i : {0, 1}) {
            Human& h = f.fighters[static_cast<size_t>(i)];
            h.inUse = 1;
            h.id = h.kind = i == 0 ? game.own : 500;
        }
        f.usedFighters = 2;
    }
    // --- end of the battle-side set-up ---
    // --- the ship control window: its 186 sub-codes run with the window open, the own player its captain ---
    if (data[0] == 186 && !body.empty() && uint8_t(body[0]) >= 16 && uint8_t(body[0]) <= 81 && !find<TDask_CtrlBoat>()) {
        TDask_CtrlBoat& ship = FormInstance<TDask_CtrlBoat>();
        ship.shipKind = static_cast<uint8_t>(size % 10);  // 0 and 9 are kinds no table knows
        ship.crew[1] = {size % 2 ? game.own : 500, "", 0};
        ship.crew[2] = {size % 2 ? 500 : game.own, "", static_cast<uint8_t>(size % 27)};
    }
    // --- end of the ship control window ---
    // --- the shipyard market: its added and removed entries run with the market open ---
    if (data[0] == 186 && !body.empty() && (uint8_t(body[0]) == 105 || uint8_t(body[0]) == 106) && !find<TDask_MainSelForm>())
        TDask_MainSelForm::OpenMarket({});
    // --- end of the shipyard market ---
    // --- the supply window: a list arrives with one already open, of a kind the input picks ---
    if (data[0] == 186 && !body.empty() && (body[0] == 33 || body[0] == 45 || body[0] == 73) && !find<TDask_SeaSupply>())
        TDask_SeaSupply::OpenWindow(static_cast<uint8_t>(size % 4 + 1), "");
    // --- end of the supply window ---
    // --- the ship under construction: its 186 sub-codes run in the building scene of a type-6 ship with
    // parts on places 1 and 14 and three in stock, the own player its captain or a worker ---
    const bool building = data[0] == 186 && !body.empty() &&
                          ((uint8_t(body[0]) >= 1 && uint8_t(body[0]) <= 13) || uint8_t(body[0]) == 40);
    if (building && !find<TDask_BuildShip>()) {
        TDask_BuildShip& model = make<TDask_BuildShip>();
        model.captainId = size % 2 ? game.own : 500;
        model.HandleMessage(std::string("\x04\x03\x06\x01S\x01\x0b\x05\x0e\x3d\x01", 11));
        model.HandleMessage(std::string("\x06\x0b\x01\x15\x02\x3d\x03", 7));
        model.dragState = static_cast<int32_t>(size % 3);
        if (size % 5 == 0) model.HoldPart(1, 1);
    }
    // --- end of the ship under construction ---
    DispatchGuarded(data[0], body);
    if (building) {
        if (auto* model = find<TDask_BuildShip>()) {
            Check(model->firstVisiblePage >= 1 && model->firstVisiblePage <= 6);
            Check(model->selectedColumn >= 0 && model->selectedColumn <= 7);
            Check(model->strip1Start >= 13 && model->strip1Start <= 23 && model->strip2Start >= 28 && model->strip2Start <= 39);
            Check(model->ownWorkerPlace >= 0 && model->ownWorkerPlace <= 4);
            model->Tick(FrameTick + 20'000);
            if (SceneFramePic.Loaded) model->Draw(SceneFramePic);
            model->MouseDown(100, 560);
            model->MouseUp(730, 560);
        }
        destroy<TDask_BuildShip>();
    }
    if (sideBattle) destroy<TKesh_Fight>();
    if (fieldBattle) destroy<TKesh_Fight>();
    if (inBattle) {
        destroy<TKesh_Fight>();
        destroy<TVosk_KBuildingNPC>();
    }
    // --- end of type 169 battle set-up ---
    game.Settle();
    return 0;
}
