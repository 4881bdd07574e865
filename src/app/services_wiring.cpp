#include "app/services_wiring.h"

#include <array>
#include <fstream>
#include <iterator>
#include <optional>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "account/zor_password.h"
#include "account/zor_textinput.h"
#include "app/main_form.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/battle_prep.h"
#include "features/events/stage_events.h"
#include "featurewin/npc_services.h"
#include "housing/windows/mirv_gameboard.h"
#include "hud/zor_commandform.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "pets/windows/bolk_sharkrecord.h"
#include "player/guardians.h"
#include "player/pets.h"
#include "player/zor_role.h"
#include "sea/dask_boat.h"
#include "sea/dask_boatmanager.h"
#include "sea/windows/dask_ctrlboat.h"
#include "trade/windows/vosk_zonestoreresform.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/interior.h"
#include "world/monsters.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/scene_host.h"
#include "world/games_services.h"
#include "world/vosk_draw.h"
#include "world/window_openers.h"
#include "world/zor_directory.h"
#include "world/zor_followers.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

bool SwFigureIsMerchant(int64_t figure) { return (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145); }

// The object the head scene effect runs for: an NPC of the scene or an event object.
struct SwEffectNpc {
    bool present = false;
    int64_t number = 0, x = 0, y = 0;
};
SwEffectNpc SwHeadEffectNpc() {
    SwEffectNpc out;
    const Tzor_SceneCtrl* scene = find<Tzor_SceneCtrl>();
    Tzor_Object* object = scene && !scene->EffectNpcs.empty() ? scene->EffectNpcs.front() : nullptr;
    if (const auto* npc = dynamic_cast<const Tzor_NPC*>(object)) {
        out = {true, npc->FKind, npc->FX, npc->FY};
    } else if (const auto* o = dynamic_cast<const TVosk_Object*>(object); o && o->InUse()) {
        out = {true, o->npcNumber, o->x, o->y};
    }
    return out;
}

const Tzor_Man* SwOwn() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

