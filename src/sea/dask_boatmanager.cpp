/*
 * Builds the ship manager from its tables and pictures and carries the player's own ship through
 * map changes, setting sail and leaving. The role's ship id decides which ship survives:
 * ClearForSceneChange keeps that ship and points boardedShipId and boardedShip at it.
 * EnterSeaScene later moves it to the own character and copies boardedShipId onto that character,
 * so the clearing has to come first. LeaveShip takes all of this back, down to the role's ship id.
 */
#include "sea/dask_boatmanager.h"
#include "sea/windows/dask_ctrlboat.h"

#include <utility>

#include "base/errors.h"
#include "base/global.h"
#include "sea/sea_geometry.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "platform/files.h"
#include "player/zor_role.h"
#include "world/vosk_draw.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

BoatManagerHooks& TheBoatManagerHooks() {
    static BoatManagerHooks hooks;
    return hooks;
}

namespace {

// A path that does not resolve and a failed read both give an empty string, the same as an empty
// file.
std::string ReadSeaDataFile(std::string_view name) {
    std::string bytes;
    const auto path = ResolveDataPath(name);
    if (path && platform::ReadWholeFile(*path, bytes)) return bytes;
    return {};
}

}  // namespace

ShipTables ShipTables::Load() {
    ShipTables t;
    const std::string items = ReadSeaDataFile("dat\\ShipItem.dat");
    // Data shorter than its count raises, so an absent file must not reach the reader; items just
    // stays empty.
    if (!items.empty()) t.items = ReadShipItems(items);
    t.servers = ReadServerShips(ReadSeaDataFile("dat\\SerShip.Dat"));
    return t;
}

TDask_BoatManager::TDask_BoatManager() : TDask_BoatManager(ShipTables::Load()) { LoadPictures(); }

TDask_BoatManager::TDask_BoatManager(ShipTables tables)
    : serverShips(std::move(tables.servers)),
      shipItems(std::move(tables.items)),
      seaZoneMark(std::make_unique<Tmirv_SeaZoneMark>()) {}

// Defined here because the header only forward-declares Tzor_MrgFile and Tzor_PlainPic, and
// unique_ptr needs the complete types to delete them.
TDask_BoatManager::~TDask_BoatManager() = default;

void TDask_BoatManager::LoadPictures() {
    // The light archive is open only while its six pictures load; the effect archives stay open.
    Tzor_MrgFile lightArchive("pic\\BWFire.mrg");
    static constexpr std::array<const char*, 6> names{"AFire1", "AFire2", "BFire1", "BFire2", "CFire1", "CFire2"};
    for (size_t i = 0; i < names.size(); ++i) {
        auto pic = std::make_unique<Tzor_PlainPic>();
        const int32_t entry = lightArchive.IndexOf(names[i]);
        try {
            // A name the archive lacks gives a negative entry and leaves its light null, so users
            // of lights must expect null.
            if (entry < 0 || !pic->LoadRawFromMrg(lightArchive, entry)) pic.reset();
        } catch (const ClientError&) {
            pic.reset();  // a damaged entry is a missing light, not a missing manager
        }
        lights[i] = std::move(pic);
    }
    effectArchives[0] = std::make_unique<Tzor_MrgFile>("pic\\DaskShip.mrg");
    effectArchives[1] = std::make_unique<Tzor_MrgFile>("pic\\DaskShip01.mrg");
}

void TDask_BoatManager::ClearForSceneChange() {
    const auto* role = find<Tzor_Role>();
    const int32_t own = role ? role->shipId : 0;
    // Slot -1 matches no index, so without an own ship, or with one that is not afloat, the loop
    // forgets every ship.
    const int32_t keep = own != 0 ? IndexOfBoat(own) : -1;
    for (int32_t i = 0; i < boatTop; ++i)
        if (i != keep && boats[static_cast<size_t>(i)]) ForgetBoat(i);
    RecountBoatTop();
    if (own != 0) {
        boardedShipId = own;
        boardedShip = BoatAt(keep);
        if (onDeck) {
            if (TheBoatManagerHooks().leaveVehicle) TheBoatManagerHooks().leaveVehicle();
            // Cleared here too, so the flag drops even when no hook is wired.
            onDeck = false;
        }
    }
    for (auto& npc : npcBoats) npc.reset();
    npcCount = 0;
    npcTop = 0;
}

void TDask_BoatManager::EnterSeaScene() {
    const auto* role = find<Tzor_Role>();
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* ownMan = men ? men->OwnCharacter() : nullptr;
    if (!role || role->shipId == 0) return;
    if (TDask_Boat* ship = FindBoat(role->shipId)) {
        ship->SetState(TDask_Boat::Sailing);
        if (ownMan) {
            // Position and step coordinates change together, so neither keeps a place on the old
            // map.
            ship->x = ship->stepX = ownMan->x;
            ship->y = ship->stepY = ownMan->y;
            ownMan->ship = boardedShipId;
        }
        const auto* scene = find<Tzor_SceneCtrl>();
        seaZoneName = sea::SeaZoneName(scene ? scene->sceneNumber : 0);
    }
    // A gun loading or aiming on the old map fires nothing on the new one: without this the lock stayed
    // and the gunner could neither load nor change his ammunition again.
    if (auto* window = find<TDask_CtrlBoat>()) window->EndAim();
}

void TDask_BoatManager::LeaveShip() {
    if (onDeck) {
        if (TheBoatManagerHooks().leaveVehicle) TheBoatManagerHooks().leaveVehicle();
        onDeck = false;
    }
    atSea = false;
    if (auto* window = find<TDask_CtrlBoat>()) window->CloseShipWindow();
    // The removal needs boardedShipId, so the id is zeroed only afterwards; boardedShip goes with
    // it so that it does not outlive the ship.
    RemoveBoat(boardedShipId);
    boardedShipId = 0;
    boardedShip = nullptr;
    if (auto* role = find<Tzor_Role>()) role->BoardShip(0);
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* own = men->OwnCharacter()) own->ship = 0;
}

void TDask_BoatManager::ConfirmPutToSea(bool ok) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    if (!ok) {
        sender->SendShipCommand(18, std::string(1, '\x02'));
        return;
    }
    const auto* window = find<TDask_CtrlBoat>();
    const std::string crew = window ? window->BuildCaptainJobs() : std::string();
    // The crew goes out ahead of the consent (18 with byte 1); an empty crew is not sent at all.
    if (!crew.empty()) sender->SendShipCommand(15, crew);
    sender->SendShipCommand(18, std::string(1, '\x01'));
}

bool TDask_BoatManager::ShipBlockedAt(int32_t x, int32_t y) {
    // A true from IsSeaAt counts as blocked here; without a terrain nothing blocks.
    const auto* terrain = find<TVosk_Draw>();
    return terrain && terrain->IsSeaAt(x, y);
}
