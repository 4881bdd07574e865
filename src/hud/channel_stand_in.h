#pragma once
// A window that stands in for the control panel's chat line while the panel is hidden (the shipyard's
// building panel): the command panel's channel keys go to it. The window registers itself for as long as
// it exists, so the panel needs no knowledge of the window's folder.
#include <cstdint>

class ChannelStandIn {
public:
    virtual void SelectChannel(int32_t channel) = 0;

protected:
    ~ChannelStandIn() = default;
};

// The registered stand-in; null while no such window exists.
ChannelStandIn*& TheChannelStandIn();
