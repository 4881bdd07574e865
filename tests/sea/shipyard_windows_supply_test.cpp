// The supply window: what each kind reads from its payload, the clamps of the rows (the shared shell
// room above all), the money and crew checks before sailing, and the requests it sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "app/shipyard_windows_wiring.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "sea/ship_control.h"
#include "sea/build_ship.h"
#include "sea/shipyard_shared.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/windows/sea_supply.h"
#include "sea/windows/ship_invite.h"
#include "sea/handlers/ship_messages.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Opens the supply window in its four kinds, types or steps amounts into the rows and checks what
// they are corrected to and what is sent on confirming. Kinds 1 to 3 are filled from a payload,
// kind 4 from the own ship's control window, which also gives kind 1 its capacities. A row is
// checked by itself, but the shell rows draw on a common room, so the result depends on the
// others. Supply requests hold the added amounts, not the totals.
constexpr int32_t SsOwn = 600;

// Records of kind 1 (row, amount) and kinds 2 and 3 (row, limit, amount).
std::string SsAmounts(std::initializer_list<std::pair<uint8_t, uint16_t>> rows) {
    std::string s;
    for (auto [row, amount] : rows) {
        s += static_cast<char>(row);
        bytes::PutU16(s, amount);
    }
    return s;
}
struct SsLimitRow {
    uint8_t row;
    uint16_t limit, amount;
};
std::string SsRows(std::initializer_list<SsLimitRow> rows) {
    std::string s;
    for (const SsLimitRow& r : rows) {
        // A row takes 5 bytes, its number and two 16-bit values, so a list cut to 4 bytes ends
        // inside a record.
        s += static_cast<char>(r.row);
        bytes::PutU16(s, r.limit);
        bytes::PutU16(s, r.amount);
    }
    return s;
}
std::string SsShip(uint8_t sub, const std::string& payload) {
    return std::string{static_cast<char>(156), static_cast<char>(sub)} + payload;
}
std::string SsEntries(std::initializer_list<std::pair<uint8_t, uint16_t>> rows) { return SsAmounts(rows); }

struct SeaSupplyTest : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_OKCancelForm> ask;
    Made<Tzor_Cursor> cursor;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        FrameTick = 50'000;
        men->ownId = SsOwn;
        windows->AddForm(&*ask);
        ask->SetVisible(false);
        role->StoreAttr(60, 1'000'000);
        WireShipyardWindows();
        PendingShipValue() = 0;
    }
    void TearDown() override {
        UnwireShipyardWindows();
        if (auto* w = find<TDask_InvitManGetOnShip>()) w->Close();
        if (auto* w = find<TDask_CtrlBoat>()) {
            windows->RemoveForm(w);
            destroy<TDask_CtrlBoat>();
        }
        destroy<TDask_BoatManager>();
        windows->ProcessQueues();
        windows->RemoveForm(&*ask);
        PendingShipValue() = 0;
    }
    // The own ship at the coast: kind, stock of rows 1..8 and the capacities of food, sailors and shells.
    TDask_CtrlBoat& OwnShip(uint8_t kind, std::array<uint16_t, 9> stock, uint16_t food, uint16_t sailors, uint16_t shells) {
        // The control window is filled by hand and registered with the handler. The capacities sit
        // at 1 to 3 of loadSums, with 0 at the front, and the Sent at the end drops anything
        // creation put on the link.
        make<TDask_BoatManager>(ShipTables{});
        auto& w = make<TDask_CtrlBoat>();
        windows->AddForm(&w);
        w.shipKind = kind;
        w.supplies = stock;
        w.loadSums = {0, food, sailors, shells};
        w.crew[1] = {SsOwn, "me", 0};
        Sent();
        return w;
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    TDask_SeaSupply& Open(uint8_t kind, const std::string& payload) { return TDask_SeaSupply::OpenWindow(kind, payload); }
    // Runs the queues before looking, so it also finishes a pending close; a window that was not
    // closed stays in place.
    bool Closed() {
        windows->ProcessQueues();
        return find<TDask_SeaSupply>() == nullptr;
    }
    static std::string Text(const TDask_SeaSupply& w, int32_t row) { return w.editors[static_cast<size_t>(row)]->Text(); }
    // Marks the row as the one being edited, as a click would, but runs no check, so the test
    // decides when ValidateRow is called.
    static void Type(TDask_SeaSupply& w, int32_t row, const std::string& text) {
        w.editors[static_cast<size_t>(row)]->SetText(text);
        w.editingRow = row;
    }
};

