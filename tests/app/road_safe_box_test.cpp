// The strong box on the road, through the client's own wiring against the practice server: rent it with
// a password, store 300 units from the store window (two entries, 255 and 45, as the count is one byte),
// take them back with the password; a wrong password, a refused request or a dropped answer leaves the
// bag and the money as they were. After each answer the client's bag and money equal the server's, and
// the server's log holds each request's bytes but never the password.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "base/bytes.h"
#include "base/global.h"
#include "devserver/practice_strongbox.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "trade/windows/strong_box_window.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "ui/zor_edit.h"

namespace {

constexpr char BoxPassword[] = "7788";
constexpr uint16_t SbHerb = 45002;  // an item the login does not give

struct RoadSafeBox : GameRoad {
    Made<Tzor_ItemTable> items;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        int32_t row = 1;
        for (auto [number, kind] : std::initializer_list<std::pair<uint16_t, uint8_t>>{{11001, 1}, {28001, 30}, {SbHerb, 35}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i" + std::to_string(number), kind, 50, 0)));
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        ThePracticeStrongBox() = PracticeStrongBox{};
        // The shared list window, as the game windows make it.
        windows->AddForm(&make<TDask_Form>());
        the<TDask_Form>().SetVisible(false);
    }
    void TearDown() override {
        windows->RemoveForm(find<TDask_Form>());
        destroy<TDask_Form>();
        server.log = nullptr;
        ThePracticeStrongBox() = PracticeStrongBox{};
        GameRoad::TearDown();
    }
    PracticeStrongBoxAccount& Server() { return ThePracticeStrongBox().Of(Stage().ownCharacterId); }
    int32_t ClientUnits(uint16_t item) { return the<Tzor_Role>().CountItemSlots(item); }
    void ExpectClientEqualsServer(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(the<Tzor_Role>().Money(), Server().money);
        EXPECT_EQ(ClientUnits(SbHerb), (Server().bag[{SbHerb, 0, 0}]));
    }
    void Chat(const std::string& command) { the<Tzor_Commute>().QueueMessage(std::string("\x02") + command); }
    bool Logged(const std::string& text) {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    void Frames(int n) { RunUntil([] { return false; }, n); }
    // The password typed into the open dialog and confirmed.
    void TypePassword(const std::string& password) {
        auto* dialog = find<Tmirv_ApplyStrongBox>();
        ASSERT_NE(dialog, nullptr);
        dialog->edit->SetText(password);
        dialog->Confirm();
    }
    int32_t FirstHerbSlot() {
        const BagPage& p = the<Tzor_Role>().Page(3);
        for (int32_t i = 0; i < p.length; ++i)
            if (p.slots[static_cast<size_t>(i)].item == SbHerb) return i;
        return -1;
    }
};

TEST_F(RoadSafeBox, RentStoreThreeHundredAndTakeThemBackWithThePassword) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }, 3000));
    Tzor_Role& role = the<Tzor_Role>();
    role.StoreAttr(60, Server().money);
    for (int i = 0; i < 300; ++i) role.AddItem(SbHerb, 0, 0, 0);
    Server().bag[{SbHerb, 0, 0}] = ClientUnits(SbHerb);
    ASSERT_EQ(ClientUnits(SbHerb), 300);
    ExpectClientEqualsServer("start");

    // Rent: the dialog opens for 3,000,000 and the server takes the money.
    Chat("#safeboxapply");
    ASSERT_TRUE(RunUntil([&] { return find<Tmirv_ApplyStrongBox>() != nullptr; }));
    size_t got = Routed(185);
    TypePassword(BoxPassword);
    ASSERT_TRUE(RunUntil([&] { return Routed(185) == got + 1; }));
    ASSERT_TRUE(RunUntil([&] { return the<Tmirv_HighLevelSkill>().hasStrongBox; }));
    EXPECT_EQ(role.Money(), 2'000'000u);
    ExpectClientEqualsServer("rented");

    // Store 300 from the store window: a right press counts them, the fee is asked, 300 are confirmed.
    Chat("#safeboxstore");
    ASSERT_TRUE(RunUntil([&] { return find<Tmirv_SaveStuffForm>() != nullptr; }));
    auto& store = the<Tmirv_SaveStuffForm>();
    store.CellPressed(3, FirstHerbSlot(), true);
    ASSERT_EQ(store.quantity, 300);
    ASSERT_TRUE(RunUntil([&] { return store.fee == PracticeStrongBox::FeePerUnit; }));
    got = Routed(185);
    store.QuantityEntered(true, 300);
    store.ConfirmStore(true, 300);
    ASSERT_TRUE(RunUntil([&] { return Routed(185) == got + 1; }));
    EXPECT_EQ(ClientUnits(SbHerb), 0);
    EXPECT_EQ(role.Money(), 2'000'000u - 600u);
    ExpectClientEqualsServer("stored");
    store.Close();

    // The list: the zero-count entry gets no line; the herbs are line 1.
    Chat("#safebox");
    auto* list = find<TDask_Form>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(RunUntil([&] { return TheStorageLists().strongBox.size() == 1 && list->lines.size() == 1; }));
    EXPECT_EQ(TheStorageLists().strongBox[0].count, 300);

    // Take 255 back, then 45: the prompt never offers more than a byte holds.
    for (int32_t amount : {256, 255, 45}) {
        SCOPED_TRACE(amount);
        got = Routed(185);
        list->onRightClick(1);
        AnswerStrongBoxAmount(*list, true, amount);
        if (amount > 255) {
            EXPECT_EQ(find<Tmirv_ApplyStrongBox>(), nullptr);
            continue;
        }
        TypePassword(BoxPassword);
        ASSERT_TRUE(RunUntil([&] { return Routed(185) == got + 1; }));
    }
    EXPECT_EQ(ClientUnits(SbHerb), 300);
    ExpectClientEqualsServer("taken back");

    // A wrong password, a refused request (nothing left) and a dropped answer change neither side.
    got = Routed(185);
    Server().box.push_back({SbHerb, 0, 0, 5});
    Chat("#safebox");
    ASSERT_TRUE(RunUntil([&] { return Routed(185) == got + 1; }));
    list->onClick(1);
    TypePassword("0000");
    ThePracticeStrongBox().dropNext = true;
    list->onClick(1);
    TypePassword(BoxPassword);
    ASSERT_TRUE(RunUntil([&] { return Logged("answer dropped"); }));
    Server().box.clear();
    list->onClick(1);
    TypePassword(BoxPassword);
    ASSERT_TRUE(RunUntil([&] { return Logged("strong box withdrawal refused: "); }));
    Frames(20);
    EXPECT_EQ(Routed(185), got + 1);
    EXPECT_EQ(ClientUnits(SbHerb), 300);
    ExpectClientEqualsServer("refused");

    // The log: the exact bytes, the password only as its length.
    EXPECT_TRUE(Logged("strong box rented: 99 24 04 <password 4 bytes>"));
    EXPECT_TRUE(Logged("strong box store: 99 25 ca af 00 00 00 ff ca af 00 00 00 2d"));
    EXPECT_TRUE(Logged("strong box withdrawal: 99 26 04 <password 4 bytes> ca af 00 00 00 ff"));
    EXPECT_TRUE(Logged("strong box withdrawal refused (password): 99 26 04 <password 4 bytes> ca af 00 00 00 01"));
    for (const std::string& line : serverLog) {
        EXPECT_EQ(line.find(BoxPassword), std::string::npos) << line;
        EXPECT_EQ(line.find("37 37 38 38"), std::string::npos) << line;
        EXPECT_EQ(line.find("30 30 30 30"), std::string::npos) << line;
    }
}

}  // namespace
