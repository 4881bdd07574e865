#pragma once
// The crew-side view of the ship the player is aboard: the crew and their jobs, the crew positions drawn
// from them, the ship's parts, supplies, durability, sails and wind, and the propulsion ("power") the
// window shows. The ship control window owns one (it derives from it); the ship message family 186
// feeds it. It opens the invitation, job and supply windows of the slice directly.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/hook.h"
#include "sea/ship_files.h"

class TDask_TimeBar;

namespace shipctl {

constexpr int32_t CrewSize = 7;    // crew entries 1..7; entry 1 is the captain
constexpr int32_t MastPlaces = 4;  // mast positions 1..4
constexpr int32_t MastSlots = 5;   // mast slots 1..5
constexpr int32_t GunPlaces = 7;
constexpr int32_t RepairPlaces = 7;
constexpr int32_t StandbyPlaces = 7;
constexpr uint16_t NoWind = 0xFFFF;
constexpr uint8_t NoWindSector = 8;

// Job codes: 0 standby, 1..5 mast n, 10..16 gun n - 9, 20..26 repair room n - 19.
constexpr bool IsMastJob(int32_t code) { return code >= 1 && code <= 5; }
constexpr bool IsGunJob(int32_t code) { return code >= 10 && code <= 16; }
constexpr bool IsRepairJob(int32_t code) { return code >= 20 && code <= 26; }
// The place number a job code names within its group (mast 1..5, gun 1..7, room 1..7), 0 otherwise.
constexpr int32_t PlaceOfJob(int32_t code) {
    if (IsMastJob(code)) return code;
    if (IsGunJob(code)) return code - 9;
    if (IsRepairJob(code)) return code - 19;
    return 0;
}

// Sail angle of setting n (1..16), degrees; index 0 is unused.
constexpr std::array<uint16_t, 17> SailAngles{0, 90, 113, 135, 158, 180, 203, 225, 248, 270, 293, 315, 338, 0, 23, 45, 68};
// Base power by ship kind 1..8 (index 0 unused).
constexpr std::array<int32_t, 9> BasePower{0, 50, 55, 60, 70, 80, 90, 55, 50};
// First sail setting by wind sector 0..7.
constexpr std::array<uint8_t, 8> InitialSetting{1, 8, 7, 6, 5, 4, 3, 2};
// Mast icon frame by wind sector 0..8 (8 = no wind).
constexpr std::array<uint8_t, 9> MastIconFrame{5, 3, 1, 15, 5, 3, 1, 15, 5};

// Wind sector 0..7 of a wind angle, 8 for none.
uint8_t WindSectorOf(int32_t angle);
// A sail setting 1..16 turned by half a circle where the wind sector forbids it.
uint8_t LimitSailToWind(uint8_t setting, uint8_t sector);
// The sail setting 1..16 whose range holds the angle.
uint8_t SettingOfAngle(int32_t angle);
// The sine of whole degrees from the ship's percentage table (0 outside 0..360).
double TableSine(int32_t degrees);
// Nearest integer, halves to even.
int32_t RoundEven(double v);
// The next setting of 1..16 by -1 or +1, wrapping.
uint8_t StepSetting(uint8_t setting, int32_t by);
// Battle map for melee between ship kinds k1 and k2 (0 for a pair the battle maps don't cover).
int32_t MeleeMapOf(uint8_t k1, uint8_t k2);
// The town a player is put ashore in when he leaves the ship on sea scene `scene` (0 for none).
int32_t PortOfSeaScene(int32_t scene);
// Ammunition icon's top-left corner in the sheet, kind 1..6 (kind 1's for others).
struct IconRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
IconRect AmmoIconRect(uint8_t kind);

}  // namespace shipctl

struct CrewEntry {
    int32_t id = 0;  // 0 = empty
    std::string name;
    uint8_t job = 0;
};

// A place of a crew position group: the member and, by group, the mast icon frame (1..16) or the job code.
struct CrewPlace {
    int32_t id = 0;
    std::string name;
    uint8_t icon = 0;
};

struct MastSlot {
    int32_t id = 0;
    uint16_t sailAngle = 0;
    uint8_t sailPower = 0;
};

// The shared OK/Cancel dialog asks "确定要出海吗？" (id 927); the answer goes to the ship manager.
void AskPutToSea();

// The model. Crew entries, places and slots are numbered from 1 as the ship messages number them:
// index 0 of each array is never used.
class ShipControlModel {
public:
    ShipControlModel();
    virtual ~ShipControlModel();
    ShipControlModel(const ShipControlModel&) = delete;
    ShipControlModel& operator=(const ShipControlModel&) = delete;

    // ---- crew ----
    std::array<CrewEntry, shipctl::CrewSize + 1> crew{};
    std::array<CrewPlace, shipctl::MastPlaces + 1> masts{};
    std::array<CrewPlace, shipctl::GunPlaces + 1> guns{};
    std::array<CrewPlace, shipctl::RepairPlaces + 1> repairs{};
    std::array<CrewPlace, shipctl::StandbyPlaces + 1> standby{};
    // Own-job flags.
    bool myMast = false, myGun = false, myRepair = false, myStandby = false;
    uint8_t myMastNumber = 0;  // 1..4
    uint8_t myRepairCode = 0;  // 20..26
    uint8_t myGunCode = 0;     // 10..16, 0 = none

