// The carriage station of the start map and the horse stable in a real window against the practice
// server, as a player meets them: the ticket seller's window sells a ticket through its three lists (the
// bag and the money follow the server's answer), the timetable keeper's window shows a departure, and
// the stable listed on "/stable" gives out a horse for its fee.
#include "xvfb_road.h"

#include "base/gbk.h"
#include "sea/transport/cart_schedule.h"
#include "sea/transport/cart_ticket.h"
#include "hud/zor_controlform.h"
#include "pets/windows/zor_horseform.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "world/zor_followers.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

struct CartStationRoad : XvfbRoad {
    static std::pair<int32_t, int32_t> Centre(const Tzor_GrBasic& c) {
        const UiRect r = c.ScreenRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static TDask_CartTicket* Ticket() { return find<TDask_CartTicket>(); }
    static TDask_CartSchedule* Schedule() { return find<TDask_CartSchedule>(); }
    static bool HoldsTicket(uint16_t item) {
        const auto* role = find<Tzor_Role>();
        if (!role) return false;
        const BagPage& page = role->Page(3);
        for (int32_t i = 0; i < page.length && i < BagPage::Slots; ++i)
            if (page.slots[static_cast<size_t>(i)].item == item) return true;
        return false;
    }
    // The row of a pop-up list 20 pixels apart from y 10, a little right of its text.
    static std::pair<int32_t, int32_t> PopRow(const Tzor_GrBasic& pop, int32_t row) {
        return {pop.left + 40, pop.top + 10 + 20 * row + 8};
    }
};

TEST_F(CartStationRoad, ATicketIsBoughtTheTimetableShownAndAHorseCollected) {
    maxFrames = 6000;
    InGame(120);  // the chat line's pace: a line goes at most every two seconds
    Then("the ticket seller on the map", [] {
        const Tzor_NPC* n = NpcNamed("马车售票员"_gbk);
        return n && n->FShown;
    });
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    auto money = std::make_shared<uint32_t>(0);
    Do("the money before", [money] { *money = the<Tzor_Role>().Money(); });
    ClickLive("the ticket seller", [] { return NpcLabel("马车售票员"_gbk); });
    Then("the ticket window", [] { return Ticket() && Ticket()->visible; });
    ClickLive("the line list", [] { return std::pair{Ticket()->left + 215, Ticket()->top + 160}; });
    Then("the lines shown", [] { return Ticket()->linePop->visible; });
    ClickLive("the up line", [] { return PopRow(*Ticket()->linePop, 0); });
    Then("three stops ahead offered", [] { return Ticket()->destinations.size() == 9; });
    ClickLive("the destination list", [] { return std::pair{Ticket()->left + 433, Ticket()->top + 160}; });
    Then("the destinations shown", [] { return Ticket()->destinationPop->visible; });
    ClickLive("the third stop", [] { return PopRow(*Ticket()->destinationPop, 2); });
    ClickLive("the kind list", [] { return std::pair{Ticket()->left + 646, Ticket()->top + 160}; });
    Then("the kinds shown", [] { return Ticket()->kindPop->visible; });
    ClickLive("the single ticket", [] { return PopRow(*Ticket()->kindPop, 0); });
    Then("the price shown", [] { return Ticket()->price == 60; });
    auto buy = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("the buy button's place", [buy] { *buy = Centre(*Ticket()->buyButton); });
    ClickLive("buy", [buy] { return *buy; });
    Then("the server sold it", [this] { return ServerLogged("ticket purchase 99 05 01 01 04 01: sold 38001"); });
    Then("the bag and the money follow", [money] {
        return !Ticket() && HoldsTicket(38001) && the<Tzor_Role>().Money() == *money - 60;
    });

    // The buy button acts as it goes down; its release walked the character off: it walks back under the
    // keeper until the keeper's name is well inside the screen.
    ClickLive("walk to the timetable keeper", [] {
        const Tzor_NPC* n = NpcNamed("马车管理员"_gbk);
        const auto* map = find<Tzor_MapCtrl>();
        return std::pair{n->FX - map->viewX, n->FY + 60 - map->viewY};
    });
    Then("the keeper's name on screen", [] {
        const auto [x, y] = NpcLabel("马车管理员"_gbk);
        const Tzor_Man* own = the<Tzor_ManManager>().OwnCharacter();
        return x > 40 && x < 760 && y > 40 && y < 560 && own && own->action != Tzor_Man::Walking;
    });
    ClickLive("the timetable keeper", [] { return NpcLabel("马车管理员"_gbk); });
    Then("the timetable window", [] { return Schedule() && Schedule()->visible; });
    ClickLive("its line list", [] { return Centre(*Schedule()->listButton); });
    Then("the lines shown", [] { return Schedule()->pop->visible; });
    ClickLive("the up line leaving at 丑", [] {
        const TDask_CartSchedulePop& pop = *Schedule()->pop;
        return std::pair{pop.left + 20, pop.top + 10 + 8};
    });
    Then("the departure shown", [] {
        return GbkToUtf8(Schedule()->title) == "京华上行(丑)" && Schedule()->rowCount == 10 && Schedule()->highlighted == 1;
    });
    auto close = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("the close button's place", [close] { *close = Centre(*Schedule()->closeButton); });
    ClickLive("close", [close] { return *close; });
    Then("the timetable closed", [] { return !Schedule(); });

    Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
    ClickLive("the chat line", [] { return Centre(*the<Tzor_ControlForm>().chatEditor); });
    Do("type", [] { PushText("/stable"); });
    Do("enter", [] { PushKey(SDLK_RETURN); });
    Then("the stable shown", [] {
        auto* stable = find<Tzor_HorseForm>();
        return stable && stable->visible && stable->HorseCount == 2;
    });
    auto ok = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("the collect button's place", [ok] { *ok = Centre(*the<Tzor_HorseForm>().okButton); });
    ClickLive("collect", [ok] { return *ok; });
    Then("the server gave the horse out", [this] { return ServerLogged("stable request 9f 06 03: collected Swift"); });
    Then("the horse follows and the stable closed", [] {
        const Tzor_Man* own = the<Tzor_ManManager>().OwnCharacter();
        return own && own->horse && own->horse->GetName() == "Swift" && !the<Tzor_HorseForm>().visible;
    });
    EXPECT_EQ(Run(), 0);
    if (std::getenv("QL_XVFB_TRACE"))
        for (const std::string& l : serverLog) std::fprintf(stderr, "server: %s\n", l.c_str());
}

}  // namespace
