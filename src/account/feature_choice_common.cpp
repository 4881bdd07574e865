/*
 * Supplies the choice handlers with message pieces, dialog and notice calls, and the value lists
 * kept beside the window's lines. A request is joined from Bytes, Word and DWord strings and
 * handed to Raw in one call. Global objects are looked up at each call, so their absence makes a
 * step do nothing or yield an empty result.
 */
#include "account/feature_choice_common.h"

#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace fchoice {

void Raw(const std::string& message) {
    if (auto* commute = find<Tzor_Commute>()) commute->QueueMessage(message);
}

// Each number is cut to its low 8 bits: 300 goes out as 44.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b & 0xFF));
    return out;
}

// The value is cut to 16 bits first, so 65537 is packed as 1.
std::string Word(int32_t value) { return Tzor_MsgSender::PackWord(static_cast<uint16_t>(value)); }
std::string DWord(uint32_t value) { return Tzor_MsgSender::PackDWord(value); }

void Notice(const std::string& text) { notices::Notice(text); }

Tzor_Role* Role() { return find<Tzor_Role>(); }

std::string ItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

std::string ChosenPrompt(const std::string& name) { return "确定选择「"_gbk + name + "」？"_gbk; }

void Ask(int32_t id, const std::string& prompt, std::function<void(bool ok, int32_t id)> answer) {
    if (auto* ask = find<Tzor_OKCancelForm>()) ask->AskWithId(id, prompt, std::move(answer));
}

void ClearLineLists(TDask_Form& list) {
    list.values1.clear();
    list.values2.clear();
    list.values3.clear();
    list.lineStrings.clear();
}

// The four lists grow together, which keeps one index valid for a line's text and its values.
void AddValued(TDask_Form& list, const std::string& line, const std::string& text, int32_t v1, int32_t v2, int32_t v3) {
    list.AddLine(line);
    list.lineStrings.push_back(text);
    list.values1.push_back(v1);
    list.values2.push_back(v2);
    list.values3.push_back(v3);
}

// "12a3" gives 12, and a leading sign gives 0. Testing the limit after each digit also keeps the
// 64-bit sum from overflowing on long input.
int32_t ParseDecimal(std::string_view text) {
    int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        if (n > INT32_MAX) return 0;
    }
    return static_cast<int32_t>(n);
}

}  // namespace fchoice
