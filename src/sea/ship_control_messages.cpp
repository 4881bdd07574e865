// The crew model's side of the ship message 186: invitations answered, crew coming and going, jobs,
// sails, supplies, repairs, loading, wind, anchor and deck moves. A body too short for its fields, or a
// value outside its range, ends the message with a range error before the model changes.
#include <algorithm>
#include <vector>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_geometry.h"
#include "sea/ship_control.h"
#include "sea/windows/sea_supply.h"
#include "sea/windows/ship_invite.h"
#include "ui/form_instance.h"
#include "player/zor_role.h"
#include "world/children/child_manager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

using namespace shipctl;

namespace {

int32_t CrewMsgOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

std::string CrewMsgName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players || id == 0) return {};
    const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id));
    return p ? p->name : std::string();
}

Tzor_Man* CrewMsgCharacter(int32_t id) {
    auto* men = find<Tzor_ManManager>();
    return men && id != 0 ? men->FindMan(id) : nullptr;
}

bool ShipUnderWay() {
    const auto* boats = find<TDask_BoatManager>();
    return boats && boats->atSea;
}

// The code of a job result or crew list entry names a real place: standby, masts 1..3, guns 1..7,
// repair rooms 1..7, or 27 and above (kept, placed nowhere). Codes 4..9 and 17..19 would name a gun or
// room of number 0 or less.
bool CrewMsgCodeFits(uint8_t code) { return !((code >= 4 && code <= 9) || (code >= 17 && code <= 19)); }

struct SupplyRow {
    uint8_t index;
    uint16_t count;
};

std::vector<SupplyRow> ReadSupplyRows(bytes::Cursor& c) {
    std::vector<SupplyRow> rows;
    while (!c.AtEnd()) {
        const uint8_t index = c.U8();
        const uint16_t count = c.U16();
        c.Require();
        if (index < 1 || index > 8) throw RangeError();
        rows.push_back({index, count});
    }
    return rows;
}

}  // namespace

void ShipControlModel::HandleShipMessage(std::string_view body) {
    bytes::Cursor c(body);
    const uint8_t sub = c.U8();
    c.Require();
    const std::string_view p = body.substr(1);
    switch (sub) {
    case 16: return OnInviteAnswer(p);
    case 18: return OnCameAboard(p);
    case 19: return OnLeft(p);
    case 20: return OnJobResult(p);
    case 23: return OnSteering(p);
    case 24: return OnSailAngle(p);
    case 25: return OnSetsOut(p);
    case 26: return OnVoyageEnds();
    case 31: return OnCrewList(p);
    case 32: return OnCrewJobs(p);
    case 33: return OnSuppliesLoaded(p);
    case 41: return OnSuppliesBought(p);
    case 43: return OnRepaired(p);
    case 50: return OnLoading(p);
    case 61: {
        bytes::Cursor m(p);
        const uint16_t angle = m.U16();
        m.Require();
        windAngle = angle;
        SetWindSector();
        return;
    }
    case 70: return OnAnchor(p);
    case 71: {
        bytes::Cursor m(p);
        const uint8_t state = m.U8();
        m.Require();
        sailsFurled = state != 1;
        return;
    }
    case 72: {
        bytes::Cursor m(p);
        const uint8_t state = m.U8();
        m.Require();
        oars = state == 1;
        return;
    }
    case 73:
        TDask_SeaSupply::OpenWindow(3, p);
        return;
    case 74: return OnShipStatus(p);
    case 76: return OnAmmunition(p);
    case 81: return OnDeckMove(p);
    default: return;  // 21, 22, 54 and others: nothing for the crew
    }
}

void ShipControlModel::OnInviteAnswer(std::string_view p) {
    bytes::Cursor c(p);
    const int32_t id = c.I32();
    const uint8_t answer = c.U8();
    c.Require();
    const std::string name = CrewMsgName(id);
    if (answer == 1) {
        if (auto* invite = find<TDask_InvitManGetOnShip>()) invite->AddName(name);
        notices::Notice(name + "愿意跟你一起遨游大海"_gbk);
    } else {
        notices::Notice(name + "不愿意上你的船"_gbk);
    }
}

