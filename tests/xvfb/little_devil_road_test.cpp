// The little devil in a real window, as a player meets it: "/littledevil" brings the devil and three
// embryo foods; a right click on the devil in the bag asks for its name, and the name sent comes back
// with the devil's values. A second right click shows the devil's window with the foods of its stage;
// the hunger bar fills 84 of its 167 pixels at hunger 12, and a click on a food sends it, takes it from
// the bag and, with the server's hunger 18, widens the bar.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>

#include "account/zor_textinput.h"
#include "hud/zor_controlform.h"
#include "itemwin/item_icons.h"
#include "itemwin/kit_itemgrid.h"
#include "itemwin/zor_itemform.h"
#include "pets/windows/tb_devilform.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "ui/zor_edit.h"

namespace {

struct LdPoint {
    int32_t x = 0, y = 0;
};

LdPoint LdCentre(const UiRect& r) { return {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2}; }

Tzor_ItemForm* LdBag() {
    auto* bag = find<Tzor_ItemForm>();
    return bag && bag->visible ? bag : nullptr;
}

Tzor_ItemImage* LdCell(uint16_t item) {
    Tzor_ItemForm* bag = LdBag();
    if (!bag) return nullptr;
    for (Tzor_ItemImage* cell : bag->bagCells)
        if (cell && cell->ReadSlot().item == item) return cell;
    return nullptr;
}

int32_t LdHeld(uint16_t item) {
    auto* role = find<Tzor_Role>();
    return role ? role->CountItemSlots(item) : -1;
}

TB_DevilForm* LdDevil() {
    auto* w = find<TB_DevilForm>();
    return w && w->visible ? w : nullptr;
}

// Pixels of the hunger fill's bright colour in columns [from, to) of the bar, relative to its left edge.
int32_t LdBarPixels(const TB_DevilForm& w, int32_t from, int32_t to) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = w.top + 40; y < w.top + 62 && y < v.height; ++y)
        for (int32_t x = w.left + 110 + from; x < w.left + 110 + to && x < v.width; ++x) {
            const uint16_t c = v.Row(y)[x];
            n += (c >> 11) >= 30 && ((c >> 5) & 0x3F) >= 60 && (c & 0x1F) >= 30;
        }
    return n;
}

constexpr uint16_t LdDevilItem = 45030, LdFood = 46012;

struct LittleDevilRoad : XvfbRoad {
    void ClickAt(const std::string& what, std::function<LdPoint()> where, uint8_t button = SDL_BUTTON_LEFT) {
        auto at = std::make_shared<LdPoint>();
        Do(what + ": point", [at, where] {
            *at = where();
            PushMove(at->x, at->y);
        });
        Do(what + ": press", [at, button] { PushButton(true, at->x, at->y, button); });
        Do(what + ": release", [at, button] { PushButton(false, at->x, at->y, button); });
    }
    void Say(const std::string& line) {
        Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
        ClickAt("the chat line for " + line, [] { return LdCentre(the<Tzor_ControlForm>().chatEditor->ScreenRect()); });
        Do("type " + line, [line] { PushText(line.c_str()); });
        Then("typed " + line, [line] {
            auto* editor = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
            return editor && editor->Text() == line;
        });
        Do("send " + line, [] { PushKey(SDLK_RETURN); });
    }
    // The bag on its third page, opened with its button when it is closed.
    void BagOnPage3() {
        const auto open = std::make_shared<bool>(false);
        const LdPoint button{756 + 22, 122 + 30};
        Do("the bag's state", [open] { *open = LdBag() != nullptr; });
        Do("the bag button if closed: point", [open, button] {
            if (!*open) PushMove(button.x, button.y);
        });
        Do("the bag button if closed: press", [open, button] {
            if (!*open) PushButton(true, button.x, button.y);
        });
        Do("the bag button if closed: release", [open, button] {
            if (!*open) PushButton(false, button.x, button.y);
        });
        Then("the bag shown", [] { return LdBag() != nullptr; });
        ClickAt("bag page 3", [] { return LdCentre(LdBag()->tabs[2]->ScreenRect()); });
        Then("page 3 shown", [] { return LdBag() && LdBag()->CurrentPage() == 3; });
    }
    void RightClick(const std::string& what, uint16_t item) {
        Then(what + " in a cell", [item] { return LdCell(item) != nullptr; });
        ClickAt("right click on " + what, [item] { return LdCentre(LdCell(item)->ScreenRect()); }, SDL_BUTTON_RIGHT);
    }
};

TEST_F(LittleDevilRoad, TheDevilIsNamedFromTheBagThenFedInItsWindow) {
    maxFrames = 4000;
    InGame(120);
    Say("/littledevil");
    Then("the devil and its foods in the bag", [] { return LdHeld(LdDevilItem) == 1 && LdHeld(LdFood) == 3; });

    // The first use asks for a name; the window waits hidden for the devil's values.
    BagOnPage3();
    RightClick("the devil", LdDevilItem);
    Then("the name question", [] {
        auto* input = find<Tzor_TextInputForm>();
        return input && input->visible;
    });
    Do("type the name", [] { PushText("Gui"); });
    Do("answer", [] { PushKey(SDLK_RETURN); });
    Then("the server named the devil", [this] { return ServerLogged("little devil: named Gui"); });
    Then("the devil's values arrived", [] {
        const auto* w = find<TB_DevilForm>();
        return w && w->unnamed == 0 && w->name == "Gui" && w->hunger == 12 && w->maxHealth == 100;
    });

    // The second use shows the window with the embryo's foods.
    BagOnPage3();
    RightClick("the devil", LdDevilItem);
    Then("the devil's window", [] { return LdDevil() && LdDevil()->feed->Count() == 3; });
    Do("the bar at hunger 12", [] {
        const TB_DevilForm& w = *LdDevil();
        EXPECT_GT(LdBarPixels(w, 40, 80), 40 * 22 / 2) << "the fill shows inside its frame";
        EXPECT_EQ(LdBarPixels(w, 90, 120), 0) << "84 of 167 pixels";
    });
    ClickAt("the first food", [] {
        const UiPoint o = LdDevil()->feed->Origin();
        const UiRect& c = *LdDevil()->feed->Cell(0, 0);
        return LdPoint{o.x + c.left + c.right / 2, o.y + c.top + c.bottom / 2};
    });
    Then("the food reached the server", [this] { return ServerLogged("little devil: fed 46012, hunger 18"); });
    Then("hunger 18 and the food gone", [] {
        return LdDevil() && LdDevil()->hunger == 18 && LdHeld(LdFood) == 2 && LdDevil()->feed->Count() == 2;
    });
    Do("the wider bar", [] {
        EXPECT_GT(LdBarPixels(*LdDevil(), 90, 120), 30 * 22 / 2) << "125 of 167 pixels";
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
