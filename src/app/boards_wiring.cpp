// The boards answer their service rows and pass every other window on to the wiring that was in place.
#include "app/boards_wiring.h"

#include <functional>

#include "account/dask_billboard.h"
#include "account/dask_tenboard.h"
#include "account/toolset_list.h"
#include "account/valent_notepop.h"
#include "base/global.h"
#include "featurewin/npc_services.h"
#include "ui/form_instance.h"

namespace {

struct BoardsChain {
    std::function<void(ServiceWindow, int32_t)> open;
    std::function<bool(ServiceWindow)> isOpen;
    std::function<void()> clearConfession;
};
BoardsChain& Previous() {
    static BoardsChain chain;
    return chain;
}

}  // namespace

void WireBoards() {
    ServiceHooks& h = TheServiceHooks();
    BoardsChain& previous = Previous();
    previous.open = h.open.Function();
    previous.isOpen = h.isOpen.Function();
    previous.clearConfession = h.clearConfessionCounters.Function();
    h.open = [](ServiceWindow w, int32_t arg) {
        switch (w) {
            case ServiceWindow::RankingMenu: return FormInstance<TDask_billboard>().SetKind(arg);
            case ServiceWindow::ToolGroups: return OpenToolSetList();
            case ServiceWindow::ConfessionBoard: return ChooseValentineService(arg);
            default:
                if (Previous().open) Previous().open(w, arg);
        }
    };
    h.isOpen = [](ServiceWindow w) {
        if (w == ServiceWindow::RankingMenu) return find<TDask_billboard>() != nullptr;
        if (w == ServiceWindow::RankingBoard) return find<TDask_TenBoard>() != nullptr;
        return Previous().isOpen ? Previous().isOpen(w) : false;
    };
    h.clearConfessionCounters = [] { TheConfessionBoardLists().Clear(); };
}

void UnwireBoards() {
    ServiceHooks& h = TheServiceHooks();
    h.open = Previous().open;
    h.isOpen = Previous().isOpen;
    h.clearConfessionCounters = Previous().clearConfession;
    Previous() = {};
}
