// The world map window's pages, arrows, names and markers.
#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "sea/windows/vosk_mapform.h"
#include "sea/windows/world_map_markers.h"
#include "hud/bolk_mapform.h"
#include "hud/hud_button.h"
#include "player/zor_role.h"
#include "sea/transport/cart_manager.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// A map picture of a page and where it is drawn relative to the window.
struct WmPagePicture {
    const char* name;
    int16_t x, y;
};
// One page of the view. DrawPages takes the first entry that fits column and row, and a pair
// without an entry draws no picture.
struct WmPage {
    int8_t column, row;  // row 99: any row
    std::vector<WmPagePicture> pictures;
};
constexpr int8_t WmEveryRow = 99;

// Each picture has one fixed place in the world, and its entry holds that place minus the page's
// ViewOffset. Map030 lies at (800, 0): page (1, any) has offset (400, 0) and draws it at (400, 0),
// page (3, 1) has offset (1200, 300) and draws it at (-400, -300). A new entry must keep to this,
// or the names and markers drift off the picture.
const std::vector<WmPage>& WmPages() {
    static const std::vector<WmPage> pages = {
        {-1, WmEveryRow, {{"Map027", 0, 0}, {"Map031", 400, 0}}},
        {0, -1, {{"Map025", 0, 0}, {"Map031", 0, 300}}},
        {0, 0, {{"Map031", 0, 0}}},
        {0, 1, {{"Map031", 0, -300}, {"Map028", 0, 300}}},
        {1, WmEveryRow, {{"Map031", -400, 0}, {"Map030", 400, 0}}},
        {2, -2, {{"Map029", 0, 0}, {"Map026", 0, 300}}},
        {2, -1, {{"Map026", 0, 0}}},
        {2, 0, {{"Map030", 0, 0}}},
        {2, 1, {{"Map030", 0, -300}, {"Map032", 0, 300}}},
        {3, 0, {{"Map030", -400, 0}, {"Map024", 400, 0}}},
        {3, 1, {{"Map030", -400, -300}, {"Map032", -400, 300}, {"Map024", 400, -300}}},
    };
    return pages;
}

struct WmLabel {
    // A reference, not a copy: the string behind it has to live as long as the static label table.
    const std::string& text;  // GBK
    int16_t x, y;
    uint16_t colour;
};

constexpr uint16_t WmWhite = 0xFFFF, WmBlue = 0x001F, WmYellow = 0xFFE0, WmOrange = 0xFC00;

