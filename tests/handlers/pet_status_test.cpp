// The pet status window, its feed cells and growth point window, and the 183 sub-codes that bring the
// current pet's values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/routing.h"
#include "pets/handlers/pet_values.h"
#include "net/msgsender.h"
#include "pets/windows/fyx_petform.h"
#include "pets/windows/fyx_petitemimage.h"
#include "pets/windows/fyx_petpointform.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

// Each int is narrowed to one byte, so values up to 255 go in as they are. A 16-bit number is
// written low byte first: 0xF2, 0xD2 is 0xD2F2, the item 54002.
std::string Wire(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// Members are built in the order they are declared: the link has to exist before the commute takes
// its factory, and the commute before the view that reads what was sent. They are destroyed in
// reverse after the destructor body, which can therefore still use the manager.
struct PetStatus : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_TextInputForm> input;
    Made<Tzor_MessageForm> box;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    PetStatus() {
        FrameTick = 100'000;
        for (Tzor_Form* f : {static_cast<Tzor_Form*>(&*input), static_cast<Tzor_Form*>(&*box)}) {
            manager->AddForm(f);
            f->SetVisible(false);
        }
        // The role's record and the character on the map describe the same pet, kind 52009 named
        // Mimi. A test that wants them to disagree changes one side.
        role->currentPet = 1;
        PetRecord& p = role->pets[1];
        p.kind = 52009;
        p.name = "Mimi";
        p.state = 1;
        p.moodValue = 80;
        // Four different values make a mixed-up attribute visible. The growth point tests count on
        // them as the loaded values, for instance 20 for attribute index 1.
        p.learning = 10, p.strength = 20, p.stamina = 30, p.speed = 40, p.growthPoints = 7;
        men->ownId = 7;
        men->AddMan(7);
        men->OwnCharacter()->SetPet(52009, "Mimi");
    }
    ~PetStatus() override {
        // The window goes first, then the queues run while the manager and the forms are still
        // alive.
        Tfyx_PetForm::Drop();
        manager->ProcessQueues();
    }
    // Writes the items straight into the third bag page from slot 0 and sets its count and length.
    // Slots past the new list keep their old content, so a test that shortens a list clears them
    // itself.
    void Bag(std::initializer_list<uint16_t> items) {
        int32_t slot = 0;
        for (uint16_t item : items) {
            InventorySlot& s = role->Page(3).slots[static_cast<size_t>(slot++)];
            s.item = item, s.value = 1, s.uses = 1;
        }
        role->Page(3).count = role->Page(3).length = slot;
    }
    // Throws away the requests and notices that opening brought, so that a test sees what its own
    // calls cause. A test about the opening itself calls OpenInstance directly.
    Tfyx_PetForm& Open() {
        Tfyx_PetForm& w = Tfyx_PetForm::OpenInstance();
        view.TakeOutgoing();
        notes.texts.clear();
        return w;
    }
    // Takes the messages out of the view, so a second call returns just what was sent in between.
    // An empty result after a click means that this click sent nothing.
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
};

// ---- feeding ----

