// Boarding, riding and alighting: the rider messages, the click on a vehicle, the inside view and the
// alight request.
#include <cmath>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/transport/cart_goal.h"
#include "sea/transport/cart_lines.h"
#include "sea/transport/cart_manager.h"
#include "sea/transport/cart_placement_tables.h"
#include "sea/windows/ferry_panel.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/children/child_manager.h"
#include "world/interior.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// The rider entries of a vehicle message: int32 character id, u8 seat 1..20, until the end. A negative
// id, a seat outside 1..20 or a short entry ends the message; riders handled before it stay.
template <class F> void ForEachCartRider(std::string_view entries, F each) {
    bytes::Cursor c(entries);
    while (!c.AtEnd()) {
        const int32_t id = c.I32();
        const int32_t seat = c.U8();
        c.Require();
        // The bounds matter to the callbacks, which use the seat as a direct index into seats and
        // into the 20-row seat tables. Numbers run from 1, so index 0 of seats is not filled from
        // messages.
        if (id < 0 || seat < 1 || seat > 20) {
            LogError("vehicle rider " + std::to_string(id) + " on seat " + std::to_string(seat) + " refused");
            throw RangeError();
        }
        each(id, seat);
    }
}

Tzor_ManManager* CartMen() { return find<Tzor_ManManager>(); }

int32_t CartOwnId() {
    const auto* men = CartMen();
    return men ? men->ownId : 0;
}

Tzor_Man* CartOwnMan() {
    auto* men = CartMen();
    return men ? men->OwnCharacter() : nullptr;
}

// The own ride: the role's vehicle, and the character list's flag that keeps map clicks from walking a
// seated character.
void CartSetOwnRide(int32_t vehicleId) {
    if (auto* role = find<Tzor_Role>()) role->BoardCarriage(vehicleId);
    if (auto* men = CartMen()) men->ownInCarriageNotDriving = vehicleId != 0;
}

void CartPlaceMan(Tzor_Man& m, int32_t x, int32_t y) {
    // Start and destination move along with the position, so no distance is left to walk and the
    // character stays where it is put.
    m.x = m.destX = m.startX = x;
    m.y = m.destY = m.startY = y;
}

// The character's following child goes with it: into the vehicle (-1: the parent's, or the id given) or
// out of it (0).
void CartChildFollows(const Tzor_Man& m, int32_t value) {
    if (auto* kids = find<TDask_ChildManager>()) kids->BoardCart(m, value);
}

void CartViewAt(int32_t x, int32_t y) {
    if (auto* view = find<Tzor_MapCtrl>()) {
        view->viewX = x;
        view->viewY = y;
    }
}

const Tzor_Group* CartOwnGroup() {
    const Tzor_Man* own = CartOwnMan();
    auto* groups = find<Tzor_GroupManager>();
    if (!own || !groups || own->groupLeader == 0) return nullptr;
    return groups->GetGroup(groups->IndexOfGroup(own->groupLeader));
}

// Seat positions inside the vehicle, by pair of lines.
constexpr int32_t CartSeatTable[3][20][2] = {
    {{491, 314}, {551, 334}, {610, 354}, {671, 373}, {431, 334}, {492, 353}, {552, 373}, {612, 393}, {371, 354},
     {432, 373}, {492, 394}, {552, 414}, {314, 374}, {372, 393}, {432, 414}, {491, 434}, {251, 394}, {312, 413},
     {373, 433}, {191, 413}},
    {{393, 353}, {431, 374}, {469, 391}, {510, 411}, {553, 430}, {354, 374}, {391, 392}, {430, 413}, {471, 431},
     {513, 453}, {309, 391}, {350, 411}, {391, 433}, {431, 453}, {471, 473}, {269, 413}, {310, 432}, {352, 451},
     {230, 433}, {276, 451}},
    {{610, 410}, {670, 390}, {750, 370}, {810, 350}, {870, 330}, {930, 310}, {730, 550}, {790, 510}, {870, 490},
     {930, 470}, {990, 450}, {1050, 410}, {550, 430}, {590, 510}, {1030, 330}, {1090, 350}, {650, 550}, {1130, 310},
     {1190, 310}, {530, 550}},
};

}  // namespace

