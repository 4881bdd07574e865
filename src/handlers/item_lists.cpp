#include "handlers/item_lists.h"

#include <string_view>

#include "account/dask_form.h"
#include "base/bytes.h"
#include "itemwin/item_lists.h"
#include "trade/windows/mall_store.h"
#include "base/scene_need.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"

void HandleItemLists(const std::string& body) {
    bytes::Cursor in(body);
    if (in.U8() != 9) return;
    const uint8_t which = in.U8();
    in.Require();
    Tzor_Role& role = NeedForMessage<Tzor_Role>();
    const std::string_view list = std::string_view(body).substr(2);
    // The command panel asked for the list the player wants to see: it opens once it is here, as the
    // catalogue opens the item mall.
    if (which == 1) {
        role.ReadExchangeList(list);
        if (auto* window = find<TDask_Form>(); window && role.syncInfo.exchangeReceived) ShowCoinExchangeList(*window);
        return;
    }
    if (which != 2) return;
    role.ReadMallCatalogue(list);
    if (role.syncInfo.catalogueReceived && find<Tzor_MenuHandler>()) OpenItemMallFromCatalogue();
}
