/*
 * Handles a numbered question and the elixir block with its answers. Both handlers start reading
 * at offset 1, behind the sub-code. HandleQuestion opens the multi-purpose window in mode 1, while
 * HandleElixir never opens one: it updates the shared state block and redraws a window that is
 * already visible. Each selector checks its bytes before storing them, and those that only give a
 * notice return ahead of the common refresh at the end.
 */
#include "base/notices.h"
#include "handlers/question_elixir.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/bolk_normalform.h"
#include "net/zor_comm.h"

namespace {

void ElixirNotice(const std::string& text) {
    notices::Notice(text, 0);
}

// The open elixir window follows every new piece of the block.
void RefreshElixirWindow(bool fullOnly) {
    auto* w = find<TBolk_NormalForm>();
    if (!w || !w->visible) return;
    // Mode 3 is redrawn only when fullOnly is false, mode 4 in both cases; other modes show
    // something else and are left alone.
    if (w->mode == 3 && !fullOnly) w->ShowElixirLines();
    else if (w->mode == 4) w->ShowElixirLinesFull();
}

}  // namespace

void HandleQuestion(const std::string& body) {
    bytes::Cursor c(body, 1);
    const uint16_t number = c.U16();
    const uint8_t doubled = c.U8();
    c.Require();
    const std::string text(c.Rest());
    TBolk_NormalForm& w = TBolk_NormalForm::Open(1);
    w.ShowQuestion(text);
    w.SetQuestionNumber(number, doubled == 1 ? 1 : 0);
}

void HandleElixir(const std::string& body) {
    bytes::Cursor c(body, 1);
    const uint8_t selector = c.U8();
    c.Require();
    // The accessor may be unset or give null. The selectors then still read and check their bytes
    // but store nothing.
    ElixirStateBlock* block = TBolk_NormalForm::elixirState ? TBolk_NormalForm::elixirState() : nullptr;
    switch (selector) {
    case 1: {
        const uint8_t result = c.U8();
        c.Require();
        if (result != 1 && result != 2) throw RangeError("elixir: selector 1 result");
        ElixirNotice(result == 1 ? "获得一颗五行内丹"_gbk : "选择失败"_gbk);
        return;
    }
    case 2: {
        // A short block is refused whole rather than mixed with the old one.
        const std::string_view raw = c.Bytes(ElixirStateBlock::Bytes);
        c.Require();
        if (block) std::copy(raw.begin(), raw.end(), block->raw.begin());
        break;
    }
    case 3: {
        const uint16_t level = c.U16();
        c.Require();
        if (block) {
            block->SetLevelValue(level);
            // The grade follows only while the window shows; a value past 4,199 gives no byte's grade.
            const auto* w = find<TBolk_NormalForm>();
            if (w && w->visible) {
                // The division drops the remainder: level 250 gives 2 * 6 + 5 = 17, and 4199 gives
                // 41 * 6 + 5 = 251. Level 4200 gives 257 and throws, by which time the level value
                // is already stored but the window is not redrawn.
                const int32_t grade = level / 100 * 6 + 5;
                if (grade > 255) throw RangeError("elixir: grade beyond its byte");
                block->raw[7] = static_cast<uint8_t>(grade);
            }
        }
        break;
    }
    case 4: {
        const uint32_t stored = c.U32();
        c.Require();
        if (block) block->SetStored(stored);
        break;
    }
    case 6: {
        const uint8_t result = c.U8();
        c.Require();
        // A success queues a three-byte request ending in 2. This answer carries no block data, so
        // there is nothing to redraw yet.
        if (result == 1) {
            ElixirNotice("转换成功"_gbk);
            if (auto* link = find<Tzor_Commute>())
                link->QueueMessage(std::string{char(TBolk_NormalForm::RequestType), char(TBolk_NormalForm::RequestElixir), 2});
        } else {
            ElixirNotice("转换失败"_gbk);
        }
        return;
    }
    case 8: {
        const uint8_t result = c.U8();
        const uint8_t level = c.U8();
        c.Require();
        ElixirNotice(result == 1 ? "强化成功"_gbk : "强化失败"_gbk);
        // The level is stored whatever the result says, so a failed attempt also takes the level
        // the server sent.
        if (block) block->SetEnhanceLevel(level);
        RefreshElixirWindow(true);
        return;
    }
    default:
        // 5 and 7 mark characters on the scene; they belong to the character layer's handler.
        return;
    }
    RefreshElixirWindow(false);
}
