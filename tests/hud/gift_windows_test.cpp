// The flower and sky-lantern windows: the bytes a gift sends (request, broadcast with the receiver's id,
// echo), the message rebuilt from the memo, the refusals, and the phrase, theme and wish lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/gbk.h"
#include "hud/fyx_airlight.h"
#include "hud/fyx_gift.h"
#include "hud/fyx_giveflower.h"
#include "hud/gift_texts.h"
#include "list_fixture.h"
#include "ui/zor_edit.h"
#include "ui/zor_label.h"
#include "ui/zor_scroll.h"

namespace {

using accounttest::B;
using listtest::ListBench;

// Runs the flower and lantern windows against the list bench and reads the exact bytes each gift
// queues. A test opens a window for an item number, writes its memo or theme directly, and answers
// the name question through AnswerName or a pick through Picked. SentBy returns what that one step
// queued, while LastEcho and Notices show what the player reads. The receiver must be one of the
// two players entered by the constructor, since an unknown name is refused. The destructor takes
// down whichever of the two windows a test opened.
class GiftWindows : public ListBench {
protected:
    GiftWindows() {
        role->id = OwnId;
        role->name = "Me";
        AddPlayer(OwnId, "Me");
        AddPlayer(OtherId, "Other");
    }
    ~GiftWindows() override {
        // find gives null for a window the test never opened, and the loop skips it, so a test may
        // open one, both or neither.
        for (Tzor_GrBasic* w : {static_cast<Tzor_GrBasic*>(find<Tfyx_GiveFlowerForm>()),
                                static_cast<Tzor_GrBasic*>(find<Tfyx_AirLightForm>())})
            if (w) {
                manager->RemoveForm(w);
                delete w;
            }
    }
    // An id with a zero byte in it, as the broadcast must carry it.
    static constexpr int32_t OwnId = 4242, OtherId = 0x00000100;

    // What a step queued: the transport keeps chat in a list ahead of the other requests, so the new
    // messages are what the step added to either, compared in a fixed order (highest type first).
    std::vector<std::string> SentBy(const std::function<void()>& step) {
        const auto before = Queued();
        step();
        std::vector<std::string> out = Queued();
        // Each old message removes one equal entry, not all of them. A step that queues a second
        // copy of a message already waiting therefore still shows that copy as new.
        for (const std::string& old : before)
            if (auto it = std::find(out.begin(), out.end(), old); it != out.end()) out.erase(it);
        // The first byte is compared unsigned: 0x80 read as a signed char would be -128 and sort
        // behind type 2, swapping the request and the broadcast the tests look for at 0 and 1.
        std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
            return static_cast<uint8_t>(a[0]) > static_cast<uint8_t>(b[0]);
        });
        return out;
    }
    std::string LastEcho() const {
        return notes->messages.empty() ? std::string() : GbkToUtf8(notes->messages.back());
    }
    static void Write(TVosk_Memo& memo, std::vector<std::string> lines) { memo.lines = std::move(lines); }
};

TEST_F(GiftWindows, FlowerSendsRequestBroadcastAndEcho) {
    OpenFlowerWindow(40304);
    auto& form = the<Tfyx_GiveFlowerForm>();
    // The lines carry the spaces and carriage returns a memo can hold. The message must come out
    // with one space after each line, the last one included: "a b c ".
    Write(*form.memo, {" a \r", " b \r", "c"});
    form.sendKind = Tfyx_GiveFlowerForm::ByName;
    const auto sent = SentBy([&] { form.AnswerName(true, "Other"); });
    ASSERT_EQ(sent.size(), 2u);
    // Item 40304 is 0x9D70 and travels low byte first as 70 9D; the receiver's id 0x100 closes the
    // message as 0, 1, 0, 0.
    EXPECT_EQ(sent[0], B({0x80, 0x70, 0x9D, 0, 0, 0xC8, 0, 1, 0, 0}));
    // The id has zeros before and after its only set byte, so a broadcast built as a
    // zero-terminated string would lose the rest of the id and the text.
    EXPECT_EQ(sent[1], B({2, 11, 0, 0, 1, 0, 0}) + "a b c ");
    EXPECT_EQ(TheLastFlowerGift().idAndMessage, B({0, 1, 0, 0}) + "a b c ");
    EXPECT_EQ(TheLastFlowerGift().receiverName, "Other");
    EXPECT_EQ(notes->chatLines.back().kind, 14);
    EXPECT_EQ(LastEcho(), "<情>Me: Other,a b c ");
}

