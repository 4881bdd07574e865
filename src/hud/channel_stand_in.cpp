/*
 * Holds one program-wide pointer, initially null, which callers read or assign by reference.
 */
#include "hud/channel_stand_in.h"

ChannelStandIn*& TheChannelStandIn() {
    static ChannelStandIn* standIn = nullptr;
    return standIn;
}
