#include "handlers/scene.h"

#include "world/objects/world_objects.h"

#include <algorithm>
#include <string_view>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "handlers/directory.h"
#include "base/scene_need.h"
#include "events/windows/rald_warkind19form.h"
#include "trade/windows/mirv_importantmes.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_noteform2.h"
#include "hud/zor_sysform.h"
#include "artwin/zor_infoform.h"
#include "artwin/zor_infoform2.h"
#include "events/windows/rald_pop5.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "net/msgsender.h"
#include "pets/windows/bolk_sharkracemenu.h"
#include "sea/ammunition_manager.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_geometry.h"
#include "sea/transport/cart_manager.h"
#include "sea/windows/dask_ctrlboat.h"
#include "world/children/child_manager.h"
#include "world/children/kid_manager.h"
#include "world/kept_mount.h"
#include "world/shows/cash_gift.h"
#include "world/shows/guess_lights.h"
#include "world/shows/gush_items.h"
#include "player/rule_tables.h"
#include "world/role_scene.h"  // the abort of pending actions
#include "net/zor_comm.h"
#include "itemwin/zor_itemform.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/monsters.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_man_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

SceneHandlerHooks& SceneHooks() {
    static SceneHandlerHooks hooks;
    return hooks;
}

namespace {

constexpr size_t IdMapBytes = 6;        // i32 id, u16 map before each view entry
constexpr size_t MoveEntryBytes = 12;
constexpr size_t ShortEntryBytes = 50;  // the own character's short entry inside a state block
constexpr uint16_t EffectScene = 3345;
constexpr uint16_t EffectItem = 10102;

template <class F> void Call(const F& hook) {
    if (hook) hook();
}

void ForgetPointerRecord(bool stampRest) {
    if (auto* windows = find<Tzor_MenuHandler>()) {
        windows->SetUnderPointer(nullptr);
        if (stampRest) windows->lastMoveTime = FrameTick;
    }
}

// Character entries of an id, a map and a fixed-size entry, to the end of the body. A cut last entry
// raises RangeError before its character is made, so a damaged entry leaves no half-read character.
template <class Apply> void ForEachCharacterEntry(const std::string& body, size_t entryBytes, Apply apply) {
    std::string rest = body;
    while (!rest.empty()) {
        if (rest.size() < IdMapBytes + entryBytes) throw RangeError();
        const int32_t id = bytes::GetI32(rest, 0);
        const uint16_t map = bytes::GetU16(rest, 4);
        rest.erase(0, IdMapBytes);
        apply(id, map, rest);
    }
}

void ReadViewEntries(const std::string& body, bool effectOnScene) {
    Tzor_ManManager& men = NeedForMessage<Tzor_ManManager>();
    ForEachCharacterEntry(body, Tzor_Man::ViewEntryBytes, [&](int32_t id, uint16_t map, std::string& rest) {
        Tzor_Man* man = men.GetMan(men.AddMan(id));
        man->SetMap(map);
        man->ReadViewEntry(rest);
        if (effectOnScene && map == EffectScene) man->SetItemEffect(EffectItem);
    });
}

// The escort cargo kinds that travel under guard.
bool IsGuardedCargo(uint16_t kind) {
    static constexpr std::pair<uint16_t, uint16_t> Ranges[] = {
        {43001, 43010}, {47037, 47072}, {47085, 47090}, {47115, 47138},
        {47147, 47160}, {51019, 51054}, {51204, 51209}, {51283, 51320},
    };
    for (auto [low, high] : Ranges)
        if (kind >= low && kind <= high) return true;
    return false;
}

bool IsWarScene(int32_t s) {
    static constexpr std::pair<int32_t, int32_t> Ranges[] = {
        {17001, 17005}, {17011, 17090}, {17128, 17129}, {17164, 17172},
        {17174, 17175}, {17316, 17333}, {17339, 17341},
    };
    for (auto [low, high] : Ranges)
        if (s >= low && s <= high) return true;
    return false;
}

void SetShown(Tzor_GrBasic* window, bool on) {
    if (!window) return;
    if (auto* windows = find<Tzor_MenuHandler>()) windows->SetFormVisible(window, on);
    else window->SetVisible(on);
}

// The windows of the war scenes: the war-mode window takes the control panel's place.
void ArrangeWindowsForScene(int32_t s) {
    auto* windows = find<Tzor_MenuHandler>();
    auto* control = find<Tzor_ControlForm>();
    auto* important = find<Tmirv_ImportantMes>();
    auto* channels = find<Tzor_ChannelPop>();
    if (IsWarScene(s)) {
        SetShown(control, false);
        SetShown(&Trald_Warkind_19_Form::Open(), true);
        if (important && windows) windows->QueueHide(important);
        if (channels) channels->SetLeft(510);
        SetShown(find<Tzor_NoteForm2>(), false);
        if (auto* role = find<Tzor_Role>()) role->ClearStateFlag();
        if (s >= 17011 && s <= 17090) {
            SetShown(find<Tzor_InfoForm>(), false);
            if (auto* info = find<Tzor_InfoForm>()) info->stateValue = 0;
            SetShown(find<Tzor_InfoForm2>(), false);
            SetShown(find<Tzor_CommandForm>(), false);
            SetShown(find<Tzor_SysForm>(), false);
            SetShown(find<Tzor_ItemForm>(), false);
            AbortPendingActions();
        }
        return;
    }
    if (control) {
        control->warValue = 0;
        SetShown(control, true);
    }
    if (Trald_Warkind_19_Form* war = find<Trald_Warkind_19_Form>()) {
        if (windows) windows->RemoveForm(war);
        destroy<Trald_Warkind_19_Form>();
    }
    if (important && windows) windows->QueueShow(important);
    if (channels) channels->SetLeft(160);
    if (!control || (control->displayMode != 1 && control->displayMode != 2)) SetShown(find<Tzor_NoteForm2>(), true);
}

// The own character, made when the scene does not hold it yet.
Tzor_Man& OwnMan(Tzor_ManManager& men) { return *men.GetMan(men.AddMan(men.ownId)); }

// Ammunition and ships on a map entry: shots drop their scene state; ashore the ship control window
// closes (and the control panel comes back) before the ship manager goes, on a sea map the manager
// keeps only the own ship.
void SeaSceneEntry(uint16_t to) {
    TDask_AmmuManager::Clear();
    if (auto* ship = find<TDask_CtrlBoat>(); ship && !sea::IsSeaMap(to)) ship->CloseShipWindow();
    auto* boats = find<TDask_BoatManager>();
    if (!boats) return;
    boats->ClearForSceneChange();
    if (!sea::IsSeaMap(to)) destroy<TDask_BoatManager>();
}

// Message 7 on the siege map: the ship of that id takes the reported position.
void PlaceShip(int32_t id, int32_t x, int32_t y) {
    auto* boats = find<TDask_BoatManager>();
    if (!boats) return;
    if (TDask_Boat* b = boats->FindBoat(id)) {
        b->x = b->stepX = x;
        b->y = b->stepY = y;
    }
}

bool AnswerProbe(bool probe) {
    if (!probe) return false;
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(SceneHooks().probeReply);
    return true;
}

}  // namespace

