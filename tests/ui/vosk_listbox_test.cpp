// The mail list: pressing a line's text asks for that mail, the mark column toggles without sending, and
// the clickable width follows the line shown in each row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/global.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "ui/ui_fixture.h"
#include "ui/vosk_listbox.h"

namespace {

class MailList : public uitest::UiBench {
protected:
    void SetUp() override {
        window = ShownWindow(100, 50, 400, 300);
        list = new TVosk_ListBox(window);
        list->SetAutoSize(false);
        list->SetBounds(10, 20, 300, 200);
        list->visibleRows = 8;
        list->SetVisible(true);
        for (const char* t : {"short", "a much longer subject", "mid line"}) {
            list->AddLine(t);
            list->marks.push_back("0");
        }
    }
    // The lines asked for since the last call: the one byte of each read-mail request (type 58).
    std::vector<int> Sent() {
        for (const std::string& m : view.TakeOutgoing())
            if (m.size() == 2 && static_cast<uint8_t>(m[0]) == 58) sent.push_back(static_cast<uint8_t>(m[1]));
        return sent;
    }
    // A press in row r at x pixels from the list's left.
    void Press(int r, int x) { list->MouseDown(0, 100 + 10 + x, 50 + 20 + 10 + 15 * r + 3); }
    Tzor_Form* window = nullptr;
    TVosk_ListBox* list = nullptr;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender{0u};
    Tzor_CommuteTestView view{*commute};
    std::vector<int> sent;
};

TEST_F(MailList, TextPressesAskForTheMailAndMarkPressesToggle) {
    Press(0, 30);  // the first 20 pixels of the text area select nothing
    EXPECT_EQ(list->selected, -1);
    Press(0, 45);
    EXPECT_EQ(list->selected, 0);
    EXPECT_EQ(Sent(), std::vector<int>{0});
    Press(2, 5);
    EXPECT_EQ(list->selected, 2);
    EXPECT_EQ(list->marks[2], "1");
    Press(2, 5);
    EXPECT_EQ(list->marks[2], "0");
    EXPECT_EQ(Sent(), std::vector<int>{0});

    // Scrolled by one: row 0 shows line 1, whose longer text is clickable further right.
    list->firstVisible = 1;
    Press(0, 20 + 15 * 8);
    EXPECT_EQ(Sent().back(), 1);
    Press(1, 20 + 15 * 8);  // "mid line" is 8 bytes: 84 pixels
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(MailList, DrawsRowsMarksAndTheSelection) {
    list->marks[1] = "1";
    list->selected = 1;
    Frame(0, 0);
    ASSERT_EQ(painter.TextsOf("X").size(), 1u);
    EXPECT_EQ(painter.TextsOf("_").size(), 2u);
    const auto sel = painter.TextsOf("a much longer subject");
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(sel[0].color, 0xFFE0);
    EXPECT_EQ(sel[0].x, 100 + 10 + 20);  // the parent's outer corner, not its client origin
    EXPECT_EQ(sel[0].y, 50 + 20 + 10 + 15);
}

}  // namespace
