/*
 * Draws a hover panel whose mode chooses between crew lists, the captain's facts and a journey's
 * facts, and turns a press on a person's line into a private-talk target. Drawing and pressing
 * share one geometry: HotArea gives a place's rectangle, so the line that lights up under the
 * pointer is the one PersonAt answers for. Crew and facts are looked up anew on each call; a
 * missing source leaves lines out or values at their defaults. The owner has to set the mode
 * before opening, because texts, positions and answers all follow it.
 */
#include "sea/windows/crew_popup.h"

#include "base/gbk.h"
#include "base/global.h"
#include "sea/dask_boat.h"
#include "sea/dask_boatmanager.h"
#include "sea/ship_control.h"
#include "sea/transport/cart_manager.h"
#include "sea/windows/dask_ctrlboat.h"
#include "hud/zor_controlform.h"
#include "text/consttexts.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t CrewPopWhite = 0xFFFF;
constexpr uint16_t CrewPopHotText = 0x001F;
constexpr int32_t CrewPopWrap = 300;
constexpr int32_t CrewPopStep = 15;

// Places count from 1 and the numeral table from 0, so place 1 reads entry 0; a number without an
// entry gives an empty text.
std::string CrewPopNumeral(int32_t n) { return ChineseNumerals.Has(n - 1) ? ChineseNumerals[n - 1] : std::string(); }

// A place indexes its group's array directly, which leaves element 0 unused. The size is compared
// first, so a PlaceCount larger than the array gives null instead of a read past its end. Position
// and Journey have no array here and give null too.
const CrewPlace* CrewPopPlace(const ShipControlModel& ship, uint8_t mode, int32_t place) {
    if (place < 1) return nullptr;
    const auto at = static_cast<size_t>(place);
    switch (mode) {
    case TDask_WorkerPop::Masts:
        return at < ship.masts.size() ? &ship.masts[at] : nullptr;
    case TDask_WorkerPop::Guns:
        return at < ship.guns.size() ? &ship.guns[at] : nullptr;
    case TDask_WorkerPop::Repairs:
        return at < ship.repairs.size() ? &ship.repairs[at] : nullptr;
    case TDask_WorkerPop::Standby:
        return at < ship.standby.size() ? &ship.standby[at] : nullptr;
    default:
        return nullptr;
    }
}

const ShipControlModel* CrewPopShip() { return ShipCrewModel(); }

// What the pop-up shows beside the crew: the boarded ship and its captain, the ridden ferry, the shown
// coordinates' offset and the game clock.
WorkerPopFacts CrewPopFacts() {
    // Each manager is optional: one that is not registered leaves its fields at the struct's zeros
    // and empty texts, so callers need no checks of their own.
    WorkerPopFacts f;
    if (const auto* boats = find<TDask_BoatManager>()) {
        f.captainId = boats->boardedShipId;
        f.captainName = boats->ownerName;
        f.zoneName = boats->seaZoneName;
        if (const TDask_Boat* own = boats->boardedShip) {
            f.shipName = own->name;
            f.shipX = own->x;
            f.shipY = own->y;
        }
    }
    if (const auto* carts = find<TDask_CartManager>()) {
        // Without a vehicle behind the ridden slot the point stays 0, 0 and the journey panel
        // shows just the scene offset.
        if (const TDask_Cart* ridden = carts->GetVehicle(carts->RiddenSlot())) {
            f.vehicleX = ridden->x;
            f.vehicleY = ridden->y;
        }
    }
    if (const auto* scene = find<Tzor_SceneCtrl>()) {
        f.viewX = scene->worldOffsetX;
        f.viewY = scene->worldOffsetY;
    }
    f.clock = PanelGameClock();
    if (const auto* men = find<Tzor_ManManager>()) f.ownId = men->ownId;
    return f;
}

}  // namespace

// The ship control window is itself the crew model, so this hands it out under the base type and
// callers need not know the window.
const ShipControlModel* ShipCrewModel() { return find<TDask_CtrlBoat>(); }

