/*
 * Counts the needed items in the role's page 3, asks for confirmation and sends the request on a
 * yes. Answered is static and looks the object up again, because it may have been released while
 * the question was still open.
 */
#include "trade/windows/learn_points.h"

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "player/zor_role.h"

void TClrLearnPt::Open() {
    if (find<TClrLearnPt>()) return;
    make<TClrLearnPt>().CountAndAsk();
}

void TClrLearnPt::Release() {
    if (find<TClrLearnPt>()) destroy<TClrLearnPt>();
}

void TClrLearnPt::CountAndAsk() {
    // Every matching slot adds one, and one slot of any of the three items is enough to ask.
    counts = {};
    if (const auto* role = find<Tzor_Role>())
        for (const InventorySlot& s : role->Page(3).slots)
            for (size_t k = 0; k < counts.size(); ++k)
                if (s.item != 0 && s.item == NeededItems[k]) ++counts[k];
    if (counts[0] + counts[1] + counts[2] == 0) return notices::Notice("未持有该道具"_gbk);
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithKey(std::string(), "确定要转换?"_gbk, [](bool ok, const std::string&) { Answered(ok); });
}

void TClrLearnPt::Answered(bool ok) {
    if (!ok) return notices::Notice("取消转换"_gbk);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendLearnPointCommand(1, {});
    notices::Notice("开始转换"_gbk);
    if (auto* self = find<TClrLearnPt>()) self->started = 1;
}
