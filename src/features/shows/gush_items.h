#pragma once
// The flying-item shower: items that burst out of a point and fly about the scene for a while. Not a
// window: made on the first shower and kept.
#include <cstdint>
#include <string>
#include <string_view>

class TBolk_GushItemMrg {
public:
    ~TBolk_GushItemMrg();
    // Starts the items the server's data describes (kept as it came; the drawing reads it).
    void LaunchFromMessage(std::string_view data);
    std::string lastData;
    int32_t launchCount = 0;
};