void ShipControlModel::OnCameAboard(std::string_view p) {
    bytes::Cursor c(p);
    const int32_t id = c.I32();
    c.Require();
    if (ShipUnderWay() || id == CrewMsgOwnId()) return;
    const int32_t slot = FirstFreeCrewEntry();
    if (slot == 0) return;
    const std::string name = CrewMsgName(id);
    crew[slot].id = id;
    crew[slot].name = name;
    if (Tzor_Man* m = CrewMsgCharacter(id)) m->ship = crew[1].id;
    if (auto* invite = find<TDask_InvitManGetOnShip>(); invite && OwnIsCaptain()) invite->AddName(name);
    notices::Notice(name + "已经登上船"_gbk);
}

void ShipControlModel::OnLeft(std::string_view p) {
    bytes::Cursor c(p);
    const int32_t id = c.I32();
    c.Require();
    if (Tzor_Man* m = CrewMsgCharacter(id)) m->ship = 0;
    if (id == CrewMsgOwnId()) {
        if (auto* scene = find<Tzor_SceneCtrl>()) {
            if (const int32_t port = PortOfSeaScene(scene->sceneNumber); port != 0) {
                scene->ResetForSceneChange();
                scene->ChangeScene(port);
                scene->sceneKind = 1;
            }
        }
        if (auto* boats = find<TDask_BoatManager>()) {
            boats->atSea = false;
            boats->ownerName.clear();
        }
        notices::Notice("船长请你下船"_gbk);
        // The window (and this model) goes here: nothing of it is touched afterwards.
        auto* boats = find<TDask_BoatManager>();
        CloseShipWindow();
        if (boats) boats->ClearForSceneChange();
        return;
    }
    const int32_t i = IndexOfCrew(id);
    if (i == 0) return;
    const std::string name = crew[i].name.empty() ? CrewMsgName(id) : crew[i].name;
    if (auto* invite = find<TDask_InvitManGetOnShip>()) invite->RemoveName(name);
    RemoveFromPositions(id);
    crew[i] = {};
    notices::Notice(name + "已经离开船"_gbk);
}

void ShipControlModel::OnJobResult(std::string_view p) {
    bytes::Cursor c(p);
    const uint8_t result = c.U8();
    c.Require();
    if (result != 1) {
        notices::Notice("分配工作失败"_gbk);
        return;
    }
    struct Job {
        int32_t id;
        uint8_t code;
    };
    std::vector<Job> jobs;
    while (!c.AtEnd()) {
        const int32_t id = c.I32();
        const uint8_t code = c.U8();
        c.Require();
        if (!CrewMsgCodeFits(code)) throw RangeError();
        jobs.push_back({id, code});
    }
    // Mast workers on a ship kind the tables don't know: refused whole.
    const bool anyMast = std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return IndexOfCrew(j.id) && j.code >= 1 && j.code <= 3; });
    if (anyMast && (shipKind < 1 || shipKind > 8)) throw RangeError();
    const int32_t own = CrewMsgOwnId();
    const bool captain = OwnIsCaptain();
    for (int32_t i = 1; i <= CrewSize; ++i) crew[i].job = 0;
    myMast = myGun = myRepair = false;
    myMastNumber = myRepairCode = myGunCode = 0;
    for (const Job& j : jobs) {
        const int32_t i = IndexOfCrew(j.id);
        if (i == 0) continue;
        if (captain && j.id == own) {
            if (j.code >= 1 && j.code <= 3) {
                myMast = true;
                myMastNumber = j.code;
            } else if (IsGunJob(j.code)) {
                myGun = true;
                myGunCode = j.code;
            } else if (IsRepairJob(j.code)) {
                myRepair = true;
                myRepairCode = j.code;
            }
        }
        // The captain's own entry keeps only a mast; his gun or room lives in his own-job flags.
        crew[i].job = i == 1 && !(j.code >= 1 && j.code <= 3) ? 0 : j.code;
        if (!captain && j.id == own && j.code != 0) {
            auto* boats = find<TDask_BoatManager>();
            if (boats && boats->onDeck && TheBoatManagerHooks().leaveVehicle) TheBoatManagerHooks().leaveVehicle();
        }
    }
    RebuildPositions();
    RebuildMastSlots();
}