bool TDask_CartManager::SeatPosition(int32_t line, int32_t seat, int32_t& x, int32_t& y) {
    if (!cartline::IsLine(line) || seat < 1 || seat > 20) return false;
    const int32_t pair = (line - 1) / 2;
    x = CartSeatTable[pair][seat - 1][0];
    y = CartSeatTable[pair][seat - 1][1];
    return true;
}

const char* TDask_CartManager::InsideScene(int32_t line) {
    if (cartline::IsCapitalLine(line)) return "0007";
    if (cartline::IsWestLine(line)) return "61";
    if (cartline::IsFerryLine(line)) return "109";
    return "";
}

int32_t TDask_CartManager::OwnRiddenId() const {
    const auto* role = find<Tzor_Role>();
    return role ? role->carriageId : 0;
}

// A negative result means on foot or riding a vehicle that is not in the list, so callers test the
// slot and not the ride.
int32_t TDask_CartManager::RiddenSlot() const {
    const int32_t id = OwnRiddenId();
    return id != 0 ? FindVehicle(id) : -1;
}

bool TDask_CartManager::ShownInside(int32_t characterId) const {
    const int32_t slot = RiddenSlot();
    // Id 0 is refused because empty seats hold 0 and would match it.
    if (!InsideView || !GetVehicle(slot) || characterId == 0) return false;
    for (int32_t seat = 1; seat <= 20; ++seat)
        if (RiderAt(slot, seat) == characterId) return true;
    return characterId == CartOwnId();
}

void TDask_CartManager::HideRidingButtons() {
    if (auto& buttons = TheCartHooks().ridingButtons) buttons(false, false);
}

// ---- rider messages ----

namespace {
// A rider of a listed or entering vehicle takes its seat; on the scene it sits at the seat's place inside
// the vehicle, its following child with it.
void CartSeatRider(TDask_Cart& c, int32_t rider, int32_t seat) {
    // The seat is recorded even if the character is not in the list yet; SeatRiders later places
    // from these numbers whoever can be found.
    c.seats[size_t(seat)] = rider;
    auto* men = CartMen();
    if (Tzor_Man* m = men ? men->FindMan(rider) : nullptr) {
        m->cart = c.id;
        int32_t sx = 0, sy = 0;
        if (TDask_CartManager::SeatPosition(c.line, seat, sx, sy)) CartPlaceMan(*m, sx, sy);
        CartChildFollows(*m, -1);
    }
}
}  // namespace

// Station and map entry are worked out from the state number, and the vehicle is placed before the
// riders are read, so a refused rider entry still leaves it in position.
void TDask_CartManager::AddVehicle(int32_t id, int32_t state, std::string_view riders) {
    const int32_t slot = CreateOrUpdate(id);
    TDask_Cart& c = At(slot);
    c.station = uint8_t(StationOfState(state, c.line));
    c.mapEntryIndex = uint8_t(MapEntryIndexOf(c.line, state, 0));
    PlaceAtState(slot, state);
    ForEachCartRider(riders, [&](int32_t rider, int32_t seat) {
        CartSeatRider(c, rider, seat);
    });
    c.stepStart = FrameTick;
}

// Works like AddVehicle, but the vehicle starts at its map entry, closed for boarding, and may
// bring the own character along. In that case the outside view is set up around the vehicle.
void TDask_CartManager::AddVehicleWithRiders(int32_t id, int32_t state, std::string_view riders) {
    const int32_t slot = CreateOrUpdate(id);
    TDask_Cart& c = At(slot);
    c.station = uint8_t(StationOfState(state, c.line));
    c.mapEntryIndex = uint8_t(MapEntryIndexOf(c.line, state, 0));
    c.boardable = 0;
    EnterAtMapEntry(slot);
    ForEachCartRider(riders, [&](int32_t rider, int32_t seat) {
        CartSeatRider(c, rider, seat);
        // This has to follow CartSeatRider, which has just put the character at its place inside
        // the vehicle. With the inside view off it belongs at the vehicle's own position on the
        // map. A vehicle at 1000, 800 puts the view at 600, 530.
        if (rider == CartOwnId()) {
            HideRidingButtons();
            InsideView = false;
            CartSetOwnRide(c.id);
            CartViewAt(c.x - 400, c.y - 270);
            if (Tzor_Man* own = CartOwnMan()) CartPlaceMan(*own, c.x, c.y);
            UnderWay = true;
        }
    });
    c.stepStart = FrameTick;
}

