/*
 * Keeps the vehicles of the map in a slot table, turns server messages into changes to them, and
 * runs their frame step and draw-list entry. The manager owns the vehicles through raw pointers; a
 * slot index stays the same for a vehicle's whole life, and removal leaves a hole that a later
 * vehicle may fill. Loops stop at usedRange_, one past the highest slot in use, and skip the
 * holes. Messages name a vehicle by id, which is looked up to a slot before anything is changed.
 */
#include "sea/transport/cart_manager.h"

#include <utility>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/transport/cart_lines.h"
#include "media/zor_graph.h"
#include "world/map_drawlist.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

CartHooks& TheCartHooks() {
    static CartHooks hooks;
    return hooks;
}

TDask_Cart::TDask_Cart(TDask_CartManager& owner) : Tzor_MapObject(Kind::Carriage), owner_(owner) {
    carriageKind = 1;  // a scheduled vehicle: clickable also from inside another one
    // Animation time counts from creation; left at 0, the whole running time so far would look
    // like elapsed time.
    frameTick = FrameTick;
}

void TDask_Cart::Click() { owner_.ClickVehicle(*this); }

int32_t TDask_Cart::OccupiedSeats() const {
    int32_t n = 0;
    for (int32_t s = 1; s <= 20; ++s) n += seats[size_t(s)] != 0;
    return n;
}

// A full vehicle refuses even a count of 0. With 18 seats taken, 2 riders fit and 3 do not.
bool TDask_Cart::HasSeatsFor(int32_t riders) const {
    const int32_t free = 20 - OccupiedSeats();
    return free > 0 && free >= riders;
}

// The 21 for "not found" lies past the end of seats, so test it before indexing. Asking for
// character 0 finds the first empty seat, because 0 marks one.
int32_t TDask_Cart::SeatOf(int32_t characterId) const {
    for (int32_t s = 1; s <= 20; ++s)
        if (seats[size_t(s)] == characterId) return s;
    return 21;
}

// ---- the manager ----

TDask_CartManager::TDask_CartManager() : TDask_CartManager(cartfile::LoadCartTables()) {}

TDask_CartManager::TDask_CartManager(cartfile::CartTables tables) : tables_(std::move(tables)) {}

TDask_CartManager::~TDask_CartManager() { Clear(); }

namespace {
// A freed vehicle must not stay the object under the pointer until the next frame's draw.
void ForgetCartUnderPointer(const TDask_Cart* cart) {
    // The cast goes through Tzor_Object first because a base part may sit at another address than
    // the whole vehicle, and void pointers compare by plain address.
    if (cart && ObjectUnderPointer == static_cast<const void*>(static_cast<const Tzor_Object*>(cart))) ObjectUnderPointer = nullptr;
}
}  // namespace

void TDask_CartManager::Clear() {
    for (int32_t i = 0; i < usedRange_; ++i) {
        ForgetCartUnderPointer(slots_[size_t(i)]);
        delete slots_[size_t(i)];
        slots_[size_t(i)] = nullptr;
    }
    liveCount_ = 0;
    usedRange_ = 0;
    // The size a ferry's deck view saved is the old map's: getting off on the new map keeps the size its
    // own terrain gave it.
    savedView_ = {};
}

// An exception from one vehicle's move is logged with its id and the loop goes on, so the others
// still move in this frame. The view is reset only after all moves are done.
void TDask_CartManager::UpdateAll(uint32_t now) {
    for (int32_t i = 0; i < usedRange_; ++i) {
        TDask_Cart* cart = slots_[size_t(i)];
        if (!cart) continue;
        try {
            cart->Move(now);
        } catch (const std::exception& e) {
            TryLogError(std::string("vehicle ") + std::to_string(cart->id) + ": " + e.what());
        }
    }
    // A carriage's inside is drawn at the view origin 0,0 (a ferry's deck keeps the view that follows
    // the player on it).
    if (InsideView)
        if (const TDask_Cart* c = GetVehicle(RiddenSlot()); c && !cartline::IsFerryLine(c->line))
            if (auto* view = find<Tzor_MapCtrl>()) view->viewX = view->viewY = 0;
}

