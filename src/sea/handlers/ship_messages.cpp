#include "sea/handlers/ship_messages.h"

#include <string_view>

#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/pack_raw.h"
#include "base/settings.h"
#include "player/battle_services.h"
#include "sea/build_ship.h"
#include "sea/sea_base.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_geometry.h"
#include "hud/zor_controlform.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/windows/main_sel_form.h"
#include "sea/windows/sea_supply.h"
#include "sea/windows/sel_rebuild_ship.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "base/scene_need.h"
#include "media/sernsound.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/children/child_manager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"


TDask_BoatManager& EnsureBoatManager() {
    if (auto* m = find<TDask_BoatManager>()) return *m;
    return make<TDask_BoatManager>();
}

void AnswerBoardInvite(bool accepted, int32_t inviterId) {
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendShipCommand(14, PackRawInt32(inviterId) + static_cast<char>(accepted ? 1 : 2));
}

void BoatLaunchPoint(int32_t map, int32_t& x, int32_t& y, int32_t& launchMap) {
    struct Launch {
        int32_t map, x, y, to;
    };
    static constexpr Launch Table[] = {
        {66, 1318, 4869, 9804},     {9853, 422, 800, 9853},     {9854, 422, 800, 9854},
        {9855, 422, 800, 9855},     {9856, 422, 800, 9856},     {10100, 10089, 865, 9813},
        {10110, 3984, 4848, 9804},  {10200, 11084, 8944, 9812}, {10300, 11708, 4875, 9823},
        {10400, 10300, 1945, 9801},
    };
    for (const Launch& l : Table)
        if (l.map == map) {
            x = l.x;
            y = l.y;
            launchMap = l.to;
            return;
        }
}

namespace {

int32_t ShipOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

std::string ShipPlayerName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return {};
    const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id));
    return p ? p->name : std::string();
}

// Money is the role's unsigned 32-bit attribute: sums above 2^31 arrive with the top bit set.
void ShipMoneyTo(uint32_t money) {
    if (auto* role = find<Tzor_Role>()) role->SetAttribute(60, money);
}

// The one ship control window, made and registered when there is none.
TDask_CtrlBoat& ShipControlWindow() {
    if (find<Tzor_MenuHandler>()) return FormInstance<TDask_CtrlBoat>();
    if (auto* w = find<TDask_CtrlBoat>()) return *w;
    return make<TDask_CtrlBoat>();
}

void ShipInvitation(bytes::Cursor& c) {
    const int32_t inviter = c.I32();
    c.Require();
    const std::string shipName(c.Rest());
    if (TheBattleServices().InBattle()) return AnswerBoardInvite(false, inviter);
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    ask->AskWithId(inviter, ShipPlayerName(inviter) + "邀请你上「"_gbk + shipName + "」号，你是否愿意跟他(她)一起冒险？"_gbk,
                   AnswerBoardInvite);
}

void ShipMove27(bytes::Cursor& c) {
    ShipMove m;
    m.id = c.I32();
    m.velocityX = static_cast<int32_t>(c.U16()) - 30000;
    m.velocityY = static_cast<int32_t>(c.U16()) - 30000;
    c.Skip(2);
    m.x = c.U16();
    m.y = c.U16();
    m.destX = c.U16();
    m.destY = c.U16();
    m.direction = c.U8();
    c.Require();
    if (auto* boats = find<TDask_BoatManager>()) boats->ApplyMove(m);
}