TEST_F(SeaSupplyTest, ShipyardKindReadsLimitsAndSendsOnlyWhatWasAdded) {
    // Rows 3 and 4 share a room of 100; row 8 of the shipyard list is not shown.
    TDask_SeaSupply& w = Open(2, SsRows({{1, 500, 200}, {2, 60, 20}, {3, 100, 30}, {4, 100, 0}, {8, 50, 5}}));
    EXPECT_EQ(windows->modalWindow, &w);
    EXPECT_EQ(w.rowCount, 7);
    EXPECT_EQ(w.ammunitionRoom, 100);
    EXPECT_EQ(Text(w, 1), "200");
    EXPECT_EQ(Text(w, 3), "30");
    EXPECT_EQ(w.limit[8], 0);

    // Unchanged rows that are not all zero: no request and no question.
    w.Confirm();
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(ask->visible);
    EXPECT_TRUE(Closed());

    TDask_SeaSupply& again = Open(2, SsRows({{1, 500, 200}, {2, 60, 20}, {3, 100, 30}}));
    again.Increase(1);  // +100 food
    again.Increase(3);  // +10 shells
    EXPECT_EQ(Text(again, 1), "300");
    again.Confirm();
    // Food went from 200 to 300 and row 3 from 30 to 40, so the differences 100 and 10 are sent;
    // the untouched row 2 is left out.
    EXPECT_EQ(Sent(), (std::vector<std::string>{SsShip(26, SsEntries({{1, 100}, {3, 10}}))}));
    EXPECT_TRUE(Closed());
}

TEST_F(SeaSupplyTest, ShellRowsShareOneRoomAndOverloadsAreClampedWithOneNotice) {
    TDask_SeaSupply& w = Open(2, SsRows({{1, 500, 0}, {3, 100, 60}, {4, 100, 0}, {5, 100, 0}}));
    Type(w, 4, "50");
    w.ValidateRow(4);
    EXPECT_EQ(Text(w, 4), "40");  // 100 less the 60 of row 3
    ASSERT_EQ(notes.texts.size(), 1u);
    EXPECT_EQ(notes.texts[0], "迅雷弹已超载，弹药室总置入量是100");
    // The same row again: clamped, without a second notice; another row's overload speaks again.
    Type(w, 4, "45");
    w.ValidateRow(4);
    EXPECT_EQ(Text(w, 4), "40");
    EXPECT_EQ(notes.texts.size(), 1u);
    Type(w, 5, "1");
    w.ValidateRow(5);
    // Rows 3 and 4 already take 60 + 40 = 100, so nothing is left for row 5 and a single shell is
    // one too many.
    EXPECT_EQ(Text(w, 5), "0");
    EXPECT_EQ(notes.texts.size(), 2u);
    // Food above the server's limit shows the limit.
    Type(w, 1, "9999");
    w.ValidateRow(1);
    EXPECT_EQ(Text(w, 1), "500");
    EXPECT_EQ(notes.texts.back(), "粮食已超载，上限是500");
}

TEST_F(SeaSupplyTest, RowsNeverGoBelowWhatIsOnBoard) {
    OwnShip(3, {0, 300, 40, 20, 0, 0, 0, 0, 0}, 1000, 100, 50);
    // With an empty payload, kind 4 takes its amounts from the own ship. What is aboard becomes
    // the lowest value a row accepts, so 100 food goes back to 300.
    TDask_SeaSupply& w = Open(4, "");
    EXPECT_EQ(Text(w, 1), "300");
    EXPECT_EQ(Text(w, 3), "20");
    Type(w, 1, "100");
    w.ValidateRow(1);
    EXPECT_EQ(Text(w, 1), "300");
    // Minus steps by 10, then by 1, never under the floor.
    Type(w, 3, "31");
    // 31 less 10 is 21, still above the 20 aboard. Another 10 would give 11, so the next step is
    // 1, and at 20 the row stays.
    w.Decrease(3);
    EXPECT_EQ(Text(w, 3), "21");
    w.Decrease(3);
    EXPECT_EQ(Text(w, 3), "20");
    w.Decrease(3);
    EXPECT_EQ(Text(w, 3), "20");
    // The own ship's capacities hold kinds 1 and 4: sailors to 100, shells to the room of 50.
    Type(w, 2, "250");
    w.ValidateRow(2);
    EXPECT_EQ(Text(w, 2), "100");
    Type(w, 4, "45");
    w.ValidateRow(4);
    EXPECT_EQ(Text(w, 4), "30");
    w.Reset();
    EXPECT_EQ(Text(w, 2), "40");
    EXPECT_EQ(Text(w, 4), "0");
}

