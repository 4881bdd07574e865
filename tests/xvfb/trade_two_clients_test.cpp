// The secure trade in a real window against the practice server, beside a raw second player, tried as a
// new user would. The system menu's button shows the menu with its pictures; its options entry opens the
// special settings, where the secure-trade switch is turned off and the trade command refuses, then on
// again. The trade command picks the second player on the map and the table opens on both sides; a
// sword and 300 go on the table from the window's own cells and money button, the partner puts a hat
// and 200; both confirm, the final question is answered OK and the goods change hands. A second trade is
// cancelled by the server: the hat put on the table comes back. The screen is checked where the
// windows must be, and screenshots of each stage land in xvfb-shots/.
#include "xvfb_two_clients.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "hud/chat_options.h"
#include "hud/zor_commandform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_optionsform.h"
#include "hud/zor_sysbutton.h"
#include "hud/zor_sysform.h"
#include "platform/png.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "trade/windows/quen_playertrade.h"
#include "ui/zor_cursor.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_mapobject.h"

namespace trade_road {
namespace {

using roadpeer::Raw;

constexpr uint16_t TrSword = 11001, TrHat = 12001;
constexpr int32_t TrPanelLeft = 150, TrPanelTop = 30;  // the command panel and the system menu

std::pair<int32_t, int32_t> TrCentre(const Tzor_GrBasic& c) {
    const UiRect r = c.ScreenRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
std::string TrId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}
const Tzor_Man* TrMan(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(id) : nullptr;
}

// The screen as the last frame left it, and how much of a rectangle differs between two such pictures.
struct TrScreen {
    std::vector<uint16_t> pixels;
    static TrScreen Now() {
        const platform::PixelView v = platform::BackSurface().View();
        TrScreen s;
        for (int32_t y = 0; y < v.height; ++y) s.pixels.insert(s.pixels.end(), v.Row(y), v.Row(y) + v.width);
        return s;
    }
    uint16_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * 800 + size_t(x)]; }
};
double TrChangedShare(const TrScreen& a, const TrScreen& b, UiRect r) {
    if (a.pixels.size() != 800u * 600u || b.pixels.size() != a.pixels.size()) return 0;
    size_t changed = 0, all = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x, ++all) changed += a.At(x, y) != b.At(x, y);
    return all ? double(changed) / double(all) : 0;
}
// Pixels of exactly that colour in the rectangle.
int32_t TrColoured(const TrScreen& s, UiRect r, uint16_t colour) {
    int32_t n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) n += s.At(x, y) == colour;
    return n;
}
// A notice on the message window's ticker (it stays there while it scrolls past).
bool TrNoticeShown(const std::string& text) {
    auto* notes = find<Tzor_NoteForm>();
    return notes && std::any_of(notes->notices.begin(), notes->notices.end(),
                                [&](const NoticeTicker::Notice& n) { return n.text == text; });
}
void TrSave(const std::string& name) {
    const platform::PixelView v = platform::BackSurface().View();
    std::filesystem::create_directories("xvfb-shots");
    platform::WritePng565(std::filesystem::path("xvfb-shots") / (name + ".png"), v.pixels, v.width, v.height, v.pitch);
}

// The trade window's rectangle on screen and its own number fields.
constexpr UiRect TrWindow{150, 30, 150 + TQuen_PlayerTradeItemForm::Width, 30 + TQuen_PlayerTradeItemForm::Height};
constexpr UiRect TrOwnMoneyText{150 + 305, 30 + 335, 150 + 395, 30 + 351};
constexpr UiRect TrSysMenu{150, 30, 150 + 523, 30 + 458};

struct TradeTwoClients : XvfbTwoClients {
    int32_t first = 0;
    std::shared_ptr<TrScreen> scene = std::make_shared<TrScreen>();
    std::shared_ptr<std::pair<int32_t, int32_t>> onSecond = std::make_shared<std::pair<int32_t, int32_t>>();

