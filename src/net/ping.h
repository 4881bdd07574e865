#pragma once
// The keep-alive: once the login answer enables it, message 170 goes out every 30 seconds so that an
// idle client keeps its link.
#include <cstdint>

class Tzor_Commute;

class TPing {
public:
    static constexpr int64_t IntervalMs = 30'000;
    int64_t lastSend = 0;
    bool enabled = false;

    // The login answer: counting starts now.
    void Start();
    // Queues message 170 on the transport when enabled and the interval has passed; true when it did.
    bool Tick(Tzor_Commute& commute);
};
