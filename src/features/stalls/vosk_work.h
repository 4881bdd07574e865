#pragma once
// The gathering work: cutting trees, fishing and mining inside the fixed work areas of the world maps,
// and sowing and tilling the twenty farm plots. It decides whether a click with a work tool starts work,
// runs the work clock that asks the server for one work step every 8 seconds, keeps which work areas
// still hold resources as the server reports it, and ages the farm plots between the server's lists.
// The plot half lives in farm_plots.cpp.
#include <array>
#include <cstdint>

// The work target under the pointer and the plot there come from the terrain renderer's pick
// (TVosk_Draw); starting work ends that picking.

// Ends the terrain renderer's work-target picking.
void EndTargetPicking();

class TVosk_Work {
public:
    static constexpr int32_t TreeAreas = 57, FishingAreas = 53, MiningAreas = 60;
    static constexpr int32_t PlotCount = 20;
    // Owner ids above this are children; their seeded plots keep their local state.
    static constexpr uint32_t ChildIdBase = 30'000'000;
    static constexpr uint32_t StepMs = 8000, CarryCapMs = 2000, StageMs = 4000;

    struct Rect {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        bool Contains(int32_t x, int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }
    };
    struct Plot {
        int32_t owner = 0;
        uint16_t seed = 0;
        uint8_t stage = 0;     // 0 idle, 1 just sown, up to 5
        uint32_t elapsed = 0;  // ms in the current stage; 0 with stage 1: the clock has not started
    };

    TVosk_Work();

    // ---- gathering ----
    uint32_t workStart = 0;     // tick the current work interval began; 0 = clock stopped
    uint32_t growthLast = 0;    // tick of the previous plot-growth pass; 0 = not started
    uint32_t workCarry = 0;
    uint32_t growthCarry = 0;
    int32_t targetKind = -1;    // -1 none, 1 trees, 2 fishing, 3 mining, 4 farm plot
    int32_t area = -1;          // the area or plot worked; 0 fishing from a ship's deck
    uint8_t activity = 0;       // 0 none, 1 trees, 2 fishing, 3 mining, 4 farming
    bool miningLevelWaived = false;

    // The number of areas of a kind (1..3), 0 for any other kind.
    static int32_t AreaCount(int32_t kind);
    static uint8_t GetToolWorkKind(uint16_t item);
    // The first area of the own map containing the point for kind 1..3, the farm plot for kind 4, else -1.
    int32_t FindWorkArea(int32_t x, int32_t y, int32_t kind) const;
    // The area search on a given map (FindWorkArea without the own character).
    static int32_t FindWorkAreaOnMap(int32_t map, int32_t x, int32_t y, int32_t kind);
    bool HasEnoughEssence() const;
    // True when a request was sent.
    bool StartWork(int32_t x, int32_t y, uint16_t item, uint16_t value, uint8_t uses);
    void WorkTick(uint16_t item, uint16_t value, uint8_t uses);
    // The own plot's tilling clock run straight from the frame (the work turns to farming first).
    void TickFarmWork(uint16_t item, uint16_t value, uint8_t uses);
    void StopWork();
    void ResetWork();
    // Value 0 also ends the work pointer, whatever the kind. Areas outside the kind's table store nothing.
    void SetAreaState(int32_t kind, int32_t area, uint16_t value);
    // 1 when the area holds resources; 0 when exhausted or outside the table.
    uint8_t AreaState(int32_t kind, int32_t area) const;

    // ---- farm plots (farm_plots.cpp); plot numbers outside 1..20 change nothing ----
    void PlantSeed(int32_t owner, int32_t plot, uint16_t seed);
    void SetPlotFlag(int32_t owner, int32_t plot);
    void SetPlotUsed(int32_t plot, uint8_t stage);
    void SetPlotState(int32_t plot, uint8_t stage, uint8_t seconds, uint16_t seed);
    void GrowPlots();
    void TendOwnPlot(uint16_t item, uint16_t value, uint8_t uses);
    void FinishTilling(uint16_t item, uint16_t value, uint8_t uses);
    void SendTillRequest(int32_t plot, uint8_t mode, uint16_t item, uint16_t value, uint8_t uses);
    void SendSowRequest(int32_t plot, uint16_t seed);
    // The plot record; an empty one for a number outside 1..20.
    Plot GetPlot(int32_t plot) const;
    static bool ValidPlot(int32_t plot) { return plot >= 1 && plot <= PlotCount; }

private:
    bool StartGathering(int32_t kind, int32_t x, int32_t y, uint16_t item, uint16_t value, uint8_t uses);
    bool StartFarmWork(int32_t kind, int32_t x, int32_t y, uint16_t item, uint16_t value, uint8_t uses);
    void SendGather(uint8_t sub, uint8_t kind, int32_t area, uint16_t item, uint16_t value, uint8_t uses);
    Plot& PlotRef(int32_t plot) { return plots_[static_cast<size_t>(plot - 1)]; }

    std::array<uint8_t, TreeAreas> trees_{};
    std::array<uint8_t, FishingAreas> fishing_{};
    std::array<uint8_t, MiningAreas> mining_{};
    std::array<Plot, PlotCount> plots_{};
};
