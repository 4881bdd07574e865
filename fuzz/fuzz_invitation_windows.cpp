// The invitation and child-visit windows' readers: byte 0 picks the message (0 the delivery report of
// 174/4 and a failure report after it, 1 the invitation card of 174/10, 2 the child list of 191/67 in the
// visit or the take-back mode, 3 the visit times of 191/84 for a window holding one child); the rest is
// the body. The visit window then animates for a while, so every walk it plans is taken.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/global.h"
#include "society/windows/dask_invitations.h"
#include "society/windows/dask_readinvit.h"
#include "society/windows/dask_viewchild.h"
#include "ui/zor_menuhandler.h"

namespace {

std::string OneChild() {
    std::string r(ChildVisitRecord::Bytes, '\0');
    r[0] = 9;
    r[3] = 1;
    r[4] = 1;
    r[10] = 2;
    r[11] = 'k';
    r[12] = 'd';
    return std::string(1, '\1') + r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 14)) return 0;
    static Made<Tzor_MenuHandler> windows;
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 4) {
            case 0: {
                TDask_RcvInvit::ShowInstance(body);
                auto& list = the<TDask_RcvInvit>();
                list.AddFailedRecipients(body);
                if (list.entryCount != static_cast<int32_t>(list.names.size()) || list.rowsShown > 12) __builtin_trap();
                for (int i = 0; i < 3; ++i) list.ScrollDown();
                list.ThumbDrag();
                break;
            }
            case 1: TDask_ReadInvit::ShowInstance(body); break;
            case 2:
            case 3: {
                const bool times = data[0] % 4 == 3;
                TDask_ViewChild::ShowInstance(times ? 1 : 1 + (data[0] / 4) % 2, times ? OneChild() : body);
                if (auto* view = find<TDask_ViewChild>()) {
                    if (times) view->SetVisitTimes(body);
                    view->NextClick();
                    view->PrevClick();
                    for (uint32_t now = 0; now < 120000; now += 40) view->Animate(now);
                    if (view->shownIndex >= view->children.size()) __builtin_trap();
                }
                break;
            }
        }
    } catch (const ClientError&) {
        // A cut field: the message guard drops the message.
    }
    destroy<TDask_RcvInvit>();
    destroy<TDask_ReadInvit>();
    destroy<TDask_ViewChild>();
    windows->ProcessQueues();
    return 0;
}
