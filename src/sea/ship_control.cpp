#include "sea/ship_control.h"

#include <algorithm>
#include <cmath>

#include "account/zor_dialogs.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "player/battle_services.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_geometry.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/children/child_manager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

void AskPutToSea() {
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(927, "确定要出海吗？"_gbk, [](bool ok, int32_t) {
            if (auto* boats = find<TDask_BoatManager>()) boats->ConfirmPutToSea(ok);
        });
}

namespace shipctl {

namespace {
// Percentages of the sine of whole degrees 0..90 as the ship's table holds them: round(100 sin d), with
// 71 and 72 at 96 and 85..89 at 99.
const std::array<uint8_t, 91>& ShipSineTable() {
    static const std::array<uint8_t, 91> table = [] {
        std::array<uint8_t, 91> t{};
        for (int d = 0; d <= 90; ++d) t[static_cast<size_t>(d)] = static_cast<uint8_t>(std::lround(100.0 * std::sin(d * M_PI / 180.0)));
        t[71] = t[72] = 96;
        for (size_t d = 85; d <= 89; ++d) t[d] = 99;
        return t;
    }();
    return table;
}
}  // namespace

uint8_t WindSectorOf(int32_t w) {
    if ((w >= 0 && w <= 23) || (w >= 339 && w <= 360)) return 0;
    if (w >= 24 && w <= 68) return 7;
    if (w >= 69 && w <= 113) return 6;
    if (w >= 114 && w <= 158) return 5;
    if (w >= 159 && w <= 203) return 4;
    if (w >= 204 && w <= 248) return 3;
    if (w >= 249 && w <= 293) return 2;
    if (w >= 294 && w <= 338) return 1;
    return NoWindSector;
}

uint8_t LimitSailToWind(uint8_t s, uint8_t sector) {
    auto in = [s](int lo, int hi) { return s >= lo && s <= hi; };
    const uint8_t up = static_cast<uint8_t>(s + 8), down = static_cast<uint8_t>(s - 8);
    switch (sector) {
    case 0: return in(6, 8) ? up : in(9, 13) ? down : s;
    case 1: return in(4, 8) ? up : in(9, 11) ? down : s;
    case 2: return in(1, 8) ? up : s;
    case 3: return in(1, 7) ? up : s == 16 ? 8 : s;
    case 4: return in(1, 4) ? up : in(13, 16) ? down : s;
    case 5: return in(1, 2) ? up : in(11, 16) ? down : s;
    case 6: return in(9, 16) ? down : s;
    case 7: return in(7, 8) ? up : in(9, 14) ? down : s;
    default: return s;
    }
}

uint8_t SettingOfAngle(int32_t a) {
    if (a >= 360) a -= 360;
    for (uint8_t n = 1; n <= 11; ++n)
        if (a >= SailAngles[n] && a < SailAngles[n + 1]) return n;
    if (a >= 338 && a < 360) return 12;
    if (a >= 0 && a < 23) return 13;
    if (a >= 23 && a < 45) return 14;
    if (a >= 45 && a < 68) return 15;
    if (a >= 68 && a < 90) return 16;
    // An angle still outside 0..359 (a second turn or negative) fits no range: the first setting.
    return 1;
}

double TableSine(int32_t a) {
    if (a == 360) a = 0;
    if (a >= 0 && a <= 90) return ShipSineTable()[a] / 100.0;
    if (a >= 91 && a <= 180) return ShipSineTable()[180 - a] / 100.0;
    if (a >= 181 && a <= 270) return -ShipSineTable()[a - 180] / 100.0;
    if (a >= 271 && a <= 359) return -ShipSineTable()[360 - a] / 100.0;
    return 0;
}

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

uint8_t StepSetting(uint8_t s, int32_t by) {
    int32_t n = s + by;
    if (n < 1) n = 16;
    if (n > 16) n = 1;
    return static_cast<uint8_t>(n);
}

int32_t MeleeMapOf(uint8_t k1, uint8_t k2) {
    auto big = [](uint8_t k) { return k >= 3 && k <= 6; };
    auto small = [](uint8_t k) { return k == 1 || k == 2; };
    if (big(k1) && big(k2)) return 9900;
    if ((big(k1) && small(k2)) || (small(k1) && big(k2))) return 9901;
    if (small(k1) && small(k2)) return 9904;
    return 0;
}

int32_t PortOfSeaScene(int32_t scene) {
    switch (scene) {
    case 9801: return 10400;
    case 9804: return 66;
    case 9812: return 10200;
    case 9813: return 10100;
    case 9823: return 10300;
    default: return 0;
    }
}

IconRect AmmoIconRect(uint8_t kind) {
    static constexpr std::array<std::array<int32_t, 2>, 7> corners{{{70, 0}, {70, 0}, {96, 26}, {70, 26}, {122, 26}, {122, 0}, {143, 0}}};
    const auto& c = corners[kind <= 6 ? kind : 0];
    return {c[0], c[1], c[0] + 26, c[1] + 26};
}

}  // namespace shipctl

