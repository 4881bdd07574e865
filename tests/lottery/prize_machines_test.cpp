// The prize machines' windows: the big/small guess and its multiplier, the prize-group board, the
// treasure-box replay, the key machine's modes and automatic opening, the poke board's pokes and the
// leaderboard's rows, scrolling and the game master's resend.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "account/zor_dialogs.h"
#include "base/frametick.h"
#include "base/random.h"
#include "events/windows/box_leaderboard.h"
#include "events/windows/gxo_online_laba.h"
#include "events/windows/laba_select.h"
#include "events/windows/prux_laba.h"
#include "events/windows/rald_happypoke.h"
#include "events/windows/rald_laba.h"
#include "handlers/extended_event.h"
#include "lottery_messages_bench.h"
#include "player/zor_items.h"
#include "support/table_writer.h"
#include "ui/form_instance.h"

namespace prize_machines_test {

using lotterytest::B;
using Lines = std::vector<std::string>;

// One prize entry as the reels and results carry it: a kind byte, a two-byte item number and a
// count byte.
std::string Entry(uint8_t kind, uint16_t item, uint8_t count) {
    std::string b(1, static_cast<char>(kind));
    bytes::PutU16(b, item);
    return b + static_cast<char>(count);
}

struct MachinesTest : lotterytest::LotteryBench {
    Made<Tzor_ItemTable> items;
    void SetUp() override {
        LotteryBench::SetUp();
        // Time moves just by what the tests add to FrameTick, and the random generator starts from
        // a fixed seed, so ring runs and shuffles repeat from one run to the next.
        FrameTick = 50'000;
        SeedClientRandom(11);
        int32_t row = 1;
        for (auto [n, name, kind] : std::vector<std::tuple<uint16_t, const char*, uint8_t>>{
                 {45425, "Pill", 1}, {500, "Pearl", 1}, {37274, "Jade", 1}, {37275, "Opal", 1}, {37505, "Box", 1},
                 {TPrux_Laba::TreasureBox, "Chest", 1}, {TPrux_Laba::SilverKey, "Silver", 1},
                 {TPrux_Laba::GoldKey, "Gold", 1}, {TPrux_Laba::GoldenKey, "Golden", 1}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(n, platform::Utf8ToGbk(name), uint8_t(kind + 19))));
        // The index is built after the last record is set, so that it covers the whole table when
        // the windows look up names.
        items->BuildIndex();
    }
    // Puts `count` of the item into its bag page, or takes every one out.
    void Hold(uint16_t item, int32_t count) {
        // Each piece takes a slot of its own, appended at the page's end. Nothing checks the room,
        // so count must fit in the free slots.
        BagPage& page = roleRef().Page(roleRef().PageOfItem(item));
        for (int32_t i = 0; i < count; ++i) page.slots[static_cast<size_t>(page.length++)].item = item;
    }
    void DropAll(uint16_t item) {
        BagPage& page = roleRef().Page(roleRef().PageOfItem(item));
        // The slots are emptied in place and the page length stays, so a later Hold appends behind
        // the holes.
        for (auto& slot : page.slots)
            if (slot.item == item) slot.item = 0;
    }
    // Frames every 20 ms until the window's ring stops (at most 20 s).
    template <class W> void RunUntilStopped(W& w) {
        // The frame limit keeps a ring that never stops from hanging the test; the caller's check
        // of the state then fails instead. A ring that is not running gets no frame at all.
        for (int32_t frame = 0; frame < 1'000 && w.ring.state == LightRing::Running; ++frame) {
            FrameTick += 20;
            w.Draw();
        }
    }
};

// ---- the big/small machine ----

TEST_F(MachinesTest, BigSmallPlaysOneSpinAndTheGuessDoublesUpTo255) {
    // Reel places count from 0 and lamps from 1, so the prize at index 6 must stop the ring on
    // lamp 7.
    roleRef().labaReel[6] = 45425;
    HandleEventMessage(B({96, 1}));
    TRald_Laba* w = find<TRald_Laba>();
    ASSERT_NE(w, nullptr);
    w->StartClick();
    EXPECT_EQ(Sent(), Lines{B({0x31, 0x40})});
    w->MouseDown(0, 400, 140);  // big, outside the stopped state: ignored
    EXPECT_EQ(w->choice, 0);
    // The result names the item, and the window finds its place on the reel.
    HandleEventMessage(B({97}) + lotterytest::Le(45425, 2));
    w->StartClick();  // running: nothing
    RunUntilStopped(*w);
    ASSERT_EQ(w->ring.state, LightRing::Stopped);
    EXPECT_EQ(w->ring.lamp, 7);
    w->StartClick();  // a window plays one spin
    EXPECT_TRUE(Sent().empty());

    struct Case {
        uint8_t before;
        int8_t result;
        uint8_t after;
        const char* notice;
    };
    // The result byte says whether the guess was right, not which side came up: the choice is
    // small in each case, yet 1 wins and 2 loses. A win doubles within one byte, so 4 becomes 8,
    // while 128 would become 256 and is held at 255. A loss sets the multiplier to 0.
    for (const Case& c : {Case{4, 1, 8, "赌倍成功"}, Case{128, 1, 255, "赌倍成功"}, Case{255, 1, 255, "赌倍成功"},
                          Case{4, 2, 0, "赌倍失败"}}) {
        SCOPED_TRACE(int(c.before));
        notes.texts.clear();
        w->multiplier = c.before;
        w->MouseDown(0, 530, 140);  // small
        EXPECT_EQ(w->choice, 2);
        HandleEventMessage(B({98, 0, 0, static_cast<uint8_t>(c.result)}));
        ASSERT_EQ(w->ring.state, LightRing::Guessing);
        // At most 400 frames of 20 ms, or 8 seconds, for the lights to settle on the answer.
        for (int32_t frame = 0; frame < 400 && w->ring.state == LightRing::Guessing; ++frame) {
            FrameTick += 20;
            w->Draw();
        }
        EXPECT_EQ(w->ring.state, LightRing::Stopped);
        EXPECT_EQ(w->multiplier, c.after);
        EXPECT_EQ(notes.texts, Lines{c.notice});
        // The choice is cleared and the highlight returns to its first side, so the next round
        // needs a new click.
        EXPECT_EQ(w->choice, 0);
        EXPECT_EQ(w->highlight, 1);
    }
    // After a lost guess the collect area does nothing; only the close button leaves.
    w->MouseDown(0, 450, 300);
    EXPECT_TRUE(Sent().empty());
    // The lost guess left the multiplier at 0, which blocks collecting; a value above 0 opens it
    // again. Collecting then sends two messages in this order and closes the window.
    w->multiplier = 4;
    EXPECT_EQ(GbkToUtf8(w->PrizeText()), "Pill5个 X 4");
    w->MouseDown(0, 450, 300);
    EXPECT_EQ(Sent(), (Lines{B({0x31, 0x41, 0x03}), B({0x31, 0x42})}));
    EXPECT_EQ(find<TRald_Laba>(), nullptr);
}

TEST_F(MachinesTest, AGuessWithoutAChoiceKeepsAlternating) {
    HandleEventMessage(B({96, 1}));
    TRald_Laba& w = *find<TRald_Laba>();
    // The answer arrives although no side was clicked. The window has nothing to settle on, so
    // after 20 seconds it is still guessing, has lit both sides in turn and has left the
    // multiplier alone.
    HandleEventMessage(B({98, 0, 0, 1}));
    std::set<uint8_t> lit;
    for (int32_t frame = 0; frame < 1'000; ++frame) {
        FrameTick += 20;
        w.Draw();
        lit.insert(w.highlight);
    }
    EXPECT_EQ(w.ring.state, LightRing::Guessing);
    EXPECT_EQ(lit, (std::set<uint8_t>{1, 2}));
    EXPECT_EQ(w.multiplier, 1);
}

TEST_F(MachinesTest, PicturesAndLabelsOfThePrizes) {
    // Some items borrow another item's picture: 34382 shows that of 34130 and 28301 that of 28282,
    // while the other two use their own number.
    EXPECT_EQ(TRald_Laba::PrizePictureName(58181), "Lab58181");
    EXPECT_EQ(TRald_Laba::PrizePictureName(34382), "Lab34130");
    EXPECT_EQ(TRald_Laba::PrizePictureName(28301), "Lab28282");
    EXPECT_EQ(TRald_Laba::PrizePictureName(34364), "Lab34364");
    // This item is not in the table filled by SetUp, so its label comes from the machine itself;
    // 500 falls back to the table's name.
    EXPECT_EQ(GbkToUtf8(TRald_Laba::PrizeLabel(58181)), "记忆天书(空)2本");
    EXPECT_EQ(GbkToUtf8(TRald_Laba::PrizeLabel(500)), "Pearl");
}

// ---- the prize-group choice ----

TEST_F(MachinesTest, PrizeGroupsMakeThe22PlaceBoardAndSendTheNinePicks) {
    // Makes the same nine picks on each call and returns a copy of the resulting board, which a
    // second call therefore cannot change.
    auto pickAndSend = [&](uint64_t seed) {
        notes.texts.clear();
        auto& w = FormInstance<TRald_Laba_Select2>();
        w.ShowGroups();
        w.Toggle(0, 2);
        w.Toggle(0, 3);  // A holds one
        EXPECT_EQ(notes.texts, Lines{"A:组选项上限已满"});
        w.Toggle(0, 2);  // unpicked: room for another
        w.Toggle(0, 3);
        for (int32_t i : {0, 13, 5}) w.Toggle(1, i);
        // The picks are made out of order on purpose: the message must follow the table and not
        // the clicks.
        for (int32_t i : {31, 0, 10, 14, 29}) w.Toggle(2, i);
        // Seeded right before sending, so the seed alone decides how the prizes are spread over
        // the board.
        SeedClientRandom(seed);
        w.SendChoice();
        EXPECT_EQ(find<TRald_Laba_Select2>(), nullptr);
        return roleRef().labaReel;
    };
    const auto board = pickAndSend(1);
    // Group order, each group in table order: A 34110; B 34350, 34290, 28301; C 58181, 45421, 45425, 45440,
    // 28173.
    EXPECT_EQ(Sent(), Lines{B({0x31, 0x3F, 0x3E, 0x85, 0x2E, 0x86, 0xF2, 0x85, 0x8D, 0x6E, 0x45, 0xE3, 0x6D, 0xB1, 0x71, 0xB1, 0x80, 0xB1, 0x0D, 0x6E})});
    std::map<uint16_t, int32_t> copies;
    for (uint16_t item : board) ++copies[item];
    // One pick of A goes on the board once, three of B twice and five of C three times: 1 + 6 + 15
    // = 22 places.
    EXPECT_EQ(copies, (std::map<uint16_t, int32_t>{{34110, 1}, {34350, 2}, {34290, 2}, {28301, 2}, {58181, 3},
                                                  {45421, 3}, {45425, 3}, {45440, 3}, {28173, 3}}));
    EXPECT_NE(pickAndSend(2), board) << "the same picks land in another order";
}

TEST_F(MachinesTest, PrizeGroupsRefuseAnUnfinishedChoiceAndKeepPicksOnReopening) {
    auto& w = FormInstance<TRald_Laba_Select2>();
    w.ShowGroups();
    // A marker value: a refused choice must leave the present board untouched.
    roleRef().labaReel[0] = 9;
    w.Toggle(1, 1);
    w.SendChoice();
    EXPECT_EQ(notes.texts, Lines{"尚未完成,各组选项"});
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(roleRef().labaReel[0], 9);
    // Showing the groups again works on the same form, so the pick made through w is still there.
    FormInstance<TRald_Laba_Select2>().ShowGroups();
    EXPECT_EQ(w.groups[1].picked[1], 1);
    EXPECT_EQ(GbkToUtf8(w.groups[2].names[12]).substr(GbkToUtf8(w.groups[2].names[12]).size() - 2), "X5");
    // B's 14 items never scroll; C's 32 scroll to 18 and no further, showing rows 18..31.
    w.ScrollDown(1);
    EXPECT_EQ(w.groups[1].scroll, 0);
    EXPECT_EQ(w.groups[1].thumb->top, TRald_Laba_Select2::ThumbMin);
    // Thirty presses go well past the 32 - 14 = 18 possible steps, so the scroll must stop by
    // itself.
    for (int32_t i = 0; i < 30; ++i) w.ScrollDown(2);
    EXPECT_EQ(w.groups[2].scroll, 18);
    EXPECT_EQ(w.groups[2].visibleRows, 14);
    EXPECT_EQ(w.groups[2].thumb->top, TRald_Laba_Select2::ThumbMax);
    w.Close();
    EXPECT_TRUE(Sent().empty()) << "closing sends nothing";
}

// ---- the treasure-box machine ----

TEST_F(MachinesTest, TreasureBoxPlaysAgainOnceThenCollects) {
    // Both entries hold the same item and differ in count alone, so the ring has to match the
    // count too to stop at the right one.
    HandleEventMessage(B({112}) + Entry(1, 500, 2) + Entry(1, 500, 3));
    TGxo_Online_Laba& w = *find<TGxo_Online_Laba>();
    w.MouseDown(0, 440, 330);  // collect before any result: nothing
    EXPECT_NE(find<TGxo_Online_Laba>(), nullptr);
    w.StartClick();
    EXPECT_EQ(Sent(), Lines{B({0x31, 0x80})});
    HandleEventMessage(B({113}) + Entry(1, 500, 3));
    w.StartClick();
    EXPECT_TRUE(Sent().empty()) << "running";
    RunUntilStopped(w);
    // The lamp counts from 1, hence the step back to the reel index.
    EXPECT_EQ(roleRef().treasureReel[w.ring.lamp - 1u], (Tzor_Role::ReelEntry{1, 500, 3}));
    EXPECT_EQ(GbkToUtf8(TGxo_Online_Laba::EntryText(w.ring.target)), "Pearl X 3");
    w.StartClick();
    w.StartClick();  // each press asks again until the result comes
    EXPECT_EQ(Sent(), (Lines{B({0x31, 0x81}), B({0x31, 0x81})}));
    HandleEventMessage(B({113}) + Entry(1, 500, 2));
    RunUntilStopped(w);
    // The count of spins, not the ring's state, is what refuses the next start; collecting is
    // still possible.
    EXPECT_EQ(w.spinCount, 2);
    w.StartClick();
    EXPECT_TRUE(Sent().empty()) << "no third spin";
    w.MouseDown(0, 440, 330);
    EXPECT_EQ(Sent(), Lines{B({0x31, 0x82})});
    EXPECT_EQ(find<TGxo_Online_Laba>(), nullptr);
}

// ---- the key treasure-box machine ----

struct KeyMachineTest : MachinesTest {
    TPrux_Laba& Open(uint16_t mode) {
        // The mode is read from the role and not from the message, so it must be set before the
        // message opens the window.
        roleRef().chestKeyItem = mode;
        std::string body = B({115});
        // The 18 places share one item and count up from 1 to 18, so a result's count picks out
        // exactly one place.
        for (int i = 0; i < 18; ++i) body += Entry(1, 500, static_cast<uint8_t>(i + 1));
        HandleEventMessage(body);
        return *find<TPrux_Laba>();
    }
    void Press(TPrux_Laba& w, TPrux_Laba::Button b) {
        UiPoint at;
        // ButtonAt gives the button's corner in the current mode, or false where the mode has no
        // such button. The failed assertion leaves Press without a click, but the calling test
        // goes on. The click lands 5 pixels inside the corner.
        ASSERT_TRUE(TPrux_Laba::ButtonAt(TPrux_Laba::CurrentMode(), b, at));
        w.MouseDown(0, at.x + 5, at.y + 5);
    }
};

TEST_F(KeyMachineTest, RaiseAndAutomaticAreRefusedInGoldenKeyMode) {
    // The keys go into the bag before the window opens, and the counts checked below show that it
    // took them up.
    Hold(TPrux_Laba::SilverKey, 2);
    Hold(TPrux_Laba::GoldenKey, 1);
    TPrux_Laba& w = Open(TPrux_Laba::GoldenKey);
    EXPECT_EQ(w.silverKeys, 2);
    EXPECT_EQ(w.goldenKeys, 1);
    UiPoint at;
    EXPECT_FALSE(TPrux_Laba::ButtonAt(TPrux_Laba::Mode::GoldenKey, TPrux_Laba::Raise, at)) << "no raise button";
    // Called on the window directly, because this mode has no raise button that a click could hit.
    w.Press(TPrux_Laba::Raise);
    w.Press(TPrux_Laba::Automatic);
    EXPECT_EQ(notes.texts, (Lines{"「黄金钥匙」不能使用此功能!", "「黄金钥匙」不能使用此功能!"}));
    EXPECT_TRUE(Sent().empty());
    Press(w, TPrux_Laba::Open);
    EXPECT_EQ(Sent(), Lines{B({0x31, 0x9A})});
    // Opening the box lights three of the six buttons; a lit button takes no further press.
    EXPECT_EQ(w.lit, (std::array<uint8_t, 6>{1, 1, 0, 1, 0, 0}));
    // Collect in golden-key mode closes: the leave request, and the box mode back to 0.
    HandleEventMessage(B({116}) + Entry(1, 500, 4));
    RunUntilStopped(w);
    Press(w, TPrux_Laba::Collect);
    EXPECT_EQ(Sent(), Lines{B({0x31, 0x9C})});
    EXPECT_EQ(find<TPrux_Laba>(), nullptr);
    EXPECT_EQ(roleRef().chestKeyItem, 0);
}

TEST_F(KeyMachineTest, RaiseNeedsKeys) {
    TPrux_Laba& w = Open(0);
    Press(w, TPrux_Laba::Raise);
    EXPECT_EQ(notes.texts, Lines{"没有钥矢可加码"});
    // The key enters the bag after the window has opened, so message 119 is delivered before the
    // count is checked.
    Hold(TPrux_Laba::GoldKey, 1);
    HandleEventMessage(B({119}));
    EXPECT_EQ(w.goldKeys, 1);
    Press(w, TPrux_Laba::Raise);
    EXPECT_EQ(Sent(), Lines{B({0x31, 0x9D})});
    Press(w, TPrux_Laba::Raise);  // lit: once
    Press(w, TPrux_Laba::Start);  // the raise is lit
    EXPECT_TRUE(Sent().empty());
}

TEST_F(KeyMachineTest, AutomaticOpeningGoesOnWhileKeysAndBoxesLast) {
    // One silver key and one box are enough for the whole run: the window takes neither out of the
    // bag, and the test drops the box itself when the run has to end.
    Hold(TPrux_Laba::SilverKey, 1);
    Hold(TPrux_Laba::TreasureBox, 1);
    TPrux_Laba& w = Open(0);
    Press(w, TPrux_Laba::Automatic);
    EXPECT_EQ(notes.texts, Lines{"「开启自动开宝盒，将优先使用究极银钥，用毕银钥后自动使用究极金钥」"});
    Press(w, TPrux_Laba::Start);
    EXPECT_EQ(Sent(), Lines{B({0x31, 0xA3})});
    HandleEventMessage(B({116}) + Entry(1, 500, 7));
    RunUntilStopped(w);
    Press(w, TPrux_Laba::Again);
    EXPECT_EQ(Sent(), Lines{B({0x31, 0x9B})});
    // With a key and a box still in the bag, collecting in automatic mode leaves the current box
    // and at once asks for the next. The window stays open, the ring's target and the spin count
    // start again from 0, and just the automatic button remains lit.
    Press(w, TPrux_Laba::Collect);
    EXPECT_EQ(Sent(), (Lines{B({0x31, 0x9C}), B({0x31, 0x99})}));
    EXPECT_EQ(w.lit, (std::array<uint8_t, 6>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(w.ring.target, 0);
    EXPECT_EQ(w.spinCount, 0);

    // The next box's result; now no box is left: leave, then the automatic mode ends with its notice.
    DropAll(TPrux_Laba::TreasureBox);
    // Count 8 matches the eighth place of the reel, as 7 did before.
    HandleEventMessage(B({116}) + Entry(1, 500, 8));
    RunUntilStopped(w);
    notes.texts.clear();
    Press(w, TPrux_Laba::Collect);
    EXPECT_EQ(Sent(), Lines{B({0x31, 0x9C})});
    EXPECT_EQ(notes.texts, Lines{"没有足够的宝盒,取消自动开启"});
    EXPECT_EQ(w.lit, (std::array<uint8_t, 6>{}));
    EXPECT_EQ(w.ring.state, LightRing::Stopped) << "the window stays";
    ASSERT_NE(find<TPrux_Laba>(), nullptr);
}

TEST_F(KeyMachineTest, SpecialBoxTranslatesTheCountAndMatchesWithCountOne) {
    roleRef().chestKeyItem = TPrux_Laba::SpecialBox;
    // Two special prizes with count 1, then sixteen fillers, make up the 18 places.
    std::string body = B({115}) + Entry(1, 37274, 1) + Entry(1, 37275, 1);
    for (int i = 0; i < 16; ++i) body += Entry(1, 500, 1);
    HandleEventMessage(body);
    TPrux_Laba& w = *find<TPrux_Laba>();
    UiPoint at;
    EXPECT_FALSE(TPrux_Laba::ButtonAt(TPrux_Laba::Mode::SpecialBox, TPrux_Laba::Start, at));
    // Item 999 with count 5 is nowhere on the reel. The window stops at one of the two special
    // prizes, searched for with count 1, and keeps the 5 for the text. Which of the two it takes
    // is left to chance, so the checks accept either. The result also starts the ring, as this
    // mode has no start button.
    HandleEventMessage(B({116}) + Entry(1, 999, 5));
    ASSERT_EQ(w.ring.state, LightRing::Running);
    const uint16_t shown = roleRef().keyBoxReel[w.ring.target - 1u].item;
    EXPECT_TRUE(shown == 37274 || shown == 37275) << shown;
    EXPECT_EQ(w.resultCount, 5);
    EXPECT_EQ(GbkToUtf8(w.resultText), std::string("恭喜获得") + (shown == 37274 ? "Jade" : "Opal") + "Box5个");
    // Closing without a waiting box posts the stored result and ends the mode; a later result is a notice.
    const std::string stored = GbkToUtf8(w.resultText);
    w.Close();
    EXPECT_EQ(notes.texts, Lines{stored});
    EXPECT_TRUE(Sent().empty()) << "the special box sends no leave";
    EXPECT_EQ(roleRef().chestKeyItem, 0);
    // Closing set the mode back to 0, so it is set again; with no window open, the result goes
    // straight to a notice.
    roleRef().chestKeyItem = TPrux_Laba::SpecialBox;
    notes.texts.clear();
    HandleEventMessage(B({116}) + Entry(1, 999, 10));
    EXPECT_EQ(notes.texts, Lines{"恭喜获得Box10个"});
}

// ---- the poke board ----

struct PokeTest : MachinesTest {
    // Held by pointer so that the dialog is made after the bench is set up and destroyed before it
    // is torn down.
    std::unique_ptr<Made<Tzor_OKCancelForm>> ask;
    void SetUp() override {
        MachinesTest::SetUp();
        ask = std::make_unique<Made<Tzor_OKCancelForm>>();
        (**manager).AddForm(&**ask);
    }
    void TearDown() override {
        (**manager).RemoveForm(&**ask);
        // The form leaves the manager's list first and is destroyed after that, so the manager
        // keeps no pointer to a dead form.
        ask.reset();
        // The base goes last, because the removal above still needs its manager.
        MachinesTest::TearDown();
    }
    TRald_HappyPoke& Open() {
        // The board message holds a two-byte board number, a four-byte serial and 100 cell bytes.
        std::string open = B({101, 3, 0});
        bytes::PutU32(open, 0xA0B0C0D0);
        // The cells run column by column, and cell (i, j), counted from 1, lies at 10 * (i - 1) +
        // (j - 1). Cell (2, 1) is therefore byte 10.
        std::string cells(100, '\0');
        cells[10 * 1 + 0] = 1;  // (2, 1) poked
        HandleEventMessage(open + cells);
        return *find<TRald_HappyPoke>();
    }
    // An update names the board and the poked cell, then gives the blanks, consolation prizes and
    // grand prizes left: 30, 44 and 4.
    static std::string Update(uint32_t serial, uint8_t column, uint8_t row) {
        std::string b = B({102, 3, 0});
        bytes::PutU32(b, serial);
        return b + B({column, row, 30, 44, 4});
    }
    // A click in the middle of cell (i, j).
    static void Click(TRald_HappyPoke& w, int32_t i, int32_t j) {
        // The offsets move the click from the cell's corner to its middle, away from the borders.
        const UiRect box = TRald_HappyPoke::CellBox(i, j);
        w.MouseDown(0, box.left + 27, box.top + 19);
    }
};

TEST_F(PokeTest, ConfirmedPokesAreSentAndCancelledOnesAreNot) {
    TRald_HappyPoke& w = Open();
    EXPECT_EQ(w.boardNumber, 3);
    EXPECT_EQ(w.boardSerial, 0xA0B0C0D0u);
    Click(w, 2, 1);
    EXPECT_TRUE(w.visible) << "a poked cell takes no click";
    EXPECT_FALSE((*ask)->visible);
    // A free cell hides the board and shows the question; nothing is sent until it is answered.
    Click(w, 4, 7);
    EXPECT_FALSE(w.visible);
    EXPECT_EQ(GbkToUtf8((*ask)->prompt), "「戳戳乐」确定使用,游戏点数消费这一格？");
    (*ask)->CancelClick();
    // Cancelling brings the board back ready for another click.
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.ready, 1);
    EXPECT_TRUE(Sent().empty());
    Click(w, 10, 10);
    (*ask)->OKClick();
    // The request repeats the board number and serial and ends with column and row. The cancelled
    // cell (4, 7) does not appear in it.
    EXPECT_EQ(Sent(), Lines{B({0x31, 0x46, 3, 0, 0xD0, 0xC0, 0xB0, 0xA0, 10, 10})});
    // From here until the answer comes the board takes no click, so one poke cannot be sent twice.
    EXPECT_EQ(w.ready, 0);
    Click(w, 5, 5);  // waiting for the answer
    EXPECT_TRUE(w.visible);
}

TEST_F(PokeTest, UpdatesAndAnswersMarkOnlyCellsOnTheBoard) {
    TRald_HappyPoke& w = Open();
    HandleEventMessage(Update(0xA0B0C0D0, 0, 0));  // cell byte 0: only the counters
    // The cell poked on opening is still the single one marked.
    EXPECT_EQ(w.cells, ([] {
        std::array<std::array<uint8_t, 10>, 10> c{};
        c[1][0] = 1;
        return c;
    }()));
    EXPECT_EQ(w.blanksLeft, 30);
    EXPECT_EQ(w.consolationLeft, 44);
    EXPECT_EQ(w.grandLeft, 4);
    EXPECT_THROW(HandleEventMessage(Update(0xA0B0C0D0, 11, 3)), RangeError);  // outside the board: ends the message
    EXPECT_THROW(HandleEventMessage(Update(0xA0B0C0D0, 3, 0)), RangeError);  // row 0 lies outside too
    HandleEventMessage(Update(0x11, 5, 5));  // another board: ignored
    EXPECT_EQ(*w.Cell(5, 5), 0);
    HandleEventMessage(Update(0xA0B0C0D0, 6, 9));
    EXPECT_EQ(*w.Cell(6, 9), 1);
    // Columns and rows run from 1 to 10; outside them Cell gives null, which callers must check
    // for.
    EXPECT_EQ(w.Cell(0, 1), nullptr);
    EXPECT_EQ(w.Cell(1, 11), nullptr);

    auto answer = [](uint32_t serial, uint8_t column, uint8_t row, uint8_t result, uint16_t prize) {
        // The count byte follows a prize number other than 0; without a prize the message ends at
        // the number.
        std::string b = B({103, 3, 0});
        bytes::PutU32(b, serial);
        b += B({column, row, result});
        bytes::PutU16(b, prize);
        return prize ? b + B({2}) : b;
    };
    // Puts the board into the waiting state by hand, so that the checks can tell whether an answer
    // released it.
    w.ready = 0;
    // Column 0 is refused before anything changes: no notice, and the board goes on waiting.
    EXPECT_THROW(HandleEventMessage(answer(0xA0B0C0D0, 0, 4, 3, 0)), RangeError);
    EXPECT_TRUE(notes.texts.empty()) << "an answer for a cell outside the board ends the message before its notice";
    EXPECT_EQ(w.ready, 0);
    HandleEventMessage(answer(0xA0B0C0D0, 2, 4, 3, 0));
    EXPECT_EQ(notes.texts, Lines{"安慰奖.."});
    EXPECT_EQ(w.ready, 1);
    // Ten bytes end right after the result byte, so reading the prize number runs past the end.
    EXPECT_THROW(HandleEventMessage(answer(0xA0B0C0D0, 1, 4, 3, 0).substr(0, 10)), RangeError);
    // Result 4 brings an item, named from the item table with its count, and marks the cell.
    HandleEventMessage(answer(0xA0B0C0D0, 1, 4, 4, 500));
    EXPECT_EQ(*w.Cell(1, 4), 1);
    EXPECT_EQ(notes.texts.back(), "获得 Pearl*2");
    // Unlike an update, which is ignored for a foreign serial, an answer for one closes the window
    // with the leave message.
    HandleEventMessage(answer(0x12, 1, 1, 2, 0));
    EXPECT_EQ(find<TRald_HappyPoke>(), nullptr) << "an answer for another board closes it";
    EXPECT_EQ(Sent(), Lines{B({0x31, 0x47})});
}

// ---- the leaderboard ----

TEST_F(MachinesTest, LeaderboardScrollsToRow20AndCutsLongNames) {
    // Builds a row of 42 bytes: three 32-bit numbers with the boxes last, a length byte with 16
    // bytes of name, and a length byte with 12 bytes of server name. The length is passed apart
    // from the name so that the two can disagree.
    auto row = [](int32_t boxes, uint8_t nameLength, const std::string& name) {
        std::string r;
        bytes::PutI32(r, 0);
        bytes::PutI32(r, 0);
        bytes::PutI32(r, boxes);
        std::string p(1, static_cast<char>(nameLength));
        p += name;
        p.resize(17, '\0');
        return r + p + std::string(1, '\3') + "Sea" + std::string(9, '\0');
    };
    HandleEventMessage(B({120, 9, 0}) + row(5, 16, "ABCDEFGHIJKLMNOP") + row(4, 40, "QRSTUVWXYZabcdef"));
    TPrux_KeyKing& w = *find<TPrux_KeyKing>();
    EXPECT_EQ(BoxRanking()[0].player, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(BoxRanking()[1].player, "QRSTUVWXYZabcdef") << "a length byte past 16 keeps the first 16";
    EXPECT_EQ(BoxRanking()[1].server, "Sea");
    // Two rows were sent, so the third place stays empty.
    EXPECT_TRUE(BoxRanking()[2].player.empty());
    EXPECT_EQ(w.ownCount, 9);
    EXPECT_EQ(w.visibleRows, 14);
    // Twenty rows with 14 visible leave six steps; ten presses must stop at 6.
    for (int32_t i = 0; i < 10; ++i) w.ScrollDown();
    EXPECT_EQ(w.scroll, 6);
    EXPECT_EQ(w.visibleRows, 14);
    EXPECT_EQ(w.thumb->top, TPrux_KeyKing::ThumbMax);
    // Integer division makes 303 / 2 = 151, a little less than half the way, so the scroll rounds
    // down to 2 and not to 3, half of the six steps.
    w.thumb->top = 42 + 303 / 2;
    w.ThumbMoved();
    EXPECT_EQ(w.scroll, 2);
    w.Close();
    EXPECT_TRUE(Sent().empty());
    // The ranking outlives the window, so it is emptied for the tests that follow.
    BoxRanking().fill({});
}

}  // namespace prize_machines_test