TEST_F(GiftWindows, FlowerRefusalsSendNothing) {
    OpenFlowerWindow(58509);
    auto& form = the<Tfyx_GiveFlowerForm>();
    form.sendKind = Tfyx_GiveFlowerForm::ByName;
    EXPECT_TRUE(SentBy([&] { form.AnswerName(true, "Nobody"); }).empty());
    EXPECT_EQ(GbkToUtf8(Notices().back()), "无此玩家或玩家未上线，所以无法送花");
    EXPECT_TRUE(SentBy([&] { form.AnswerName(false, "Other"); }).empty());
    // A name answer after the player switched to picking sends nothing either.
    form.sendKind = Tfyx_GiveFlowerForm::ByClick;
    EXPECT_TRUE(SentBy([&] { form.AnswerName(true, "Other"); }).empty());
    // A pick that hit no character keeps waiting for one.
    EXPECT_TRUE(SentBy([&] { form.Picked(); }).empty());
    EXPECT_EQ(GbkToUtf8(Notices().back()), "欲送花请点选玩家!");
}

TEST_F(GiftWindows, PhraseReplacesTheMemoAndListScrollsToItsLastPage) {
    OpenFlowerWindow(40304);
    auto& form = the<Tfyx_GiveFlowerForm>();
    Write(*form.memo, {"old\r"});
    form.TogglePhrases();
    ASSERT_NE(form.phrasePop, nullptr);
    EXPECT_TRUE(form.phraseListOpen);
    Tfyx_ListBox& list = *form.phrasePop->list;
    ASSERT_EQ(list.Count(), LovePhraseCount);
    // A phrase longer than the 52 bytes the list and the label show.
    int32_t longOne = 0;
    while (LovePhrase(longOne).size() <= 52) ++longOne;
    // Choosing a phrase longer than 52 bytes separates the two uses of it: the label shows the cut
    // form, while the memo receives text from the phrase itself and loses what was typed before.
    form.ChoosePhrase(longOne);
    EXPECT_FALSE(form.phraseListOpen);
    EXPECT_EQ(form.label->caption, CutBytes(LovePhrase(longOne), 52));
    EXPECT_LE(form.label->caption.size(), 52u);
    EXPECT_EQ(gifts::Trim(gifts::MemoMessage(*form.memo)).find("old"), std::string::npos);
    std::string joined;
    for (const auto& l : form.memo->lines) joined += l;
    EXPECT_NE(joined.find(LovePhrase(longOne).substr(0, 20)), std::string::npos);

    // Sixty steps are more than the list has positions, so this also proves the stop at the end:
    // the first visible row stays at 50 and the thumb at 67.
    for (int i = 0; i < 60; ++i) list.ScrollDown();
    EXPECT_EQ(list.firstVisible, 50);
    EXPECT_EQ(list.ThumbTop(), 67);
    // The thumb runs from 17 to 67, 50 pixels for 50 positions. A thumb at 42 is 25 pixels down,
    // which gives row 25.
    list.ThumbMoved(42);
    EXPECT_EQ(list.firstVisible, 25);
    for (int i = 0; i < 60; ++i) list.ScrollUp();
    EXPECT_EQ(list.firstVisible, 0);
    EXPECT_EQ(list.ThumbTop(), 17);
}