using namespace shipctl;

namespace {

int32_t ShipCtlOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// The directory's name of a player; empty for one it doesn't know.
std::string ShipCtlName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players || id == 0) return {};
    const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id));
    return p ? p->name : std::string();
}

Tzor_Man* ShipCtlCharacter(int32_t id) {
    auto* men = find<Tzor_ManManager>();
    return men && id != 0 ? men->FindMan(id) : nullptr;
}

}  // namespace

ShipControlModel::ShipControlModel() {
    chosenSetting = effectiveSetting = appliedSetting = InitialSetting[0];
    if (auto* boats = find<TDask_BoatManager>(); boats && boats->boardedShip) {
        const uint8_t facing = boats->boardedShip->direction;
        static constexpr std::array<uint8_t, 8> FacingFrame{1, 8, 7, 6, 5, 4, 3, 2};
        if (facing < 8) shipFacingFrame = FacingFrame[facing];
    }
    LoadShipItems();
}

ShipControlModel::~ShipControlModel() = default;

void ShipControlModel::LoadShipItems() {
    try {
        partTable = ShipTables::Load().items;
    } catch (const ClientError& e) {
        // A short table leaves the window without part names and load amounts; nothing else depends on it.
        LogInfo(std::string("ship control: dat\\ShipItem.dat unreadable: ") + e.what());
        partTable.clear();
    }
}

int32_t ShipControlModel::IndexOfCrew(int32_t id) const {
    for (int32_t i = 1; i <= CrewSize; ++i)
        if (crew[i].id == id) return i;
    return 0;
}

int32_t ShipControlModel::FirstFreeCrewEntry() const { return IndexOfCrew(0); }

bool ShipControlModel::OwnIsCaptain() const {
    const int32_t own = ShipCtlOwnId();
    return own != 0 && crew[1].id == own;
}

std::string ShipControlModel::ShipItemName(int32_t partId) const {
    for (const auto& r : partTable)
        if (r.id == partId) return r.name;
    return {};
}

int32_t ShipControlModel::ShipItemBonus(int32_t partId) const {
    for (const auto& r : partTable)
        if (r.id == partId) return r.load;
    return 0;
}

int32_t ShipControlModel::OwnPositionNumber() const {
    const int32_t i = IndexOfCrew(ShipCtlOwnId());
    return i == 0 ? 0 : PlaceOfJob(crew[i].job);
}