// Sub-code 25: the boarded ship sets out (1) or its voyage ends (any other state): the control window's
// crew side, then the ship manager's.
void ShipSetsOut(bytes::Cursor& c, const SavedShipActivity& saved) {
    const uint8_t state = c.U8();
    c.Require();
    // The crew's side first: a voyage's end closes the window there.
    if (auto* window = find<TDask_CtrlBoat>()) {
        std::string body(1, static_cast<char>(25));
        body.push_back(static_cast<char>(state));
        window->HandleShipMessage(body);
    }
    auto* boats = find<TDask_BoatManager>();
    if (!boats) return;
    if (state != 1) {
        boats->atSea = false;
        boats->ownerName.clear();
        boats->ClearForSceneChange();
        return;
    }
    boats->atSea = true;
    if (auto* role = find<Tzor_Role>()) role->BoardShip(boats->boardedShipId);
    auto* men = find<Tzor_ManManager>();
    if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr) own->ship = boats->boardedShipId;
    if (const auto* scene = find<Tzor_SceneCtrl>()) boats->seaZoneName = sea::SeaZoneName(scene->sceneNumber);
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(11);
    // A battle at sea then finds its pictures made.
    TheBattleServices().LoadSeaPictures();
    // Fishing at sea goes on from the deck of the ship that set out, with the rod's pointer.
    if (saved.kind == 4) {
        boats->GoOnDeck();
        if (saved.startToolCycle) saved.startToolCycle();
        if (auto* cursor = find<Tzor_Cursor>()) {
            const uint16_t tool = saved.tool;
            const bool rod = tool == 45002 || tool == 45405 || tool == 45425;
            cursor->LoadPicture(22, rod ? "cursor\\cur14_02.ani" : "cursor\\cur43_01.ani");
            cursor->SetMode(22);
        }
    }
}

void ShipBoarding(bytes::Cursor& c) {
    const int32_t id = c.I32();
    const uint8_t type = c.U8();
    const std::string name(c.Text8());
    c.Require();
    auto& scene = NeedForMessage<Tzor_SceneCtrl>();
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    const bool ownShip = id == ShipOwnId();
    // A map without a launch point leaves the sea map 0 and the point (0, 0).
    int32_t x = 0, y = 0, seaMap = 0;
    if (sea::IsPortMap(scene.sceneNumber) || !ownShip || scene.sceneKind != 0) {
        BoatLaunchPoint(scene.sceneNumber, x, y, seaMap);
    } else if (const auto* cursor = find<Tzor_Cursor>()) {
        // The launch point the player picked at the shore.
        x = cursor->arg1;
        y = cursor->arg2;
    }
    if (!ownShip) {
        scene.savedSceneKind = scene.sceneKind;
        if ((scene.sceneKind == 1 || sea::IsPortMap(scene.sceneNumber)) && seaMap != 0) {
            scene.ResetForSceneChange();
            scene.ChangeScene(seaMap);
        }
        if (auto* map = find<Tzor_MapCtrl>()) {
            map->viewX = x - 403;
            map->viewY = y - 246;
        }
        if (own) own->ship = id;
        scene.sceneKind = 0;
    }
    TDask_BoatManager& boats = EnsureBoatManager();
    boats.boardedShipId = id;
    if (x == 0 && y == 0 && own) {
        x = own->x;
        y = own->y;
    }
    boats.AddBoat(id, type, name, x, y, 0, 0);
    if (auto* role = find<Tzor_Role>()) role->BoardShip(id);
    // The fitted parts go to the ship control window, made now when there is none.
    const std::string parts(c.Rest());
    TDask_CtrlBoat& window = ShipControlWindow();
    window.shipKind = type;
    window.LoadShipParts(parts);
    if (ownShip) {
        window.SetVisible(false);
    } else {
        if (auto* panel = find<Tzor_ControlForm>()) panel->SetVisible(false);
        window.SetVisible(true);
    }
    const std::string ownerName = ShipPlayerName(id);
    if (!ownerName.empty()) boats.ownerName = ownerName;
}

