#pragma once
// Type 137: the server parks a confirmation with the client (sub-code 1: an id, kept with the frame
// tick it came at) and later asks for it back (sub-code 2: the kept id goes out as type 26). Other
// sub-codes are dropped.
#include <cstdint>
#include <string>

struct PendingConfirmation {
    int32_t id = 0;        // 0 before any sub-code 1
    uint32_t keptAt = 0;   // FrameTick when it was kept
};

void HandlePendingConfirm(const std::string& body);