void ShipControlModel::LoadShipParts(std::string_view payload) {
    mastCount = cannonCount = repairCount = 0;
    partBonus = 0;
    sailPower.fill(0);
    partList.clear();
    loadSums.fill(0);
    std::array<int32_t, 4> gear{};
    uint16_t total = 0;
    const auto* boats = find<TDask_BoatManager>();
    auto partValue = [boats](int32_t id) -> int32_t {
        if (!boats) return 0;
        const int32_t i = boats->IndexOfShipItem(id);
        return i >= 0 ? boats->shipItems[static_cast<size_t>(i)].power : 0;
    };
    bytes::Cursor c(payload);
    while (c.Remaining() >= 3) {
        const uint8_t slot = c.U8(), id = c.U8(), dura = c.U8();
        const int32_t cat = id / 10;
        if (cat == 3 || cat == 8 || cat == 9) {
            const size_t k = cat == 3 ? 1 : cat == 8 ? 2 : 3;
            loadSums[k] = static_cast<uint16_t>(loadSums[k] + ShipItemBonus(id));
        }
        if (cat == 1 || cat == 2 || cat == 5) partList.push_back(std::to_string(id));
        total = static_cast<uint16_t>(total + dura);
        const int32_t v = partValue(id);
        if (cat == 1) {
            // Masts stand in slots 4..6; a mast elsewhere counts but powers no sail.
            if (slot >= 4 && slot <= 6) sailPower[slot - 3] = static_cast<uint16_t>(v);
            ++mastCount;
        } else if (cat == 6) {
            if (slot >= 1 && slot <= 3) gear[slot] = v;
        } else if ((cat >= 2 && cat <= 5) || cat == 8 || cat == 9) {
            partBonus = static_cast<int16_t>(partBonus + v);
            if (cat == 2) ++cannonCount;
            if (cat == 5) ++repairCount;
        }
    }
    std::sort(partList.begin(), partList.end());
    if (boats && boats->boardedShipId != 0) {
        crew[1].id = boats->boardedShipId;
        if (std::string n = ShipCtlName(crew[1].id); !n.empty()) crew[1].name = n;
    }
    for (int n = 1; n <= 3; ++n) sailPower[n] = static_cast<uint16_t>(sailPower[n] + gear[n]);
    durability = maxDurability = total;
    shownDurability = total;
    if (boats && boats->boardedShip) boats->boardedShip->hull = boats->boardedShip->maxHull = total;
    cannonPartIds.clear();
    for (const auto& p : partList)
        if (std::stoi(p) / 10 == 2) cannonPartIds.push_back(std::stoi(p));
    if (!OwnIsCaptain()) RebuildPositions();
}

void ShipControlModel::RebuildPositions() {
    masts.fill({});
    guns.fill({});
    repairs.fill({});
    standby.fill({});
    const int32_t own = ShipCtlOwnId();
    int32_t counter = 1;
    if (OwnIsCaptain()) {
        myStandby = true;
        standby[1] = {own, ShipCtlName(own), 0};
        if (myMast && myMastNumber >= 1 && myMastNumber <= MastPlaces) masts[myMastNumber] = {own, standby[1].name, MastIcon()};
        if (myGun && IsGunJob(myGunCode)) guns[myGunCode - 9] = {own, standby[1].name, myGunCode};
        if (myRepair && IsRepairJob(myRepairCode)) repairs[myRepairCode - 19] = {own, standby[1].name, myRepairCode};
    } else {
        myMast = myGun = myRepair = myStandby = false;
        myMastNumber = myRepairCode = myGunCode = 0;
        standby[1] = {crew[1].id, ShipCtlCharacter(crew[1].id) ? ShipCtlName(crew[1].id) : std::string(), 0};
    }
    for (int32_t i = 2; i <= CrewSize; ++i) {
        const CrewEntry& e = crew[i];
        const uint8_t code = e.job;
        const bool mine = e.id != 0 && e.id == own;
        if (code == 0) {
            ++counter;
            standby[counter] = {e.id, e.name, 0};
            if (mine) myStandby = true;
        } else if (code >= 1 && code <= 3) {
            masts[code] = {e.id, e.name, MastIcon()};
            if (mine) {
                myMast = true;
                myMastNumber = code;
            }
        } else if (IsGunJob(code)) {
            guns[code - 9] = {e.id, e.name, code};
            if (mine) {
                myGun = true;
                myGunCode = code;
            }
        } else if (IsRepairJob(code)) {
            repairs[code - 19] = {e.id, e.name, code};
            if (mine) {
                myRepair = true;
                myRepairCode = code;
            }
        }
        // Codes whose place would be 0 or less (4..9, 17..19) and 27 on name no place.
    }
    PlaceCrewOnDeck();
    if (myGun) {
        ShowGunButtons(true);
        const size_t k = static_cast<size_t>(myGunCode - 10);
        if (k < cannonPartIds.size()) {
            const int32_t part = cannonPartIds[k];
            if (part == 20) cannonClass = 3;
            else if (part == 21 || part == 22) cannonClass = 2;
            else if (part == 23 || part == 24) cannonClass = 1;
        }
    } else {
        ShowGunButtons(false);
    }
}