void ShipShotFired(bytes::Cursor& c) {
    const int32_t shooter = c.I32();
    const uint8_t gun = c.U8();
    const uint16_t shotId = c.U16();
    const uint16_t tx = c.U16(), ty = c.U16();
    const uint8_t mode = c.U8(), kind = c.U8(), variant = c.U8();
    c.Require();
    auto* boats = find<TDask_BoatManager>();
    if (!boats) return;
    bool ownAimed = false;
    if (auto* window = find<TDask_CtrlBoat>(); window && shooter == boats->boardedShipId) {
        // A kind the ammunition room doesn't hold counts nothing off; the shot still flies.
        if (kind >= 1 && kind <= 6) window->UseAmmo(kind);
        if (window->myGunCode != 0 && window->myGunCode == gun + 9) {
            window->StartShotFlash();
            ownAimed = true;
        }
    }
    boats->FireShot(shooter, tx, ty, shotId, kind, mode, ownAimed, variant);
    if (boats->IsNearView(tx, ty)) PlaySoundEffect("Ammu09", true);
}

void ShipShotLanded(bytes::Cursor& c) {
    const uint16_t shotId = c.U16();
    const int32_t x = static_cast<int32_t>(c.U16()) - 30000;
    const int32_t y = static_cast<int32_t>(c.U16()) - 30000;
    const int32_t hitShip = c.I32();
    const uint8_t shipType = c.U8();
    const uint8_t hitKind = c.U8();
    c.Require();
    auto* boats = find<TDask_BoatManager>();
    if (!boats) return;
    if (boats->IsNearView(x, y)) {
        if (hitShip != 0) {
            boats->ShowHitEffects(shotId, shipType, x, y, hitShip, hitKind);  // plays the hit's sound
        } else if (TDask_BoatManager::ShipBlockedAt(x, y)) {
            boats->AddFireEffect(shotId, 2, x - 105, y - 185, 0);
            PlaySoundEffect("Ammu01", true);
        } else {
            boats->AddFireEffect(shotId, 4, x - 25, y - 80, 0);
            PlaySoundEffect("Ammu02", true);
        }
    }
    if (hitShip != 0 && hitShip == boats->boardedShipId && boats->onDeck) {
        boats->StartShake(FrameTick);
        PlaySoundEffect("Ammu01", true);
    }
}

// Kept out of the message switch: a full view runs this loop 2,400 times, and folded into the switch's
// one large body its values lived on the stack instead of in registers. The cursor comes by value for
// the same reason: one the caller owns could be reached from the calls in the loop, so every read would
// write its place back to memory and read it again after each call; nothing reads it after the list.
uint16_t ListU16(const char* p) { return static_cast<uint16_t>(uint8_t(p[0]) | uint8_t(p[1]) << 8); }

[[gnu::noinline]] void ShipsInView(bytes::Cursor c) {
    TDask_BoatManager& boats = EnsureBoatManager();
    const auto* scene = find<Tzor_SceneCtrl>();
    const int32_t map = scene ? scene->sceneNumber : 0;
    // Looked up once: a full view lists every ship afloat, and adding a ship makes no figure manager.
    Tzor_ManManager* men = find<Tzor_ManManager>();
    int32_t lastId = 0;
    // The slot of the record before: a list that comes again in the same order finds each ship after it.
    int32_t slot = -1;
    while (!c.AtEnd()) {
        // A record is its fixed head (id, type, name length), then the name and four 16-bit fields:
        // two range checks a record instead of one a field, with the same cut-record error.
        const char* head = c.Bytes(6).data();
        c.Require();
        const uint8_t nameLength = static_cast<uint8_t>(head[5]);
        const char* tail = c.Bytes(size_t(nameLength) + 8).data();
        c.Require();
        const int32_t id = static_cast<int32_t>(uint32_t(ListU16(head)) | uint32_t(ListU16(head + 2)) << 16);
        const uint8_t type = static_cast<uint8_t>(head[4]);
        const std::string_view name(tail, nameLength);  // kept only by a ship not yet afloat
        const char* fields = tail + nameLength;
        const uint16_t maxHull = ListU16(fields), hull = ListU16(fields + 2), x = ListU16(fields + 4), y = ListU16(fields + 6);
        // Ships lying at the quay are not shown.
        if (((map == 9853 || map == 9854) && x == 980 && y == 1127) || ((map == 9855 || map == 9856) && x == 1056 && y == 1104))
            continue;
        TDask_Boat* b = boats.FindBoatAfter(id, slot);
        if (b) boats.UpdateBoatPicture(*b, hull, maxHull);
        if (id == boats.boardedShipId) {
            if (b) {
                b->hull = hull;
                b->maxHull = maxHull;
            }
        } else if (b) {
            // A ship already afloat: its owner's figure sails it, as on adding.
            if (men)
                if (Tzor_Man* owner = men->FindMan(id)) owner->ship = id;
        } else {
            slot = boats.AddBoat(id, type, std::string(name), x, y, hull, maxHull);
        }
        lastId = id;
    }
    // On the siege map the own ship's appearance puts the stored facility list (gates by side) in place.
    if (scene && scene->sceneNumber == seabase::SiegeMap && lastId == ShipOwnId()) seabase::ApplyStoredFacilities();
    if (!find<TDask_CtrlBoat>()) {
        boats.atSea = false;
        TDask_CtrlBoat& window = ShipControlWindow();
        const bool hidden = lastId == ShipOwnId() || (scene && scene->sceneKind == 0);
        window.SetVisible(!hidden);
    }
}

