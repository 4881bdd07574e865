/*
 * Drives the stage controller and its message builder over a fake link and compares the bytes that
 * would go out. A request made on the stage passes through the builder to the link, and Sent()
 * reads it back. Time is the global FrameTick, which the cases move by hand, so spacing rules can
 * be tested to the millisecond. The later cases turn to character names, which are handled as Big5
 * bytes, and to the checksums reported for data files.
 */
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "handlers/account.h"
#include "handlers/routing.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "shell/zor_stagectrl.h"
#include "support/tempdir.h"
#include "support/test_stage_host.h"
#include "support/wire_fake_socket.h"
#include "text/name_symbols.h"

namespace {

// Gives each case its own temporary data root, connection, stage and builder. The stage, the
// builder and the login record are reached globally, so whatever a case changes there must be
// undone or destroyed before the next one.
struct RequestFixture : ::testing::Test {
    TempDir dir;
    WireFakeLink link;
    Tzor_StageCtrl* stage = nullptr;
    Tzor_MsgSender* sender = nullptr;
    std::unique_ptr<Tzor_CommuteTestView> state;
    TestStageHost host;
    std::pair<int32_t, int32_t> own{100, 200};

    void SetUp() override {
        SetRoots(dir.path(), dir.path());
        FrameTick = 500'000;
        state = std::make_unique<Tzor_CommuteTestView>(make<Tzor_Commute>(link.Factory()));
        stage = &make<Tzor_StageCtrl>();
        sender = &make<Tzor_MsgSender>(FrameTick);
        // The place is read from `own` at the time of the call, so a case can move the player
        // after SetUp.
        sender->ownPlace = [this] { return Tzor_MsgSender::OwnPlace{own.first, own.second, 1}; };
        stage->WireBuilder(*sender);
    }
    void TearDown() override {
        state.reset();
        destroy<Tzor_MsgSender>();
        destroy<Tzor_StageCtrl>();
    }
    std::vector<std::string> Sent() const {
        return state->Outgoing();
    }
};

}  // namespace

// ---- the builder's part ----

TEST_F(RequestFixture, TheGameStagesTickWalksTheRouteTheBuilderKept) {
    sender->QueueRoute(10, 20);
    FrameTick += 100;
    // Only 100 ms after the first route, so this one is held back as pending and not sent.
    sender->QueueRoute(30, 40);
    ASSERT_TRUE(sender->routePending);
    stage->currentStage = Tzor_StageCtrl::Game;
    // The limit is exclusive. With exactly RouteSpacingMs gone by the route still waits, and one
    // millisecond more releases it on the next tick.
    FrameTick = sender->lastRouteSend + Tzor_MsgSender::RouteSpacingMs;
    stage->Tick();
    EXPECT_TRUE(sender->routePending);  // not before the spacing has passed
    FrameTick += 1;
    stage->Tick();
    EXPECT_FALSE(sender->routePending);
    EXPECT_EQ(sender->lastRouteSend, FrameTick);
}

TEST_F(RequestFixture, TheLoginStagesBuilderTellsItsNoticesOnTheMessageWindow) {
    // The fixture's builder is removed so that the one used below is the login stage's own.
    // `sender` points at the destroyed object from here on, which is why the case fetches the
    // builder with the<Tzor_MsgSender>().
    destroy<Tzor_MsgSender>();
    stage->LeaveStage();
    ASSERT_EQ(stage->currentStage, Tzor_StageCtrl::Login);
    // The builder's notices go to the notice service, which the message window shows in either stage.
    struct Caught : NoticeSink {
        std::string line;
        void AddNotice(const std::string& text, uint8_t) override { line = text; }
        void AddChatLine(const std::string&, int32_t, int32_t, uint8_t) override {}
    } caught;
    // The catcher is a local object, so it has to be unsubscribed before the case ends. The
    // previous subscriber is remembered in order to put it back afterwards.
    NoticeSink* before = notices::Subscriber();
    notices::Subscribe(&caught);
    Tzor_MsgSender::RaceState race{1, 1, true};
    Tzor_MsgSender& builder = the<Tzor_MsgSender>();
    builder.ownPlace = [] { return Tzor_MsgSender::OwnPlace{0, 0, Tzor_MsgSender::RaceMap}; };
    builder.ownRace = [&] { return &race; };
    // Answers zeros for whatever point is asked, matching the own place at 0, 0 on RaceMap.
    // SendMove then takes the race as finished and gives the notice checked below.
    builder.racePoint = [](uint8_t, uint8_t) { return std::optional<Tzor_MsgSender::RacePoint>({{0, 0, 0}}); };
    builder.SendMove(1, 1, 9, 9);
    notices::Unsubscribe(&caught);
    if (before) notices::Subscribe(before);
    EXPECT_EQ(caught.line, "已到达终点"_gbk);
}

