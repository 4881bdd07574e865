#pragma once
// The one ship manager of a sea map: the player and NPC ships afloat, the shots and fires of a sea
// battle, the deck fires and screen shake of the boarded ship, the sea-base equipment of a siege,
// and the two ship tables of the data folder. Made by the ship message on the first sub-code that needs
// it, cleared on every map change and freed on entering a map outside the sea.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/hook.h"
#include "base/id_slots.h"
#include "sea/ammunition.h"
#include "sea/dask_boat.h"
#include "sea/sea_effects.h"
#include "sea/ship_files.h"

class Tzor_Man;
class Tzor_MrgFile;
class Tzor_PlainPic;

// One move record of sub-code 27 of the ship message.
struct ShipMove {
    int32_t id = 0;
    int32_t velocityX = 0, velocityY = 0;  // signed (sent + 30,000)
    int32_t x = 0, y = 0;
    int32_t destX = 0, destY = 0;
    uint8_t direction = 0;
};

// What the manager needs of the layers above it. App/ wires them; an empty one does nothing.
struct BoatManagerHooks {
    // The stage controller takes the player off the deck (it clears the on-deck flag).
    Hook<void()> leaveVehicle{"BoatManagerHooks.leaveVehicle"};
};
BoatManagerHooks& TheBoatManagerHooks();

// The two tables the manager reads from the data folder.
struct ShipTables {
    std::vector<ShipItemRecord> items;
    ServerShipTable servers{};
    // dat\ShipItem.dat and dat\SerShip.Dat of the data folder; a missing file leaves its table empty.
    // A ShipItem.dat shorter than its count raises RangeError.
    static ShipTables Load();
};

class TDask_BoatManager {
public:
    static constexpr int32_t BoatCapacity = 2400;
    static constexpr int32_t NpcCapacity = 50;
    static constexpr int32_t FireCapacity = 1000;
    static constexpr int32_t ShotCapacity = 1000;
    static constexpr int32_t DamageFireCapacity = 28;
    static constexpr int32_t EquipmentCapacity = 1000;

    // Reads the tables of the data folder, the light pictures of "pic\BWFire.mrg", and opens the two
    // effect archives. Throws when ShipItem.dat is short: no manager is made.
    TDask_BoatManager();
    explicit TDask_BoatManager(ShipTables tables);
    ~TDask_BoatManager();
    TDask_BoatManager(const TDask_BoatManager&) = delete;
    TDask_BoatManager& operator=(const TDask_BoatManager&) = delete;

    // ---- lifetime (dask_boatmanager.cpp) ----
    // On every map change: the player's own ship (the role's ship id) stays and becomes the boarded
    // ship; every other ship goes.
    void ClearForSceneChange();
    // The sea map's terrain is loaded while the own ship is at sea: the ship sails from the own
    // character's position.
    void EnterSeaScene();
    // The player leaves the boarded ship.
    void LeaveShip();
    // The answer to "确定要出海吗？".
    void ConfirmPutToSea(bool ok);

    // ---- player ships (dask_boatmanager_ships.cpp) ----
    int32_t AddBoat(int32_t id, uint8_t type, const std::string& name, int32_t x, int32_t y, uint16_t hull, uint16_t maxHull);
    int32_t FreeBoatSlot() const;
    // Inline: a full ships-in-view list looks every ship afloat up, every time it comes.
    int32_t IndexOfBoat(int32_t id) const {
        return boatSlots_.Find(id);
    }
    TDask_Boat* BoatAt(int32_t slot) const {
        return slot < 0 || slot >= BoatCapacity ? nullptr : boats[static_cast<size_t>(slot)].get();
    }
    TDask_Boat* FindBoat(int32_t id) const { return BoatAt(IndexOfBoat(id)); }
    // The ship of the id, tried first in the slot after `slot` (a list that comes again in the order its
    // ships were added finds each there without a probe); slot becomes the ship's slot, -1 when absent.
    TDask_Boat* FindBoatAfter(int32_t id, int32_t& slot) const {
        const int32_t next = slot + 1;
        if (next >= 0 && next < BoatCapacity)
            if (TDask_Boat* b = boats[static_cast<size_t>(next)].get(); b && b->id == id) {
                slot = next;
                return b;
            }
        slot = boatSlots_.Find(id);
        return BoatAt(slot);
    }
    // A player ship for ids up to 100,000,000, an NPC ship above.
    TDask_Boat* FindAnyBoat(int32_t id) const;
    void RemoveBoat(int32_t id);
    void SetSailing(int32_t id, uint8_t flag);
    void SetHull(int32_t id, uint16_t hull);
    void SinkBoat(int32_t id, int32_t x, int32_t y);
    void ApplyMove(const ShipMove& move);
    // Hull -1 is the sinking picture.
    void UpdateBoatPicture(TDask_Boat& ship, int32_t hull, uint16_t maxHull);
    std::string ShipIdsNear(int32_t x, int32_t y) const;
    std::string PlayerShipIdsNear(int32_t x, int32_t y) const;
    int32_t IndexOfShipItem(int32_t id) const;
    // A click on the sea: only the boarded ship's owner steers it.
    void SteerBoardedShip(int32_t x, int32_t y);
    // The own character's id (0 without a character manager).
    static int32_t OwnId();
    // The terrain's ship mask: land, and any point left of or above the map, stops a ship.
    static bool ShipBlockedAt(int32_t x, int32_t y);
    int32_t IndexOfServerShip(int32_t id) const;

