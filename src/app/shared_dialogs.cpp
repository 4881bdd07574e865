#include "app/shared_dialogs.h"

#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "artwin/dask_drillwugon.h"
#include "base/global.h"
#include "features/boardgames/bolk_selectform.h"
#include "games/windows/dask_casino.h"
#include "hud/zor_commandform.h"
#include "hud/zor_noteform.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {
// The practice window closes when another window (other than the message box and the board-game hall)
// takes the modal state while the shared confirmation still asks the command panel's question.
void ClosePracticeOnModalChange(Tzor_GrBasic* window) {
    auto* confirmation = find<Tzor_OKCancelForm>();
    auto* commandPanel = find<Tzor_CommandForm>();
    if (confirmation && commandPanel && confirmation->requestId != 0 &&
        confirmation->requestId == commandPanel->pendingRequestId && window != find<Tzor_MessageForm>()) {
        TDask_DrillWugon::CloseInstance();
    }
}

template <class T> void MakeRegistered(Tzor_MenuHandler& manager) {
    T& dialog = make<T>();
    dialog.SetVisible(false);
    manager.AddForm(&dialog);
}
}  // namespace

void CreateSharedDialogs() {
    make<Tzor_Cursor>();
    make<Tzor_MessageForm>().SetVisible(false);
    Tzor_MenuHandler& manager = make<Tzor_MenuHandler>();
    // The board-game hall and its pop-up keep the practice window: the hall command handed its pointer on.
    manager.onSetModal = [](Tzor_GrBasic* window) {
        if (window && (window == find<TDask_CasinoMenu>() || window == find<TDask_Casino>())) return;
        ClosePracticeOnModalChange(window);
    };
    manager.drawOverlay = [] {
        if (auto* notes = find<Tzor_NoteForm>()) notes->DrawNoticeTicker();
    };
    manager.AddForm(&the<Tzor_MessageForm>());
    MakeRegistered<Tzor_TextInputForm>(manager);
    MakeRegistered<Tzor_OKCancelForm>(manager);
    MakeRegistered<TDask_Form>(manager);
    MakeRegistered<TDask_OKCancelForm>(manager);
    MakeRegistered<Tfyx_TextInputForm>(manager);
    MakeRegistered<TBolk_SelectForm>(manager);
}

void DestroySharedDialogs() {
    FreeFormInstances();
    destroy<TBolk_SelectForm>();
    destroy<Tfyx_TextInputForm>();
    destroy<TDask_OKCancelForm>();
    destroy<TDask_Form>();
    destroy<Tzor_OKCancelForm>();
    destroy<Tzor_TextInputForm>();
    destroy<Tzor_MessageForm>();
    destroy<Tzor_MenuHandler>();
    destroy<Tzor_Cursor>();
}
