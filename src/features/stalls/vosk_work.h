#pragma once
// The gathering work (woodcutting, fishing, digging, sowing and farming): the kind of the job under way,
// which work areas still hold resources and the twenty farm plots. The work messages keep it up to date;
// the map drawing and the pointer read it.
#include <array>
#include <cstdint>


class TVosk_Work {
public:
    static constexpr int32_t AreaKinds = 3;     // 1 trees, 2 fishing places, 3 mines
    static constexpr int32_t AreasPerKind = 256;
    static constexpr int32_t PlotCount = 20;
    // Owner ids above this are children; their seeded plots keep what they hold.
    static constexpr int32_t ChildIdBase = 30'000'000;

    struct Plot {
        int32_t owner = 0;
        uint16_t seed = 0;
        uint8_t inUse = 0;
        uint8_t flag = 0;
        int32_t state = 0;  // a time value in milliseconds
    };

    // The current job's kind: 1 woodcutting, 2 fishing, 3 digging, 4 sowing or farming, 0 none.
    uint8_t workKind = 0;

    // RangeError for a kind outside 1..3; the flag becomes 1 for a value that is not 0.
    void SetAreaAvailable(int32_t kind, int32_t area, int32_t value);
    bool AreaAvailable(int32_t kind, int32_t area) const;
    // Sends the stop request and clears the job.
    void StopWork();
    void ResetWork() { workKind = 0; }
    // Plots are 1..20; RangeError outside.
    void PlantSeed(int32_t owner, int32_t plot, uint16_t seed);
    void SetPlotFlag(int32_t owner, int32_t plot);
    // Flag 0 also clears the seed.
    void SetPlotUsed(int32_t plot, uint8_t inUse);
    void SetPlotState(int32_t plot, uint8_t inUse, uint16_t seed, uint8_t timeValue);
    const Plot& GetPlot(int32_t plot) const;

private:
    Plot& PlotAt(int32_t plot);
    std::array<std::array<uint8_t, AreasPerKind>, AreaKinds> areas_{};
    std::array<Plot, PlotCount> plots_{};
};
