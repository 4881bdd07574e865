/*
 * Checks the game settings object from its zeroed start through its default set to what it sends
 * and decides. Options written on it are read back through the object, through ClientOption and
 * out of the outgoing messages. The item cases first put hand-made records into an item table,
 * because the class byte of a record decides part of the answer. Role, panel and note window are
 * made only in the cases that need them, ahead of the call that uses them.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "base/bytes.h"
#include "base/client_options.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "shell/gameset_fixture.h"

namespace {

// The record is zero apart from the item number, stored low byte first, and the class byte. Item
// 30001 is 0x7531, so 0x31 goes to ItemNumberOffset and 0x75 to the byte after it.
std::string ItemRecord(uint16_t item, uint8_t kind) {
    std::string r(ItemRecordSize, '\0');
    r[ItemNumberOffset] = static_cast<char>(item & 0xFF);
    r[ItemNumberOffset + 1] = static_cast<char>(item >> 8);
    r[ItemClassOffset] = static_cast<char>(kind);
    return r;
}

}  // namespace

TEST_F(GameSetTest, StartsOnPageOneWithEmptyCommandEntriesAndEverythingElseZero) {
    EXPECT_EQ(set->CommandPage, 1);
    EXPECT_EQ(set->ShortcutPage, 1);
    for (const auto& page : set->CommandPages)
        for (int16_t e : page) EXPECT_EQ(e, -1);
    EXPECT_EQ(set->MusicOn, 0);
    for (uint8_t o : set->Options) EXPECT_EQ(o, 0);
    EXPECT_EQ(set->ShortcutStorage, std::vector<uint8_t>(4000, 0));
    EXPECT_TRUE(set->BlockList.empty() && set->FriendNames.empty() && set->DeathNotes.empty());
    // Valid option numbers run from 0 to 94. The object throws on both sides of that range,
    // whereas ClientOption answers 0 for the same numbers.
    EXPECT_THROW(set->Option(95), RangeError);
    EXPECT_THROW(set->SetOption(-1, 1), RangeError);
}

// The layers below the shell read the options from the core record: what the object writes is there at
// once, a number outside 0..94 reads 0, and an object made or freed leaves every option off.
TEST_F(GameSetTest, TheOptionsAreTheRecordTheLayersBelowRead) {
    set->SetOption(31, 1);
    // Written straight into the array, past SetOption, to show that no setter is needed for the
    // lower layers to see a value.
    set->Options[74] = 2;
    EXPECT_EQ(ClientOption(31), 1);
    EXPECT_EQ(ClientOption(74), 2);
    EXPECT_EQ(ClientOption(-1), 0);
    EXPECT_EQ(ClientOption(95), 0);
    destroy<Tzor_GameSet>();
    EXPECT_EQ(ClientOption(31), 0);
    // Set while no settings object exists. The 0 read after make therefore comes from the
    // construction and not from the earlier destroy.
    TheClientOptions().values[29] = 1;
    Tzor_GameSet& again = make<Tzor_GameSet>();
    EXPECT_EQ(ClientOption(29), 0);
    again.SetOption(29, 1);
    EXPECT_EQ(ClientOption(29), 1);
}

TEST_F(GameSetTest, DefaultSetFollowsTheOptionNumbering) {
    // Options the default set leaves alone keep whatever they held.
    for (int n : {14, 15, 59, 80, 92, 93, 94}) set->SetOption(n, 7);
    // The panel has to exist before SetDefaults runs, since the checks at the end read the command
    // buttons and the chat channel that call leaves on it.
    Made<Tzor_ControlForm> panel;
    set->SetDefaults();

    std::array<int, 95> want{};
    want[0] = 0;
    for (int c = 1; c <= 13; ++c) want[c] = (c == 8 || c == 10) ? 0 : 1;
    const int window[13] = {1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1};
    // The zeros at places 6 and 9 of the table land on options 22 and 25.
    for (int i = 0; i < 13; ++i) want[16 + i] = window[i];
    for (int n = 29; n <= 58; ++n) want[n] = 1;
    for (int n : {14, 15, 59, 80, 92, 93, 94}) want[n] = 7;
    const int special[32] = {1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1,
                             1, 1, 0, 1, 7, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 1};
    // The table covers options 60 to 91, so it also writes over option 80. Its entry 20 is
    // therefore 7, the value planted before the defaults, and not a default of its own.
    for (int i = 0; i < 32; ++i) want[60 + i] = special[i];
    for (int n = 0; n < 95; ++n) EXPECT_EQ(set->Option(n), want[n]) << "option " << n;

    EXPECT_EQ(set->CommandPages[0], (std::array<int16_t, 8>{1000, 2008, 2009, 2002, 2006, 8004, 8007, 8010}));
    EXPECT_EQ(set->CommandPages[1], (std::array<int16_t, 8>{3002, 2000, 2007, -1, -1, -1, -1, -1}));
    EXPECT_EQ(set->CommandPages[8], (std::array<int16_t, 8>{-1, -1, -1, -1, -1, -1, -1, -1}));
    // Button 5 carries entry 5 of the first command page, counted from zero.
    EXPECT_EQ(panel->commandButtons[5].commandCode, 8004);
    EXPECT_EQ(panel->chatChannel, 2);
    EXPECT_EQ(panel->chatChannelCaption, "轻声细语"_gbk);
    // Nine colours are listed and the other 21 elements are zero, so the comparison also requires
    // the rest of the array to be zero.
    const std::array<uint16_t, 30> colours{0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04, 0xF01F, 0xF800, 0xFFE0, 0xF816};
    EXPECT_EQ(set->NoteColors, colours);
}

// Each SendOptions call gives two messages, the channel list with code 42 and then the list with
// code 36. The options are flipped between the calls to show which bytes follow them: option 9
// goes out as 2 whether it holds 1 or 0, while option 81 goes out under code 14 as 2 when on and 1
// when off.
TEST_F(GameSetTest, OptionMessagesAlwaysSendChannelNineAsTwoAndCodeFourteenInverted) {
    set->SetDefaults();
    set->SetOption(9, 1);
    set->SetOption(81, 1);
    set->SetOption(60, 0);
    set->SendOptions();
    set->SetOption(9, 0);
    set->SetOption(81, 0);
    set->SendOptions();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    // After the code come pairs of channel and value. Channels 8 and 10 carry 0 because the
    // default set leaves those options off.
    const std::string channels = bytes::Of({42, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 0, 9, 2, 10, 0, 11, 1, 12, 1, 13, 1});
    EXPECT_EQ(sent[0], channels);
    EXPECT_EQ(sent[2], channels);
    EXPECT_EQ(sent[1], bytes::Of({36, 7, 2, 6, 1, 3, 1, 4, 1, 8, 1, 10, 1, 11, 1, 12, 2, 13, 1, 14, 2, 15, 2, 16, 1}));
    // Code 14 is the tenth pair. One code byte and nine pairs of two bytes come before it, which
    // puts it at offset 19.
    EXPECT_EQ(sent[3].substr(19, 2), bytes::Of({14, 1}));
}

TEST_F(GameSetTest, DiscardListHoldsTheItemsWhoseKeepFlagIsOff) {
    set->ResourceKeepFlags.fill(1);
    set->RebuildDiscardList();
    EXPECT_TRUE(set->DiscardList.empty());

    set->ResourceKeepFlags.fill(0);
    set->RebuildDiscardList();
    const auto& d = set->DiscardList;
    // More than 400 flags are off here but only 143 items result, so many flag positions add
    // nothing to the list.
    ASSERT_EQ(d.size(), 143u);
    EXPECT_EQ(d[0], 44151);
    EXPECT_EQ(d[6], 44169);
    EXPECT_EQ((std::vector<uint16_t>(d.begin() + 14, d.begin() + 18)), (std::vector<uint16_t>{44023, 44026, 44022, 44035}));
    EXPECT_EQ(d[72], 40939);   // last of the fourth 50-flag group
    EXPECT_EQ(d[73], 61724);   // first 100-flag group follows
    EXPECT_EQ(d[142], 59507);

    // One flag off: the tenth flag of the second group is item 44022.
    set->ResourceKeepFlags.fill(1);
    // Flags are counted from one in the groups and from zero in the array. The second group of 50
    // starts at index 50, and the third group of 100 starts at 4 * 50 + 2 * 100 = 400.
    set->ResourceKeepFlags[50 + 9] = 0;
    set->ResourceKeepFlags[400 + 14] = 0;  // third 100-flag group, flag 15
    // A rebuild replaces the list: the 143 items of the previous run are gone and only these two
    // remain, in flag order.
    set->RebuildDiscardList();
    EXPECT_EQ(set->DiscardList, (std::vector<uint16_t>{44022, 59667}));
}

TEST_F(GameSetTest, RestrictedItemsByListBeltBagAndClass) {
    Made<Tzor_ItemTable> table;
    table->SetRecord(1, ItemRecord(30001, 5));
    table->SetRecord(2, ItemRecord(30002, 3));
    Made<Tzor_Role> role;
    Made<Tzor_NoteForm> note;

    EXPECT_TRUE(set->IsRestrictedItem(false, 28019));
    EXPECT_TRUE(set->IsRestrictedItem(false, 45027));
    EXPECT_FALSE(set->IsRestrictedItem(false, 45028));
    EXPECT_FALSE(set->IsRestrictedItem(false, 40943));
    EXPECT_TRUE(note->notices.empty());
    // Item 40943 passes while the belt is empty and is refused once belt slot 6 holds something.
    // This is the refusal that tells the player why; the two refused by number above left no
    // notice.
    role->belt[6].item = 123;
    EXPECT_TRUE(set->IsRestrictedItem(false, 40943));
    ASSERT_EQ(note->notices.size(), 1u);
    EXPECT_EQ(note->notices[0].text, "请先卸下霹雳腰包上的东西"_gbk);

    EXPECT_FALSE(set->IsRestrictedItem(false, 30001));
    // The class of the item counts only when the first argument is true: class 5 is then refused
    // and class 3 is not.
    EXPECT_TRUE(set->IsRestrictedItem(true, 30001));
    EXPECT_FALSE(set->IsRestrictedItem(true, 30002));
    EXPECT_FALSE(set->IsRestrictedItem(true, 12345));  // unknown: row 0, class 0
}

TEST_F(GameSetTest, PurchaseGoodsAreTheFixedSetOfClassOneAndTwo) {
    // Every item number from 11001 to 55048 once, over two tables, all of class 1.
    size_t total = 0;
    // The 44,048 numbers are split at 41001, giving rows 1 to 30000 in the first table and 1 to
    // 14048 in the second.
    for (uint32_t first : {11001u, 41001u}) {
        Made<Tzor_ItemTable> table;
        for (uint32_t item = first; item < first + 30000 && item <= 55048; ++item)
            table->SetRecord(static_cast<int32_t>(item - first + 1), ItemRecord(static_cast<uint16_t>(item), 1));
        std::vector<uint16_t> goods;
        set->CollectPurchaseGoods(goods);
        EXPECT_TRUE(std::is_sorted(goods.begin(), goods.end()));
        total += goods.size();
    }
    EXPECT_EQ(total, 243u);

    Made<Tzor_ItemTable> table;
    table->SetRecord(5, ItemRecord(55048, 2));
    table->SetRecord(3, ItemRecord(11001, 3));
    table->SetRecord(4, ItemRecord(11009, 1));
    table->SetRecord(2, ItemRecord(32001, 1));
    // The 7 already in the vector must survive, as CollectPurchaseGoods appends and does not
    // clear. Item 11009 is left out although its class is 1, because it is not in the fixed set;
    // 55048 shows that class 2 is accepted.
    std::vector<uint16_t> goods{7};
    set->CollectPurchaseGoods(goods);
    EXPECT_EQ(goods, (std::vector<uint16_t>{7, 32001, 55048}));
}