TEST_F(PetStatus, FeedingFollowsTheKindTableAndItsThreeRequests) {
    struct Case {
        uint16_t item;
        int32_t kind;
        std::vector<std::string> sent;
        bool refused;
    };
    // Requests 13 and 15 carry the item number after the sub-code, low byte first: 0xF9, 0xD2 is
    // 54009. Request 14 carries none. The same feed 54002 is taken by kind 52009 and refused by
    // kind 52003.
    const Case cases[] = {
        {54002, 52009, {Wire({151, 13, 0xF2, 0xD2})}, false},
        {54002, 52003, {}, true},
        {54010, 52003, {Wire({151, 14})}, false},
        {54009, 52019, {Wire({151, 15, 0xF9, 0xD2})}, false},
        {54015, 52018, {Wire({151, 13, 0xFF, 0xD2})}, false},
        {54017, 52001, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The kind and the bag are set before the window opens, and each case overwrites slot 0,
        // so place 0 of the feed list is the item under test.
        role->pets[1].kind = c.kind;
        Bag({c.item});
        Tfyx_PetForm& w = Open();
        w.FeedAt(0);
        EXPECT_EQ(Sent(), c.sent);
        // A refusal shows one notice and sends nothing; an accepted feed sends its request without
        // a notice.
        EXPECT_EQ(notes.texts, c.refused ? std::vector<std::string>{"你喂错饲料啦...."} : std::vector<std::string>{});
    }
}

TEST_F(PetStatus, FeedCellsFeedByGridPositionAndIgnoreEmptyOnes) {
    Bag({54001, 54002, 1234, 54003, 54002, 54002});  // non-feed items are not listed
    Tfyx_PetForm& w = Open();
    // Dropping 1234 from the six slots leaves 54001, 54002, 54003, 54002, 54002. Place 1 in this
    // list is thus 54002, the number in the request below.
    ASSERT_EQ(w.feed.size(), 5u);
    Tfyx_PetItemImage* second = w.cells[1];  // row 0, column 1
    second->RightMouseDown(0, 0, 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{Wire({151, 13, 0xF2, 0xD2})});
    w.cells[11]->RightMouseDown(0, 0, 0);  // position 11: nothing there
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(notes.texts.empty());
    // Scrolled past position 255 the cell feeds nothing, however long the list.
    w.topRow = 64;
    // The grid has four columns, so the first cell at top row 64 stands for position 64 * 4 + 0 =
    // 256.
    w.cells[0]->RightMouseDown(0, 0, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PetStatus, FeedGridRowsFollowTheListAndScrollToTheLastFilledRow) {
    Bag({54001, 54001, 54001, 54001, 54001, 54001, 54001, 54001, 54001, 54001, 54001, 54001, 54001});
    Tfyx_PetForm& w = Open();
    // Thirteen items in rows of four fill four rows, the last with one item. The row count is two
    // more than the filled rows, 4 + 2 = 6 here and 1 + 2 = 3 for a single item further down.
    EXPECT_EQ(w.rowCount, 6);
    // Ten clicks are more than the three that have an effect, which shows the stop at row 3, the
    // row of the thirteenth item, and at row 0 on the way back.
    for (int i = 0; i < 10; ++i) w.FeedDownClick();
    EXPECT_EQ(w.topRow, 3);
    for (int i = 0; i < 10; ++i) w.FeedUpClick();
    EXPECT_EQ(w.topRow, 0);
    // Fewer feed items after a rebuild pull a scrolled grid back inside the list.
    w.topRow = 3;
    Bag({54001});
    // Bag has rewritten slot 0 alone, so the twelve older items are emptied by hand.
    for (size_t i = 1; i < 13; ++i) role->Page(3).slots[i] = {};
    // The slots were changed directly, without a message, so the test asks for the rebuild itself.
    // Top row 3 then lies past the one filled row and falls back to 0.
    w.RebuildFeedList();
    EXPECT_EQ(w.rowCount, 3);
    EXPECT_EQ(w.topRow, 0);
}

TEST_F(PetStatus, ItemsTakenBackByTheServerLeaveTheFeedGridOpenOrHidden) {
    // The feed items' kind puts them on the third bag page, where the server's removal looks.
    Made<Tzor_ItemTable> table;
    for (uint16_t item : {54001, 54002, 54003}) {
        std::string r(ItemRecordSize, '\0');
        r[1] = 'x';
        bytes::SetLE(r, itemrec::Number, item, 2);
        r[itemrec::Kind] = 20;
        // The records go into rows 1 to 3, one for each of the three feed items.
        table->SetRecord(item - 54000, r);
    }
    Bag({54001, 54002, 54003});
    Tfyx_PetForm& w = Open();
    ASSERT_EQ(w.feed.size(), 3u);
    // Message 107: 6-byte entries u16 item, u16 value, u8 uses, u8 count.
    const auto takeBack = [](uint16_t item) {
        std::string body;
        bytes::PutU16(body, item);
        bytes::PutU16(body, 1);
        body += Wire({1, 1});
        return body;
    };
    // Going through RouteMessage also checks that message 107 reaches its handler. No rebuild is
    // called here: the window has to follow the removal by itself.
    RouteMessage(107, takeBack(54002));
    ASSERT_EQ(w.feed.size(), 2u);
    // The list closes up after a removal: 54003 moves from place 2 to place 1.
    EXPECT_EQ(w.feed[1].item, 54003);
    // Hidden between openings, the window still drops what left the bag.
    w.Close();
    // Closing takes effect when the queues run. The form object stays, so the reference w is still
    // valid afterwards.
    manager->ProcessQueues();
    ASSERT_FALSE(w.visible);
    RouteMessage(107, takeBack(54001));
    ASSERT_EQ(w.feed.size(), 1u);
    EXPECT_EQ(w.feed[0].item, 54003);
}

// ---- what the window shows ----

TEST_F(PetStatus, AttributeColoursChangeAtTheirThresholds) {
    struct Case {
        uint16_t (*colour)(uint8_t);
        uint8_t value;
        uint16_t expected;
    };
    // Each pair of neighbouring values sits on the two sides of a threshold. Tameness changes
    // after 40 and after 50, satiety after 30. Fatigue runs the other way: 121 still has the
    // 0xFFFF of a good value, 122 to 181 give 0xFFE0, and 182 gives 0xF800.
    const Case cases[] = {
        {Tfyx_PetForm::TamenessColour, 40, 0xF800}, {Tfyx_PetForm::TamenessColour, 41, 0xFFE0},
        {Tfyx_PetForm::TamenessColour, 50, 0xFFE0}, {Tfyx_PetForm::TamenessColour, 51, 0xFFFF},
        {Tfyx_PetForm::SatietyColour, 30, 0xF800},  {Tfyx_PetForm::SatietyColour, 31, 0xFFE0},
        {Tfyx_PetForm::SatietyColour, 51, 0xFFFF},  {Tfyx_PetForm::FatigueColour, 121, 0xFFFF},
        {Tfyx_PetForm::FatigueColour, 122, 0xFFE0}, {Tfyx_PetForm::FatigueColour, 181, 0xFFE0},
        {Tfyx_PetForm::FatigueColour, 182, 0xF800},
    };
    // The value is printed as an int, since a uint8_t would appear as a character in the failure
    // text.
    for (const Case& c : cases) EXPECT_EQ(c.colour(c.value), c.expected) << int(c.value);
}

TEST_F(PetStatus, OpeningWarnsOfABadMoodBelowFifty) {
    for (auto [mood, warned] : {std::pair{49, true}, std::pair{50, false}}) {
        role->pets[1].moodValue = static_cast<uint8_t>(mood);
        notes.texts.clear();
        // Opened without the fixture's Open, which would clear the very notice that is counted
        // here.
        Tfyx_PetForm::OpenInstance();
        EXPECT_EQ(notes.texts.size(), warned ? 1u : 0u) << mood;
        // Dropping the window and running the queues makes the second round a new opening rather
        // than a return to the open window.
        Tfyx_PetForm::Drop();
        manager->ProcessQueues();
    }
}

TEST_F(PetStatus, ViewFollowsTheRoleOnlyWhileTheCompanionIsOnTheMap) {
    Tfyx_PetForm& w = Open();
    role->pets[1].name = "ABCDEFGHIJKL";
    role->pets[1].tameness = 44;
    w.RefreshFromRole();
    // The view keeps ten bytes of the name, so the twelve letters lose K and L; the role's record
    // is not touched.
    EXPECT_EQ(w.view.name, "ABCDEFGHIJ");
    EXPECT_EQ(w.view.tameness, 44);
    // From here the record says 90 but no pet walks with the character, so the refresh leaves the
    // view at the 44 it read before.
    men->OwnCharacter()->RemovePet();
    role->pets[1].tameness = 90;
    w.RefreshFromRole();
    EXPECT_EQ(w.view.tameness, 44);
}

// ---- commands ----

TEST_F(PetStatus, ASickPetIgnoresScoldAndPunish) {
    Tfyx_PetForm& w = Open();
    w.ScoldClick();
    w.PunishClick();
    EXPECT_EQ(Sent(), (std::vector<std::string>{Wire({151, 17}), Wire({151, 16})}));
    // The window stays open: the clicks read the sickness from the role's record when they happen.
    // Each of the two refused clicks leaves one notice.
    role->pets[1].sick = 1;
    w.ScoldClick();
    w.PunishClick();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(notes.texts.size(), 2u);
}

TEST_F(PetStatus, RenameSendsTenBytesAndAsksAgainForLongerOrEmptyNames) {
    Tfyx_PetForm& w = Open();
    // A Chinese character takes two bytes in GBK, so five make exactly the ten bytes allowed and
    // six make twelve. The limit counts bytes, which is why eleven Latin letters are refused as
    // well.
    const std::string five = "五个中文字"_gbk, six = "六个中文字啊"_gbk;
    ASSERT_EQ(five.size(), 10u);
    w.RenameEntered(true, five);
    EXPECT_EQ(Sent(), std::vector<std::string>{Wire({151, 8}) + five});
    w.RenameEntered(true, six);
    EXPECT_TRUE(Sent().empty());
    // The prompt is held in GBK and is converted for the comparison. A refused name puts the
    // reason and the new question into the input form.
    EXPECT_EQ(GbkToUtf8(input->prompt), "名称最长五个中文字(十个英文字)!请输入新的名字");
    w.RenameEntered(true, "ABCDEFGHIJK");
    EXPECT_TRUE(Sent().empty());
    w.RenameEntered(true, "");
    EXPECT_EQ(GbkToUtf8(input->prompt), "名字不可为空白!请输入新的名字");
    EXPECT_TRUE(Sent().empty());
    // The hooks are global and outlive the test, so this one is taken out again at the end. "Bad"
    // is short enough to pass the length check, which leaves the hook as the reason for the
    // refusal.
    ThePetWindowHooks().hasForbiddenWord = [](const std::string&) { return true; };
    w.RenameEntered(true, "Bad");
    EXPECT_TRUE(Sent().empty());
    ThePetWindowHooks().hasForbiddenWord = nullptr;
}

TEST_F(PetStatus, DiscardIsRefusedWhileThePetCarriesMoney) {
    Tfyx_PetForm& w = Open();
    role->pets[1].money = 5;
    w.DiscardClick();
    EXPECT_EQ(notes.texts, std::vector<std::string>{"目前Q宝还有金钱或物品,无法抛弃"});
    role->pets[1].money = 0;
    // Calls the confirmed step directly, without going through the question that comes before it.
    w.DiscardConfirmed();
    EXPECT_EQ(Sent(), std::vector<std::string>{Wire({151, 12, 1})});
}

// ---- the cell of the other pet windows ----

struct CellOwner : Tzor_Form, PetCellOwner {
    bool open = false;
    int withdrawn = 0, selected = 0;
    PetCellEntry entry;
    // Reports success for every cell and hands out the one shared entry. Changing the entry's item
    // thus changes what each cell finds at its next look; an untouched entry serves as the empty
    // cell.
    bool PetCellEntryAt(const Tfyx_PetItemImage&, PetCellEntry& out) const override {
        out = entry;
        return true;
    }
    void PetCellSelect(const Tfyx_PetItemImage&) override { ++selected; }
    bool PetCellOfferOpen() const override { return open; }
    void PetCellWithdraw(const Tfyx_PetItemImage&) override { ++withdrawn; }
};

TEST_F(PetStatus, CellKindsDecideWhatAPressDoes) {
    CellOwner owner;
    // The owner frees its cells.
    auto& offer = *new Tfyx_PetItemImage(&owner, 2, 0, 0);
    auto& shop = *new Tfyx_PetItemImage(&owner, 0, 0, 0);
    auto& bag = *new Tfyx_PetItemImage(&owner, 3, 0, 0);
    // A locked offer keeps even the modal state.
    manager->SetModal(true, &owner);
    // With the offer closed the press does nothing at all, so the modal flag is still set for the
    // second press, which withdraws and ends it.
    offer.RightMouseDown(0, 0, 0);
    EXPECT_EQ(owner.withdrawn, 0);
    EXPECT_TRUE(manager->modal);
    owner.open = true;
    offer.RightMouseDown(0, 0, 0);
    EXPECT_EQ(owner.withdrawn, 1);
    EXPECT_FALSE(manager->modal);
    // The other kinds only end the modal state on a right press.
    manager->SetModal(true, &owner);
    bag.RightMouseDown(0, 0, 0);
    EXPECT_FALSE(manager->modal);
    // An empty shop cell stays selectable; an empty bag cell hides and cannot be dragged.
    shop.MouseDown(0, 0, 0);
    EXPECT_EQ(owner.selected, 1);
    // Drawing is the step that fetches the entry and sets the hidden flag and the picture. That is
    // why the cell is drawn again after the entry changes below.
    bag.Draw();
    EXPECT_TRUE(bag.hidden);
    bag.MouseDown(0, 0, 0);
    EXPECT_FALSE(bag.dragging);
    owner.entry.item = 54001;
    bag.Draw();
    EXPECT_FALSE(bag.hidden);
    EXPECT_EQ(bag.picture, 54001);
    // The owner is a local object and the manager outlives it, so no modal state may go on
    // pointing at it.
    manager->SetModal(false, nullptr);
}

// ---- growth points ----

TEST_F(PetStatus, GrowthPointsSendOnlyTheRaisesAndOkWritesThePointsBack) {
    role->pets[1].growthPoints = 5;
    Tfyx_PetPointForm w;
    w.Show();
    // Of the five points three go to attribute 0, one to attribute 3 and one to attribute 1. The
    // first lowering gives the last one back, so 5 - 4 = 1 is left for the role.
    for (int i = 0; i < 3; ++i) w.RaiseClick(0);
    w.RaiseClick(3);
    w.RaiseClick(1);
    w.LowerClick(1);
    w.LowerClick(1);  // never below the loaded value
    EXPECT_EQ(w.next[1], 20);
    w.OkClick();
    // After the sub-code come pairs of attribute number, counted from 1, and raise: index 0 by 3,
    // index 3 by 1. Index 1 is back at its loaded value and is left out.
    EXPECT_EQ(Sent(), std::vector<std::string>{Wire({151, 18, 1, 3, 4, 1})});
    EXPECT_EQ(role->pets[1].growthPoints, 1);
    // The form lives on the stack, so it has to leave the manager before it is destroyed.
    manager->RemoveForm(&w);
}

TEST_F(PetStatus, GrowthPointsCancelLeavesTheRoleAndLimitsHold) {
    role->pets[1].growthPoints = 3;
    role->pets[1].speed = 199;
    Tfyx_PetPointForm w;
    w.Show();
    // The first raise takes speed from 199 to its limit of 200. The other two are refused and cost
    // no point, which leaves 3 - 1 = 2.
    for (int i = 0; i < 3; ++i) w.RaiseClick(3);
    EXPECT_EQ(w.next[3], 200);
    EXPECT_EQ(w.pointsLeft, 2);
    w.CancelClick();
    EXPECT_EQ(role->pets[1].growthPoints, 3);
    EXPECT_TRUE(Sent().empty());

    // Showing the form again loads the record afresh. Without points the raise is refused and the
    // attribute stays at its loaded 10.
    role->pets[1].growthPoints = 0;
    w.Show();
    w.RaiseClick(0);
    EXPECT_EQ(w.next[0], 10);
    w.OkClick();  // nothing raised: nothing sent
    EXPECT_TRUE(Sent().empty());
    manager->RemoveForm(&w);
}

// ---- 183: the pet's values ----

TEST_F(PetStatus, GrowthAnswerAppliesKnownAttributesOnly) {
    // Pairs of attribute number and new value follow the first two bytes. Number 9 is unknown and
    // is skipped with its value, and the pair 4, 77 after it still counts. The values replace the
    // old ones: learning goes from 10 to 30.
    HandlePetValues(Wire({16, 1, 1, 30, 9, 5, 4, 77}));
    EXPECT_EQ(role->pets[1].learning, 30);
    EXPECT_EQ(role->pets[1].speed, 77);
}

TEST_F(PetStatus, AttributeBlockSetsEveryValueAndTheMoodFollows) {
    auto block = [](uint8_t mood) {
        // The growth is four bytes, low byte first: 0x10, 0x27, 0, 0 is 10000. The last two bytes
        // are the kind, 0xCB29 or 52009. Seven four-byte experiences follow, and the name takes
        // the rest without a length.
        std::string b = Wire({24, 60, 0x10, 0x27, 0, 0, 70, 80, 11, 12, 13, 14, mood, 1, 9, 0x29, 0xCB});
        for (int i = 0; i < 7; ++i) b += Wire({i + 1, 0, 0, 0});
        return b + "Newname";
    };
    role->pets[1].mood = 2;
    HandlePetValues(block(25));
    const PetRecord& p = role->pets[1];
    EXPECT_EQ(p.tameness, 60);
    EXPECT_EQ(p.growth, 10000);
    EXPECT_EQ(p.speed, 14);
    EXPECT_EQ(p.mood, 4);
    EXPECT_EQ(p.sick, 1);
    EXPECT_EQ(p.growthPoints, 9);
    EXPECT_EQ(p.kind, 52009);
    // The experiences are 1 to 7 in order; the seventh ends up at index 5.
    EXPECT_EQ(p.skills[5].experience, 7);
    EXPECT_EQ(p.name, "Newname");
    HandlePetValues(block(101));
    EXPECT_EQ(role->pets[1].mood, 4);
    // A block cut short changes nothing.
    const std::string cut = block(80).substr(0, 30);
    EXPECT_THROW(HandlePetValues(cut), RangeError);
    EXPECT_EQ(role->pets[1].mood, 4);
}

TEST_F(PetStatus, CurrentPetNumberBeyondTheFiveRecordsIsIgnored) {
    // The records are numbered 0 to 4, so 9 would point past them. Number 0 is accepted, and a
    // message that ends before the number leaves the value alone without throwing.
    HandlePetValues(Wire({14, 9}));
    EXPECT_EQ(role->currentPet, 1);
    HandlePetValues(Wire({14, 0}));
    EXPECT_EQ(role->currentPet, 0);
    HandlePetValues(Wire({14}));
    EXPECT_EQ(role->currentPet, 0);
}

TEST_F(PetStatus, RenameAndCareAnswersNameThePet) {
    // The explicit length 10 keeps the six zero bytes in the string. The stored name ends at the
    // first of them.
    HandlePetValues(Wire({11, 1}) + std::string("Lulu\0\0\0\0\0\0", 10));
    EXPECT_EQ(role->pets[1].name, "Lulu");
    HandlePetValues(Wire({17, 1}));
    HandlePetValues(Wire({21, 3}));
    // The second text begins with Lulu, so it uses the name the first message has just stored.
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"更改Q宝名称成功!", "Lulu吃完食物后,一脸满足的样子", ""}));
}

