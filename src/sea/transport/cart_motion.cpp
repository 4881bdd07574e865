// Vehicle motion along the paths, the figure, the departure countdown and the hover label.
#include <cmath>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "sea/sea_geometry.h"
#include "sea/transport/cart_lines.h"
#include "sea/transport/cart_manager.h"
#include "sea/transport/cart_placement_tables.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/shows/weather.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// The vehicle the player rides: the own role's ridden-vehicle id.
bool CartRiddenByPlayer(const TDask_Cart& c) {
    const auto* role = find<Tzor_Role>();
    return role && role->carriageId != 0 && role->carriageId == c.id;
}

}  // namespace

void TDask_CartManager::WeatherOfMap(int32_t map) {
    UpdateMapWeather(map);
    if (TB_WeatherManager* weather = WeatherManager()) weather->mapHasWeather = MapHasWeather(map) ? 1 : 0;
}

uint8_t TDask_Cart::DirectionTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 == x2 && y1 == y2) return 4;
    return sea::Direction8(x1, y1, x2, y2);
}

void TDask_Cart::SetWaypoint(uint32_t point, uint32_t now) {
    x = targetX;
    y = targetY;
    targetX = cartfile::PointX(point);
    targetY = cartfile::PointY(point);
    startX = x;
    startY = y;
    direction = DirectionTo(startX, startY, targetX, targetY);
    stepStart = now;
}

bool TDask_Cart::NextWaypoint(uint32_t now) {
    const int32_t number = cartroute::PathNumberOf(line, fromNode, toNode);
    const cartfile::Path* path = number > 0 ? owner_.Tables().PathOf(line, number) : nullptr;
    // A segment outside the table, or one whose path the data lacks, stops the vehicle where it is.
    if (!path || path->empty()) return false;
    pointIndex = int8_t(pointIndex + 1);
    const int32_t k = pointIndex - 1;
    if (k >= 0 && k < static_cast<int32_t>(path->size())) {
        SetWaypoint((*path)[size_t(k)], now);
        return true;
    }
    SegmentEnded();
    return false;
}

void TDask_Cart::SegmentEnded() {
    if (!CartRiddenByPlayer(*this)) return;
    // Crossing into another map: the pointer shows the crossing until the server moves the player.
    if (!cartroute::IsStationNode(line, toNode))
        if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(2, 55, "cursor\\cur40_02.ani");
    if (cartline::IsCapitalLine(line)) {
        owner_.UnderWay = false;
    } else if (cartline::IsWestLine(line)) {
        owner_.InsideView = false;
        owner_.CentreOnRiddenVehicle();
        owner_.HideRidingButtons();
    }
    TDask_CartManager::WeatherOfMap(owner_.CurrentMap());
}

void TDask_Cart::Move(uint32_t now) {
    const int64_t elapsed = static_cast<int64_t>(now - stepStart);
    if (moving == 1) {
        int64_t dx = targetX - startX, dy = targetY - startY;
        if (dx == 0 && dy == 0) {
            if (!NextWaypoint(now)) {
                moving = 0;
                return;
            }
            dx = targetX - startX;
            dy = targetY - startY;
            // A step of length 0 moves nothing this frame; the next one takes the following point.
            if (dx == 0 && dy == 0) return;
        }
        const float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
        const double scale = static_cast<double>(dist) * 2000.0;
        int32_t nx = static_cast<int32_t>(std::nearbyint(startX + static_cast<double>(dx * speed * elapsed) / scale));
        int32_t ny = static_cast<int32_t>(std::nearbyint(startY + static_cast<double>(dy * speed * elapsed) / scale));
        if ((nx + ny) % 2 != 0) ++nx;
        x = nx;
        y = ny;
        if (CartRiddenByPlayer(*this)) {
            if (!owner_.InsideView) {
                if (auto* view = find<Tzor_MapCtrl>()) {
                    view->viewX = x - 400;
                    view->viewY = y - 270;
                }
                if (auto* men = find<Tzor_ManManager>())
                    if (Tzor_Man* own = men->OwnCharacter()) {
                        own->x = own->destX = own->startX = x;
                        own->y = own->destY = own->startY = y;
                    }
            }
            owner_.riderX = x;
            owner_.riderY = y;
        }
        // Each axis the step moves along stops at the target once it gets there. An axis the step does
        // not move along keeps its odd-sum nudge; the step has ended when every moving axis has arrived.
        const bool reachedX = dx == 0 || (targetX >= startX && targetX <= x) || (targetX <= startX && targetX >= x);
        const bool reachedY = dy == 0 || (targetY >= startY && targetY <= y) || (targetY <= startY && targetY >= y);
        if (dx != 0 && reachedX) x = targetX;
        if (dy != 0 && reachedY) y = targetY;
        if (reachedX && reachedY && !NextWaypoint(now)) {
            x = targetX;
            y = targetY;
            moving = 0;
        }
    }
    if (frameInterval > 0 && now - frameTick > frameInterval) {
        frameTick = now;
        if (++frame >= frameCount) frame = 0;
    }
}