void TDask_CartManager::OnBoarded(int32_t id, std::string_view riders) {
    TDask_Cart& c = At(RequireVehicle(id));
    ForEachCartRider(riders, [&](int32_t rider, int32_t seat) {
        if (rider == CartOwnId()) {
            CartSetOwnRide(c.id);
            if (auto* scene = find<TQuen_SceneHandle>()) {
                // A scene that fails to load is logged and nothing more, so this rider's seat and
                // those after it are still recorded and the pending flag is still cleared.
                try {
                    scene->LoadScene(InsideScene(c.line));
                } catch (const std::exception& e) {
                    TryLogError(std::string("vehicle inside scene: ") + e.what());
                }
            }
            // The ferry's ship panel takes the control panel's place during a ferry journey.
            if (cartline::IsFerryLine(c.line) && !FerryPanelOpen()) OpenFerryPanel();
            BoardingPending = false;
        }
        auto* men = CartMen();
        // The character is tied to the vehicle but not moved to a seat; SeatRiders does that when
        // the inside view opens. The seat below is filled whether or not the character is found.
        if (Tzor_Man* m = men ? men->FindMan(rider) : nullptr) {
            m->cart = c.id;
            CartChildFollows(*m, c.id);
        }
        c.seats[size_t(seat)] = rider;
    });
}

void TDask_CartManager::AlightPoint(int32_t slot, int32_t& x, int32_t& y) const {
    const TDask_Cart& c = At(slot);
    x = y = 0;
    const cartfile::StationRecord* s = tables_.Station(tables_.StationIndex(c.station));
    if (!s) return;
    const bool pointA = c.line == 1 || c.line == 4 || c.line == 5;
    x = pointA ? s->alightA.x : s->alightB.x;
    y = pointA ? s->alightA.y : s->alightB.y;
}

void TDask_CartManager::AlightRiders(int32_t slot, std::string_view riders) {
    TDask_Cart& c = At(slot);
    int32_t ax = 0, ay = 0;
    // The point depends on c.station, so the vehicle's station must be up to date before this
    // call. It is found once and shared by the riders, who therefore stand on the same spot.
    AlightPoint(slot, ax, ay);
    ForEachCartRider(riders, [&](int32_t rider, int32_t seat) {
        if (rider == CartOwnId()) {
            if (cartline::IsFerryLine(c.line)) {
                SetDeckView(2);
                if (const Tzor_Man* own = CartOwnMan()) CartViewAt(own->x - 400, own->y - 300);
            }
            CartSetOwnRide(0);
            HideRidingButtons();
            InsideView = false;
            if (FerryPanelOpen()) CloseFerryPanel();
        }
        auto* men = CartMen();
        if (Tzor_Man* m = men ? men->FindMan(rider) : nullptr) {
            m->cart = 0;
            CartPlaceMan(*m, ax, ay);
            CartChildFollows(*m, 0);
        }
        c.seats[size_t(seat)] = 0;
    });
}

void TDask_CartManager::ArrivalNotice(int32_t slot, int32_t code) {
    const TDask_Cart& c = At(slot);
    const Tzor_Man* own = CartOwnMan();
    if (!own || CurrentSceneKind() != 0) return;
    // The notice is for players close by, in a box of 500 to the left and right and 400 above and
    // below, edges included. For a vehicle at 1000, 1000 a character at 1500, 1400 is told and one
    // at 1501, 1400 is not.
    if (own->x < c.x - 500 || own->x > c.x + 500 || own->y < c.y - 400 || own->y > c.y + 400) return;
    const bool ferry = cartline::IsFerryLine(c.line);
    const std::string& line = LineTable::Name(c.line);
    if (c.notTerminal)
        notices::Notice(line + "的"_gbk + StationNameTable::Name(code) +
                        (ferry ? "已靠港，请把握时间上下船"_gbk : "已靠站，请把握时间上下车"_gbk));
    else
        notices::Notice(line + "的第 "_gbk + std::to_string(c.number) +
                        (ferry ? " 班船已到终点站"_gbk : " 班车已到终点站"_gbk));
}

