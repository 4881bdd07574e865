/*
 * Keeps a record for each travelling child and turns it into a child walking in the scene. Travel
 * lists and entries fill the records, which hold the route code, the seconds travelled and the
 * tick at which those seconds were true. When a route lies in the scene's region, the record is
 * packed into a child entry, handed to the child manager, and the new child is placed by the
 * elapsed time. From there NextWaypoint leads it from point to point, through the lines of a
 * journey and into a city. The route state lives in the child itself: routeLine, waypoint and
 * cityRoute, where 255 means it is on a line.
 */
#include "world/children/kid_manager.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "world/children/child_manager.h"
#include "world/children/child_services.h"
#include "world/children/child_route.h"
#include "world/man_util.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

KidHooks& TheKidHooks() {
    static KidHooks hooks;
    return hooks;
}

namespace {

// An unknown code overwrites the child's line with zeros, so no part of the former line remains.
void SetLine(TDask_ChildMan& c, const ChildLineResult& line) {
    const std::string b = line.Bytes();
    std::copy_n(b.begin(), std::min(b.size(), c.routeLine.size()), c.routeLine.begin());
}

std::pair<int32_t, int32_t> LinePoint(const TDask_ChildMan& c, int32_t n) {
    const std::string_view b(reinterpret_cast<const char*>(c.routeLine.data()), c.routeLine.size());
    // Five head bytes come first, then four bytes per waypoint: waypoint 2 starts at byte 13. The
    // clamp keeps the last read at waypoint 19, bytes 81 to 84.
    const size_t at = 5 + static_cast<size_t>(std::clamp(n, 0, 19)) * 4;
    return {static_cast<uint16_t>(bytes::GetU16(b, at)), static_cast<uint16_t>(bytes::GetU16(b, at + 2))};
}

// Low byte first. Offset 1 gives the line's home map and offset 3 its destination map.
uint16_t LineWord(const TDask_ChildMan& c, size_t at) {
    return static_cast<uint16_t>(c.routeLine[at] | (c.routeLine[at + 1] << 8));
}

// A null result means no such route or no route directory. A route without points still gives a
// list, so callers that index it must check for empty as well.
const std::vector<ChildCityPoint>* CityPoints(int32_t route) {
    const auto* r = find<TChild_Route>();
    if (!r || route < 0 || route >= TChild_Route::CityRoutes) return nullptr;
    return &r->CityRoutesHeld()[static_cast<size_t>(route)];
}

// The numbers must agree with TChild_Route::CityRouteOfCode, where 1300, of region 13, is route 1.
int32_t CityRouteOfRegion(int32_t region) {
    switch (region) {
        case 13: return 1;
        case 28: return 2;
        case 33: return 3;
        case 81: return 4;
        case 107: return 0;
        default: return -1;
    }
}

// World map codes have regions up to 9 and sea codes have 98; for example, 642 gives 6 and 9812
// gives 98. A city region can still lack a route, in which case CityRouteOfRegion gives -1.
bool IsCityRegion(int32_t region) { return region > 12 && region != 98; }

void Send(uint8_t sub, uint16_t value) {
    std::string payload;
    bytes::PutU16(payload, value);
    kidsvc::SendCommand(sub, payload);
}

}  // namespace

uint16_t TDask_KidManager::SceneMap() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // Without an own character the map is 0, which no city route point carries, so
    // IsCityRouteOnThisMap then finds nothing.
    return own ? own->mapNumber : 0;
}

int32_t TDask_KidManager::IndexOfRecord(int32_t childId) const {
    // 0 marks a free slot, so it must never match as an id.
    if (childId == 0) return -1;
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i].childId == childId) return static_cast<int32_t>(i);
    return -1;
}

const KidRecord* TDask_KidManager::Record(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &records_[static_cast<size_t>(index)];
}

// Takes the child's own record, else the first free slot, else a new one. The caller must write
// childId, or the slot still counts as free. Adding a record can move the whole vector, so
// references into records_ must be taken after this call.
int32_t TDask_KidManager::RecordFor(int32_t childId) {
    int32_t i = IndexOfRecord(childId);
    if (i >= 0) return i;
    for (size_t k = 0; k < records_.size(); ++k)
        if (records_[k].childId == 0) return static_cast<int32_t>(k);
    if (Count() >= Capacity) {
        LogError("travel record of child " + std::to_string(childId) + " refused: 2800 records in use");
        return -1;
    }
    records_.emplace_back();
    return Count() - 1;
}

