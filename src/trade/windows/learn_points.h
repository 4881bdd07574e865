#pragma once
// The learning-point conversion that item 48035 starts: it needs one of the items 58182, 58265 and 63524
// on the third bag page, asks for confirmation and sends one request (165/1); the server converts and
// reports through its usual messages. One object per use, released right after asking.
#include <array>
#include <cstdint>

class TClrLearnPt {
public:
    static constexpr uint16_t NeededItems[3] = {58182, 58265, 63524};
    // Nothing when an object exists; else made, kept as the global and asked.
    static void Open();
    static void Release();
    void CountAndAsk();
    static void Answered(bool ok);

    std::array<int32_t, 3> counts{};
    uint8_t started = 0;
};