int64_t SwFact(ServiceFact f) {
    const Tzor_Role* role = find<Tzor_Role>();
    const Tzor_SceneCtrl* scene = find<Tzor_SceneCtrl>();
    const int32_t leader = TheSceneHost().OwnGroupLeader();
    switch (f) {
        case ServiceFact::GameMaster: return role && role->id >= 71 && role->id <= 400;
        case ServiceFact::MerchantFigure: return role && SwFigureIsMerchant(role->Attr(231));
        case ServiceFact::OwnMap: return scene ? scene->sceneNumber : 0;
        case ServiceFact::InTeam: return role && role->GetTeamId() != 0;
        case ServiceFact::InGroup: return leader != 0;
        case ServiceFact::GroupLeader: return role && leader != 0 && leader == role->id;
        // The whole combat experience, with what has overflowed the 32-bit attribute.
        case ServiceFact::TotalCombatExperience: return role ? role->GetTotalCombatExperience() : 0;
        case ServiceFact::GroupMembers: {
            auto* groups = find<Tzor_GroupManager>();
            const Tzor_Group* group = groups && leader != 0 ? groups->GetGroup(groups->IndexOfGroup(leader)) : nullptr;
            return group ? static_cast<int64_t>(group->members.size()) : 0;
        }
        case ServiceFact::SpouseNamed:
            return role && role->spouseName.find_first_not_of(' ') != std::string::npos;
        case ServiceFact::MeridianRelaxed: return role && role->meridiansOpened != 0;
        // The stage's level value, from the tail of the character message.
        case ServiceFact::LevelValue: return role ? static_cast<int64_t>(role->stageLevelValue) : 0;
        case ServiceFact::SimplifiedDisplay: return IsSimplifiedChinese(false);
        case ServiceFact::InCasino: return TheGamesServices().HallShown();
        case ServiceFact::AnyEditionFlag: {
            const auto* form = find<TForm1>();
            return form && (form->edition[0] || form->edition[1] || form->edition[2] || form->edition[3]);
        }
        case ServiceFact::ThirdEditionFlag: {
            const auto* form = find<TForm1>();
            return form && form->edition[2] != 0;
        }
        case ServiceFact::ShipType: {
            const auto* boats = find<TDask_BoatManager>();
            return boats && boats->boardedShip ? boats->boardedShip->type : 0;
        }
        // Both own raised-weapon entries (1 and 2) carry a weapon key.
        case ServiceFact::AttributeWeaponsFull: {
            auto& key = TheServiceHooks().attributeWeaponKey;
            if (!key) return 0;
            const auto first = key(1), second = key(2);
            return first && *first != 0 && second && *second != 0;
        }
        // An entrusted guardian: a filled slot whose entrust time is running.
        case ServiceFact::GuardianHeld: {
            const auto* events = find<StageEvents>();
            for (int32_t record = 1; record <= 2 && events; ++record)
                if (const GuardianRecord g = events->Guardian(record); g.kind != 0 && g.entrusted > 0) return 1;
            return 0;
        }
        case ServiceFact::HqWarFlag: return scene && scene->headquartersBattleRequested;
        case ServiceFact::ShipRequestFlag: {
            const auto* ship = find<TDask_CtrlBoat>();
            return ship && ship->leaveRequested;
        }
        case ServiceFact::SharkPresent: return TheSharkRecord().Id() != 0;
        case ServiceFact::SharkSatiety: return TheSharkRecord().Byte(SharkRecord::SatietyAt);
        // The harbour's home area, marked around the boarded ship.
        case ServiceFact::HomeAreaSet: {
            const auto* boats = find<TDask_BoatManager>();
            return boats && boats->homeAreaSet;
        }
        case ServiceFact::HasNpc: return SwHeadEffectNpc().present;
        case ServiceFact::NpcNumber: return SwHeadEffectNpc().number;
        case ServiceFact::NpcX: return SwHeadEffectNpc().x;
        case ServiceFact::NpcY: return SwHeadEffectNpc().y;
        case ServiceFact::OnlineUnits: return role ? role->OnlineKe() : 0;
        case ServiceFact::HasMount: return SwOwn() && SwOwn()->horse != nullptr;
        case ServiceFact::Riding: return SwOwn() && SwOwn()->riding != 0;
        case ServiceFact::HasPetObject: return SwOwn() && SwOwn()->pet != nullptr;
        // The pet is away while it runs an errand or practises; either keeps it from the stable's care.
        case ServiceFact::PetAway: {
            const Tzor_Man* own = SwOwn();
            return own && own->pet && (own->pet->onErrand != 0 || own->pet->resting != 0);
        }
        case ServiceFact::OrgRank: {
            const auto* orgs = find<Tzor_OrgManager>();
            return orgs ? orgs->GetOwnRank() : -1;
        }
        // The other facts belong to subsystems this client does not hold yet; they answer "none".
        default: return 0;
    }
}

// The event engine's war record, in the shape the battle preparation reads.
const BattleWar* SwWarRecord(uint16_t effect) {
    static BattleWar war;
    TVosk_EventPack* pack = find<TVosk_EventPack>();
    if (!pack || effect >= pack->effects.size()) return nullptr;
    const TVosk_War& w = pack->effects[effect].war;
    war = BattleWar{};
    war.battle = w.battleNumber;
    war.outcome1 = w.outcome1Event;
    war.outcome0 = w.outcome0Event;
    war.kind = w.kindByte;
    war.side = w.sideByte;
    war.statusFlag = w.status.flag;
    war.statusValue = w.status.value;
    for (const WarEnemy& e : w.enemies) war.enemies.push_back({e.number, e.name, {e.value1, e.value2, e.count}});
    for (const WarSetting& s : w.status.settings) war.settings.push_back({s.kind, s.a, s.b, s.c, s.d});
    for (const WarSetting& s : w.status.extraSettings) war.extraSettings.push_back({s.kind, s.a, s.b, s.c, s.d});
    return &war;
}

