#include "app/item_pictures.h"

#include <algorithm>
#include <string>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "media/zor_db.h"
#include "media/zor_db_itempic.h"
#include "player/zor_items.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {

// The item table's two picture fields: the picture number (icon "bm", picture "jg") and the ground
// picture's entry name (a length byte, then at most five characters).
ItemPictureRecord ItemPicturesOf(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return {};
    const std::string& r = table->GetItemRecord(item);
    if (r.size() < itemrec::Picture + 6) return {};
    ItemPictureRecord out;
    out.pictureNumber = static_cast<uint16_t>(bytes::GetU16(r, itemrec::Icon));
    const size_t length = std::min<size_t>(static_cast<uint8_t>(r[itemrec::Picture]), 5);
    out.groundName = r.substr(itemrec::Picture + 1, length);
    return out;
}

}  // namespace

void MakeItemPictures(int32_t videoTier) {
    if (find<Tzor_DXSurItemDB>()) return;
    if (!ItemPictureSource) ItemPictureSource = ItemPicturesOf;
    const bool atlas = SetItemCacheSizes(videoTier);
    MakeSharedIconSurface();
    LoadSharedPictures();
    try {
        make<Tzor_DXSurItemDB>(atlas).OpenArchives("pic\\items.mrg");
    } catch (const ClientError&) {
        // Without the item archives the items are simply not drawn.
        destroy<Tzor_DXSurItemDB>();
    }
}

void FreeItemPictures() {
    destroy<Tzor_DXSurItemDB>();
    FreeSharedIconSurface();
    FreeSharedPictures();
}

void DrawCarriedItem(platform::Surface& back) {
    const auto* cursor = find<Tzor_Cursor>();
    const auto* windows = find<Tzor_MenuHandler>();
    auto* items = find<Tzor_DXSurItemDB>();
    if (!cursor || !windows || !items || !cursor->carrying || !cursor->carried || windows->draggedControl) return;
    // The back surface is the window's own client area: no frame to step over.
    constexpr int32_t Half = 36 / 2;
    items->DrawHeldIcon(back, windows->pointerX - Half, windows->pointerY - Half, 0, 0, false);
}