// ---- panel requests ----

TEST_F(RequestFixture, QuitGoesToTheBuilder) {
    stage->SendQuit();
    EXPECT_EQ(Sent().back(), bytes::Of({5}));
}

// ---- vehicles ----

TEST_F(RequestFixture, LeavingAVehicleEndsACartRideBeforeAShipAndAlwaysHidesTheButtons) {
    // Each hook appends its own word, so the string shows both which hooks ran and in what order.
    std::string steps;
    bool cart = true, ship = true;
    stage->vehicles.cartRideOn = [&] { return cart; };
    stage->vehicles.steeringShip = [&] { return ship; };
    stage->vehicles.endCartRide = [&] { steps += "cart "; };
    stage->vehicles.leaveShip = [&] { steps += "ship "; };
    stage->vehicles.hideCartButtons = [&] { steps += "hide "; };
    stage->vehicles.refreshWeather = [&] { steps += "weather"; };
    // With both rides on, one call ends only the cart ride. The ship is left by a further call,
    // once cartRideOn answers false.
    stage->LeaveVehicle();
    EXPECT_EQ(steps, "cart hide weather");
    cart = false;
    steps.clear();
    stage->LeaveVehicle();
    EXPECT_EQ(steps, "ship hide weather");
    ship = false;
    steps.clear();
    stage->LeaveVehicle();
    EXPECT_EQ(steps, "hide weather");

    stage->GetOffCart();  // no cart manager: nothing
    stage->vehicles.ownCartRiding = [] { return true; };
    stage->vehicles.getOffCart = [&] { steps = "off"; };
    stage->GetOffCart();
    EXPECT_EQ(steps, "off");
}

// ---- character slots ----

TEST_F(RequestFixture, SlotRequestSendsTheProofFirst) {
    stage->RequestRoleSlot(1, "abc");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // Only the code of the first message is compared; the second is compared whole, as code, slot
    // number and text.
    EXPECT_EQ(sent[0][0], char(24));
    EXPECT_EQ(sent[1], bytes::Of({25, 1}) + "abc");
    // The slot counts as selected as soon as the request is sent, without waiting for an answer.
    EXPECT_EQ(stage->selectedSlot, 1);
}

// A new character's name takes the slot after those the login answer counted: the first with none, the
// second after an answer that went straight to the game with the first slot taken.
TEST_F(RequestFixture, NewRoleNameTakesTheSlotAfterTheOnesTheLoginAnswerCounted) {
    // The record is global. Clearing it sets the counted slots to none, so the first name goes to
    // slot 1.
    TheLoginRecord() = LoginRecord{};
    stage->CreateRoleName("one");
    EXPECT_EQ(TheLoginRecord().firstSlotText, "one");
    EXPECT_EQ(stage->selectedSlot, 1);
    EXPECT_EQ(Sent().back(), bytes::Of({32, 1}) + "one");

    // Accepted, seed, a marker of the game road, then name, seven bytes and the own id.
    std::string answer = bytes::Of({1});
    bytes::PutU32(answer, 7);
    // Texts in the answer are preceded by their length: 6 for the marker and 4 for "hero". A
    // changed text needs its length byte changed with it.
    answer += std::string(1, char(6)) + "%&game";
    answer += std::string(1, char(4)) + "hero" + std::string(7, '\0');
    bytes::PutI32(answer, 10001);
    // Feeds the answer to the handler for code 1. It counts one slot as taken, which moves the
    // next new name to slot 2.
    ASSERT_TRUE(DispatchGuarded(1, answer));
    ASSERT_EQ(TheLoginRecord().slotCount, 1);
    stage->CreateRoleName("two");
    EXPECT_EQ(TheLoginRecord().secondSlotText, "two");
    EXPECT_EQ(stage->selectedSlot, 2);
    EXPECT_EQ(Sent().back(), bytes::Of({32, 2}) + "two");
    // Cleared again so that the names and the count do not reach later cases.
    TheLoginRecord() = LoginRecord{};
}