void TDask_CartManager::AddToDrawList(MapDrawList& list, int32_t viewX, int32_t viewY) const {
    for (int32_t i = 0; i < usedRange_; ++i) {
        const TDask_Cart* c = slots_[size_t(i)];
        if (!c) continue;
        // The margins let a figure whose anchor is just outside the view still be drawn. At view
        // 1000,500 a vehicle is listed for x 850 to 1950 and y 490 to 1140.
        if (c->x < viewX - 150 || c->x > viewX + 950 || c->y < viewY - 10 || c->y > viewY + 640) continue;
        list.AddSlot(MapDrawKind::Vehicle, i, c->x, c->y);
    }
}

int32_t TDask_CartManager::FindVehicle(int32_t id) const {
    for (int32_t i = 0; i < usedRange_; ++i)
        if (slots_[size_t(i)] && slots_[size_t(i)]->id == id) return i;
    return -1;
}

// Accepts any number, so the -1 of a failed FindVehicle can be passed straight in; a hole gives
// null as well.
TDask_Cart* TDask_CartManager::GetVehicle(int32_t slot) const {
    if (slot < 0 || slot >= usedRange_) return nullptr;
    return slots_[size_t(slot)];
}

TDask_Cart& TDask_CartManager::At(int32_t slot) const {
    TDask_Cart* c = GetVehicle(slot);
    if (!c) throw RangeError();
    return *c;
}

// For messages that make sense only for a known vehicle: an unknown id throws here, before any
// state is touched.
int32_t TDask_CartManager::RequireVehicle(int32_t id) const {
    const int32_t slot = FindVehicle(id);
    if (slot < 0) throw RangeError();
    return slot;
}

int32_t TDask_CartManager::RiderAt(int32_t slot, int32_t seat) const {
    const TDask_Cart* c = GetVehicle(slot);
    if (!c || seat < 1 || seat > 20) return 0;
    return c->seats[size_t(seat)];
}

// Equal counts mean there are no holes, so the next slot is at the end. With five slots in range
// and slot 2 empty, the result is 2. A full table gives SlotCount, which the caller has to reject.
int32_t TDask_CartManager::FreeSlot() const {
    if (usedRange_ == liveCount_) return usedRange_;
    for (int32_t i = 0; i < usedRange_; ++i)
        if (!slots_[size_t(i)]) return i;
    return usedRange_;
}

int32_t TDask_CartManager::CreateOrUpdate(int32_t id) {
    const int32_t line = id / 100;
    // Only the six lines have tables; any other id would index past them.
    if (id < 0 || !cartline::IsLine(line)) {
        LogError("vehicle " + std::to_string(id) + ": no such line");
        throw RangeError();
    }
    int32_t slot = FindVehicle(id);
    if (slot < 0) {
        slot = FreeSlot();
        if (slot >= SlotCount) {
            LogError("vehicle " + std::to_string(id) + ": all 100 vehicle slots are taken");
            throw RangeError();
        }
        slots_[size_t(slot)] = new TDask_Cart(*this);
        ++liveCount_;
        // Filling a hole leaves the range alone; only a vehicle appended at the end extends it.
        if (slot == usedRange_) ++usedRange_;
    }
    TDask_Cart& c = *slots_[size_t(slot)];
    c.id = id;
    c.line = uint8_t(line);
    c.number = uint8_t(id % 100);
    if (cartline::IsCapitalLine(line)) {
        c.figure = 42104;
        c.speed = 700;
    } else if (cartline::IsWestLine(line)) {
        c.figure = 42106;
        c.speed = 850;
    } else {
        c.figure = 20605;
        c.speed = 600;
        c.frameInterval = 120;
    }
    return slot;
}

void TDask_CartManager::RemoveVehicle(int32_t id) {
    const int32_t slot = FindVehicle(id);
    if (slot < 0) return;
    --liveCount_;
    ForgetCartUnderPointer(slots_[size_t(slot)]);
    delete slots_[size_t(slot)];
    slots_[size_t(slot)] = nullptr;
    // Removing the last vehicle also drops the holes before it: with slots 0 to 4 in range and 3
    // already empty, removing 4 shrinks the range to 3. FreeSlot relies on both counts staying
    // exact.
    if (slot == usedRange_ - 1)
        while (usedRange_ > 0 && !slots_[size_t(usedRange_ - 1)]) --usedRange_;
}

