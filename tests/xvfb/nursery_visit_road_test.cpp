// The nursery visit in a real window, as a player of the practice server reaches it: the midwife's call
// of the starting bag, right-clicked on bag page 3, lists the midwife's services; "育婴中心" lists the
// nursery's; "探视未成年小孩" asks the server for the children, whose answer opens the visit window, drawn
// with its ten blue labels and the first child's name in white.
#include "xvfb_road.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "account/dask_form.h"
#include "base/gbk.h"
#include "itemwin/item_icons.h"
#include "itemwin/zor_itemform.h"
#include "platform/surface.h"
#include "society/windows/dask_viewchild.h"

namespace {

constexpr uint16_t NvrMidwifeCall = 58414;

int32_t NvrColourCount(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

using NvrPoint = std::pair<int32_t, int32_t>;

NvrPoint NvrCentre(const UiRect& r) { return {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2}; }

Tzor_ItemForm* NvrBag() {
    auto* bag = find<Tzor_ItemForm>();
    return bag && bag->visible ? bag : nullptr;
}

Tzor_ItemImage* NvrCell(uint16_t item) {
    Tzor_ItemForm* bag = NvrBag();
    if (!bag) return nullptr;
    for (Tzor_ItemImage* cell : bag->bagCells)
        if (cell && cell->ReadSlot().item == item) return cell;
    return nullptr;
}

// The shared list window while it shows the list of that title.
TDask_Form* NvrList(const char* title) {
    auto* list = find<TDask_Form>();
    return list && list->visible && GbkToUtf8(list->title) == title ? list : nullptr;
}

struct XvfbNurseryVisit : XvfbRoad {
    // A click whose point is found when the pointer moves there: the press may close what was clicked,
    // so the release goes where the press went.
    void ClickFound(const std::string& what, std::function<NvrPoint()> where, uint8_t button = SDL_BUTTON_LEFT) {
        auto at = std::make_shared<NvrPoint>();
        Do(what + ": point", [at, where] {
            *at = where();
            PushMove(at->first, at->second);
        });
        Do(what + ": press", [at, button] { PushButton(true, at->first, at->second, button); });
        Do(what + ": release", [at, button] { PushButton(false, at->first, at->second, button); });
    }
};

TEST_F(XvfbNurseryVisit, TheMidwifesCallFromTheBagLeadsToTheNurseryVisit) {
    maxFrames = 4000;
    InGame(120);
    Click("the bag button", 756 + 22, 122 + 30);
    Then("the bag shown", [] { return NvrBag() != nullptr; });
    ClickLive("bag page 3", [] { return NvrCentre(NvrBag()->tabs[2]->ScreenRect()); });
    Then("the midwife's call in a cell", [] { return NvrBag() && NvrBag()->CurrentPage() == 3 && NvrCell(NvrMidwifeCall); });
    // The press uses the call and closes the bag.
    ClickFound("right click on the call", [] { return NvrCentre(NvrCell(NvrMidwifeCall)->ScreenRect()); }, SDL_BUTTON_RIGHT);
    Then("the midwife's services", [] { return NvrList("产婆功能") && NvrList("产婆功能")->LineCount() == 5; });
    ClickFound("育婴中心", [] { return NvrCentre(NvrList("产婆功能")->LineRect(1)); });
    Then("the nursery's services", [] { return NvrList("育婴中心") != nullptr; });
    ClickFound("探视未成年小孩", [] { return NvrCentre(NvrList("育婴中心")->LineRect(0)); });
    Then("the server asked for the children", [this] { return ServerLogged("visit list"); });
    Then("the visit window", [] {
        const auto* w = find<TDask_ViewChild>();
        return w && w->visible && !w->children.empty();
    });
    Do("the visit window drawn", [] {
        const TDask_ViewChild& w = the<TDask_ViewChild>();
        for (int32_t k = 0; k < 10; ++k)
            EXPECT_GT(NvrColourCount(0x001F, w.left + 234, w.top + 60 + 25 * k, w.left + 274, w.top + 76 + 25 * k), 15)
                << "label " << k;
        // The first child's name in white after "姓名:".
        EXPECT_GT(NvrColourCount(0xFFFF, w.left + 276, w.top + 60, w.left + 330, w.top + 76), 10);
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