void ShipControlModel::RebuildMastSlots() {
    int32_t n = 0;
    for (int32_t i = 1; i <= CrewSize; ++i)
        if (crew[i].job >= 1 && crew[i].job <= 3) ++n;
    // A ship kind the tables don't know has no sail powers: refuse before anything changes.
    if (n > 0 && (shipKind < 1 || shipKind > 8)) throw RangeError();
    power = 0;
    mastWorkers = n;
    int32_t sum = 0;
    for (int32_t j = 1; j <= n; ++j) {
        for (int32_t i = 1; i <= CrewSize; ++i) {
            if (crew[i].job != j) continue;
            int32_t a = j;
            if (shipKind == 2 || shipKind == 7) a = 2;
            else if (shipKind == 4 || shipKind == 6) a = j < 2 ? 1 : 3;
            const uint8_t sp = static_cast<uint8_t>(sailPower[static_cast<size_t>(a)]);
            mastSlots[j] = {crew[i].id, SailAngles[chosenSetting], sp};
            sum += sp;
        }
    }
    power = RoundEven(sum + shownSailors * 0.1);
    ComputeMaxPower();
}

void ShipControlModel::ComputeMaxPower() {
    int32_t sum = 0;
    for (int32_t j = 1; j <= mastWorkers && j <= MastSlots; ++j) sum += mastSlots[j].sailPower;
    const int32_t base = shipKind >= 1 && shipKind <= 8 ? BasePower[shipKind] : 0;
    maxPower = sum + RoundEven(supplies[2] * 0.1) + base + partBonus;
}

void ShipControlModel::ComputePower() {
    int32_t s = 0;
    if (!sailsFurled && windAngle != NoWind) {
        for (int32_t j = 1; j <= mastWorkers && j <= MastSlots; ++j) {
            const int32_t d = std::abs(static_cast<int32_t>(windAngle) - mastSlots[j].sailAngle);
            s += RoundEven(TableSine(d) * 1.0 * mastSlots[j].sailPower);
        }
    }
    const int32_t sailors = supplies[2];
    const int32_t base = shipKind >= 1 && shipKind <= 8 ? BasePower[shipKind] : 0;
    const int32_t rowed = oars ? RoundEven(sailors * 0.1) : 0;
    if (sailors > 0) power = s + rowed + base + partBonus;
    else power = s + RoundEven(base * 0.5) + partBonus;
    if (power < 0) power = 0;
}

void ShipControlModel::SetWindSector() {
    windSector = WindSectorOf(windAngle);
    effectiveSetting = LimitSailToWind(chosenSetting, windSector);
}

void ShipControlModel::RecountSupplies() {
    shownFood = supplies[1];
    shownSailors = supplies[2];
    ammoTotal = 0;
    for (int k = 3; k <= 8; ++k) ammoTotal += supplies[k];
    statusValue = 0;
    SelectFirstAmmo();
}

void ShipControlModel::SelectFirstAmmo() {
    for (uint8_t k = 1; k <= 6; ++k) {
        if (supplies[k + 2] > 0) {
            selectedAmmo = k;
            UpdateAmmoIcon();
            hasAmmo = true;
            return;
        }
    }
    hasAmmo = false;
}

void ShipControlModel::UpdateAmmoIcon() { ammoIcon = AmmoIconRect(selectedAmmo); }

void ShipControlModel::UseAmmo(uint8_t kind) {
    if (kind < 1 || kind > 6) throw RangeError();
    uint16_t& count = supplies[kind + 2];
    if (count == 0) return;
    --count;
    --ammoTotal;
    if (count == 0) SelectFirstAmmo();
}

