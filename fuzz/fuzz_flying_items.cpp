// The thrown items' body (169/211 after the sub-code): mode, origin, then 9-byte entries. The whole
// body is fed, the items are listed for an interior view and stepped until they land or time runs out;
// nothing may fly beyond 1,999 items, and what lands lies on the ground.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/frametick.h"
#include "base/global.h"
#include "world/map_drawlist.h"
#include "world/shows/gush_items.h"
#include "world/shows/show_random.h"
#include "world/zor_gditemmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    Made<Tzor_GdItemManager> ground;
    make<TBolk_GushItemMrg>();
    TheShowRandom().Seed(size);
    FrameTick = 1'000;
    the<TBolk_GushItemMrg>().Feed(std::string_view(reinterpret_cast<const char*>(data), size), FrameTick,
                                  TheShowRandom());
    if (the<TBolk_GushItemMrg>().Count() > TBolk_GushItemMrg::MaxItems) __builtin_trap();
    static MapDrawList list;
    // A flight of 65535 pixels at the slowest speed lasts about 22 minutes; a few long steps reach the end.
    for (int step = 0; step < 40 && find<TBolk_GushItemMrg>(); ++step) {
        list.Clear();
        the<TBolk_GushItemMrg>().ListVisible(list, 1, 0, 0);
        FrameTick += step < 20 ? 50 : 100'000;
        the<TBolk_GushItemMrg>().Tick(FrameTick);
    }
    destroy<TBolk_GushItemMrg>();
    return 0;
}