void ShipsSink(bytes::Cursor& c) {
    auto* boats = find<TDask_BoatManager>();
    while (!c.AtEnd()) {
        const int32_t id = c.I32();
        c.Skip(1);
        c.Text8();
        const uint16_t x = c.U16(), y = c.U16();
        c.Skip(1);
        c.Require();
        if (!boats) continue;
        const bool boarded = id == boats->boardedShipId;
        if (boarded && boats->onDeck) {
            if (TheBoatManagerHooks().leaveVehicle) TheBoatManagerHooks().leaveVehicle();
            boats->onDeck = false;
        }
        boats->SinkBoat(id, x, y);
        if (boarded)
            if (auto* role = find<Tzor_Role>()) role->BoardShip(0);
    }
}

void ShipFlags(bytes::Cursor& c) {
    auto* men = find<Tzor_ManManager>();
    auto* children = find<TDask_ChildManager>();
    while (!c.AtEnd()) {
        const int32_t id = c.I32();
        const uint8_t flag = c.U8() == 1 ? 1 : 0;
        c.Require();
        Tzor_Man* man = men ? men->FindMan(id) : nullptr;
        if (!man) continue;
        man->crew = flag;
        if (children) children->SetChildShipFlag(id, flag);
    }
}

void NpcShipsInView(bytes::Cursor& c) {
    TDask_BoatManager& boats = EnsureBoatManager();
    while (!c.AtEnd()) {
        const int32_t id = c.I32();
        const uint16_t hull = c.U16(), x = c.U16(), y = c.U16();
        const int32_t target = c.I32();
        c.Require();
        boats.AddNpcBoat(id, hull, x, y, target);
    }
}

}  // namespace