// Positions are world pixels before the view offset is taken off. Negative ones belong to the
// pages left of column 0 or above row 0: a name at (424, -300) appears at (424, 0) on page (0,
// -1), whose offset is (0, -300).
const std::vector<WmLabel>& WmLabels() {
    static const std::vector<WmLabel> labels = {
        {"高昌"_gbk, 34, 27, WmWhite},        {"计老人居"_gbk, 16, 129, WmWhite},   {"光明顶"_gbk, 8, 254, WmWhite},
        {"昆仑山"_gbk, 82, 282, WmWhite},     {"天鹰教"_gbk, 153, 270, WmWhite},    {"星宿海"_gbk, 80, 177, WmWhite},
        {"西夏"_gbk, 206, 91, WmWhite},       {"灵鹫宫"_gbk, 229, 24, WmWhite},     {"摩天崖"_gbk, 338, 122, WmWhite},
        {"蝴蝶谷"_gbk, 509, 133, WmWhite},    {"绿柳庄"_gbk, 691, 429, WmWhite},    {"青城"_gbk, 650, 340, WmWhite},
        {"雪山"_gbk, 525, 465, WmWhite},      {"大理"_gbk, 611, 754, WmWhite},      {"崆峒"_gbk, 795, 565, WmWhite},
        {"峨嵋"_gbk, 835, 435, WmWhite},      {"恒山"_gbk, 890, 185, WmWhite},      {"雁门关"_gbk, 1060, 60, WmWhite},
        {"少林寺"_gbk, 1501, 201, WmWhite},   {"武当"_gbk, 1322, 264, WmWhite},     {"华山"_gbk, 1137, 205, WmWhite},
        {"终南山"_gbk, 970, 355, WmWhite},    {"衡山"_gbk, 1160, 500, WmWhite},     {"血刀门"_gbk, 452, 404, WmWhite},
        {"京城"_gbk, 1542, 57, WmWhite},      {"丐帮"_gbk, 1304, 19, WmWhite},      {"破军城"_gbk, 463, 240, WmWhite},
        {"贪狼城"_gbk, 1038, 251, WmWhite},   {"天魁城"_gbk, 562, 362, WmWhite},    {"艮山城"_gbk, 1102, 469, WmWhite},
        {"巽风城"_gbk, 1535, 246, WmWhite},   {"燕子坞"_gbk, 1378, 451, WmWhite},   {"药王庄"_gbk, 1545, 419, WmWhite},
        {"宾缠"_gbk, 1372, 517, WmWhite},     {"扬州城"_gbk, 1463, 780, WmWhite},   {"百花村"_gbk, 618, 86, WmWhite},
        {"雁阳村"_gbk, 977, 76, WmWhite},     {"绿柳村"_gbk, 731, 454, WmWhite},    {"剑芫村"_gbk, 1033, 411, WmWhite},
        {"怀湘村"_gbk, 1370, 215, WmWhite},   {"天禄村"_gbk, 296, 255, WmWhite},    {"梅村"_gbk, 1472, 532, WmWhite},
        {"欣合村"_gbk, 1237, 701, WmWhite},   {"大理镇"_gbk, 600, 734, WmWhite},    {"京城小镇"_gbk, 1531, 122, WmWhite},
        {"西夏镇"_gbk, 103, 60, WmWhite},     {"扬州小镇"_gbk, 1505, 708, WmWhite}, {"沁扬村"_gbk, 1545, 333, WmWhite},
        {"码头"_gbk, 1623, 767, WmWhite},     {"黑木崖"_gbk, 410, 866, WmWhite},    {"五毒教"_gbk, 748, 800, WmWhite},
        {"毒龙洞"_gbk, 752, 850, WmWhite},    {"嵩山"_gbk, 1556, 174, WmWhite},     {"泰山"_gbk, 1448, 393, WmWhite},
        {"辽国"_gbk, 424, -300, WmWhite},     {"平一指居"_gbk, 866, 90, WmWhite},   {"青郎村"_gbk, 631, -35, WmWhite},
        {"回族市集"_gbk, -365, 42, WmWhite},  {"苗族市集"_gbk, 570, 854, WmWhite},  {"娱乐市集"_gbk, 1423, 802, WmWhite},
        {"莞香镇"_gbk, 1380, -190, WmBlue},   {"外国市集"_gbk, 1400, -532, WmBlue}, {"洋人行馆"_gbk, 1221, -451, WmBlue},
        {"大理洞"_gbk, 500, 552, WmYellow},   {"马洞"_gbk, 948, 42, WmYellow},      {"天禄洞"_gbk, 305, 278, WmYellow},
        {"丐帮洞"_gbk, 1308, 91, WmYellow},   {"大兴安岭"_gbk, 1506, -37, WmYellow}, {"扬州洞"_gbk, 1343, 729, WmYellow},
        {"梅庄洞"_gbk, 1306, 496, WmYellow},  {"逍遥洞"_gbk, 939, 466, WmYellow},   {"血刀洞"_gbk, 506, 253, WmYellow},
        {"云南洞"_gbk, 498, 760, WmYellow},   {"新疆洞"_gbk, -218, 38, WmYellow},   {"远古遗址"_gbk, -330, 55, WmYellow},
        {"西伯利亚洞"_gbk, 1497, -494, WmOrange},
    };
    return labels;
}

// The four cities drawn with a picture of their own.
constexpr UiPoint WmCities[4] = {{438, 240}, {1033, 231}, {557, 342}, {1097, 449}};

// A 12 x 12 marker cut from its picture.
constexpr UiRect WmMarkerRight{12, 0, 24, 12}, WmMarkerLeft{0, 0, 12, 12};

// The searched player's point shows for one minute after the answer.
constexpr uint32_t WmSearchShownMs = 59'999;

}  // namespace