int32_t TDask_CartManager::CurrentMap() const {
    // 0 is a valid override; only a negative value falls through to the scene, and without a scene
    // the map is 0.
    if (mapOverride >= 0) return mapOverride;
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

int32_t TDask_CartManager::GameMinute() const {
    if (minuteOverride >= 0) return minuteOverride;
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->GetGameMinuteOfDay() : 0;
}

std::string TDask_CartManager::FellowRiderList() const {
    // Holds the place of the count byte, filled in at the end when the number is known. A player
    // who rides nothing sends this single zero byte.
    std::string out(1, '\0');
    const TDask_Cart* c = GetVehicle(RiddenSlot());
    const auto* men = find<Tzor_ManManager>();
    if (!c || !men) return out;
    uint8_t count = 0;
    for (int32_t s = 1; s <= 20; ++s) {
        const int32_t id = c->seats[size_t(s)];
        if (id == 0 || id == men->ownId || !men->FindMan(id)) continue;
        bytes::PutI32(out, id);
        ++count;
    }
    out[0] = char(count);
    return out;
}

// ---- messages ----

void TDask_CartManager::HandleMessage(std::string_view body) {
    bytes::Cursor c(body);
    const uint8_t sub = c.U8();
    c.Require();
    switch (sub) {
        case 1:
            while (!c.AtEnd()) {
                const int32_t id = c.U16();
                const int32_t state = c.U8();
                const int32_t n = c.U8();
                c.Require();
                // A rider entry takes 5 bytes. If 3 riders are announced but 12 bytes remain, the
                // vehicle is still added with those 12, and only then does the message fail.
                const size_t want = size_t(n) * 5;
                const std::string_view entries = c.Bytes(std::min(want, c.Remaining()));
                AddVehicle(id, state, entries);
                if (entries.size() < want) throw RangeError();
            }
            break;
        case 2: {
            const int32_t id = c.U16();
            const int32_t code = c.U8();
            c.Require();
            OnArrival(id, code, c.Rest());
            break;
        }
        case 3: {
            const int32_t id = c.U16();
            const int32_t code = c.U8();
            c.Require();
            OnDeparture(id, code);
            break;
        }
        case 4: {
            const int32_t id = c.U16();
            c.Skip(1);
            c.Require();
            OnBoarded(id, c.Rest());
            break;
        }
        case 5: {
            const int32_t id = c.U16();
            c.Require();
            OnRidersLeft(id, c.Rest());
            break;
        }
        case 6: {
            const int32_t id = c.U16();
            const int32_t state = c.U8();
            c.Require();
            AddVehicleWithRiders(id, state, c.Rest());
            break;
        }
        case 7: {
            const int32_t id = c.U16();
            c.Require();
            RemoveVehicle(id);
            break;
        }
        case 8:
            // A refused boarding ends the request as well: left set, it would block boarding for good.
            BoardingPending = false;
            notices::Notice("马车空位不足"_gbk);
            break;
        case 9:
            BoardingPending = false;
            notices::Notice("上车失败"_gbk);
            break;
        case 10: notices::Notice("下车失败"_gbk); break;
        case 11: {
            // Results other than 1 and 2 show no notice.
            const uint8_t result = c.U8();
            c.Require();
            if (result == 1) notices::Notice("买票成功"_gbk);
            else if (result == 2) notices::Notice("买票失败"_gbk);
            break;
        }
        // Unknown sub-codes, 0 among them, are ignored without an error.
        default: break;
    }
}

void TDask_CartManager::OnDeparture(int32_t id, int32_t code) {
    TDask_Cart& c = At(RequireVehicle(id));
    c.moving = 1;
    c.station = uint8_t(code);
    // The step is timed from the departure; with the old start, the time spent standing would
    // count as travel and the vehicle would jump ahead.
    c.stepStart = FrameTick;
    c.boardable = 0;
    UnderWay = true;
}
