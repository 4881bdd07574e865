// The storage services in a real window against the practice server, beside a raw second player, tried
// as a new user would: the chat line asks for a strong box, the password is typed into the masked
// dialog; the store window's right press counts 300 herbs and the typed quantity stores them (255 and
// 45, the count being one byte); the list's right press and the password take them back, and a wrong
// password moves nothing. Then the escort agency's consignment window sends one herb to the second
// player, who lists and collects it. After each answer the bag, the money and the stored list equal the
// server's books; the server's log holds each request's exact bytes and never the password.
#include "xvfb_two_clients.h"

#include <algorithm>
#include <memory>

#include "account/dask_form.h"
#include "account/storage_lists.h"
#include "account/zor_dialogs.h"
#include "account/zor_talkform.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "devserver/practice_chat.h"
#include "devserver/practice_strongbox.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "trade/quen_escort.h"
#include "trade/windows/escort_agency.h"
#include "trade/windows/strong_box_window.h"
#include "hud/zor_controlform.h"
#include "platform/codepage.h"
#include "player/zor_role.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_edit.h"
#include "world/zor_manmanager.h"

namespace {

using roadpeer::Raw;

constexpr uint16_t StHerb = 45002;
constexpr char StPassword[] = "7788";

std::pair<int32_t, int32_t> StCentre(const UiRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
std::pair<int32_t, int32_t> StCentre(const Tzor_GrBasic& c) { return StCentre(c.ScreenRect()); }

int32_t StOwnId() { return the<Tzor_ManManager>().ownId; }
int32_t StHerbs() { return the<Tzor_Role>().CountItemSlots(StHerb); }

struct StorageTwoClients : XvfbTwoClients {
    void SetUp() override {
        XvfbTwoClients::SetUp();
        ThePracticeStrongBox() = PracticeStrongBox{};
    }
    void TearDown() override {
        ThePracticeStrongBox() = PracticeStrongBox{};
        XvfbRoad::TearDown();
    }
    static PracticeStrongBoxAccount& Box() { return ThePracticeStrongBox().Of(StOwnId()); }
    // The client's bag, money and stored list against the strong box's books.
    static bool BoxBooksHeld() {
        const PracticeStrongBoxAccount& a = Box();
        const auto bag = a.bag.find({StHerb, 0, 0});
        if (the<Tzor_Role>().Money() != a.money || StHerbs() != (bag == a.bag.end() ? 0 : bag->second)) return false;
        int32_t boxed = 0, listed = 0;
        for (const PracticeStrongBoxEntry& e : a.box) boxed += e.count;
        for (const auto& e : TheStorageLists().strongBox) listed += e.count;
        return TheStorageLists().strongBox.empty() || boxed == listed;
    }
    // A chat line typed and sent; the chat line's pace lets one through every two seconds.
    void Say(const std::string& line) {
        auto pace = std::make_shared<int32_t>(110);
        Then("the chat pace before " + line, [pace] { return --*pace <= 0; });
        ClickLive("the chat line for " + line, [] { return StCentre(*the<Tzor_ControlForm>().chatEditor); });
        Do("type " + line, [line] { PushText(line.c_str()); });
        Then("typed " + line, [line] {
            auto* edit = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
            return edit && edit->Text() == line;
        });
        Do("send " + line, [] { PushKey(SDLK_RETURN); });
    }
    // A number typed into the open number prompt and confirmed with Enter.
    void AnswerNumber(const std::string& what, const std::string& digits) {
        Then(what + ": the prompt", [] {
            auto* ask = find<Tzor_TextInputForm>();
            return ask && ask->visible && ask->numberMode;
        });
        Do(what + ": type", [digits] { PushText(digits.c_str()); });
        Then(what + ": typed", [digits] { return the<Tzor_TextInputForm>().editor->Text() == digits; });
        Do(what + ": enter", [] { PushKey(SDLK_RETURN); });
    }
    // The password typed into the masked dialog and confirmed with Enter.
    void TypePassword(const std::string& what, const std::string& password) {
        Then(what + ": the password dialog", [] {
            auto* d = find<Tmirv_ApplyStrongBox>();
            return d && d->visible;
        });
        ClickLive(what + ": the password editor", [] { return StCentre(*the<Tmirv_ApplyStrongBox>().edit); });
        Do(what + ": type", [password] { PushText(password.c_str()); });
        Then(what + ": typed", [password] { return the<Tmirv_ApplyStrongBox>().edit->Text() == password; });
        Do(what + ": enter", [] { PushKey(SDLK_RETURN); });
    }
    // A press with a button at a point found again at each step.
    void PressLive(const std::string& what, uint8_t button, std::function<std::pair<int32_t, int32_t>()> at) {
        Do(what + ": point", [at] {
            const auto [x, y] = at();
            PushMove(x, y);
        });
        Do(what + ": press", [at, button] {
            const auto [x, y] = at();
            PushButton(true, x, y, button);
        });
        Do(what + ": release", [at, button] {
            const auto [x, y] = at();
            PushButton(false, x, y, button);
        });
    }
    // The centre of the grid cell that shows the herbs.
    template <class Window> static std::pair<int32_t, int32_t> HerbCell() {
        for (const StorageGridCell* c : the<Window>().bag.cells)
            if (c->visible && c->Shown().item == StHerb) return StCentre(*c);
        return {0, 0};
    }
    template <class Window> static bool HerbCellShown() {
        auto* w = find<Window>();
        if (!w || !w->visible) return false;
        return std::any_of(w->bag.cells.begin(), w->bag.cells.end(),
                           [](const StorageGridCell* c) { return c->visible && c->Shown().item == StHerb; });
    }
    // The window's third bag tab (the page the herbs lie on), until the herbs show.
    template <class Window> void HerbPage(const std::string& what) {
        Then(what, [] {
            auto* w = find<Window>();
            return w && w->visible;
        });
        ClickLive(what + ": the third tab", [] { return StCentre(*the<Window>().bag.tabs[2]); });
        Then(what + " shows the herbs", [] { return HerbCellShown<Window>(); });
    }
    static std::pair<int32_t, int32_t> FirstListLine() { return StCentre(the<TDask_Form>().LineRect(0)); }
};

TEST_F(StorageTwoClients, StrongBoxStoreAndTakeBackThenAConsignmentTheOtherCollects) {
    maxFrames = 8000;
    InGame(30);
    auto units = std::make_shared<int32_t>(0);
    // The practice character's purse is far above what the messages' signed money can carry: both books
    // and the client start from a purse below it, with 300 herbs more in the bag.
    Do("the purse and the herbs", [units] {
        Tzor_Role& role = the<Tzor_Role>();
        for (int i = 0; i < 300; ++i) role.AddItem(StHerb, 0, 0, 0);
        *units = StHerbs();
        Box().bag[{StHerb, 0, 0}] = *units;
        role.StoreAttr(60, Box().money);
    });
    Then("the herbs in the bag", [units] { return *units >= 300 && BoxBooksHeld(); });

    // Rent the box: the money answer follows the rent.
    Say("#safeboxapply");
    TypePassword("rent", StPassword);
    Then("rented", [] { return the<Tmirv_HighLevelSkill>().hasStrongBox && the<Tzor_Role>().Money() == 2'000'000u && BoxBooksHeld(); });

    // Store: the right press counts the herbs, the fee comes back, 300 are typed and confirmed.
    Say("#safeboxstore");
    HerbPage<Tmirv_SaveStuffForm>("the store window");
    PressLive("the herbs, right button", SDL_BUTTON_RIGHT, [] { return HerbCell<Tmirv_SaveStuffForm>(); });
    AnswerNumber("how many to store", "300");
    Then("the fee question", [] {
        auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible;
    });
    ClickLive("the fee question: OK", [] { return StCentre(*the<Tzor_OKCancelForm>().okButton); });
    Then("stored", [units] { return StHerbs() == *units - 300 && BoxBooksHeld(); });
    // The button acts as it goes down, so the window is gone by the release: its place is kept.
    auto closeAt = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("the close button's place", [closeAt] {
        const auto& w = the<Tmirv_SaveStuffForm>();
        *closeAt = {w.left + 448, w.top + 73};
    });
    ClickLive("the store window's close button", [closeAt] { return *closeAt; });
    Then("the store window closed", [] { return !find<Tmirv_SaveStuffForm>(); });

    // The list; a wrong password with the left press takes nothing.
    Say("#safebox");
    Then("the list shows the herbs", [] {
        auto* list = find<TDask_Form>();
        return list && list->visible && list->LineCount() == 1 && TheStorageLists().strongBox.size() == 1 &&
               TheStorageLists().strongBox[0].count == 300;
    });
    ClickLive("one herb, left button", FirstListLine);
    TypePassword("a wrong password", "0000");
    Then("the wrong password refused", [this] { return ServerLogged("strong box withdrawal refused (password): "); });
    auto calm = std::make_shared<int32_t>(30);
    Then("nothing moved", [calm, units] { return --*calm <= 0 && StHerbs() == *units - 300 && BoxBooksHeld(); });

    // 255 then 45 with the right press and the password.
    PressLive("the herbs, right button", SDL_BUTTON_RIGHT, FirstListLine);
    AnswerNumber("how many to take", "255");
    TypePassword("take 255", StPassword);
    Then("255 back", [units] { return StHerbs() == *units - 45 && BoxBooksHeld(); });
    // The list closed with the dialog: asked for again, it shows the 45 left.
    Say("#safebox");
    Then("the list shows the rest", [] {
        auto* list = find<TDask_Form>();
        return list && list->visible && list->LineCount() == 1 && TheStorageLists().strongBox.size() == 1 &&
               TheStorageLists().strongBox[0].count == 45;
    });
    PressLive("the rest, right button", SDL_BUTTON_RIGHT, FirstListLine);
    AnswerNumber("how many to take", "45");
    TypePassword("take 45", StPassword);
    Then("all back", [units] { return StHerbs() == *units && BoxBooksHeld(); });

    // The consignment: the consignment books start from the client's bag and purse.
    Then("the list closed", [] {
        auto* list = find<TDask_Form>();
        if (list && list->visible) list->SetVisible(false);
        return true;
    });
    SecondLogsIn();
    Do("the consignment books", [this] {
        PracticeLedger& books = server->Shop().LedgerOf(StOwnId());
        books.money = the<Tzor_Role>().Money();
        books.bag.erase(std::remove_if(books.bag.begin(), books.bag.end(), [](const PracticeShopItem& i) { return i.item == StHerb; }),
                        books.bag.end());
        books.bag.insert(books.bag.end(), size_t(StHerbs()), PracticeShopItem{StHerb, 0, 0});
    });
    // The agency's consignment service opens the window, as its NPC does.
    Do("the escort agency's consignment", [] {
        escortvisit::Create(1);
        escortvisit::OpenConsignment();
    });
    HerbPage<TQuen_BodyGaurdItemForm>("the consignment window");
    // The press asks the fee and closes the window, so the cell's place is kept for the release.
    auto cellAt = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("the herb cell's place", [cellAt] { *cellAt = HerbCell<TQuen_BodyGaurdItemForm>(); });
    ClickLive("one herb", [cellAt] { return *cellAt; });
    Then("the fee question", [] {
        auto* talk = find<Tzor_TalkForm>();
        return talk && talk->visible && talk->hasAnswers;
    });
    ClickLive("yes", [] { return StCentre(the<Tzor_TalkForm>().AnswerRect(0)); });
    Then("the name prompt", [] {
        auto* ask = find<TDask_TextInputForm>();
        return ask && ask->visible;
    });
    Do("type the name", [this] { PushText(platform::GbkToUtf8(PracticeCharacterName(second.ownId)).c_str()); });
    Do("enter", [] { PushKey(SDLK_RETURN); });
    Then("the herb consigned", [this, units] {
        const PracticeLedger& books = server->Shop().LedgerOf(StOwnId());
        return StHerbs() == *units - 1 && the<Tzor_Role>().Money() == books.money && books.Count(StHerb) == StHerbs();
    });
    Then("the second player told", [this] { return !second.OfType(74).empty(); },
         [this] { second.link.QueueMessage(Raw({62})); });
    Then("the second player's list", [this] { return !second.OfType(73).empty(); },
         [this] { second.link.QueueMessage(Raw({63, 0, 1})); });
    Then("collected", [this] { return !second.OfType(75).empty() && server->Shop().LedgerOf(second.ownId).Count(StHerb) == 1; });
    EXPECT_EQ(Run(), 0);

    // The exact bytes of each request, the password only as its length.
    EXPECT_TRUE(ServerLogged("strong box rented: 99 24 04 <password 4 bytes>"));
    EXPECT_TRUE(ServerLogged("strong box store: 99 25 ca af 00 00 00 ff ca af 00 00 00 2d"));
    EXPECT_TRUE(ServerLogged("strong box withdrawal refused (password): 99 26 04 <password 4 bytes> ca af 00 00 00 01"));
    EXPECT_TRUE(ServerLogged("strong box withdrawal: 99 26 04 <password 4 bytes> ca af 00 00 00 ff"));
    EXPECT_TRUE(ServerLogged("strong box withdrawal: 99 26 04 <password 4 bytes> ca af 00 00 00 2d"));
    std::string consign = Raw({61});
    const std::string name = PracticeCharacterName(second.ownId);
    consign += char(name.size()) + name;
    bytes::PutU16(consign, StHerb);
    consign += Raw({0, 0, 0, 1});
    EXPECT_TRUE(ServerLogged("consignment: " + bytes::Hex(consign)));
    EXPECT_TRUE(ServerLogged("consignment list: 3e"));
    EXPECT_TRUE(ServerLogged("consignment take: 3f 00 01"));
    for (const std::string& line : serverLog) {
        EXPECT_EQ(line.find(StPassword), std::string::npos) << line;
        EXPECT_EQ(line.find("37 37 38 38"), std::string::npos) << line;
        EXPECT_EQ(line.find("30 30 30 30"), std::string::npos) << line;
    }
}

}  // namespace
