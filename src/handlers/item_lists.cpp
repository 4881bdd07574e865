#include "handlers/item_lists.h"

#include <string_view>

#include "base/bytes.h"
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
    // The exchange list comes with its own window; the catalogue opens the item mall.
    if (which == 1) return role.ReadExchangeList(list);
    if (which != 2) return;
    role.ReadMallCatalogue(list);
    if (role.syncInfo.catalogueReceived && find<Tzor_MenuHandler>()) OpenItemMallFromCatalogue();
}
