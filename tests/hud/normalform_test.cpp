// The multi-purpose window: questions from message 189/66 with their reward and countdown, the elixir
// block of 189/69, the elixir buttons' refusals and the requests they send.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "features/tablegames/bolk_unit.h"
#include "handlers/question_elixir.h"
#include "hud/bolk_normalform.h"
#include "hud/zor_noteform.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/wire_fake_socket.h"
#include "ui/ui_fixture.h"

namespace {

// Fixture for the window tests. The window gets its elixir state through the static elixirState
// hook, which returns the address of this fixture's block, so a test can change block directly or
// through HandleElixir and the window sees the same bytes.
class NormalForm : public uitest::UiBench {
protected:
    // Declaration order matters: commute is built from link's factory and view refers to commute,
    // so each must stay below what it uses.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_NoteForm> notes;
    Made<Tzor_Role> role;
    Tzor_CommuteTestView view{*commute};
    ElixirStateBlock block;

    NormalForm() {
        TBolk_NormalForm::elixirState = [this] { return &block; };
    }
    // The order counts: closing only queues the window, ProcessQueues then frees it, and the hook
    // goes last. The hook is static and captures this fixture, so leaving it set would give the
    // next test a dangling pointer.
    ~NormalForm() override {
        TBolk_NormalForm::CloseInstance();
        manager->ProcessQueues();
        TBolk_NormalForm::elixirState = nullptr;
    }
    // Builds a whole message: code byte 66, the number as two bytes with the low one first, the
    // doubled flag, then the text. Question(26, 1, "abc") gives 66, 26, 0, 1, 'a', 'b', 'c'.
    static std::string Question(uint16_t number, uint8_t doubled, const std::string& text) {
        std::string m{char(66)};
        bytes::PutU16(m, number);
        bytes::PutU8(m, doubled);
        return m + text;
    }
    TBolk_NormalForm& Elixir(uint8_t mode) {
        TBolk_NormalForm& w = TBolk_NormalForm::Open(mode);
        w.ShowQuestion("");
        return w;
    }
    // The list keeps growing during a test, so a test that compares case by case must clear
    // view.normalList first.
    std::vector<std::string> Sent() const { return {view.normalList.begin(), view.normalList.end()}; }
    std::string LastNotice() const { return notes->notices.empty() ? std::string() : notes->notices.back().text; }
};

TEST_F(NormalForm, QuestionShowsNumberRewardAndDoubledMark) {
    HandleQuestion(Question(26, 1, "abc"));
    TBolk_NormalForm& w = the<TBolk_NormalForm>();
    EXPECT_EQ(w.mode, 1);
    EXPECT_EQ(w.mainLabel.text, "Q:abc");
    EXPECT_EQ(w.numberLabel.text, "第26题"_gbk);
    EXPECT_TRUE(w.rewardShown);
    EXPECT_EQ(w.rewardLabel.text, "名声:100 江湖历练:100"_gbk);
    // The reward is right-aligned to 470 at 8 pixels a byte. This text has 21 GBK bytes, so x is
    // 470 - 168 = 302.
    EXPECT_EQ(w.rewardLabel.x, 470 - 8 * static_cast<int32_t>(w.rewardLabel.text.size()));
    ASSERT_TRUE(w.doubledShown);
    EXPECT_EQ(w.doubledLabel.text, "(奖励加倍)"_gbk);
    EXPECT_EQ(w.doubledLabel.colour, 0xFC00);
    // The mark stands behind the number: "第26题" is 6 bytes, so x is 48 + 17 = 65.
    EXPECT_EQ(w.doubledLabel.x, 8 * static_cast<int32_t>(w.numberLabel.text.size()) + 17);

    HandleQuestion(Question(31, 0, "x"));
    TBolk_NormalForm& next = the<TBolk_NormalForm>();
    EXPECT_FALSE(next.rewardShown);
    EXPECT_TRUE(next.rewardLabel.text.empty());
    EXPECT_FALSE(next.doubledShown);
}

TEST_F(NormalForm, RewardsByQuestionNumber) {
    // Both ends of each band are tried, then the numbers with an amount of their own. 0 and 31 lie
    // just outside the range and give no text; 26 is checked with its 100 in the test above.
    const std::vector<std::pair<uint16_t, int>> cases = {{1, 20},   {10, 20},  {11, 40},  {20, 40},  {21, 60}, {25, 60},
                                                         {27, 120}, {28, 140}, {29, 160}, {30, 200}, {0, 0},   {31, 0}};
    for (auto [number, amount] : cases) {
        const std::string a = std::to_string(amount);
        EXPECT_EQ(TBolk_NormalForm::RewardText(number), amount ? "名声"_gbk + ":" + a + " " + "江湖历练"_gbk + ":" + a : "")
            << number;
    }
}

TEST_F(NormalForm, SecondQuestionReplacesTheFirstAndRestartsTheCountdown) {
    HandleQuestion(Question(3, 0, "one"));
    TBolk_NormalForm* first = &the<TBolk_NormalForm>();
    Advance(2500);
    // A single Tick catches up on all the time passed: 2500 ms holds two whole seconds, so 5
    // becomes 3.
    first->Tick();
    EXPECT_EQ(first->secondsLeft, 3);
    EXPECT_EQ(first->countdownLabel.text, "倒数3"_gbk);

    HandleQuestion(Question(4, 0, "two"));
    TBolk_NormalForm& second = the<TBolk_NormalForm>();
    // The addresses can be compared only because the replaced window stays allocated until
    // ProcessQueues runs. After that call first dangles and must not be used.
    EXPECT_NE(&second, first);
    EXPECT_EQ(second.secondsLeft, 5);
    EXPECT_EQ(second.mainLabel.text, "Q:two");
    manager->ProcessQueues();  // the first is freed; only the second is registered
    int32_t open = 0;
    for (int32_t i = 0; i < manager->WindowCount(); ++i) open += dynamic_cast<TBolk_NormalForm*>(manager->windows.Items(i)) != nullptr;
    EXPECT_EQ(open, 1);

    // Five seconds later the window has closed itself.
    for (int i = 0; i < 6; ++i) {
        Advance(1001);
        // The window is looked up again on each turn because the Tick before may have closed it.
        // Six steps of 1001 ms cover more than the five-second countdown.
        if (auto* w = find<TBolk_NormalForm>()) w->Tick();
    }
    EXPECT_EQ(find<TBolk_NormalForm>(), nullptr);
}

TEST_F(NormalForm, ShortQuestionBodyIsRefused) {
    // The body has the two number bytes but no doubled flag. The throw must come before any window
    // is opened, which the next check proves.
    EXPECT_THROW(HandleQuestion(std::string{char(66), char(1), char(0)}), RangeError);
    EXPECT_EQ(find<TBolk_NormalForm>(), nullptr);
}

TEST_F(NormalForm, ElixirMessagesFillTheBlockAndTheOpenWindow) {
    TBolk_NormalForm& w = Elixir(3);
    std::string full{char(69), char(2)};
    std::string raw(29, '\0');
    // In the 29-byte block the element is at offset 4, the level value starts at 5 and the effect
    // percentage is at 7.
    raw[4] = 2;
    raw[5] = char(0xE6);  // 230: level 2, 30 %
    raw[7] = 17;
    full += raw;
    HandleElixir(full);
    ASSERT_EQ(w.elixirLines.size(), 4u);
    EXPECT_EQ(w.elixirLines[0].text, "内丹属性:木"_gbk);
    EXPECT_EQ(w.elixirLines[1].text, "内丹等级:2级30%"_gbk);
    EXPECT_EQ(w.elixirLines[2].text, "内丹效果:增加攻击威力17%"_gbk);
    ASSERT_NE(w.elixirCell, nullptr);
    EXPECT_FALSE(w.elixirCell->hidden);
    EXPECT_EQ(w.elixirCell->ItemNumber(), 37310);

    HandleElixir(std::string{char(69), char(3), char(0x84), char(0x03)});  // 900
    EXPECT_EQ(block.LevelValue(), 900);
    // This message carries only the level, yet the effect moves with it: 900 is level 9, giving
    // 59, just as level 2 gave 2 * 6 + 5 = 17 above.
    EXPECT_EQ(block.EffectPercent(), 9 * 6 + 5);
    EXPECT_EQ(w.elixirLines[1].text, "内丹等级:9级0%"_gbk);

    std::string stored{char(69), char(4)};
    bytes::PutU32(stored, 4999990);
    HandleElixir(stored);
    EXPECT_EQ(w.elixirLines[3].text, "内丹值:4999990"_gbk);

    HandleElixir(std::string{char(69), char(8), char(1), char(243)});
    EXPECT_EQ(block.EnhanceLevel(), 0);
    EXPECT_EQ(LastNotice(), "强化成功"_gbk);

    // A block cut short is refused whole.
    EXPECT_THROW(HandleElixir(std::string{char(69), char(2)} + std::string(28, '\x07')), RangeError);
    // The refused block was one byte short and filled with 7, so a partial copy would show up here
    // as element 7.
    EXPECT_EQ(block.Element(), 2);
}

TEST_F(NormalForm, LargeWindowShowsEnhancementLines) {
    // Byte 17 is the enhancement level; the attack and percentage lines expected below belong to
    // level 9.
    block.raw[17] = 9;
    TBolk_NormalForm& w = Elixir(4);
    w.ShowElixirLinesFull();
    ASSERT_EQ(w.elixirLines.size(), 6u);
    EXPECT_EQ(w.elixirLines[3].text, "增加攻"_gbk + "130");
    EXPECT_EQ(w.elixirLines[3].y, w.top + 124);
    EXPECT_EQ(w.elixirLines[5].text, "(+12%)");
    // The bonus is placed right behind the effect line, so its x grows by 8 pixels for each byte
    // of that text.
    EXPECT_EQ(w.elixirLines[5].x, w.left + 164 + 8 * static_cast<int32_t>(w.elixirLines[2].text.size()));
}

TEST_F(NormalForm, ButtonRefusals) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        int32_t button;
        const char* notice;
    };
    const std::vector<Case> cases = {
        {"level at the top", [&] { block.SetLevelValue(1000); }, 1, "等级已达上限"},
        {"no knowledge points", [&] { role->knowledgePoints = 0; }, 1, "学识点数不足"},
        {"store full", [&] { block.SetStored(5000000); }, 2, "内丹值已满"},
        {"no learning points", [&] { role->StoreAttr(40, 0); }, 2, "学点不足"},
        {"gathered", [&] { block.raw[12] = 1; }, 5, "卸劲状态下才可强化"},
        {"enhanced to the top, beads in the bag",
         [&] {
             // The bead is added so that only the level limit can cause the refusal, not an empty
             // bag.
             block.raw[17] = 12;
             role->AddItem(TBolk_NormalForm::BeadFixing, 0, 0, 1);
         },
         5, "已达最大上限"},
        {"no refining bead", [] {}, 6, "无足够菩提珠"},
    };
    for (const Case& c : cases) {
        // Only the block and the notices start afresh; changes to role carry over. The fixing bead
        // from the case before is thus still in the bag when button 6 is refused for want of the
        // refining one.
        block = {};
        notes->notices.clear();
        TBolk_NormalForm& w = Elixir(4);
        // The setup runs after the window is open, so the button has to check the state at the
        // moment of the press.
        c.setup();
        w.ElixirButton(c.button);
        EXPECT_EQ(LastNotice(), platform::Utf8ToGbk(c.notice)) << c.name;
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(NormalForm, GatherAndReleaseCloseTheWindowAndSendOnlyFromTheRightState) {
    block.raw[12] = 1;  // gathered
    Elixir(3).ElixirButton(3);
    EXPECT_EQ(find<TBolk_NormalForm>(), nullptr);
    EXPECT_TRUE(Sent().empty());
    // Release needs the gathered state, so it sends its request, while gathering again just above
    // closed the window silently.
    Elixir(3).ElixirButton(4);
    EXPECT_EQ(find<TBolk_NormalForm>(), nullptr);
    EXPECT_EQ(Sent(), (std::vector<std::string>{bytes::Of({49, 175, 6})}));
}

TEST_F(NormalForm, RequestBytes) {
    struct Case {
        const char* name;
        std::function<void(TBolk_NormalForm&)> act;
        std::string bytes;  // empty: nothing sent
    };
    // Amounts travel as two bytes, low first: 300 is 0x2C, 0x01. Asking for more than the role
    // owns sends nothing, but asking for more than fits is cut down: 1000 - 990 = 10 levels
    // points, 5000000 - 4999990 = 10 stored.
    const std::vector<Case> cases = {
        {"train 50 at 990 sends 10", [&](TBolk_NormalForm& w) { block.SetLevelValue(990); w.TrainLevel(true, 50); },
         bytes::Of({49, 175, 3, 10, 0})},
        {"train above the knowledge points", [](TBolk_NormalForm& w) { w.TrainLevel(true, 101); }, ""},
        {"train cancelled", [](TBolk_NormalForm& w) { w.TrainLevel(false, 5); }, ""},
        {"train past the top", [&](TBolk_NormalForm& w) { block.SetLevelValue(1200); w.TrainLevel(true, 5); }, ""},
        {"store 300", [](TBolk_NormalForm& w) { w.StoreValue(true, 300); }, bytes::Of({49, 175, 4, 0x2C, 0x01})},
        {"store limited by the room left", [&](TBolk_NormalForm& w) { block.SetStored(4999990); w.StoreValue(true, 300); },
         bytes::Of({49, 175, 4, 10, 0})},
        {"store all 16-bit learning points", [&](TBolk_NormalForm& w) { role->StoreAttr(40, 65535); w.StoreValue(true, 65535); },
         bytes::Of({49, 175, 4, 0xFF, 0xFF})},
        {"store above the learning points", [](TBolk_NormalForm& w) { w.StoreValue(true, 60001); }, ""},
        {"gather", [](TBolk_NormalForm& w) { w.ElixirButton(3); }, bytes::Of({49, 175, 5})},
        {"fixing bead", [](TBolk_NormalForm& w) { w.ConfirmBead(true, 5); }, bytes::Of({49, 175, 8, 0x9E, 0x92})},
        {"refining bead", [](TBolk_NormalForm& w) { w.ConfirmBead(true, 6); }, bytes::Of({49, 175, 8, 0x9F, 0x92})},
        {"bead cancelled", [](TBolk_NormalForm& w) { w.ConfirmBead(false, 5); }, ""},
    };
    for (const Case& c : cases) {
        block = {};
        role->knowledgePoints = 100;
        // Set again for each case: one case raises it to 65535, and the refusal of 60001 after it
        // relies on 60000.
        role->StoreAttr(40, 60000);
        view.normalList.clear();
        TBolk_NormalForm& w = Elixir(3);
        c.act(w);
        // Empty bytes must become an empty list, not a list holding one empty message.
        const std::vector<std::string> expected = c.bytes.empty() ? std::vector<std::string>{} : std::vector{c.bytes};
        EXPECT_EQ(Sent(), expected) << c.name;
    }
}

TEST_F(NormalForm, ShowcaseCellsShowTheirTabsItemsAndTheTooltipAfterARest) {
    std::vector<uint16_t> tips;
    TheBolkKitHooks().showItemTip = [&](uint16_t item, uint16_t, uint8_t, int32_t, int32_t, int32_t price) {
        tips.push_back(item);
        EXPECT_EQ(price, -1);
    };
    TBolk_NormalForm& w = TBolk_NormalForm::Open(2);
    w.ShowQuestion({});
    w.ShowItemTab(1);
    w.ShowItemTab(4);  // no such tab: the first stays
    painter.Clear();
    const int32_t x = w.left + 379 + 5, y = w.top + 220 + 5;  // the third cell
    Frame(x, y);
    Frame(x, y);  // the pointer has entered the cell
    bool drawn = false;
    for (const auto& icon : painter.icons) drawn |= icon.pic == 34847 && icon.x == w.left + 379 && icon.y == w.top + 220;
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(tips.empty());
    // No tooltip came while the clock stood still; 401 ms of rest bring one, and the second frame
    // must not repeat it.
    Advance(401);
    Frame(x, y);
    Frame(x, y);
    EXPECT_EQ(tips, (std::vector<uint16_t>{34847})) << "one tooltip per rest";
    // The hook is global and captures the local tips by reference, so it must be cleared before
    // the test returns.
    TheBolkKitHooks().showItemTip = nullptr;
}

TEST_F(NormalForm, LabelLinesAndCorrection) {
    TBolk_NormalForm::Label l;
    TBolk_NormalForm::SetLabel(l, std::string(40, 'a'), 0, 0, 100, 20, 0, 0, 0);
    EXPECT_EQ(l.lines, 40 * 8 / 100 + 1);
    EXPECT_EQ(l.correction, 24 - 8 * 4);
    // The eighth argument switches from 8 to 12 pixels a byte. The 40 bytes go from 320 / 100 + 1
    // = 4 lines to 480 / 100 + 1 = 5, and the correction from 24 - 32 = -8 to 36 - 60 = -24.
    TBolk_NormalForm::SetLabel(l, std::string(40, 'a'), 0, 0, 100, 20, 0, 1, 0);
    EXPECT_EQ(l.lines, 40 * 12 / 100 + 1);
    EXPECT_EQ(l.correction, 36 - 12 * 5);
}

}  // namespace
