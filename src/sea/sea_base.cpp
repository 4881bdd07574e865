/*
 * Keeps the sea base's facilities and plays its siege. HandleSeaBase takes the base's own
 * sub-codes, DispatchSiegeMessage the battle's, and both work on the facility table held by the
 * boat manager, which the update and draw functions at the end walk. The facility list is also
 * stored as raw bytes in the shared state, so that the table can be rebuilt and the layout editor
 * filled later. A list has to be applied before messages that name facilities by number, and a
 * battery's shot before its impact, which burns where that shot was aimed.
 */
#include "sea/sea_base.h"

#include <exception>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/ammunition_manager.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_base_edit.h"
#include "sea/sea_effects.h"
#include "sea/windows/depot.h"
#include "sea/windows/holy_beast.h"
#include "sea/windows/sea_build.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "media/sernsound.h"
#include "world/vosk_draw.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

// Without a message form the text is dropped.
void SeaBaseMessageBox(const std::string& text) {
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage(text);
}

// The flag alone is not enough: it stays set after the player leaves the siege map, until the
// state is reset, so the current scene is checked too.
bool SeaSiegeBattle() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return TheSeaBaseState().siegeBattle && scene && scene->sceneNumber == seabase::SiegeMap;
}

SeaBaseState& TheSeaBaseState() {
    static SeaBaseState state;
    return state;
}

// Assigning a fresh state also drops the stored facility list, so applying it afterwards finds no
// records and changes nothing.
void ResetSeaBaseState() { TheSeaBaseState() = SeaBaseState{}; }

