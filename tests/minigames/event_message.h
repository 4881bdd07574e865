#pragma once
// The event message (169 sub-code 180) that starts an event game, read by its handler: the control panel
// keeps its three values, which the game's report to the server echoes.
#include <array>
#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/global.h"
#include "handlers/contest.h"
#include "hud/zor_controlform.h"

struct EventMessageValues {
    Made<Tzor_ControlForm> panel;
    explicit EventMessageValues(std::array<uint16_t, 3> values) {
        std::string body(1, static_cast<char>(180));
        for (uint16_t v : values) bytes::PutU16(body, v);
        HandleContestSubCode(body);
    }
};
