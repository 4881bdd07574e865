// The sect status window in a real window, as a player of the practice server reaches it: the chat line
// "/practicesect" makes the player master of a sect of its own, the server's status answer opens the
// master's duty assignment, drawn with its yellow labels, the sect's name in white beside the first and
// the duties' names in cyan down the duty list, one per two places.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>

#include "hud/zor_controlform.h"
#include "platform/surface.h"
#include "society/windows/dask_myfactionmember.h"
#include "ui/zor_edit.h"

namespace {

int32_t SsrColourCount(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

struct XvfbSectStatus : XvfbRoad {
    void Say(const std::string& line) {
        Do("world channel", [] { the<Tzor_ControlForm>().SetChatChannel(0, ""); });
        ClickLive("the chat line", [] {
            const UiRect r = the<Tzor_ControlForm>().chatEditor->ScreenRect();
            return std::pair<int32_t, int32_t>{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        });
        Do("type " + line, [line] { PushText(line.c_str()); });
        Then("typed " + line, [line] {
            auto* editor = dynamic_cast<Tzor_Editor*>(the<Tzor_ControlForm>().chatEditor);
            return editor && editor->Text() == line;
        });
        Do("send " + line, [] { PushKey(SDLK_RETURN); });
    }
};

TEST_F(XvfbSectStatus, TheChatLineMakesThePlayerAMasterWhoseStatusWindowIsDrawn) {
    InGame(120);
    Say("/practicesect");
    Then("the server's sect", [this] { return ServerLogged("status sent"); });
    Then("the status window", [] {
        const auto* w = find<TDask_MyFactionMember>();
        return w && w->visible && !w->status.sectName.empty();
    });
    Do("the duty assignment drawn", [] {
        const TDask_MyFactionMember& w = the<TDask_MyFactionMember>();
        EXPECT_EQ(w.mode, 1);  // the master's view
        // "门派名称" in yellow and the sect's name in white after it.
        EXPECT_GT(SsrColourCount(0xFFE0, w.left + 77, w.top + 55, w.left + 141, w.top + 71), 20);
        EXPECT_GT(SsrColourCount(0xFFFF, w.left + 165, w.top + 55, w.left + 215, w.top + 71), 15);
        // The duty list's header, then two places per duty: the duty's name in cyan on its first place's
        // row only.
        EXPECT_GT(SsrColourCount(0xFFE0, w.left + 91, w.top + 164, w.left + 123, w.top + 180), 10);
        for (int32_t row = 0; row < 4; ++row) {
            const int32_t cyan =
                SsrColourCount(0x07FF, w.left + 75, w.top + 190 + 20 * row, w.left + 171, w.top + 206 + 20 * row);
            if (row % 2 == 0) EXPECT_GT(cyan, 20) << "duty row " << row;
            else EXPECT_EQ(cyan, 0) << "duty row " << row;
        }
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
