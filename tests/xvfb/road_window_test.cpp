// The client in a real window: the launcher's line fills the login window, Enter takes the practice
// character into the game, and the bag opens from the keyboard.
#include "xvfb_road.h"

#include "itemwin/zor_itemform.h"

namespace {

TEST_F(XvfbRoad, EnterLogsInAndCtrl3OpensTheBag) {
    InGame();
    OpenBagByKey();
    EXPECT_EQ(Run(), 0);
}

}  // namespace