namespace {
// The fields a travel entry and a child entry share: id, figure, face, equipment, name, state.
void ReadHead(bytes::Cursor& c, KidRecord& r) {
    r.childId = c.I32();
    r.figure = c.U8();
    r.face = c.U8();
    for (int16_t& e : r.equipment) e = c.I16();
    const uint8_t length = c.U8();
    // The name field is always 16 bytes, whatever its length byte says, so all of it is consumed
    // to reach the state. A length above 16 is cut to 16.
    const std::string_view text = c.Bytes(16);
    r.name = std::string(text.substr(0, std::min<size_t>(length, 16)));
    r.state = c.U8();
}
}  // namespace

int32_t TDask_KidManager::StoreTravel(std::string_view entry) {
    if (entry.size() < TravelEntryBytes) return -1;
    bytes::Cursor c(entry);
    KidRecord in;
    // The head is read into a temporary first, because the id is needed to find the slot and a
    // refused entry must not touch any record.
    ReadHead(c, in);
    const int32_t i = RecordFor(in.childId);
    if (i < 0) return -1;
    KidRecord& r = records_[static_cast<size_t>(i)];
    r.childId = in.childId;
    r.figure = in.figure;
    r.face = in.face;
    r.equipment = in.equipment;
    r.name = in.name;
    r.state = in.state;
    r.routeCode = c.U16();
    r.seconds = c.U8();
    r.mountLooks = c.U16();
    // The seconds hold for this moment; SecondsAt counts on from here.
    r.tick = FrameTick;
    return i;
}

// Fills the work and position fields and leaves route, seconds, mount and tick alone, just as
// StoreTravel leaves work and position alone. The two can therefore arrive in either order for the
// same child.
int32_t TDask_KidManager::StoreEntry(std::string_view entry) {
    if (entry.size() < ChildEntryBytes) return -1;
    bytes::Cursor c(entry);
    KidRecord in;
    ReadHead(c, in);
    const int32_t i = RecordFor(in.childId);
    if (i < 0) return -1;
    KidRecord& r = records_[static_cast<size_t>(i)];
    r.childId = in.childId;
    r.figure = in.figure;
    r.face = in.face;
    r.equipment = in.equipment;
    r.name = in.name;
    r.state = in.state;
    r.workItem = c.U16();
    r.workArea = c.U8();
    r.x = c.U16();
    r.y = c.U16();
    return i;
}

// Packs a record in the field order that StoreEntry reads, with two more bytes at the end. An
// unknown child returns -1 and leaves out as it was.
int32_t TDask_KidManager::BuildEntry(int32_t childId, std::string& out) const {
    const int32_t i = IndexOfRecord(childId);
    if (i < 0) return -1;
    const KidRecord& r = records_[static_cast<size_t>(i)];
    out.clear();
    bytes::PutI32(out, r.childId);
    bytes::PutU8(out, r.figure);
    bytes::PutU8(out, r.face);
    for (int16_t e : r.equipment) bytes::PutU16(out, static_cast<uint16_t>(e));
    bytes::PutU8(out, static_cast<uint8_t>(r.name.size()));
    std::string name = r.name;
    // Padding to 16 bytes keeps the fields after the name at fixed places.
    name.resize(16, '\0');
    out += name;
    bytes::PutU8(out, r.state);
    bytes::PutU16(out, r.workItem);
    bytes::PutU8(out, 0);
    bytes::PutU16(out, r.x);
    bytes::PutU16(out, r.y);
    bytes::PutU16(out, 0);
    return i;
}

void TDask_KidManager::RemoveKid(int32_t childId) {
    const int32_t i = IndexOfRecord(childId);
    if (i < 0) return;
    // The slot is blanked, not erased, so the indices of the other records stay valid. Only blank
    // slots at the end are dropped.
    records_[static_cast<size_t>(i)] = KidRecord{};
    while (!records_.empty() && records_.back().childId == 0) records_.pop_back();
}

void TDask_KidManager::SetState(int32_t childId, uint8_t state) {
    const int32_t i = IndexOfRecord(childId);
    if (i >= 0) records_[static_cast<size_t>(i)].state = state;
}