void TDask_CartManager::OnArrival(int32_t id, int32_t code, std::string_view riders) {
    const int32_t slot = FindVehicle(id);
    if (slot < 0) return AddArrivedVehicle(id, code, riders);
    // The order counts: AlightRiders reads the vehicle's station, and ArrivalNotice measures from
    // where the own character stands after it has been set down at the alighting point.
    ParkOnArrival(slot, code);
    AlightRiders(slot, riders);
    ArrivalNotice(slot, code);
    TDask_Cart& c = At(slot);
    c.countdown = 30;
    c.countdownTick = FrameTick;
    c.stepStart = FrameTick;
}

void TDask_CartManager::AddArrivedVehicle(int32_t id, int32_t code, std::string_view riders) {
    const int32_t slot = CreateOrUpdate(id);
    TDask_Cart& c = At(slot);
    c.station = uint8_t(code);
    // The state is found with the map entry CreateOrUpdate left behind, and the entry is then
    // worked out again from that state. The division drops the remainder, so states 6 and 7 both
    // give 6 / 2 + 1 = 4.
    const int32_t s = StateOfStation(code, c.line, c.mapEntryIndex);
    c.mapEntryIndex = uint8_t(MapEntryIndexOf(c.line, 0, s / 2 + 1));
    if (code == cartroute::HomeStation(c.line) && c.mapEntryIndex != 0) c.notTerminal = 0;
    c.boardable = 1;
    int32_t ax = 0, ay = 0;
    AlightPoint(slot, ax, ay);
    PlaceAtState(slot, s);
    ForEachCartRider(riders, [&](int32_t rider, int32_t seat) {
        if (rider == CartOwnId()) CartSetOwnRide(0);
        c.seats[size_t(seat)] = 0;
        auto* men = CartMen();
        if (Tzor_Man* m = men ? men->FindMan(rider) : nullptr) {
            m->cart = 0;
            CartPlaceMan(*m, ax, ay);
            CartChildFollows(*m, 0);
        }
    });
    ArrivalNotice(slot, code);
    c.countdown = 30;
    c.countdownTick = FrameTick;
    c.stepStart = FrameTick;
}

void TDask_CartManager::OnRidersLeft(int32_t id, std::string_view ids) {
    const int32_t slot = FindVehicle(id);
    if (slot < 0) return;
    TDask_Cart& c = At(slot);
    bytes::Cursor cur(ids);
    while (!cur.AtEnd()) {
        const int32_t rider = cur.I32();
        cur.Require();
        if (rider == CartOwnId()) {
            CartSetOwnRide(0);
            // Off the vehicle, the inside view has nothing left to show.
            if (InsideView) {
                InsideView = false;
                HideRidingButtons();
            }
        }
        auto* men = CartMen();
        if (Tzor_Man* m = men ? men->FindMan(rider) : nullptr) {
            m->cart = 0;
            CartChildFollows(*m, 0);
        }
        // The message names no seats, so they are searched. The search does not stop at the first
        // match, and an id recorded on two seats is cleared from both.
        for (int32_t s = 1; s <= 20; ++s)
            if (c.seats[size_t(s)] == rider) c.seats[size_t(s)] = 0;
    }
}

// ---- the player's clicks and the views ----

namespace {

// The shared OK/Cancel question; OK sends the alight request. Without the dialog nobody alights.
void AskAlightQuestion(const std::string& prompt) {
    auto* dialog = find<Tzor_OKCancelForm>();
    if (!dialog) return;
    // The manager is looked up again when the answer comes instead of being captured, since it may
    // be gone by then.
    dialog->AskWithId(0, prompt, [](bool ok, int32_t) {
        if (auto* carts = find<TDask_CartManager>()) carts->AlightConfirmed(ok);
    });
}

}  // namespace