    // ---- deck and walking (dask_boatmanager_deck.cpp) ----
    void GoOnDeck();
    // The map point lies on a hot spot of the boarded ship's deck.
    bool IsPointOnDeckSpot(int32_t mapX, int32_t mapY) const;
    // The walk request of every click-walk in a WSG scene; needs no manager.
    static void SendWalkTarget(int32_t x, int32_t y);
    // The point the view follows, once the ships have stepped. Ashore and before the ship sets out it is
    // the own character's place (its deck place on deck). At sea the captain at the helm leads it (its
    // character stands where its ship is); on deck the view runs ahead to where the own character walks;
    // crew off the deck ride with the boarded ship.
    std::pair<int32_t, int32_t> ViewFocus(const Tzor_Man& own) const;

    // ---- per frame (dask_boatmanager_update.cpp) ----
    void Update(uint32_t tick);
    // What of the sea stands in the view, in the order it goes into the map's depth list.
    struct DrawEntry {
        enum Kind : uint8_t { Player, Npc, Equipment } kind;
        int32_t slot;
        int32_t x, y;
    };
    // Nothing outside scene kind 0.
    std::vector<DrawEntry> VisibleEntries(int32_t viewX, int32_t viewY, uint8_t sceneKind) const;
    void StartShake(uint32_t tick);
    // On deck: the fishing pointer over a deck hot spot and off it again (step 9 of the frame).
    void UpdateDeckPointer();

    // ---- NPC ships (dask_boatmanager_npc.cpp) ----
    int32_t AddNpcBoat(int32_t id, uint16_t hull, int32_t x, int32_t y, int32_t targetId);
    int32_t AddNpcBoatAtHome(int32_t id);
    void SetNpcTarget(int32_t npcId, int32_t targetId);
    int32_t IndexOfNpcBoat(int32_t id) const;
    TDask_NpcBoat* NpcBoatAt(int32_t slot) const;
    void ReleaseNpcChaser(int32_t shipId);
    void UpdateNpcPicture(TDask_NpcBoat& ship, int32_t hull, uint16_t maxHull);
    // Every 4 s from Update: the own ship entering or leaving an NPC ship's zone is reported ([156][63]).
    void ReportNpcZones();
    // Every NPC ship whose chased ship lies in its zone chases it from now on.
    void UpdateNpcChase();
    // The zone around an NPC ship's home point and the patrol rectangle around where it appeared.
    static TDask_NpcBoat::Rect ZoneRect(int32_t hx, int32_t hy);
    static TDask_NpcBoat::Rect PatrolRect(int32_t x, int32_t y);
    // ---- end of NPC ships ----

    // ---- shots (dask_boatmanager_shots.cpp) ----
    // The muzzle of a ship of types 3 to 6: (x, y) moves by the ship's type, its direction and the
    // firing direction f; other types fire from where they are.
    static void MuzzleOffset(uint8_t type, uint8_t shipDirection, int32_t& x, int32_t& y, uint8_t f);
    // Sub-code 51: the shooter's ball leaves its muzzle with a flash; an absent shooter fires nothing.
    void FireShot(int32_t shooterId, int32_t targetX, int32_t targetY, int32_t shotId, uint8_t kind, uint8_t mode, bool ownAimed, uint8_t variant);
    // A ball in flight (mode is its elevation, variant its launch class): slot, or -1 when all are taken.
    int32_t AddShot(int32_t shotId, uint8_t kind, uint8_t mode, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                    bool ownAimed, bool npcShot, uint8_t variant);
    void RemoveShots(int32_t shotId);
    // The projectiles' part of the frame (called from Update): each ball flies, a landed one goes.
    void UpdateShots(uint32_t tick);
    // Every projectile draws itself, once per frame.
    void DrawShots(platform::Surface& target, int32_t viewX, int32_t viewY) const;
    // ---- end of shots ----

