// Wedding invitations (the sending window, the delivery list, the card) and the child visit window:
// what they read from the messages, what they send, and the visit animation on the manual clock.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <limits>

#include "base/gbk.h"
#include "base/random.h"
#include "../ui/ui_fixture.h"
#include "society/windows/dask_invitations.h"
#include "society/windows/dask_readinvit.h"
#include "society/windows/dask_viewchild.h"
#include "account/feature_choice_child.h"
#include "handlers/child_messages.h"
#include "handlers/wedding_messages.h"
#include "hud/chat_options.h"
#include "list_fixture.h"
#include "ui/zor_edit.h"

namespace {

using accounttest::B;

// The windows hold their texts in GBK while the literals here are UTF-8, so Chinese texts are
// converted before comparing. Plain ASCII is the same in both and is compared directly.
std::string Utf8(const std::string& gbk) { return GbkToUtf8(gbk); }

// Writes each name as a length byte and its bytes, with no count in front and no end mark, which
// is the form ParseInvitationNames reads.
std::string NameList(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += static_cast<char>(n.size()) + n;
    return out;
}

std::vector<std::string> NamesIn(const std::string& payload) {
    EXPECT_FALSE(payload.empty());
    // The first byte is the subcommand and is cut off before parsing. The empty case is handled
    // apart because a failed EXPECT does not stop the function and substr(1) throws on an empty
    // string.
    return payload.empty() ? std::vector<std::string>{} : ParseInvitationNames(payload.substr(1));
}

TEST(InvitationNames, InviteAllStopsOnePastTheCardsAndAt51) {
    auto friends = [](size_t n) {
        std::vector<std::string> out;
        for (size_t i = 0; i < n; ++i) out.push_back("f" + std::to_string(i));
        return out;
    };
    struct Case {
        size_t friends;
        int32_t cards;
        // The expected number is the smallest of the friends, the cards plus one, and 51: 5
        // friends with 2 cards give 3, and 60 friends with 100 cards give 51.
        size_t sent;
    } cases[] = {{5, 2, 3}, {60, 100, 51}, {5, 0, 1}, {2, 10, 2}, {0, 3, 0}};
    for (const Case& c : cases) {
        const std::string payload = InviteAllPayload(friends(c.friends), c.cards);
        EXPECT_EQ(payload[0], 4);
        EXPECT_EQ(NamesIn(payload).size(), c.sent) << c.friends << " friends, " << c.cards << " cards";
    }
    // With no friends the payload is still made, as the subcommand byte alone.
    EXPECT_EQ(InviteAllPayload({}, 5), std::string(1, '\4'));
    // A 17-byte name and a blank one are skipped and count for nothing; names go as stored.
    const std::string payload = InviteAllPayload({std::string(17, 'x'), "   ", " ab ", std::string(16, 'y'), "c"}, 1);
    // One card allows two names. The 17-byte and the blank one use up neither place, so " ab " and
    // the 16-byte name go out and "c" is left over.
    EXPECT_EQ(NamesIn(payload), (std::vector<std::string>{" ab ", std::string(16, 'y')}));
}

TEST(InvitationNames, LinesReadToTheEndAndACutEntryEndsThem) {
    EXPECT_EQ(ParseInvitationNames(NameList({"12345678", "abcdefgh"})),
              (std::vector<std::string>{"12345678", "abcdefgh"}));
    // \10 is octal for 8, so the second entry promises eight bytes where two remain; those two are
    // taken as the name.
    EXPECT_EQ(ParseInvitationNames(std::string("\3abc\10xy")), (std::vector<std::string>{"abc", "xy"}));
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once. A zero-length entry is an empty name and does not stop the reading.
    EXPECT_EQ(ParseInvitationNames(std::string("\0\2ab", 4)), (std::vector<std::string>{"", "ab"}));
    EXPECT_TRUE(ParseInvitationNames("").empty());
}

TEST(InvitationCard, RecordTimeAndNameOffset) {
    // A day is 96 units and a month 30 days, or 2880 units. Here 11 whole months and 29 whole days
    // have passed, which gives month 12 and day 30, and the 72 left over begins the last quarter
    // of the day.
    const WeddingSlotTexts s = WeddingSlotOf(96 * 29 + 2880 * 11 + 72);
    EXPECT_EQ(s.month, "12");
    EXPECT_EQ(s.day, "30");
    EXPECT_EQ(Utf8(s.firstShichen), "酉");
    EXPECT_EQ(Utf8(s.lastShichen), "亥");
    // The day has four spans of 24 units. 23 and 24 stand on either side of a border, 96 + 48
    // shows that whole days drop out, and 95 is the last unit of a day.
    const struct {
        int32_t time;
        const char *first, *last;
    } slots[] = {{0, "子", "寅"}, {23, "子", "寅"}, {24, "卯", "巳"}, {96 + 48, "午", "申"}, {2880 * 5 + 95, "酉", "亥"}};
    for (const auto& c : slots) {
        EXPECT_EQ(Utf8(WeddingSlotOf(c.time).firstShichen), c.first) << c.time;
        EXPECT_EQ(Utf8(WeddingSlotOf(c.time).lastShichen), c.last) << c.time;
    }
    // A body shorter than the record reads as zero-filled; a length byte beyond 16 is cut to its field.
    std::string body = B({5, 0, 0, 0, 40}) + std::string(40, 'n');
    // The time is the first four bytes, low byte first, and the name's length byte follows. It
    // says 40 here, but the name field has room for 16.
    const InvitationRecord r = ParseInvitationRecord(body);
    EXPECT_EQ(r.time, 5);
    EXPECT_EQ(r.booker, std::string(16, 'n'));
    EXPECT_EQ(ParseInvitationRecord(B({1})).booker, "");
}

TEST(ChildVisit, RecordsTextsAndTakeBackLines) {
    EXPECT_EQ(ChildIntimacyText(8), "50 %");
    EXPECT_EQ(ChildIntimacyText(16), "100 %");
    // Intimacy is measured against 16 and rounded down: 15 of 16 is 93.75, shown as 93.
    EXPECT_EQ(ChildIntimacyText(15), "93 %");
    EXPECT_EQ(Utf8(ChildVisitDateText(0.5)), "没有探视过");
    // A date is a count of days with the time as its fraction: .5 is noon and 7.0 / 1440 adds
    // seven minutes. A value as small as 0.5 stands for no visit, and one that is not finite gives
    // an empty text.
    EXPECT_EQ(ChildVisitDateText(46082.5 + 7.0 / 1440), "2026/3/1,12:07");
    EXPECT_EQ(ChildVisitDateText(std::numeric_limits<double>::infinity()), "");
    ChildVisitRecord c;
    c.id = 321;
    c.name = "kid";
    EXPECT_EQ(ChildTakeBackLines({c}), "@#@0@#@321@#@kid");
    // Visit times: only the whole records the body holds, however many its count promises.
    std::string times(1, '\5');
    times += B({9, 0}) + std::string(16, '\0');
    // A visit record is 18 bytes, the id and two 8-byte dates. The count promises five, but after
    // the record of id 9 just three bytes remain, so id 7 is dropped.
    times += B({7, 0, 1});
    const auto read = ParseChildVisitTimes(times);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].id, 9);
    EXPECT_TRUE(ParseChildVisitTimes("").empty());
}