TEST_F(GiftWindows, LanternPadsTheThemeAndTrimsTheWish) {
    struct Case {
        std::string theme;
        std::vector<std::string> memo;
        std::string themeBytes, wish;
    };
    // The theme always fills eight bytes: "abc" gets five spaces, eight letters get none and an
    // empty theme becomes eight spaces. Unlike the flower message, the wish ends without a space.
    const Case cases[] = {
        {"abc", {" a \r", " b \r", "c"}, "abc     ", "a b c"},
        {"abcdefgh", {"wish"}, "abcdefgh", "wish"},
        {"", {}, "        ", ""},
    };
    for (const Case& c : cases) {
        OpenSkyLanternWindow(40497);
        auto& form = the<Tfyx_AirLightForm>();
        form.themeEditor->SetText(c.theme);
        Write(*form.memo, c.memo);
        const auto sent = SentBy([&] { form.AnswerName(true, "Other"); });
        ASSERT_EQ(sent.size(), 2u) << c.theme;
        // The receiver's id comes before the item here, the reverse of the flower request. Item
        // 40497 is 0x9E31, sent as 31 9E.
        EXPECT_EQ(sent[0], B({152, 1, 0, 1, 0, 0, 0x31, 0x9E}) + c.themeBytes) << c.theme;
        EXPECT_EQ(sent[1], B({2, 13, 0, 0, 1, 0, 0}) + c.wish) << c.theme;
    }
    // The last case had no wish, so the echo is the wordless sentence and not "name:
    // receiver,text".
    EXPECT_EQ(LastEcho(), "<愿>你默然不语地送了一个天灯给Other");
}

TEST_F(GiftWindows, LanternEchoesWithAndWithoutAWish) {
    OpenSkyLanternWindow(40498);
    auto& form = the<Tfyx_AirLightForm>();
    Write(*form.memo, {"good luck"});
    form.AnswerName(true, "Other");
    EXPECT_EQ(LastEcho(), "<愿>Me: Other,good luck");
    // Each use starts from a clean window: nothing of the last lantern is sent again.
    OpenSkyLanternWindow(40498);
    // The reference taken before the second opening is still used, so opening again must reuse the
    // same window object and only reset its contents.
    EXPECT_EQ(form.lanternItem, 40498);
    EXPECT_TRUE(form.themeEditor->Text().empty());
    const auto sent = SentBy([&] { form.AnswerName(true, "Me"); });
    ASSERT_EQ(sent.size(), 2u);
    // The own id 4242 is 0x1092, sent as 92 10 00 00. With the wish gone, the broadcast stops
    // right after the id.
    EXPECT_EQ(sent[1], B({2, 13, 0, 0x92, 0x10, 0, 0}));
    EXPECT_EQ(LastEcho(), "<愿>你默然不语地送了一个天灯给自己");
    EXPECT_TRUE(SentBy([&] { form.AnswerName(true, "Nobody"); }).empty());
    EXPECT_EQ(GbkToUtf8(Notices().back()), "无此玩家或玩家未上线，所以无法送天灯");
    EXPECT_TRUE(SentBy([&] { form.Picked(); }).empty());
    EXPECT_EQ(GbkToUtf8(Notices().back()), "赠送天灯请点选玩家");
}

