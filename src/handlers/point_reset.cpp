/*
 * Dispatches on the first body byte: 170 clears the running state kept in Tzor_ItemUse and says
 * so, 171 stamps the learning start time and switches the pointer, 172 reports a number of points
 * in a message box. Windows and cursor are looked up on arrival and skipped when absent.
 */
#include "handlers/point_reset.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/zor_commandform.h"
#include "account/zor_dialogs.h"
#include "player/item_use_frame.h"
#include "ui/zor_cursor.h"

namespace {

void PointResetEnded() {
    Tzor_ItemUse::State().quickRemovalRunning = false;
    Tzor_ItemUse::State().quickRemovalExpiryStart = 0;
    notices::Notice("你的快速消点状态 已经结束了"_gbk, 0);
}

// The answer to the fast-learning start request: the learning window's pending request counts its
// wait from now, under the practising pointer.
void PointResetStarted() {
    if (auto* panel = find<Tzor_CommandForm>()) panel->learning.fastLearnStart = FrameTick;
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->SetMode(11);
        cursor->SetActionMode(true);
    }
}

void PointResetPill(const std::string& body) {
    bytes::Cursor in(body);
    // Steps over the sub-code, because the whole body is handed in.
    in.U8();
    const int32_t n = in.I32();
    in.Require();
    if (n < 0) throw RangeError();
    std::string text;
    // The wording depends on the item remembered in Tzor_ItemUse, not on the body. For an item
    // outside these three the text stays empty, so the number is not appended either.
    switch (Tzor_ItemUse::State().quickRemovalItem) {
        case 28165: text = "你的生生造化丹消了"_gbk; break;
        case 28201: text = "你的神佑丹消了"_gbk; break;
        case 63555: text = "你的特级神佑丹消了"_gbk; break;
        default: break;
    }
    if (!text.empty()) text += std::to_string(n) + "学点"_gbk;
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage(text);
}

}  // namespace

bool IsPointResetSubCode(uint8_t subCode) { return subCode >= 170 && subCode <= 172; }

void HandlePointReset(const std::string& body) {
    switch (bytes::At(body, 0)) {
        case 170: return PointResetEnded();
        case 171: return PointResetStarted();
        case 172: return PointResetPill(body);
        default: return;
    }
}
