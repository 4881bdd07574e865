// The game-master window as a game master uses it: F9 opens it, a row of its list chooses the command,
// typed fields give the target, number and text, and its buttons send through the builders; Alt+T and
// Alt+Z then repeat from what the window sent, and the frame step repeats command 15.
#include <gtest/gtest.h>

#include "account/zor_textinput.h"
#include "app/handler_wiring.h"
#include "base/gbk.h"
#include "player/zor_items.h"
#include "routing_fixture.h"
#include "support/table_writer.h"
#include "ui/zor_edit.h"

namespace routing {
namespace {

using Strings = std::vector<std::string>;
enum : uint8_t { Alt = 2 };
constexpr uint16_t F9 = 120;

std::string Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

struct GmWindow : RoutingBench {
    TQuen_GMForm* gm = nullptr;
    GameMasterIds ids;

    void SetUp() override {
        RoutingBench::SetUp();
        WireGmSenderHooks(the<Tzor_MsgSender>());
        GameMaster(1001);
        ids.tools = ParseIdSet("1000-1099");
        ids.staff = ParseIdSet("1000-1099");
        SetGameMasterIdsForTest(ids);
        Key(F9);
        gm = find<TQuen_GMForm>();
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override {
        if (auto* w = find<TQuen_GMForm>()) {
            windows->SetModal(false, w);
            windows->RemoveForm(w);
            destroy<TQuen_GMForm>();
        }
        RoutingBench::TearDown();
    }
    void Click(int32_t x, int32_t y) {
        windows->MouseMove(0, x, y);
        windows->DrawAll();
        windows->MouseDown(0, 0, x, y);
        windows->MouseUp(0, 0, x, y);
    }
    void Type(int32_t field, const std::string& text) {
        // The player lets go of the Alt of an earlier hot key before typing: letters typed with Alt held are
        // no text.
        uint16_t alt = 18;
        windows->KeyUp(alt, 0);
        const Tzor_Editor* e = gm->fields[field];
        Click(gm->left + e->left + 4, gm->top + e->top + 4);
        for (char c : text) windows->CharInput(static_cast<uint8_t>(c));
    }
    void Choose(int32_t command) {
        Click(gm->left + TQuen_GMForm::ListX + 4, gm->top + TQuen_GMForm::ListY + command * TQuen_GMForm::RowStep + 4);
    }
    void Press(int32_t buttonX) { Click(gm->left + buttonX + 4, gm->top + TQuen_GMForm::ButtonY + 4); }
    void Run(int32_t command) {
        Choose(command);
        Press(TQuen_GMForm::RunX);
    }
};

TEST_F(GmWindow, EachCommandGoesOutInItsLayout) {
    const struct {
        const char* name;
        int32_t command;
        std::string target, value, text;
        std::string sent;  // empty: nothing
    } table[] = {
        {"disconnect carries the window's text", 3, "42", "", "x", "s" + Le32(42) + "\x03" + "x"},
        {"rename takes the text", 8, "42", "", "ab", "s" + Le32(42) + "\x08" + "ab"},
        {"lock takes the number and ends in 1", 4, "5", "300", "", "s" + Le32(5) + std::string("\x04\x2c\x01\x01", 4)},
        {"jail takes the days", 10, "5", "3", "", "s" + Le32(5) + "\x0a\x03"},
        {"battle slot asks the watch with the low 16 bits", 20, "70000", "", "",
         std::string("\x96\x03\x70\x11", 4)},
        {"delete organisation is only a senior's", 13, "5", "", "gang", ""},
        {"a target past 32 bits is refused", 3, "9999999999", "", "", ""},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Type(TQuen_GMForm::TargetField, c.target);
        Type(TQuen_GMForm::ValueField, c.value);
        Type(TQuen_GMForm::TextField, c.text);
        Run(c.command);
        EXPECT_EQ(Sent(), c.sent.empty() ? Strings{} : Strings{c.sent});
    }
}

TEST_F(GmWindow, HotKeysRepeatWhatTheWindowSent) {
    EXPECT_EQ(TQuen_GMForm::CommandName(12, false), "无"_gbk);
    // Nothing sent yet: Alt+T has no target.
    Key('T', Alt);
    EXPECT_TRUE(Sent().empty());

    Type(TQuen_GMForm::TargetField, "77");
    Type(TQuen_GMForm::ValueField, "2");
    Run(10);        // jail 2 days
    Key('Z', Alt);  // function 10 again, through the value builder
    EXPECT_EQ(notes->notices.back().text, "使用了GM 特异功能 "_gbk + "关人"_gbk);
    Key('T', Alt);  // command 3 for the remembered target
    const Strings sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "s" + Le32(77) + "\x0a\x02");
    EXPECT_EQ(sent[1], "s" + Le32(77) + std::string("\x0a\x02\x00\x01", 4));
    EXPECT_EQ(sent[2], "s" + Le32(77) + "\x03");
}

TEST_F(GmWindow, AltZWatchesTheBattleOfTheWatchedTarget) {
    Type(TQuen_GMForm::TargetField, "77");
    Run(17);
    Key('Z', Alt);
    const Strings sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "s" + Le32(77) + "\x11");
    // The battle request: the target, then kind 1, options A 1 and B 0, the ground mode, C 2 and D 6.
    ASSERT_GE(sent[1].size(), 11u);
    EXPECT_EQ(sent[1].substr(0, 8), std::string("\x30") + Le32(77) + std::string("\x01\x01\x00", 3));
    EXPECT_EQ(sent[1].substr(9, 2), "\x02\x06");
    EXPECT_EQ(notes->notices.back().text, "使用了GM 特异功能 "_gbk + "观战"_gbk);
}

TEST_F(GmWindow, AskedItemGoesOutByItsNumber) {
    ids.senior = ParseIdSet("1001");
    SetGameMasterIdsForTest(ids);
    Made<Tzor_ItemTable> items;
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(30001, "金疮药"_gbk, 30, 1, 1)));
    Tzor_TextInputForm& ask = make<Tzor_TextInputForm>();
    Type(TQuen_GMForm::TargetField, "44");
    Type(TQuen_GMForm::ValueField, "9");
    Run(12);
    EXPECT_EQ(ask.prompt, "请输入物品名称"_gbk);
    ASSERT_TRUE(ask.textCallback);
    ask.textCallback(true, "无名"_gbk);  // no such item: nothing asked
    ask.textCallback(true, "金疮药"_gbk);
    EXPECT_EQ(Sent(), (Strings{"s" + Le32(44) + std::string("\x0c\x31\x75\x09", 4)}));
    windows->SetModal(false, &ask);
    if (windows->IsRegistered(&ask)) windows->RemoveForm(&ask);
    destroy<Tzor_TextInputForm>();
}

TEST_F(GmWindow, MonitoringRepeatsCommand15EveryIntervalUntilSwitchedOff) {
    Type(TQuen_GMForm::TargetField, "9");
    Type(TQuen_GMForm::MinutesField, "2");
    Press(TQuen_GMForm::RepeatX);
    Run(15);
    const std::string ask = "s" + Le32(9) + "\x0f";
    EXPECT_EQ(Sent(), Strings{ask});
    EXPECT_TRUE(gm->monitoring);
    FrameTick += 119'999;
    gm->RepeatStep();
    EXPECT_EQ(Sent().size(), 1u);
    FrameTick += 1;
    gm->RepeatStep();
    EXPECT_EQ(Sent(), (Strings{ask, ask}));
    Press(TQuen_GMForm::RepeatX);  // off
    FrameTick += 240'000;
    gm->RepeatStep();
    EXPECT_EQ(Sent().size(), 2u);
}

}  // namespace
}  // namespace routing
