// A marriage proposal in a real window: a second player picks the window's character with the
// matchmaker's proposal ([138][6] with its id), the practice server asks that character (174/5), the
// proposal dialog opens with the question in yellow on its ground, and its accept button sends the
// answer, which the server takes and tells both players as a wedding (174/6).
#include "xvfb_two_clients.h"

#include <algorithm>

#include "base/bytes.h"
#include "platform/surface.h"
#include "society/windows/dask_askmarry.h"

namespace {

using roadpeer::Raw;

int32_t MprColourCount(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

std::string MprId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

TEST_F(XvfbTwoClients, AProposalIsAskedInItsDialogAndAcceptedByItsButton) {
    InGame();
    SecondLogsIn();
    Do("the second player proposes", [this] {
        second.link.QueueMessage(Raw({138, 6}) + MprId(the<Tzor_ManManager>().ownId));
    });
    Then("the proposal dialog", [] {
        const auto* w = find<TDask_AskMarry>();
        return w && w->visible;
    });
    Do("the dialog drawn", [this] {
        const TDask_AskMarry& w = the<TDask_AskMarry>();
        EXPECT_EQ(w.proposerId, second.ownId);
        // The question in yellow in the dialog's text box.
        EXPECT_GT(MprColourCount(0xFFE0, w.left + 170, w.top + 48, w.left + 314, w.top + 140), 40);
        // The ground covers the dialog: its middle is not the black of an empty screen.
        EXPECT_LT(MprColourCount(0x0000, w.left + 20, w.top + 60, w.left + 160, w.top + 170), 140 * 110 / 2);
    });
    Click("accept", 222 + 83 + 28, 100 + 182 + 15);
    Then("the dialog closed and the wedding told to both", [this] {
        return !find<TDask_AskMarry>() && !second.OfType(174).empty() && second.OfType(174).back()[0] == 6;
    });
    Do("the answer the server took", [this] {
        EXPECT_TRUE(ServerLogged(": accepted"));
        EXPECT_EQ(second.OfType(174).back(), Raw({6}) + MprId(second.ownId) + MprId(the<Tzor_ManManager>().ownId));
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