    // ---- ship state ----
    uint8_t anchorToggle = 1;
    bool sailsFurled = true;
    bool oars = false;
    uint8_t chosenSetting = 1, effectiveSetting = 1, appliedSetting = 1;
    uint8_t shipFacingFrame = 1;
    uint8_t windSector = 0;
    uint16_t windAngle = shipctl::NoWind;
    bool sailPending = false;
    uint16_t durability = 0, maxDurability = 0;
    // Displayed numbers.
    int32_t shownFood = 0, ammoTotal = 0, shownSailors = 0, statusValue = 0, shownDurability = 0;
    // Supplies 1..8: 1 food, 2 sailors, 3..8 ammunition kinds 1..6.
    std::array<uint16_t, 9> supplies{};
    uint8_t mastCount = 0, cannonCount = 0, repairCount = 0;
    bool hasAmmo = false;
    std::array<MastSlot, shipctl::MastSlots + 1> mastSlots{};
    int32_t mastWorkers = 0;  // mast slots in use
    std::array<uint16_t, 4> sailPower{};  // masts 1..3
    uint8_t selectedAmmo = 1;
    shipctl::IconRect ammoIcon = shipctl::AmmoIconRect(1);
    int16_t partBonus = 0;
    std::vector<int32_t> cannonPartIds;
    int32_t anchorX = 0, anchorY = 0;
    int32_t maxPower = 0, power = 0;
    std::array<uint16_t, 4> loadSums{};  // 1..3: load amounts of part categories 3, 8, 9
    std::vector<std::string> partList;   // sorted, decimal ids of parts of categories 1, 2, 5
    int32_t elevation = 45;              // 15..85
    uint8_t shipKind = 0;                // 1..8
    bool loadingLock = false;
    // Set when the scene's effect runner asked to leave the ship (156/19) once; cleared on setting out and
    // by the captain's steering.
    bool leaveRequested = false;
    uint8_t cannonClass = 0;
    // The window's own part table (dat\ShipItem.dat).
    std::vector<ShipItemRecord> partTable;

    // ---- queries ----
    // Crew entry 1..7 holding the id, 0 when none.
    int32_t IndexOfCrew(int32_t id) const;
    int32_t FirstFreeCrewEntry() const;
    // The ship's owner (crew entry 1), 0 before the parts arrive.
    int32_t CaptainId() const { return crew[1].id; }
    bool OwnIsCaptain() const;
    std::string ShipItemName(int32_t partId) const;
    int32_t ShipItemBonus(int32_t partId) const;
    // The own place number for the sail request: the own crew entry's job as a place, 0 without.
    int32_t OwnPositionNumber() const;
    // Standby or captain and no job besides.
    bool HoldsCrewJob() const { return myMast || myGun || myRepair; }

    // ---- model operations ----
    void LoadShipItems();
    void LoadShipParts(std::string_view payload);
    void RebuildPositions();
    void RebuildMastSlots();
    void ComputeMaxPower();
    void ComputePower();
    void SetWindSector();
    void RecountSupplies();
    void SelectFirstAmmo();
    void UpdateAmmoIcon();
    // Kind 1..6; a kind outside raises a range error and changes nothing.
    void UseAmmo(uint8_t kind);
    void RemoveFromPositions(int32_t id);
    std::string BuildCaptainJobs() const;
    void SendCaptainJobs();
    void MarkCrewAboard();
    void ClearCrewAboard();
    void PlaceCrewOnDeck();
    void RememberShipPoint();
    // Melee with the own player as attacker or target: stops the ship and asks for the battle.
    void BeginMelee(int32_t attacker, int32_t target);
    // One 186 message from its sub-code byte on (sub-codes 16..81 of the ship control).
    void HandleShipMessage(std::string_view body);

    // ---- the window's side, which the window overrides ----
    // Hint of command button n (1..8).
    virtual void SetCommandHint(int32_t /*n*/, const std::string& /*hint*/) {}
    // The four gun buttons shown or hidden.
    virtual void ShowGunButtons(bool /*on*/) {}
    // The window shows and the control panel hides (the captain's ship set out).
    virtual void ShowInPlaceOfPanel() {}
    // Frees the window and brings the control panel back; the model is gone after it.
    virtual void CloseShipWindow() {}
    // The loading bar of the own gun (seconds).
    virtual void StartLoadingBar(int32_t /*seconds*/) {}
    virtual void CancelPointerAction() {}

protected:
    // For a mast place's icon: the current wind sector's frame.
    uint8_t MastIcon() const { return shipctl::MastIconFrame[windSector <= 8 ? windSector : 8]; }
    // Sub-codes by name.
    void OnInviteAnswer(std::string_view p);
    void OnCameAboard(std::string_view p);
    void OnLeft(std::string_view p);
    void OnJobResult(std::string_view p);
    void OnSteering(std::string_view p);
    void OnSailAngle(std::string_view p);
    void OnSetsOut(std::string_view p);
    void OnVoyageEnds();
    void OnCrewList(std::string_view p);
    void OnCrewJobs(std::string_view p);
    void OnSuppliesLoaded(std::string_view p);
    void OnSuppliesBought(std::string_view p);
    void OnRepaired(std::string_view p);
    void OnLoading(std::string_view p);
    void OnAnchor(std::string_view p);
    void OnShipStatus(std::string_view p);
    void OnAmmunition(std::string_view p);
    void OnDeckMove(std::string_view p);
};
