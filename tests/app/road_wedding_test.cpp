// A proposal, a wedding booking and its prizes through the practice server: the client, driven headless
// frame by frame through the real wiring, and a second player's raw link. The second player proposes
// with the chat command; the client accepts in the proposal window ([138][7], the proposer's id, 1) and
// both hear of the marriage; the client opens the calendar, books a free slot ([138][2] and the slot's
// time), the booking answer opens the prize window, three bag items become the prizes ([138][3]); the
// deposit leaves the client's money once and the money equals the server's.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "devserver/practice_invitations.h"
#include "devserver/practice_wedding.h"
#include "society/windows/dask_askmarry.h"
#include "society/windows/dask_bookwedding.h"
#include "society/windows/dask_wedgift.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_button.h"

namespace {

using roadpeer::Raw;
using roadpeer::SecondPlayer;

struct WeddingRoad : GameRoad {
    SecondPlayer second;
    std::vector<std::string> serverLog;
    void SetUp() override {
        ThePracticeWedding() = PracticeWedding{};
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] { second.Frame(); };
        make<Tzor_OKCancelForm>().SetVisible(false);
        windows->AddForm(&the<Tzor_OKCancelForm>());
    }
    void TearDown() override {
        windows->RemoveForm(&the<Tzor_OKCancelForm>());
        destroy<Tzor_OKCancelForm>();
        GameRoad::TearDown();
    }
    bool Logged(const std::string& text) const {
        for (const std::string& l : serverLog)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    bool Noticed(const std::string& text) const {
        for (const auto& n : the<Tzor_NoteForm>().notices)
            if (n.text == text) return true;
        return false;
    }
};

TEST_F(WeddingRoad, ProposalAcceptedSlotBookedAndThreePrizesSet) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
    second.Start(server.Port());
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && !second.received.empty(); }));
    const int32_t own = Stage().ownCharacterId;

    // The second player proposes; the client's proposal window asks and the client accepts.
    second.link.QueueMessage(Raw({2, 1, 0}, "/propose"));
    ASSERT_TRUE(RunUntil([&] { return find<TDask_AskMarry>() != nullptr; }));
    TDask_AskMarry& proposal = the<TDask_AskMarry>();
    EXPECT_EQ(proposal.proposerId, second.ownId);
    proposal.acceptButton->MouseDown(LeftButton, 0, 0);
    std::string answer = Raw({0x8A, 7});
    bytes::PutI32(answer, second.ownId);
    answer.push_back(1);
    ASSERT_TRUE(RunUntil([&] { return Logged("wedding request " + bytes::Hex(answer) + ": accepted"); }));
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(174).empty(); }));
    EXPECT_EQ(static_cast<uint8_t>(second.OfType(174).back()[0]), 6);
    EXPECT_EQ(find<TDask_AskMarry>(), nullptr);

    // The calendar opens for booking; a free slot of the fourth day is chosen and confirmed.
    auto& role = the<Tzor_Role>();
    const uint32_t before = role.Money();
    the<Tzor_MsgSender>().SendWeddingCommand(std::string(1, char(1)));
    ASSERT_TRUE(RunUntil([&] { return find<TDask_BookWedding>() != nullptr; }));
    TDask_BookWedding& calendar = the<TDask_BookWedding>();
    calendar.MouseDown(LeftButton, calendar.left + 104 + 72 * 3 + 10, calendar.top + 124 + 42 * 2 + 10);
    auto& ask = the<Tzor_OKCancelForm>();
    ASSERT_TRUE(ask.visible);
    EXPECT_EQ(GbkToUtf8(ask.prompt), "预约金2000两，确定要预约吗？");
    ask.OKClick();
    const int32_t slot = calendar.SlotTime(3, 2);
    calendar.okButton->MouseDown(LeftButton, 0, 0);
    std::string booking = Raw({0x8A, 2});
    bytes::PutI32(booking, slot);
    ASSERT_TRUE(RunUntil([&] { return Logged("wedding request " + bytes::Hex(booking) + ": booked, deposit taken"); }));
    // The couple receives its invitation cards with the booking, in the bag for the command panel's 8014.
    ASSERT_TRUE(RunUntil([&] { return role.CountItemSlots(PracticeInvitationCard) > 0; }));
    EXPECT_EQ(server.Invitations().Cards(own), PracticeWedding::BookingCards);

    // The answer takes the deposit and opens the prize window; three bag items become the prizes.
    ASSERT_TRUE(RunUntil([&] { return find<TDask_WedGift>() != nullptr; }));
    EXPECT_TRUE(Noticed("预约成功"_gbk));
    TDask_WedGift& gifts = the<TDask_WedGift>();
    EXPECT_EQ(gifts.mode, 1);
    Frame();
    for (int32_t page = 1; page <= 4 && !std::all_of(gifts.prizeCells.begin(), gifts.prizeCells.end(),
                                                       [](const TDask_WedGiftImage* c) { return c->item != 0; });
         ++page) {
        gifts.tabs[static_cast<size_t>(page - 1)]->MouseDown(LeftButton, 0, 0);
        Frame();
        for (TDask_WedImage* cell : gifts.bagCells)
            if (!cell->hidden) {
                cell->MouseDown(LeftButton, 0, 0);
                cell->MouseUp(LeftButton, 0, 0);
            }
    }
    std::string prizes = Raw({0x8A, 3});
    for (const TDask_WedGiftImage* c : gifts.prizeCells) {
        ASSERT_NE(c->item, 0);
        bytes::PutU16(prizes, c->item);
        bytes::PutU16(prizes, c->value);
        prizes.push_back(static_cast<char>(c->uses));
    }
    gifts.okButton->MouseDown(LeftButton, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Logged("wedding request " + bytes::Hex(prizes) + ": prizes kept"); }));
    ASSERT_TRUE(RunUntil([&] { return Noticed("设定抽奖礼品成功"_gbk); }));
    EXPECT_EQ(find<TDask_WedGift>(), nullptr);

    // The deposit left once, on both sides.
    EXPECT_EQ(ThePracticeWedding().deposits.at(own), 1);
    EXPECT_EQ(role.Money(), before - std::min<uint32_t>(before, 2000));
    EXPECT_EQ(role.Money(), server.Shop().LedgerOf(own).money);
    EXPECT_EQ(ThePracticeWedding().bookings.at(slot).owner, own);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(WeddingRoad, ATakenSlotIsRefusedAndCostsNothing) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
    second.Start(server.Port());
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && !second.received.empty(); }));
    // The second player books first, through its raw link, the slot the client will ask for.
    second.link.QueueMessage(Raw({138, 1}));
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(174).empty(); }));
    const int32_t start = bytes::GetI32(second.OfType(174).back(), 1);
    std::string booking = Raw({138, 2});
    bytes::PutI32(booking, start + 96 * 4);
    second.link.QueueMessage(booking);
    ASSERT_TRUE(RunUntil([&] { return second.OfType(174).size() >= 2; }));
    auto& role = the<Tzor_Role>();
    const uint32_t before = role.Money();
    the<Tzor_MsgSender>().SendWeddingCommand(booking.substr(1));
    ASSERT_TRUE(RunUntil([&] { return Noticed("预约失败"_gbk); }));
    EXPECT_EQ(role.Money(), before);
    EXPECT_EQ(find<TDask_WedGift>(), nullptr);
    EXPECT_EQ(ThePracticeWedding().deposits.count(Stage().ownCharacterId), 0u);
}

}  // namespace