// Stored seconds plus whole seconds since the tick: 10 stored and 4500 ms later give 14. The sum
// stops at 255, as a plain cast to a byte would start again from 0 and put the child back at the
// start.
uint8_t TDask_KidManager::SecondsAt(const KidRecord& r, uint32_t now) {
    const uint64_t s = r.seconds + static_cast<uint64_t>(now - r.tick) / 1000;
    return static_cast<uint8_t>(std::min<uint64_t>(s, 255));
}

bool TDask_KidManager::IsCityRouteOnThisMap(int32_t cityRoute) const {
    const auto* points = CityPoints(cityRoute);
    if (!points) return false;
    const uint16_t map = SceneMap();
    // A city route can cross several maps, so one point on the scene's map is enough.
    return std::any_of(points->begin(), points->end(), [&](const ChildCityPoint& p) { return p.map == map; });
}

// Puts a recorded traveller into the scene at the place its elapsed time gives. A child already
// shown is left alone, so this can be called repeatedly. All checks on the route come before the
// child is created, so a code that finds no place creates nothing.
void TDask_KidManager::ShowTraveller(int32_t index, int32_t region) {
    const KidRecord* r = Record(index);
    auto* kids = find<TDask_ChildManager>();
    const auto* route = find<TChild_Route>();
    if (!r || !kids || !route || kids->FindChild(r->childId)) return;
    const int32_t city = CityRouteOfRegion(region);
    const uint8_t s = SecondsAt(*r, FrameTick);
    const bool cityCode = TChild_Route::CityRouteOfCode(r->routeCode) >= 0;
    // At 0 seconds a line traveller stands at its first waypoint.
    const ChildRoutePoint at = cityCode ? route->CityRoutePointAt(TChild_Route::CityRouteOfCode(r->routeCode), s)
                                        : route->LinePointAt(r->routeCode, s);
    const bool found = at.found || (!cityCode && s == 0 && !route->GetLine(r->routeCode).Empty());
    if (!found) return;
    // In a city region the child appears only if its route touches the map on screen; on world and
    // sea maps city is -1 and the check does not apply.
    if (city >= 0 && !IsCityRouteOnThisMap(city)) return;
    std::string entry;
    if (BuildEntry(r->childId, entry) < 0) return;
    kids->ReadChildEntry(entry);
    // The entry only passes the data on; the child is looked up again because the placement below
    // works on the child itself.
    TDask_ChildMan* c = kids->FindChild(r->childId);
    if (!c) return;
    if (IsCityRegion(region)) {
        const auto* points = CityPoints(city);
        if (!points || points->empty()) return;
        const int32_t last = static_cast<int32_t>(points->size()) - 1;
        // Before the last point the walk goes on from the point found. At the last point the child
        // has arrived: its position and destination are made equal so that it does not move, and
        // onMap is cleared.
        if (at.index < last) {
            c->cityRoute = static_cast<uint8_t>(city);
            c->waypoint = static_cast<uint8_t>(at.index);
            kidroute::StartCityWalk(*c);
        } else {
            const ChildCityPoint& p = (*points)[static_cast<size_t>(last)];
            c->x = c->destX = p.x;
            c->y = c->destY = p.y;
            c->map = static_cast<uint16_t>(p.map);
            c->onMap = 0;
        }
        return;
    }
    SetLine(*c, route->GetLine(r->routeCode));
    // From waypoint 18 on the child is set down at the line's end, with its destination equal to
    // its position, and does not walk.
    if (at.index <= 17) {
        kidroute::StartLineAt(*c, at.index);
    } else {
        const auto [x, y] = LinePoint(*c, 19);
        c->x = c->destX = x;
        c->y = c->destY = y;
        c->waypoint = 19;
    }
}