TEST_F(GiftWindows, LanternListsChooseAndScroll) {
    OpenSkyLanternWindow(40497);
    auto& form = the<Tfyx_AirLightForm>();
    form.ToggleThemes();
    ASSERT_NE(form.themeList, nullptr);
    EXPECT_EQ(form.themeList->left, form.left + 123);
    EXPECT_EQ(form.themeList->lineCount, LanternThemeCount);
    EXPECT_EQ(form.themeList->rowsShown, 6);
    // A click on the third row of the theme list.
    const auto& shape = form.themeList->Shape();
    // Rows are 17 pixels high, so 2 * 17 + 3 lands three pixels inside the third row, which is
    // index 2.
    form.themeList->MouseDown(0, form.themeList->left + 20, form.themeList->top + shape.textY + 2 * 17 + 3);
    EXPECT_EQ(form.themeEditor->Text(), LanternTheme(2));
    EXPECT_FALSE(form.themeListOpen);

    form.ToggleWishes();
    Tfyx_AirLightList& wishes = *form.wishList;
    ASSERT_EQ(wishes.lineCount, LanternWishCount);
    for (const auto& line : wishes.lines) EXPECT_LE(line.size(), 56u);
    // Six rows are shown, so the first shown line can go no further than the count minus six,
    // however many steps are asked for.
    for (int i = 0; i < 200; ++i) wishes.ScrollDown();
    EXPECT_EQ(wishes.firstShown, LanternWishCount - 6);
    EXPECT_EQ(wishes.thumb->top, 83);
    wishes.thumb->top = 48;
    wishes.ThumbMoved();
    EXPECT_EQ(wishes.firstShown, (48 - 13) * 96 / 70);
    int32_t longOne = 0;
    while (LanternWish(longOne).size() <= 56) ++longOne;
    form.ChooseWish(longOne);
    EXPECT_EQ(form.wishLabel->caption, CutBytes(LanternWish(longOne), 56));
    EXPECT_EQ(form.MemoWish().substr(0, 10), LanternWish(longOne).substr(0, 10));
    form.CloseLists();
    EXPECT_EQ(form.themeList, nullptr);
    EXPECT_EQ(form.wishList, nullptr);
}

TEST_F(GiftWindows, TextTablesKeepTheirLengths) {
    for (int32_t i = 0; i < LovePhraseCount; ++i) {
        EXPECT_GE(LovePhrase(i).size(), 12u) << i;
        EXPECT_LE(LovePhrase(i).size(), 218u) << i;
    }
    for (int32_t i = 0; i < LanternWishCount; ++i) {
        EXPECT_GE(LanternWish(i).size(), 8u) << i;
        EXPECT_LE(LanternWish(i).size(), 140u) << i;
    }
    // An index equal to the count is already past the table and must give an empty text.
    EXPECT_TRUE(LovePhrase(LovePhraseCount).empty());
    // A cut never splits a two-byte character.
    EXPECT_EQ(CutBytes("a"_gbk + "天灯"_gbk, 4), "a"_gbk + "天"_gbk);
}

// A battle or an abort puts away a shown gift window with its open lists; a window already hidden is
// not queued a second time.
TEST_F(GiftWindows, HidingQueuesOnlyAShownWindow) {
    OpenFlowerWindow(40304);
    auto& flower = the<Tfyx_GiveFlowerForm>();
    flower.TogglePhrases();
    OpenSkyLanternWindow(40497);
    auto& lantern = the<Tfyx_AirLightForm>();
    lantern.ToggleThemes();
    // Opening only queues a window to be shown. Without this pass neither would be visible yet,
    // and the hide calls below would have nothing to queue.
    manager->ProcessQueues();
    ASSERT_TRUE(flower.visible);
    ASSERT_TRUE(lantern.visible);
    HideFlowerWindow();
    HideSkyLanternWindow();
    EXPECT_FALSE(flower.phraseListOpen);
    EXPECT_EQ(lantern.themeList, nullptr);
    const auto& queued = manager->HideQueue();
    EXPECT_NE(std::find(queued.begin(), queued.end(), &flower), queued.end());
    EXPECT_NE(std::find(queued.begin(), queued.end(), &lantern), queued.end());
    manager->ProcessQueues();
    EXPECT_FALSE(flower.visible);
    EXPECT_FALSE(lantern.visible);
    // Both windows are hidden now, so these calls must leave the hide queue empty.
    HideFlowerWindow();
    HideSkyLanternWindow();
    EXPECT_TRUE(manager->HideQueue().empty());
}

}  // namespace
