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

std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b & 0xFF));
    return out;
}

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

}  // namespace fchoice