// The first two bytes are skipped and the payload's length decides how many entries are read, so
// an incomplete last entry is ignored.
void TDask_KidManager::ReadTravelList(std::string_view payload) {
    if (payload.size() < 2) return;
    auto* kids = find<TDask_ChildManager>();
    const auto* route = find<TChild_Route>();
    const int32_t region = GetSceneCityGroup();
    for (size_t at = 2; at + TravelEntryBytes <= payload.size(); at += TravelEntryBytes) {
        const std::string_view entry = payload.substr(at, TravelEntryBytes);
        const int32_t id = static_cast<int32_t>(bytes::GetU32(entry, 0));
        // A child's id is its parent's id plus IdOffset, so subtracting it names the parent. The
        // mark is set even if the record is then refused.
        kidsvc::MarkParent(id - TDask_ChildMan::IdOffset, true);
        const int32_t index = StoreTravel(entry);
        if (index < 0 || !kids) continue;
        const KidRecord& r = records_[static_cast<size_t>(index)];
        const bool here = TChild_Route::RegionOfRouteCode(r.routeCode) == region;
        const int32_t slot = kids->IndexOfChild(id);
        TDask_ChildMan* c = kids->GetChild(slot);
        // A child not in the scene is created only when its route belongs to this region;
        // otherwise the record alone is kept for later.
        if (!c) {
            if (here) ShowTraveller(index, region);
            continue;
        }
        // A child already in the scene keeps its position and gets only the new line, state and
        // mount.
        if (route) SetLine(*c, route->GetLine(r.routeCode));
        c->state = r.state;
        if (r.mountLooks != 0) {
            c->riding = 1;
            c->mountLooks = r.mountLooks;
        }
        kids->StartFade(slot, here ? 1 : 3);
    }
}

// Restarts the clock that SecondsAt reads, from 0 or, with keepSeconds, from the seconds already
// stored.
void TDask_KidManager::ChangeRoute(int32_t childId, uint16_t code, bool keepSeconds) {
    const int32_t i = IndexOfRecord(childId);
    if (i < 0) return;
    KidRecord& r = records_[static_cast<size_t>(i)];
    r.routeCode = code;
    if (!keepSeconds) r.seconds = 0;
    r.tick = FrameTick;
}

// Handles a child that takes up a new route. A route in another region removes the child from the
// scene and updates the record only. A route in this region starts the shown child on it, or first
// creates the child from its record.
void TDask_KidManager::TravelUpdate(int32_t childId, uint16_t routeCode) {
    auto* kids = find<TDask_ChildManager>();
    if (!kids) return;
    const int32_t region = GetSceneCityGroup();
    TDask_ChildMan* c = kids->FindChild(childId);
    if (TChild_Route::RegionOfRouteCode(routeCode) != region) {
        if (c) {
            c->state = 0;
            kids->RemoveChild(childId);
        }
        ChangeRoute(childId, routeCode, true);
        return;
    }
    if (!c) {
        // The city's route does not touch the map on screen, so only the record changes.
        if (IsCityRegion(region) && !IsCityRouteOnThisMap(CityRouteOfRegion(region))) {
            ChangeRoute(childId, routeCode, false);
            return;
        }
        std::string entry;
        if (BuildEntry(childId, entry) >= 0) kids->ReadChildEntry(entry);
        ChangeRoute(childId, routeCode, false);
        const int32_t slot = kids->IndexOfChild(childId);
        // The slot is looked up after the entry was read, and stays negative if no child came of
        // it, for instance when there was no record.
        if (slot >= 0) kidroute::StartRouteFor(*kids, slot, region, routeCode);
        return;
    }
    kidroute::StartRouteFor(*kids, kids->IndexOfChild(childId), region, routeCode);
    ChangeRoute(childId, routeCode, false);
}

// Shows a child beside its parent. It needs the parent's has-child mark, a record in state 0 and
// the parent in the scene, and returns -1 when one of them is lacking. Children in states 5 and 6
// are left to ShowTravellers.
int32_t TDask_KidManager::ShowChildOfMan(int32_t parentId) {
    auto* kids = find<TDask_ChildManager>();
    const auto* men = find<Tzor_ManManager>();
    auto* players = find<Tzor_PlayerManager>();
    if (!kids || !men || !players) return -1;
    const Tzor_Player* player = players->GetPlayer(players->IndexOfId(parentId));
    if (!player || !player->hasChild) return -1;
    const int32_t childId = parentId + TDask_ChildMan::IdOffset;
    const int32_t i = IndexOfRecord(childId);
    if (i < 0 || records_[static_cast<size_t>(i)].state != 0) return -1;
    const Tzor_Man* parent = men->FindMan(parentId);
    if (!parent) return -1;
    KidRecord& r = records_[static_cast<size_t>(i)];
    // The parent's position goes into the record before BuildEntry, which copies x and y from
    // there.
    r.x = static_cast<uint16_t>(parent->x);
    r.y = static_cast<uint16_t>(parent->y);
    std::string entry;
    BuildEntry(childId, entry);
    kids->ReadChildEntry(entry);
    // A parent in a cart or on a ship takes the child aboard; the cart is tested first and
    // excludes the ship.
    if (parent->cart != 0) {
        kids->BoardCart(*parent, -1);
    } else if (parent->ship != 0) {
        kids->SetChildBoat(parentId, 1);
        kids->PlaceOnBoat(parentId, parent->x, parent->y);
    }
    return kids->IndexOfChild(childId);
}