void HandleCharacterRecords(const std::string& body) { ReadViewEntries(body, true); }

void HandleCharactersInView(const std::string& body) { ReadViewEntries(body, false); }

void HandleMoves(const std::string& body) {
    Tzor_ManManager& men = NeedForMessage<Tzor_ManManager>();
    const SceneHandlerHooks& hooks = SceneHooks();
    std::string_view rest = body;
    while (!rest.empty()) {
        if (rest.size() < MoveEntryBytes) throw RangeError();
        bytes::Cursor in(rest.substr(0, MoveEntryBytes));
        rest.remove_prefix(MoveEntryBytes);
        const int32_t id = in.I32();
        const uint16_t x = in.U16(), y = in.U16(), toX = in.U16(), toY = in.U16();
        if (AnswerProbe(x == hooks.probeX && y == hooks.probeY)) continue;
        // The own character walks by its own steps; the server's echo of them changes nothing.
        if (id == men.ownId) continue;
        Tzor_Man* man = men.FindMan(id);
        if (!man) continue;
        try {
            man->MoveToward(x, y, toX, toY);
        } catch (const ClientError&) {
            // One character's failed move must not stop the others'.
        }
    }
}

void HandlePlaceCharacter(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t id = in.I32();
    const uint16_t x = in.U16(), y = in.U16();
    const uint8_t direction = in.U8();
    in.Require();
    if (AnswerProbe(direction == SceneHooks().probeDirection)) return;
    Tzor_ManManager& men = NeedForMessage<Tzor_ManManager>();
    if (Tzor_Man* man = men.FindMan(id)) man->PlaceAt(x, y, direction);
    auto* scene = find<Tzor_SceneCtrl>();
    if (scene && scene->sceneNumber == 9857) PlaceShip(id, x, y);
    if (id == men.ownId) {
        men.pathIndex = -1;
        men.ownX = x;
        men.ownY = y;
        if (auto* map = find<Tzor_MapCtrl>()) map->SetFocusPoint(x, y);
    }
}

