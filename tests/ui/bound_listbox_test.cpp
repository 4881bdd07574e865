// The window-bound lists: the recipe description once per line entered, the work list's repeated pick,
// the stock list's highlight without presses, and the box menu closing on any press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/bound_listbox.h"
#include "ui/ui_fixture.h"

namespace {

// Drives lists bound to a shown window with pointer frames and direct presses. A test makes one
// list of three lines and, where the list reports through callbacks, lets them append to a shared
// log whose order is then compared. The stock list is checked by its recorded drawing and its
// selection instead.
class BoundLists : public uitest::UiBench {
protected:
    void SetUp() override { window = ShownWindow(100, 100, 400, 400); }
    template <class L> L* Make() {
        auto* l = new L(window);
        l->SetAutoSize(false);
        l->SetRowHeight(18);
        l->SetBounds(0, 0, 300, 300);
        for (const char* t : {"first", "second", "third"}) l->AddLine(t);
        l->SetVisible(true);
        return l;
    }
    // A point on line i's text (row i), dx pixels into the list.
    UiPoint OnLine(int i, int dx) { return {100 + dx, 100 + 10 + 18 * i + 4}; }
    Tzor_Form* window = nullptr;
    std::vector<std::string> calls;
};

TEST_F(BoundLists, RecipeDescriptionOncePerLineEntered) {
    auto* recipes = Make<TVosk_ListBox3>();
    recipes->productOf = [](int32_t i) { return static_cast<uint16_t>(900 + i); };
    recipes->showProductInfo = [this](uint16_t p, uint8_t) { calls.push_back("show " + std::to_string(p)); };
    recipes->hideProductInfo = [this] { calls.push_back("hide"); };
    recipes->selectRecipe = [this](int32_t r, uint16_t p) { calls.push_back("pick " + std::to_string(r) + " " + std::to_string(p)); };
    int32_t chosen = -1;
    recipes->chosenRecipe = [&] { return chosen; };
    const UiPoint a = OnLine(0, 20), b = OnLine(1, 20);
    // Two frames on the first line show its product once. Moving straight to the second line shows
    // the next product with no hide between them; only leaving the lines hides it.
    for (UiPoint p : {a, a, b}) Frame(p.x, p.y);
    Frame(0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"show 900", "show 901", "hide"}));
    calls.clear();
    recipes->MouseDown(0, b.x, b.y);
    EXPECT_EQ(recipes->selected, 1);
    Frame(0, 0);
    // The log must gain a single pick over the press and both frames, the first with chosenRecipe
    // at -1 and the second at 1.
    chosen = 1;
    Frame(0, 0);
    // The pointer stays off the lines: nothing more is hidden, and the chosen recipe is picked once.
    EXPECT_EQ(calls, (std::vector<std::string>{"pick 1 901"}));
}

TEST_F(BoundLists, WorkListPicksUntilTheWindowMovesOn) {
    auto* work = Make<TVosk_ListBox5>();
    int32_t state = 5;
    work->stateValue = [&]() -> int32_t& { return state; };
    work->pickEntry = [this](int32_t e) { calls.push_back("pick " + std::to_string(e)); };
    const UiPoint p = OnLine(2, 10);
    work->MouseDown(0, p.x, p.y);
    // The press writes 0 through the reference from stateValue, which is why that callback must
    // not return a copy.
    EXPECT_EQ(state, 0);
    Frame(0, 0);
    Frame(0, 0);
    // The pick repeats while the state stays 0; a different value, set here from outside the list,
    // ends it.
    state = 2;
    Frame(0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"pick 2", "pick 2"}));
}

TEST_F(BoundLists, StockListsHighlightButTakeNoPresses) {
    auto* stock = Make<TVosk_ListBox6>();
    const UiPoint p = OnLine(1, 10);
    Frame(p.x, p.y);
    const auto drawn = painter.TextsOf("second");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].color, 0x07E0);
    // The highlighted list does not claim the pointer: the manager still names the window. Even a
    // press handed straight to the list leaves selected at -1.
    EXPECT_EQ(manager->UnderPointer(), window);
    stock->MouseDown(0, p.x, p.y);
    EXPECT_EQ(stock->selected, -1);
}

TEST_F(BoundLists, BoxMenuClosesOnAnyPress) {
    auto* menu = Make<TVosk_ListBox7>();
    menu->openBankItems = [this] { calls.push_back("bank"); };
    menu->takeStoredItems = [this] { calls.push_back("take"); };
    menu->closeMenu = [this] { calls.push_back("close"); };
    menu->MouseDown(0, 380, 380);
    const UiPoint take = OnLine(1, 5);
    menu->MouseDown(0, take.x, take.y);
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "take", "close"}));
}

}  // namespace