    // ---- effects (dask_boatmanager_effects.cpp) ----
    // The first free fire slot gets a fire of that kind at (x, y), moving with the ship of shipId when
    // that ship is afloat (an NPC ship above 100,000,000); -1 when all 1,000 are taken. A kind outside
    // the fire table or a missing picture raises an error and takes no slot.
    int32_t AddFireEffect(int32_t effectId, int32_t kind, int32_t x, int32_t y, int32_t shipId);
    // The blasts of a shot that hit a ship of that type, attached to it, with the hit's sound near the view.
    void ShowHitEffects(int32_t shotId, uint8_t shipType, int32_t x, int32_t y, int32_t hitShipId, uint8_t hitKind);
    bool IsNearView(int32_t x, int32_t y) const;
    // A deck fire in the first free of the 28 slots (none free: nothing).
    void AddDamageFire(int32_t picture, uint8_t kind, int32_t x, int32_t y);
    // The deck fires of the boarded ship's type; the fires-shown flag is set.
    void ShowDamageFires();
    void ClearDamageFires();
    // On deck, while the ship is damaged: every deck fire steps and draws.
    void DrawDamageFires(int32_t viewX, int32_t viewY);
    // The sea-zone mark's jumping number shows value above (x, y) of the map.
    void ShowZoneHitNumber(int32_t value, int32_t x, int32_t y);
    // The effects' part of the frame (called from Update): fires and deck fires step, finished
    // fires go.
    void UpdateEffects(uint32_t tick);
    // The fire-effect top becomes one past the highest used slot.
    void TrimFireSlots();
    // The fires and hit numbers over the map's depth list.
    void DrawEffects(int32_t viewX, int32_t viewY);
    // The sea-zone mark's jumping number, made on its first show.
    std::unique_ptr<TWemo_HitNumJump> zoneHitNumber;
    // ---- end of effects ----

    // ---- fields ----
    int32_t boardedShipId = 0;
    bool onDeck = false;
    std::array<std::unique_ptr<TDask_Boat>, BoatCapacity> boats;
    std::array<std::unique_ptr<TDask_NpcBoat>, NpcCapacity> npcBoats;
    int32_t npcCount = 0;
    int32_t boatTop = 0;
    int32_t npcTop = 0;
    ServerShipTable serverShips{};
    std::array<std::unique_ptr<TDask_AmmuFire>, FireCapacity> fires;
    std::array<std::unique_ptr<TDask_Ammunition>, ShotCapacity> shots;
    std::array<std::unique_ptr<TDask_BoatFire>, DamageFireCapacity> damageFires;
    bool fireEffects = false;
    bool atSea = false;
    std::vector<ShipItemRecord> shipItems;
    std::array<std::unique_ptr<Tzor_PlainPic>, 6> lights;  // AFire1, AFire2, BFire1, BFire2, CFire1, CFire2
    std::array<std::unique_ptr<Tzor_MrgFile>, 2> effectArchives;  // pic\DaskShip.mrg, pic\DaskShip01.mrg
    bool damaged = false;
    bool damageFiresShown = false;
    uint8_t shakeStep = 0;
    uint32_t shakeClock = 0;
    struct Rect {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    // The home area a harbour service set: a square reaching 1000 pixels around the boarded ship.
    Rect homeArea;
    bool homeAreaSet = false;
    std::string seaZoneName;
    uint32_t zoneCheckClock = 0;
    TDask_Boat* boardedShip = nullptr;
    int32_t fireTop = 0, shotTop = 0;
    std::string ownerName;
    bool shaking = false;
    std::array<std::unique_ptr<Tmirv_SeaZoneEqu>, EquipmentCapacity> equipment;
    int32_t equipmentCount = 0;
    std::unique_ptr<Tmirv_SeaZoneMark> seaZoneMark;
    // The distance the boarded ship has sailed since the encounter rule last reset it.
    float walkCounter = 0;

private:
    void RecountBoatTop();
    void ForgetBoat(int32_t slot);
    void LoadPictures();
    // Ids to slots of the player ships: a ship list of 2,400 records looks each id up at once instead of
    // scanning every slot.
    IdSlotIndex<8192> boatSlots_;
    static_assert(BoatCapacity <= decltype(boatSlots_)::MaxRecords);
};
