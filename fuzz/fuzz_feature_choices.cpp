// The feature lists' choices over any stored data: byte 0 picks the exchange tab (1..4) and, with byte 1,
// a mode and a line to click and answer; the rest is the list's stored exchange records and the per-line
// data the mode left. Whatever the bytes, the tab rebuild keeps its per-line lists in step with its
// lines, and no choice reads outside the list's lines or lists.
#include <cstddef>
#include <cstdint>
#include <string>

#include "account/dask_form.h"
#include "account/feature_confirm.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/global.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

struct ChoiceWorld {
    ChoiceWorld() {
        Tzor_MenuHandler& manager = make<Tzor_MenuHandler>();
        manager.AddForm(&make<TDask_Form>());
        manager.AddForm(&make<Tzor_OKCancelForm>());
        manager.AddForm(&make<Tzor_TextInputForm>());
        make<Tzor_ItemTable>();
        make<Tzor_PlayerManager>();
        make<Tzor_Role>();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ChoiceWorld world;
    if (size < 2) return 0;
    TDask_Form& list = the<TDask_Form>();
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    list.SetBounds(282, 100, 464, 325);
    list.exchangeData.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    ShowExchangeTab(list, 1 + data[0] % 4);
    Check(list.values1.size() == list.lines.size() && list.values3.size() == list.lines.size());
    Check(list.lineStrings.size() == list.lines.size());

    // Per-line data shorter than the lines, as a mode may leave it, and lines beyond them.
    list.AddLine(std::string(reinterpret_cast<const char*>(data + 2), (size - 2) % 9));
    list.userValue1 = data[1];
    const int32_t mode = data[0] / 4 % 27;
    const int32_t line = static_cast<int32_t>(data[1] % 20) - 2;
    if (InstallFeatureConfirmHandler(list, mode, std::string(1, static_cast<char>(data[1] % 5))) && list.onClick) {
        auto click = list.onClick;
        click(line);
    }
    ChooseTool(list, line);
    ExpelGangMember(list, true, line);
    if (auto* ask = find<Tzor_OKCancelForm>(); ask && manager.modalWindow == ask) data[1] & 1 ? ask->OKClick() : ask->CancelClick();
    if (auto* input = find<Tzor_TextInputForm>(); input && manager.modalWindow == input) input->Cancel();
    manager.ProcessQueues();
    list.Close();
    manager.SetModal(false, nullptr);
    manager.ProcessQueues();
    return 0;
}