namespace seabase {

namespace {

// Kind 1 byte, x and y 2 each, strength 4: 1 + 2 + 2 + 4 = 9. It must match the reads in
// HandleSeaZoneFacilities.
constexpr size_t SbRecordBytes = 9;

void SbSound(const char* name) { PlaySoundEffect(name, true); }

// The facility a siege record names: 1..count of the table, else the message ends here.
Tmirv_SeaZoneEqu& SbFacility(TDask_BoatManager& boats, uint16_t number) {
    // Numbers on the wire start at 1 and slots at 0, so with 12 facilities 12 is slot 11, while 0
    // and 13 throw. Records handled earlier in the same message keep their effect.
    if (number == 0 || number > FacilityCapacity || number > boats.equipmentCount) throw RangeError();
    Tmirv_SeaZoneEqu* e = boats.equipment[static_cast<size_t>(number - 1)].get();
    if (!e) throw RangeError();
    return *e;
}

// Changes the sea mask under a gate. The callers pass 1 or 2 by the own side while the gate
// stands, and 0 once its strength is gone.
void SbWriteFootprint(int32_t state, int32_t x, int32_t y) {
    if (auto* terrain = find<TVosk_Draw>()) WriteGateFootprint(terrain->MutableSeaMask(), state, x, y);
    // An open layout editor asks the ship mask again.
    if (auto* editor = TWemo_SeaZoneEdit::Find()) editor->ForgetTerrain();
}

// A fire of that type into the facility's slot (replacing what was there).
void SbAddFacilityFire(TDask_BoatManager& boats, Tmirv_SeaZoneEqu& e, int32_t row, uint8_t type, size_t slot, int32_t x,
                       int32_t y) {
    // The new fire is built completely before it replaces the old one, so a failure is logged and
    // leaves the slot as it was. Slot 0 holds a battery's muzzle fire, slot 1 impacts and
    // destruction, so a hit doesn't cut off the muzzle fire.
    try {
        auto fire = std::make_unique<TDask_AmmuFire>(type, boats.effectArchives[0].get(), boats.effectArchives[1].get());
        fire->PosX = x;
        fire->PosY = y;
        fire->EquipRow = row;
        e.fires[slot] = std::move(fire);
        e.active = true;
    } catch (const std::exception& error) {
        LogError(std::string("sea base: facility fire not made: ") + error.what());
    }
}

// For fires that belong to no facility slot, such as the headquarters gun's impacts and the
// blasts; they go to the shared ammunition manager.
void SbGlobalFire(uint8_t type, int32_t x, int32_t y) {
    if (auto* ammunition = TDask_AmmuManager::Ensure()) ammunition->AddFire(1, type, 0, 0, x, y);
}

bool SbBig(uint8_t size) { return size == 1 || size == 2; }

}  // namespace

// Gives 0 when the manager or the own ship doesn't exist yet; callers then treat the player like
// side 1 for the gate footprints.
uint8_t OwnSide() {
    const auto* boats = find<TDask_BoatManager>();
    const TDask_Boat* own = boats ? boats->FindBoat(TDask_BoatManager::OwnId()) : nullptr;
    return own ? own->side : 0;
}

void HandleSeaZoneFacilities(std::string_view list) {
    auto* boats = find<TDask_BoatManager>();
    bytes::Cursor c(list);
    const uint16_t count = c.U16();
    // An empty or cut count leaves the present table standing, as nothing has been cleared yet.
    if (c.Overrun() || count == 0 || !boats) return;
    // Destroying the facilities also drops the guns and fires they own, so shots still in flight
    // from batteries end here.
    for (auto& e : boats->equipment) e.reset();
    boats->equipmentCount = 0;
    // Sides 0 and 1 give 2, higher sides give 1. The choice depends on the own ship's side, so the
    // list has to be applied again when that side changes.
    const int32_t footprintState = OwnSide() > 1 ? 1 : 2;
    for (uint16_t i = 0; i < count && boats->equipmentCount < FacilityCapacity; ++i) {
        // The records read whole before the cut are kept, and the table still counts as loaded.
        if (c.Remaining() < SbRecordBytes) {
            LogError("sea base: facility list cut short after " + std::to_string(i) + " records");
            break;
        }
        auto e = std::make_unique<Tmirv_SeaZoneEqu>();
        e->kind = c.U8();
        e->x = c.U16();
        e->y = c.U16();
        e->strength = c.I32();
        e->SetKind();
        // The number is the slot plus one, the same numbering by which siege messages name the
        // facility.
        e->number = static_cast<int16_t>(boats->equipmentCount + 1);
        if (e->kind == WaterGate) {
            const int32_t gate = GateOfX(e->x);
            // A water gate whose x matches no known gate stays in the table but gets no area and
            // no footprint.
            if (gate != 0) {
                e->MakeGateArea(gate);
                SbWriteFootprint(footprintState, e->x, e->y);
            }
        }
        boats->equipment[static_cast<size_t>(boats->equipmentCount++)] = std::move(e);
    }
    boats->seaZoneMark = std::make_unique<Tmirv_SeaZoneMark>();
    TheSeaBaseState().facilitiesLoaded = true;
}

void ApplyStoredFacilities() { HandleSeaZoneFacilities(TheSeaBaseState().facilityList); }

// Plays each shot as a lobbed shell, a muzzle fire and a sound. A record that names a battery also
// leaves its target in the facility for the impact message.
void HandleSeaZoneShots(std::string_view body) {
    bytes::Cursor c(body);
    while (!c.AtEnd()) {
        const uint16_t shooter = c.U16(), tx = c.U16(), ty = c.U16();
        c.Require();
        // Tested before the table lookup because this gun has no facility slot: its position is
        // fixed, and its shell and fire go to the shared manager.
        if (shooter == HeadquartersGun) {
            if (auto* ammunition = TDask_AmmuManager::Ensure()) {
                ammunition->AddLob(1, 13, 5, 1, 0, HeadquartersGunX, HeadquartersGunY, tx, ty, 45);
                ammunition->AddFire(1, 1, 0, 0, HeadquartersGunX, HeadquartersGunY);
            }
            SbSound("Ammu09");
            continue;
        }
        auto* boats = find<TDask_BoatManager>();
        if (!boats) return;
        Tmirv_SeaZoneEqu& e = SbFacility(*boats, shooter);
        if (e.kind != Battery) continue;
        // A battery gets its own shot manager at its first shot and keeps it for later ones. If
        // making it fails, only this record is skipped.
        if (!e.guns) {
            try {
                e.guns = std::make_unique<TDask_AmmuManager>();
            } catch (const std::exception& error) {
                LogError(std::string("sea base: battery guns not made: ") + error.what());
                continue;
            }
        }
        e.guns->AddLob(1, 13, 5, 1, 0, e.x, e.y - 100, tx, ty, 45);
        // HandleSeaZoneImpacts places the battery's hit by this aim, so a later shot moves the
        // place where the next impact burns.
        e.aimX = static_cast<int16_t>(tx);
        e.aimY = static_cast<int16_t>(ty);
        // The row is the slot index, so shooter 3 gives row 2. The offsets put the fire near the
        // shell's start at y - 100.
        SbAddFacilityFire(*boats, e, shooter - 1, 1, 0, e.x - 15, e.y - 110);
        SbSound("Ammu09");
    }
}

void HandleSeaZoneImpacts(std::string_view body) {
    bytes::Cursor c(body);
    while (!c.AtEnd()) {
        const uint16_t shooter = c.U16(), x = c.U16(), y = c.U16();
        const uint8_t size = c.U8();
        c.Require();
        // Sizes 1 and 2 take the large fire and its sound, every other value the small ones.
        const bool big = SbBig(size);
        if (shooter == HeadquartersGun) {
            if (big) SbGlobalFire(2, x - 110, y - 160);
            else SbGlobalFire(15, x - 55, y - 80);
            SbSound(big ? "Ammu01" : "Ammu02");
            continue;
        }
        auto* boats = find<TDask_BoatManager>();
        if (!boats) return;
        Tmirv_SeaZoneEqu& e = SbFacility(*boats, shooter);
        // The record's own x and y serve only the headquarters gun; a battery's fire goes to its
        // stored aim. An aim of (500, 400) puts the large fire at (370, 245).
        if (big) SbAddFacilityFire(*boats, e, shooter - 1, 2, 1, e.aimX - 130, e.aimY - 155);
        else SbAddFacilityFire(*boats, e, shooter - 1, 15, 1, e.aimX - 30, e.aimY - 65);
        SbSound(big ? "Ammu01" : "Ammu02");
    }
}

void HandleSeaZoneStrengths(std::string_view body) {
    auto* boats = find<TDask_BoatManager>();
    bytes::Cursor c(body);
    while (!c.AtEnd()) {
        const uint16_t number = c.U16();
        const int32_t value = c.I32();
        c.Require();
        if (!boats) return;
        Tmirv_SeaZoneEqu& e = SbFacility(*boats, number);
        e.strength = value;
        // A gate at strength 0 has its footprint rewritten with state 0, which also makes an open
        // editor forget its terrain.
        if (e.kind == WaterGate && value == 0) SbWriteFootprint(0, e.x, e.y);
        if (ShowsStrength(static_cast<uint8_t>(e.kind)) && e.hitNumbers) e.hitNumbers->Show(value, e.x, e.y);
        e.SetStrength(value);
    }
}

// Changes only the picture and the fire: the strength stays as HandleSeaZoneStrengths last set it.
// The current picture is passed along with strength 0 to choose the new one.
void HandleSeaZoneDestroyed(std::string_view body) {
    bytes::Cursor c(body);
    const uint16_t number = c.U16();
    c.Require();
    auto* boats = find<TDask_BoatManager>();
    if (!boats) return;
    Tmirv_SeaZoneEqu& e = SbFacility(*boats, number);
    e.picture = FigureForStrength(static_cast<uint8_t>(e.kind), 0, e.picture);
    // Slot 1 again, so this fire takes the place of an impact still burning there.
    SbAddFacilityFire(*boats, e, number - 1, 16, 1, e.x - 66, e.y - 130);
    SbSound("Ammu02");
}

void HandleSeaZoneSides(std::string_view body) {
    bytes::Cursor c(body);
    while (!c.AtEnd()) {
        const int32_t id = c.I32();
        const uint8_t side = c.U8();
        c.Require();
        auto* boats = find<TDask_BoatManager>();
        if (!boats) return;
        if (TDask_Boat* ship = boats->FindBoat(id)) ship->side = side;
        // The own side decides the gate footprints, so the whole table is rebuilt from the stored
        // list once the ship carries its new side. Setting the side first matters, as OwnSide
        // reads it from the ship.
        if (id == TDask_BoatManager::OwnId()) ApplyStoredFacilities();
    }
}

void HandleBunkerRefused(std::string_view body) {
    bytes::Cursor c(body);
    const uint8_t result = c.U8();
    c.Require();
    // Only result 2 is a refusal; it shows the notice and clears the own ship's bunker field.
    if (result != 2) return;
    notices::Notice("距离太远或碉堡空间已满无法进入"_gbk, 0);
    if (auto* boats = find<TDask_BoatManager>())
        if (TDask_Boat* own = boats->FindBoat(TDask_BoatManager::OwnId())) own->bunker = 0;
}

void HandleBunkerFlags(std::string_view body) {
    bytes::Cursor c(body);
    while (!c.AtEnd()) {
        const int32_t id = c.I32();
        const uint8_t flag = c.U8();
        c.Require();
        auto* boats = find<TDask_BoatManager>();
        TDask_Boat* ship = boats ? boats->FindBoat(id) : nullptr;
        // An unknown ship skips just its record, since the ships after it may be known. Flags
        // other than 1 and 2 change nothing.
        if (!ship) continue;
        if (flag == 1) ship->insideBunker = 1;
        else if (flag == 2) ship->insideBunker = 0;
    }
}

// Two fires with different offsets and two sounds make up one blast.
void HandleSeaZoneBlast(std::string_view body) {
    bytes::Cursor c(body);
    const uint16_t x = c.U16(), y = c.U16();
    c.Require();
    SbGlobalFire(2, x - 100, y - 160);
    SbSound("Ammu01");
    SbGlobalFire(16, x - 60, y - 120);
    SbSound("Ammu02");
}

void HandleHeadquartersNumber(std::string_view body) {
    bytes::Cursor c(body);
    const int32_t value = c.I32();
    c.Require();
    if (auto* boats = find<TDask_BoatManager>()) boats->ShowZoneHitNumber(value, 7312, 3814);
}

void DispatchSiegeMessage(std::string_view body) {
    const uint8_t sub = bytes::At(body, 0);
    // substr(1) on an empty view would throw, so an empty body is passed on as it is.
    const std::string_view rest = body.empty() ? body : body.substr(1);
    // This check comes before the flag below, so that only a real siege sub-code marks the battle
    // as begun. It also leaves 90 as the one value that reaches the default case.
    if (sub < 82 || sub > 90) return;
    TheSeaBaseState().siegeBattle = true;
    switch (sub) {
        case 82: return HandleSeaZoneShots(rest);
        case 83: return HandleSeaZoneImpacts(rest);
        case 84: return HandleSeaZoneStrengths(rest);
        case 85: return HandleSeaZoneDestroyed(rest);
        case 86: return HandleSeaZoneSides(rest);
        case 87: return HandleBunkerRefused(rest);
        case 88: return HandleBunkerFlags(rest);
        case 89: return HandleSeaZoneBlast(rest);
        default: return HandleHeadquartersNumber(rest);
    }
}

namespace {

void SbStartEditing() {
    if (auto* map = find<Tzor_MapCtrl>()) {
        map->viewX = 6900;
        map->viewY = 3700;
    }
    auto* scene = find<Tzor_SceneCtrl>();
    auto* terrain = find<TVosk_Draw>();
    const bool otherMap = !scene || scene->sceneNumber != SiegeMap;
    // Asked before Ensure, which makes the editor and would turn the answer to true.
    const bool running = TWemo_SeaZoneEdit::Find() != nullptr;
    TWemo_SeaZoneEdit& editor = TWemo_SeaZoneEdit::Ensure();
    if (!running) {
        // Recorded only at the first start: a repeated start finds scene kind 12 already set and
        // must not replace the place to return to. Kind 12 or no scene falls back to 1.
        editor.returnKind = scene && scene->sceneKind != 12 ? scene->sceneKind : 1;
        // 0 means that no other map was replaced. Coming from map 66, 66 is kept here before the
        // siege map's terrain is loaded.
        editor.returnMap = terrain && otherMap && scene ? scene->sceneNumber : 0;
    }
    if (terrain && otherMap) terrain->LoadMap("9857");
    if (scene) scene->sceneKind = 12;
    if (terrain) terrain->LoadSeaZoneMask();
    // The mask has just been loaded anew, so what the editor remembers of the old one must go
    // before the list is laid out.
    editor.ForgetTerrain();
    editor.LoadFromList(TheSeaBaseState().facilityList);
    // The editor window, made when absent, is shown: the editing run has started.
    SeaBuildWindow().Show();
}

}  // namespace

void HandleSeaBase(std::string_view body) {
    bytes::Cursor c(body);
    const uint8_t sub = c.U8();
    c.Require();
    const std::string_view rest = body.substr(1);
    switch (sub) {
        case 1:
            // A copy, because rest only views the message body. It is stored even when there is no
            // boat manager, so ApplyStoredFacilities can build the table later.
            TheSeaBaseState().facilityList = std::string(rest);
            HandleSeaZoneFacilities(rest);
            break;
        case 2:
            // The open depot window takes the device counts and is shown; else the editor window, made
            // when absent, takes them.
            if (auto* depot = find<TWemo_InquireDepotForm>()) {
                depot->SetStock(rest);
                depot->Show();
                break;
            }
            SeaBuildWindow().SetDeviceCounts(rest);
            break;
        case 3: {
            const uint8_t step = c.U8();
            c.Require();
            // Step 1 opens the editor; the others only report: 2 how many are being placed, 3
            // failure, 4 success.
            if (step == 1) {
                SbStartEditing();
            } else if (step == 2) {
                const uint16_t n = c.U16();
                c.Require();
                SeaBaseMessageBox(std::to_string(n) + "正在布置中!"_gbk);
            } else if (step == 3) {
                SeaBaseMessageBox("布置总坛失败"_gbk);
            } else if (step == 4) {
                SeaBaseMessageBox("布置总坛成功"_gbk);
            }
            break;
        }
        case 4: {
            const uint8_t level = c.U8();
            // Read to step over the value; the open window gets it through rest, the shared state
            // doesn't keep it.
            c.I32();
            const int32_t extra = c.I32();
            c.Require();
            // The beast has six levels: a higher one would index past every table of its window.
            if (level > 5) {
                LogError("194/4: holy beast level " + std::to_string(level) + " dropped");
                break;
            }
            // The open holy-beast window takes the values and is shown.
            if (auto* beast = find<TWemo_FeedStBeast>()) {
                beast->SetData(rest);
                beast->Show();
                break;
            }
            // Reached only without an open window; otherwise the values go to the window and the
            // shared state stays unchanged.
            TheSeaBaseState().beastLevel = level;
            TheSeaBaseState().feedingMark = extra;
            break;
        }
        case 5: {
            const int32_t value = c.I32();
            c.Require();
            notices::Notice("此次贡献喂养值:"_gbk + std::to_string(value), 2);
            break;
        }
        case 6:
            // The zone's defence bonus levels (key, level pairs); the next recomputation of the element
            // totals counts them.
            if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->SetZoneBonusLevels(rest);
            break;
        default: break;
    }
}

// Moves on the animations and, for batteries that have fired, the shells in flight. The count is
// capped at the capacity so that the index stays inside the table.
void UpdateFacilities(TDask_BoatManager& boats, uint32_t now) {
    const int32_t count = std::min(boats.equipmentCount, FacilityCapacity);
    for (int32_t i = 0; i < count; ++i) {
        Tmirv_SeaZoneEqu* e = boats.equipment[static_cast<size_t>(i)].get();
        if (!e) continue;
        e->Animate(now);
        if (e->guns) e->guns->UpdateShots(now);
    }
}

// Draws the shots of all facilities in one pass, apart from DrawFacility, which draws a single
// facility and its fires.
void DrawFacilityShots(platform::Surface& back, int32_t viewX, int32_t viewY) {
    auto* boats = find<TDask_BoatManager>();
    if (!boats) return;
    const int32_t count = std::min(boats->equipmentCount, FacilityCapacity);
    for (int32_t i = 0; i < count; ++i)
        if (Tmirv_SeaZoneEqu* e = boats->equipment[static_cast<size_t>(i)].get()) e->DrawShots(back, viewX, viewY);
}

void DrawFacility(int32_t slot, int32_t viewX, int32_t viewY) {
    auto* boats = find<TDask_BoatManager>();
    // The slot counts from 0, unlike the numbers in messages; one outside the table draws nothing.
    if (!boats || slot < 0 || slot >= std::min(boats->equipmentCount, FacilityCapacity)) return;
    Tmirv_SeaZoneEqu* e = boats->equipment[static_cast<size_t>(slot)].get();
    if (!e) return;
    e->Draw(viewX, viewY, OwnSide());
    // Drawn after the facility, so that the fires lie over its picture.
    e->DrawFires(viewX, viewY);
}

}  // namespace seabase