void HandleSceneEntry(const std::string& body) {
    bytes::Cursor in(body);
    const uint16_t s = in.U16();
    const uint16_t x = in.U16(), y = in.U16();
    const uint8_t direction = in.U8();
    in.Require();
    Tzor_ManManager& men = NeedForMessage<Tzor_ManManager>();
    Tzor_SceneCtrl& scene = NeedForMessage<Tzor_SceneCtrl>();
    auto* role = find<Tzor_Role>();
    const auto from = static_cast<uint16_t>(scene.sceneNumber);

    // The features that keep state per scene hear of the entry in this order. The advanced life
    // skill's running work value ends first.
    if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->ResetForScene();
    // The race map 8119 keeps the mount the own character rides in or out; it is put back once the
    // own character stands in the new scene, should the entry have taken it.
    const bool keepMount = from == 8119 || s == 8119;
    if (keepMount) RememberOwnMount();
    if (auto* control = find<Tzor_ControlForm>()) control->sceneTimer = s == 2496 ? FrameTick : 0;
    if (s == 17347 && role) role->ClearStateFlag();
    ArrangeWindowsForScene(s);
    // Walking out of the race room's scene closes the room as its own close button does.
    if (from == 8208 && s == 8206)
        if (auto* room = find<TBolk_SharkRaceMenu>()) room->Close();
    scene.EndBattle();
    SeaSceneEntry(s);
    destroy<TDask_ItemNpcManager>();  // the new map's objects and stalls come with its own messages
    TBolk_GushItemMrg::FreeInstance();  // flying items drop their state

    scene.sceneEntered = 1;
    if (auto* groups = find<Tzor_GroupManager>()) groups->Clear();
    men.RefreshForSceneEntry();
    // The old map's vehicles go, and an outstanding boarding request with them.
    if (auto* carts = find<TDask_CartManager>()) {
        carts->Clear();
        carts->BoardingPending = false;
    }
    // The riddle lanterns end; a cash-gift shower drops its gifts and ends at its next update.
    destroy<TDask_GuessLightHandler>();
    if (auto* shower = find<TDask_LetCashGift>()) shower->RemoveAll();
    // The conference menu's task prompts belong to the scene left behind.
    CloseConferenceMenuOnSceneChange();
    scene.ResetForSceneChange();

    men.ownX = x;
    men.ownY = y;
    Tzor_Man& own = OwnMan(men);
    own.PlaceAt(x, y, direction);
    PlaceFollowersAtOwner(own);
    men.pathIndex = -1;
    own.SetMap(s);
    if (keepMount) RestoreOwnMount();
    if (role && role->markedValue != 0) men.MarkMan(men.ownId);

    scene.ChangeScene(s);
    // --- children: the own child is placed beside the own character's new point on the new map ---
    if (auto* kids = find<TDask_ChildManager>()) kids->EnterScene(own.x, own.y, own.direction, s);
    ForgetPointerRecord(true);
    if (s == EffectScene) own.SetItemEffect(EffectItem);
    if (s == 66) {
        if (role) role->StoreAttr(60, 0);
        const AbortHooks& stalls = AbortActionHooks();
        if (stalls.closeGoldStove && stalls.closeGoldStove())
            if (auto* cursor = find<Tzor_Cursor>()) {
                cursor->SetMode(0);
                cursor->SetActionMode(false);
            }
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendStallCommand(25, {});
        if (stalls.closeStallWindows) stalls.closeStallWindows();
    }
}