void ShipControlModel::RemoveFromPositions(int32_t id) {
    auto clearIn = [id](auto& group, int32_t last) {
        for (int32_t i = 1; i <= last; ++i)
            if (group[i].id == id) {
                group[i] = {};
                return true;
            }
        return false;
    };
    if (clearIn(masts, MastPlaces) || clearIn(guns, GunPlaces) || clearIn(repairs, RepairPlaces)) return;
    clearIn(standby, StandbyPlaces);
}

std::string ShipControlModel::BuildCaptainJobs() const {
    std::string out;
    bool mast = false, cannon = false, room = false;
    auto add = [&](uint8_t code) {
        bytes::PutU32(out, static_cast<uint32_t>(crew[1].id));
        out.push_back(static_cast<char>(code));
    };
    for (const auto& p : partList) {
        const int32_t cat = std::stoi(p) / 10;
        if (cat == 1 && !mast) {
            mast = true;
            add(1);
        } else if (cat == 2 && !cannon) {
            cannon = true;
            add(10);
        } else if (cat == 5 && !room) {
            room = true;
            add(20);
        }
    }
    return out;
}

void ShipControlModel::SendCaptainJobs() {
    if (crew[1].job != 0) return;
    const std::string jobs = BuildCaptainJobs();
    if (jobs.empty()) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(15, jobs);
}

void ShipControlModel::MarkCrewAboard() {
    for (int32_t i = 1; i <= CrewSize; ++i)
        if (Tzor_Man* m = ShipCtlCharacter(crew[i].id)) m->ship = crew[1].id;
}

void ShipControlModel::ClearCrewAboard() {
    for (int32_t i = 1; i <= CrewSize; ++i)
        if (Tzor_Man* m = ShipCtlCharacter(crew[i].id)) m->ship = 0;
}

void ShipControlModel::PlaceCrewOnDeck() {
    int32_t x = 0, y = 0;
    if (shipKind == 1 || shipKind == 2 || shipKind == 7) {
        x = 790;
        y = 590;
    } else if (shipKind >= 3 && shipKind <= 6) {
        x = 560;
        y = 540;
    } else {
        return;
    }
    auto* children = find<TDask_ChildManager>();
    for (int32_t i = 1; i <= CrewSize; ++i) {
        Tzor_Man* m = ShipCtlCharacter(crew[i].id);
        if (!m || (m->x != 0 && m->y != 0)) continue;
        m->PlaceAt(x, y, m->direction);
        if (children) children->PlaceFollower(crew[i].id, x, y);
    }
}

void ShipControlModel::RememberShipPoint() {
    const auto* boats = find<TDask_BoatManager>();
    if (!boats || !boats->boardedShip) return;
    anchorX = boats->boardedShip->x;
    anchorY = boats->boardedShip->y;
}

void ShipControlModel::BeginMelee(int32_t attacker, int32_t target) {
    anchorToggle = 1;
    SetCommandHint(2, "起锚"_gbk);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShipCommand(40, std::string(1, '\x02'));
    CancelPointerAction();
    const auto* boats = find<TDask_BoatManager>();
    const int32_t owner = crew[1].id;
    const int32_t ownShipId = attacker == owner ? attacker : target;
    const int32_t otherId = ownShipId == attacker ? target : attacker;
    const TDask_Boat* mine = boats ? boats->FindBoat(ownShipId) : nullptr;
    const TDask_Boat* other = boats ? boats->FindBoat(otherId) : nullptr;
    const int32_t map = MeleeMapOf(mine ? mine->type : 0, other ? other->type : 0);
    KeshBattleRequest& pending = TheBattleRequest();
    if (map == 0) {
        // No battle map fits this pair of ships: nothing is asked of the server.
        notices::Notice("这两艘船无法进行肉搏"_gbk);
        return;
    }
    // The pending-battle record holds the request; the request is sent from it.
    pending.requestKind = 1;
    pending.optionA = 1;
    pending.optionB = 1;
    pending.groundKind = 8;
    pending.optionC = 0;
    pending.optionD = 1;
    pending.groundNumber = map * 100;
    pending.seed = static_cast<int32_t>(ClientRandom(113465536u));
    TheBattleServices().SendRequestedBattle(target, 0, 0);
}