// Brings in the recorded travellers, states 5 and 6, whose route lies in the scene's region.
// ShowTraveller skips those already present.
void TDask_KidManager::ShowTravellers() {
    const int32_t region = GetSceneCityGroup();
    for (int32_t i = 0; i < Count(); ++i) {
        const KidRecord& r = records_[static_cast<size_t>(i)];
        if (r.childId != 0 && (r.state == 5 || r.state == 6) &&
            TChild_Route::RegionOfRouteCode(r.routeCode) == region)
            ShowTraveller(i, region);
    }
}

// Only travellers, states 5 and 6, grow stale. StoreTravel and ChangeRoute renew the tick, so a
// record expires when neither has touched it for more than StaleMs.
void TDask_KidManager::RemoveStale() {
    const uint32_t now = FrameTick;
    for (int32_t i = Count() - 1; i >= 0; --i) {
        const KidRecord& r = records_[static_cast<size_t>(i)];
        if (r.childId != 0 && (r.state == 5 || r.state == 6) && now - r.tick > StaleMs) RemoveKid(r.childId);
    }
}

// Sets the child on the first waypoint of the line it already holds and sends it to the second, so
// SetLine must come first. The map is the route city, whereas StartLineAt uses the scene's map.
void TDask_KidManager::StartLine(TDask_ChildMan& c) {
    c.map = static_cast<uint16_t>(TDask_ChildManager::RouteCity());
    const auto [x0, y0] = LinePoint(c, 0);
    c.x = x0;
    c.y = y0;
    const auto [x1, y1] = LinePoint(c, 1);
    c.WalkTo(x1, y1);
    c.waypoint = 0;
    // Marks the child as being on a line; NextWaypoint would otherwise keep following a former
    // city route.
    c.cityRoute = 255;
}

// Takes the child one step further along its route. On a city route it walks on or stops at the
// end; on a line it takes the next leg. At the end of a line, other children leave or stand still,
// while the own child goes on to the next line of its journey or enters the city.
void TDask_KidManager::NextWaypoint(TDask_ChildMan& c) {
    auto* kids = find<TDask_ChildManager>();
    const auto* route = find<TChild_Route>();
    c.waypoint = static_cast<uint8_t>(c.waypoint + 1);  // 255 becomes 0
    const int32_t w = c.waypoint;
    if (c.cityRoute != 255) {
        const auto* points = CityPoints(c.cityRoute);
        if (!points || points->empty()) return;
        const int32_t last = static_cast<int32_t>(points->size()) - 1;
        if (w < last) {
            const ChildCityPoint& p = (*points)[static_cast<size_t>(w)];
            // A walk cannot cross maps, so when the next point lies on another map the child is
            // set down there instead.
            if (p.map == c.map) kidroute::WalkToCityPoint(c);
            else kidroute::StartCityWalk(c);
        } else {
            c.action = TDask_ChildMan::Standing;
            c.onMap = 0;
        }
        return;
    }
    if (w < 19) {
        const auto [x, y] = LinePoint(c, w);
        // The child is put exactly on the waypoint before the next leg, so small deviations do not
        // add up along the line.
        c.x = x;
        c.y = y;
        const auto [nx, ny] = LinePoint(c, w + 1);
        c.WalkTo(nx, ny);
        return;
    }
    const uint16_t dest = LineWord(c, 3);
    const int32_t city = TChild_Route::CityRouteOfCode(dest);
    const bool own = kids && kids->ownChild == &c;
    if (!own) {
        // Another player's child that reaches a city leaves the scene. At any other destination it
        // stands, with waypoint 20 lying past the line's last index, 19.
        if (city >= 0 && kids) {
            c.state = 0;
            kids->RemoveChild(c.id);
        } else {
            c.action = TDask_ChildMan::Standing;
            c.waypoint = 20;
        }
        return;
    }
    // Stage 2 is the third and last line of the journey, so a city must follow; if the destination
    // is none of the five, the child goes no further.
    if (kids->journeyStage >= 2) {
        if (city < 0) return;
        c.cityRoute = static_cast<uint8_t>(city);
        Send(28, dest);
        // StartCityWalk reads the waypoint, which still holds the line's 19 or more, so it is
        // reset first.
        c.waypoint = 0;
        kidroute::StartCityWalk(c);
        return;
    }
    // Must be read before SetLine replaces the line, as it is compared with the new line's home
    // map below.
    const uint16_t home = LineWord(c, 1);
    ++kids->journeyStage;
    const auto code = static_cast<uint16_t>(kids->journeyLines[kids->journeyStage]);
    Send(28, code);
    if (route) SetLine(c, route->GetLine(code));
    // On the same map the child walks over to the new line, as from 311 to 312, both on 3000. On
    // another map, as from 121 to 642, it is set down at the line's start.
    if (LineWord(c, 1) == home) kidroute::WalkToLineStart(c, home);
    else StartLine(c);
}

