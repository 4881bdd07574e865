// The portable stall as a stall keeper of the practice server reaches it, in a real window: the stall item
// of the starting bag, right-clicked on bag page 3, opens the stall's stock window, drawn with its red
// money line and its action labels; a left click on the sword in the window's bag grid puts one sword
// into the stall, and the server's answer brings the line into the stall list.
#include "xvfb_road.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "base/bytes.h"
#include "crafts/windows/stall_forms.h"
#include "itemwin/dask_grid.h"
#include "itemwin/item_icons.h"
#include "itemwin/zor_itemform.h"
#include "platform/png.h"
#include "platform/surface.h"

namespace {

constexpr uint16_t SbrPortableStall = 37148;
constexpr uint16_t SbrSword = 11001;

using SbrPoint = std::pair<int32_t, int32_t>;

SbrPoint SbrCentre(const UiRect& r) { return {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2}; }

template <class Counted> int32_t SbrPixels(int32_t left, int32_t top, int32_t right, int32_t bottom, Counted counted) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += counted(v.Row(y)[x]);
    return n;
}

void SbrSave(const std::string& name) {
    const platform::PixelView v = platform::BackSurface().View();
    std::filesystem::create_directories("xvfb-shots");
    platform::WritePng565(std::filesystem::path("xvfb-shots") / (name + ".png"), v.pixels, v.width, v.height, v.pitch);
}

Tzor_ItemForm* SbrBag() {
    auto* bag = find<Tzor_ItemForm>();
    return bag && bag->visible ? bag : nullptr;
}

Tzor_ItemImage* SbrBagCell(uint16_t item) {
    Tzor_ItemForm* bag = SbrBag();
    if (!bag) return nullptr;
    for (Tzor_ItemImage* cell : bag->bagCells)
        if (cell && cell->ReadSlot().item == item) return cell;
    return nullptr;
}

TK_StallInOutItemForm* SbrStock() {
    auto* w = find<TK_StallInOutItemForm>();
    return w && w->visible ? w : nullptr;
}

// The stock window's bag-grid cell that shows the item, on the grid's current tab.
TDask_GridImage* SbrGridCell(uint16_t item) {
    TK_StallInOutItemForm* w = SbrStock();
    if (!w || !w->grid) return nullptr;
    TDask_Grid& g = *w->grid;
    for (auto& column : g.CellImages)
        for (TDask_GridImage* image : column) {
            if (!image) continue;
            const TDask_Grid::GridCell* c = g.CellAt(g.CurrentTab(), g.IndexOfImage(*image));
            if (c && c->Item == item) return image;
        }
    return nullptr;
}

struct StallBagRoad : XvfbRoad {
    // A click whose point is found when the pointer moves there: the press may close what was clicked,
    // so the release goes where the press went.
    void ClickFound(const std::string& what, std::function<SbrPoint()> where, uint8_t button = SDL_BUTTON_LEFT) {
        auto at = std::make_shared<SbrPoint>();
        Do(what + ": point", [at, where] {
            *at = where();
            PushMove(at->first, at->second);
        });
        Do(what + ": press", [at, button] { PushButton(true, at->first, at->second, button); });
        Do(what + ": release", [at, button] { PushButton(false, at->first, at->second, button); });
    }
};

TEST_F(StallBagRoad, TheStallItemOfTheBagOpensTheStockWindowAndASwordGoesIn) {
    maxFrames = 4000;
    InGame(120);
    Click("the bag button", 756 + 22, 122 + 30);
    Then("the bag shown", [] { return SbrBag() != nullptr; }, [] { SbrSave("stall_bag_first_page"); });
    ClickLive("bag page 3", [] { return SbrCentre(SbrBag()->tabs[2]->ScreenRect()); });
    Then("the stall item in a cell", [] { return SbrBag() && SbrBag()->CurrentPage() == 3 && SbrBagCell(SbrPortableStall); });
    ClickFound("right click on the stall item", [] { return SbrCentre(SbrBagCell(SbrPortableStall)->ScreenRect()); },
               SDL_BUTTON_RIGHT);
    Then("the stock window", [] { return SbrStock() != nullptr && SbrGridCell(SbrSword) != nullptr; });
    Then("the stock window drawn", [] {
        const TK_StallInOutItemForm& w = *SbrStock();
        // "摊位内金额:" in red at (130, 350); the first action label "设定价格" at (30, 300) in colour 31.
        return SbrPixels(w.left + 130, w.top + 350, w.left + 240, w.top + 366, [](uint16_t p) { return p == 0xF800; }) > 30 &&
               SbrPixels(w.left + 30, w.top + 300, w.left + 94, w.top + 316, [](uint16_t p) { return p == 31; }) > 30;
    }, [] { SbrSave("stall_bag_stock_window"); });
    ClickFound("the sword in the stock window's bag", [] { return SbrCentre(SbrGridCell(SbrSword)->ScreenRect()); });
    Then("the sword's line in the stall list", [] {
        const TK_StallInOutItemForm* w = SbrStock();
        return w && w->copies.size() == 1 && w->copies[0].item == SbrSword && w->copies[0].count == 1;
    }, [] { SbrSave("stall_bag_sword_stocked"); });
    EXPECT_EQ(Run("testerstall"), 0);
    std::string put{char(0xA0), char(41)};
    bytes::PutU16(put, SbrSword);
    bytes::PutU16(put, 0);
    bytes::PutU8(put, 50);
    bytes::PutU16(put, 1);
    EXPECT_TRUE(ServerLogged("stall request " + bytes::Hex(put)));
}

}  // namespace
