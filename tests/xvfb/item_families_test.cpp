// The item families in a real window, tried as a new player would: the practice server hands out a pill,
// a learning-point book, a combine tool and a teleport scroll; each right-clicked in the bag sends its
// request and the bag follows the server's answer. Then a bodyguard's cargo with one use left wears out
// on the server's wear tick and the ticker says the escort failed.
#include "xvfb_road.h"

#include <memory>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "itemwin/item_icons.h"
#include "itemwin/zor_itemform.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_edit.h"

namespace {

struct IfPoint {
    int32_t x = 0, y = 0;
};

IfPoint IfCentre(const UiRect& r) { return {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2}; }

Tzor_ItemForm* IfBag() {
    auto* bag = find<Tzor_ItemForm>();
    return bag && bag->visible ? bag : nullptr;
}

Tzor_ItemImage* IfCell(uint16_t item) {
    Tzor_ItemForm* bag = IfBag();
    if (!bag) return nullptr;
    for (Tzor_ItemImage* cell : bag->bagCells)
        if (cell && cell->ReadSlot().item == item) return cell;
    return nullptr;
}

int32_t IfHeld(uint16_t item) {
    auto* role = find<Tzor_Role>();
    return role ? role->CountItemSlots(item) : -1;
}

bool IfTickerSays(const std::string& gbk) {
    const auto* notes = find<Tzor_NoteForm>();
    if (!notes) return false;
    for (const auto& n : notes->ticker.notices)
        if (n.text.find(gbk) != std::string::npos) return true;
    return false;
}

constexpr uint16_t IfPill = 28280, IfBook = 58265, IfTool = 45003, IfScroll = 48022, IfCargo = 47150;

struct XvfbItemFamilies : XvfbRoad {
    void ClickAt(const std::string& what, std::function<IfPoint()> where, uint8_t button = SDL_BUTTON_LEFT) {
        auto at = std::make_shared<IfPoint>();
        Do(what + ": point", [at, where] {
            *at = where();
            PushMove(at->x, at->y);
        });
        Do(what + ": press", [at, button] { PushButton(true, at->x, at->y, button); });
        Do(what + ": release", [at, button] { PushButton(false, at->x, at->y, button); });
    }
    void Say(const std::string& line) {
        Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
        ClickAt("the chat line for " + line, [] { return IfCentre(the<Tzor_ControlForm>().chatEditor->ScreenRect()); });
        Do("type " + line, [line] { PushText(line.c_str()); });
        Then("typed " + line, [line] {
            auto* editor = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
            return editor && editor->Text() == line;
        });
        Do("send " + line, [] { PushKey(SDLK_RETURN); });
    }
    void RightClick(const std::string& what, uint16_t item) {
        Then(what + " in a cell", [item] { return IfCell(item) != nullptr; });
        ClickAt("right click on " + what, [item] { return IfCentre(IfCell(item)->ScreenRect()); }, SDL_BUTTON_RIGHT);
    }
    void OpenBagOnPage3() {
        Then("the bag closed", [] { return IfBag() == nullptr; });
        ClickAt("the bag button", [] { return IfPoint{756 + 22, 122 + 30}; });
        Then("the bag shown", [] { return IfBag() != nullptr; });
        ClickAt("bag page 3", [] { return IfCentre(IfBag()->tabs[2]->ScreenRect()); });
        Then("page 3 shown", [] { return IfBag() && IfBag()->CurrentPage() == 3; });
    }
};

TEST_F(XvfbItemFamilies, APillABookAToolAndAScrollThenTheEscortWearsOut) {
    maxFrames = 5000;
    InGame(120);
    Say("/familygoods");
    Then("the four goods in the bag", [] {
        return IfHeld(IfPill) == 1 && IfHeld(IfBook) == 1 && IfHeld(IfTool) == 1 && IfHeld(IfScroll) == 1;
    });

    // The pill: a use request; the server's answer takes its last use and the cell empties.
    OpenBagOnPage3();
    RightClick("the pill", IfPill);
    Then("the pill taken", [] { return IfHeld(IfPill) == 0; });

    // The book: its question, OK, the use request; the answer takes it and the points come back at once.
    auto points = std::make_shared<int64_t>(0);
    OpenBagOnPage3();
    Do("learning points before", [points] { *points = the<Tzor_Role>().Attr(40); });
    RightClick("the book", IfBook);
    Then("the book's question", [] {
        auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible;
    });
    ClickAt("OK", [] { return IfCentre(the<Tzor_OKCancelForm>().okButton->ScreenRect()); });
    Then("the book used", [points] { return IfHeld(IfBook) == 0 && the<Tzor_Role>().Attr(40) == *points + 10000; });

    // The combine tool: its target request reaches the server and the slot is held for the pick.
    OpenBagOnPage3();
    RightClick("the tool", IfTool);
    Then("the tool's request read", [this] { return ServerLogged("combine tool 45003/0/10"); });
    ClickAt("a right click on the ground gives the pick up", [] { return IfPoint{400, 300}; }, SDL_BUTTON_RIGHT);
    Then("the pointer free", [] { return !the<Tzor_Cursor>().pickArmed; });

    // The escort: a bodyguard's cargo with one use left wears out on the next tick.
    Say("/escort");
    Then("the cargo in the bag", [] { return IfHeld(IfCargo) == 1; });
    auto pause = std::make_shared<int32_t>(300);  // chat lines sent too close together are held back
    Then("a pause between two chat lines", [pause] { return --*pause <= 0; });
    Say("/wear");
    Then("the cargo worn out", [] { return IfHeld(IfCargo) == 0; });
    Then("the escort's failure told", [] { return IfTickerSays("保镖失败！"_gbk); });
    Then("the scroll still held", [] { return IfHeld(IfScroll) == 1; });

    // The teleport scroll: the place question, a famous place typed, the teleport cast.
    OpenBagOnPage3();
    RightClick("the scroll", IfScroll);
    Then("the place question", [] {
        auto* input = find<TDask_TextInputForm>();
        return input && input->visible;
    });
    Do("type the place", [] { PushText(GbkToUtf8(FamousPlaceNames()[0]).c_str()); });
    Do("answer", [] { PushKey(SDLK_RETURN); });
    Then("the teleport cast read", [this] { return ServerLogged("teleport cast to map"); });

    EXPECT_EQ(Run(), 0);
    if (::testing::Test::HasFailure())
        for (const std::string& line : serverLog) std::fprintf(stderr, "server: %s\n", line.c_str());
}

}  // namespace