namespace kidroute {

void StartLineAt(TDask_ChildMan& c, int32_t n) {
    // Waypoint 19 ends the line and has no leg after it, so 18 is the last valid start.
    if (n < 0 || n >= 19) return;
    c.map = TDask_KidManager::SceneMap();
    const auto [x, y] = LinePoint(c, n);
    c.x = x;
    c.y = y;
    const auto [nx, ny] = LinePoint(c, n + 1);
    c.WalkTo(nx, ny);
    c.waypoint = static_cast<uint8_t>(n);
}

void WalkToLineStart(TDask_ChildMan& c, uint16_t map) {
    c.map = map;
    const auto [x, y] = LinePoint(c, 0);
    c.WalkTo(x, y);
    // The next NextWaypoint call raises this to 0, so the line then starts from its first
    // waypoint.
    c.waypoint = 255;
}

// Sets the child down at its current waypoint, map included, and sends it to the next one.
// cityRoute and waypoint must be set beforehand.
void StartCityWalk(TDask_ChildMan& c) {
    const auto* points = CityPoints(c.cityRoute);
    if (!points || c.waypoint >= points->size()) return;
    const ChildCityPoint& p = (*points)[c.waypoint];
    c.map = static_cast<uint16_t>(p.map);
    c.x = p.x;
    c.y = p.y;
    // At the last point the child is only set down and gets no new destination.
    if (static_cast<size_t>(c.waypoint) + 1 < points->size()) {
        const ChildCityPoint& n = (*points)[c.waypoint + 1u];
        c.WalkTo(n.x, n.y);
    }
}

// Unlike StartCityWalk, this leaves position and map as they are, so it suits only a point on the
// child's present map.
void WalkToCityPoint(TDask_ChildMan& c) {
    const auto* points = CityPoints(c.cityRoute);
    if (!points || c.waypoint >= points->size()) return;
    const ChildCityPoint& p = (*points)[c.waypoint];
    c.WalkTo(p.x, p.y);
}

// Starts a child on a route from its beginning. On world and sea maps the code selects the line;
// in a city the region alone selects the route and the code is not used.
void StartRouteFor(TDask_ChildManager& m, int32_t slot, int32_t region, uint16_t code) {
    TDask_ChildMan* c = m.GetChild(slot);
    const auto* route = find<TChild_Route>();
    if (!c || !route) return;
    if (region < 13 || region == 98) {
        SetLine(*c, route->GetLine(code));
        find<TDask_KidManager>() ? find<TDask_KidManager>()->StartLine(*c) : void();
        return;
    }
    const int32_t city = CityRouteOfRegion(region);
    // A region without a city route leaves the child as it was.
    if (city < 0) return;
    c->cityRoute = static_cast<uint8_t>(city);
    c->waypoint = 0;
    StartCityWalk(*c);
}

}  // namespace kidroute