TEST_F(PetStatus, PetListKeepsTheWholeEntriesOfACutList) {
    auto entry = [](uint16_t kind, const std::string& name) {
        // The name has a length byte here, since further values follow it. The 14 bytes after it
        // hold tameness, growth in four bytes, two values, the four attributes, the mood value,
        // sickness and the growth points; 32 zero bytes end the entry.
        std::string e = Wire({0, kind & 0xFF, kind >> 8, static_cast<int>(name.size())}) + name;
        e += Wire({50, 0, 0, 0, 0, 60, 70, 1, 2, 3, 4, 20, 0, 5});
        return e + std::string(32, '\0');
    };
    // The message announces three pets, but the third entry stops after nine bytes. Entries fill
    // the records from number 1 on, and record 3 keeps kind 0 because an entry is stored when it
    // is complete.
    const std::string body = Wire({22, 3}) + entry(52001, "A") + entry(52002, "B") + entry(52003, "C").substr(0, 9);
    EXPECT_NO_THROW(HandlePetValues(body));
    EXPECT_EQ(role->pets[1].kind, 52001);
    EXPECT_EQ(role->pets[2].name, "B");
    EXPECT_EQ(role->pets[2].mood, 3);
    EXPECT_EQ(role->pets[3].kind, 0);
}

}  // namespace
