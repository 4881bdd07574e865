#pragma once
// The world map: a full-screen overlay of the whole world drawn over the scene, made of a few large map
// pictures with the place names written on it and the markers of the own position, the server's marks
// and a player found by a search. The 800 x 600 view moves in pages of half a screen (400 x 300 world
// pixels); four arrows move it, and until the player moves it the view follows the own region. One
// instance lives through the game stage, registered hidden; the window manager shows and hides it.
#include <array>
#include <cstdint>
#include <functional>
#include "base/hook.h"

#include "ui/zor_menu.h"

class Tzor_Button;

// Where the own character stands as the world map sees it: the scene kind (0 the world scene, 2 battle),
// its map and its position (the ridden carriage's or ferry's while riding).
struct WorldMapPlace {
    uint8_t sceneKind = 0;
    int32_t map = 0, x = 0, y = 0;
};

class TVosk_MapForm : public Tzor_Form {
public:
    static constexpr int32_t PageWidth = 400, PageHeight = 300;
    static constexpr uint8_t Columns = 4, Rows = 2;

    TVosk_MapForm();
    ~TVosk_MapForm() override;

    // Where the own character stands now.
    static WorldMapPlace OwnPlace();

    // The follow flag: false while the view follows the own region, true once an arrow moved it.
    bool pageFlag = false;
    int32_t pageColumn = 0, pageRow = 0;
    // Flipped every frame; the markers show on the frames it turns to 1.
    uint8_t blink = 0;

    // Where the world map draws the maps with an offset page of their own: maps 1368, 1640 and
    // 15935..15950 at (215 - x, 86 - y), maps 16081..16100 at (-x - 250, 110 - y); false and (0, 0) for
    // every other map.
    static bool GetMapOffset(int32_t map, int32_t x, int32_t y, UiPoint& point);

    // The hand-over state since the window was last shown: 0 undecided, 1 the world map, 2 the region
    // map shown instead.
    uint8_t viewState = 0;
    // In an interior of the regions whose map number divided by 100 is 0, 13, 28, 33, 81 or 82, the
    // update shows the region map instead of the world map.
    void ShowCityMap(uint8_t sceneKind, int32_t ownMap);

    // --- the server's marks (message 149): at most 10 (scene number, x, y), cleared on each opening ---
    struct Mark {
        int32_t scene = 0, x = 0, y = 0;
    };
    static constexpr size_t MarkCapacity = 10;
    std::array<Mark, MarkCapacity> marks{};
    size_t markCount = 0;
    void ClearMarks() { markCount = 0; }

    // --- paging ---
    void PageLeftClick();
    void PageRightClick();
    void PageUpClick();
    void PageDownClick();
    // The page of the own map (the follow rules).
    void FollowOwnMap();
    // The view offset of the page: the column's 400 pixels; the row's 300 only at columns 2 and 3, and at
    // column 0 with row -1 or 1.
    UiPoint ViewOffset() const;

    // --- drawing ---
    void DrawPages();
    void DrawLabels(int32_t ox, int32_t oy);
    void DrawTrackedPoint(int32_t ox, int32_t oy);
    void DrawOwnMarker(int32_t ox, int32_t oy);
    void DrawServerMarks(int32_t ox, int32_t oy);
    void Update(Tzor_MenuHandler& manager) override;

    std::array<Tzor_Button*, 4> arrows{};  // left, right, up, down
    int32_t ownPicture = -1, markPicture = -1, searchPicture = -1;
};
