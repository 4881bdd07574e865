// Team dice for a party of two on the practice server, the member in a real window: the second player
// invites the first into its party and, as the leader, opens the team table and sets the stake; the
// member confirms it with a click, the leader throws, the member's turn comes with its countdown, its
// throw button throws, the animation reports its end, the server pays the pot out, the outcome shows and
// a new game begins; the member's leave button leaves the table and the party.
#include "xvfb_two_clients.h"

#include <algorithm>
#include <memory>

#include "base/bytes.h"
#include "games/tablegames/quen_multidice.h"
#include "account/zor_dialogs.h"
#include "world/zor_directory.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;
using TdtTable = TQuen_MultiDiceHandle;

// Gives a player id as the four bytes that follow the sub-number in the table and team messages,
// ready to be appended to a Raw head.
std::string TdtId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

struct TeamDiceTwoClients : XvfbTwoClients {
    // The window player's id, 0 until the login step fills it. Later steps must read it inside
    // their lambdas, because the test body only queues them and they run in Run().
    int32_t first = 0;
    // Null while no table is open, so conditions test InState() first and only then reach through
    // Table().
    static TdtTable* Table() { return TdtTable::Current(); }
    // Matches a whole type 171 body, sub-number and id together, against everything the second
    // player has received so far, not only the newest message.
    bool SecondGot(const std::string& body) const {
        const auto all = second.OfType(171);
        return std::find(all.begin(), all.end(), body) != all.end();
    }
    static bool InState(uint8_t state) { return Table() && Table()->State == state; }
};

TEST_F(TeamDiceTwoClients, TheLeaderSetsTheStakeTheMemberConfirmsBothThrowAndThePotIsPaid) {
    maxFrames = 8000;
    InGame();
    // InGame() comes first, so ownId is already set when this step copies it.
    Do("the second player logs in", [this] {
        first = the<Tzor_ManManager>().ownId;
        second.Start(server->Port());
        secondStarted = true;
    });
    Then("the second player on the scene", [this] {
        const auto* men = find<Tzor_ManManager>();
        return second.ownId != 0 && men && men->FindMan(second.ownId);
    });
    Do("the second player forms a team", [this] { second.link.QueueMessage(Raw({38}, "dice")); });
    Then("the team known to the first player", [this] {
        // A team is found by its leader's id, here the second player's.
        auto* groups = find<Tzor_GroupManager>();
        return groups && groups->IndexOfGroup(second.ownId) >= 0;
    });
    Do("the second player invites the first", [this] { second.link.QueueMessage(Raw({44}, TdtId(first))); });
    Then("the invitation asked", [] {
        auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible;
    });
    ClickLive("the invitation: OK", [] {
        const UiRect r = the<Tzor_OKCancelForm>().okButton->ScreenRect();
        return std::pair<int32_t, int32_t>{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
    Then("the first player is in the second's team", [this] {
        const Tzor_Man* own = the<Tzor_ManManager>().OwnCharacter();
        return own && own->groupLeader == second.ownId;
    });
    Do("the leader opens the team table", [this] { second.link.QueueMessage(Raw({125, 2})); });
    // Seat 0 is the leader and seat 1 the member; the checks on totals below rely on this order.
    // Scene kind 4 goes with the open table, and the last step expects it gone.
    Then("the member's table waits for the stake", [this] {
        const auto* scene = find<Tzor_SceneCtrl>();
        return InState(TdtTable::AwaitStake) && scene->sceneKind == 4 && Table()->Seats[0].id == second.ownId &&
               Table()->Seats[1].id == first;
    });
    // The stake is sent low byte first: 0xF4 + 0x01 * 256 = 244 + 256 = 500.
    Do("the leader sets 500", [this] { second.link.QueueMessage(Raw({135, 1, 0xF4, 0x01, 0, 0})); });
    Then("the stake shown to confirm", [] { return InState(TdtTable::ConfirmStake) && Table()->Stake == 500; });
    Click("confirm", 209, 421);
    // Two stakes of 500 make the pot of 1000, and the leader is told who confirmed by sub-number 1
    // and the member's id.
    Then("confirmed: the pot holds both stakes", [this] {
        return InState(TdtTable::AwaitStart) && Table()->Pot == 1000 && SecondGot(Raw({1}, TdtId(first)));
    });
    Do("the leader throws", [this] { second.link.QueueMessage(Raw({135, 3})); });
    Then("the leader's throw animates and ends", [] {
        return InState(TdtTable::AwaitThrows) && Table()->Seats[0].total > 0;
    });
    // The leader is a bare connection with no animation to play, so the test itself reports the
    // end, after the throw's total has reached the member's table.
    Do("the leader's animation ends", [this] { second.link.QueueMessage(Raw({135, 4})); });
    Then("the member's turn with its countdown", [] { return InState(TdtTable::OwnTurn) && Table()->SecondsLeft() <= 14; });
    Click("throw", 409, 421);
    Then("the outcome shows", [] { return InState(TdtTable::Outcome) && Table()->Seats[1].total > 0; });
    Do("the money is the server's and the outcome says so", [this] {
        const int64_t money = the<Tzor_Role>().Money();
        EXPECT_EQ(money, int64_t{server->Shop().LedgerOf(first).money});
        const TdtTable& t = *Table();
        const std::string text = t.OutcomeText();
        // The totals decide which result to expect. From 10000 at the start, a higher throw by the
        // member leaves 10500 and a lower one 9500; on a tie the outcome text is empty.
        if (t.Seats[1].total > t.Seats[0].total) EXPECT_EQ(money, t.MoneyAtStart + 500);
        else if (t.Seats[1].total < t.Seats[0].total) EXPECT_EQ(money, t.MoneyAtStart - 500);
        else EXPECT_EQ(text, "");
        const auto told = second.OfType(171);
        // The braces make a one-character string holding the value 9, not nine characters; that
        // body must have arrived exactly once.
        EXPECT_EQ(std::count(told.begin(), told.end(), std::string{9}), 1);
    });
    Then("a new game after five seconds", [] { return InState(TdtTable::AwaitStake) && Table()->Pot == 0; });
    Click("leave", 609, 421);
    // Leaving shows on both sides: the member's table object is gone, and the leader has received
    // sub-number 2 with the member's id.
    Then("the member left the table", [this] {
        const auto* scene = find<Tzor_SceneCtrl>();
        return !Table() && scene->sceneKind != 4 && SecondGot(Raw({2}, TdtId(first)));
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