    // The system menu from the panel's system button, then its options entry.
    void OpenOptions(const std::string& what) {
        ClickLive(what + ": the system button", [] {
            const auto& p = Tzor_PanelSysButton::Places()[4];
            return std::pair<int32_t, int32_t>{p.left + p.width / 2, p.top + p.height / 2};
        });
        Then(what + ": the system menu", [] {
            auto* menu = find<Tzor_SysForm>();
            return menu && menu->visible;
        });
        // The menu draws its ground and its ten entries over the scene, not only its close box.
        Then(what + ": the system menu drawn", [this] { return TrChangedShare(*scene, TrScreen::Now(), TrSysMenu) > 0.8; });
        Do(what + ": the system menu's screenshot", [] { TrSave("trade_system_menu"); });
        ClickLive(what + ": the options entry", [] {
            return std::pair<int32_t, int32_t>{TrPanelLeft + 282 + 70, TrPanelTop + 103 + 57 * 3 + 15};
        });
        Then(what + ": the options window", [] {
            auto* options = find<Tzor_SpecialForm>();
            return options && options->visible;
        });
    }
    // Switch 8 of the options window to `on` by a click on its caption, then OK.
    void SetSecureTrade(const std::string& what, bool on) {
        OpenOptions(what);
        ClickLive(what + ": the secure-trade switch", [] {
            const UiRect r = the<Tzor_SpecialForm>().HitBox(8);
            return std::pair<int32_t, int32_t>{r.left + 4, (r.top + r.bottom) / 2};
        });
        Then(what + ": the switch shows " + (on ? "on" : "off"), [on] { return the<Tzor_SpecialForm>().sw[8] == (on ? 1 : 0); });
        Do(what + ": the options window's screenshot", [on] { TrSave(on ? "trade_options_switch_on" : "trade_options_switch_off"); });
        ClickLive(what + ": OK", [] { return TrCentre(*the<Tzor_SpecialForm>().okButton); });
        Then(what + ": stored", [on] { return TheChatOptions().Option(ChatOptions::SecureTrade, 9) == (on ? 1 : 0); });
    }
    // The command panel's system tab and its trade command; the pointer then waits for a player.
    void TradeCommand(const std::string& what) {
        Do(what + ": ctrl down", [] { HoldKeys(KMOD_LCTRL); });
        Do(what + ": the command panel", [] {
            if (auto* panel = find<Tzor_CommandForm>(); !panel || !panel->visible) PushKey(SDLK_4);
        });
        Then(what + ": the panel shown", [] {
            auto* panel = find<Tzor_CommandForm>();
            return panel && panel->visible;
        });
        Do(what + ": ctrl up", [] { HoldKeys(KMOD_NONE); });
        Click(what + ": the system tab", TrPanelLeft + 33 + 50 * 6 + 20, TrPanelTop + 153 + 10);
        Then(what + ": the system tab shown", [] { return the<Tzor_CommandForm>().currentTab == 6; });
        // 8004 is the fifth command of the system tab: row 0, column 4.
        Click(what + ": the trade command", TrPanelLeft + 85 + 40 * 4 + 18, TrPanelTop + 177 + 18);
    }
    // The pointer goes over the second player's figure and clicks once the scene reports it under it.
    void ClickSecondPlayer(const std::string& what) {
        auto probe = std::make_shared<int32_t>(0);
        Then(what + ": point", [this, probe] {
            auto* windows = find<Tzor_MenuHandler>();
            const auto* object = windows ? dynamic_cast<const Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
            if (*probe > 0 && object && object->kind == Tzor_MapObject::Kind::Character && object->characterId == second.ownId)
                return true;
            const Tzor_Man* man = TrMan(second.ownId);
            const auto* map = find<Tzor_MapCtrl>();
            if (!man || !map) return false;
            const int32_t dy = -80 + (*probe)++ % 28 * 4;
            *onSecond = {man->x - map->viewX, man->y - map->viewY + dy};
            PushMove(onSecond->first, onSecond->second);
            return false;
        });
        Do(what + ": press", [this] { PushButton(true, onSecond->first, onSecond->second); });
        Do(what + ": release", [this] { PushButton(false, onSecond->first, onSecond->second); });
    }
    // A command hides the panel as it runs: its close box is pressed only while the panel is still up, as
    // a press where the box stood would walk the own character there.
    void ClosePanel(const std::string& what) {
        constexpr int32_t x = TrPanelLeft + 432 + 8, y = TrPanelTop + 70 + 8;
        auto up = std::make_shared<bool>(false);
        Do(what + ": close the panel: point", [up] {
            *up = the<Tzor_CommandForm>().visible;
            if (*up) PushMove(x, y);
        });
        Do(what + ": close the panel: press", [up] {
            if (*up) PushButton(true, x, y);
        });
        Do(what + ": close the panel: release", [up] {
            if (*up) PushButton(false, x, y);
        });
        Then(what + ": the panel closed", [] { return !the<Tzor_CommandForm>().visible; });
    }
    // An item's cell in the trade window's bag grid, after a click on its page's tab.
    void Offer(const std::string& what, uint16_t item) {
        ClickLive(what + ": the item's tab", [item] {
            const int32_t page = the<Tzor_Role>().PageOfItem(item);
            return TrCentre(*the<TQuen_PlayerTradeItemForm>().bag.tabs[size_t(page - 1)]);
        });
        Then(what + ": the item shown", [item] { return ItemCell(item) != nullptr; });
        // The press takes the item off its cell: the release goes where the press went.
        auto at = std::make_shared<std::pair<int32_t, int32_t>>();
        Do(what + ": the item: point", [at, item] {
            *at = TrCentre(*ItemCell(item));
            PushMove(at->first, at->second);
        });
        Do(what + ": the item: press", [at] { PushButton(true, at->first, at->second); });
        Do(what + ": the item: release", [at] { PushButton(false, at->first, at->second); });
    }
    static const StorageGridCell* ItemCell(uint16_t item) {
        auto* w = find<TQuen_PlayerTradeItemForm>();
        if (!w || !w->visible) return nullptr;
        for (const StorageGridCell* c : w->bag.cells)
            if (c->visible && c->Shown().item == item) return c;
        return nullptr;
    }
    void AnswerNumber(const std::string& what, const std::string& digits) {
        Then(what + ": the prompt", [] {
            auto* ask = find<Tzor_TextInputForm>();
            return ask && ask->visible && ask->numberMode;
        });
        Do(what + ": type", [digits] { PushText(digits.c_str()); });
        Then(what + ": typed", [digits] { return the<Tzor_TextInputForm>().editor->Text() == digits; });
        Do(what + ": enter", [] { PushKey(SDLK_RETURN); });
    }
};

