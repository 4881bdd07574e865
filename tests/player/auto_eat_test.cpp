// Automatic eating from the saved shortcut pages.
#include "player/auto_eat.h"
#include "player/bag_fixture.h"
#include "player/shortcut_store.h"

namespace {

// Turns saved shortcut entries into use requests in page order and checks where the walk stops.
// The fixture gives the role 100 of 500 in both pools; a test writes entries into the saved bytes,
// runs a walk, then compares the recorded requests, the skip counter, the entries left and the
// current page. Attribute updates are tested with a counting callback in place of the walk.
struct AutoEat : BagFixture {
    std::vector<std::string> uses;  // "item value uses xcount"

    // The base set-up must run first: it installs its own sendUseRequest, which would otherwise
    // replace the recorder set below, and `uses` would stay empty.
    void SetUp() override {
        BagFixture::SetUp();
        Food(28001, 22, 30);                 // 30 essence
        Food(28002, 22, 300);                // 300 essence
        Food(28003, 26, 40, 3);              // 40 spirit, in its third effect
        Food(28004, 22, 20, 3);              // essence in the third effect: not for eating
        host.sendUseRequest = [this](uint16_t item, uint16_t value, uint8_t u, uint8_t count, int32_t) {
            uses.push_back(std::to_string(item) + " " + std::to_string(value) + " " + std::to_string(u) + " x" +
                           std::to_string(count));
        };
        // 21 and 22 are the essence maximum and the essence, 26 the spirit, 51 the medicine taken
        // today.
        role->StoreAttr(21, 500);
        role->StoreAttr(22, 100);
        role->StoreAttr(25, 500);
        role->StoreAttr(26, 100);
        role->StoreAttr(51, 0);
        shortcutPage = 2;
    }
    // Effects count from 1 and take 8 bytes each, code then gain: effect 3 starts 16 bytes after
    // itemrec::Effects.
    void Food(uint16_t item, int32_t code, int32_t gain, int32_t effect = 1) {
        Item(item, 30, 0, 1, 0, [&](std::string& r) {
            const size_t at = itemrec::Effects + static_cast<size_t>(effect - 1) * 8;
            bytes::SetLE(r, at, static_cast<uint32_t>(code), 4);
            bytes::SetLE(r, at + 4, static_cast<uint32_t>(gain), 4);
        });
    }
    void Entry(int32_t page, int32_t entry, uint16_t item, uint8_t u = 5) {
        WriteSavedShortcut(saved, page, entry, {item, 7, u, 1, 0, 0, static_cast<uint8_t>(page)});
    }
};

TEST_F(AutoEat, EssenceRunsLowBelowAThresholdByItsMaximum) {
    struct Case {
        int64_t maximum, essence;
        bool low;
    };
    // The comparison is strict and the limit rises with the maximum: 300 for 1000, 600 for 1500. A
    // maximum of 0 is judged like 1500, so 599 is low there too.
    for (const Case& c : {Case{500, 70, true}, Case{500, 80, false}, Case{1000, 299, true}, Case{1000, 300, false},
                          Case{1500, 599, true}, Case{0, 599, true}, Case{1201, 600, false}}) {
        role->StoreAttr(21, c.maximum);
        EXPECT_EQ(role->IsEssenceLow(c.essence), c.low) << c.maximum << " / " << c.essence;
    }
}

// Message 123's essence entries: with automatic eating on, only an essence that runs low eats; the
// updates the eating brings are skipped as many times as items went out.
TEST_F(AutoEat, AnEssenceUpdateEatsOnlyWhenTheEssenceRunsLow) {
    int32_t eats = 0;
    host.autoEat = [&] { ++eats; };
    // One list entry is six bytes: 22, 0, then the value with its low byte first; 400 becomes 0x90
    // 0x01 0x00 0x00.
    auto essence = [](uint32_t v) {
        return std::string{char(22), char(0), char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    };
    role->autoEatSkip = 0;
    for (uint8_t mode : {1, 2}) {
        role->autoEatMode = mode;
        role->ReadAttributeList(essence(400) + essence(80));  // maximum 500: low only below 80
        EXPECT_EQ(eats, 0) << int(mode);
        role->ReadAttributeList(essence(79));
        EXPECT_EQ(eats, 1) << int(mode);
        eats = 0;
    }
    role->autoEatMode = 0;
    role->ReadAttributeList(essence(10));
    EXPECT_EQ(eats, 0);
    role->autoEatMode = 1;
    role->autoEatSkip = 2;  // two items went out: their two updates eat nothing
    // Both values are low, so only the counter can hold the eating back; each takes one off it and
    // the third low update eats again.
    role->ReadAttributeList(essence(20) + essence(30));
    EXPECT_EQ(eats, 0);
    role->ReadAttributeList(essence(40));
    EXPECT_EQ(eats, 1);
}

TEST_F(AutoEat, GroupsByItemAndUsesAndStopsBeforeOverfilling) {
    Entry(1, 0, 28001);
    Entry(1, 1, 28004);  // its essence is in the third effect: skipped
    Entry(1, 2, 28001);
    Entry(2, 5, 28001, 4);
    Entry(3, 0, 28001);
    Entry(3, 1, 28002);  // would overfill: the walk stops here
    Entry(4, 0, 28001);
    // Four foods of 30 lift the essence from 100 to 220; 300 more would make 520 of 500. The entry
    // on page 4 would still fit but lies behind the stop.
    EXPECT_TRUE(AutoEatFromShortcutBar(*role));
    EXPECT_EQ(uses, (std::vector<std::string>{"28001 7 5 x3", "28001 7 4 x1"}));
    // Counts the items sent, not the two requests, because each item brings its own essence
    // update.
    EXPECT_EQ(role->autoEatSkip, 4);
    EXPECT_EQ(Saved(1, 0).item, 0);
    EXPECT_EQ(Saved(1, 1).item, 28004);
    EXPECT_EQ(Saved(3, 1).item, 28002);
    EXPECT_EQ(Saved(4, 0).item, 28001);
    EXPECT_EQ(shortcutPage, 3) << "the page of the last entry taken";
}

TEST_F(AutoEat, TheMedicineLimitAndAFirstOverfillingItem) {
    struct Case {
        const char* name;
        int64_t medicine, essence;
        std::vector<std::string> sent;
        uint8_t skip;
    };
    // Essence 490 plus 30 passes 500, yet the first food goes out; the stop applies from the
    // second one on.
    const Case cases[] = {
        {"15 taken today: nothing", 15, 100, {}, 0},
        {"14: exactly one", 14, 100, {"28001 7 5 x1"}, 1},
        {"the first alone overfills: eaten anyway", 0, 490, {"28001 7 5 x1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(saved.begin(), saved.end(), 0);
        uses.clear();
        role->autoEatSkip = 0;
        Entry(1, 0, 28001);
        Entry(1, 1, 28001);
        role->StoreAttr(51, c.medicine);
        role->StoreAttr(22, c.essence);
        EXPECT_EQ(AutoEatFromShortcutBar(*role), !c.sent.empty());
        EXPECT_EQ(uses, c.sent);
        EXPECT_EQ(role->autoEatSkip, c.skip);
        EXPECT_EQ(Saved(1, 1).item, 28001);
    }
}

TEST_F(AutoEat, NothingToEatLeavesTheBarAlone) {
    Entry(1, 0, 28004);
    EXPECT_FALSE(AutoEatFromShortcutBar(*role));
    EXPECT_TRUE(uses.empty());
    EXPECT_EQ(shortcutPage, 2);
}

TEST_F(AutoEat, SpiritCountsTheThirdEffectAndHasNoMedicineLimit) {
    // 20 is past the 15 that stops eating for essence, so a request here shows that the limit is
    // not applied.
    role->StoreAttr(51, 20);
    Entry(1, 0, 28003);
    Entry(1, 1, 28001);  // essence only
    EXPECT_TRUE(AutoRestoreSpiritFromShortcutBar(*role));
    EXPECT_EQ(uses, std::vector<std::string>{"28003 7 5 x1"});
    EXPECT_EQ(role->autoEatSkip, 0);
}

TEST_F(AutoEat, ClearingAnEntryOfTheCurrentPageClearsTheLiveOne) {
    Entry(2, 3, 28001);
    role->shortcuts[3] = {28001, 7, 5, 1, 0, 1, 2};
    const int32_t slot = Give(28001, 7, 5);
    role->Slot(3, slot).state = 20;
    Entry(1, 0, 28001);
    ClearSavedShortcutEntry(*role, 1, 0);  // another page: only the bag's link mark goes
    EXPECT_EQ(role->Slot(3, slot).state, 0);
    EXPECT_EQ(role->shortcuts[3].item, 28001);
    ClearSavedShortcutEntry(*role, 2, 3);
    EXPECT_EQ(role->shortcuts[3].item, 0);
    EXPECT_EQ(Saved(2, 3).item, 0);
    // Fifty pages are saved, so page 51 would begin right behind the buffer's last byte.
    ClearSavedShortcutEntry(*role, 51, 0);  // outside the pages: nothing
}

}  // namespace