// The own character's map, the scene's while the character is not on it yet.
int32_t WmOwnMap() {
    const auto* men = find<Tzor_ManManager>();
    // Map number 0 means the character is not placed yet. The scene's number stands in for it, and
    // 0 is returned when there is no scene either.
    if (const Tzor_Man* own = men ? men->OwnCharacter() : nullptr; own && own->mapNumber != 0) return own->mapNumber;
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

WorldMapPlace TVosk_MapForm::OwnPlace() {
    WorldMapPlace p;
    if (const auto* scene = find<Tzor_SceneCtrl>()) p.sceneKind = scene->sceneKind;
    p.map = WmOwnMap();
    const auto* men = find<Tzor_ManManager>();
    // Without the character manager the position stays (0, 0), and the vehicle is not looked at.
    if (!men) return p;
    if (const Tzor_Man* own = men->OwnCharacter()) {
        p.x = own->GetX();
        p.y = own->GetY();
    } else {
        p.x = men->ownX;
        p.y = men->ownY;
    }
    // Riding a carriage or ferry, the marker follows the vehicle.
    const auto* role = find<Tzor_Role>();
    const auto* carts = find<TDask_CartManager>();
    // Replaces the position only; the map number remains the one found above.
    if (role && role->carriageId != 0 && carts) {
        p.x = carts->riderX;
        p.y = carts->riderY;
    }
    return p;
}

TVosk_MapForm::TVosk_MapForm() {
    SetBounds(0, 0, 800, 600);
    UiPainter& paint = Painter();
    ownPicture = paint.FindPic("inf005");
    markPicture = paint.FindPic("inf006");
    searchPicture = paint.FindPic("fpoint");
    // The order is fixed by use: Update switches entries 2 and 3, the up and down arrows, by
    // index.
    arrows[0] = MakeHudButton<Tzor_Button>(this, 25, 270, 25, 25, "map011", [this] { PageLeftClick(); });
    arrows[1] = MakeHudButton<Tzor_Button>(this, 750, 270, 25, 25, "map012", [this] { PageRightClick(); });
    arrows[2] = MakeHudButton<Tzor_Button>(this, 750, 240, 25, 25, "map013", [this] { PageUpClick(); });
    arrows[3] = MakeHudButton<Tzor_Button>(this, 750, 300, 25, 25, "map014", [this] { PageDownClick(); });
}

// ---- paging ----

void TVosk_MapForm::PageLeftClick() {
    // At column 2 only row 0 leads left, because column 1 has a single page for all rows. The
    // return comes before pageFlag is set, so a refused click does not stop the view from
    // following the own map.
    if (pageColumn == 2 && (pageRow == -2 || pageRow == -1 || pageRow == 1)) return;
    pageFlag = true;
    if (pageColumn >= 2 && pageRow <= -2) pageRow = 0;
    if (pageColumn > -1) --pageColumn;
}

void TVosk_MapForm::PageRightClick() {
    // These pages have no neighbour on the right. As on the left, a refused click leaves the
    // follow flag alone.
    if ((pageColumn == 2 && pageRow == -2) || (pageColumn == 0 && pageRow == 1) || (pageColumn == 2 && pageRow == -1))
        return;
    pageFlag = true;
    if (pageColumn < Columns - 1) ++pageColumn;
    // The row survives a step to (3, 1), which has its own page, and any step into column 0.
    // Elsewhere it drops to 0: from (0, -1) the view goes to (1, 0), while from (2, 1) it goes to
    // (3, 1).
    if (!(pageColumn == 3 && pageRow == 1) && pageColumn != 0) pageRow = 0;
}

// Steps up first and then clamps by column: column 0 reaches row -1, column 2 reaches row -2, and
// the others stop at 0.
void TVosk_MapForm::PageUpClick() {
    pageFlag = true;
    --pageRow;
    if (pageColumn != 0 && pageColumn != 2 && pageRow < 0) pageRow = 0;
    if (pageColumn == 0 && pageRow < -1) pageRow = -1;
    if (pageColumn == 2 && pageRow < -2) pageRow = -2;
}

void TVosk_MapForm::PageDownClick() {
    pageFlag = true;
    // Row 1 is the lowest in every column.
    if (pageRow < Rows - 1) ++pageRow;
}

// Leaves pageFlag as it is, so Update calls this again on each drawn frame until an arrow is
// clicked.
void TVosk_MapForm::FollowOwnMap() {
    const WorldMapPlace p = OwnPlace();
    const worldmap::Page page = worldmap::FollowPage(p.sceneKind, p.map, {pageColumn, pageRow});
    pageColumn = page.column;
    pageRow = page.row;
}

UiPoint TVosk_MapForm::ViewOffset() const {
    // Where the row does not count, the page looks the same for every row and a leftover row must
    // not shift names and markers. Page (2, -1) gives (800, -300), while page (1, 1) gives (400,
    // 0).
    const bool rowCounts = pageColumn == 2 || pageColumn == 3 || (pageColumn == 0 && (pageRow == -1 || pageRow == 1));
    return {pageColumn * PageWidth, rowCounts ? pageRow * PageHeight : 0};
}

// ---- drawing ----

void TVosk_MapForm::DrawPages() {
    UiPainter& paint = Painter();
    for (const WmPage& page : WmPages()) {
        if (page.column != pageColumn || (page.row != WmEveryRow && page.row != pageRow)) continue;
        // The table already holds window coordinates, so no view offset is subtracted, unlike for
        // names and markers.
        for (const WmPagePicture& pic : page.pictures) paint.DrawPic(paint.FindPic(pic.name), pic.x, pic.y, false);
        return;
    }
}

void TVosk_MapForm::DrawLabels(int32_t ox, int32_t oy) {
    UiPainter& paint = Painter();
    for (const WmLabel& l : WmLabels()) {
        const int32_t x = l.x - ox, y = l.y - oy;
        // A name wraps at 100 pixels and takes at most two lines of 15: one wholly off the view draws nothing.
        if (x >= 800 || y >= 600 || x + 100 <= 0 || y + 30 <= 0) continue;
        paint.DrawText(0, x, y, 0, l.colour, 0, 100, 15, l.text, true);
    }
}

void TVosk_MapForm::DrawTrackedPoint(int32_t ox, int32_t oy) {
    // The scene keeps the last search's answer; its tick goes back to 0 once the point has expired.
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene || scene->searchTick == 0) return;
    // A difference of 59,999 still shows the point; 60,000 clears the tick, and later frames stop
    // at the test above.
    if (FrameTick - scene->searchTick > WmSearchShownMs) {
        scene->searchTick = 0;
        return;
    }
    if (FrameTick & 1) return;
    // No point is drawn when the searched position has no place on the world map. This marker uses
    // the left half of its picture, the other two kinds the right half.
    if (const auto p = worldmap::SearchedPlayerPoint(scene->searchMap, scene->searchX, scene->searchY))
        Painter().DrawPicRect(searchPicture, p->x - ox + 5, p->y - oy + 5, WmMarkerLeft, true);
}