std::optional<std::string> SwReadDataFile(const std::string& name) {
    const auto path = ResolveDataPath(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The character picked for a service: the window manager's object under the pointer when it is
// another character of the scene.
Tzor_Man* SwPickedCharacter() {
    auto* windows = find<Tzor_MenuHandler>();
    auto* men = find<Tzor_ManManager>();
    // The scene records a character under the pointer as a map object naming it, not as the man itself.
    const auto* object = windows ? dynamic_cast<const Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
    if (!object || !men || object->kind != Tzor_MapObject::Kind::Character) return nullptr;
    Tzor_Man* man = men->FindMan(object->characterId);
    if (!man || man->id == men->ownId) return nullptr;
    return man;
}

// The pick's handler: the proposal and the family request are the command panel's own picks, the
// treasure hunt goes to a character standing in the scene.
void SwOnPicked(PlayerPick pick) {
    auto* panel = find<Tzor_CommandForm>();
    switch (pick) {
        case PlayerPick::Proposal:
            if (panel) panel->PickProposal();
            break;
        case PlayerPick::Wedding:
            if (panel) panel->PickFamilyTarget();
            break;
        case PlayerPick::Treasure:
            if (Tzor_Man* man = SwPickedCharacter())
                if (auto* scene = find<Tzor_SceneCtrl>()) scene->OnTreasureTarget(man->id, find<Tzor_ManManager>()->ownId, true);
            break;
    }
}

// The windows of the account and shared windows the services open; the feature windows register their
// own with their wiring.
void SwWireServiceWindows() {
    WindowOpeners& openers = TheWindowOpeners();
    openers.Register(ServiceWindow::PasswordConfirm, [](int32_t mode) { OpenDeleteRoleForm(mode); });
    openers.Register(ServiceWindow::HomeGameBoard, [](int32_t) { OpenGameBoard(); });
    // The shared list as the equipment choice (repair).
    openers.Register(ServiceWindow::EquipmentChoice, [](int32_t mode) {
        if (auto* list = find<TDask_Form>()) ShowEquipmentChoice(*list, mode);
    });
    // The row gives the list kind; the midwife's list (code 110) is the only one a service fills.
    openers.Register(ServiceWindow::SharedListFill, [](int32_t kind) { FillListWindow(static_cast<uint8_t>(kind), 110, {}); });
    openers.Register(ServiceWindow::HqMaterials, [](int32_t) { TVosk_ZoneStoreResForm::Open(); });
    // The team-battle shop is not part of this client: its service opens nothing.
    openers.RegisterNoWindow(ServiceWindow::TeamBattleShop);
}

void SwWireServiceHooks() {
    ServiceHooks& h = TheServiceHooks();
    h.fact = SwFact;
    // The note recording's price falls with the role's literacy level (attribute code 170).
    h.literacyLevel = [] {
        const Tzor_Role* role = find<Tzor_Role>();
        return role ? static_cast<int32_t>(role->Attr(170)) : 0;
    };
    h.pickPlayer = [](PlayerPick pick) {
        auto* cursor = find<Tzor_Cursor>();
        if (!cursor) return;
        cursor->SetMode(6);
        cursor->BeginPickTarget([pick] { SwOnPicked(pick); });
    };
    h.setTargetNpc = [](int32_t npc) {
        if (auto* panel = find<Tzor_CommandForm>()) panel->targetNpc = npc;
    };
    h.askOkCancel = [](const std::string& text, std::function<void(bool)> answer) {
        if (auto* dialog = find<Tzor_OKCancelForm>())
            dialog->AskWithId(0, text, [answer](bool ok, int32_t) { answer(ok); });
    };
    h.askText = [](const std::string& prompt, std::function<void(bool, const std::string&)> answer) {
        if (auto* input = find<Tzor_TextInputForm>()) input->AskText(prompt, std::move(answer));
    };
    h.askNumber = [](const std::string& prompt, std::function<void(bool, int64_t)> answer) {
        if (auto* input = find<Tzor_TextInputForm>())
            input->AskNumber(prompt, 0, [answer](bool ok, int32_t n) { answer(ok, n); });
    };
    // A target outside a byte is kept as one no bid accepts.
    h.setBidTarget = [](int32_t target) {
        if (auto* orgs = find<Tzor_OrgManager>()) orgs->bidSlot = target >= 0 && target <= 9 ? uint8_t(target) : uint8_t{255};
    };
    h.sendBid = [](bool ok, int32_t price) {
        if (auto* orgs = find<Tzor_OrgManager>()) orgs->SendBid(ok, price);
    };
}

void SwWireBattlePrep() {
    BattlePrepHooks& h = TheBattlePrepHooks();
    h.ownId = [] {
        const Tzor_Role* role = find<Tzor_Role>();
        return role ? role->id : 0;
    };
    h.combatExperience = [] {
        const Tzor_Role* role = find<Tzor_Role>();
        return role ? role->Attr(43) : int64_t{0};
    };
    h.groupHasMembers = [] { return TheSceneHost().OwnGroupLeader() != 0; };
    h.warRecord = SwWarRecord;
    h.readDataFile = SwReadDataFile;
    h.setWaitResult = [](bool on) {
        if (auto* pack = find<TVosk_EventPack>()) pack->FWaitResult = on;
    };
    h.ownPosition = [] {
        auto* men = find<Tzor_ManManager>();
        const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        return own ? std::array<int32_t, 3>{own->GetX(), own->GetY(), own->direction} : std::array<int32_t, 3>{};
    };
    h.inTeamNotLeader = [] {
        const Tzor_Role* role = find<Tzor_Role>();
        const int32_t leader = OwnTeamLeader();
        return leader != 0 && (!role || leader != role->id);
    };
    // The world map's battleground under the own character; the terrain keeps its last answer.
    h.findBattleground = [](int32_t x, int32_t y, int32_t facing) {
        auto* terrain = find<TVosk_Draw>();
        if (!terrain || x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF) return int32_t{0};
        terrain->ComputeBattleGround(uint16_t(x), uint16_t(y), uint8_t(facing));
        return int32_t(terrain->BattleGroundCode);
    };
    h.nearestAreaNumber = [](int32_t x, int32_t y) {
        const auto* interior = find<TQuen_SceneHandle>();
        return interior ? interior->FindNearestArea(x, y) : 0;
    };
    // The scene's event objects by slot; a slot outside the table is no object.
    h.eventObjectType = [](uint16_t slot) {
        auto* objects = find<TVosk_objArray>();
        if (!objects || slot >= TVosk_objArray::Capacity) return int32_t{-1};
        const TVosk_Object& o = objects->At(slot);
        return o.InUse() ? int32_t(o.objType) : int32_t{-1};
    };
    h.eventObjectName = [](uint16_t slot) {
        auto* objects = find<TVosk_objArray>();
        if (!objects || slot >= TVosk_objArray::Capacity) return std::string();
        const TVosk_Object& o = objects->At(slot);
        return o.InUse() ? o.name : std::string();
    };
    // The engine's two outcome events of a pending battle: the battle's outcome (message 129) answers
    // the question they make, 1 running the first.
    h.outcomeEvents = [] {
        const auto* pack = find<TVosk_EventPack>();
        return pack ? std::pair{pack->outcomeYes, pack->outcomeNo} : std::pair<int32_t, int32_t>{-1, -1};
    };
    // The roaming monster that met the player: the request names it so the server fights that one.
    h.encounterValue = [] {
        const auto* hunters = find<Tzor_HunterManager>();
        return hunters ? hunters->FCurrentId : 0;
    };
    h.setOutcomeEvents = [](int32_t outcome1, int32_t outcome0) {
        if (auto* pack = find<TVosk_EventPack>()) pack->outcomeYes = outcome1, pack->outcomeNo = outcome0;
    };
}

}  // namespace

void WireServices() {
    SwWireServiceHooks();
    SwWireServiceWindows();
    SwWireBattlePrep();
}
