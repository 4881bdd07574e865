// The login window at rest keeps its pixels from frame to frame, and what the player does to it draws it
// again. Every test runs with QL_VERIFY_ROWS=1, under which each frame that kept a window is held against
// the background laid whole with every window drawn over it, and the present against the whole picture.
#include "xvfb_road.h"

#include <memory>

#include "account/zor_loginform.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

struct LoginFrame {
    std::string step;
    std::string account;
    int32_t drawn = 0;
    int32_t kept = 0;
};

TEST_F(XvfbRoad, TheLoginWindowIsKeptAtRestAndDrawnAgainWhenTypedIntoOrPressed) {
    enterAtLogin = false;
    std::vector<LoginFrame> frames;
    std::string step = "at rest";
    eachFrame = [&] {
        auto* login = find<Tzor_LoginForm>();
        auto* windows = find<Tzor_MenuHandler>();
        if (!login || !windows || !StageIs(Tzor_StageCtrl::Login)) return;
        frames.push_back({step, login->accountField->Text(), windows->keeper.LastDrawn(), windows->keeper.LastKept()});
    };
    const auto rest = [&](const std::string& what) {
        auto left = std::make_shared<int32_t>(30);
        Then(what, [&step, what, left] {
            step = what;
            return --*left <= 0;
        });
    };
    rest("at rest");
    // The launcher gave the account: the password box has the caret until the account box is clicked.
    Click("the account box", 400, 275);
    rest("the caret blinks in the account box");
    Do("a character", [] { PushText("a"); });
    Do("another character", [] { PushText("b"); });
    rest("after typing");
    Do("the pointer over the reset button", [] { PushMove(414, 395); });
    rest("the pointer rests on the button");
    Click("the reset button", 414, 395);
    rest("after the reset");
    EXPECT_EQ(Run(), 0);

    ASSERT_FALSE(frames.empty());
    int32_t keptAtRest = 0, restFrames = 0, changes = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const LoginFrame& f = frames[i];
        SCOPED_TRACE(f.step + ", frame " + std::to_string(i));
        if (f.step == "at rest") {
            ++restFrames;
            keptAtRest += f.kept == 1 && f.drawn == 0;
        }
        // A frame whose account text differs from the last one's shows the window drawn anew.
        if (i > 0 && f.account != frames[i - 1].account) {
            ++changes;
            EXPECT_GE(f.drawn, 1);
            EXPECT_EQ(f.kept, 0);
        }
    }
    // The password box's caret blinks every sixth frame; the frames between keep the window.
    EXPECT_GE(keptAtRest, restFrames / 2);
    // The two characters typed.
    EXPECT_EQ(changes, 2);
    EXPECT_NE(std::find_if(frames.begin(), frames.end(),
                           [](const LoginFrame& f) { return f.account.find("ab") != std::string::npos; }),
              frames.end());
}

}  // namespace
