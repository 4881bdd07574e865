#include "app/shared_dialogs.h"

#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/global.h"
#include "features/boardgames/bolk_selectform.h"
#include "games/windows/dask_casino.h"
#include "hud/zor_commandform.h"
#include "hud/zor_noteform.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {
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
        Tzor_CommandForm::ClosePracticeOnModalChange(window);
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