void ShipControlModel::OnSteering(std::string_view p) {
    if (p.size() < 7) return;
    bytes::Cursor c(p);
    const uint16_t heading = c.U16(), x = c.U16(), y = c.U16();
    const uint8_t facing = c.U8();
    auto* boats = find<TDask_BoatManager>();
    TDask_Boat* ship = boats ? boats->boardedShip : nullptr;
    if (!ship) return;
    ship->heading = heading;
    if (facing < 8) ship->direction = facing;
    if (!OwnIsCaptain()) ship->SteerTo(x, y);
}

void ShipControlModel::OnSailAngle(std::string_view p) {
    bytes::Cursor c(p);
    const uint8_t n = c.U8();
    const uint16_t angle = c.U16();
    c.Require();
    // The positions hold four masts: a fifth (or a mast 0) has no place to show.
    if (n < 1 || n > MastPlaces) throw RangeError();
    mastSlots[n].sailAngle = angle;
    masts[n].icon = SettingOfAngle(angle);
}

void ShipControlModel::OnSetsOut(std::string_view p) {
    bytes::Cursor c(p);
    const uint8_t state = c.U8();
    c.Require();
    auto* boats = find<TDask_BoatManager>();
    const int32_t owner = crew[1].id;
    if (state == 1) {
        SendCaptainJobs();
        if (boats) boats->atSea = true;
        MarkCrewAboard();
        if (auto* role = find<Tzor_Role>()) role->BoardShip(owner);
        auto* men = find<Tzor_ManManager>();
        if (Tzor_Man* own = men ? men->OwnCharacter() : nullptr) own->ship = owner;
        if (OwnIsCaptain()) {
            leaveRequested = false;
            ShowInPlaceOfPanel();
        }
        if (boats && boats->boardedShip) boats->boardedShip->SetState(TDask_Boat::Sailing);
        RememberShipPoint();
        return;
    }
    if (!OwnIsCaptain()) {
        if (auto* scene = find<Tzor_SceneCtrl>(); scene && scene->savedSceneKind == 1) {
            if (const int32_t port = PortOfSeaScene(scene->sceneNumber); port != 0) {
                scene->ResetForSceneChange();
                scene->ChangeScene(port);
                scene->sceneKind = 1;
            }
        }
    }
    ClearCrewAboard();
    // The window (and this model) goes here.
    CloseShipWindow();
}

void ShipControlModel::OnVoyageEnds() {
    if (auto* boats = find<TDask_BoatManager>()) boats->LeaveShip();
    else CloseShipWindow();
}

void ShipControlModel::OnCrewList(std::string_view p) {
    bytes::Cursor c(p);
    while (!c.AtEnd()) {
        const int32_t id = c.I32();
        c.Require();
        const int32_t slot = FirstFreeCrewEntry();
        if (slot == 0) break;
        crew[slot].id = id;
        crew[slot].name = CrewMsgName(id);
    }
}

void ShipControlModel::OnCrewJobs(std::string_view p) {
    bytes::Cursor c(p);
    struct Row {
        uint8_t code;
        int32_t id;
    };
    std::vector<Row> rows;
    while (!c.AtEnd()) {
        const uint8_t code = c.U8();
        const int32_t id = c.I32();
        c.Require();
        if (!CrewMsgCodeFits(code)) throw RangeError();
        rows.push_back({code, id});
    }
    for (const Row& r : rows) {
        const int32_t i = IndexOfCrew(r.id);
        if (i == 0) continue;
        crew[i].name = CrewMsgName(r.id);
        crew[i].job = r.code;
    }
}

void ShipControlModel::OnSuppliesLoaded(std::string_view p) {
    bytes::Cursor rows(p);
    const std::vector<SupplyRow> parsed = ReadSupplyRows(rows);
    if (OwnIsCaptain()) {
        const auto* scene = find<Tzor_SceneCtrl>();
        const int32_t number = scene ? scene->sceneNumber : 0;
        const uint8_t kind = scene ? scene->sceneKind : 0;
        if (kind == 1 || (number >= 9853 && number <= 9856)) {
            TDask_SeaSupply::OpenWindow(1, p);
        } else if (kind == 0) {
            if (shipKind == 1) {
                AskPutToSea();
            } else if (!find<TDask_InvitManGetOnShip>()) {
                FormInstance<TDask_InvitManGetOnShip>().Open();
            }
        }
    }
    for (const SupplyRow& r : parsed) supplies[r.index] = r.count;
    RecountSupplies();
}

