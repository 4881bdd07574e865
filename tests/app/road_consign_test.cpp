// Escort consignments on the road, through the client's own wiring against the practice server, with a
// raw second player: the client consigns two herbs by a right press and a quantity, the second player
// collects them, sends one back, and the client takes it from its received-objects window. After each
// answer the client's bag and money equal the server's books, the server's log holds each request's
// exact bytes, and a consignment to a player who is not online moves nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"
#include "second_player.h"

#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/global.h"
#include "devserver/practice_chat.h"
#include "trade/quen_escort.h"
#include "trade/windows/escort_agency.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "ui/zor_edit.h"

namespace {

using roadpeer::Raw;
using roadpeer::SecondPlayer;

constexpr uint16_t CgHerb = 45002;  // an item the login does not give
constexpr uint16_t CgBlade = 11009;  // a weapon the login does not give, worn on slot 6

struct RoadConsign : GameRoad {
    Made<Tzor_ItemTable> items;
    SecondPlayer second;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        int32_t row = 1;
        for (auto [number, kind] : std::initializer_list<std::pair<uint16_t, uint8_t>>{{11001, 1}, {CgHerb, 35}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i" + std::to_string(number), kind, 50, 0)));
        items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(CgBlade, "blade", 1, 50, 0, 6)));
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] { second.Frame(); };
    }
    void TearDown() override {
        afterFrame = nullptr;
        server.log = nullptr;
        destroy<TQuen_BodyGaurdHandle>();
        GameRoad::TearDown();
    }
    // The client and the second player in the world.
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }, 3000));
        second.Start(server.Port());
        ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && !second.OfType(30).empty(); }, 3000));
    }
    PracticeLedger& Books(int32_t id) { return server.Shop().LedgerOf(id); }
    int32_t ClientHerbs() { return the<Tzor_Role>().CountItemSlots(CgHerb); }
    void ExpectClientEqualsServer(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(the<Tzor_Role>().Money(), Books(Stage().ownCharacterId).money);
        EXPECT_EQ(ClientHerbs(), Books(Stage().ownCharacterId).Count(CgHerb));
    }
    bool Logged(const std::string& text) {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    int32_t FirstHerbSlot() {
        const BagPage& p = the<Tzor_Role>().Page(3);
        for (int32_t i = 0; i < p.length; ++i)
            if (p.slots[static_cast<size_t>(i)].item == CgHerb) return i;
        return -1;
    }
    // The consignment window's steps: a right press on the herbs, the quantity, the fee's "是", the name.
    void ConsignHerbs(int32_t amount, const std::string& to) {
        escortvisit::Create(1);
        escortvisit::OpenConsignment();
        auto* window = find<TQuen_BodyGaurdItemForm>();
        ASSERT_NE(window, nullptr);
        window->CellClicked(3, FirstHerbSlot(), true);
        escortvisit::QuantityEntered(true, amount);
        escortvisit::FeeAnswered(0);
        auto* ask = find<TDask_TextInputForm>();
        ASSERT_NE(ask, nullptr);
        ask->editor->SetText(to);
        ask->OKClick();
    }
    static std::string Consignment(const std::string& to, uint8_t count) {
        std::string m = Raw({61, int(to.size())}, to);
        bytes::PutU16(m, CgHerb);
        bytes::PutU16(m, 0);
        m.push_back(0);
        m.push_back(char(count));
        return m;
    }
};

