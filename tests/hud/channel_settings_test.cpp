// The chat channel settings reached as a player reaches them: the system menu's channel window with its
// presses and OK, and the chat-line menu's colour list with the colour picker's number boxes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "hud/chat_options.h"
#include "hud/dask_notepop.h"
#include "hud/zor_channelform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_sysform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "ui/ui_fixture.h"
#include "ui/zor_edit.h"

namespace {

constexpr uint8_t PressLeft = 0;

class ChannelSettings : public uitest::UiBench {
protected:
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_NoteForm> notes;
    Tzor_CommuteTestView view{*commute};
    std::array<uint8_t, ChatOptions::OptionCount> options{};
    std::array<uint16_t, ChatOptions::ColourCount> colours{};

    ChannelSettings() {
        options.fill(1);
        colours.fill(0x1234);
        TheChatOptions().options = &options;
        TheChatOptions().chatColours = &colours;
    }
    ~ChannelSettings() override {
        if (auto* w = find<TDask_SelectColor>()) w->Close();
        if (auto* w = find<TDask_SetNoteColor>()) w->Close();
        if (auto* w = find<Tzor_ChannelForm>()) {
            manager->SetModal(false, w);
            manager->RemoveForm(w);
            destroy<Tzor_ChannelForm>();
        }
        manager->ProcessQueues();
        TheChatOptions() = ChatOptions{};
    }
    // A press at the screen point delivered by the window manager after a frame there.
    void Press(int32_t x, int32_t y) {
        Advance(300);
        Frame(x, y);
        manager->MouseDown(0, PressLeft, x, y);
        manager->MouseUp(0, PressLeft, x, y);
    }
    // Typed characters as the focused editor takes them (the key routing of app/ is not set up here).
    void Type(const std::string& text) {
        auto* editor = dynamic_cast<Tzor_Editor*>(manager->focus);
        ASSERT_NE(editor, nullptr);
        for (char c : text) editor->InsertChar(static_cast<uint8_t>(c));
    }
};

TEST_F(ChannelSettings, TheSystemMenuOpensTheWindowAndOkSendsWhatWasPressed) {
    Made<Tzor_SysForm> menu;
    menu->RunEntry(Tzor_SysForm::Channels);
    Tzor_ChannelForm* w = find<Tzor_ChannelForm>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible);
    EXPECT_EQ(manager->modalWindow, w);
    EXPECT_EQ(manager->focus, w->okButton);

    // Entry 3 is channel 3, entry 9 channel 10 (channel 9 has none); a second press undoes the first.
    for (int32_t entry : {3, 9, 4, 4}) {
        const UiRect r = w->EntryRect(entry);
        Press(r.left + 5, r.top + 5);
    }
    Press(w->left + 50 + 10, w->top + 165 + 10);  // OK
    ASSERT_EQ(view.normalList.size(), 1u);
    std::string expected(1, char(42));
    for (int c = 1; c <= 13; ++c) {
        expected.push_back(static_cast<char>(c));
        expected.push_back(c == 3 || c == 10 ? 0 : 1);
    }
    EXPECT_EQ(view.normalList[0], expected);
    EXPECT_EQ(options[ChatOptions::ChannelSwitchBase + 9], 0);  // channel 10's element
    EXPECT_EQ(options[ChatOptions::ChannelSwitchBase + 1], 0);  // channel 3's element
}

TEST_F(ChannelSettings, TheColourPickerReadsItsBoxesEachFrameAndCancelKeepsTheColour) {
    TDask_NotePop menu(*notes);
    menu.RunEntry(3);  // "设定字型颜色"
    TDask_SetNoteColor* list = find<TDask_SetNoteColor>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(manager->modalWindow, list);

    // A press on slot 2 opens the picker for it, modal, with the slot's colour in its boxes.
    colours[2] = (3 << 11) | (20 << 5) | 9;
    const UiRect slot2 = list->EntryRect(2);
    Press(slot2.left + 5, slot2.top + 5);
    TDask_SelectColor* picker = find<TDask_SelectColor>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(manager->modalWindow, picker);
    EXPECT_EQ(picker->boxes[0]->Text(), "3");
    EXPECT_EQ(picker->boxes[1]->Text(), "20");
    EXPECT_EQ(picker->boxes[2]->Text(), "9");

    // Red typed as 4, then 40: the 4 is taken at the next frame, the 40 empties the box and red stays 4.
    manager->SetFocus(picker->boxes[0]);
    picker->boxes[0]->Clear();
    Type("4");
    EXPECT_EQ(picker->boxes[0]->Text(), "4");
    Frame(0, 0);
    EXPECT_EQ(picker->picked, (4 << 11) | (20 << 5) | 9);
    Type("0");
    Frame(0, 0);
    EXPECT_TRUE(picker->boxes[0]->Text().empty());
    Frame(0, 0);
    EXPECT_EQ(picker->picked, (4 << 11) | (20 << 5) | 9);

    // OK writes the slot and hands modality back to the list.
    Press(picker->left + 132 + 10, picker->top + 332 + 10);
    EXPECT_EQ(colours[2], (4 << 11) | (20 << 5) | 9);
    EXPECT_EQ(find<TDask_SelectColor>(), nullptr);
    EXPECT_EQ(manager->modalWindow, list);
    manager->ProcessQueues();

    // A changed colour and Cancel: the slot keeps its colour.
    const UiRect slot5 = list->EntryRect(5);
    Press(slot5.left + 5, slot5.top + 5);
    picker = find<TDask_SelectColor>();
    ASSERT_NE(picker, nullptr);
    picker->boxes[2]->SetText("1");
    Frame(0, 0);
    EXPECT_NE(picker->picked, 0x1234);
    Press(picker->left + 347 + 10, picker->top + 332 + 10);
    EXPECT_EQ(find<TDask_SelectColor>(), nullptr);
    EXPECT_EQ(colours[5], 0x1234);
}

}  // namespace
