#pragma once
// The region map: inside some interiors the world map shows, instead of its own pages, a full-screen
// picture of the region with the own character, the walk's destination and the server's marks on it.
// A map point (map number, x, y in map pixels) becomes a point of the region picture through each
// region's table of entries: a scaled entry adds the point times 0.10625 to its origin, a fixed entry is
// its origin alone.
#include <array>
#include <cstdint>
#include <vector>
#include "base/hook.h"

#include "ui/zor_menu.h"

struct MapPlace {
    int32_t map = 0, x = 0, y = 0;
};

struct RegionMapHooks {
    // The scene controller's walk destination (map 0: none).
    Hook<MapPlace()> walkDestination{"RegionMapHooks.walkDestination"};
    // The world map window's marks from the server (at most 10).
    Hook<std::vector<MapPlace>()> serverMarks{"RegionMapHooks.serverMarks"};
};

class TBolk_MapForm : public Tzor_Form {
public:
    static constexpr int32_t MarkCount = 10;
    struct Located {
        UiPoint point{0, 0};
        int32_t group = 0;  // picture group 1..4, 0 when the map has no entry
    };

    TBolk_MapForm();
    ~TBolk_MapForm() override;

    static RegionMapHooks& Hooks();

    // Whether the region map is drawn for this map (the world map then switches to it).
    static bool IsRegionMap(int32_t map);
    // The picture point and group; mode 1 also loads the group's picture and centres the view on it.
    Located Locate(int32_t mode, int32_t map, int32_t x, int32_t y);
    // The scale step alone: round(v x 0.10625), a half to the even neighbour.
    static int32_t Scale(int32_t v);

    void ShowRegion();
    void UpdateMarks();
    void ScrollBy(int32_t id);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    int32_t regionPicture = -1;
    int32_t pictureWidth = 800, pictureHeight = 600;
    int32_t viewX = 0, viewY = 0;
    int32_t ownGroup = 0;
    UiPoint ownMark{0, 0}, destinationMark{0, 0};
    std::array<UiPoint, MarkCount> marks{};
    int32_t framePicture = -1, ownPicture = -1, markPicture = -1, destinationPicture = -1;
};
