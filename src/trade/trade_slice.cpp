#include "trade/trade_slice.h"

#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/global.h"
#include "player/zor_role.h"
#include "trade/handlers/logistics_messages.h"
#include "trade/quen_backhandle.h"
#include "trade/quen_bank.h"
#include "trade/quen_sells.h"
#include "trade/vosk_store.h"
#include "trade/windows/auction_house.h"
#include "trade/windows/bank_forms.h"
#include "trade/windows/dask_bonus.h"
#include "trade/windows/escort_agency.h"
#include "trade/windows/mall_store.h"
#include "trade/windows/mirv_wishmsg.h"
#include "trade/windows/received_objects_form.h"
#include "trade/windows/strong_box_window.h"
#include "trade/windows/weapon_power.h"
#include "trade/windows/npc_shop_form.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/trade_services.h"
#include "world/zor_scene.h"

namespace {

// One closing step at a battle's start: a window that fails to close must not keep the others open.
template <class F> void TsClosingStep(const char* name, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        LogError(std::string("battle start: closing ") + name + " failed: " + e.what());
    }
}

void TsCloseShop() {
    auto* store = find<TVosk_Store>();
    if (!store) return;
    // Bag units marked for a sale that never went out become plain bag items again, as when the
    // player closes the shop.
    store->ClearSellBasket();
    if (auto* role = find<Tzor_Role>()) role->ClearShopMarks();
    destroy<TVosk_Store>();
    // The modal state ends first, so that a window whose closing fails stays whole and registered.
    if (auto* form = find<TVosk_Store_Form>()) {
        if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, form);
        CloseFormLater(form);
    }
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
}

class TradeSlice final : public TradeServices {
public:
    void CloseForBattle() override {
        TsClosingStep("the bank", [] {
            if (find<TQuen_BankHandle>()) bankvisit::CloseBank();
        });
        TsClosingStep("the received objects", [] {
            if (find<TQuen_BackHandle>()) receivedobjects::Hide();
        });
        TsClosingStep("the NPC shop", TsCloseShop);
    }
    void PrepareNpcShop() override {
        // Every opener starts the visit with a fresh shop object; the answers fill it.
        if (find<TVosk_Store>()) destroy<TVosk_Store>();
        make<TVosk_Store>();
    }
    void SetBankService(int32_t mode) override { GetBankHandle().Service = mode; }
    void OpenBankStoreWindow() override { FormInstance<TQuen_BankItemForm>().visible = true; }
    void OpenAuctionHouse() override { ::OpenAuctionHouse(); }
    void AskAuctionSearch(const std::string& prompt) override { ::AskAuctionSearch(prompt); }
    void OpenItemMall() override { ::OpenItemMall(); }
    void OpenReceivedObjects() override { receivedobjects::Show(); }
    void ShowStrongBoxWindow(int32_t mode) override { strongbox::ShowDialog(static_cast<uint8_t>(mode)); }
    void ChoosePorterStore(int32_t line) override { strongbox::ChoosePorterStore(line); }
    bool PorterHired() override { return strongbox::PorterHired(); }
    void CancelPorter() override { strongbox::CancelPorter(); }
    void SetLogisticsListMode(uint8_t mode) override { TheLogisticsState().listMode = mode; }
    void AnswerLogisticsDeposit(bool ok, int32_t quantity) override { AnswerLogisticsDepositQuantity(ok, quantity); }
    void AnswerAuthorisedWithdraw(bool ok, int32_t quantity) override { AnswerAuthorisedWithdrawQuantity(ok, quantity); }
    void OpenLogisticsStore(uint8_t category) override { strongbox::OpenLogisticsStore(category); }
    int32_t LogisticsListMode() override { return TheLogisticsState().listMode; }
    std::vector<std::string> AuthorisedNames() override {
        std::vector<std::string> names;
        for (const std::string& n : TheLogisticsState().authorisedNames)
            if (!n.empty()) names.push_back(n);
        return names;
    }
    void OpenWeaponPowerAdd() override { ::OpenWeaponPowerAdd(); }
    // The agency's token search in its mode for the character under the pointer, and its experience
    // comparison (0 below the threshold).
    int32_t EscortState() override { return escortvisit::FindValuableToken(1); }
    bool EscortExperienceReached(int64_t threshold) override { return escortvisit::CompareExperience(threshold) != 0; }
    bool QuickActionsOpen() override { return find<TDask_Bonus>() != nullptr; }
    void OpenQuickActions(const std::string& text) override { OpenBonusWindow(4, text); }
    void ReadWish(int32_t lantern) override { FormInstance<Tmirv_ReadWishMsg>().Show(lantern); }
    void AbortAuctionHouse() override {
        if (AuctionHouseOpen()) AuctionClosedByFight() = true;
        ::CloseAuctionHouse();
    }
};

}  // namespace

TradeServices& TheTradeSlice() {
    static TradeSlice slice;
    return slice;
}