// The first check that fails ends the click, so their order decides which message the player sees.
// A stopped, open vehicle leads to the alight question for its rider or to the destination window
// for someone on foot; a moving one opens the inside view for its rider.
void TDask_CartManager::ClickVehicle(TDask_Cart& cart) {
    const Tzor_Man* own = CartOwnMan();
    const auto* role = find<Tzor_Role>();
    if (!own || !role) return;
    const Tzor_Group* group = CartOwnGroup();
    // A group member who does not lead cannot start boarding.
    if (group && group->leaderId != own->id && !cart.moving) return;
    CartHooks& h = TheCartHooks();
    if (h.casinoOpen && h.casinoOpen()) return notices::Notice("请先离开娱乐场"_gbk);
    if (!cart.boardable && !cart.moving) return notices::Notice("还未靠站请稍候"_gbk);
    const int32_t ridden = role->carriageId;
    if (ridden == 0 && cart.moving) return notices::Notice("龙马公车，绝对安全"_gbk);
    const double dx = double(own->x) - cart.x, dy = double(own->y) - cart.y;
    // Straight-line distance, with 500 itself still allowed: offsets of 300 and 400 give exactly
    // 500 and pass.
    if (std::sqrt(dx * dx + dy * dy) > 500) return notices::Notice("距离太远无法上车"_gbk);
    if (!cart.moving && cart.boardable) {
        const bool ferry = cartline::IsFerryLine(cart.line);
        if (!cart.notTerminal)
            return notices::Notice(ferry ? "此艘船已到终点站，请搭下一班"_gbk : "此班车已到终点站，请搭下一班"_gbk);
        if (ridden != 0) {
            if (ridden != cart.id) return;
            const int32_t rl = ridden / 100;
            const std::string prompt = rl == 5 || rl == 6 ? "确定要在此站下船？"_gbk : "确定要在此站下车？"_gbk;
            return AskAlightQuestion(prompt);
        }
        bool escort = role->IsCarryingEscortCargo();
        if (group && !escort)
            if (const auto* men = CartMen())
                for (int32_t member : group->members)
                    if (const Tzor_Man* m = men->FindMan(member); m && m->cargoKind != 0) escort = true;
        if (escort) return notices::Notice("很抱歉，运镖不能搭马车"_gbk);
        if (own->riding != 0) return notices::Notice("带马不能上马车"_gbk);
        // The group boards as a whole, so a group of four needs four free seats. An empty member
        // list still counts as one rider.
        const int32_t riders = group ? std::max<int32_t>(1, static_cast<int32_t>(group->members.size())) : 1;
        if (!cart.HasSeatsFor(riders)) return notices::Notice("座位已满"_gbk);
        if (BoardingPending) return;
        bool ticket = role->CompareItemCount(uint16_t(LineTable::TicketItem(cart.line)), 0, 1);
        for (uint16_t pass = 38101; pass <= 38105 && !ticket; ++pass) ticket = role->CompareItemCount(pass, 0, 1);
        if (!ticket) return notices::Notice("身上无此路线的车票"_gbk);
        // The destination window offers the stops ahead on the vehicle's line.
        if (find<Tzor_MenuHandler>()) FormInstance<TDask_CartGoal>().OpenForVehicle(cart.id, cart.line, cart.station);
        return;
    }
    if (ridden == cart.id && cart.moving && !cart.boardable) OpenInsideView(cart);
}

void TDask_CartManager::OpenInsideView(TDask_Cart& cart) {
    UnderWay = true;
    InsideView = true;
    // Seating comes before the deck view, because SetDeckView centres on the own character's
    // position and needs the seat's coordinates there.
    SeatRiders();
    const bool ferry = cartline::IsFerryLine(cart.line);
    if (ferry) SetDeckView(1);
    CartHooks& h = TheCartHooks();
    if (h.ridingButtons) h.ridingButtons(true, ferry);
    WeatherOfMap(7);
}

// Asks the same question as a click on the ridden vehicle, but finds the vehicle from the role, so
// neither distance nor group leadership is checked.
void TDask_CartManager::AskAlight() {
    const int32_t slot = RiddenSlot();
    if (slot < 0) return;
    const TDask_Cart& c = At(slot);
    if (c.moving || !c.boardable) return notices::Notice("还未靠站请稍候"_gbk);
    const std::string prompt = cartline::IsFerryLine(c.line) ? "确定要在此站下船？"_gbk : "确定要在此站下车？"_gbk;
    AskAlightQuestion(prompt);
}

