#include "app/reel_wiring.h"

#include <string_view>

#include "app/service_open_chain.h"
#include "base/global.h"
#include "featurewin/colour_ball_gift.h"
#include "featurewin/lottery32.h"
#include "featurewin/npc_services.h"
#include "featurewin/reel_machine.h"
#include "featurewin/zodiac_draw.h"
#include "player/item_use_frame.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace {

ServiceOpenLink reelOtherOpen;
ServiceIsOpenLink reelOtherIsOpen;
HookChainLink<void(std::string_view, uint16_t, int32_t)> reelOtherFeature;

// The machine takes its variant only when it was just made: a second opening keeps the one running.
void OpenReelMachine(int32_t value) {
    if (find<TDask_Laba>()) return;
    FormInstance<TDask_Laba>().ShowVariant(value);
}

template <class W> void ReelFreeWindow() {
    if (W* w = find<W>()) {
        if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(w);
        delete w;  // its destructor clears the global
    }
}

}  // namespace

void WireReels() {
    ServiceHooks& h = TheServiceHooks();
    reelOtherOpen.Wire(h.open, [](ServiceWindow w, int32_t arg) {
        switch (w) {
            case ServiceWindow::SlotMachine: return OpenReelMachine(arg);
            case ServiceWindow::ZodiacBall: return FormInstance<TBolk_SelBallForm>().ShowWindow();
            case ServiceWindow::NumberLotteryEntry: return void(TQuen_LotteryHandle::OpenInstance());
            default: return reelOtherOpen.Next(w, arg);
        }
    });
    reelOtherIsOpen.Wire(h.isOpen, [](ServiceWindow w) {
        switch (w) {
            case ServiceWindow::SlotMachine: return find<TDask_Laba>() != nullptr;
            case ServiceWindow::ZodiacBall: return find<TBolk_SelBallForm>() != nullptr;
            case ServiceWindow::NumberLotteryEntry: return find<TQuen_LotteryHandle>() != nullptr;
            default: return reelOtherIsOpen.Next(w);
        }
    });
    h.clearSlotVariant5 = [] {
        if (auto* role = find<Tzor_Role>()) role->SetSlotPrizeFlag(0);
    };
    // A slot-machine token from the bag opens the machine of the token's own record.
    reelOtherFeature.Wire(Tzor_ItemUse::Hooks().openFeature, [](std::string_view what, uint16_t item, int32_t slot) {
        if (what == "TDask_Laba") return OpenReelMachine(item);
        reelOtherFeature.Next(what, item, slot);
    });
    TheZodiacHooks().animationOn = [] {
        auto* options = find<Tzor_GameSet>();
        return !options || options->LottoDrawAnimation != 0;
    };
}

void UnwireReels() {
    reelOtherOpen.Unwire(TheServiceHooks().open);
    reelOtherIsOpen.Unwire(TheServiceHooks().isOpen);
    reelOtherFeature.Unwire(Tzor_ItemUse::Hooks().openFeature);
    TheServiceHooks().clearSlotVariant5 = nullptr;
    TheZodiacHooks().animationOn = nullptr;
    // The gift window and the draw band are only hidden while the game runs; they go with the wiring.
    ReelFreeWindow<TB_ChangeGiftForm>();
    ReelFreeWindow<TBolk_BallForm>();
}