void ShipControlModel::OnSuppliesBought(std::string_view p) {
    bytes::Cursor c(p);
    const int32_t money = c.I32();
    c.Require();
    const std::vector<SupplyRow> parsed = ReadSupplyRows(c);
    if (auto* role = find<Tzor_Role>()) role->SetAttribute(60, money);
    for (const SupplyRow& r : parsed) supplies[r.index] = r.count;
    RecountSupplies();
}

void ShipControlModel::OnRepaired(std::string_view p) {
    bytes::Cursor c(p);
    const int32_t id = c.I32();
    const uint16_t d = c.U16();
    c.Require();
    durability = d;
    shownDurability = d;
    if (auto* boats = find<TDask_BoatManager>(); boats && boats->boardedShip) {
        boats->boardedShip->hull = d;
        boats->UpdateBoatPicture(*boats->boardedShip, d, maxDurability);
    }
    notices::Notice(CrewMsgName(id) + "辛苦修复船只，耐久度为 "_gbk + std::to_string(d));
}

void ShipControlModel::OnLoading(std::string_view p) {
    bytes::Cursor c(p);
    const uint8_t gun = c.U8(), kind = c.U8();
    c.Require();
    if (!myGun || myGunCode != gun + 9) return;
    const int32_t seconds = kind >= 1 && kind <= 5 ? kind : kind == 6 ? 3 : 5;
    StartLoadingBar(seconds);
    loadingLock = true;
}

void ShipControlModel::OnAnchor(std::string_view p) {
    bytes::Cursor c(p);
    const uint8_t state = c.U8();
    c.Require();
    if (state == 1) {
        SetCommandHint(2, "停泊"_gbk);
    } else {
        SetCommandHint(2, "起锚"_gbk);
        RememberShipPoint();
    }
}

void ShipControlModel::OnShipStatus(std::string_view p) {
    bytes::Cursor c(p);
    const uint16_t food = c.U16(), sailors = c.U16();
    const uint8_t status = c.U8();
    const uint16_t d = c.U16();
    c.Require();
    supplies[1] = food;
    supplies[2] = sailors;
    statusValue = status;
    durability = d;
    if (auto* boats = find<TDask_BoatManager>(); boats && boats->boardedShip) {
        boats->boardedShip->hull = d;
        if (boats->boardedShip->state != TDask_Boat::Sinking) boats->UpdateBoatPicture(*boats->boardedShip, d, maxDurability);
    }
    shownFood = food;
    shownSailors = sailors;
    shownDurability = d;
}

void ShipControlModel::OnAmmunition(std::string_view p) {
    bytes::Cursor c(p);
    std::array<uint16_t, 6> counts{};
    for (auto& n : counts) n = c.U16();
    c.Require();
    ammoTotal = 0;
    for (size_t k = 0; k < 6; ++k) {
        supplies[k + 3] = counts[k];
        ammoTotal += counts[k];
    }
    SelectFirstAmmo();
}

void ShipControlModel::OnDeckMove(std::string_view p) {
    bytes::Cursor c(p);
    const int32_t id = c.I32();
    const uint16_t x = c.U16(), y = c.U16();
    c.Require();
    if (!myStandby || id == CrewMsgOwnId()) return;
    Tzor_Man* m = CrewMsgCharacter(id);
    if (!m) return;
    auto* boats = find<TDask_BoatManager>();
    auto* children = find<TDask_ChildManager>();
    if (boats && boats->onDeck) {
        m->WalkTo(x, y);
        if (children) children->MoveFollower(1, id, m->direction, y, x);
    } else {
        m->PlaceAt(x, y, m->direction);
        if (children) children->PlaceFollower(id, x, y);
    }
}