class InvitationWindows : public listtest::ListBench {
protected:
    InvitationWindows() {
        // The options keep a pointer to this fixture's own list, so a test can fill friends later
        // and the windows see it. The destructor takes the pointer back before the list is gone.
        TheChatOptions().friendNames = &friends;
        role->name = "Me";
        ClientRandomSeed();
    }
    ~InvitationWindows() override {
        TheChatOptions().friendNames = nullptr;
        CloseAll<TDask_SendInvitation>();
        CloseAll<TDask_RcvInvit>();
        CloseAll<TDask_ReadInvit>();
        CloseAll<TDask_ViewChild>();
        manager->ProcessQueues();
    }
    // A fixed seed makes the baby's random walks the same in each run.
    static void ClientRandomSeed() { SeedClientRandom(11); }
    template <class W> void CloseAll() {
        if (W* w = find<W>()) {
            // The modal state is ended and the window taken out of the manager before the delete,
            // so that neither refers to it afterwards. With no such window open nothing happens.
            manager->SetModal(false, w);
            manager->RemoveForm(w);
            delete w;
        }
    }
    std::vector<std::string> Sent(const std::function<void()>& step) {
        // Queued() is not emptied by reading, so the step's own messages are those past the
        // earlier size. A step must not empty the queue itself.
        const size_t before = Queued().size();
        step();
        const auto all = Queued();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
    void GiveCards(int32_t n) {
        BagPage& page = role->Page(3);
        // Cards go into slots 0, 2, 4 and so on, which leaves gaps a test can fill with other
        // items; n cards make a page length of 2n.
        for (int32_t i = 0; i < n; ++i) page.slots[static_cast<size_t>(2 * i)].item = InvitationCardItem;
        page.length = 2 * n;
    }
    static std::string ChildRecord(uint16_t id, uint8_t stage, uint8_t fatherIntimacy, uint8_t motherIntimacy,
                                   uint8_t gender = 1, uint8_t guardian = 1) {
        // The record starts zero-filled, so unused bytes and the rest of each name field stay 0.
        // The id takes bytes 0 and 1, low byte first.
        std::string r(ChildVisitRecord::Bytes, '\0');
        r[0] = static_cast<char>(id & 0xFF);
        r[1] = static_cast<char>(id >> 8);
        r[2] = static_cast<char>(guardian);
        r[3] = static_cast<char>(gender);
        r[4] = static_cast<char>(stage);
        const std::string names[3] = {"kid" + std::to_string(id), "Dad", "Mum"};
        for (size_t k = 0; k < 3; ++k) {
            // Each name field is 17 bytes, a length byte and up to 16 of text, so the three start
            // at 10, 27 and 44 and end right before the intimacies at 61 and 62.
            r[10 + 17 * k] = static_cast<char>(names[k].size());
            r.replace(11 + 17 * k, names[k].size(), names[k]);
        }
        r[61] = static_cast<char>(fatherIntimacy);
        r[62] = static_cast<char>(motherIntimacy);
        return r;
    }
    static std::string ChildList(const std::vector<std::string>& records) {
        // The list starts with one count byte; the records follow without separators.
        std::string out(1, static_cast<char>(records.size()));
        for (const auto& r : records) out += r;
        return out;
    }
    std::vector<std::string> friends;
};

TEST_F(InvitationWindows, OkSendsTheTypedNameOrRefuses) {
    auto ok = [&](const std::string& text) {
        auto& w = TDask_SendInvitation::OpenInstance();
        w.editor->SetText(text);
        return Sent([&] { w.OkClick(); });
    };
    EXPECT_TRUE(ok("  ").empty());
    EXPECT_EQ(Utf8(Notices().back()), "姓名不能空白");
    EXPECT_NE(find<TDask_SendInvitation>(), nullptr);
    // "Me" is the name the fixture gave the role.
    EXPECT_TRUE(ok("Me").empty());  // oneself: nothing, the window stays
    EXPECT_NE(find<TDask_SendInvitation>(), nullptr);
    // The message is 138, the subcommand 4, the length 4 and the name with both blanks, so blanks
    // matter for the empty check but are not cut from what is sent.
    EXPECT_EQ(ok(" Bo "), std::vector<std::string>{B({138, 4, 4}) + " Bo "});  // sent as typed
    EXPECT_EQ(find<TDask_SendInvitation>(), nullptr);
    manager->ProcessQueues();
}

TEST_F(InvitationWindows, LinkInvitesFriendsAsFarAsTheCardsOnPage3Reach) {
    friends = {"a", "b", "c", "d", "e"};
    GiveCards(2);
    role->Page(3).slots[1].item = 1;  // another item between the cards
    EXPECT_EQ(CountInvitationCards(), 2);
    auto& w = TDask_SendInvitation::OpenInstance();
    EXPECT_TRUE(Sent([&] { w.MouseDown(LeftButton, w.left + 10, w.top + 10); }).empty());  // outside the link
    const auto sent = Sent([&] { w.MouseDown(LeftButton, w.left + 50, w.top + 75); });
    // Two cards reach one friend further than their number, so three of the five names go out,
    // each with its length byte.
    EXPECT_EQ(sent, std::vector<std::string>{B({138, 4, 1}) + "a" + B({1}) + "b" + B({1}) + "c"});
    EXPECT_EQ(find<TDask_SendInvitation>(), nullptr);
    manager->ProcessQueues();
}

// The friend-list button opens the pop-up under the editor, drawn without the colour key; a click on its
// second row puts that friend into the editor and closes it.
TEST_F(InvitationWindows, PickedFriendGoesIntoTheEditor) {
    friends = {"x", "Friend"};
    auto& w = TDask_SendInvitation::OpenInstance();
    w.dropDownButton->MouseDown(LeftButton, 0, 0);
    manager->ProcessQueues();
    TDask_InvitPop& pop = *w.pop;
    ASSERT_TRUE(pop.visible);
    ASSERT_EQ(manager->activePopList, &pop);
    EXPECT_EQ(pop.left, w.left + 50);
    EXPECT_EQ(pop.top, w.top + 134);
    uitest::RecordingPainter painter;
    pop.Update(*manager);
    // Asserted before the loop, since reading three entries of a shorter vector would be
    // undefined.
    ASSERT_GE(painter.pics.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(painter.pics[i].keyed) << i;
    manager->pointerX = pop.left + 20;
    // 22 pixels lie above the rows and 20 belong to the first, so the extra 5 falls inside the
    // second.
    manager->pointerY = pop.top + 22 + 20 + 5;
    pop.MouseDown(LeftButton, manager->pointerX, manager->pointerY);
    EXPECT_EQ(w.editor->Text(), "Friend");
    // The list has two friends, so 2 is the first index past it.
    w.PickFriend(2);  // past the list: nothing changes
    w.PickFriend(-1);
    EXPECT_EQ(w.editor->Text(), "Friend");
}

TEST_F(InvitationWindows, DeliveryReportFillsOneListAndAppendsFailures) {
    HandleWeddingMessage(B({4, 2}) + NameList({"zz"}));  // no list: the handler's notice
    HandleWeddingMessage(B({4, 1}) + NameList({"ann", "bob"}));
    auto* list = find<TDask_RcvInvit>();
    ASSERT_NE(list, nullptr);
    HandleWeddingMessage(B({4, 0}) + NameList({"cat"}));
    // Subcommand 4 with a 1 fills the list, and with a 0 it adds the failed names behind the ones
    // already there, each with its own status.
    EXPECT_EQ(list->names, (std::vector<std::string>{"ann", "bob", "cat"}));
    EXPECT_EQ(Utf8(list->statuses[0]), "成功");
    EXPECT_EQ(Utf8(list->statuses[2]), "失败");
    // Set to a row the next, shorter list will not have, so that the reset to -1 can be seen.
    list->selected = 2;
    // A second delivery report while the list is open fills the same window anew.
    HandleWeddingMessage(B({4, 1}) + NameList({"dan"}));
    EXPECT_EQ(find<TDask_RcvInvit>(), list);
    EXPECT_EQ(list->names, std::vector<std::string>{"dan"});
    EXPECT_EQ(list->entryCount, 1);
    EXPECT_EQ(list->selected, -1);
}

TEST_F(InvitationWindows, DeliveryListScrollsPastTwelveRows) {
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back("n" + std::to_string(i));
    TDask_RcvInvit::ShowInstance(NameList(twelve));
    auto& list = the<TDask_RcvInvit>();
    const int32_t lowest = list.thumb->minPos;
    EXPECT_EQ(list.rowsShown, 12);
    list.ScrollDown();
    // Twelve entries fill the twelve rows, so there is nowhere to scroll and the thumb stays at
    // its start.
    EXPECT_EQ(list.firstEntry, 0);
    EXPECT_EQ(list.thumb->top, lowest);
    list.AddFailedRecipients(NameList({"late"}));
    EXPECT_EQ(list.rowsShown, 12);
    // Thirteen entries allow one step. The second call must change nothing, which keeps firstEntry
    // at 1 and the thumb at its end.
    list.ScrollDown();
    list.ScrollDown();
    EXPECT_EQ(list.firstEntry, 1);
    EXPECT_EQ(list.thumb->top, list.thumb->maxPos);
    // Rows are 21 pixels high and start 80 below the top, so this hits row 11; with the list
    // scrolled by one, that is entry 11 + 1.
    list.MouseDown(LeftButton, list.left + 20, list.top + 80 + 21 * 11 + 3);  // the last row shows entry 12
    EXPECT_EQ(list.selected, 12);
    list.ScrollUp();
    EXPECT_EQ(list.firstEntry, 0);
}

TEST_F(InvitationWindows, CardShowsTheWeddingOrSaysItIsOver) {
    table->SetRecord(1, listtest::ItemRecord(1001, "Herb", 1, 5));
    // Four bytes of time, the length byte, a name padded to 16 bytes, then the prizes: 0xE9, 3 is
    // item 1001, whose name the table set above supplies.
    std::string body = B({0, 0, 0, 0, 4}) + "Lin1" + std::string(12, '\0') + B({0xE9, 3, 0, 0, 0});
    TDask_ReadInvit::ShowInstance(body);  // time 0 but a name: still shown
    auto* card = find<TDask_ReadInvit>();
    ASSERT_NE(card, nullptr);
    // The offset fits four pixels for each byte the name is short of 16: (16 - 4) * 4 is 48, and
    // the 16-byte name further down gives 0.
    EXPECT_EQ(card->nameOffset, 48);
    EXPECT_EQ(card->prizeNames[0], "Herb");
    TDask_ReadInvit::ShowInstance(B({1, 0, 0, 0, 2}) + "zz");  // one is open: ignored
    EXPECT_EQ(card->booker, "Lin1");
    card->MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(find<TDask_ReadInvit>(), nullptr);
    manager->ProcessQueues();

    TDask_ReadInvit::ShowInstance(B({1, 0, 0, 0, 16}) + std::string(16, 'a'));
    EXPECT_EQ(the<TDask_ReadInvit>().nameOffset, 0);
    CloseAll<TDask_ReadInvit>();

    // Neither a time nor a name: the body counts as a wedding that is over, so there is a notice
    // instead of a card.
    TDask_ReadInvit::ShowInstance(std::string(36, '\0'));
    EXPECT_EQ(find<TDask_ReadInvit>(), nullptr);
    EXPECT_EQ(Utf8(Notices().back()), "婚礼已经结束");
    manager->ProcessQueues();
}

TEST_F(InvitationWindows, VisitModeShowsMinorsAndTakeBackModeFillsTheList) {
    // Grown up with intimacies 16 and 15: shown as a stage-4 child; 16 and 16: left out. The list comes
    // as 191/67 after the player chose to visit.
    NurseryAction() = 1;
    // The three records try the age rule from each side: 1 is short of full intimacy with one
    // parent, 2 has it with both, and 3 is an ordinary stage-1 child in the father's care.
    HandleChildMessage(67, ChildList({ChildRecord(1, 5, 16, 15), ChildRecord(2, 5, 16, 16),
                                      ChildRecord(3, 1, 8, 16, 2, 0)}));
    auto* view = find<TDask_ViewChild>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->children.size(), 2u);
    // A second list while the window is open is dropped.
    HandleChildMessage(67, ChildList({ChildRecord(9, 1, 8, 16, 2, 0)}));
    EXPECT_EQ(find<TDask_ViewChild>(), view);
    ASSERT_EQ(view->children.size(), 2u);
    EXPECT_EQ(view->children[0].stage, 4);
    EXPECT_EQ(view->figure, 10593);
    EXPECT_EQ(Utf8(view->guardianText), "Mum");
    // The buttons follow the position: no previous one on the first child, and no next one on the
    // last.
    EXPECT_FALSE(view->prevButton->visible);
    EXPECT_TRUE(view->nextButton->visible);
    view->NextClick();
    EXPECT_EQ(view->children[view->shownIndex].id, 3);
    EXPECT_EQ(view->figure, 10590);
    EXPECT_EQ(view->fatherIntimacyText, "50 %");
    EXPECT_EQ(view->guardianText, "Dad");
    EXPECT_FALSE(view->nextButton->visible);
    // Called directly although the button is hidden; the index must stay on the last child.
    view->NextClick();
    EXPECT_EQ(view->shownIndex, 1);

    // Visit times: the shown child's texts are made again; a count beyond the body reads what is there.
    std::string times(1, '\3');
    times += B({3, 0});
    for (double v : {0.5, 46082.5}) {
        // Each date is written as the eight bytes of its double, low byte first, whatever the byte
        // order of the machine. The father's comes first, then the mother's.
        const auto bits = std::bit_cast<uint64_t>(v);
        for (int k = 0; k < 8; ++k) times += static_cast<char>((bits >> (8 * k)) & 0xFF);
    }
    // The extra byte is the start of a second record that never gets whole, although the count
    // says three.
    HandleChildMessage(84, times + "\1");
    EXPECT_EQ(Utf8(view->fatherVisitText), "没有探视过");
    EXPECT_EQ(view->motherVisitText, "2026/3/1,12:00");
    CloseAll<TDask_ViewChild>();

    // Nothing to visit: the notice and no window; a list cut short: no window either.
    TDask_ViewChild::ShowInstance(1, ChildList({ChildRecord(2, 5, 16, 16)}));
    EXPECT_EQ(find<TDask_ViewChild>(), nullptr);
    EXPECT_EQ(Utf8(Notices().back()), "目前没有未成年小孩可以探视");
    const size_t notices = Notices().size();
    // Forty bytes end inside the first record. The number of notices is compared because this case
    // must stay silent, unlike the one before it.
    TDask_ViewChild::ShowInstance(1, ChildList({ChildRecord(1, 1, 1, 1)}).substr(0, 40));
    EXPECT_EQ(find<TDask_ViewChild>(), nullptr);
    EXPECT_EQ(Notices().size(), notices);
    manager->ProcessQueues();

    // Mode 2 turns the choice around: the minor with id 1 is left out and the grown-up 77 becomes
    // a line of the shared list, not a window.
    TDask_ViewChild::ShowInstance(2, ChildList({ChildRecord(1, 1, 1, 1), ChildRecord(77, 5, 16, 16)}));
    EXPECT_EQ(find<TDask_ViewChild>(), nullptr);
    EXPECT_TRUE(list->visible);
    ASSERT_EQ(list->LineCount(), 1);
    EXPECT_EQ(list->Value1(1), 77);
    TDask_ViewChild::ShowInstance(2, ChildList({ChildRecord(1, 1, 1, 1)}));
    EXPECT_EQ(Utf8(Notices().back()), "目前没有成年小孩可以领回");
    manager->ProcessQueues();
    // The chosen action is global, so it is put back to 0 for later tests.
    NurseryAction() = 0;
}

TEST_F(InvitationWindows, BabyWalksWaypointsThenWandersThenGoesAwayAndComesBack) {
    TDask_ViewChild::ShowInstance(1, ChildList({ChildRecord(1, 1, 4, 4)}));
    auto& view = the<TDask_ViewChild>();
    ASSERT_EQ(view.figure, TDask_ViewChild::BabyFigure);
    EXPECT_EQ(view.position, (TDask_ViewChild::Point{120, 260}));
    // Walks are counted as their targets are set; each phase must follow the one before.
    std::vector<char> phases;
    int32_t visits = 0, walks = 0, steps = 0;
    uint32_t now = 1000, awayAt = 0;
    // Time moves by hand in steps of 20 ms. The limit of 20 minutes ends the loop if the animation
    // never reaches state 4, and the assertion after it then reports that.
    for (; now < 1000 + 20 * 60 * 1000 && view.state != 4; now += 20) {
        view.Animate(now);
        // Each counter is compared with its value after the previous step, so a letter is noted
        // once per change and the string records the order of the phases.
        if (view.waypointVisits != visits) phases.push_back('w');
        if (view.excursionStep != steps) phases.push_back('e');
        if (view.randomWalks != walks) phases.push_back('r');
        visits = view.waypointVisits;
        walks = view.randomWalks;
        steps = view.excursionStep;
        ASSERT_TRUE(view.position.x >= 0 && view.position.x <= 560 && view.position.y >= 0 && view.position.y <= 650);
    }
    ASSERT_EQ(view.state, 4) << "never went away";
    // Five waypoint walks, five random walks, three excursion walks; the fourth step goes away.
    EXPECT_EQ(std::string(phases.begin(), phases.end()), "wwwwwrrrrreeee");
    EXPECT_TRUE(view.hidden);
    EXPECT_EQ(view.speed, 1500);
    awayAt = view.awayClock;
    // 5000 is a multiple of 20, so the last step lands exactly on 5000 ms and the baby is still
    // away; it takes one millisecond more to bring it back.
    for (now = awayAt + 20; now <= awayAt + 5000; now += 20) view.Animate(now);
    EXPECT_TRUE(view.hidden);  // away for 5 s
    view.Animate(awayAt + 5001);
    EXPECT_FALSE(view.hidden);
    // It comes back at the place where it began, not where it left.
    EXPECT_EQ(view.position, (TDask_ViewChild::Point{120, 260}));
    EXPECT_EQ(view.state, 3);
    EXPECT_TRUE(view.bubble);
    EXPECT_EQ(Utf8(view.bubbleText), "好好玩...");
    EXPECT_EQ(view.speed, 100);
}

}  // namespace
