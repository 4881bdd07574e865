// The bag window in a real window, tried as a new player would: the bag opens from its button on the
// right edge, a hat dragged onto the equipment is worn, a right-clicked pill is taken, and a Ctrl-clicked
// item goes into the chat line and out with Enter. Every point is taken from the windows' own layout at
// the moment the step runs, so the script follows the window wherever it is placed.
#include "xvfb_road.h"

#include <memory>

#include "base/gbk.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "itemwin/item_icons.h"
#include "itemwin/zor_itemform.h"
#include "player/zor_role.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

struct Point {
    int32_t x = 0, y = 0;
};

Point Centre(const Tzor_GrBasic& w) {
    const UiRect r = w.ScreenRect();
    return {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
}

Tzor_ItemForm* Bag() {
    auto* bag = find<Tzor_ItemForm>();
    return bag && bag->visible ? bag : nullptr;
}

// The bag cell showing the item on the bag's current page; null when none does.
Tzor_ItemImage* CellShowing(uint16_t item) {
    Tzor_ItemForm* bag = Bag();
    if (!bag) return nullptr;
    for (Tzor_ItemImage* cell : bag->bagCells)
        if (cell && cell->ReadSlot().item == item) return cell;
    return nullptr;
}

Tzor_EquipImage* EquipCell(int32_t slot) {
    Tzor_ItemForm* bag = Bag();
    if (!bag) return nullptr;
    for (Tzor_EquipImage* cell : bag->equipCells)
        if (cell && cell->id == slot) return cell;
    return nullptr;
}

int32_t Held(uint16_t item) {
    auto* role = find<Tzor_Role>();
    return role ? role->CountItemSlots(item) : -1;
}

struct XvfbItemWindow : XvfbRoad {
    // A click whose point is found when the step runs.
    void ClickAt(const std::string& what, std::function<Point()> where, uint8_t button = SDL_BUTTON_LEFT) {
        auto at = std::make_shared<Point>();
        Do(what + ": point", [at, where] {
            *at = where();
            PushMove(at->x, at->y);
        });
        Do(what + ": press", [at, button] { PushButton(true, at->x, at->y, button); });
        Do(what + ": release", [at, button] { PushButton(false, at->x, at->y, button); });
    }
    void DragBetween(const std::string& what, std::function<Point()> from, std::function<Point()> to) {
        auto a = std::make_shared<Point>(), b = std::make_shared<Point>();
        Do(what + ": point", [a, b, from, to] {
            *a = from();
            *b = to();
            PushMove(a->x, a->y);
        });
        Do(what + ": press", [a] { PushButton(true, a->x, a->y); });
        Do(what + ": carry", [a, b] { PushMove((a->x + b->x) / 2, (a->y + b->y) / 2); });
        Do(what + ": arrive", [b] { PushMove(b->x, b->y); });
        Do(what + ": drop", [b] { PushButton(false, b->x, b->y); });
    }
    void ShowPage(int32_t page) {
        ClickAt("bag page " + std::to_string(page),
                [page] { return Centre(*Bag()->tabs[static_cast<size_t>(page - 1)]); });
        Then("page " + std::to_string(page) + " shown", [page] { return Bag() && Bag()->CurrentPage() == page; });
    }
};

constexpr uint16_t Hat = 12001, Pill = 31001, Hoe = 45001;
constexpr int32_t HatSlot = 3;

TEST_F(XvfbItemWindow, BagButtonHatPillAndChatLink) {
    InGame();

    // The bag's button is the third of the column on the right edge.
    ClickAt("the bag button", [] { return Point{756 + 22, 122 + 30}; });
    Then("the bag shown", [] { return Bag() != nullptr; });

    // Page 1: the hat dragged onto its equipment cell is worn, and leaves the bag.
    ShowPage(1);
    Then("the hat in a cell", [] { return CellShowing(Hat) && EquipCell(HatSlot); });
    DragBetween("hat onto the equipment", [] { return Centre(*CellShowing(Hat)); },
                [] { return Centre(*EquipCell(HatSlot)); });
    Then("the hat worn", [] {
        return the<Tzor_Role>().equipment[HatSlot].item == Hat && Held(Hat) == 0 && !CellShowing(Hat);
    });

    // Page 3: a right click takes the pill; the server's answer uses it up and the cell empties.
    ShowPage(3);
    Then("the pill in a cell", [] { return CellShowing(Pill) != nullptr; });
    ClickAt("right click on the pill", [] { return Centre(*CellShowing(Pill)); }, SDL_BUTTON_RIGHT);
    Then("the pill taken", [] { return Held(Pill) == 0 && !CellShowing(Pill); });

    // The chat line: click into it, type, Ctrl-click the hoe, Enter sends it on the world channel.
    Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
    ClickAt("the chat line", [] { return Centre(*the<Tzor_ControlForm>().chatEditor); });
    Do("type", [] { PushText("look "); });
    Then("typed", [] {
        auto* line = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
        return line && line->Text() == "look ";
    });
    Do("ctrl down", [] { HoldKeys(KMOD_LCTRL); });
    ClickAt("ctrl-click the hoe", [] { return Centre(*CellShowing(Hoe)); });
    Do("ctrl up", [] { HoldKeys(KMOD_NONE); });
    Then("the link in the chat line", [] {
        auto* line = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
        return line && line->Text().size() > std::string("look ").size();
    });
    // The click on the bag took the keyboard from the chat line: a click gives it back.
    ClickAt("back into the chat line", [] { return Centre(*the<Tzor_ControlForm>().chatEditor); });
    auto before = std::make_shared<size_t>(0);
    Do("enter", [before] {
        *before = the<Tzor_NoteForm>().chatLines.size();
        PushKey(SDLK_RETURN);
    });
    Then("the sent line with its link", [before] {
        const auto& notes = the<Tzor_NoteForm>();
        return notes.chatLines.size() > *before && notes.chatLines.back().LinkCount() >= 1;
    });
    Do("the link names the hoe", [] {
        const auto& line = the<Tzor_NoteForm>().chatLines.back();
        EXPECT_NE(line.links[0].text.find("45001"), std::string::npos) << line.links[0].text;
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