void TDask_CartManager::AlightConfirmed(bool ok) {
    const int32_t slot = RiddenSlot();
    if (!ok || slot < 0) return;
    // Sent first, while the seat is still recorded. The ride itself is not ended here: role and
    // seats change when a message such as the one for AlightRiders comes in.
    SendAlight(slot);
    HideRidingButtons();
    InsideView = false;
    CentreOnRiddenVehicle();
    // The question is asked at a stop, so a moving vehicle here has set off in the meantime.
    if (At(slot).moving && FerryPanelOpen()) CloseFerryPanel();
}

// Builds one of two layouts. Alone it is 5 bytes: u8 2, u16 vehicle, u8 station, u8 own seat. In a
// group it is 9 bytes, starting with u8 4 and with the own id added before the seat, followed by 5
// bytes, id and seat, per seated member; two such entries make 19 bytes.
std::string TDask_CartManager::AlightPayload(int32_t slot) const {
    const TDask_Cart& c = At(slot);
    const int32_t ownId = CartOwnId();
    const int32_t ownSeat = c.SeatOf(ownId);
    std::string p;
    const Tzor_Group* group = CartOwnGroup();
    if (!group) {
        bytes::PutU8(p, 2);
        bytes::PutU16(p, uint16_t(c.id));
        bytes::PutU8(p, c.station);
        bytes::PutU8(p, uint8_t(ownSeat));
        return p;
    }
    bytes::PutU8(p, 4);
    bytes::PutU16(p, uint16_t(c.id));
    bytes::PutU8(p, c.station);
    bytes::PutI32(p, ownId);
    bytes::PutU8(p, uint8_t(ownSeat));
    size_t members = 0;
    for (int32_t member : group->members) {
        if (++members > Tzor_Group::MaxMembers) break;
        // Members without a seat here add nothing. Id 0 must be kept out because empty seats hold
        // 0 and it would match them.
        for (int32_t s = 1; s <= 20; ++s)
            if (c.seats[size_t(s)] == member && member != 0) {
                bytes::PutI32(p, member);
                bytes::PutU8(p, uint8_t(s));
            }
    }
    return p;
}

void TDask_CartManager::SendAlight(int32_t slot) {
    const std::string payload = AlightPayload(slot);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendTransportCommand(payload);
}

void TDask_CartManager::SeatRiders() {
    const TDask_Cart* c = GetVehicle(RiddenSlot());
    auto* men = CartMen();
    if (!c || !men) return;
    for (int32_t s = 1; s <= 20; ++s) {
        Tzor_Man* m = c->seats[size_t(s)] != 0 ? men->FindMan(c->seats[size_t(s)]) : nullptr;
        if (!m) continue;
        int32_t sx = 0, sy = 0;
        if (SeatPosition(c->line, s, sx, sy)) CartPlaceMan(*m, sx, sy);
        CartChildFollows(*m, c->id);
    }
}

void TDask_CartManager::CentreOnRiddenVehicle() {
    const TDask_Cart* c = GetVehicle(RiddenSlot());
    if (!c) return;
    CartViewAt(c->x - 400, c->y - 270);
    if (Tzor_Man* own = CartOwnMan()) CartPlaceMan(*own, c->x, c->y);
}

void TDask_CartManager::SetDeckView(int32_t mode) {
    auto* view = find<Tzor_MapCtrl>();
    if (!view) return;
    if (mode == 1) {
        savedView_ = {view->mapWidth, view->mapHeight, view->viewMaxX, view->viewMaxY};
        view->SetMapSize(1555, 1023);
        // The limits are the deck size less a view of 800 by 490: 1555 - 800 = 755 and 1023 - 490
        // = 533. Half of that view, 400 and 245, is the offset used below.
        view->viewMaxX = 755;
        view->viewMaxY = 533;
        if (const Tzor_Man* own = CartOwnMan()) {
            view->SetFocusPoint(own->x, own->y);
            CartViewAt(own->x - 400, own->y - 245);
        }
    } else if (mode == 2 && savedView_[0] != 0 && savedView_[1] != 0) {
        // Skipped while nothing is saved, since a ferry rider can be set down without ever having
        // opened the deck view.
        view->SetMapSize(savedView_[0], savedView_[1]);
        view->viewMaxX = savedView_[2];
        view->viewMaxY = savedView_[3];
    }
}
