#include "events/reel_windows.h"

#include "base/global.h"
#include "events/session_window.h"
#include "events/windows/colour_ball_gift.h"
#include "events/windows/lottery32.h"
#include "events/windows/reel_machine.h"
#include "events/windows/zodiac_draw.h"
#include "player/item_use_frame.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/window_openers.h"

namespace {

// The machine takes its variant only when it was just made: a second opening keeps the one running.
void OpenReelMachine(int32_t value) {
    if (find<TDask_Laba>()) return;
    FormInstance<TDask_Laba>().ShowVariant(value);
}

}  // namespace

void AttachReelWindows() {
    WindowOpeners& openers = TheWindowOpeners();
    openers.Register(ServiceWindow::SlotMachine, OpenReelMachine, [] { return find<TDask_Laba>() != nullptr; });
    openers.Register(ServiceWindow::ZodiacBall, [](int32_t) { FormInstance<TBolk_SelBallForm>().ShowWindow(); },
                     [] { return find<TBolk_SelBallForm>() != nullptr; });
    openers.Register(ServiceWindow::NumberLotteryEntry, [](int32_t) { TQuen_LotteryHandle::OpenInstance(); },
                     [] { return find<TQuen_LotteryHandle>() != nullptr; });
    // A slot-machine token from the bag opens the machine of the token's own record.
    Tzor_ItemUse::Hooks().openFeature.Register("TDask_Laba", [](uint16_t item, int32_t) { OpenReelMachine(item); });
}

void DetachReelWindows() {
    TheWindowOpeners().Unregister({ServiceWindow::SlotMachine, ServiceWindow::ZodiacBall, ServiceWindow::NumberLotteryEntry});
    Tzor_ItemUse::Hooks().openFeature.Unregister("TDask_Laba");
    // The gift window and the draw band are only hidden while the game runs; they go with the session.
    FreeSessionWindow<TB_ChangeGiftForm>();
    FreeSessionWindow<TBolk_BallForm>();
}