// ---- names ----

TEST(NameSymbols, EncodeCharCodeTakesEachSymbolFromItsByte) {
    // The first symbol depends on the first byte and the second symbol on the second, by different
    // tables: 255 gives } in first place but { in second. Several cases sit on the edges of a
    // range, such as second bytes 15 and 16, which give ! and #, and 30 and 31, which give # and
    // $.
    struct Case {
        int b1, b2;
        const char* expected;
    } cases[] = {
        {0, 0x41, "$&"},     {0, 0x20, "$"},      {159, 15, "$!"},   {160, 16, "!#"},   {165, 30, "!#"},
        {166, 31, "#$"},     {196, 106, "\\\\"},  {200, 120, "\\\\"}, {241, 241, "{{"}, {246, 255, "}{"},
        {255, 0, "}!"},      {221, 181, "??"},    {231, 211, "[["},  {236, 226, "]]"},
    };
    for (const Case& c : cases) {
        std::string got = EncodeCharCode(uint8_t(c.b1), uint8_t(c.b2));
        // For a space only the second symbol is listed, so the first is cut off before comparing.
        if (c.b1 == 0 && c.b2 == 0x20) got = got.substr(1);
        EXPECT_EQ(got, c.expected) << c.b1 << "," << c.b2;
    }
}

// The text has to be walked by character and not by byte. In x, 0xA1, 0x40, y the byte 0x40 alone
// would be an @, so the pair must go as a whole. A zero byte in the middle is dropped as well.
TEST(NameSymbols, StripNameSymbolsKeepsTheLastCharacterAndDropsPunctuationPairs) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"ab", "ab"},                                       // the last single byte is looked at too
        {"a b", "ab"},
        {bytes::Of({0xA4, 0xA4}), bytes::Of({0xA4, 0xA4})},         // a double-byte character at the end stays
        {bytes::Of({'x', 0xA1, 0x40, 'y'}), "xy"},              // a punctuation pair goes
        {bytes::Of({0xFF, 0xFF, 0xA3, 0xBC, 'q'}), "q"},
        {bytes::Of({'a', 0, 'b', 0xA4}), "ab"},                 // a lead byte without its trail goes
        {bytes::Of({0x01, 'a', 0x09}), "a"},                    // control bytes at the ends are trimmed
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StripNameSymbols(c.in), c.out);
}

// Masking keeps the length, since a space becomes one symbol and a bad pair becomes two. For 0xA1,
// 0x40 the two bytes are looked up as in EncodeCharCode and give ! and &.
TEST_F(RequestFixture, MaskNameCharsShowsForbiddenAndNonBig5CharactersAsSymbols) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {bytes::Of({'a', 0xA4, 0xA4}), bytes::Of({'a', 0xA4, 0xA4})},
        {"a b", "a$b"},
        {bytes::Of({0xA1, 0x40}), "!&"},             // forbidden pair
        {bytes::Of({0x81, 0x40, 'z'}), "$&z"},       // not Big5
        {bytes::Of({'a', 0xA4}), ""},                // a lead byte at the end masks nothing: the result is empty
    };
    for (const Case& c : cases) EXPECT_EQ(stage->MaskNameChars(c.in), c.out);
}

TEST_F(RequestFixture, IsCleanNameRejectsReservedSymbolsRangesAndBrokenEnds) {
    EXPECT_TRUE(stage->IsCleanName(bytes::Of({'A', 'b', '1', 0xA4, 0xA4})));
    EXPECT_TRUE(stage->IsCleanName(bytes::Of({0x01})));  // bytes below 32 pass
    // The symbols that MaskNameChars puts in place of bad characters are on this list, so a name
    // with masked characters does not pass as clean.
    for (char c : std::string("!#$%&()+/<=?[\\]{}")) EXPECT_FALSE(stage->IsCleanName(std::string("a") + c)) << c;
    const std::string unclean[] = {
        "a b",
        bytes::Of({'a', 0}),
        bytes::Of({0xA1, 0xA4}),  // 0xA1 first bytes are all reserved
        bytes::Of({0xFA, 0x41}),
        bytes::Of({0xC7, 0xA1}),
        bytes::Of({0xC8, 0x40}),
        bytes::Of({0xC8, 0xD3}),
        bytes::Of({0x81, 0x40}),  // not Big5
        bytes::Of({0xA3, 0xBB}),  // forbidden pair
        bytes::Of({'a', 0xA4}),
    };
    for (const std::string& s : unclean) EXPECT_FALSE(stage->IsCleanName(s));
    // These two lie just outside the rejected block tested above at 0xC7A1, 0xC840 and 0xC8D3.
    // Big5 trail bytes jump from 0x7E to 0xA1, so 0xC77E is the character directly before 0xC7A1.
    EXPECT_TRUE(stage->IsCleanName(bytes::Of({0xC7, 0x7E})));
    EXPECT_TRUE(stage->IsCleanName(bytes::Of({0xC8, 0xD4})));
}