void HandleEnterWorld(const std::string& body) {
    // The entry is cut out and the whole message is read into a scratch role first: a damaged entry
    // message must not leave a half-entered game stage behind.
    bytes::Cursor in(body);
    const int32_t clock = in.I32();
    const uint16_t bagCount = in.U16();
    in.Require();
    const std::string_view block = std::string_view(body).substr(4);
    const size_t shortAt = 47 + Tzor_Role::BagEntryBytes * bagCount;
    if (shortAt > block.size() || block.size() - shortAt < ShortEntryBytes) throw RangeError();
    const std::string_view shortEntry = block.substr(shortAt, ShortEntryBytes);
    std::string rest(block.substr(0, shortAt));
    rest.append(block.substr(shortAt + ShortEntryBytes));
    if (rest.size() < shortAt + Tzor_Role::StatsBlockBytes + Tzor_Role::EnterGameTailBytes) throw RangeError();

    Call(SceneHooks().leaveStage);
    Tzor_SceneCtrl& scene = NeedForMessage<Tzor_SceneCtrl>();
    Tzor_ManManager& men = NeedForMessage<Tzor_ManManager>();
    scene.SyncClock(static_cast<uint32_t>(clock));  // the calendar follows at once
    Tzor_Man& own = OwnMan(men);
    own.ReadShortEntry(shortEntry);
    men.ownX = own.x;
    men.ownY = own.y;
    Tzor_Role& role = NeedForMessage<Tzor_Role>();
    role.ClearBag();
    role.ReadEnterGame(rest);
    if (SceneHooks().enteredGame) SceneHooks().enteredGame(role);
    scene.ChangeScene(own.mapNumber);
    ForgetPointerRecord(false);
}

void HandlePlaceCharacterOnMap(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t id = in.I32();
    const uint16_t map = in.U16(), x = in.U16(), y = in.U16();
    const uint8_t direction = in.U8();
    in.Require();
    Tzor_ManManager& men = NeedForMessage<Tzor_ManManager>();
    Tzor_SceneCtrl& scene = NeedForMessage<Tzor_SceneCtrl>();
    const bool own = id == men.ownId;
    if (scene.sceneKind == 2 && own) scene.EndBattle();
    if (Tzor_Man* man = men.FindMan(id)) {
        man->PlaceAt(x, y, direction);
        man->SetMap(map);
    }
    if (!own) return;
    men.pendingWalk = -1;
    men.ownX = x;
    men.ownY = y;
    scene.ResetForSceneChange();
    scene.ChangeScene(map);
    ForgetPointerRecord(true);
}

void HandleCharactersInViewCompact(const std::string& body) {
    Tzor_ManManager& men = NeedForMessage<Tzor_ManManager>();
    auto* scene = find<Tzor_SceneCtrl>();
    auto* parties = find<Tzor_PartyManager>();
    auto* groups = find<Tzor_GroupManager>();
    ForEachCharacterEntry(body, Tzor_Man::CompactEntryBytes, [&](int32_t id, uint16_t map, std::string& rest) {
        const bool isNew = men.IndexOfId(id) < 0;
        Tzor_Man* man = men.GetMan(men.AddMan(id));
        man->ReadCompactEntry(rest);
        man->SetMap(map);
        if (isNew && IsGuardedCargo(man->cargoKind)) {
            man->guardedCargo = 1;
            man->guardedCargoSince = FrameTick;
        }
        // A raised child that follows this character is shown beside it.
        if (auto* kids = find<TDask_KidManager>()) kids->ShowChildOfMan(id);
        // The mark is given by the map the character stands on.
        if (map == EffectScene) man->SetItemEffect(EffectItem);
        if ((scene && scene->sceneLoading) || !parties || !groups) return;
        Tzor_Player* record = man->Player();
        if (!record || record->partyId == 0) return;
        Tzor_Party* party = parties->GetParty(parties->IndexOfParty(static_cast<uint16_t>(record->partyId)));
        if (!party) return;
        int32_t at = groups->IndexOfGroup(party->leaderId);
        if (at < 0) at = groups->AddGroup(party->leaderId, party->name);
        Tzor_Group* group = groups->GetGroup(at);
        if (group && id != party->leaderId) group->AddMan(id);
    });
}