TEST_F(RoadConsign, HerbsGoToTheOtherPlayerAndOneComesBack) {
    ASSERT_NO_FATAL_FAILURE(EnterBoth());
    const int32_t own = Stage().ownCharacterId;
    Tzor_Role& role = the<Tzor_Role>();
    for (int i = 0; i < 3; ++i) {
        role.AddItem(CgHerb, 0, 0, 0);
        Books(own).bag.push_back({CgHerb, 0, 0});
    }
    // The money travels as a signed value: the practice role's purse is set below its top bit.
    Books(own).money = 1'000'000;
    role.StoreAttr(60, Books(own).money);
    const uint32_t startMoney = Books(own).money;
    ExpectClientEqualsServer("start");

    // A name nobody online carries: refused, nothing moves.
    size_t got = Routed(26);
    ConsignHerbs(2, "nobody");
    ASSERT_TRUE(RunUntil([&] { return Routed(26) == got + 1; }));
    EXPECT_EQ(ClientHerbs(), 3);
    ExpectClientEqualsServer("refused");
    EXPECT_TRUE(Logged("consignment refused (no such player): " + bytes::Hex(Consignment("nobody", 2))));

    // Two herbs to the second player: they leave the bag and 200 leaves the money.
    const std::string otherName = PracticeCharacterName(second.ownId);
    got = Routed(74);
    ConsignHerbs(2, otherName);
    ASSERT_TRUE(RunUntil([&] { return Routed(74) == got + 1; }));
    EXPECT_EQ(ClientHerbs(), 1);
    EXPECT_EQ(role.Money(), startMoney - 200);
    ExpectClientEqualsServer("consigned");
    EXPECT_TRUE(Logged("consignment: " + bytes::Hex(Consignment(otherName, 2))));

    // The second player lists and collects them.
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(74).empty(); }));
    second.link.QueueMessage(Raw({62}));
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(73).empty(); }));
    second.link.QueueMessage(Raw({63, 0, 1, 2}));
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(75).empty(); }));
    EXPECT_EQ(Books(second.ownId).Count(CgHerb), 2);

    // One comes back; the client opens its received objects and takes the line.
    got = Routed(74);
    second.link.QueueMessage(Consignment(PracticeCharacterName(own), 1));
    ASSERT_TRUE(RunUntil([&] { return Routed(74) == got + 1; }));
    escortvisit::Create(2);
    escortvisit::RequestReceivedList();
    ASSERT_TRUE(RunUntil([&] {
        auto* w = find<TQuen_BodyGaurdReciveObjForm>();
        return w && w->visible && w->list->LineCount() == 1;
    }));
    auto& received = the<TQuen_BodyGaurdReciveObjForm>();
    received.list->choice.LeftClick(0, false, false);
    got = Routed(75);
    received.Take();
    ASSERT_TRUE(RunUntil([&] { return Routed(75) == got + 1; }));
    EXPECT_EQ(ClientHerbs(), 2);
    EXPECT_EQ(find<TQuen_BodyGaurdHandle>(), nullptr);
    ExpectClientEqualsServer("collected");
    EXPECT_TRUE(Logged("consignment list: 3e"));
    EXPECT_TRUE(Logged("consignment take: 3f "));
}

TEST_F(RoadConsign, AWornPieceTakenOffInTheWindowIsConsigned) {
    ASSERT_NO_FATAL_FAILURE(EnterBoth());
    const int32_t own = Stage().ownCharacterId;
    Tzor_Role& role = the<Tzor_Role>();
    role.equipment[6] = {CgBlade, 0, 40, 0};
    server.Consignments().worn[own][5] = {CgBlade, 0, 40};
    Books(own).money = 1'000'000;
    role.StoreAttr(60, Books(own).money);
    const auto blades = [&] { return std::pair{role.CountItemSlots(CgBlade), Books(own).Count(CgBlade)}; };
    EXPECT_EQ(blades(), (std::pair{0, 0}));

    // The blade is dragged from its cell onto an empty cell of the bag page it belongs to.
    escortvisit::Create(1);
    escortvisit::OpenConsignment();
    auto& window = the<TQuen_BodyGaurdItemForm>();
    window.bag.SelectPage(role.PageOfItem(CgBlade));
    const auto empty = std::find_if(window.bag.cells.begin(), window.bag.cells.end(),
                                    [](const StorageGridCell* c) { return c->Shown().item == 0; });
    ASSERT_NE(empty, window.bag.cells.end());
    const UiRect r = (*empty)->ScreenRect();
    size_t got = Routed(24);
    window.EquipDropped(6, r.left + 5, r.top + 5);
    ASSERT_TRUE(RunUntil([&] { return Routed(24) == got + 1; }));
    EXPECT_TRUE(Logged("worn piece taken off: 16 06"));
    EXPECT_EQ(role.equipment[6].item, 0);
    EXPECT_EQ(blades(), (std::pair{1, 1}));

    // A left press consigns the one unit to the second player.
    const BagPage& page = role.Page(role.PageOfItem(CgBlade));
    const auto slot = std::find_if(page.slots.begin(), page.slots.begin() + page.length,
                                   [](const InventorySlot& s) { return s.item == CgBlade; });
    window.CellClicked(role.PageOfItem(CgBlade), int32_t(slot - page.slots.begin()), false);
    escortvisit::FeeAnswered(0);
    auto* ask = find<TDask_TextInputForm>();
    ASSERT_NE(ask, nullptr);
    const std::string otherName = PracticeCharacterName(second.ownId);
    ask->editor->SetText(otherName);
    got = Routed(74);
    ask->OKClick();
    ASSERT_TRUE(RunUntil([&] { return Routed(74) == got + 1; }));
    std::string sent = Raw({61, int(otherName.size())}, otherName);
    bytes::PutU16(sent, CgBlade);
    bytes::PutU16(sent, 0);
    sent.push_back(char(40));
    sent.push_back(1);
    EXPECT_TRUE(Logged("consignment: " + bytes::Hex(sent)));
    EXPECT_EQ(blades(), (std::pair{0, 0}));
    EXPECT_EQ(role.Money(), Books(own).money);
}

}  // namespace