TEST_F(SeaSupplyTest, BeforeSailingCrewAndMoneyAreCheckedAndTheServerIsToldNotToSail) {
    struct Case {
        uint8_t shipKind;
        uint16_t sailors;
        uint32_t money;
        const char* notice;  // "" when it sails
    };
    // The crew must reach 10 for kind 1 and 70 for kind 4, so 9 and 69 fail by one. The last case
    // has enough sailors but 999 money for food that costs 100 x 10 = 1,000.
    const Case cases[] = {
        {1, 9, 1'000'000, "水手数不足(或水手室不够)，最小需要10"},
        {1, 10, 1'000'000, ""},
        {4, 69, 1'000'000, "水手数不足(或水手室不够)，最小需要70"},
        {1, 10, 999, "钱不够"},  // 100 food at 10 each
    };
    for (const Case& c : cases) {
        notes.texts.clear();
        OwnShip(c.shipKind, {}, 1000, 200, 100);
        role->StoreAttr(60, c.money);
        TDask_SeaSupply& w = Open(1, SsAmounts({{2, c.sailors}}));
        EXPECT_EQ(w.closeButton, nullptr);
        w.Increase(1);
        w.Confirm();
        // Taken once and kept, because Sent empties the record; the later call then shows just
        // what declining sends.
        const std::vector<std::string> sent = Sent();
        if (*c.notice) {
            EXPECT_EQ(notes.texts, std::vector<std::string>{c.notice}) << int(c.shipKind) << " " << c.sailors;
            // Sub-code 18 with 2 tells the server that the ship stays in port. A failed check
            // sends it in place of the supply request, and the window still closes.
            EXPECT_EQ(sent, std::vector<std::string>{SsShip(18, "\x02")});
        } else {
            EXPECT_TRUE(notes.texts.empty());
            EXPECT_EQ(sent, std::vector<std::string>{SsShip(21, SsEntries({{1, 100}}))});
            // A small boat goes on to the sailing question; declining it stays in port.
            EXPECT_EQ(windows->modalWindow, &*ask);
            EXPECT_EQ(ask->requestId, 927);
            EXPECT_EQ(ask->prompt, "确定要出海吗？"_gbk);
            ask->CancelClick();
            EXPECT_EQ(Sent(), std::vector<std::string>{SsShip(18, "\x02")});
        }
        EXPECT_TRUE(Closed());
        windows->RemoveForm(find<TDask_CtrlBoat>());
        destroy<TDask_CtrlBoat>();
        destroy<TDask_BoatManager>();
    }
}

TEST_F(SeaSupplyTest, NothingToSupplyAsksFirst) {
    OwnShip(3, {0, 0, 50, 0, 0, 0, 0, 0, 0}, 1000, 100, 100);
    Open(2, SsRows({{1, 100, 0}, {2, 100, 0}}));
    // Confirming with the rows at zero only opens the question. Cancel makes the supply window
    // modal again, still open; OK closes it and sends nothing.
    find<TDask_SeaSupply>()->Confirm();
    EXPECT_EQ(GbkToUtf8(ask->prompt), "倘若不补给任何物资，船身会动不了，确定不补给吗？");
    ask->CancelClick();
    EXPECT_FALSE(Closed());
    EXPECT_EQ(windows->modalWindow, find<TDask_SeaSupply>());
    find<TDask_SeaSupply>()->Confirm();
    ask->OKClick();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Closed());
}