void HandleShipMessage(const std::string& body, const SavedShipActivity& saved) {
    bytes::Cursor c(body);
    const uint8_t sub = c.U8();
    c.Require();
    switch (sub) {
        case 1: {
            const uint8_t result = c.U8();
            c.Require();
            if (result == 2) notices::Notice("造船厂已客满，请稍待！"_gbk);
            else if (result == 3) notices::Notice("每人最多只能拥有三艘船"_gbk);
            else if (result == 1) NeedBuildShip().HandleMessage(body);
            break;
        }
        case 14:
            if (c.AtEnd()) notices::Notice("你没有任何船只"_gbk);
            else TDask_SelReBuildShip::OpenFromMessage(sub, c.Rest());
            break;
        case 15: case 44: case 47: case 49: case 83: TDask_SelReBuildShip::OpenFromMessage(sub, c.Rest()); break;
        case 104: TDask_MainSelForm::OpenMarket(c.Rest()); break;
        case 105: case 106:
            if (auto* market = find<TDask_MainSelForm>(); market && market->mode == TDask_MainSelForm::Market) {
                if (sub == 105) market->AddMarketEntry(c.Rest());
                else market->RemoveMarketEntry(c.Rest());
            }
            break;
        case 17: ShipInvitation(c); break;
        case 27: ShipMove27(c); break;
        case 25: ShipSetsOut(c, saved); break;
        case 30: ShipBoarding(c); break;
        case 42: {
            const uint32_t money = c.U32();
            c.Require();
            const auto* role = find<Tzor_Role>();
            const int64_t before = role ? static_cast<int64_t>(role->Money()) : 0;
            notices::Notice("整艘船已修复好"_gbk + std::to_string(before - money));
            ShipMoneyTo(money);
            break;
        }
        case 46: {
            const uint32_t money = c.U32();
            const uint8_t result = c.U8();
            c.Require();
            ShipMoneyTo(money);
            notices::Notice(result == 1 ? "补给成功"_gbk : "补给失败"_gbk);
            break;
        }
        case 48: {
            const uint32_t money = c.U32();
            c.Require();
            ShipMoneyTo(money);
            notices::Notice("卖船成功"_gbk);
            break;
        }
        case 103: {
            const uint8_t result = c.U8();
            c.Require();
            notices::Notice(result == 1 ? "寄卖成功"_gbk : "寄卖失败"_gbk);
            break;
        }
        case 51: ShipShotFired(c); break;
        case 52: ShipShotLanded(c); break;
        case 53: {
            const int32_t id = c.I32();
            const uint16_t hull = c.U16();
            c.Require();
            if (auto* boats = find<TDask_BoatManager>()) boats->SetHull(id, hull);
            break;
        }
        case 60: ShipsInView(c); break;
        case 62: {
            const int32_t id = c.I32();
            c.Require();
            auto* boats = find<TDask_BoatManager>();
            if (boats && id != boats->boardedShipId) boats->RemoveBoat(id);
            break;
        }
        case 75: {
            const int32_t id = c.I32();
            const uint8_t flag = c.U8();
            c.Require();
            auto* boats = find<TDask_BoatManager>();
            if (boats && id != boats->boardedShipId) boats->SetSailing(id, flag);
            break;
        }
        case 77: ShipsSink(c); break;
        case 82: ShipFlags(c); break;
        case 100: NpcShipsInView(c); break;
        case 101: {
            auto* boats = find<TDask_BoatManager>();
            while (!c.AtEnd()) {
                const int32_t id = c.I32();
                c.Require();
                if (boats) boats->AddNpcBoatAtHome(id);
            }
            break;
        }
        case 102: {
            const int32_t npc = c.I32(), target = c.I32();
            c.Require();
            if (auto* boats = find<TDask_BoatManager>()) boats->SetNpcTarget(npc, target);
            break;
        }
        case 107: FillListWindow(181, 107, std::string_view(body).substr(1)); break;
        case 108: {
            // The server's probe: the type byte 102 and the shared value, never logged.
            std::string reply(1, static_cast<char>(102));
            bytes::PutU32(reply, TheSharedKeys().shipProbeReply);
            if (auto* link = find<Tzor_Commute>()) link->QueueMessage(reply);
            break;
        }
        case 45: TDask_SeaSupply::OpenWindow(2, body.substr(1)); break;
        case 80: {
            const int32_t attacker = c.I32(), target = c.I32();
            c.Require();
            if (auto* window = find<TDask_CtrlBoat>(); window && attacker == ShipOwnId()) window->BeginMelee(attacker, target);
            break;
        }
        case 2: NeedBuildShip().HandleMessage(body); break;
        case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 40:
            if (auto* model = find<TDask_BuildShip>()) model->HandleMessage(body);
            break;
        case 16: case 18: case 19: case 20: case 21: case 22: case 23: case 24: case 26:
        case 31: case 32: case 33: case 41: case 43: case 50: case 54: case 61:
        case 70: case 71: case 72: case 73: case 74: case 76: case 81:
            // The ship control window's sub-codes; without a window nobody is aboard to hear them.
            if (auto* window = find<TDask_CtrlBoat>()) window->HandleShipMessage(body);
            break;
        default: break;
    }
}
