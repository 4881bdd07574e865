#include "handlers/item_lists.h"

#include <string_view>

#include "base/bytes.h"
#include "handlers/scene_need.h"
#include "player/zor_role.h"

void HandleItemLists(const std::string& body) {
    bytes::Cursor in(body);
    if (in.U8() != 9) return;
    const uint8_t which = in.U8();
    in.Require();
    TRole_SyncInfo& sync = NeedForMessage<Tzor_Role>().syncInfo;
    const std::string_view list = std::string_view(body).substr(2);
    // The exchange list and the item-mall window that show these lists come with their own windows.
    if (which == 1) sync.ReadExchangeList(list);
    else if (which == 2) sync.ReadMallCatalogue(list);
}
