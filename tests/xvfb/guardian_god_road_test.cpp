// The guardian god in a real window, as a player meets it: "/guardian" brings the first god's item and
// the two guardian records; a right click on the item in the bag opens the god's window, which draws its
// effect heads; its points button opens the point window, two presses on the first effect's plus and OK,
// confirmed, send the points, and the records the server sends back hold them.
#include "xvfb_road.h"

#include <memory>

#include "account/zor_dialogs.h"
#include "features/events/stage_events.h"
#include "hud/zor_controlform.h"
#include "itemwin/item_icons.h"
#include "itemwin/zor_itemform.h"
#include "pets/windows/rald_godangel.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "ui/zor_edit.h"

namespace {

// A screen position in pixels. GgChildAt returns (-1, -1) in it for "no such child".
struct GgPoint {
    int32_t x = 0, y = 0;
};

// Half the extent is added to the left or top edge, and an odd extent rounds down: edges 10 and 15
// give 12.
GgPoint GgCentre(const UiRect& r) { return {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2}; }

// Null while the bag is missing or hidden, so a waiting step can poll it before any step
// dereferences it.
Tzor_ItemForm* GgBag() {
    auto* bag = find<Tzor_ItemForm>();
    return bag && bag->visible ? bag : nullptr;
}

// The first cell holding the item. Null means either a closed bag or no match, so a click on the
// result needs a wait for it first.
Tzor_ItemImage* GgCell(uint16_t item) {
    Tzor_ItemForm* bag = GgBag();
    if (!bag) return nullptr;
    for (Tzor_ItemImage* cell : bag->bagCells)
        if (cell && cell->ReadSlot().item == item) return cell;
    return nullptr;
}

// Demands a visible window. Steps that need a window to be gone use find instead, since a hidden
// one would also give null here.
template <class Window> Window* GgShown() {
    auto* w = find<Window>();
    return w && w->visible ? w : nullptr;
}

// The centre of the child of `w` placed at (x, y) of its client area.
GgPoint GgChildAt(const Tzor_GrBasic& w, int32_t x, int32_t y) {
    // Only direct children are searched, and both offsets must match exactly. A button laid out
    // elsewhere gives (-1, -1), and the wait after the click then shows the failure.
    for (int32_t c = 0; c < w.ChildCount(); ++c)
        if (w.Child(c)->left == x && w.Child(c)->top == y) return GgCentre(w.Child(c)->ScreenRect());
    return {-1, -1};
}

// Counts exact matches of the 16-bit colour. The right and bottom edges are exclusive, and parts
// off the screen are clipped.
int32_t GgColourCount(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

// Reads the first event record. Without StageEvents it gives 0, so a wait for a nonzero value
// simply goes on.
uint8_t GgRecordByte(size_t at) {
    const auto* events = find<StageEvents>();
    return events ? events->EventRecords[0][at] : 0;
}

constexpr uint16_t GgGodItem = 37186;

struct GuardianGodRoad : XvfbRoad {
    // The place is looked up when the step runs, because the window may not exist while the test
    // is still listing its steps. Press and release reuse that one point.
    void ClickAt(const std::string& what, std::function<GgPoint()> where, uint8_t button = SDL_BUTTON_LEFT) {
        // Shared ownership keeps the point alive for the three steps, which run after this call
        // has returned.
        auto at = std::make_shared<GgPoint>();
        Do(what + ": point", [at, where] {
            *at = where();
            PushMove(at->x, at->y);
        });
        Do(what + ": press", [at, button] { PushButton(true, at->x, at->y, button); });
        Do(what + ": release", [at, button] { PushButton(false, at->x, at->y, button); });
    }
    void Say(const std::string& line) {
        Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
        ClickAt("the chat line for " + line, [] { return GgCentre(the<Tzor_ControlForm>().chatEditor->ScreenRect()); });
        Do("type " + line, [line] { PushText(line.c_str()); });
        // Return is pressed only once the editor holds the whole line, so a partly typed command
        // is not sent.
        Then("typed " + line, [line] {
            auto* editor = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
            return editor && editor->Text() == line;
        });
        Do("send " + line, [] { PushKey(SDLK_RETURN); });
    }
};

TEST_F(GuardianGodRoad, TheGodsItemOpensItsWindowAndPointsPlacedComeBackInItsRecord) {
    maxFrames = 4000;
    InGame(120);
    Say("/guardian");
    // Byte 10 of the record starts at 4 and matches the point window's free points later on.
    Then("the god's item and records", [] {
        auto* role = find<Tzor_Role>();
        return role && role->CountItemSlots(GgGodItem) == 1 && GgRecordByte(0) == 1 && GgRecordByte(10) == 4;
    });
    ClickAt("the bag button", [] { return GgPoint{756 + 22, 122 + 30}; });
    Then("the bag shown", [] { return GgBag() != nullptr; });
    // Tabs count from 0 but CurrentPage counts from 1, so tabs[2] is page 3.
    ClickAt("bag page 3", [] { return GgCentre(GgBag()->tabs[2]->ScreenRect()); });
    Then("the god's item in a cell", [] { return GgBag() && GgBag()->CurrentPage() == 3 && GgCell(GgGodItem); });
    ClickAt("right click on the god's item", [] { return GgCentre(GgCell(GgGodItem)->ScreenRect()); }, SDL_BUTTON_RIGHT);
    Then("the god's window", [] { return GgShown<TRald_God_Angel>() != nullptr; });
    Do("the effect heads drawn", [] {
        // "效果" and "影响" in the 24-pixel font, green, at fixed screen points.
        EXPECT_GT(GgColourCount(0x07E0, 483, 120, 483 + 48, 146), 20);
        // Each head has its own 48 by 26 rectangle, two 24-pixel characters wide, so one missing
        // head fails even if the other is drawn.
        EXPECT_GT(GgColourCount(0x07E0, 590, 120, 590 + 48, 146), 20);
    });
    ClickAt("the points button", [] { return GgChildAt(*GgShown<TRald_God_Angel>(), 332, 282); });
    Then("the point window", [] { return GgShown<TRald_God_Angel_Point>() != nullptr && !find<TRald_God_Angel>(); });
    ClickAt("plus on effect 1", [] { return GgChildAt(*GgShown<TRald_God_Angel_Point>(), 198, 98); });
    ClickAt("plus on effect 1 again", [] { return GgChildAt(*GgShown<TRald_God_Angel_Point>(), 198, 98); });
    // Two presses move two points: 4 free become 2, and added[0] goes from 0 to 2.
    Then("two points added", [] {
        auto* w = GgShown<TRald_God_Angel_Point>();
        return w && w->added[0] == 2 && w->freePoints == 2;
    });
    ClickAt("OK", [] { return GgChildAt(*GgShown<TRald_God_Angel_Point>(), 110, 277); });
    Then("the question", [] { return GgShown<Tzor_OKCancelForm>() != nullptr; });
    ClickAt("confirm", [] { return GgCentre(the<Tzor_OKCancelForm>().okButton->ScreenRect()); });
    // The log line carries the points added, 2 for the first effect, while the record's byte 2
    // below holds 7.
    Then("the server placed the points", [this] { return ServerLogged("guardian: points 2 0 0 0 0 0"); });
    Then("the record holds them", [] { return GgRecordByte(2) == 7 && GgRecordByte(10) == 2; });
    Then("the point window gone", [] { return find<TRald_God_Angel_Point>() == nullptr; });
    // The steps listed above are carried out here.
    EXPECT_EQ(Run(), 0);
}

}  // namespace