void HandleCharacterGone(const std::string& body) {
    const int32_t id = bytes::GetI32(body, 0);
    Tzor_ManManager& men = NeedForMessage<Tzor_ManManager>();
    Tzor_Man* man = men.FindMan(id);
    if (!man) return;
    if (man->groupLeader != 0)
        if (auto* groups = find<Tzor_GroupManager>()) groups->RemoveGroup(id);
    men.RemoveMan(id);
}

void HandleCharacterDied(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t id = in.I32();
    const uint16_t item = in.U16(), a = in.U16(), b = in.U16(), c = in.U16();
    const uint16_t bagCount = in.U16();
    in.Require();
    const std::string_view block = std::string_view(body).substr(12);
    const size_t shortAt = 2 + Tzor_Role::BagEntryBytes * bagCount;
    if (shortAt > block.size() || block.size() - shortAt < ShortEntryBytes) throw RangeError();
    std::string bag(block.substr(0, shortAt));
    bag.append(block.substr(shortAt + ShortEntryBytes));

    if (item != 0)
        if (auto* bodies = find<Tzor_BodyManager>()) bodies->AddBody(id, item, a, b, c);
    Tzor_ManManager& men = NeedForMessage<Tzor_ManManager>();
    if (id != men.ownId) {
        men.RemoveMan(id);
        return;
    }
    Tzor_Role& role = NeedForMessage<Tzor_Role>();
    role.ClearBag();
    role.ReadBagAndStats(bag);
    if (Tzor_Man* own = men.OwnCharacter()) own->StopAndSnap();
    ForgetPointerRecord(false);
}

void HandlePlayerState(const std::string& body) {
    if (body.size() < ShortEntryBytes) throw RangeError();
    Tzor_ManManager& men = NeedForMessage<Tzor_ManManager>();
    OwnMan(men).ReadShortEntry(std::string_view(body).substr(0, ShortEntryBytes));
    NeedForMessage<Tzor_Role>().ReadStats(std::string_view(body).substr(ShortEntryBytes));
}

void HandleClock(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t clock = in.I32();
    const int32_t age = in.I32();
    in.Require();
    NeedForMessage<Tzor_SceneCtrl>().SetClockExact(clock);
    if (SceneHooks().setWorldAge) SceneHooks().setWorldAge(age);
    if (auto* hunters = find<Tzor_HunterManager>()) hunters->ResetAll();
}

void HandlePlayersOnline(const std::string& body) {
    ReadPlayerEntries(body, [](int32_t id) {
        if (auto* notes = find<Tzor_NoteForm>()) notes->NotifyFriendOnline(id, 1);
    });
}

void HandlePlayerSect(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t id = in.I32();
    const uint16_t sect = in.U16();
    in.Require();
    Tzor_PlayerManager& players = NeedForMessage<Tzor_PlayerManager>();
    if (Tzor_Player* record = players.GetPlayer(players.IndexOfId(id))) record->sectId = sect;
}

void HandleItemWear(const std::string& body) {
    if (bytes::At(body, 0) != 3) return;
    Tzor_PlayerManager& players = NeedForMessage<Tzor_PlayerManager>();
    std::string_view rest = std::string_view(body).substr(1);
    // A partial tail is ignored.
    for (; rest.size() >= 8; rest.remove_prefix(8)) {
        const int32_t id = bytes::GetI32(rest, 0);
        if (Tzor_Player* record = players.GetPlayer(players.IndexOfId(id))) record->battleValue = bytes::GetI32(rest, 4);
    }
}