TEST_F(SeaSupplyTest, AidGivesFromTheOwnStockToWhatTheOtherShipHolds) {
    OwnShip(3, {0, 500, 80, 30, 0, 0, 0, 0, 0}, 1000, 100, 100);
    // For aid the pending value is the other ship's id. It leads the request as 32 bits, ahead of
    // the rows, and is back at 0 after sending.
    PendingShipValue() = 4321;
    // Food: room for 200 more; sailors: the other ship is full; shells share a room of 40.
    TDask_SeaSupply& w = Open(3, SsRows({{1, 1000, 800}, {2, 50, 50}, {3, 40, 0}, {8, 40, 0}}));
    EXPECT_EQ(w.rowCount, 8);
    // In this kind a row holds the amount to give, and ownAmount is what remains on the own ship:
    // 500 less 150 is 350. Two bounds apply, the other ship's room and the own stock.
    EXPECT_EQ(w.ownAmount[1], 500);
    Type(w, 1, "150");
    w.ValidateRow(1);
    EXPECT_EQ(w.ownAmount[1], 350);
    Type(w, 2, "1");
    w.ValidateRow(2);
    EXPECT_EQ(Text(w, 2), "0");
    EXPECT_EQ(notes.texts.back(), "援助水手，已超载对方能容纳的最大量");
    // More shells than the own ship holds: the whole stock is given.
    Type(w, 3, "35");
    w.ValidateRow(3);
    EXPECT_EQ(Text(w, 3), "30");
    EXPECT_EQ(w.ownAmount[3], 0);
    EXPECT_EQ(notes.texts.back(), "援助雷火弹超过我方物资数量");
    Type(w, 8, "20");
    w.ValidateRow(8);
    // Row 3 has taken 30 of the room of 40, so the notice names 10; the row still ends at 0
    // because the own ship has no stock of row 8.
    EXPECT_EQ(Text(w, 8), "0");
    EXPECT_EQ(notes.texts.back(), "援助霹雳弹已超载，上限是10");
    w.Confirm();
    std::string payload;
    bytes::PutI32(payload, 4321);
    EXPECT_EQ(Sent(), std::vector<std::string>{SsShip(44, payload + SsEntries({{1, 150}, {3, 30}}))});
    EXPECT_EQ(PendingShipValue(), 0);
    EXPECT_TRUE(Closed());

    // An aid of nothing sends nothing and closes without a question.
    Open(3, SsRows({{1, 1000, 0}}));
    find<TDask_SeaSupply>()->Confirm();
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(ask->visible);
    EXPECT_TRUE(Closed());
}

TEST_F(SeaSupplyTest, GhostAndExplosiveShipsTakeNoShells) {
    // Kind 2 takes the ship kind from the pending value, here 7, while kind 4 takes it from the
    // control window, 8 further down. The ban covers shell rows; food still steps up by 100.
    PendingShipValue() = 7;
    TDask_SeaSupply& w = Open(2, SsRows({{1, 500, 0}, {3, 100, 0}}));
    w.Increase(3);
    EXPECT_EQ(Text(w, 3), "0");
    EXPECT_EQ(notes.texts, std::vector<std::string>{"幽灵船不能补给弹药"});
    w.Increase(1);
    EXPECT_EQ(Text(w, 1), "100");
    w.Finish();
    EXPECT_TRUE(Closed());
    OwnShip(8, {}, 100, 100, 100);
    TDask_SeaSupply& boom = Open(4, "");
    boom.Increase(7);
    EXPECT_EQ(notes.texts.back(), "爆炸船不能补给弹药");
}

TEST_F(SeaSupplyTest, MalformedListsEndTheMessageAndLeaveTheOpenWindow) {
    TDask_SeaSupply& w = Open(2, SsRows({{1, 500, 7}}));
    // Row 9 is past the last row, 8, rows start at 1 so 0 is refused, and the third list is one
    // byte short of its record.
    const std::string bad[] = {SsRows({{9, 1, 1}}), SsRows({{0, 1, 1}}), SsRows({{1, 1, 1}}).substr(0, 4)};
    for (const std::string& payload : bad) {
        EXPECT_THROW(HandleShipMessage(std::string(1, '\x2d') + payload), RangeError);
        // The window must be the same object and keep its amount of 7: a list that throws has
        // changed nothing in it.
        EXPECT_EQ(find<TDask_SeaSupply>(), &w);
        EXPECT_EQ(Text(w, 1), "7");
    }
    EXPECT_THROW(Open(1, SsAmounts({{9, 5}})), RangeError);
    // The ship control window's sub-code 73 opens the aid window through the wiring.
    OwnShip(3, {0, 10, 10}, 100, 100, 100);
    find<TDask_CtrlBoat>()->HandleShipMessage(std::string(1, '\x49') + SsRows({{1, 100, 0}}));
    windows->ProcessQueues();
    ASSERT_NE(find<TDask_SeaSupply>(), nullptr);
    EXPECT_EQ(find<TDask_SeaSupply>()->kind, 3);
}

TEST_F(SeaSupplyTest, TheEditorClickedLastIsTheRowChecked) {
    TDask_SeaSupply& w = Open(2, SsRows({{1, 500, 0}, {2, 50, 0}}));
    // A click moves editingRow, and moving it checks the row that was left, so 900 falls to the
    // limit of 500 without the test calling ValidateRow.
    w.editors[1]->MouseDown(0, 0, 0);
    EXPECT_EQ(w.editingRow, 1);
    w.editors[1]->SetText("900");
    w.editors[2]->MouseDown(0, 0, 0);  // leaving row 1 checks it
    EXPECT_EQ(Text(w, 1), "500");
    EXPECT_EQ(w.editingRow, 2);
}

}  // namespace