void TVosk_MapForm::DrawOwnMarker(int32_t ox, int32_t oy) {
    const WorldMapPlace p = OwnPlace();
    if (const auto point = worldmap::OwnMarkerPoint(p.sceneKind, p.map, p.x, p.y))
        Painter().DrawPicRect(ownPicture, point->x - ox, point->y - oy, WmMarkerRight, true);
}

void TVosk_MapForm::DrawServerMarks(int32_t ox, int32_t oy) {
    // The second bound keeps the index inside the array even if markCount were larger than its
    // capacity.
    for (size_t i = 0; i < markCount && i < MarkCapacity; ++i) {
        const Mark& m = marks[i];
        if (const auto p = worldmap::ServerMarkPoint(m.scene, m.x, m.y))
            Painter().DrawPicRect(markPicture, p->x - ox, p->y - oy, WmMarkerRight, true);
    }
}

void TVosk_MapForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) {
        // Resetting both here makes the next opening follow the own map again and decide afresh
        // between world map and region map.
        pageFlag = false;
        viewState = 0;
        // While the world map is hidden the region map is too.
        if (auto* region = find<TBolk_MapForm>(); region && region->visible) manager.QueueHide(region);
        return;
    }
    const WorldMapPlace place = OwnPlace();
    // In battle nothing is drawn and no arrow is updated, though the window remains visible.
    if (place.sceneKind == 2) {
        pageFlag = false;
        return;
    }
    // The choice is made once per opening, since ShowCityMap leaves 1 or 2 behind. With 2 the
    // region map has taken over, so this window must neither draw nor claim the pointer.
    if (viewState == 0) ShowCityMap(place.sceneKind, place.map);
    if (viewState == 2) return;
    // Columns -1 and 1 have one page for all rows, so moving up or down would change nothing
    // there.
    const bool upDown = pageColumn != -1 && pageColumn != 1;
    arrows[2]->SetEnabled(upDown);
    arrows[3]->SetEnabled(upDown);
    // Has to come before DrawPages and ViewOffset, so that pictures, names and markers of one
    // frame use the same page.
    if (!pageFlag) FollowOwnMap();
    DrawPages();
    const UiPoint o = ViewOffset();
    DrawLabels(o.x, o.y);
    UiPainter& paint = Painter();
    const int32_t city = paint.FindPic("Map018");
    for (const UiPoint& c : WmCities) paint.DrawPic(city, c.x - o.x, c.y - o.y, true);
    // Flips between 0 and 1, so the markers are drawn on every second drawn frame and appear to
    // flash.
    blink ^= 1;
    if (blink == 1) {
        DrawTrackedPoint(o.x, o.y);
        DrawOwnMarker(o.x, o.y);
        DrawServerMarks(o.x, o.y);
    }
    // The window fills the whole 800 x 600 view, so it claims the pointer without a bounds test.
    // The arrows are updated after it.
    manager.SetUnderPointer(this);
    UpdateChildren(manager);
}
