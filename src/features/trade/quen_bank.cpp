/*
 * Makes the bank controller on first request and frees it through Destroy, while the bank module
 * is a static that keeps its values across that.
 */
#include "features/trade/quen_bank.h"

#include "base/global.h"

void TQuen_BankHandle::ClearPending() {
    pendingItems.clear();
    pendingSingles.clear();
    pendingPorter.clear();
}

void TQuen_BankHandle::Destroy() {
    if (find<TQuen_BankHandle>()) destroy<TQuen_BankHandle>();
}

TQuen_BankHandle& GetBankHandle() {
    if (auto* bank = find<TQuen_BankHandle>()) return *bank;
    return make<TQuen_BankHandle>();
}

BankModule& TheBankModule() {
    static BankModule module;
    return module;
}