TEST_F(TradeTwoClients, TheSwitchTheCommandAndATradeToTheEndThenOneTheServerCancels) {
    maxFrames = 12000;
    InGame(30);
    SecondLogsIn();
    auto before = std::make_shared<std::array<int64_t, 3>>();  // swords, hats, money
    Do("the first player's id", [this] { first = the<Tzor_ManManager>().ownId; });
    // Both stand on the same spot at first: the first player walks aside (west: the door into the hall
    // lies east of the start), far enough that the second player stands clear of the command panel and
    // the trade window, so the pointer can pick it while the panel is up. The walk goes a little north
    // of the start's row: on that row the master NPC stands 200 pixels west, and walking into an NPC
    // fires its events, whose teaching stops the walk there.
    Click("walk aside", 400 - 300, 300 - 60);
    auto still = std::make_shared<std::pair<int32_t, int32_t>>(0, 0);
    Then("the walk ended aside", [this, still] {
        const Tzor_Man* own = TrMan(first);
        const Tzor_Man* other = TrMan(second.ownId);
        if (!own || !other || std::abs(own->x - other->x) < 280) return false;
        if (own->x != still->first) still->second = 0;
        still->first = own->x;
        return ++still->second > 10;
    });
    Do("the scene without windows", [this] { *scene = TrScreen::Now(); });

    // A new character has the switch on; turned off in the options, the trade command refuses.
    Then("the switch on for a new character", [] { return TheChatOptions().Option(ChatOptions::SecureTrade, 9) == 1; });
    SetSecureTrade("switch off", false);
    TradeCommand("refused");
    Then("the command refused", [] { return TrNoticeShown("请先打开安全交易开关"_gbk); });
    Then("no player is asked for", [] { return !the<Tzor_Cursor>().pickArmed; });
    ClosePanel("after the refusal");
    SetSecureTrade("switch on", true);

    // The trade command and the partner picked on the map: the table opens on both sides.
    Do("the holdings before", [before] {
        const Tzor_Role& role = the<Tzor_Role>();
        *before = {role.CountItemSlots(TrSword), role.CountItemSlots(TrHat), int64_t(role.Money())};
    });
    TradeCommand("ask");
    Then("the pointer waits for a player", [] { return the<Tzor_Cursor>().pickArmed; });
    auto panelUp = std::make_shared<TrScreen>();
    Do("the screen with the panel", [panelUp] { *panelUp = TrScreen::Now(); });
    ClickSecondPlayer("the second player");
    Then("the trade window opens", [] {
        auto* w = find<TQuen_PlayerTradeItemForm>();
        return w && w->visible;
    });
    Then("the second player's table opened", [this] { return !second.OfType(31).empty(); });
    Then("the trade window is drawn over the panel", [panelUp] { return TrChangedShare(*panelUp, TrScreen::Now(), TrWindow) > 0.5; });

    // A sword and 300 from the window's own cells and button; the partner's hat and 200.
    Offer("offer", TrSword);
    Then("the sword on the table", [] { return the<TQuen_PlayerTradeHandle>().OwnOfferCount == 1; });
    ClickLive("the money button", [] { return TrCentre(*the<TQuen_PlayerTradeItemForm>().moneyButtons[0]); });
    AnswerNumber("the money", "300");
    Then("300 on the table", [] { return the<TQuen_PlayerTradeHandle>().OwnMoney == 300; });
    Do("the partner's hat and 200", [this] {
        std::string hat = Raw({28, 1, 3, 1});
        bytes::PutU16(hat, 4);
        bytes::PutU16(hat, TrHat);
        bytes::PutU16(hat, 0);
        second.link.QueueMessage(hat + Raw({50, 1}));
        second.link.QueueMessage(Raw({28, 1, 4}) + TrId(200));
    });
    Then("the partner's goods shown", [] {
        const auto& t = the<TQuen_PlayerTradeHandle>();
        return t.PartnerOfferCount == 1 && t.PartnerMoney == 200;
    });
    auto red = std::make_shared<int32_t>(0);
    Then("the own money drawn in red", [red] { return (*red = TrColoured(TrScreen::Now(), TrOwnMoneyText, 0xF800)) > 10; });
    Do("the table's screenshot", [] { TrSave("trade_table_offers"); });

    // Both confirm; the final question answered OK on both sides completes the trade.
    ClickLive("confirm", [] { return TrCentre(*the<TQuen_PlayerTradeItemForm>().confirmButton); });
    Then("the server read the confirmation", [this] { return ServerLogged("trade request 1c 01 02 01"); });
    Do("the partner confirms", [this] { second.link.QueueMessage(Raw({28, 1, 2, 1})); });
    Then("the final question", [] {
        auto* d = find<Tzor_OKCancelForm>();
        return d && d->visible && d->requestId == TQuen_PlayerTradeHandle::CompleteQuestionId;
    });
    Do("the question's screenshot", [] { TrSave("trade_final_question"); });
    ClickLive("OK", [] { return TrCentre(*the<Tzor_OKCancelForm>().okButton); });
    Then("the server read the acceptance", [this] { return ServerLogged("trade request 1c 01 02 03"); });
    Do("the partner accepts", [this] { second.link.QueueMessage(Raw({28, 1, 2, 3})); });
    Then("the trade is done", [] { return find<TQuen_PlayerTradeHandle>() == nullptr; });
    Then("both bags changed", [this, before] {
        const Tzor_Role& role = the<Tzor_Role>();
        return role.CountItemSlots(TrSword) == (*before)[0] - 1 && role.CountItemSlots(TrHat) == (*before)[1] + 1 &&
               int64_t(role.Money()) == (*before)[2] - 300 + 200 && !second.OfType(34).empty();
    });
    ClosePanel("after the trade");
    Then("the trade window gone from the screen", [this] { return TrChangedShare(*scene, TrScreen::Now(), TrWindow) < 0.3; });
    Do("the scene's screenshot after the trade", [] { TrSave("trade_done"); });

    // A trade the server cancels: the partner's script makes the server answer the next offer with its
    // own cancellation, and the hat on the table comes back (the only sword went in the first trade).
    Do("the holdings before the second trade", [before] {
        const Tzor_Role& role = the<Tzor_Role>();
        *before = {role.CountItemSlots(TrSword), role.CountItemSlots(TrHat), int64_t(role.Money())};
    });
    TradeCommand("ask again");
    Then("the pointer waits again", [] { return the<Tzor_Cursor>().pickArmed; });
    ClickSecondPlayer("the second player again");
    Then("the trade window opens again", [] {
        auto* w = find<TQuen_PlayerTradeItemForm>();
        return w && w->visible;
    });
    Offer("offer again", TrHat);
    Then("the hat on the table", [] { return the<TQuen_PlayerTradeHandle>().OwnOfferCount == 1; });
    Do("the partner scripts the server's refusal", [this] { second.link.QueueMessage(Raw({2, 1, 0}, "/traderefuse")); });
    Then("the server took the script", [this] { return ServerLogged("trade script"); });
    ClickLive("the money button again", [] { return TrCentre(*the<TQuen_PlayerTradeItemForm>().moneyButtons[0]); });
    AnswerNumber("money again", "100");
    Then("the server cancelled the trade", [] { return find<TQuen_PlayerTradeHandle>() == nullptr; });
    Then("the hat came back", [before] {
        const Tzor_Role& role = the<Tzor_Role>();
        return role.CountItemSlots(TrHat) == (*before)[1] && int64_t(role.Money()) == (*before)[2];
    });
    ClosePanel("after the cancellation");
    Then("the window gone after the cancellation", [this] { return TrChangedShare(*scene, TrScreen::Now(), TrWindow) < 0.3; });
    Do("the screenshot after the cancellation", [] { TrSave("trade_server_cancelled"); });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ServerLogged("refused by the script"));
    ASSERT_FALSE(second.OfType(35).empty());
    EXPECT_EQ(second.OfType(35).back(), Raw({2}) + TrId(first));
}

}  // namespace
}  // namespace trade_road
