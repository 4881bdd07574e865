// The practice server's house layout editor: who may lay a house out, and the layouts it refuses on its
// own books (stock, stalls, furniture holding items) before it changes the floor.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "devserver/practice_house_editor.h"
#include "devserver/practice_housing.h"

namespace {

std::string PheChatLine(const std::string& text) { return std::string{char(2), char(1), char(0)} + text; }

struct PracticeHouseEditing : ::testing::Test {
    static constexpr int32_t Owner = 7, Visitor = 8;
    static constexpr uint16_t Ground = 23003, Upper = 23004;  // plot 2's floors
    PracticeHousing housing;
    PracticeHouseEditor editor;
    std::map<int32_t, PracticeLedger> ledgers;

    PracticeHouseEditing() {
        housing.Request(
            Owner, 21000, PheChatLine("/ownhouse"), [this](int32_t who) -> PracticeLedger& { return ledgers[who]; },
            [](int32_t who) { return "p" + std::to_string(who); });
    }
    PracticeHouseEditor::Outcome Send(int32_t id, uint16_t map, const std::string& request) {
        return editor.Request(housing, id, map, request);
    }
    std::string Open(int32_t id, uint16_t map = Ground) {
        const auto a = Send(id, map, std::string{char(157), 1});
        return a.relays.empty() ? std::string() : a.relays[0].message;
    }
    std::string Layout(const std::string& triples) {
        const auto a = Send(Owner, Ground, std::string{char(157), 2} + triples);
        std::string subs;
        for (const PracticeRelay& r : a.relays) subs += r.message.substr(0, 3);
        return subs;
    }
};

TEST_F(PracticeHouseEditing, OnlyTheResidentOpensTheGroundFloor) {
    // The owner: mode 1, two stocked categories (1: 2, 8: 1), the cabinet (record 2) holds items.
    EXPECT_EQ(Open(Owner), std::string({char(187), 1, char(0xDB), char(0x59), 1, 2, 1, 2, 0, 8, 1, 0, 2, 18, 20}));
    // A visitor, or the upper floor: 3.
    EXPECT_EQ(Open(Visitor)[4], 3);
    EXPECT_EQ(Open(Owner, Upper)[4], 3);
    // The tenant while the layout the owner opened is not closed: mode 2 and that player's id.
    housing.plots[1].tenant = Visitor;
    EXPECT_EQ(Open(Visitor).substr(0, 9), std::string({char(187), 1, char(0xDB), char(0x59), 2, Owner, 0, 0, 0}));
    EXPECT_EQ(Send(Visitor, Ground, std::string{char(157), 3}).log.find("no layout editing") != std::string::npos, true);
}

TEST_F(PracticeHouseEditing, LayoutsAreCheckedAgainstTheBooks) {
    const std::string bed{25, 20, 22}, cabinet{3, 18, 20}, purchase{17, 22, 19}, sales{21, 19, 25};
    const std::string kept = bed + cabinet + purchase + sales;
    struct Case {
        std::string triples;
        const char* why;
    };
    const Case refused[] = {
        {kept + std::string{17, 30, 30}, "a second purchase stall"},
        {kept + std::string{25, 30, 30}, "a bed the house does not own"},
        {bed + std::string{3, 19, 20} + purchase + sales, "the cabinet with items moved"},
        {kept + std::string{78, 30, 30}, "no furniture kind"},
        {kept + std::string{5, 30}, "half a triple"},
    };
    for (const Case& c : refused) {
        Open(Owner);
        EXPECT_EQ(Layout(c.triples), std::string({char(187), 2, 2})) << c.why;
        EXPECT_EQ(housing.furniture[2].size(), 4u) << c.why;
    }
    // Not opened: refused too.
    EXPECT_EQ(Layout(kept), std::string({char(187), 2, 2}));
    // Accepted: the floor and the stock change, and the new floor goes out.
    Open(Owner);
    EXPECT_EQ(Layout(std::string{1, 30, 30} + cabinet + std::string{2, 31, 30}), std::string({char(187), 2, 1, char(187), 3, 1}));
    ASSERT_EQ(housing.furniture[2].size(), 3u);
    EXPECT_EQ(editor.stock[2][0], 0);   // both large cabinets placed
    EXPECT_EQ(editor.stock[2][6], 1);   // the bed back in stock
    EXPECT_EQ(editor.holdingItems[2], std::vector<uint8_t>{2});
    // The stock window: the first kind and the total of each category the house owns.
    const auto a = Send(Owner, Ground, PheChatLine("/housestock"));
    ASSERT_EQ(a.relays.size(), 1u);
    EXPECT_EQ(a.relays[0].message.substr(0, 7), std::string({char(187), 4, char(0xDB), char(0x59), 1, 3, 0}));
}

}  // namespace
