#pragma once
// The interior scene handler: the one interior scene loaded at a time (halls, houses, caves, event rooms,
// battle grounds). A scene is a painted background with a 20-pixel blocked-cell grid, four layers of
// element pictures (2 under everything, 3 sorted with the characters, 4 and 5 on top) and up to ten
// battle areas, stored as records in the layout archives dat\WSG.dat, dat\WSG2.dat .. dat\WSG11.dat and
// dat\WSG99.dat.
//
// A record is read apart into a WsgScene, bounded by its entry and checked against the handler's
// capacities; only a whole, valid record replaces the loaded scene. A bad one is logged and the previous
// scene stays.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "base/hook.h"

#include "world/scene_elements.h"

class TGroundHandle;
class Tzor_MrgFile;

// One battle area: its corners in scene pixels and its n x n cells of four bytes, row after row.
struct InteriorArea {
    static constexpr int32_t MaxSize = 251;
    int16_t anchorX = 0, anchorY = 0, farX = 0, farY = 0;
    int32_t size = 0;
    std::vector<uint8_t> cells;  // size * size * 4 bytes
};

// One element as the record stores it (the 69 bytes before its mask).
struct WsgElement {
    uint16_t frameInterval = 0;
    std::string pictureName;
    uint16_t frameWidth = 0, frameHeight = 0;
    uint16_t x = 0, y = 0;
    int16_t baseRow = 0;
    uint8_t animationMode = 0, frameCount = 0, maskWidth = 0, maskHeight = 0;
};

struct WsgScene {
    std::string backgroundName;
    uint16_t pixelWidth = 0, pixelHeight = 0;
    uint16_t rows = 0, columns = 0;
    std::vector<uint8_t> blocked;  // rows * columns, 1 blocked
    std::array<std::vector<WsgElement>, 4> layers;  // layers 2, 3, 4, 5
    std::vector<InteriorArea> areas;
};

// Reads a scene record. Nothing (and the reason in `error`) when it is cut short or exceeds a capacity:
// 350 rows, 343 columns, 200 elements a layer, 10 areas, areas of 251 cells, names of 50 bytes.
std::optional<WsgScene> ReadWsgScene(std::string_view entry, std::string* error = nullptr);
// The bytes of a walk-bit row: one more than needed when the column count is a multiple of 8.
inline int32_t WalkRowBytes(int32_t columns) { return columns / 8 + 1; }

// What the handler needs of the windows above it; app/ wires them. Empty: no flag is set, nothing runs.
struct InteriorHooks {
    // The control panel's 22 event flags (1..22): read by the event maps, cleared by every load.
    Hook<bool(int32_t flag)> eventFlag{"InteriorHooks.eventFlag"};
    Hook<void()> clearEventFlags{"InteriorHooks.clearEventFlags"};
    // The weather of the snow maps, run by every load outside battles.
    Hook<void()> mapWeather{"InteriorHooks.mapWeather"};
};

// An element of layer 3 that the draw pass sorts with the characters: its slot and its depth.
struct ElementDrawPoint {
    int32_t slot = 0;
    int32_t depth = 0;
};

class TQuen_SceneHandle {
public:
    static constexpr int32_t GridSide = 350;
    static constexpr int32_t MaxRows = 350, MaxColumns = 343;
    static constexpr int32_t LayerCapacity = 200, MaxAreas = 10;
    static constexpr int32_t CellSize = 20;
    static constexpr int32_t FreePointRings = 200;

    static InteriorHooks& Hooks();

    // Opens the element picture archives, the background and the twelve layout archives.
    TQuen_SceneHandle();
    ~TQuen_SceneHandle();
    TQuen_SceneHandle(const TQuen_SceneHandle&) = delete;
    TQuen_SceneHandle& operator=(const TQuen_SceneHandle&) = delete;

    // Loads the scene by name (a map number, remapped, or a battle ground name beginning with "g"), or
    // keeps it when it is the one loaded. A name that is neither raises ConvertError before anything
    // changes. False when no archive holds the scene or its record is refused: the scene loaded before
    // (and its battle layers) stays, so a caller that needs this scene must not read them as its own.
    bool LoadScene(std::string name);
    static void RemapSceneNumber(int32_t& number);
    void ResetElements();
    void ClearAreas();
    // Takes a record that was read whole.
    void TakeScene(const WsgScene& scene);

    // ---- queries ----
    bool IsBlocked(int32_t row, int32_t column) const;
    // Moves the point off blocked cells; false when no probe of the bounded rings was free, the point
    // then kept where the edge rule put it.
    bool FindFreePoint(int32_t& x, int32_t& y) const;
    int32_t FindNearestArea(int32_t x, int32_t y) const;
    void MarkNpcFootprint(int32_t pictureCode, uint16_t x, uint16_t y);

    // ---- drawing (into the scene picture) ----
    void DrawGround(int32_t viewX, int32_t viewY, std::vector<ElementDrawPoint>& points, int32_t& count);
    void DrawElement(int32_t viewX, int32_t viewY, int32_t slot, uint8_t strip, uint8_t tint);
    bool CheckEventElement(int32_t slot, int32_t number);
    void DrawUpperLayers(int32_t viewX, int32_t viewY);
    void GetElementInfo(int32_t originX, int32_t originY, int32_t slot, int32_t& x, int32_t& y, std::string& name,
                        int32_t& count) const;
    void ApplyElementStates(const std::vector<int32_t>& values, uint8_t lastIndex);

    TElmHandle& Element(int32_t layer, int32_t slot) { return layers[static_cast<size_t>(layer - 2)][static_cast<size_t>(slot)]; }
    uint16_t Count(int32_t layer) const { return elementCounts[static_cast<size_t>(layer - 2)]; }

    std::unique_ptr<TGroundHandle> background;
    std::string backgroundName;
    uint16_t rows = 0, columns = 0;
    std::vector<uint8_t> blockedGrid = std::vector<uint8_t>(GridSide * GridSide, 0);
    uint8_t loaded = 0;
    std::string currentSceneName;
    // dat\WSG.dat, dat\WSG2.dat .. dat\WSG11.dat, dat\WSG99.dat.
    std::array<std::unique_ptr<Tzor_MrgFile>, 12> layoutArchives;
    uint8_t ShowElements = 1;
    uint8_t stripSelector = 0, tintSelector = 0;
    int32_t areaCount = 0;
    std::array<InteriorArea, MaxAreas> areas;
    uint16_t pixelWidth = 0, pixelHeight = 0;
    std::array<std::array<TElmHandle, LayerCapacity>, 4> layers;
    std::array<uint16_t, 4> elementCounts{};

private:
    void ApplyCorrections();
    int32_t OwnMap() const;
};
