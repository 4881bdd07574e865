// The builder's pacing of walk routes: a click on the map asks for a leg, and the server takes at most
// one move per spacing, so a burst of clicks keeps only the latest.
#include "base/errors.h"
#include "base/frametick.h"
#include "net/msgsender.h"

namespace {
uint16_t Coordinate(int32_t v) {
    if (v < 0 || v >= 65536) throw RangeError("coordinate out of range");
    return static_cast<uint16_t>(v);
}
}  // namespace

void Tzor_MsgSender::QueueRoute(int32_t x, int32_t y) {
    const OwnPlace own = Own();
    const uint16_t toX = Coordinate(x), toY = Coordinate(y);
    const uint16_t ownX = Coordinate(own.x), ownY = Coordinate(own.y);
    if (FrameTick - lastRouteSend <= RouteSpacingMs) {
        routeStartX = routeEndX = x;
        routeStartY = routeEndY = y;
        routePending = true;
        return;
    }
    const bool fromKept = routeStartX != -1;
    const uint16_t fromX = fromKept ? static_cast<uint16_t>(routeStartX) : ownX;
    const uint16_t fromY = fromKept ? static_cast<uint16_t>(routeStartY) : ownY;
    SendMove(fromX, fromY, toX, toY);
    CancelRoute();
    lastRouteSend = FrameTick;
}

void Tzor_MsgSender::WalkPendingRoute() {
    if (!routePending || FrameTick - lastRouteSend <= RouteSpacingMs) return;
    const OwnPlace own = Own();
    const uint16_t ownX = Coordinate(own.x), ownY = Coordinate(own.y);
    const uint16_t toX = Coordinate(routeEndX), toY = Coordinate(routeEndY);
    CancelRoute();
    lastRouteSend = FrameTick;
    SendMove(ownX, ownY, toX, toY);
}

void Tzor_MsgSender::CancelRoute() {
    routePending = false;
    routeStartX = -1;
    routeStartY = -1;
}