TDask_WorkerPop::TDask_WorkerPop() {
    SetBounds(181, 340, 435, 130);
    id = -1;
    backPicture = Painter().FindPic("seaf55");
    mastPicture = Painter().FindPic("seaf74");
    sailIcons = Painter().FindPic("seaf56");
    SetVisible(false);
}

std::string TDask_WorkerPop::TimeText(const std::array<int32_t, 4>& clock) {
    // The control panel's calendar line has the same blanks and order.
    return Tzor_ControlForm::CalendarText(clock[0], clock[1], clock[2], clock[3]);
}

// Bounds the loops of PersonAt and Update. Journey falls to 0, so a point on that panel never
// names a person.
int32_t TDask_WorkerPop::PlaceCount() const {
    switch (mode) {
    case Masts:
        return shipctl::MastPlaces;
    case Guns:
    case Repairs:
    case Standby:
        return 7;
    case Position:
        return 1;
    default:
        return 0;
    }
}

std::string TDask_WorkerPop::PlaceLine(const ShipControlModel& ship, int32_t place) const {
    const CrewPlace* p = CrewPopPlace(ship, mode, place);
    if (!p || p->id == 0) return {};
    switch (mode) {
    case Masts:
        return "第"_gbk + CrewPopNumeral(place) + "桅杆"_gbk + "_" + p->name;
    case Guns: {
        // The cannon parts are stored from 0 while places start at 1: place 1 takes entry 0. A gun
        // beyond the list keeps its person's name after an empty part name.
        const auto at = static_cast<size_t>(place - 1);
        const std::string part = at < ship.cannonPartIds.size() ? ship.ShipItemName(ship.cannonPartIds[at]) : std::string();
        return part + ":" + p->name;
    }
    case Repairs:
        return "修复室"_gbk + CrewPopNumeral(place) + ":" + p->name;
    case Standby:
        return "待命"_gbk + CrewPopNumeral(place) + ":" + p->name;
    default:
        return {};
    }
}

// The lists of seven fill two columns, places 1 to 4 on the left and 5 to 7 from the top again on
// the right. With the panel at 181, 340, place 6 spans x 411 to 595 and y 375 to 391. Masts stand
// in one column 30 pixels apart, so mast 3 starts at y 420.
UiRect TDask_WorkerPop::HotArea(int32_t place) const {
    if (mode == Masts) {
        const int32_t y = top + 20 + 30 * (place - 1);
        return {left + 75, y, left + 283, y + 16};
    }
    if (mode == Position) return {left + 25, top + 15, left + 193, top + 31};
    if (place <= 4) {
        const int32_t y = top + 15 + 20 * (place - 1);
        return {left + 25, y, left + 209, y + 16};
    }
    const int32_t y = top + 15 + 20 * (place - 5);
    return {left + 230, y, left + 414, y + 16};
}

int32_t TDask_WorkerPop::PlaceId(const ShipControlModel& ship, int32_t place) const {
    const CrewPlace* p = CrewPopPlace(ship, mode, place);
    return p ? p->id : 0;
}

int32_t TDask_WorkerPop::PersonAt(int32_t x, int32_t y) const {
    if (mode == Position) {
        if (!HotArea(1).Holds(x, y)) return 0;
        const WorkerPopFacts f = CrewPopFacts();
        // The captain himself has nobody to talk to on his own line.
        return f.captainId == f.ownId ? 0 : f.captainId;
    }
    const ShipControlModel* ship = CrewPopShip();
    if (!ship) return 0;
    // Rows are 16 pixels high and at least 20 apart, so rectangles never overlap. The first hit
    // decides, even when its place is empty and gives 0.
    for (int32_t place = 1; place <= PlaceCount(); ++place)
        if (HotArea(place).Holds(x, y)) return PlaceId(*ship, place);
    return 0;
}

