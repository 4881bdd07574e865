#include "trade/trade_slice.h"

#include "base/global.h"
#include "trade/vosk_store.h"
#include "trade/windows/auction_house.h"
#include "trade/windows/bank_forms.h"
#include "trade/windows/mall_store.h"
#include "trade/windows/received_objects_form.h"
#include "ui/form_instance.h"
#include "world/trade_services.h"

namespace {

class TradeSlice final : public TradeServices {
public:
    void PrepareNpcShop() override {
        // Every opener starts the visit with a fresh shop object; the answers fill it.
        if (find<TVosk_Store>()) destroy<TVosk_Store>();
        make<TVosk_Store>();
    }
    void OpenBankStoreWindow() override { FormInstance<TQuen_BankItemForm>().visible = true; }
    void OpenAuctionHouse() override { ::OpenAuctionHouse(); }
    void AskAuctionSearch(const std::string& prompt) override { ::AskAuctionSearch(prompt); }
    void OpenItemMall() override { ::OpenItemMall(); }
    void OpenReceivedObjects() override { receivedobjects::Show(); }
};

}  // namespace

TradeServices& TheTradeSlice() {
    static TradeSlice slice;
    return slice;
}
