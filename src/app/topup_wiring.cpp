/*
 * Fills the hooks through which the top-up windows reach the QR pictures, the batch window and the
 * system browser, and opens or frees the expired-account card windows. The QR pictures go through
 * three steps in order: links are built, pictures made from them, then converted. WireTopUp makes
 * the shared QR manager and UnwireTopUp destroys it; the code between looks it up on each use and
 * copes with its absence.
 */
#include "app/topup_wiring.h"

#include <algorithm>

#include "account/account_hooks.h"
#include "account/topup_expired.h"
#include "account/topup_forms.h"
#include "account/topup_qr.h"
#include "account/zor_loginform.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "featurewin/form3.h"
#include "media/zor_db.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "platform/browser.h"
#include "platform/files.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_menuhandler.h"

namespace {

bool InGameStage() {
    const auto* stage = find<Tzor_StageCtrl>();
    return stage && stage->currentStage == Tzor_StageCtrl::Game;
}

// Conversion runs only after the pictures were made. Without a picture cache both picture
// arguments are 0, and the conversion is still called.
void MakeAndConvert(TQRcodeManager& qr) {
    if (!qr.MakePictures(InGameStage())) return;
    const auto* cache = find<Tzor_CachePicDB>();
    qr.ConvertPictures(cache ? cache->QrPicture1() : 0, cache ? cache->QrPicture2() : 0);
}

template <class W> void FreeWindow() {
    W* w = find<W>();
    if (!w) return;
    // The window leaves the global registry and the menu handler before the delete, as either
    // could otherwise lead to freed memory.
    forget<W>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(w);
    delete w;
}

}  // namespace

void RefreshQrPictures() {
    auto* qr = find<TQRcodeManager>();
    const auto* stage = find<Tzor_StageCtrl>();
    if (!qr || !stage) return;
    // An unset hook counts as an empty launcher account, and the links are still built.
    const std::string launcher = TheAccountHooks().launcherAccount ? TheAccountHooks().launcherAccount() : std::string();
    qr->BuildLinks(InGameStage(), stage->account, launcher, TopUpServerNumber(), TheTopUpSettings());
    MakeAndConvert(*qr);
}

void OpenExpiredAccountTopUp() {
    if (!find<Tzor_MenuHandler>()) return;  // no window layer (a test of the handlers alone)
    if (auto* login = find<Tzor_LoginForm>())
        if (auto* manager = find<Tzor_MenuHandler>()) manager->QueueHide(login);
    OpenSavedCardWindow();
}

void FreeExpiredCardWindows() {
    EndExpiredCardRoad();
    FreeWindow<Tzor_MonthCardForm2>();
    FreeWindow<Tzor_ShoesOrDrug>();
    FreeWindow<Tzor_SaveMonthCardForm>();
}

void WireTopUp() {
    const auto ini = platform::ResolveExisting(ProgramRoot(), "setting\\Setting.ini");
    // With no settings file the defaults replace whatever an earlier wiring loaded.
    TheTopUpSettings() = ini ? LoadTopUpSettings(*ini) : TopUpSettings{};
    // An existing manager is kept, so wiring again does not discard its state.
    if (!find<TQRcodeManager>()) make<TQRcodeManager>();
    topup::RestartStopwatches();
    QrPictureSource = [](int which) {
        const auto* qr = find<TQRcodeManager>();
        return qr ? qr->Stream(which) : std::string();
    };
    TopUpHooks& h = TheTopUpHooks();
    h.batchTopUpBusy = [] {
        const auto* batch = find<TForm4>();
        return batch && batch->Busy();
    };
    h.openPage = [](const std::string& url) {
        std::string why;
        if (platform::OpenInSystemBrowser(url, &why)) return true;
        // The address is the installation's own setting, not a secret: it may be logged with the reason.
        LogError("seller page not opened (" + why + "): " + url);
        return false;
    };
    // A retry makes and converts the pictures again but does not rebuild the links; those come
    // from RefreshQrPictures.
    h.retryQrPictures = [] {
        if (auto* qr = find<TQRcodeManager>()) MakeAndConvert(*qr);
    };
    TheExpiredCardHooks().clearWaiting = [] {
        if (auto* stage = find<Tzor_StageCtrl>()) stage->connecting = 0;
    };
}

void UnwireTopUp() {
    QrPictureSource = nullptr;
    TopUpHooks& h = TheTopUpHooks();
    h.batchTopUpBusy = nullptr;
    h.openPage = nullptr;
    h.retryQrPictures = nullptr;
    TheExpiredCardHooks().clearWaiting = nullptr;
    destroy<TQRcodeManager>();
}