void TDask_Cart::DrawAt(int32_t viewX, int32_t viewY) {
    if (CurrentSceneKind() == 0)
        if (auto* composer = find<Tmainrole>()) {
            // The pointer finds the vehicle by its figure: the scene picture lies on the screen at its
            // origin, so the pointer's screen position is the hit point.
            if (const auto* windows = find<Tzor_MenuHandler>()) {
                SpriteHitX = windows->pointerX;
                SpriteHitY = windows->pointerY;
            }
            FigureDrawing f;
            f.x = x - viewX;
            f.y = y - viewY;
            f.lift = 0;
            f.shadowStyle = 0;
            f.drawShadow = true;
            f.drawBody = true;
            f.stipple = false;
            f.tint = 0;
            f.kind = moving ? 1 : 2;
            f.direction = direction;
            f.frame = frame;
            f.figure = figure;
            composer->DrawFigure(f, SceneFramePic, static_cast<Tzor_Object*>(this));
        }
    // The countdown only runs while the vehicle is drawn.
    const uint32_t now = FrameTick;
    if (moving == 0 && boardable && now - countdownTick > 1000 && countdown > 0) {
        --countdown;
        countdownTick = now;
    }
}

std::vector<std::string> TDask_Cart::LabelLines() const {
    std::vector<std::string> lines;
    lines.push_back(LineTable::Name(line) + "  " + "第"_gbk + " " + std::to_string(number) + " " + "班"_gbk);
    const int32_t p = (owner_.StateOfStation(station, line, mapEntryIndex) + 1) / 2;
    lines.push_back("下一站："_gbk + LineTable::StopName(line, p + 1));
    const bool ferry = cartline::IsFerryLine(line);
    lines.push_back((ferry ? "船内人数： "_gbk : "车内人数： "_gbk) + std::to_string(OccupiedSeats()) + " " + "人"_gbk);
    if (boardable && countdown >= 0 && notTerminal)
        lines.push_back("约 "_gbk + std::to_string(countdown) + " " + "秒过后出发"_gbk);
    return lines;
}

void TDask_Cart::DrawLabel(int32_t viewX, int32_t viewY, platform::Surface& back) const {
    auto* font = find<Tzor_Chinese>();
    if (!font) return;
    const std::vector<std::string> lines = LabelLines();
    const int32_t left = x - viewX - 50;
    int32_t top = y - viewY - 120;
    for (size_t i = 0; i < lines.size(); ++i) {
        const uint16_t colour = i == 3 ? 0xFFFF : 0xFFE0;
        const int32_t wrap = i == 0 ? 200 : 160;
        font->DrawTextToSurface(left, top, 0, colour, 0, wrap, 15, lines[i], back, true);
        top += 20;
    }
}
