// The list window's server lists from any body: the first byte picks the list kind, the rest is the
// body. Whatever the body, the fill never reads past it, the per-line data stays in step with the lines,
// and drawing, hovering and clicking the filled window stay inside it. A first byte of 0xC0 or more opens
// feature choice list mode (byte - 0xC0) with the rest as its data instead.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "account/dask_form.h"
#include "account/feature_choice_items.h"
#include "account/list_fills.h"
#include "account/list_kinds.h"
#include "account/zor_textinput.h"
#include "base/global.h"
#include "account/feature_choice_list.h"
#include "hud/zor_commandform.h"
#include "player/zor_items.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

struct FillListWorld {
    FillListWorld() {
        Tzor_MenuHandler& manager = make<Tzor_MenuHandler>();
        manager.AddForm(&make<TDask_Form>());
        make<Tzor_CommandForm>();
        make<Tzor_FactionManager>();
        Tzor_PlayerManager& players = make<Tzor_PlayerManager>();
        const char* names[] = {"wang", "li", "gm150"};
        const int32_t ids[] = {7, 8, 150};
        for (int i = 0; i < 3; ++i) players.GetPlayer(players.AddPlayer(ids[i]))->SetName(names[i]);
        size_t count = 0;
        const ListKindRow* rows = ListKindRows(count);
        for (size_t i = 0; i < count; ++i)
            if (rows[i].kind != 255) kinds.emplace_back(rows[i].kind, rows[i].subKind);
        kinds.emplace_back(255, 107);
        kinds.emplace_back(255, 117);
        kinds.emplace_back(255, 134);
    }
    std::vector<std::pair<uint8_t, uint8_t>> kinds;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FillListWorld world;
    if (size == 0) return 0;
    auto [kind, sub] = world.kinds[data[0] % world.kinds.size()];
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    TDask_Form& list = the<TDask_Form>();
    if (kind == 185) {
        // 47 is how the apprentices arrive: as sub-code 46 while that list is waited for.
        PendingSectRequest() = sub == 47 ? 112 : 111;
        sub = 46;
    }
    if (kind == 255 && sub == 107) PendingSectRequest() = 1 + data[0] % 4;
    if (data[0] >= 0xC0)  // --- the feature choice lists ---
        ShowFeatureChoiceList(0, data[0] - 0xC0, body);
    else
        FillListWindow(kind, sub, body);

    Check(list.lineX.size() == list.lines.size());
    Check(list.values1.size() <= list.lines.size() + 1);
    Check(list.lineStrings.size() <= list.lines.size() + 2);
    for (int32_t i = 0; i < list.LineCount(); i += 7) {
        const UiRect r = list.LineRect(i);
        manager.SetPointer(r.left + 1, r.top + 1);
        manager.DrawAll();
    }
    if (list.LineCount() > 0) {
        const UiRect r = list.LineRect(0);
        list.RightMouseDown(RightButton, r.left + 1, r.top + 1);
        list.MouseDown(LeftButton, r.left + 1, r.top + 1);
    }
    if (auto* ask = find<TDask_TextInputForm>()) ask->CancelClick();
    manager.ProcessQueues();
    list.Close();
    manager.SetModal(false, nullptr);
    manager.ProcessQueues();
    return 0;
}
