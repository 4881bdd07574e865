/*
 * Fills the shared list window with the tool sets, shows a set's items while the pointer is on it
 * and sends the exchange once confirmed. The set number is the only state: the clicked line
 * becomes the dialog's id, and the dialog hands that id back to the answer handler. Hover rows
 * count from 0 and sets from 1, while dialog ids run two above the set number.
 */
#include "account/toolset_list.h"

#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "ui/uipaint.h"

namespace {

constexpr int32_t SetCount = 27;

// Sets with fewer than four items are filled up with zeros by the initialiser. A set of four has
// no closing zero, so loops over the items must also stop at the array's end.
struct ToolSet {
    const char* name;
    std::array<uint16_t, 4> items;
};

constexpr ToolSet Sets[SetCount] = {
    {"进阶渔夫工具组", {45317, 45318, 45319, 45320}}, {"进阶猎人工具组", {45322, 45323, 45324}},
    {"进阶厨师工具组", {45349, 45350}},               {"进阶日系农夫工具组", {45321, 45328}},
    {"进阶月系农夫工具组", {45321, 45329}},           {"进阶星系农夫工具组", {45321, 45330}},
    {"进阶日系工匠工具组", {45351, 45340}},           {"进阶月系工匠工具组", {45352, 45341}},
    {"进阶星系工匠工具组", {45353, 45342}},           {"进阶日系裁缝工具组", {45337, 45340}},
    {"进阶月系裁缝工具组", {45338, 45341}},           {"进阶星系裁缝工具组", {45339, 45342}},
    {"进阶日系铸剑工具组", {45343, 45340}},           {"进阶月系铸剑工具组", {45344, 45341}},
    {"进阶星系铸剑工具组", {45345, 45342}},           {"进阶日系打铁工具组", {45331, 45334}},
    {"进阶月系打铁工具组", {45332, 45335}},           {"进阶星系打铁工具组", {45333, 45336}},
    {"进阶日系织布工具组", {45325, 45334, 45346}},    {"进阶月系织布工具组", {45326, 45335, 45347}},
    {"进阶星系织布工具组", {45327, 45336, 45348}},    {"进阶日系采矿工具组", {45308, 45311, 45312}},
    {"进阶月系采矿工具组", {45309, 45311, 45355}},    {"进阶星系采矿工具组", {45310, 45311, 45356}},
    {"进阶日系伐木工具组", {45313, 45316, 45354}},    {"进阶月系伐木工具组", {45314, 45357, 45354}},
    {"进阶星系伐木工具组", {45315, 45358, 45354}},
};

std::string ItemName(uint16_t item) {
    const Tzor_ItemTable* t = find<Tzor_ItemTable>();
    return t ? t->NameOf(item) : std::string();
}

}  // namespace

std::array<uint16_t, 4> ToolSetItems(int32_t set) {
    if (set < 1 || set > SetCount) return {};
    // Set 1 is table entry 0. The array is returned by value, so callers can loop over the result
    // directly.
    return Sets[set - 1].items;
}

std::string ToolSetItemNames(int32_t set) {
    std::string out;
    for (uint16_t item : ToolSetItems(set)) {
        if (item == 0) break;
        if (!out.empty()) out += ',';
        out += ItemName(item);
    }
    return out;
}

void OpenToolSetList() {
    TDask_Form* list = find<TDask_Form>();
    if (!list) return;
    list->CloseForRefill();
    list->SetBounds(280, 85, 411, 368);
    TDask_ScrollBar& bar = *list->scrollBar;
    // The list's bounds must be set first, because the bar takes its length from the list's
    // height: 368 - 87 = 281.
    bar.SetBounds(361, bar.upButton->top, 15, list->height - 87);
    list->PlaceUpButton(362, 0, 0, 0, {});
    list->PlaceThumb(362, 0, 0, 0, {});
    list->PlaceDownButton(362, 313, 0, 0, {});
    list->ShiftScrollButtons(-2, -28);
    list->backgroundName = "get003";
    list->title = "请选择工具组"_gbk;
    list->titleColor = 65028;
    list->titleY = 22;
    list->lineColor = 65535;
    list->lineMargin = 45;
    // The table holds UTF-8 names, while the window's other texts here are GBK, so each name is
    // converted as it is added.
    for (const ToolSet& s : Sets) list->AddLine(platform::Utf8ToGbk(s.name));
    list->onHover = DrawToolSetItems;
    list->onClick = ChooseToolSet;
    list->ShowList(TDask_Form::ScrollMode);
}

void DrawToolSetItems(int32_t row) {
    const TDask_Form* list = find<TDask_Form>();
    if (!list || row < 0 || row >= SetCount) return;
    int32_t i = 0;
    for (uint16_t item : ToolSetItems(row + 1)) {
        if (item == 0) break;
        // Items stand 20 pixels apart from top + 120, so a set of four is drawn at 120, 140, 160
        // and 180.
        Painter().DrawText(1, list->left + 220, list->top + 120 + 20 * i, 0, 2047, 0, 150, 20, ItemName(item), true);
        ++i;
    }
}

void ChooseToolSet(int32_t line) {
    if (line < 1 || line > SetCount) return;
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    ask->AskWithId(line + 2, "确定要兑换"_gbk + ToolSetItemNames(line) + "?", AnswerToolSetExchange);
}

void AnswerToolSetExchange(bool ok, int32_t id) {
    // The id carries the set as line + 2: sets 1 … 27.
    if (!ok || id < 3 || id > SetCount + 2) return;
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    // 58239 is 0xE37F, sent low byte first as 7F E3. The braces build the string from single
    // characters, so the two zero bytes stay in the payload; a C string would end at the first of
    // them.
    const std::string payload{char(0x7F), char(0xE3), 0, 0, char(200), static_cast<char>(id)};  // 58239, 0
    sender->SendActionCommand(18, payload);
}