void TDask_WorkerPop::DrawLine(int32_t x, int32_t y, const std::string& text, const UiRect& hot, int32_t px,
                               int32_t py) {
    if (hot.Holds(px, py))
        Painter().DrawText(0, x, y, 0, CrewPopHotText, CrewPopWhite, CrewPopWrap, CrewPopStep, text, false);
    else
        Painter().DrawText(0, x, y, 0, CrewPopWhite, 0, CrewPopWrap, CrewPopStep, text, true);
}

void TDask_WorkerPop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    UiPainter& p = Painter();
    p.DrawPic(backPicture, left, top, true);
    const int32_t px = manager.pointerX, py = manager.pointerY;
    // Handed to lines that name nobody: a rectangle of zeros holds no point over the panel, so
    // they keep the plain colour.
    const UiRect none{};
    // Relies on the four crew modes having consecutive values 1 to 4.
    if (mode >= Masts && mode <= Standby) {
        if (const ShipControlModel* ship = CrewPopShip()) {
            for (int32_t place = 1; place <= PlaceCount(); ++place) {
                const CrewPlace* c = CrewPopPlace(*ship, mode, place);
                if (!c || c->id == 0) continue;  // an empty place leaves its gap
                const std::string line = PlaceLine(*ship, place);
                if (mode == Masts) {
                    const int32_t y = top + 15 + 30 * (place - 1);
                    p.DrawPic(mastPicture, left + 30, y, true);
                    const int32_t frame = c->icon;
                    // The sheet has two rows of eight icons, 22 by 23 pixels each. Icon 11 gives
                    // column 2, row 1 and the cut 44, 23 to 66, 46; a number outside 1 to 16 draws
                    // no icon but keeps the text line.
                    if (frame >= 1 && frame <= 16) {
                        const int32_t col = frame <= 8 ? frame - 1 : frame - 9;
                        const int32_t row = frame <= 8 ? 0 : 1;
                        p.DrawPicRect(sailIcons, left + 33, top + 17 + 30 * (place - 1),
                                      {col * 22, row * 23, col * 22 + 22, row * 23 + 23}, true);
                    }
                    DrawLine(left + 75, top + 20 + 30 * (place - 1), line, HotArea(place), px, py);
                } else {
                    // The text starts at the rectangle's own corner, so moving HotArea moves both
                    // the line and its press area.
                    const UiRect hot = HotArea(place);
                    DrawLine(hot.left, hot.top, line, hot, px, py);
                }
            }
        }
    } else if (mode == Position) {
        const WorkerPopFacts f = CrewPopFacts();
        DrawLine(left + 25, top + 15, "船长："_gbk + f.captainName, HotArea(1), px, py);
        DrawLine(left + 225, top + 15, "船號_"_gbk + f.shipName, none, px, py);
        DrawLine(left + 25, top + 35, "海域："_gbk + f.zoneName, none, px, py);
        // Shown coordinates are the map point plus the scene's offset: a ship at 500 with an
        // offset of 1000 reads 1500.
        DrawLine(left + 25, top + 55,
                 "座标："_gbk + std::to_string(f.shipX + f.viewX) + "_" + std::to_string(f.shipY + f.viewY), none, px, py);
        DrawLine(left + 25, top + 75, "时辰："_gbk + TimeText(f.clock), none, px, py);
    } else if (mode == Journey) {
        const WorkerPopFacts f = CrewPopFacts();
        DrawLine(left + 25, top + 15, journeyText, none, px, py);
        DrawLine(left + 25, top + 35,
                 "座标："_gbk + std::to_string(f.vehicleX + f.viewX) + "_" + std::to_string(f.vehicleY + f.viewY), none,
                 px, py);
        DrawLine(left + 25, top + 55, "时辰："_gbk + TimeText(f.clock), none, px, py);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_WorkerPop::MouseDown(uint8_t, int32_t x, int32_t y) {
    // Position stays in the range because the captain's line can be pressed; Journey, 7, drops
    // out.
    if (mode < Masts || mode > Position) return;
    const int32_t person = PersonAt(x, y);
    // An empty place's id 0 names nobody.
    if (person == 0) return;
    if (auto* ship = find<TDask_CtrlBoat>()) ship->SetTalkTarget(person);
}
