// The storage lists from any body: the first byte picks the message (the strong box, a storage box or a
// logistics sub-code), the rest is the body. Whatever the body, the readers keep whole entries within
// their capacities, the window's lines match what was kept, and clicking the first line stays inside.
#include <cstddef>
#include <cstdint>
#include <string>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/storage_lists.h"
#include "base/errors.h"
#include "base/global.h"
#include "player/zor_items.h"
#include "ui/zor_menuhandler.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

struct StorageListsWorld {
    StorageListsWorld() {
        Tzor_MenuHandler& manager = make<Tzor_MenuHandler>();
        manager.AddForm(&make<TDask_Form>());
        Tzor_ItemTable& table = make<Tzor_ItemTable>();
        // Items 1..8 known, with names of growing length.
        for (uint16_t item = 1; item <= 8; ++item) {
            std::string r(ItemRecordSize, '\0');
            r[itemrec::Number] = static_cast<char>(item);
            r[itemrec::Name] = static_cast<char>(4 * item);
            r.replace(itemrec::Name + 1, 4 * item, std::string(4 * item, static_cast<char>('a' + item)));
            table.SetRecord(item, r);
        }
        table.BuildIndex();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static StorageListsWorld world;
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    TDask_Form& list = the<TDask_Form>();
    StorageLists& s = TheStorageLists();
    try {
        switch (data[0] % 6) {
            case 0: ShowStrongBoxMessage(body); break;
            case 1: ShowStorageBoxMessage(body); break;
            case 2: ShowLogisticsMessage(46, body); break;
            case 3: ShowLogisticsMessage(48, body); break;
            case 4: ShowLogisticsMessage(50, body); break;
            default: ShowLogisticsMessage(51, body); break;
        }
    } catch (const RangeError&) {
        // An unknown item drops the message, as the message guard does.
    }
    Check(s.strongBox.size() <= StorageLists::StrongBoxCapacity);
    Check(s.storage.size() <= StorageLists::StorageCapacity);
    Check(s.authorisers.size() <= StorageLists::AuthoriserCapacity);
    Check(s.logistics.size() <= 500);
    for (const auto* entries : {&s.strongBox, &s.storage, &s.logistics})
        for (const StoredListEntry& e : *entries) Check(e.name.size() <= 20);
    Check(list.lineX.size() == list.lines.size());
    if (list.IsOpen() && list.LineCount() > 0) {
        const UiRect r = list.LineRect(0);
        list.RightMouseDown(RightButton, r.left + 1, r.top + 1);
        list.MouseDown(LeftButton, r.left + 1, r.top + 1);
    }
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.ProcessQueues();
    list.Close();
    manager.SetModal(false, nullptr);
    manager.ProcessQueues();
    return 0;
}