// ---- data-file checksum report ----

TEST_F(RequestFixture, ChecksumModesSumByPositionInTheBlock) {
    // Bytes 0xFF, 0x12, 0x83: positions 1, 2, 3.
    dir.Write("Dat/Effect.dat", bytes::Of({0xFF, 0x12, 0x83}));
    // Mode 0 adds the low four bits of every byte, 15 + 2 + 3 = 20. The paths use backslashes and,
    // in the next check, another case than the file on disk, and still find it.
    EXPECT_EQ(Tzor_StageCtrl::FileChecksum("Dat\\Effect.dat", 0), 0xFu + 0x2 + 0x3);
    // mode 1: -2*0x7F + 0x12 - 2*0x03 = -242 -> 242
    EXPECT_EQ(Tzor_StageCtrl::FileChecksum("dat\\effect.DAT", 1), 242u);
    // mode 2: -(0xF) + 2*(0x12 & 7) + (0x3) = -15 + 4 + 3 = -8 -> 8
    EXPECT_EQ(Tzor_StageCtrl::FileChecksum("Dat\\Effect.dat", 2), 8u);
    // An unknown mode gives 0 even though the file exists and has contents.
    EXPECT_EQ(Tzor_StageCtrl::FileChecksum("Dat\\Effect.dat", 7), 0u);
}

TEST_F(RequestFixture, ChecksumPositionsRestartWithEveryBlockOf8000) {
    dir.Write("empty.dat", "");
    for (int mode = 0; mode < 3; ++mode) EXPECT_EQ(Tzor_StageCtrl::FileChecksum("empty.dat", mode), 0u);
    // The second byte after a full block is position 2 (+2 * (5 & 7) = 10), not 8,002 (-(5 & 15) = -5).
    std::string data(8000, '\0');
    // The first byte of the second block is zero and adds nothing, so the whole sum comes from the
    // 5 after it.
    data += bytes::Of({0, 0x05});
    dir.Write("long.dat", data);
    EXPECT_EQ(Tzor_StageCtrl::FileChecksum("long.dat", 2), 10u);
    data.assign(8000, '\x11');  // exactly one full block, then an empty read
    dir.Write("full.dat", data);
    // The low four bits of 0x11 are 1, so 8000 bytes give 8000, and the empty read that ends the
    // file adds nothing.
    EXPECT_EQ(Tzor_StageCtrl::FileChecksum("full.dat", 0), 8000u);
}

TEST_F(RequestFixture, MissingChecksumFilesRaiseButTheReportCarriesZeroForThem) {
    // Asked for directly, a missing file raises. BuildChecksumReport has to turn that into a zero,
    // or one absent file would cost the whole report.
    EXPECT_THROW(Tzor_StageCtrl::FileChecksum("Dat\\Item3.Dat", 1), InOutError);
    dir.Write("Dat/item3.DAT", bytes::Of({0x0A, 0x0B}));
    dir.Write("Dat/PlugIn_MoveMap.dat", bytes::Of({0x01}));
    const std::string report = Tzor_StageCtrl::BuildChecksumReport(0);
    // The report is 17 values of four bytes without names, so a file is known only by its
    // position. Changing the order of the files would change the meaning of the report.
    ASSERT_EQ(report.size(), 68u);
    std::string expected(68, '\0');
    // Item3 is at index 3 and PlugIn_MoveMap at index 16, the last. The other 15 files do not
    // exist in the temporary root and stay zero.
    expected.replace(3 * 4, 4, PackDWord(0x0A + 0x0B));
    expected.replace(16 * 4, 4, PackDWord(1));
    EXPECT_EQ(report, expected);
}
